// The wait cursor for the length of a scope: for work on the interface thread that may take longer
// than a moment (a large image's preview, a folder's expansion, a settings file). The cursor shown
// before comes back when the scope ends; nested scopes keep the wait cursor until the outermost ends.
#pragma once

#include <windows.h>

class ScopedWaitCursor {
public:
    ScopedWaitCursor() : m_previous(::SetCursor(::LoadCursor(nullptr, IDC_WAIT))) {}
    ~ScopedWaitCursor() { ::SetCursor(m_previous); }
    ScopedWaitCursor(const ScopedWaitCursor&) = delete;
    ScopedWaitCursor& operator=(const ScopedWaitCursor&) = delete;

private:
    HCURSOR m_previous;
};
