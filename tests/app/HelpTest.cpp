// The help file the build puts beside the program, and the Help route through a stand-in system.
#include "tests/support/Gtest.h"

#include "app/Help.h"
#include "app/MainDialog.h"
#include "tests/support/IniText.h"
#include "tests/support/WindowTest.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// What the stand-in system was asked, and how it answers.
struct Calls {
    // Each flag sets what the matching fake returns; by default the engine exists, the viewer
    // shows and the page opens.
    bool engine = true;
    bool viewerShows = true;
    bool pageOpens = true;
    // Targets and paths are kept in call order, so a case can compare the whole sequence.
    std::vector<std::string> topics;
    std::vector<std::string> pages;
    int closes = 0;
} g_calls;

bool FakeEngine()
{
    return g_calls.engine;
}

// A non-null handle counts as a shown viewer window; null means the viewer showed nothing.
HWND FakeDisplay(const char* target)
{
    g_calls.topics.push_back(target);
    return g_calls.viewerShows ? reinterpret_cast<HWND>(0x1234) : nullptr;
}

bool FakeOpen(const char* path)
{
    g_calls.pages.push_back(path);
    return g_calls.pageOpens;
}

void FakeCloseAll()
{
    ++g_calls.closes;
}

// The fakes in the order the struct takes them; SetUp installs the table in place of the real
// calls.
const HelpSystem kFake = {FakeEngine, FakeDisplay, FakeOpen, FakeCloseAll};

// The folder of this test program, ending in "\".
std::string ProgramFolder()
{
    // The buffer has kPathCapacity characters; the string keeps everything up to and including the
    // last backslash, so "C:\t\run.exe" gives "C:\t\".
    char module[kPathCapacity] = "";
    GetModuleFileNameA(nullptr, module, sizeof(module));
    return std::string(module, std::strrchr(module, '\\') + 1);
}

class HelpRoute : public testing::Test {
protected:
    void SetUp() override
    {
        // g_calls is global, so it is reset before each test.
        g_calls = Calls();
        SetHelpSystem(&kFake);
    }
    // The fakes are removed so that later tests do not reach them.
    void TearDown() override { SetHelpSystem(nullptr); }
};

// With an engine, the viewer is asked for the topic inside the compiled file; if it shows nothing,
// the page under "help\" goes to the browser; without an engine, only the page is opened, and no
// close-all call follows.
TEST_F(HelpRoute, ViewerFirstThenThePageInTheBrowser)
{
    const std::string folder = "Z:\\opt\\ombrix\\";
    const std::string topic = folder + "Ombrix.chm::\\welcome_to_Lintavo.htm";
    const std::string page = folder + "help\\welcome_to_Lintavo.htm";
    const struct {
        const char* name;
        bool engine, viewerShows;
        std::vector<std::string> topics, pages;
        int closesAtShutDown;
    } cases[] = {
        {"viewer shows the topic", true, true, {topic}, {}, 1},
        {"viewer shows nothing", true, false, {topic}, {page}, 1},
        {"no HTML engine: the viewer is not asked", false, true, {}, {page}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share g_calls, so each starts from fresh records.
        g_calls = Calls();
        g_calls.engine = c.engine;
        g_calls.viewerShows = c.viewerShows;
        ShowHelp(nullptr, folder.c_str());
        EXPECT_EQ(c.topics, g_calls.topics);
        EXPECT_EQ(c.pages, g_calls.pages);
        CloseHelpWindows();
        CloseHelpWindows(); // a second call has nothing left to close
        // Two shutdowns still count one close, or none when no viewer was asked.
        EXPECT_EQ(c.closesAtShutDown, g_calls.closes);
    }
}

// When neither the viewer nor a browser opens anything, a message box says so and names the page.
TEST_F(HelpRoute, NothingOpensThePageAndTheUserIsTold)
{
    // A real owner window lets the test check that the message box belongs to it.
    testutil::HostWindow owner;
    const std::string folder = "Z:\\opt\\ombrix\\";
    const std::string page = folder + "help\\welcome_to_Lintavo.htm";
    const struct {
        const char* name;
        bool engine, viewerShows, pageOpens;
        int boxes;
    } cases[] = {
        {"no engine, no browser", false, true, false, 1},
        {"empty viewer, no browser", true, false, false, 1},
        {"the browser opens the page", false, true, true, 0},
        {"the viewer shows the topic", true, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls = Calls();
        g_calls.engine = c.engine;
        g_calls.viewerShows = c.viewerShows;
        g_calls.pageOpens = c.pageOpens;
        std::vector<std::string> texts;
        HWND boxOwner = nullptr;
        {
            // The answerer reads each modal box's text and owner, then posts OK so that ShowHelp
            // can return; the block ends it before the checks.
            testutil::ModalAnswerer answerer([&](HWND box) {
                char text[4096] = "";
                ::GetDlgItemTextA(box, 0xFFFF, text, sizeof(text)); // the message box's text
                texts.push_back(text);
                boxOwner = ::GetWindow(box, GW_OWNER);
                ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            });
            ShowHelp(owner.hwnd(), folder.c_str());
        }
        // When the viewer shows the topic the browser is not tried, so pageOpens false brings no
        // box.
        ASSERT_EQ(static_cast<size_t>(c.boxes), texts.size());
        if (c.boxes) {
            EXPECT_NE(std::string::npos, texts[0].find("could not be opened")) << texts[0];
            EXPECT_NE(std::string::npos, texts[0].find(page)) << texts[0];
            EXPECT_EQ(owner.hwnd(), boxOwner);
        }
        CloseHelpWindows();
    }
}

// An empty folder, one deeper than the path buffers hold and null all open nothing; g_calls is not
// reset between them, so the empty lists cover every call.
TEST_F(HelpRoute, PathsThatDoNotFitOpenNothing)
{
    const std::string deep = "Z:\\" + std::string(2050, 'd') + "\\";
    for (const std::string& folder : {std::string(), deep}) {
        ShowHelp(nullptr, folder.c_str());
        EXPECT_TRUE(g_calls.topics.empty());
        EXPECT_TRUE(g_calls.pages.empty());
    }
    ShowHelp(nullptr, nullptr);
    EXPECT_TRUE(g_calls.pages.empty());
}

// viewerShows is false, so both the topic and the fallback page are recorded, each built from the
// program's own folder.
TEST_F(HelpRoute, HelpCommandOpensTheTopicBesideTheProgram)
{
    CMainDialog dialog;
    BOOL handled = TRUE;
    g_calls.viewerShows = false;
    EXPECT_EQ(0, dialog.OnHelp(BN_CLICKED, IDC_HELP_BUTTON, nullptr, handled));
    ASSERT_EQ(1u, g_calls.topics.size());
    EXPECT_EQ(ProgramFolder() + "Ombrix.chm::\\welcome_to_Lintavo.htm", g_calls.topics[0]);
    ASSERT_EQ(1u, g_calls.pages.size());
    EXPECT_EQ(ProgramFolder() + "help\\welcome_to_Lintavo.htm", g_calls.pages[0]);
}

// The build puts the help file and its pages beside the program, one folder above the tests.
TEST(HelpFile, IsBuiltBesideTheProgramAndHoldsTheTopic)
{
    // The help file lies one folder above the test program.
    const std::string programFolder = ProgramFolder() + "..\\";
    const std::string chm = testutil::ReadFileBytes(programFolder + "Ombrix.chm");
    ASSERT_GT(chm.size(), 4u);
    EXPECT_EQ("ITSF", chm.substr(0, 4)); // a compiled help file
    // The file's directory names each topic in plain text.
    for (const char* topic : {"/welcome_to_Lintavo.htm", "/main_window.htm", "/options.htm", "/naming.htm",
                              "/gif_options.htm", "/settings_files.htm"}) {
        SCOPED_TRACE(topic);
        EXPECT_NE(std::string::npos, chm.find(topic));
        // topic + 1 drops the leading slash, giving the page's file name inside the "help" folder.
        const std::string page = testutil::ReadFileBytes(programFolder + "help\\" + (topic + 1));
        EXPECT_NE(std::string::npos, page.find("<h1>"));
    }
}

} // namespace
