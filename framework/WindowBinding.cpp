#include "framework/WindowBinding.h"

namespace framework {
namespace {

const char* PropertyName()
{
    // An atom keeps property lookups cheap on every message.
    static ATOM atom = ::GlobalAddAtomA("Ombrix.FrameworkObject");
    return reinterpret_cast<const char*>(static_cast<ULONG_PTR>(atom));
}

} // namespace

bool BindWindow(HWND hWnd, void* object)
{
    return ::SetPropA(hWnd, PropertyName(), object) != FALSE;
}

void* BoundObject(HWND hWnd)
{
    return ::GetPropA(hWnd, PropertyName());
}

void UnbindWindow(HWND hWnd)
{
    ::RemovePropA(hWnd, PropertyName());
}

} // namespace framework
