// A real folder tree pane in a host window, with a listener and an owner that record what reaches
// them, and helpers that walk the tree by item text.
#pragma once

#include "tests/support/Gtest.h"

#include "shellbrowser/FolderTreePane.h"
#include "tests/support/WindowTest.h"

#include <string>
#include <vector>

namespace treetest {

class RecordingListener : public IFolderSelectListener {
public:
    struct Call {
        HWND sender;
        int count;
        std::string path;
        bool hadList;
        std::string listPath; // the file-system path the lent list names, "" for none
    };
    int OnFolderSelected(HWND sender, int count, LPCITEMIDLIST absPidl, const char* path) override;
    std::vector<Call> calls;
};

// Stands in for the main dialog: its map takes NM_CLICK and lets every other code pass.
class RecordingOwner : public CWindowImplRoot<CWindow> {
public:
    BEGIN_MSG_MAP(RecordingOwner)
        MESSAGE_HANDLER(WM_NOTIFY, OnNotify)
    END_MSG_MAP()

    LRESULT OnNotify(UINT, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

    struct Seen {
        HWND window;
        WPARAM wParam;
        NMHDR header;
    };
    std::vector<Seen> seen;
};

class PaneHost {
public:
    PaneHost();
    ~PaneHost();
    PaneHost(const PaneHost&) = delete;
    PaneHost& operator=(const PaneHost&) = delete;

    HWND tree() const { return pane.m_tree; }
    HTREEITEM FindChild(HTREEITEM parent, const std::string& text) const;
    std::vector<std::string> ChildTexts(HTREEITEM parent) const;
    std::string Text(HTREEITEM item) const;
    int ChildrenFlag(HTREEITEM item) const;
    UINT State(HTREEITEM item) const;
    const TreeItemData* Record(HTREEITEM item) const;
    bool Expand(HTREEITEM item, UINT action = TVE_EXPAND);
    // Fills the top level from the desktop unless it is filled (nothing selected), then opens the "/" item and the
    // folders of windowsPath ("Z:\..." ) below it one by one; null when a step is not found.
    HTREEITEM OpenPath(const std::string& windowsPath);
    int ItemCount() const;

    testutil::HostWindow host;
    RecordingListener listener;
    RecordingOwner owner;
    CFolderTreePane pane;
};

} // namespace treetest
