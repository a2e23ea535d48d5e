// The program itself, started as a user starts it: its window opens with the main dialog set up,
// and the close box ends it with code 2 after it stored the view and the settings beside it.
#include "tests/support/Gtest.h"

#include "app/ProgramPath.h"
#include "app/ViewValue.h"
#include "engine/FileIO.h"
#include "res/resource.h"
#include "tests/support/WindowTest.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

namespace {

struct Found {
    DWORD process;
    HWND window;
};

BOOL CALLBACK FindProgramWindow(HWND window, LPARAM param)
{
    auto* found = reinterpret_cast<Found*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char caption[64] = "";
    GetWindowTextA(window, caption, sizeof(caption));
    if (process == found->process && IsWindowVisible(window) && std::string(caption) == "Ombrix") {
        found->window = window;
        return FALSE;
    }
    return TRUE;
}

// Keeps a settings file a developer's own run left beside the program, and puts it back.
class KeptFile {
public:
    explicit KeptFile(std::string path) : m_path(std::move(path))
    {
        m_had = ReadWholeFile(m_path.c_str(), m_bytes);
        DeleteFileA(m_path.c_str());
    }
    ~KeptFile()
    {
        DeleteFileA(m_path.c_str());
        if (m_had)
            WriteFileReplacing(m_path.c_str(), m_bytes.data(), m_bytes.size());
    }

private:
    std::string m_path;
    std::string m_bytes;
    bool m_had = false;
};

} // namespace

TEST(ProgramRun, OpensItsWindowAndTheCloseBoxStoresAndEndsWithCodeTwo)
{
    char tests[kPathCapacity];
    ASSERT_TRUE(PathBesideProgram("", tests, sizeof(tests)));
    const std::string buildFolder = std::string(tests) + "..\\";
    const std::string program = buildFolder + "ombrix.exe.so";
    ASSERT_NE(GetFileAttributesA(program.c_str()), INVALID_FILE_ATTRIBUTES) << program;
    KeptFile settings(buildFolder + "settings.oxs");

    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    std::string commandLine = "\"" + program + "\"";
    ASSERT_TRUE(CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                               buildFolder.c_str(), &startup, &info));
    Found found = {info.dwProcessId, nullptr};
    const bool opened = testutil::PumpUntil(
        [&] {
            EnumWindows(FindProgramWindow, reinterpret_cast<LPARAM>(&found));
            return found.window != nullptr;
        },
        30000);
    if (opened) {
        char convert[64] = "";
        GetDlgItemTextA(found.window, IDC_CONVERT, convert, sizeof(convert));
        EXPECT_STREQ(convert, "Convert Selection");
        // The hidden group box gave its place to the splitter.
        HWND splitter = FindWindowExA(found.window, nullptr, "WTL_SplitterWindow", nullptr);
        EXPECT_NE(splitter, nullptr);
        // The folder tree in its left pane shows the desktop's folders.
        HWND pane = GetWindow(splitter, GW_CHILD);
        HWND tree = nullptr;
        for (; pane && !tree; pane = GetWindow(pane, GW_HWNDNEXT))
            tree = FindWindowExA(pane, nullptr, "SysTreeView32", nullptr);
        EXPECT_NE(tree, nullptr);
        EXPECT_GT(tree ? SendMessageA(tree, TVM_GETCOUNT, 0, 0) : 0, 1);
        PostMessageA(found.window, WM_CLOSE, 0, 0);
    }
    const DWORD waited = WaitForSingleObject(info.hProcess, 20000);
    if (waited != WAIT_OBJECT_0)
        TerminateProcess(info.hProcess, 99);
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    ASSERT_TRUE(opened);
    EXPECT_EQ(waited, WAIT_OBJECT_0);
    EXPECT_EQ(code, 2u);
    std::string stored;
    EXPECT_TRUE(ReadWholeFile((buildFolder + "settings.oxs").c_str(), stored));
    EXPECT_NE(stored.find("[Resize]"), std::string::npos);
    DWORD view = 0;
    EXPECT_EQ(ReadViewValue(view), 1);
    EXPECT_EQ(view, static_cast<DWORD>(IDC_VIEW_DETAILS));
}
