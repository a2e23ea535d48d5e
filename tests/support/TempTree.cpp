#include "tests/support/TempTree.h"

#include <windows.h>

#include <ftw.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    ::remove(path);
    return 0;
}

} // namespace

TempTree::TempTree()
{
    char unixRoot[] = "/tmp/ombrix-test.XXXXXX";
    if (!mkdtemp(unixRoot))
        throw std::runtime_error("mkdtemp failed");
    m_unixRoot = unixRoot;
    WCHAR* dos = wine_get_dos_file_name(unixRoot);
    if (!dos)
        throw std::runtime_error("no DOS name for the temporary folder");
    char ansi[MAX_PATH * 2] = {};
    WideCharToMultiByte(CP_ACP, 0, dos, -1, ansi, sizeof(ansi), nullptr, nullptr);
    HeapFree(GetProcessHeap(), 0, dos);
    m_root = ansi;
}

TempTree::~TempTree()
{
    // Depth first and without following links, so a link loop is removed as a link.
    nftw(m_unixRoot.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

std::string TempTree::Path(const std::string& relative) const
{
    return m_root + "\\" + relative;
}

std::string TempTree::UnixPath(const std::string& relative) const
{
    std::string unix = relative;
    std::replace(unix.begin(), unix.end(), '\\', '/');
    return unix.empty() ? m_unixRoot : m_unixRoot + "/" + unix;
}

bool TempTree::MakeFolder(const std::string& relative) const
{
    // Natively, so that folders deeper than the ANSI calls reach can be made too.
    return mkdir(UnixPath(relative).c_str(), 0777) == 0;
}

void TempTree::MakeFile(const std::string& relative, const std::string& content) const
{
    HANDLE file = CreateFileA(Path(relative).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot create " + relative);
    DWORD written = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
}

bool TempTree::MakeFolderLink(const std::string& relative, const std::string& target) const
{
    return symlink(UnixPath(target).c_str(), UnixPath(relative).c_str()) == 0;
}
