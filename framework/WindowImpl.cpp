/*
 * Registers a window class once per CWndClassInfo, under a function-local mutex, and caches the
 * resulting atom in m_atom so later calls skip registration. A superclass copies every field of
 * the original class except the name and procedure, and keeps the original procedure in pWndProc.
 * That procedure is written to *superProc on every call, including calls that find the class
 * already registered.
 */
#include "framework/WindowImpl.h"

#include <cstdio>
#include <mutex>

ATOM CWndClassInfo::Register(WNDPROC* superProc)
{
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    if (m_atom == 0) {
        HINSTANCE instance = g_module.GetModuleInstance();
        WNDCLASSEXA wc = m_wc;
        if (m_lpszOrigName) {
            // A superclass takes everything from the original class but its procedure and name.
            WNDCLASSEXA orig = {};
            orig.cbSize = sizeof(orig);
            // The original class is searched first among system classes, then among this module's
            // own; if neither holds it, nothing is cached, so a later call tries again.
            if (!::GetClassInfoExA(nullptr, m_lpszOrigName, &orig) && !::GetClassInfoExA(instance, m_lpszOrigName, &orig))
                return 0;
            pWndProc = orig.lpfnWndProc;
            LPCSTR name = wc.lpszClassName;
            WNDPROC start = wc.lpfnWndProc;
            wc = orig;
            wc.cbSize = sizeof(wc);
            wc.lpszClassName = name;
            wc.lpfnWndProc = start;
        } else if (m_lpszCursorID) {
            wc.hCursor = ::LoadCursorA(m_bSystemCursor ? nullptr : instance, m_lpszCursorID);
        }
        wc.hInstance = instance;
        if (!wc.lpszClassName) {
            // The name is built from this object's address, so each class-info object gets a
            // distinct name within the process.
            std::snprintf(m_szAutoName, sizeof(m_szAutoName), "Ombrix:%p", static_cast<void*>(this));
            wc.lpszClassName = m_szAutoName;
        }
        // The class is always registered as local to this module.
        wc.style &= ~CS_GLOBALCLASS;
        m_atom = ::RegisterClassExA(&wc);
        if (m_atom == 0) {
            // Already registered by this module (a second class-info for the same name).
            WNDCLASSEXA existing = {};
            existing.cbSize = sizeof(existing);
            // GetClassInfoExA returns the class atom on success; if it returns 0, m_atom stays 0
            // and the next call retries.
            m_atom = static_cast<ATOM>(::GetClassInfoExA(instance, wc.lpszClassName, &existing));
        }
    }
    if (m_lpszOrigName && superProc)
        *superProc = pWndProc;
    return m_atom;
}
