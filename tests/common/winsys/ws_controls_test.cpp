// Controls of the headless window system: texts, marks, enabling, list and combo box
// requests, and what a person's clicks and typing send.
#include <gtest/gtest.h>

#include "common/winsys/headless_platform.h"
#include "common/winsys/ws_test_support.h"

namespace qm::test {
namespace {

// Puts the controls of a headless dialog through two kinds of calls: requests a program makes,
// such as setting a text or a selection, and gestures a person makes, such as press, type_text and
// select_row. Many tests open the same dialog, whose procedure is the message log, and compare
// both the state read back and the logged lines, which have the form dlg:COMMAND,id,code. Where
// those lines matter, the log is cleared right before the gestures, so that earlier messages do
// not count.
constexpr int kList = 101;
constexpr int kQuietList = 102;
constexpr int kCombo = 105;
constexpr int kEdit = 104;
constexpr int kAutoCheck = 107;
constexpr int kPlainCheck = 111;
constexpr int kButton = 103;

// GoogleTest makes a new fixture object for each test, so rows, marks and logged lines never carry
// over from one test to the next.
class ControlsTest : public ::testing::Test {
protected:
    // The template pairs controls that differ in one style: a list with LBS_NOTIFY and one
    // without, an automatic check box and a plain one. The button starts disabled, so a test has
    // to enable it before a press can succeed.
    HWND open() {
        return ws.CreateDialog(
            dialog("accounts",
                   {control(kList, ControlKind::ListBox, "", LBS_NOTIFY), control(kQuietList, ControlKind::ListBox),
                    control(kCombo, ControlKind::ComboBox), control(kEdit, ControlKind::Edit, "start"),
                    control(kAutoCheck, ControlKind::CheckBox, "&Sort", BS_AUTOCHECKBOX),
                    control(kPlainCheck, ControlKind::CheckBox, "Penalty"),
                    control(kButton, ControlKind::Button, "&ADD", WS_DISABLED)}),
            0, log.proc("dlg"));
    }
    HeadlessPlatform ws;
    MessageLog log;
};

TEST_F(ControlsTest, TextsAreCutToTheBufferSize) {
    const HWND h = open();
    EXPECT_EQ(ws.GetDlgItemText(h, kEdit, 10), "start");
    ws.SetDlgItemText(h, kEdit, "123456789012345");
    EXPECT_EQ(ws.GetDlgItemText(h, kEdit, 10), "123456789");  // size - 1 characters
    // One place of the buffer is kept for the terminator, so size 1 leaves room for no characters;
    // size 0 must give an empty text too.
    EXPECT_EQ(ws.GetDlgItemText(h, kEdit, 1), "");
    EXPECT_EQ(ws.GetDlgItemText(h, kEdit, 0), "");
    // A missing control reads like an empty one; HasDlgItem tells the two apart.
    EXPECT_EQ(ws.GetDlgItemText(h, 999, 10), "");
    EXPECT_FALSE(ws.HasDlgItem(h, 999));
    EXPECT_TRUE(ws.HasDlgItem(h, kEdit));
}

TEST_F(ControlsTest, ListRequests) {
    const HWND h = open();
    EXPECT_EQ(ws.ListGetCurSel(h, kList), -1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ws.ListAddString(h, kList, "row " + std::to_string(i)), i);
    EXPECT_EQ(ws.ListGetCount(h, kList), 5);
    EXPECT_EQ(ws.ListGetText(h, kList, 3), "row 3");
    EXPECT_EQ(ws.ListGetText(h, kList, 5), "");
    EXPECT_EQ(ws.ListGetText(h, kList, -1), "");

    struct SelCase {
        int set;
        int expected;
    };
    // The cases share one list and run in order. -7 comes right after row 0 was selected, so
    // reading -1 shows that a bad index clears the selection instead of leaving it. At least one
    // element must name SelCase, as bare braces give the loop no type to deduce.
    for (const SelCase c : {SelCase{2, 2}, {4, 4}, {-1, -1}, {5, -1}, {0, 0}, {-7, -1}}) {
        ws.ListSetCurSel(h, kList, c.set);
        EXPECT_EQ(ws.ListGetCurSel(h, kList), c.expected) << c.set;
    }
    struct TopCase {
        int set;
        int expected;
    };
    // Unlike the selection, the top index is clamped to the rows: with five rows 10 becomes 4, and
    // -1 becomes 0.
    for (const TopCase c : {TopCase{3, 3}, {4, 4}, {10, 4}, {-1, 0}}) {
        ws.ListSetTopIndex(h, kList, c.set);
        EXPECT_EQ(ws.ListGetTopIndex(h, kList), c.expected) << c.set;
    }
    ws.ListSetHorizontalExtent(h, kList, 800);
    // The last selection case left nothing selected, so a row is chosen again to give the reset
    // something to clear.
    ws.ListSetCurSel(h, kList, 1);
    ws.ListResetContent(h, kList);
    EXPECT_EQ(ws.ListGetCount(h, kList), 0);
    EXPECT_EQ(ws.ListGetCurSel(h, kList), -1);
    EXPECT_EQ(ws.ListGetTopIndex(h, kList), 0);
    EXPECT_EQ(ws.control(h, kList)->list.extent, 800);  // the extent outlives the rows
    ws.ListSetTopIndex(h, kList, 3);                    // empty list: stays at 0
    EXPECT_EQ(ws.ListGetTopIndex(h, kList), 0);

    // Only list and combo boxes take list requests.
    EXPECT_EQ(ws.ListAddString(h, kEdit, "x"), -1);
    // -1 means that the request was refused, which keeps it distinct from the 0 of an empty list.
    EXPECT_EQ(ws.ListGetCount(h, kEdit), -1);
    EXPECT_EQ(ws.ListGetCount(0, kList), -1);
}

TEST_F(ControlsTest, ComboBoxTakesTheSameRequestsAndShowsItsSelection) {
    const HWND h = open();
    EXPECT_EQ(ws.ListAddString(h, kCombo, "Savings"), 0);
    EXPECT_EQ(ws.ListAddString(h, kCombo, "House"), 1);
    ws.ListSetCurSel(h, kCombo, 1);
    EXPECT_EQ(ws.ListGetCurSel(h, kCombo), 1);
    // The text of a combo box is its selected row, cut like other texts: size 4 leaves three
    // characters of "House".
    EXPECT_EQ(ws.GetDlgItemText(h, kCombo, 4), "Hou");
    ws.ListSetCurSel(h, kCombo, -1);
    EXPECT_EQ(ws.ListGetCurSel(h, kCombo), -1);
    ws.ListResetContent(h, kCombo);
    EXPECT_EQ(ws.ListGetCount(h, kCombo), 0);
}

TEST_F(ControlsTest, RowClicksNotifyOnlyListsThatNotify) {
    const HWND h = open();
    for (const char* r : {"a", "b", "c"}) {
        ws.ListAddString(h, kList, r);
        ws.ListAddString(h, kQuietList, r);
        ws.ListAddString(h, kCombo, r);
    }
    log.lines.clear();
    EXPECT_TRUE(ws.select_row(h, kList, 1));
    EXPECT_TRUE(ws.select_row(h, kList, 1));  // no change, no second notification
    EXPECT_TRUE(ws.double_click_row(h, kList, 2));
    EXPECT_TRUE(ws.double_click_row(h, kQuietList, 0));
    EXPECT_TRUE(ws.select_row(h, kCombo, 2));
    EXPECT_FALSE(ws.select_row(h, kList, 3));  // beyond the rows
    // Code 1 reports a changed selection and 2 a double click. Selecting row 1 twice gives one
    // line; the double click on row 2 first moves the selection, then reports itself, giving two.
    // The combo box notifies without any style asking for it.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"dlg:COMMAND,101,1", "dlg:COMMAND,101,1", "dlg:COMMAND,101,2",
                                                   "dlg:COMMAND,105,1"}));
    // The double click moved the selection to row 2, and the refused click on row 3 left it there.
    EXPECT_EQ(ws.ListGetCurSel(h, kList), 2);
    EXPECT_EQ(ws.ListGetCurSel(h, kQuietList), 0);  // selected, silently
}

TEST_F(ControlsTest, CheckBoxClicks) {
    const HWND h = open();
    log.lines.clear();
    EXPECT_TRUE(ws.press(h, kAutoCheck));
    EXPECT_EQ(ws.IsDlgButtonChecked(h, kAutoCheck), 1);  // automatic: the click sets the mark
    EXPECT_TRUE(ws.press(h, kPlainCheck));
    EXPECT_EQ(ws.IsDlgButtonChecked(h, kPlainCheck), 0);  // plain: the program sets it
    ws.CheckDlgButton(h, kPlainCheck, 1);
    EXPECT_EQ(ws.IsDlgButtonChecked(h, kPlainCheck), 1);
    // Both clicks are reported, whether or not they changed the mark, but CheckDlgButton adds no
    // line because the program made that change itself.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"dlg:COMMAND,107,0", "dlg:COMMAND,111,0"}));
}

TEST_F(ControlsTest, RadioButtonsInADialogExcludeEachOther) {
    const HWND h = ws.CreateDialog(dialog("radio", {control(1, ControlKind::RadioButton, "&Line", BS_AUTORADIOBUTTON),
                                                    control(2, ControlKind::RadioButton, "&Bar", BS_AUTORADIOBUTTON)}),
                                   0, {});
    // Button 1 has to be marked first, or its 0 below would not show that pressing button 2
    // cleared it.
    ws.press(h, 1);
    ws.press(h, 2);
    EXPECT_EQ(ws.IsDlgButtonChecked(h, 1), 0);
    EXPECT_EQ(ws.IsDlgButtonChecked(h, 2), 1);
}

TEST_F(ControlsTest, DisabledControlsAndWindowsRefuseInput) {
    const HWND h = open();
    log.lines.clear();
    EXPECT_FALSE(ws.press(h, kButton));  // the template disabled it
    ws.EnableDlgItem(h, kButton, true);
    EXPECT_TRUE(ws.IsDlgItemEnabled(h, kButton));
    EXPECT_TRUE(ws.press(h, kButton));
    ws.EnableDlgItem(h, kEdit, false);
    EXPECT_FALSE(ws.type_text(h, kEdit, "x"));
    // The button itself is still enabled here; disabling the window alone is enough to block it.
    ws.EnableWindow(h, false);
    EXPECT_FALSE(ws.press(h, kButton));
    EXPECT_FALSE(ws.press(h, kList));  // not a button at all
    // Only the press between enabling the button and disabling the window leaves a line; refused
    // input sends nothing.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"dlg:COMMAND,103,0"}));
}

TEST_F(ControlsTest, TypingHonoursTheLimitAndNotifies) {
    const HWND h = open();
    ws.LimitDlgItemText(h, kEdit, 5);
    ws.SetDlgItemText(h, kEdit, "longer than five");  // the program is not limited
    EXPECT_EQ(ws.GetDlgItemText(h, kEdit, 80), "longer than five");
    log.lines.clear();
    // Typing replaces the whole text and is cut at the limit: of eight characters the first five
    // stay, and the call still succeeds. The log gets a single change notification (768,
    // EN_CHANGE) for the whole text, not one per character.
    EXPECT_TRUE(ws.type_text(h, kEdit, "*.retxyz"));
    EXPECT_EQ(ws.GetDlgItemText(h, kEdit, 80), "*.ret");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"dlg:COMMAND,104,768"}));
}

TEST_F(ControlsTest, FixedFontFromTemplateOrRequest) {
    const HWND h = ws.CreateDialog(
        dialog("schedule", {control(101, ControlKind::ListBox, "", LBS_FIXEDFONT), control(102, ControlKind::ListBox)}),
        0, {});
    EXPECT_TRUE(ws.control(h, 101)->fixed_font);
    EXPECT_FALSE(ws.control(h, 102)->fixed_font);
    // This list was made without LBS_FIXEDFONT, so the request alone gives it the font.
    ws.SetDlgItemFixedFont(h, 102);
    EXPECT_TRUE(ws.control(h, 102)->fixed_font);
}

TEST_F(ControlsTest, MadeDialogTakesTextsMarksAndRows) {
    // make_dialog takes bare ids with no control kinds, and the same dialog then accepts texts as
    // well as rows.
    const HWND h = ws.make_dialog({101, 102});
    ws.SetDlgItemText(h, 102, "x");
    EXPECT_EQ(ws.text(h, 102), "x");
    EXPECT_EQ(ws.ListAddString(h, 101, "line"), 0);
    EXPECT_EQ(ws.rows(h, 101), std::vector<std::string>{"line"});
    ws.ListSetTopIndex(h, 101, 0);
    ws.ListSetCurSel(h, 101, 0);
    EXPECT_EQ(ws.selection(h, 101), 0);
    EXPECT_EQ(ws.top_index(h, 101), 0);
    EXPECT_EQ(ws.ListAddString(h, 103, "none"), -1);
    EXPECT_TRUE(ws.dialogs_opened.empty());  // not a dialog the program opened
}

TEST(AccessKey, IsDroppedFromLabels) {
    EXPECT_EQ(without_access_key("&Open..."), "Open...");
    EXPECT_EQ(without_access_key("S&ave as.."), "Save as..");
    // A doubled ampersand stands for one literal ampersand, so only one of the pair is dropped.
    EXPECT_EQ(without_access_key("Fish && Chips"), "Fish & Chips");
    EXPECT_EQ(without_access_key("end&"), "end");
    EXPECT_EQ(without_access_key(""), "");
}

}  // namespace
}  // namespace qm::test
