// The main window as the program opens it, in the test process: template 129 with the real
// set-up, the settings file beside the test program and the registry of the test prefix, both
// put back afterwards; and image folders made on disk.
#pragma once

#include "tests/support/Gtest.h"
#include "tests/support/TempTree.h"

#include "app/MainDialog.h"

#include <memory>
#include <string>

namespace mainwindow {

// Bytes of a small PNG (quadrants of four colours).
std::string PngBytes(size_t width, size_t height);

// The stage each image of the chain was last made from: a mark set on the stages before an action
// tells afterwards from which stage the chain ran again ("R", "B", "F" as set; "" copied from the
// source, "R" or "B" copied from the stage before).
std::string StageMarks(const CMainDialog& dialog);
void MarkStages(CMainDialog& dialog);

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a new main window (closing the one open); false when it did not open.
    bool Open();
    void Close();

    // Shows folder in the file list the way the tree does; the number of items listed.
    int SelectFolder(const std::string& folder);
    // Focuses item index of the list, as a click does.
    void FocusItem(int index);
    // Clicks a check box or radio button by program: its new state, then its notification.
    void Click(int id, bool check);
    void Command(int id, WORD code);
    HWND Item(int id) const { return ::GetDlgItem(m_dialog->m_hWnd, id); }
    std::string Text(int id) const;

    // A folder with two images and a broken file, listed in this order by name.
    void MakeImageFolder();

    std::string m_settingsPath;
    std::unique_ptr<CMainDialog> m_dialog;
    std::unique_ptr<TempTree> m_tree;
};

} // namespace mainwindow
