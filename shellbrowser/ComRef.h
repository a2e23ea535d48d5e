// Owner of one counted COM reference: released exactly once, when replaced or destroyed.
#pragma once

#include <utility>

template <class T>
class ComRef {
public:
    ComRef() = default;
    // Takes over a reference the caller already holds (as the shell's out parameters give them).
    explicit ComRef(T* owned) : m_ptr(owned) {}
    ComRef(ComRef&& other) noexcept : m_ptr(other.release()) {}
    ComRef& operator=(ComRef&& other) noexcept
    {
        reset(other.release());
        return *this;
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ~ComRef() { reset(); }

    // A new reference of its own to shared.
    static ComRef Share(T* shared)
    {
        if (shared)
            shared->AddRef();
        return ComRef(shared);
    }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    T* release() { return std::exchange(m_ptr, nullptr); }
    void reset(T* owned = nullptr)
    {
        T* old = std::exchange(m_ptr, owned);
        if (old)
            old->Release();
    }
    // For out parameters: the reference held so far is released first.
    T** put()
    {
        reset();
        return &m_ptr;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }

private:
    T* m_ptr = nullptr;
};
