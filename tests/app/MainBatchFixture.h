// The batch through the hidden main dialog, set up as the main window sets it up: a tree with an
// input and an output folder, small generated pictures, the dialog boxes answered by a script, and
// the shell's opening of the output folder recorded instead of done.
#pragma once

#include "tests/support/Gtest.h"
#include "tests/support/WindowTest.h"

#include "app/MainDialog.h"
#include "testkit/BareMainDialog.h"
#include "tests/support/TempTree.h"

#include <Magick++.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace batchtest {

// Batches convert on several workers, except under ASan (tests/engine/BatchFixture.h).
int TestWorkers();

class MainBatchTest : public testing::Test {
public:
    // Folders the batch opened in the shell, in order.
    static std::vector<std::string> s_opened;

protected:
    void SetUp() override;
    void TearDown() override;

    // A PNG (or the coder tag's format) picture of width x height in the tree.
    void MakePicture(const std::string& relative, size_t width, size_t height, const char* tag = "PNG");
    // Resize off, a border of 2, rotation 90: a w x h picture becomes (h + 4) x (w + 4).
    void SetRotatingChain();
    void SetText(int id, const char* text);
    std::string Text(int id) const;
    void Check(int id, bool on);

    // Runs OnConvert with the command; the dialogs it opens are answered by answer (the progress
    // dialog is never handed over). Returns the number of dialogs answered.
    int Convert(WORD command, const std::function<void(HWND)>& answer = nullptr);

    // The file list 1031 showing the input folder; Select() selects the given positions.
    void ShowInputInList();
    int ListCount() const;
    std::string ListPath(int item) const;
    void Select(const std::vector<int>& items);
    ListItemData* Record(int item) const;

    // The size of the picture in a file, or 0 x 0.
    static std::pair<size_t, size_t> SizeOf(const std::string& path);
    static std::string Bytes(const std::string& path);
    static bool Exists(const std::string& path);

    BareMainDialog dlg;
    HWND hwnd = nullptr;
    TempTree tree;
    // Texts of the message boxes shown, in order.
    std::vector<std::string> messages;
    // Paths of the overwrite questions, in order.
    std::vector<std::string> questions;

private:
    bool m_listShown = false;
};

// Answers: the overwrite question with the button id, every message box with OK (or id).
std::function<void(HWND)> Answering(int question, int messageBox = IDOK);

} // namespace batchtest
