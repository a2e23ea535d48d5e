// A real file list: list view 1031 of a reflecting dialog, subclassed and set up as the main window
// does it, over a temporary folder, with a counting allocator standing in for the shell's.
#pragma once

#include "tests/support/Gtest.h"
#include "tests/support/TempTree.h"
#include "tests/support/WindowTest.h"
#include "tests/shellbrowser/ShellSupport.h"

#include "framework/Framework.h"
#include "shellbrowser/FileListView.h"

#include <string>
#include <vector>

namespace shelltest {

class ListDialog : public CDialogImpl<ListDialog> {
public:
    enum { IDD = 930 };
    BEGIN_MSG_MAP(ListDialog)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()
};

struct FileReport {
    HWND sender;
    int count;
    LPCITEMIDLIST pidl;
    std::string path;
};

class RecordingListener : public IFileSelectListener {
public:
    std::vector<FileReport> reports;
    int OnFileSelected(HWND sender, int count, LPCITEMIDLIST pidl, const char* path) override
    {
        reports.push_back({sender, count, pidl, path});
        return 1;
    }
};

class FileListTest : public ::testing::Test {
protected:
    // Declared first: the records the list frees while its window goes still find it.
    CountingMalloc malloc;
    ScopedShellMalloc scope{&malloc};
    TempTree tree;
    ListDialog dialog;
    CFileListView list;
    RecordingListener listener;

    void SetUp() override;
    void TearDown() override;

    // Shows the temporary folder, reached through the desktop's "/" item.
    int ShowTree();
    int ItemCount() const;
    std::string Cell(int item, int subItem) const;
    std::vector<std::string> Names() const;
    const ListItemData* Record(int item) const;
    // Sends a notification as the list would, reflected straight to the list.
    LRESULT Reflect(NMHDR& header, UINT code) const;
    // The names among wanted in the order the shell enumerates the folder.
    std::vector<std::string> InShellOrder(const std::vector<std::string>& wanted) const;
};

} // namespace shelltest
