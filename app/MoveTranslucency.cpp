// The translucent look while the main window is moved, on systems that have layered windows.
#include "app/MoveTranslucency.h"

namespace {

// Looked up at run time by export name in the already loaded user32, so the program still starts
// where that export is absent; null when either lookup fails.
SetLayeredAttributesFunction SystemLookup()
{
    HMODULE user32 = ::GetModuleHandleA("user32.dll");
    if (!user32)
        return nullptr;
    return reinterpret_cast<SetLayeredAttributesFunction>(::GetProcAddress(user32, "SetLayeredWindowAttributes"));
}

LayeredAttributesLookup g_lookup = SystemLookup;

// Layered windows came with version 4.90.
bool HasLayeredWindows()
{
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    if (!::GetVersionExA(&version))
        return false;
    // For example, 5.0 and 4.90 pass, and 4.10 does not.
    return version.dwMajorVersion > 4 || (version.dwMajorVersion == 4 && version.dwMinorVersion >= 90);
}

void SetLayeredStyle(HWND window, bool on)
{
    const LONG_PTR style = ::GetWindowLongPtrA(window, GWL_EXSTYLE);
    // Only the layered bit changes; every other extended style is kept.
    const LONG_PTR wanted = on ? (style | WS_EX_LAYERED) : (style & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    if (wanted != style)
        ::SetWindowLongPtrA(window, GWL_EXSTYLE, wanted);
}

} // namespace

void SetLayeredAttributesLookup(LayeredAttributesLookup lookup)
{
    // Null restores SystemLookup, so g_lookup is never null when BeginTranslucentMove calls it.
    g_lookup = lookup ? lookup : SystemLookup;
}

bool BeginTranslucentMove(HWND window)
{
    if (!HasLayeredWindows())
        return false;
    SetLayeredAttributesFunction setAttributes = g_lookup();
    if (!setAttributes)
        return false;
    SetLayeredStyle(window, true);
    // With LWA_ALPHA only the alpha counts, so the colour key 0 is ignored.
    if (!setAttributes(window, 0, kMovingOpacity, LWA_ALPHA)) {
        SetLayeredStyle(window, false);
        return false;
    }
    ::InvalidateRect(window, nullptr, TRUE);
    ::UpdateWindow(window);
    return true;
}

void EndTranslucentMove(HWND window)
{
    // Whether the move began translucent is not checked; clearing an absent layered bit writes
    // nothing.
    if (HasLayeredWindows())
        SetLayeredStyle(window, false);
}
