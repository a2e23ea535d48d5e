// The flat button's window procedure: hot tracking with the capture, the fade, presses into
// posted clicks, toggle and check, auto-repeat, the drop-down menu, the tooltip relay and paint.
#include "controls/FlatButton.h"

#include "bitmaps/DibSurface.h"

namespace {

// Called for the pause on each new press through BM_SETSTATE. LeaveFade uses Sleep directly
// instead.
PauseFunction g_pause = Sleep;

// Under capture, a point left of or above the window arrives as a large word. Read as signed,
// 0xFFFF gives -1 rather than 65535, so HitTest sees a point outside.
short LowWordSigned(LPARAM value)
{
    return static_cast<short>(LOWORD(value));
}

short HighWordSigned(LPARAM value)
{
    return static_cast<short>(HIWORD(value));
}

void SetArrowCursor()
{
    SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
}

// The keyboard settings are read each time a repeat starts, so a change applies to the next press.
UINT ReadRepeatDelay()
{
    int setting = 0;
    const bool read = SystemParametersInfoA(SPI_GETKEYBOARDDELAY, 0, &setting, 0) != 0;
    return RepeatDelayMs(read, setting);
}

UINT ReadRepeatPeriod()
{
    DWORD setting = 0;
    const bool read = SystemParametersInfoA(SPI_GETKEYBOARDSPEED, 0, &setting, 0) != 0;
    return RepeatPeriodMs(read, static_cast<int>(setting));
}

} // namespace

PauseFunction SetButtonPause(PauseFunction pause)
{
    PauseFunction old = g_pause;
    g_pause = pause ? pause : Sleep;
    return old;
}

// The canvas uses canvas coordinates, so a vertical button swaps the sizes. reset deletes the
// previous canvas on each WM_SIZE.
void CFlatButton::MakeCanvas(int width, int height)
{
    if (m_style & FbsVertical)
        std::swap(width, height);
    m_canvas.reset(CreateDib24(nullptr, width, height));
}

// Messages that are not returned early end in DefWindowProcA. The original button procedure sees
// only the messages handed to m_oldProc here, so it never paints or erases.
LRESULT CFlatButton::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Unsubclassing gives the window back its old procedure. m_hwnd is cleared so later calls on
    // this object no longer target the window.
    case WM_DESTROY:
        KillTimer(window, FadeTimer);
        Cleanup();
        g_buttonWindows.Unsubclass(window, this, FlatButtonSubclassProc, m_oldProc);
        m_hwnd = nullptr;
        break;
    case WM_SIZE:
        MakeCanvas(LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The original procedure gets the focus change first; the redraw then shows or hides the
        // focus frame.
        CallWindowProcA(m_oldProc, window, message, wParam, lParam);
        Redraw(false);
        break;
    case WM_ENABLE:
        Redraw(true);
        break;
    case WM_PAINT: {
        PaintDc paint(window);
        if (paint.get())
            Draw(paint.get());
        // Returns 1 even when no paint DC was obtained.
        return 1;
    }
    case WM_ERASEBKGND:
        // Nothing is erased here, because Draw covers the full client area in both the enabled and
        // the disabled path.
        return 1;
    case WM_SHOWWINDOW:
        // A hidden button drops its hover and press and gives up the capture, so it does not keep
        // the mouse.
        if (!wParam) {
            m_hoverPart = PartNone;
            m_pressedPart = PartNone;
            if (GetCapture() == window)
                ReleaseCapture();
        }
        break;
    case WM_SETCURSOR:
        SetArrowCursor();
        return 1;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header && header->code == TTN_GETDISPINFOA) {
            OnGetTooltipText(reinterpret_cast<NMTTDISPINFOA*>(lParam));
            return 0;
        }
        break;
    }
    case WM_STYLECHANGED:
        if (wParam == static_cast<WPARAM>(GWL_STYLE)) {
            const auto* change = reinterpret_cast<const STYLESTRUCT*>(lParam);
            // Enabling or disabling posts the check message, so hover is worked out again from
            // where the cursor is.
            if (change && ((change->styleOld ^ change->styleNew) & WS_DISABLED))
                PostMessageA(window, g_checkMousePosMsg, 0, 0);
        }
        break;
    case WM_GETDLGCODE:
        if (m_style & FbsCheckBox)
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        return CallWindowProcA(m_oldProc, window, message, wParam, lParam);
    case BM_SETCHECK:
        // SetStyleFlags returns 0 when nothing changed, so the extra redraw happens only on a real
        // change. Returns 1 even for a button without FbsCheckBox.
        if ((m_style & FbsCheckBox) && SetStyleFlags(FbsChecked, wParam != BST_UNCHECKED))
            Redraw(false);
        return 1;
    case BM_GETCHECK:
        // The check state lives in the style, not in the button class.
        return (m_style & FbsChecked) ? BST_CHECKED : BST_UNCHECKED;
    case BM_CLICK:
        // The dialog manager clicks a mnemonic's button this way; the class turns it into a
        // press and a release, which click like the mouse does.
        return CallWindowProcA(m_oldProc, window, message, wParam, lParam);
    case BM_SETSTATE: {
        // Held keys repeat the press: only the change from released to pressed pauses.
        const bool wasPushed = (CallWindowProcA(m_oldProc, window, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
        CallWindowProcA(m_oldProc, window, message, wParam, lParam);
        // Pressing sets both the hover part and the press part to the body; releasing clears both.
        const ButtonPart part = wParam ? PartBody : PartNone;
        m_hoverPart = part;
        m_pressedPart = part;
        Redraw(false);
        if (wParam && !wasPushed)
            g_pause(100);
        return 1;
    }
    case BM_SETSTYLE:
        return CallWindowProcA(m_oldProc, window, message, wParam, lParam);
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_CAPTURECHANGED:
        // Only a capture that has gone to another window ends the fade at full opacity and clears
        // the hover and press.
        if (GetCapture() != window) {
            KillTimer(window, FadeTimer);
            m_alpha = 255;
            m_hoverPart = PartNone;
            m_pressedPart = PartNone;
        }
        break;
    default:
        if (message >= WM_KEYDOWN && message <= 0x108) // the key and character messages
            return CallWindowProcA(m_oldProc, window, message, wParam, lParam);
        if (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL)
            return OnMouse(window, message, wParam, lParam);
        // The registered value is 0 until registration runs. The test keeps message 0 from
        // matching.
        if (g_checkMousePosMsg && message == g_checkMousePosMsg) {
            OnCheckMousePos();
            return 1;
        }
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CFlatButton::OnMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Every mouse message reaches the tooltip first, even when the window is disabled.
    if (m_tooltip) {
        MSG relayed = {window, message, wParam, lParam, 0, {0, 0}};
        SendMessageA(m_tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
    SetArrowCursor();
    if (!IsWindowEnabled(window))
        return DefWindowProcA(window, message, wParam, lParam);
    const int x = LowWordSigned(lParam);
    const int y = HighWordSigned(lParam);
    switch (message) {
    case WM_MOUSEMOVE: {
        const ButtonPart part = HitTest(x, y);
        // A move within the same part changes nothing. Moving between body and arrow only
        // repaints.
        if (part == m_hoverPart)
            return 0;
        if (part != PartNone && m_hoverPart != PartNone) {
            m_hoverPart = part;
            Redraw(false);
            return 1;
        }
        if (part != PartNone) {
            // Entering takes the capture, so leaving arrives as a move outside. A pressed button
            // already holds the capture.
            if (m_pressedPart == PartNone) {
                SetCapture(window);
                m_hoverPart = part;
                if (m_style & FbsFade) {
                    // The fade runs from a timer, so the window keeps answering while it fades in.
                    m_alpha = 0;
                    Redraw(false);
                    SetTimer(window, FadeTimer, 30, nullptr);
                }
            }
            m_hoverPart = part;
            Redraw(false);
            return 1;
        }
        // Leaving without a press fades out and releases. During a press the capture is kept, so
        // the release still arrives when it happens outside.
        if (m_pressedPart == PartNone) {
            LeaveFade();
            if (GetCapture() == window)
                ReleaseCapture();
        }
        m_hoverPart = PartNone;
        Redraw(false);
        return 1;
    }
    case WM_LBUTTONDOWN: {
        const ButtonPart part = HitTest(x, y);
        if (part == PartNone)
            break;
        // Only focus-frame buttons with WS_TABSTOP take the focus on a press.
        if ((m_style & FbsFocusFrame) && (GetWindowLongPtrA(window, GWL_STYLE) & WS_TABSTOP))
            SetFocus(window);
        KillTimer(window, FadeTimer);
        m_alpha = 255;
        m_hoverPart = part;
        m_pressedPart = part;
        Redraw(false);
        if (part == PartBody) {
            SetCapture(window);
            // An auto-repeat button clicks at once and then from the timers. Other buttons click
            // on release.
            if (m_style & FbsAutoRepeat) {
                SetTimer(window, RepeatDelayTimer, ReadRepeatDelay(), nullptr);
                OnClick();
            }
        } else {
            // A press on the arrow part opens the menu at once, without taking the capture.
            OnDropDown();
        }
        return 1;
    }
    case WM_LBUTTONUP: {
        const ButtonPart part = HitTest(x, y);
        // Only a release that follows a body press counts. A release outside the button neither
        // toggles nor clicks, but still ends the repeat and the capture.
        if (m_pressedPart != PartBody)
            break;
        m_pressedPart = PartNone;
        if (part != PartNone) {
            if (m_style & FbsToggle)
                m_style ^= FbsChecked;
            if (!(m_style & FbsAutoRepeat))
                OnClick();
        }
        KillTimer(window, RepeatDelayTimer);
        KillTimer(window, RepeatTimer);
        ReleaseCapture();
        // Posted so hover is checked again after the capture is gone.
        PostMessageA(window, g_checkMousePosMsg, 0, 0);
        return 1;
    }
    case WM_LBUTTONDBLCLK:
        // A double click on the body of a non-repeating button counts as one more click.
        if (HitTest(x, y) == PartBody && !(m_style & FbsAutoRepeat))
            OnClick();
        ReleaseCapture();
        PostMessageA(window, g_checkMousePosMsg, 0, 0);
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Steps down by 51 and redraws at each step, yielding with Sleep(0) in between. From 255 it draws
// 255, 204, 153, 102 and 51; from 102 it draws 102 and 51.
void CFlatButton::LeaveFade()
{
    KillTimer(m_hwnd, FadeTimer);
    if (!(m_style & FbsFade))
        return;
    // A leave during the fade-in fades out from the opacity it had reached.
    for (int alpha = m_alpha; alpha > 0; alpha -= 51) {
        m_alpha = static_cast<BYTE>(alpha);
        Redraw(false);
        Sleep(0);
    }
}

// The button stays hot, and takes the capture again, only if the cursor is over a part and the
// window is enabled and focused. Otherwise hover, press and fade are all reset.
void CFlatButton::OnCheckMousePos()
{
    POINT cursor = {};
    GetCursorPos(&cursor);
    ScreenToClient(m_hwnd, &cursor);
    m_hoverPart = HitTest(cursor.x, cursor.y);
    if (m_hoverPart != PartNone && IsWindowEnabled(m_hwnd) && GetFocus() == m_hwnd) {
        SetCapture(m_hwnd);
        Redraw(false);
        return;
    }
    KillTimer(m_hwnd, FadeTimer);
    m_hoverPart = PartNone;
    m_pressedPart = PartNone;
    m_alpha = 255;
    Redraw(false);
}

void CFlatButton::OnTimer(UINT_PTR id)
{
    switch (id) {
    // The delay timer is one-shot. It hands over to the repeat timer at keyboard speed, but only
    // while the body is still pressed.
    case RepeatDelayTimer:
        KillTimer(m_hwnd, RepeatDelayTimer);
        if (m_pressedPart == PartBody) {
            OnClick();
            SetTimer(m_hwnd, RepeatTimer, ReadRepeatPeriod(), nullptr);
        }
        break;
    case RepeatTimer:
        // Without a press, the repeat timer is killed only once the capture is gone.
        if (m_pressedPart == PartBody)
            OnClick();
        else if (GetCapture() != m_hwnd)
            KillTimer(m_hwnd, RepeatTimer);
        break;
    case FadeTimer:
        // Each 30 ms tick adds 51, so 0 reaches 255 in five ticks. A hover that has left ends the
        // fade early at full opacity.
        m_alpha = static_cast<BYTE>(m_alpha >= 204 ? 255 : m_alpha + 51);
        if (m_alpha == 255 || m_hoverPart == PartNone) {
            m_alpha = 255;
            KillTimer(m_hwnd, FadeTimer);
        }
        Redraw(false);
        break;
    default:
        break;
    }
}

void CFlatButton::OnDropDown()
{
    if (m_menu) {
        RECT area = {};
        GetWindowRect(m_hwnd, &area);
        HWND parent = GetParent(m_hwnd);
        UINT command;
        // The menu opens below the window, either left-aligned one pixel left of it or
        // right-aligned to its right edge.
        if (m_style & FbsMenuLeftAlign)
            command = static_cast<UINT>(
                TrackPopupMenu(m_menu, TPM_RETURNCMD, area.left - 1, area.bottom, 0, parent, nullptr));
        else
            command = static_cast<UINT>(
                TrackPopupMenu(m_menu, TPM_RETURNCMD | TPM_RIGHTALIGN, area.right, area.bottom, 0, parent, nullptr));
        // TPM_RETURNCMD returns the chosen id instead of sending it; 0 means nothing was chosen.
        // The id is posted to the parent as WM_COMMAND with a zero notification code and no
        // control handle.
        if (LOWORD(command) != 0)
            PostMessageA(parent, WM_COMMAND, LOWORD(command), 0);
    }
    // The menu took the mouse, so hover and press are cleared afterwards.
    m_hoverPart = PartNone;
    m_pressedPart = PartNone;
    Redraw(false);
}

UINT RepeatDelayMs(bool read, int delaySetting)
{
    // Delay setting 0..3 gives 250..1000 ms; setting 1 gives 500. A failed read gives 250.
    return read ? static_cast<UINT>(delaySetting + 1) * 250 : 250;
}

UINT RepeatPeriodMs(bool read, int speedSetting)
{
    // Speed 0 gives 20000 / 25 = 800 ms; speed 31 gives 20000 / 335 = 59 ms. A failed read gives
    // 250.
    return read ? static_cast<UINT>(20000 / (10 * speedSetting + 25)) : 250;
}
