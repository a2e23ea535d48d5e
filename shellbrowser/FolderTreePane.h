// The folder tree pane: a window holding one tree view of the shell's folders. An item's children
// are read each time it is expanded (kept items keep their state, new folders appear, gone ones
// go); the selected item is told to the pane's listener, and the listener always hears of the item
// the tree shows selected.
#pragma once

#include "framework/WindowImpl.h"
#include "shellbrowser/SelectListeners.h"

#include <commctrl.h>
#include <shlobj.h>

// One per tree item, in the item's lParam: allocated with the shell's allocator when the item is
// made and freed with it when the tree reports the item's deletion (also when the tree goes).
struct TreeItemData {
    IShellFolder* m_parentFolder; // the folder that contains the item; one reference held
    LPITEMIDLIST m_relPidl;       // the item's one-item list relative to m_parentFolder
    LPITEMIDLIST m_absPidl;       // the item's list from the desktop; null when it could not be made
};

// Records made and not yet freed, in the whole process.
int LiveTreeItemDataCount();

// The image and the selected image of an item, indexes into the system's small icon list: 0 for
// both when the item has no absolute list (none is ever given to the shell's lookup).
struct TreeItemIcons {
    int image;
    int selectedImage;
};
TreeItemIcons GetTreeItemIcons(LPCITEMIDLIST absPidl);

// The icons every plain file-system folder shows (no drive, no special item, no desktop.ini of its
// own), looked up once: -1 until then.
struct PlainFolderIcons {
    int image = -1;
    int selectedImage = -1;
};

// Created as a child of the splitter with WS_CHILD | WS_VISIBLE; the tree fills the pane.
class CFolderTreePane : public CWindowImpl<CFolderTreePane, CWindow, CFrameWinTraits> {
public:
    // Posted to the pane: the listener hears of the tree's selection if it has not.
    static constexpr UINT kFollowSelectionMessage = WM_APP + 0x31;

    HWND m_tree = nullptr;                       // the tree view; none until the pane is created
    CWindowImplRoot<CWindow>* m_owner = nullptr; // gets the tree notifications the pane leaves alone
    IFolderSelectListener* m_listener = nullptr; // told about selections; not owned

    BEGIN_MSG_MAP(CFolderTreePane)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        MESSAGE_HANDLER(kFollowSelectionMessage, OnFollowSelection)
        NOTIFY_CODE_HANDLER(TVN_SELCHANGINGA, OnSelChanging)
        NOTIFY_CODE_HANDLER(TVN_SELCHANGEDA, OnSelChanged)
        NOTIFY_CODE_HANDLER(TVN_ITEMEXPANDINGA, OnItemExpanding)
        NOTIFY_CODE_HANDLER(TVN_ITEMEXPANDEDA, OnItemExpanded)
        NOTIFY_CODE_HANDLER(TVN_DELETEITEMA, OnDeleteItem)
        MESSAGE_HANDLER(WM_NOTIFY, OnOtherNotify)
    END_MSG_MAP()

    // Inserts folder's sub-folders under parent, in the folder's order; absPidl is the folder's
    // absolute list (null for the desktop). When no item counts as a folder, parent loses its
    // expand button. Returns the code of the last attribute query (the enumeration's without
    // items); E_FAIL when an item's name or record could not be made, keeping what was inserted.
    HRESULT AddChildFolders(IShellFolder* folder, LPCITEMIDLIST absPidl, HTREEITEM parent);

    // Reads folder's sub-folders again under parent, whose children were read before: children
    // still there stay as they are (expanded, selected), new ones are inserted in the folder's
    // order, and those gone are removed.
    HRESULT RefreshChildFolders(IShellFolder* folder, LPCITEMIDLIST absPidl, HTREEITEM parent);

    // A new absolute list of item (relative to folder) made from its parsing name, owned by the
    // caller and freed with the shell's allocator; null when the name cannot be had or parsed.
    static LPITEMIDLIST GetItemPidl(IShellFolder* folder, LPCITEMIDLIST relPidl);

    // The start-up fill: the system's small icons, the desktop's folders as the top level, and the
    // first of them expanded and selected (the listener hears of it).
    void InitFolderTree();

    LRESULT OnItemExpanding(int, LPNMHDR header, BOOL&);
    LRESULT OnDeleteItem(int, LPNMHDR header, BOOL&);

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSize(UINT, WPARAM wParam, LPARAM, BOOL& bHandled);
    LRESULT OnSelChanging(int, LPNMHDR header, BOOL&);
    LRESULT OnSelChanged(int, LPNMHDR header, BOOL&);
    LRESULT OnItemExpanded(int, LPNMHDR header, BOOL& bHandled);
    LRESULT OnFollowSelection(UINT, WPARAM, LPARAM, BOOL&);

    // Tells the listener about item (selected in the tree); false when it names no folder.
    bool ReportSelection(HTREEITEM item);
    // When the tree moved its selection without a report, the listener hears of the new one.
    void FollowSelection(HTREEITEM fallback);
    // Before item closes, a selection inside it moves to item; false when it could not.
    bool SelectBeforeCollapse(HTREEITEM item);

    HTREEITEM m_reported = nullptr; // the item the listener heard of last
    bool m_reportedGone = false;    // that item was deleted since
    PlainFolderIcons m_plainIcons;
    LRESULT OnOtherNotify(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
};
