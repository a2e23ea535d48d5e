// The About box's set-up: the links' hand cursor, centring, the flat OK button and the links.
#include "app/AboutDialog.h"

#include "framework/Module.h"

LRESULT CAboutDialog::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    // The hand serves every link for the rest of the run; without the resource links keep the
    // default cursor.
    CLinkStatic::SetLinkCursor(::LoadCursorA(g_module.GetResourceInstance(), MAKEINTRESOURCEA(IDCUR_HAND)));
    CenterWindow();
    m_okButton.AttachDlgItem(m_hWnd, IDOK, kPlainButtonStyle);
    if (m_siteLink.AttachDlgItem(m_hWnd, IDC_ABOUT_SITE))
        m_siteLink.SetUrl(kProductPageUrl);
    if (m_mailLink.AttachDlgItem(m_hWnd, IDC_ABOUT_MAIL))
        m_mailLink.SetUrl(kSupportMailUrl);
    return 0;
}
