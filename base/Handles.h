// Owners of kernel handles: each closes its handle when it goes out of scope.
#pragma once

#include <windows.h>

#include <utility>

// Closes with CloseHandle; INVALID_HANDLE_VALUE and null both mean "no handle".
struct KernelHandleTraits {
    static void Close(HANDLE handle) { CloseHandle(handle); }
};

// Closes a FindFirstFile search.
struct FindHandleTraits {
    static void Close(HANDLE handle) { FindClose(handle); }
};

template <class Traits>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(HANDLE handle) : m_handle(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : m_handle(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { reset(); }

    HANDLE get() const { return m_handle; }
    bool valid() const { return m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE; }
    explicit operator bool() const { return valid(); }
    HANDLE release() { return std::exchange(m_handle, INVALID_HANDLE_VALUE); }
    void reset(HANDLE handle = INVALID_HANDLE_VALUE)
    {
        if (valid())
            Traits::Close(m_handle);
        m_handle = handle;
    }

private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
};

using KernelHandle = UniqueHandle<KernelHandleTraits>;
using FindHandle = UniqueHandle<FindHandleTraits>;

// Owns a window-manager object (an icon made by LoadImage without LR_SHARED, a loaded menu) and
// destroys it once.
template <class Handle, BOOL(WINAPI* Destroy)(Handle)>
class UniqueUserObject {
public:
    UniqueUserObject() = default;
    explicit UniqueUserObject(Handle object) : m_object(object) {}
    UniqueUserObject(const UniqueUserObject&) = delete;
    UniqueUserObject& operator=(const UniqueUserObject&) = delete;
    ~UniqueUserObject() { reset(); }

    Handle get() const { return m_object; }
    void reset(Handle object = nullptr)
    {
        if (m_object)
            Destroy(m_object);
        m_object = object;
    }

private:
    Handle m_object = nullptr;
};

using UniqueIcon = UniqueUserObject<HICON, DestroyIcon>;
// A menu goes with its submenus.
using UniqueMenu = UniqueUserObject<HMENU, DestroyMenu>;
