// The process's framework module: instance handles and the per-thread list of objects whose
// windows are being created (the first message of a new window finds its object there).
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

class CComModule {
public:
    CComModule() = default;
    CComModule(const CComModule&) = delete;
    CComModule& operator=(const CComModule&) = delete;
    virtual ~CComModule() = default;

    // objectMap and typeLibrary are accepted for the familiar call shape; this module registers no COM objects.
    HRESULT Init(const void* objectMap, HINSTANCE instance, const GUID* typeLibrary = nullptr);
    void Term();

    HINSTANCE GetModuleInstance() const;
    HINSTANCE GetResourceInstance() const;
    HINSTANCE SetResourceInstance(HINSTANCE instance);

    // The create-window list: an object is added right before its window is created and taken
    // off by that window's first message, on the same thread.
    void AddCreateWndData(void* object);
    void* ExtractCreateWndData();
    // Takes an entry back when its window could not be created (no message ever arrived).
    bool RemoveCreateWndData(void* object);

private:
    struct CreateEntry {
        DWORD threadId;
        void* object;
    };
    HINSTANCE m_instance = nullptr;
    HINSTANCE m_resourceInstance = nullptr;
    std::mutex m_lock;
    std::vector<CreateEntry> m_createList;
};

class CAppModule : public CComModule {
public:
    HRESULT Init(const void* objectMap, HINSTANCE instance, const GUID* typeLibrary = nullptr);
    void Term();

    DWORD m_dwMainThreadID = 0;

private:
    // Message loops by thread; the program runs none of its own, so this stays empty.
    std::unique_ptr<std::map<DWORD, void*>> m_msgLoops;
};

// The one module of the process.
extern CAppModule g_module;

void AtlModuleAddCreateWndData(void* object);
void* AtlModuleExtractCreateWndData();
