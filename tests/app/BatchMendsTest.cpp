// What the Convert command does beyond the plain batch: unsafe names and failed folders refused,
// unwritten outputs told, relative folders, the focused file loaded again, the main window closed
// to input, the same bytes on one worker and many.
#include "tests/app/MainBatchFixture.h"

#include "engine/FileIO.h"
#include "engine/FolderWalk.h"
#include "engine/OutputFolder.h"
#include "engine/Overwrite.h"

#include <algorithm>
#include <map>

namespace batchtest {
namespace {

using Size = std::pair<size_t, size_t>;

// The image files CollectImageFilesInto finds in folder, in the order it gives them; tests whose
// outcome depends on that order read it from here instead of assuming one.
std::vector<std::string> Walk(const std::string& folder)
{
    std::vector<std::string> list;
    CollectImageFilesInto(list, folder.c_str(), false);
    return list;
}

TEST(OutputFolder, RelativeTextsAreTakenFromTheCurrentFolder)
{
    // Each case gives the typed text, the current folder and the absolute folder expected:
    // "rel\out" in C:\cur gives C:\cur\rel\out, ".." and a trailing separator are resolved away,
    // and "E:name" is taken from the root of E:. With an empty current folder, or one that is not
    // a drive or share path, a relative text has no base and is refused.
    const struct {
        const char* text;
        const char* current;
        const char* folder; // null: refused
    } cases[] = {
        {"C:\\a\\..\\b\\", "C:\\cur", "C:\\b"},
        {"rel\\out", "C:\\cur", "C:\\cur\\rel\\out"},
        {"..\\up", "C:\\cur\\", "C:\\up"},
        {"\\top", "D:\\cur", "D:\\top"},
        {"E:name", "C:\\cur", "E:\\name"},
        {"\\\\server\\share\\x\\", "C:\\cur", "\\\\server\\share\\x"},
        {"rel", "", nullptr},
        {"rel", "::{20d04fe0-3aea-1069-a2d8-08002b30309d}", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + c.current);
        std::string folder;
        // The assertion checks accepted against refused and ends the test on a mismatch, so the
        // folder is compared only for texts that were accepted.
        ASSERT_EQ(c.folder != nullptr, ResolveOutputFolder(c.text, c.current, folder));
        if (c.folder)
            EXPECT_EQ(c.folder, folder);
    }
}

TEST_F(MainBatchTest, UnsafePrefixOrSuffixStopsTheBatchBeforeItStarts)
{
    MakePicture("in\\a.png", 20, 10);
    // A missing folder would be asked about: the names are checked first.
    SetText(IDC_OUTPUT_FOLDER, tree.Path("new").c_str());
    Check(IDC_EXPLORE_FILES, true);
    // Each text is tried once as prefix and once as suffix, with the other field emptied, so the
    // single message can only be about this text.
    for (const char* text : {"..\\..\\x", "sub\\", "a/b", "c:", "*", "a?", "\"", "<", ">", "|", "tab\t", "x..y"}) {
        for (int id : {IDC_PREFIX, IDC_SUFFIX}) {
            SCOPED_TRACE(std::string(id == IDC_PREFIX ? "prefix " : "suffix ") + text);
            SetText(IDC_PREFIX, id == IDC_PREFIX ? text : "");
            SetText(IDC_SUFFIX, id == IDC_SUFFIX ? text : "");
            messages.clear();
            Convert(ID_CONVERT_ALL);
            // One message quoting the text, no output folder made and nothing opened: the batch
            // stopped before it asked about the missing folder.
            ASSERT_EQ(1u, messages.size());
            EXPECT_NE(std::string::npos, messages[0].find(std::string("\"") + text + "\"")) << messages[0];
            EXPECT_FALSE(Exists(tree.Path("new")));
            EXPECT_TRUE(s_opened.empty());
        }
    }
    // Text that stays a name is used.
    SetText(IDC_PREFIX, "web_");
    SetText(IDC_SUFFIX, "_s.v2");
    SetText(IDC_OUTPUT_FOLDER, tree.Path("out").c_str());
    messages.clear();
    Convert(ID_CONVERT_ALL);
    EXPECT_TRUE(messages.empty());
    // The output name is prefix, source base name, suffix and .gif, so a.png becomes
    // web_a_s.v2.gif; the dot inside the suffix is kept.
    EXPECT_TRUE(Exists(tree.Path("out\\web_a_s.v2.gif")));
}

TEST_F(MainBatchTest, FailedCreationOfTheOutputFolderIsToldAndEndsTheCommand)
{
    MakePicture("in\\a.png", 20, 10);
    // A file named blocker stands where the output path needs a folder, so blocker\sub cannot be
    // created.
    tree.MakeFile("blocker", "a file");
    const std::string folder = tree.Path("blocker\\sub");
    SetText(IDC_OUTPUT_FOLDER, folder.c_str());
    Check(IDC_EXPLORE_FILES, true);
    Convert(ID_CONVERT_ALL);
    // The first message is the missing folder's question, as in the relative-folder test; the
    // second names the folder that could not be made. No overwrite question was asked, nothing was
    // opened, and the blocking file still holds its bytes.
    ASSERT_EQ(2u, messages.size());
    EXPECT_NE(std::string::npos, messages[1].find(folder)) << messages[1];
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(s_opened.empty());
    EXPECT_EQ("a file", Bytes(tree.Path("blocker")));
}

TEST_F(MainBatchTest, OutputsThatCouldNotBeWrittenAreCountedAndTheFirstNamed)
{
    for (const char* name : {"a", "b", "c"})
        MakePicture(std::string("in\\") + name + ".png", 20, 10);
    // Folders with the outputs' names: existing targets, asked about, then not writable.
    const std::vector<std::string> order = Walk(tree.Path("in"));
    ASSERT_EQ(3u, order.size());
    // The output path of the turn-th source in walk order: its one-letter base name (the fifth
    // character from the end, as in a.png) with .gif, under out.
    auto target = [&](int turn) {
        const std::string& path = order[turn];
        return tree.Path("out\\" + path.substr(path.size() - 5, 1) + ".gif");
    };
    // The substr leaves the "x.gif" tail, so out gets folders named like the first and third
    // outputs.
    tree.MakeFolder("out\\" + target(0).substr(target(0).size() - 5));
    tree.MakeFolder("out\\" + target(2).substr(target(2).size() - 5));
    Convert(ID_CONVERT_ALL, Answering(kAnswerYes));
    // Two questions were asked and answered yes, the middle file was written, and one message
    // counts the two failures and names the first in walk order.
    EXPECT_EQ(2u, questions.size());
    EXPECT_TRUE(Exists(target(1)));
    ASSERT_EQ(1u, messages.size());
    EXPECT_NE(std::string::npos, messages[0].find("2 output files")) << messages[0];
    EXPECT_NE(std::string::npos, messages[0].find(target(0))) << messages[0];
}

TEST_F(MainBatchTest, RelativeOutputFolderIsTakenFromTheCurrentFolder)
{
    MakePicture("in\\a.png", 20, 10);
    tree.MakeFolder("elsewhere");
    char saved[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof(saved), saved);
    SetCurrentDirectoryA(tree.Path("elsewhere").c_str());
    SetText(IDC_OUTPUT_FOLDER, "rel\\out");
    Convert(ID_CONVERT_ALL);
    // The current directory is restored before any assertion, so a failed ASSERT cannot leave it
    // changed for later tests.
    SetCurrentDirectoryA(saved);
    ASSERT_EQ(1u, messages.size()) << "the missing folder's question";
    // The text was resolved against the browsed folder, in, and not against the process's
    // directory, elsewhere. The field now shows the absolute folder.
    EXPECT_EQ(tree.Path("in\\rel\\out"), Text(IDC_OUTPUT_FOLDER));
    EXPECT_TRUE(Exists(tree.Path("in\\rel\\out\\a.gif")));
    EXPECT_FALSE(Exists(tree.Path("elsewhere\\rel")));
}

TEST_F(MainBatchTest, FocusedFileIsLoadedAgainAfterTheBatch)
{
    // The focused GIF is converted in place (empty output folder, yes to overwrite), so the file
    // the dialog shows is replaced by its own output.
    MakePicture("in\\a.gif", 20, 10, "GIF");
    SetRotatingChain();
    const std::string focused = tree.Path("in\\a.gif");
    lstrcpyA(dlg.m_currentFile, focused.c_str());
    ASSERT_EQ(1, dlg.LoadSourceImage(focused.c_str()));
    ASSERT_EQ(20u, dlg.m_sourceImage->columns());
    SetText(IDC_OUTPUT_FOLDER, "");
    Convert(ID_CONVERT_ALL, Answering(kAnswerYes));
    // The 20 x 10 source with its sides swapped and a border of 2 on each side: 10 x 20 becomes 14
    // x 24.
    ASSERT_EQ(Size(14, 24), SizeOf(focused));
    EXPECT_EQ(focused, dlg.m_currentFile);
    EXPECT_EQ(1, dlg.m_previewEnabled);
    ASSERT_TRUE(dlg.m_sourceImage);
    EXPECT_EQ(Size(14, 24), Size(dlg.m_sourceImage->columns(), dlg.m_sourceImage->rows()));
    // The chain ran again on it, for the preview: the new 14 x 24 file turned once more.
    ASSERT_TRUE(dlg.m_finalImage);
    EXPECT_GT(dlg.m_finalImage->columns(), dlg.m_finalImage->rows());
}

TEST_F(MainBatchTest, MainWindowTakesNoInputWhileABatchRunsAndASecondConvertIsRefused)
{
    MakePicture("in\\a.png", 20, 10);
    MakePicture("in\\b.png", 20, 10);
    tree.MakeFile("out\\a.gif", "old");
    tree.MakeFile("out\\b.gif", "old");
    // The window is shown and the prefix edit focused so that the return of focus can be checked.
    // A session that refuses focus skips that check (focusTaken).
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    HWND edit = GetDlgItem(hwnd, IDC_PREFIX);
    SetFocus(edit);
    const bool focusTaken = GetFocus() == edit;
    bool enabledDuringQuestion = true;
    // While the overwrite question is open, the handler records whether the main window is enabled
    // and sends a second Convert click straight to the dialog, which must not start a nested
    // batch. Yes to all then answers for the rest.
    Convert(ID_CONVERT_ALL, [&](HWND dialog) {
        enabledDuringQuestion = IsWindowEnabled(hwnd) != 0;
        BOOL handled = TRUE;
        dlg.OnConvert(BN_CLICKED, IDC_CONVERT, nullptr, handled);
        Answering(kAnswerYesToAll)(dialog);
    });
    EXPECT_FALSE(enabledDuringQuestion);
    EXPECT_EQ(1u, questions.size()) << "no second batch ran inside the first";
    EXPECT_EQ(1, g_yesToAll);
    EXPECT_NE("old", Bytes(tree.Path("out\\a.gif")));
    EXPECT_NE("old", Bytes(tree.Path("out\\b.gif")));
    // Afterwards the window takes input again and the running flag is cleared.
    EXPECT_TRUE(IsWindowEnabled(hwnd));
    EXPECT_EQ(0, dlg.m_batchRunning);
    if (focusTaken)
        EXPECT_EQ(edit, GetFocus());
}

TEST_F(MainBatchTest, ExploreOpensOnlyAFolderThatExists)
{
    MakePicture("in\\a.png", 20, 10);
    tree.MakeFile("out\\a.gif", "old");
    Check(IDC_EXPLORE_FILES, true);
    // The output folder goes away while the batch asks: the batch ran, but there is nothing to open.
    Convert(ID_CONVERT_ALL, [&](HWND dialog) {
        DeleteFileA(tree.Path("out\\a.gif").c_str());
        RemoveDirectoryA(tree.Path("out").c_str());
        Answering(kAnswerCancel)(dialog);
    });
    EXPECT_EQ(1u, questions.size());
    EXPECT_FALSE(Exists(tree.Path("out")));
    EXPECT_TRUE(s_opened.empty());
}

// One tree converted with the given workers; every output file by name.
std::map<std::string, std::string> ConvertMixed(MainBatchTest* test, CMainDialog& dlg, TempTree& tree,
                                                const std::string& folder, int workers,
                                                const std::function<void()>& convert)
{
    // Points the dialog at the folder and sets the worker count before the run. Afterwards it
    // reads every image file left in that folder, keyed by the name after its last backslash.
    lstrcpyA(dlg.m_currentFolder, tree.Path(folder).c_str());
    dlg.m_batchWorkers = workers;
    convert();
    std::map<std::string, std::string> outputs;
    for (const std::string& path : Walk(tree.Path(folder))) {
        std::string bytes;
        ReadWholeFile(path.c_str(), bytes);
        outputs[path.substr(path.find_last_of('\\') + 1)] = bytes;
    }
    (void)test;
    return outputs;
}

TEST_F(MainBatchTest, OneWorkerAndManyWriteTheSameBytesAndAnOutputIsConvertedAsTheNextSource)
{
    // Both runs use the same settings: the rotating chain, hue 130 and a resize to height 60.
    SetRotatingChain();
    SendDlgItemMessageA(hwnd, IDC_HUE, TBM_SETPOS, TRUE, 130);
    Check(IDC_RESIZE, true);
    Check(IDC_HEIGHT_ON, true);
    SetDlgItemInt(hwnd, IDC_HEIGHT, 60, FALSE);
    std::vector<std::string> orders[2];
    int index = 0;
    for (const char* folder : {"one", "many"}) {
        tree.MakeFolder(folder);
        const std::string f = folder;
        MakePicture(f + "\\a.jpg", 300, 200, "JPEG");
        MakePicture(f + "\\b.png", 120, 90);
        MakePicture(f + "\\c.bmp", 77, 131, "BMP");
        MakePicture(f + "\\d.tif", 200, 160, "TIFF");
        // e.jpg cannot be read as a picture, so it yields no output; e.gif is checked absent
        // below.
        tree.MakeFile(f + "\\e.jpg", std::string("\xFF\xD8\xFF\xE0 broken", 11));
        // g.png's output is g.gif, which is also a source of the batch.
        MakePicture(f + "\\g.png", 90, 60);
        MakePicture(f + "\\g.gif", 30, 30, "GIF");
        // The walk order is kept per folder, since the size of g.gif depends on whether g.png or
        // g.gif comes first.
        orders[index++] = Walk(tree.Path(folder));
    }
    SetText(IDC_OUTPUT_FOLDER, "");
    auto run = [&] { Convert(ID_CONVERT_ALL, Answering(kAnswerYesToAll)); };
    // Under ASan both run on this thread (TestWorkers).
    auto one = ConvertMixed(this, dlg, tree, "one", TestWorkers() ? 1 : 0, run);
    // Cleared again so the second run also writes beside its sources.
    SetText(IDC_OUTPUT_FOLDER, "");
    auto many = ConvertMixed(this, dlg, tree, "many", TestWorkers(), run);
    for (const char* name : {"a.gif", "b.gif", "c.gif", "d.gif"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(one.count(name));
        // EXPECT_TRUE on == reports a mismatch without printing the files' bytes.
        EXPECT_TRUE(one[name] == many[name]);
    }
    EXPECT_FALSE(one.count("e.gif"));
    // g.gif: g.png's output when that came first, else g.gif's own; the later file does not
    // replace what this batch wrote.
    for (int i = 0; i < 2; ++i) {
        const auto& order = orders[i];
        const std::string folder = tree.Path(i == 0 ? "one" : "many");
        // True when g.png comes before g.gif in the walk, in which case g.gif holds g.png's
        // output.
        const bool pngFirst = std::find(order.begin(), order.end(), folder + "\\g.png") <
                              std::find(order.begin(), order.end(), folder + "\\g.gif");
        // 90 x 60 at height 60, border 2, rotated: 64 x 94; 30 x 30 at height 60: 64 x 64.
        EXPECT_EQ(pngFirst ? Size(64, 94) : Size(64, 64), SizeOf(folder + "\\g.gif")) << folder;
    }
}

} // namespace
} // namespace batchtest
