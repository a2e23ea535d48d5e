/*
 * Registers a local copy of an existing window class with the caller's start procedure as its
 * class procedure. This happens under a lock, once per pair of class name and start procedure. The
 * class's own procedure is remembered, so every later caller with the same pair gets the same atom
 * and original procedure.
 */
#include "framework/ContainedWindow.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace framework {

ATOM RegisterContainedClass(LPCSTR className, WNDPROC startProc, WNDPROC* originalProc)
{
    struct Registered {
        ATOM atom;
        WNDPROC original;
    };
    static std::mutex lock;
    static std::map<std::string, Registered> classes;

    std::lock_guard<std::mutex> guard(lock);
    // One superclass per class name and start procedure (each contained-window type has its own).
    char suffix[32];
    // The procedure's address in the key gives each start procedure its own class, even for the
    // same class name.
    std::snprintf(suffix, sizeof(suffix), ":%p", reinterpret_cast<void*>(startProc));
    std::string key = std::string(className) + suffix;
    auto found = classes.find(key);
    if (found == classes.end()) {
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof(wc);
        // A system class is looked up first, then one registered by this module.
        if (!::GetClassInfoExA(nullptr, className, &wc) &&
            !::GetClassInfoExA(g_module.GetModuleInstance(), className, &wc))
            return 0;
        static std::map<std::string, std::string> names; // RegisterClass keeps the pointer
        std::string& name = names[key];
        // Entries here are never erased, and map nodes do not move, so the characters of the
        // registered name stay valid.
        name = "Ombrix.Contained:" + key;
        Registered entry = {0, wc.lpfnWndProc};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = startProc;
        wc.hInstance = g_module.GetModuleInstance();
        wc.lpszClassName = name.c_str();
        // Dropping the global style registers the copy as a local class of this module's instance.
        wc.style &= ~CS_GLOBALCLASS;
        entry.atom = ::RegisterClassExA(&wc);
        if (!entry.atom)
            return 0;
        found = classes.emplace(key, entry).first;
    }
    *originalProc = found->second.original;
    return found->second.atom;
}

} // namespace framework
