// A temporary folder tree on the real file system for one test, removed afterwards.
#pragma once

#include <string>

class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    // The tree's Windows path, without a trailing separator.
    const std::string& root() const { return m_root; }
    // root + "\" + relative (relative uses "\").
    std::string Path(const std::string& relative) const;

    bool MakeFolder(const std::string& relative) const;
    void MakeFile(const std::string& relative, const std::string& content = "x") const;
    // A Unix symbolic link at relative pointing to the tree's folder target ("" for the root).
    bool MakeFolderLink(const std::string& relative, const std::string& target) const;

private:
    std::string UnixPath(const std::string& relative) const;

    std::string m_root;
    std::string m_unixRoot;
};
