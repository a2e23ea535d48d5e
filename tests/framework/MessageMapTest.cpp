/*
 * Calls message maps directly, with no window procedure, and checks for each message and map part
 * whether it counts as handled, what result it leaves and which handlers ran. Derived tries its
 * own entries first, then the chained base map, then the member's map, then its own later entries;
 * part 1 forwards to the base's part 5. The module test checks that CAppModule::Init records the
 * instance and the calling thread, and that Term empties the create-data list.
 */
#include "tests/support/Gtest.h"
#include "tests/support/WindowTest.h"

#include "framework/Framework.h"

#include <string>
#include <vector>

namespace {

// Each handler appends its name here; every case clears it first, so the list shows exactly which
// handlers ran for one message.
std::vector<std::string> g_calls;

// A base whose map a derived class chains to, with an alternate part.
class BaseHandlers {
public:
    BEGIN_MSG_MAP(BaseHandlers)
        MESSAGE_HANDLER(WM_APP, OnApp)
    ALT_MSG_MAP(5)
        MESSAGE_HANDLER(WM_APP, OnAltApp)
    END_MSG_MAP()

    LRESULT OnApp(UINT, WPARAM, LPARAM, BOOL&)
    {
        g_calls.push_back("base");
        return 1;
    }
    LRESULT OnAltApp(UINT, WPARAM, LPARAM, BOOL&)
    {
        g_calls.push_back("base-alt");
        return 5;
    }
};

// A separate map that Derived reaches only through CHAIN_MSG_MAP_MEMBER, so WM_APP + 1 shows that
// chaining into a member works.
class Member : public CMessageMap {
public:
    BEGIN_MSG_MAP(Member)
        MESSAGE_HANDLER(WM_APP + 1, OnMember)
    END_MSG_MAP()
    LRESULT OnMember(UINT, WPARAM, LPARAM, BOOL&)
    {
        g_calls.push_back("member");
        return 2;
    }
};

// Order in its map matters: OnAppFirst sees WM_APP before the base does, and only if it declines
// does the chained base get it.
class Derived : public BaseHandlers, public CMessageMap {
public:
    Member member;
    BEGIN_MSG_MAP(Derived)
        MESSAGE_HANDLER(WM_APP, OnAppFirst)
        CHAIN_MSG_MAP(BaseHandlers)
        CHAIN_MSG_MAP_MEMBER(member)
        MESSAGE_HANDLER(WM_APP + 2, OnSeesWindow)
        MESSAGE_RANGE_HANDLER(WM_APP + 10, WM_APP + 19, OnRange)
    ALT_MSG_MAP(1)
        CHAIN_MSG_MAP_ALT(BaseHandlers, 5)
    END_MSG_MAP()

    LRESULT OnAppFirst(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
    {
        g_calls.push_back("derived");
        // A zero wParam leaves the message unhandled, so the map goes on to BaseHandlers and the
        // result becomes the base's 1 instead of 9.
        bHandled = wParam != 0;
        return 9;
    }
    LRESULT OnSeesWindow(UINT, WPARAM, LPARAM, BOOL&)
    {
        return 3;
    }
    LRESULT OnRange(UINT uMsg, WPARAM, LPARAM, BOOL&)
    {
        // The result tells which message of the range came in: WM_APP + 10 gives 10, WM_APP + 19
        // gives 19, and WM_APP + 20 falls outside and stays unhandled.
        return uMsg - WM_APP;
    }
};

} // namespace

TEST(MessageMap, ChainsToBaseMembersAndAlternateParts)
{
    Derived map;
    LRESULT result = 0;
    HWND someWindow = reinterpret_cast<HWND>(0x1234); // a map may be called for any window

    // One row per dispatch: message, wParam, map part, then the expected handled flag, result and
    // list of handlers called.
    struct Case {
        UINT msg;
        WPARAM wParam;
        DWORD part;
        BOOL handled;
        LRESULT result;
        std::vector<std::string> calls;
    } cases[] = {
        {WM_APP, 1, 0, TRUE, 9, {"derived"}},
        {WM_APP, 0, 0, TRUE, 1, {"derived", "base"}}, // passed on, the chained base takes it
        {WM_APP + 1, 0, 0, TRUE, 2, {"member"}},
        {WM_APP + 2, 0, 0, TRUE, 3, {}},
        {WM_APP + 3, 0, 0, FALSE, 0, {}},
        {WM_APP + 10, 0, 0, TRUE, 10, {}},
        {WM_APP + 19, 0, 0, TRUE, 19, {}},
        {WM_APP + 20, 0, 0, FALSE, 0, {}},
        {WM_APP, 0, 1, TRUE, 5, {"base-alt"}},
        {WM_APP, 0, 7, FALSE, 0, {}}, // a part the map does not have
    };
    for (const Case& c : cases) {
        g_calls.clear();
        // Reset so that an unhandled message is seen to leave the result at 0 rather than at the
        // previous case's value.
        result = 0;
        // The last argument picks the map part; part 7 exists in no map, so that case matches
        // nothing.
        BOOL handled = map.ProcessWindowMessage(someWindow, c.msg, c.wParam, 0, result, c.part);
        EXPECT_EQ(c.handled, handled) << c.msg << " part " << c.part;
        EXPECT_EQ(c.result, result) << c.msg << " part " << c.part;
        EXPECT_EQ(c.calls, g_calls) << c.msg << " part " << c.part;
    }
}

TEST(Module, InitGivesTheInstancesAndRecordsTheMainThread)
{
    CAppModule module;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    EXPECT_EQ(instance, module.GetModuleInstance()); // before Init: the program itself
    ASSERT_EQ(S_OK, module.Init(nullptr, instance));
    EXPECT_EQ(instance, module.GetResourceInstance());
    EXPECT_EQ(GetCurrentThreadId(), module.m_dwMainThreadID);
    int object = 0;
    // An entry that no window creation will ever take, left for Term to drop.
    module.AddCreateWndData(&object);
    module.Term(); // drops what no window took
    EXPECT_EQ(nullptr, module.ExtractCreateWndData());
}
