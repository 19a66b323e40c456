// Menus: built from a template, greyed and disabled items, check marks and insertion.
#include <gtest/gtest.h>

#include "common/winsys/headless_platform.h"
#include "common/winsys/ws_test_support.h"

namespace qm::test {
namespace {

// Sends menu calls, choices and key presses to a headless window and checks them in two ways: by
// what the calls return and by the WM_COMMAND lines the window's procedure writes to the log. The
// fixture builds its window from one sample menu, shows it and keeps the menu bar's handle, and
// items inside the popups are then reached by id through that one handle. State changes carry over
// within a test, so the order of its steps matters. The last test works on the menu model alone,
// without a window.
std::vector<MenuItemSpec> plot_menu() {
    return {{"&Graphs",
             {{"&Net Worth", 101},
              {"In&coming / Outgoing", 102},
              {"&Incoming", 103},
              {"&Outgoing", 104},
              {"&Print Graph", 1, "Ctrl+P"},
              {"", 0, MF_SEPARATOR},
              {"", 0, MF_SEPARATOR},
              {"E&xit", 107, "Ctrl+Q"},
              {"", 0, MF_SEPARATOR},
              {"A&bout", 108}}},
            {"&Type", {{"&Line Graph", 201, "F5"}, {"&Bar Graph", 202, MF_CHECKED}}}};
}

// Flattens one level of a menu into labels, with "-" for a separator, so that a whole order can be
// compared at once. Nested items are not followed.
std::vector<std::string> texts(const std::vector<MenuItem>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i.separator ? "-" : i.text);
    return out;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowTemplate t;
        t.class_name = "Quillgraph";
        t.menu = plot_menu();
        main = ws.CreateWindow(t, log.proc("plot"));
        // A hidden window takes no shortcuts, so the window must be shown before the tests press
        // keys.
        ws.ShowWindow(main, SW_SHOWNORMAL);
        menu = ws.GetMenu(main);
    }
    HeadlessPlatform ws;
    MessageLog log;
    HWND main = 0;
    HMENU menu = 0;
};

TEST_F(MenuTest, GreyedAndDisabledItemsSendNoCommand) {
    ASSERT_NE(menu, 0);
    // The call returns the state the item had before, not the new one, so a first greying answers
    // MF_ENABLED.
    EXPECT_EQ(ws.EnableMenuItem(menu, 103, MF_GRAYED), static_cast<int>(MF_ENABLED));
    EXPECT_EQ(ws.EnableMenuItem(menu, 104, MF_DISABLED), static_cast<int>(MF_ENABLED));
    EXPECT_EQ(ws.GetMenuState(menu, 103), static_cast<int>(MF_GRAYED));
    EXPECT_EQ(ws.GetMenuState(menu, 104), static_cast<int>(MF_DISABLED));
    EXPECT_FALSE(ws.choose_menu(main, 103));
    EXPECT_FALSE(ws.choose_menu(main, 104));
    EXPECT_TRUE(ws.choose_menu(main, 101));
    // The return value now shows the greying set above, and the same choice that was refused works
    // again.
    EXPECT_EQ(ws.EnableMenuItem(menu, 103, MF_ENABLED), static_cast<int>(MF_GRAYED));
    EXPECT_TRUE(ws.choose_menu(main, 103));
    // 101 was chosen once and 103 once after it was enabled, 1 + 1 = 2. Had the refused choice of
    // 103 sent a command, the sum would be 3.
    EXPECT_EQ(log.count("plot:COMMAND,101,0") + log.count("plot:COMMAND,103,0"), 2);
    EXPECT_FALSE(log.has("plot:COMMAND,104,0"));

    EXPECT_FALSE(ws.choose_menu(main, 999));  // no such item
    // -1 means that no item has the id, which keeps it apart from a real previous state.
    EXPECT_EQ(ws.EnableMenuItem(menu, 999, MF_GRAYED), -1);
    EXPECT_EQ(ws.GetMenu(ws.make_dialog({1})), 0);  // a dialog has no menu
}

TEST_F(MenuTest, CheckMarks) {
    // The mark comes from the MF_CHECKED flag in the template, with no call made yet.
    EXPECT_EQ(ws.GetMenuState(menu, 202), static_cast<int>(MF_CHECKED));
    EXPECT_EQ(ws.CheckMenuItem(menu, 201, MF_CHECKED), static_cast<int>(MF_UNCHECKED));
    EXPECT_EQ(ws.CheckMenuItem(menu, 202, MF_UNCHECKED), static_cast<int>(MF_CHECKED));
    EXPECT_EQ(ws.GetMenuState(menu, 201), static_cast<int>(MF_CHECKED));
    // An unchecked, enabled item has state 0, while a missing one gives -1.
    EXPECT_EQ(ws.GetMenuState(menu, 202), 0);
    EXPECT_EQ(ws.CheckMenuItem(menu, 555, MF_CHECKED), -1);
}

TEST_F(MenuTest, InsertBeforeAnItemInItsPopup) {
    // The plotter's run-time items go just before "&Print Graph".
    EXPECT_TRUE(ws.InsertMenu(menu, 1, MF_BYCOMMAND | MF_SEPARATOR, 998, ""));
    // The new item lands directly before item 1, after those inserted earlier, so the calls are
    // made in the order the items should read.
    EXPECT_TRUE(ws.InsertMenu(menu, 1, MF_BYCOMMAND | MF_STRING, 666, "Accounts 1-10"));
    EXPECT_TRUE(ws.InsertMenu(menu, 1, MF_BYCOMMAND | MF_STRING, 667, "Accounts 11-20"));
    EXPECT_TRUE(ws.InsertMenu(menu, 1, MF_BYCOMMAND | MF_SEPARATOR, 998, ""));
    EXPECT_TRUE(ws.InsertMenu(menu, 1, MF_BYCOMMAND | MF_STRING, 999, "Reread Datafile"));
    // No item has id 4242, so there is no place to insert at and the menu stays as it was.
    EXPECT_FALSE(ws.InsertMenu(menu, 4242, MF_STRING, 5, "nowhere"));
    // The first entry of the bar is the "&Graphs" popup. The calls were given the bar's handle, so
    // the insertion has to find item 1 inside the popup.
    const auto& graphs = ws.window(main)->menu->items()[0].items;
    EXPECT_EQ(texts(graphs), (std::vector<std::string>{"&Net Worth", "In&coming / Outgoing", "&Incoming", "&Outgoing",
                                                       "-", "Accounts 1-10", "Accounts 11-20", "-", "Reread Datafile",
                                                       "&Print Graph", "-", "-", "E&xit", "-", "A&bout"}));
    // Separators are never found by id, so 998 names nothing.
    EXPECT_EQ(ws.GetMenuState(menu, 998), -1);
    // An inserted item can be chosen by its id at once, just like one from the template.
    EXPECT_TRUE(ws.choose_menu(main, 667));
    EXPECT_TRUE(log.has("plot:COMMAND,667,0"));
}

TEST_F(MenuTest, AShortcutChoosesItsItemUnlessItIsGreyed) {
    EXPECT_EQ(ws.window(main)->menu->find(1)->shortcut, "Ctrl+P");
    EXPECT_TRUE(ws.press_shortcut(main, "Ctrl+P"));
    EXPECT_TRUE(ws.press_shortcut(main, "F5"));  // in another popup
    EXPECT_TRUE(log.has("plot:COMMAND,1,0"));
    EXPECT_TRUE(log.has("plot:COMMAND,201,0"));
    ws.EnableMenuItem(menu, 107, MF_GRAYED);
    EXPECT_FALSE(ws.press_shortcut(main, "Ctrl+Q"));
    EXPECT_FALSE(log.has("plot:COMMAND,107,0"));
    EXPECT_FALSE(ws.press_shortcut(main, "Ctrl+E"));  // no item has it
    EXPECT_FALSE(ws.press_shortcut(main, ""));
    EXPECT_FALSE(ws.press_shortcut(ws.make_dialog({1}), "Ctrl+P"));  // a dialog has no menu
    ws.ShowWindow(main, SW_HIDE);
    EXPECT_FALSE(ws.press_shortcut(main, "Ctrl+P"));
    // Still the one command from the first key press: neither the dialog nor the hidden window
    // added another.
    EXPECT_EQ(log.count("plot:COMMAND,1,0"), 1);
}

// A tool window works beside its main window: the keys of that window's menu choose there,
// as long as the tool window can take keys.
TEST_F(MenuTest, AToolWindowTakesTheShortcutsOfItsMainWindowsMenu) {
    DialogTemplate t;
    t.name = "events";
    t.tool_window = true;
    const HWND bar = ws.CreateDialog(t, 0, {});
    // The dialog was created without an owner. The link to the main window comes from the tool
    // window flag.
    ASSERT_EQ(ws.window(bar)->tool_of, main);
    EXPECT_TRUE(ws.press_shortcut(bar, "Ctrl+P"));
    // The command reaches the main window's procedure, since the tool window was given none of its
    // own.
    EXPECT_EQ(log.count("plot:COMMAND,1,0"), 1);
    EXPECT_FALSE(ws.press_shortcut(bar, "Ctrl+E"));
    ws.EnableMenuItem(menu, 1, MF_GRAYED);
    EXPECT_FALSE(ws.press_shortcut(bar, "Ctrl+P"));
    ws.EnableMenuItem(menu, 1, MF_ENABLED);
    // The main window stays visible and the item is enabled again, so the hidden tool window alone
    // is the reason for the refusal.
    ws.ShowWindow(bar, SW_HIDE);
    EXPECT_FALSE(ws.press_shortcut(bar, "Ctrl+P"));
    EXPECT_EQ(log.count("plot:COMMAND,1,0"), 1);
}

TEST_F(MenuTest, DeleteRemovesTheFirstItemWithTheIdSeparatorsIncluded) {
    // Both go before "E&xit", first the text and then the separator, which therefore stands
    // between the two.
    ws.InsertMenu(menu, 107, MF_STRING, 601, "&1 plan.ret");
    ws.InsertMenu(menu, 107, MF_SEPARATOR, 600, "");
    EXPECT_TRUE(ws.DeleteMenu(menu, 601));
    // Deleting does find a separator by its id, unlike asking for its state, which answers -1 for
    // one.
    EXPECT_TRUE(ws.DeleteMenu(menu, 600));
    EXPECT_FALSE(ws.DeleteMenu(menu, 600));
    // This item is in the second popup, so the search for an id goes past the first.
    EXPECT_TRUE(ws.DeleteMenu(menu, 202));
    const auto& items = ws.window(main)->menu->items();
    // The list is the template's again. The template's own separators, which have id 0, were not
    // touched.
    EXPECT_EQ(texts(items[0].items),
              (std::vector<std::string>{"&Net Worth", "In&coming / Outgoing", "&Incoming", "&Outgoing", "&Print Graph",
                                        "-", "-", "E&xit", "-", "A&bout"}));
    EXPECT_EQ(texts(items[1].items), (std::vector<std::string>{"&Line Graph"}));
    EXPECT_FALSE(ws.choose_menu(main, 202));
}

// Checks the model's bookkeeping: the keys that tell items apart even where ids repeat, and the
// memory of having been checked.
TEST(MenuModel, KeysStayUniqueAcrossInsertions) {
    Menu m(plot_menu());
    m.insert_before(1, MF_STRING, 666, "Accounts 1-5");
    std::vector<int> keys;
    // A std::function held by name, because the lambda has to call itself for nested items.
    std::function<void(const std::vector<MenuItem>&)> walk = [&](const std::vector<MenuItem>& items) {
        for (const auto& i : items) {
            keys.push_back(i.key);
            walk(i.items);
        }
    };
    walk(m.items());
    // Sorting puts equal keys next to each other, so finding no equal neighbours proves that all
    // keys differ, popups included.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
    EXPECT_TRUE(m.find(666)->ever_checked == false);
    m.check(666, MF_CHECKED);
    m.check(666, MF_UNCHECKED);
    // The mark is off again, but the item still remembers that it once had one.
    EXPECT_TRUE(m.find(666)->ever_checked);
}

}  // namespace
}  // namespace qm::test
