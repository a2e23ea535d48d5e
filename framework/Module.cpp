/*
 * Defines the process module g_module: instance handles that fall back to the executable, and a
 * mutex-guarded create-window list of thread and object pairs. AddCreateWndData fills the list
 * before a window is created, and ExtractCreateWndData or RemoveCreateWndData empty it, each
 * touching only entries of the calling thread.
 */
#include "framework/Module.h"

CAppModule g_module;

HRESULT CComModule::Init(const void*, HINSTANCE instance, const GUID*)
{
    m_instance = instance;
    m_resourceInstance = instance;
    return S_OK;
}

void CComModule::Term()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_createList.clear();
}

HINSTANCE CComModule::GetModuleInstance() const
{
    // A module never given an instance uses the executable's handle.
    return m_instance ? m_instance : GetModuleHandleA(nullptr);
}

HINSTANCE CComModule::GetResourceInstance() const
{
    // Passing nullptr to SetResourceInstance returns resource loading to the module instance.
    return m_resourceInstance ? m_resourceInstance : GetModuleInstance();
}

HINSTANCE CComModule::SetResourceInstance(HINSTANCE instance)
{
    HINSTANCE old = m_resourceInstance;
    m_resourceInstance = instance;
    return old;
}

void CComModule::AddCreateWndData(void* object)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_createList.push_back({GetCurrentThreadId(), object});
}

void* CComModule::ExtractCreateWndData()
{
    std::lock_guard<std::mutex> guard(m_lock);
    DWORD thread = GetCurrentThreadId();
    // Newest first: a window created while another is being created takes its own entry.
    for (auto it = m_createList.rbegin(); it != m_createList.rend(); ++it) {
        if (it->threadId == thread) {
            void* object = it->object;
            // std::next(it).base() is the forward iterator to the same element that the reverse
            // iterator it points at.
            m_createList.erase(std::next(it).base());
            return object;
        }
    }
    return nullptr;
}

bool CComModule::RemoveCreateWndData(void* object)
{
    std::lock_guard<std::mutex> guard(m_lock);
    DWORD thread = GetCurrentThreadId();
    // Only the newest entry of this object on this thread is removed; older duplicates stay on the
    // list.
    for (auto it = m_createList.rbegin(); it != m_createList.rend(); ++it) {
        if (it->threadId == thread && it->object == object) {
            m_createList.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

HRESULT CAppModule::Init(const void* objectMap, HINSTANCE instance, const GUID* typeLibrary)
{
    HRESULT hr = CComModule::Init(objectMap, instance, typeLibrary);
    if (SUCCEEDED(hr)) {
        m_dwMainThreadID = GetCurrentThreadId();
        // The loop map exists only between a successful Init and Term.
        m_msgLoops = std::make_unique<std::map<DWORD, void*>>();
    }
    return hr;
}

void CAppModule::Term()
{
    // The loop map goes first, then the base clears the create-window list.
    m_msgLoops.reset();
    CComModule::Term();
}

void AtlModuleAddCreateWndData(void* object)
{
    g_module.AddCreateWndData(object);
}

void* AtlModuleExtractCreateWndData()
{
    return g_module.ExtractCreateWndData();
}
