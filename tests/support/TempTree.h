// A temporary folder tree on the real file system for one test, removed afterwards.
#pragma once

#include <string>

class TempTree {
public:
    // A new folder under the Unix folder base (which must exist).
    explicit TempTree(const char* unixBase = "/tmp");
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    // The tree's Windows path, without a trailing separator.
    const std::string& root() const { return m_root; }
    // root + "\" + relative (relative uses "\").
    std::string Path(const std::string& relative) const;

    bool MakeFolder(const std::string& relative) const;
    void MakeFile(const std::string& relative, const std::string& content = "x") const;
    // The Unix path of relative ("" for the root).
    std::string UnixPath(const std::string& relative) const;
    // A Unix symbolic link at relative pointing to the tree's folder target ("" for the root).
    bool MakeFolderLink(const std::string& relative, const std::string& target) const;

private:
    std::string m_root;
    std::string m_unixRoot;
};
