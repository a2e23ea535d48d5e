#include "tests/support/TempTree.h"

#include "base/CodePage.h"

#include <windows.h>

#include <ftw.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    ::remove(path);
    return 0;
}

} // namespace

TempTree::TempTree(const char* unixBase)
{
    std::string pattern = std::string(unixBase) + "/ombrix-test.XXXXXX";
    std::vector<char> unixRoot(pattern.begin(), pattern.end());
    unixRoot.push_back('\0');
    if (!mkdtemp(unixRoot.data()))
        throw std::runtime_error("mkdtemp failed");
    m_unixRoot = unixRoot.data();
    WCHAR* dos = wine_get_dos_file_name(unixRoot.data());
    if (!dos)
        throw std::runtime_error("no DOS name for the temporary folder");
    const bool converted = codepage::FromWide(dos, m_root);
    HeapFree(GetProcessHeap(), 0, dos);
    if (!converted)
        throw std::runtime_error("the temporary folder's name does not convert");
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
    // Natively too, so that files deeper than the ANSI calls reach can be made.
    FILE* file = std::fopen(UnixPath(relative).c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot create " + relative);
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
}

bool TempTree::MakeFolderLink(const std::string& relative, const std::string& target) const
{
    return symlink(UnixPath(target).c_str(), UnixPath(relative).c_str()) == 0;
}
