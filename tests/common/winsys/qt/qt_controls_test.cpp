// The Qt back end mirrors the window system's controls and turns clicks, double clicks and
// typing into the same command messages; every control has an accessible name.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>

#include "common/winsys/qt/qt_test_app.h"

namespace qm::test {
namespace {

// Opens dialogs through the Qt window system and checks that its state and the Qt widgets follow
// each other. Calls on ws must show in the widget; input given to the widget must be readable
// through ws and reach the dialog procedure as a command, which the fixture's log keeps as text
// such as "info:COMMAND,102,0" (name, control id, notification code). An account form serves the
// tests of single controls, and a schedule those of long, wide lists. Tests that compare
// notifications clear the log once the lists are filled, so that it holds just the input under
// test.
constexpr int kName = 104;
constexpr int kAmount = 105;
constexpr int kTypes = 107;
constexpr int kPenalty = 111;
constexpr int kSort = 112;
constexpr int kAccount = 113;
constexpr int kOk = 101;
constexpr int kCancel = 102;
constexpr int kStatus = 120;

// The two check boxes differ in style: kSort has BS_AUTOCHECKBOX, so a click changes its mark,
// while a click on kPenalty just notifies the program. kAmount starts disabled, which also takes
// it out of the Tab order between kName and kTypes. The click and focus tests depend on these
// styles and on the order of the controls.
DialogTemplate account_info() {
    DialogTemplate t = dialog("accountinfo", {});
    t.caption = "Account Information";
    t.controls = {
        ControlSpec(kName, ControlKind::Edit, "", 0, "Account Name"),
        ControlSpec(kAmount, ControlKind::Edit, "0.00", WS_DISABLED, "Initial Amount"),
        ControlSpec(kTypes, ControlKind::ListBox, "", LBS_NOTIFY, "Select Account Type"),
        ControlSpec(kPenalty, ControlKind::CheckBox, "Early withdrawals subject to penalty"),
        ControlSpec(kSort, ControlKind::CheckBox, "&Sort by withdrawal order", BS_AUTOCHECKBOX),
        ControlSpec(kAccount, ControlKind::ComboBox, "", 0, "Deposit To:"),
        ControlSpec(kStatus, ControlKind::Static, "Files in", 0),
        ControlSpec(kOk, ControlKind::DefButton, "&OK"),
        ControlSpec(kCancel, ControlKind::Button, "&CANCEL"),
    };
    return t;
}

class QtControlsTest : public QtWsTest {
protected:
    // Shows the dialog before returning its handle, because the mouse tests need row and field
    // positions that are settled once Qt has laid the widgets out.
    HWND open() {
        const HWND h = ws.CreateDialog(account_info(), 0, log.proc("info"));
        shown(h);
        return h;
    }
    // Null when the control's widget is of another class, since widget() is a qobject_cast.
    QListView* list_view(HWND h, int id) { return widget<QListView>(h, id); }
};

TEST_F(QtControlsTest, WidgetsMirrorTextsMarksAndEnabledStates) {
    const HWND h = open();
    EXPECT_EQ(ws.window_widget(h)->windowTitle(), "Account Information");
    // The changes come after the dialog is on screen, so they test that existing widgets are
    // updated, not just that new ones start out right.
    ws.SetDlgItemText(h, kName, "Savings");
    ws.CheckDlgButton(h, kPenalty, 1);
    ws.EnableDlgItem(h, kOk, false);
    ws.SetDlgItemText(h, kStatus, "/home/u");
    ws.SetWindowText(h, "Edit");
    EXPECT_EQ(widget<QLineEdit>(h, kName)->text(), "Savings");
    EXPECT_EQ(widget<QLineEdit>(h, kAmount)->text(), "0.00");
    EXPECT_FALSE(widget<QLineEdit>(h, kAmount)->isEnabled());  // disabled by the template
    EXPECT_TRUE(widget<QCheckBox>(h, kPenalty)->isChecked());
    EXPECT_FALSE(widget<QPushButton>(h, kOk)->isEnabled());
    // Disabling the button must not cost it its role as the default button.
    EXPECT_TRUE(widget<QPushButton>(h, kOk)->isDefault());
    EXPECT_EQ(widget<QLabel>(h, kStatus)->text(), "/home/u");
    EXPECT_EQ(ws.window_widget(h)->windowTitle(), "Edit");
    ws.EnableWindow(h, false);
    EXPECT_FALSE(ws.window_widget(h)->isEnabled());
}

TEST_F(QtControlsTest, ListRowsSelectionAndTopRowFollowTheWindowSystem) {
    const HWND h = open();
    for (const char* t : {"Asset", "Equity", "Investment Savings", "Vazarument Savings", "Tax Free Savings"})
        ws.ListAddString(h, kTypes, t);
    QListView* view = list_view(h, kTypes);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->model()->rowCount(), 5);
    EXPECT_EQ(view->model()->index(3, 0).data().toString(), "Vazarument Savings");
    ws.ListSetCurSel(h, kTypes, 2);
    EXPECT_EQ(view->currentIndex().row(), 2);
    EXPECT_TRUE(view->selectionModel()->isRowSelected(2, QModelIndex()));
    // Index -1 takes the selection away. The selection model is asked here because Qt keeps the
    // current row and the selected rows apart, so a current row alone would not tell.
    ws.ListSetCurSel(h, kTypes, -1);
    EXPECT_FALSE(view->selectionModel()->hasSelection());
    ws.ListResetContent(h, kTypes);
    EXPECT_EQ(view->model()->rowCount(), 0);

    ws.ListAddString(h, kAccount, "Savings");
    ws.ListAddString(h, kAccount, "House");
    auto* combo = widget<QComboBox>(h, kAccount);
    EXPECT_EQ(combo->count(), 2);
    // A plain QComboBox makes the first row added to it current by itself; the back end has to
    // undo or prevent that to agree with the window system, where nothing is selected yet.
    EXPECT_EQ(combo->currentIndex(), -1);  // no row until the program picks one
    ws.ListSetCurSel(h, kAccount, 1);
    EXPECT_EQ(combo->currentText(), "House");
}

TEST_F(QtControlsTest, ClicksAndDoubleClicksBecomeCommands) {
    const HWND h = open();
    for (const char* t : {"Asset", "Equity", "Investment Savings"}) ws.ListAddString(h, kTypes, t);
    ws.ListAddString(h, kAccount, "Savings");
    ws.ListAddString(h, kAccount, "House");
    // Starts the log afresh, since the last check compares it whole and in order.
    log.lines.clear();

    QTest::mouseClick(widget<QPushButton>(h, kCancel), Qt::LeftButton);
    widget<QCheckBox>(h, kSort)->click();     // automatic: the mark changes
    widget<QCheckBox>(h, kPenalty)->click();  // plain: the program keeps the mark
    EXPECT_EQ(ws.IsDlgButtonChecked(h, kSort), 1);
    EXPECT_TRUE(widget<QCheckBox>(h, kSort)->isChecked());
    EXPECT_EQ(ws.IsDlgButtonChecked(h, kPenalty), 0);
    EXPECT_FALSE(widget<QCheckBox>(h, kPenalty)->isChecked());

    QListView* view = list_view(h, kTypes);
    // visualRect() is in the viewport's coordinates, and the viewport is also the widget that
    // takes an item view's mouse events, so both clicks go there and not to the view.
    const QRect row = view->visualRect(view->model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
    // The row is already selected by the click before, so the double click adds 107,2 but no
    // second 107,1.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(ws.ListGetCurSel(h, kTypes), 1);

    auto* combo = widget<QComboBox>(h, kAccount);
    combo->setCurrentIndex(1);  // whatever changed the line, it is the person's choice
    EXPECT_EQ(ws.ListGetCurSel(h, kAccount), 1);

    QTest::keyClicks(widget<QLineEdit>(h, kName), "ab");
    EXPECT_EQ(ws.GetDlgItemText(h, kName, 30), "ab");

    // One entry for each action, in the order done: the three buttons report code 0, the list 1
    // for the selection and 2 for the double click, the combo box 1. Typing "ab" gives two entries
    // with 768 (EN_CHANGE), one for each character.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"info:COMMAND,102,0", "info:COMMAND,112,0", "info:COMMAND,111,0",
                                                   "info:COMMAND,107,1", "info:COMMAND,107,2", "info:COMMAND,113,1",
                                                   "info:COMMAND,104,768", "info:COMMAND,104,768"}));
}

// An assistive tool sets a field's text through the editable-text interface and toggles a
// check box through its Toggle action: each reaches the window system as the person's
// change, with its notification. What the program sets itself is shown and not echoed.
TEST_F(QtControlsTest, ChangesMadeThroughTheAccessibilityInterfacesReachTheWindowSystem) {
    const HWND h = open();
    ws.ListAddString(h, kAccount, "Savings");
    ws.ListAddString(h, kAccount, "House");
    log.lines.clear();

    QAccessibleInterface* name = QAccessible::queryAccessibleInterface(widget<QLineEdit>(h, kName));
    ASSERT_TRUE(name && name->editableTextInterface() && name->textInterface());
    // Replaces the whole range from 0 to the character count. The field is still empty here, so
    // the range is 0 to 0 and the call amounts to an insertion; setText() below then replaces text
    // that is there. Each must give a single 104,768 in the log.
    name->editableTextInterface()->replaceText(0, name->textInterface()->characterCount(), "40,000");
    EXPECT_EQ(ws.GetDlgItemText(h, kName, 30), "40,000");
    name->setText(QAccessible::Value, "Pension");
    EXPECT_EQ(ws.GetDlgItemText(h, kName, 30), "Pension");

    // The same action on both styles of box: each notifies, in this order, but just the automatic
    // one may end up marked. The plain box's widget must fall back to the unmarked state that the
    // window system holds.
    for (const int id : {kSort, kPenalty}) {
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(widget<QCheckBox>(h, id));
        ASSERT_TRUE(box && box->actionInterface());
        box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    }
    EXPECT_EQ(ws.IsDlgButtonChecked(h, kSort), 1) << "automatic: the mark changes";
    EXPECT_TRUE(widget<QCheckBox>(h, kSort)->isChecked());
    EXPECT_EQ(ws.IsDlgButtonChecked(h, kPenalty), 0) << "plain: the program keeps the mark";
    EXPECT_FALSE(widget<QCheckBox>(h, kPenalty)->isChecked());

    EXPECT_EQ(log.lines, (std::vector<std::string>{"info:COMMAND,104,768", "info:COMMAND,104,768", "info:COMMAND,112,0",
                                                   "info:COMMAND,111,0"}));

    // Each call below makes a real change to its widget: kPenalty goes from 0 to 1, kSort from 1
    // to 0, the combo box from no row to row 1. Qt's change signals can therefore fire, and an
    // empty log shows that they were not taken for the person's input.
    log.lines.clear();
    ws.SetDlgItemText(h, kName, "Travel");
    ws.CheckDlgButton(h, kPenalty, 1);
    ws.CheckDlgButton(h, kSort, 0);
    ws.ListSetCurSel(h, kAccount, 1);
    EXPECT_EQ(widget<QLineEdit>(h, kName)->text(), "Travel");
    EXPECT_TRUE(widget<QCheckBox>(h, kPenalty)->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(h, kSort)->isChecked());
    EXPECT_EQ(widget<QComboBox>(h, kAccount)->currentIndex(), 1);
    EXPECT_TRUE(log.lines.empty()) << "the program's own changes are no news";
}

// A field that gets the keyboard focus selects its text, so that what is typed replaces a
// padded value ("4.000  "); a click places the cursor where it falls.
TEST_F(QtControlsTest, AFieldSelectsItsTextWhenItGetsTheKeyboardFocus) {
    const HWND h =
        ws.CreateDialog(account_info(), 0, log.proc("info", [&](HWND dlg, unsigned m, std::intptr_t, std::intptr_t) {
            // The text is set while the dialog is being created, before the field gets the focus.
            // Returning 1 for WM_INITDIALOG leaves the choice of the first focus to the window
            // system, which the check of focusWidget() relies on.
            if (m == WM_INITDIALOG) ws.SetDlgItemText(dlg, kName, "4.000  ");
            return m == WM_INITDIALOG ? 1 : 0;
        }));
    QWidget* w = shown(h);
    QApplication::processEvents();
    auto* edit = widget<QLineEdit>(h, kName);
    ASSERT_EQ(QApplication::focusWidget(), edit) << "the dialog's first field has the focus";
    // With the text selected, "3" replaces "4.000  "; without the selection the old characters
    // would remain beside it.
    QTest::keyClicks(w->focusWidget(), "3");
    EXPECT_EQ(ws.GetDlgItemText(h, kName, 30), "3");

    ws.SetDlgItemText(h, kName, "4.000  ");
    list_view(h, kTypes)->setFocus(Qt::TabFocusReason);
    // Going back from kTypes skips the disabled kAmount and lands in kName, so this covers focus
    // gained by key, where the first part covered focus gained by opening the dialog.
    QTest::keyClick(list_view(h, kTypes), Qt::Key_Backtab, Qt::ShiftModifier);  // back into the field
    ASSERT_EQ(QApplication::focusWidget(), edit);
    QTest::keyClicks(edit, "5");
    EXPECT_EQ(ws.GetDlgItemText(h, kName, 30), "5");

    ws.SetDlgItemText(h, kName, "12");
    widget<QCheckBox>(h, kPenalty)->setFocus(Qt::TabFocusReason);
    // Four pixels from the right edge is beyond the short text, so the cursor lands after "12" and
    // typing "3" gives "123". Had the click selected the text as the Tab key does, the result
    // would be "3".
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    QTest::keyClicks(edit, "3");
    EXPECT_EQ(ws.GetDlgItemText(h, kName, 30), "123");
}

TEST_F(QtControlsTest, AListTakingTheFocusSelectsNoRow) {
    const HWND h = open();
    for (const char* t : {"Asset", "Equity"}) ws.ListAddString(h, kTypes, t);
    log.lines.clear();
    QListView* view = list_view(h, kTypes);
    view->setFocus(Qt::TabFocusReason);
    // Lets work that the focus change may have queued run first, so that a late selection would
    // still be caught below.
    QApplication::processEvents();
    EXPECT_EQ(ws.ListGetCurSel(h, kTypes), -1);
    EXPECT_TRUE(log.lines.empty());
    QTest::keyClick(view, Qt::Key_Down);  // moving with the keys selects
    // Which row the first Down reaches is left open; it matters just that a row is now selected in
    // the window system.
    EXPECT_GE(ws.ListGetCurSel(h, kTypes), 0);
}

TEST_F(QtControlsTest, EveryControlHasItsAccessibleName) {
    const HWND h = open();
    ws.ListAddString(h, kTypes, "Asset");
    ws.ListAddString(h, kTypes, "Equity");
    EXPECT_EQ(ws.control_widget(h, kName)->accessibleName(), "Account Name");
    EXPECT_EQ(ws.control_widget(h, kAmount)->accessibleName(), "Initial Amount");
    EXPECT_EQ(ws.control_widget(h, kTypes)->accessibleName(), "Select Account Type");
    EXPECT_EQ(ws.control_widget(h, kAccount)->accessibleName(), "Deposit To:");
    // The name comes from the button's own text with the access key mark removed, so "&Sort by
    // withdrawal order" is read without the "&". Fields and lists have no such text and take the
    // label given as the last argument of their ControlSpec.
    EXPECT_EQ(ws.control_widget(h, kSort)->accessibleName(), "Sort by withdrawal order");
    EXPECT_EQ(ws.control_widget(h, kOk)->accessibleName(), "OK");
    EXPECT_EQ(ws.control_widget(h, kCancel)->accessibleName(), "CANCEL");
    EXPECT_EQ(ws.window_widget(h)->accessibleName(), "Account Information");
    // Labels are the fields' buddies, so the access keys reach the fields.
    int labels = 0;
    for (QLabel* label : ws.window_widget(h)->findChildren<QLabel*>()) {
        // The label is found by its text, since it has no control id of its own. Other labels,
        // such as the kStatus text, are passed over.
        if (label->text() != "Account Name") continue;
        EXPECT_EQ(label->buddy(), ws.control_widget(h, kName));
        ++labels;
    }
    // Without this count the loop would also pass if no label had matched.
    EXPECT_EQ(labels, 1);

    // The list's rows are items a screen reader can read.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(ws.control_widget(h, kTypes));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->text(QAccessible::Name), "Select Account Type");
    QStringList rows;
    // Children with another role are left out, so the comparison covers the rows alone, in order.
    for (int i = 0; i < list->childCount(); ++i)
        if (list->child(i)->role() == QAccessible::ListItem) rows << list->child(i)->text(QAccessible::Name);
    EXPECT_EQ(rows, (QStringList{"Asset", "Equity"}));
}

// Ids 101 and 102 here are the list and its button, not kOk and kCancel of the account form. The
// width and height are in dialog units, not pixels.
DialogTemplate schedule() {
    DialogTemplate t = dialog("schedule", {});
    t.caption = " Financial Schedule";
    ControlSpec list(101, ControlKind::ListBox, "", LBS_FIXEDFONT);
    list.header = {"Age   Investment  Tax Free", "       Accounts   Accounts"};
    list.width = 366;
    list.height = 150;
    t.controls = {list, ControlSpec(102, ControlKind::Button, "&OK")};
    return t;
}

TEST_F(QtControlsTest, FixedPitchListWithAColumnHeaderThatScrollsAlong) {
    const HWND h = ws.CreateDialog(schedule(), 0, log.proc("sched"));
    ws.ListSetHorizontalExtent(h, 101, 800);
    // Rows are 126 characters long and repeat the letters a to z, so row 26 is again made of "a".
    // They are added before the dialog is shown.
    for (int i = 0; i < 200; ++i) ws.ListAddString(h, 101, std::string(126, static_cast<char>('a' + i % 26)));
    shown(h);
    QListView* view = list_view(h, 101);
    QWidget* header = ws.list_header(h, 101);
    ASSERT_TRUE(view && header);
    EXPECT_TRUE(QFontInfo(view->font()).fixedPitch());
    // The two header lines become one name: runs of spaces shrink to one, the ends are trimmed and
    // the lines are joined with "; ".
    EXPECT_EQ(header->accessibleName(), "Age Investment Tax Free; Accounts Accounts");
    // Rows as wide as 126 fixed-pitch characters can be scrolled into view.
    const int row_width = QFontMetrics(view->font()).horizontalAdvance(QString(126, 'a'));
    // The largest scroll offset plus the visible width is the farthest pixel that can be reached,
    // which must cover a full row.
    EXPECT_GE(view->horizontalScrollBar()->maximum() + view->viewport()->width(), row_width);
    // A horizontal dialog unit is a quarter of the average character width. With 7-pixel
    // characters, 366 units are 366 * 7 / 4 = 640 pixels, and the 1 taken off allows for rounding.
    EXPECT_GE(view->minimumWidth(), 366 * QFontMetrics(ws.window_widget(h)->font()).averageCharWidth() / 4 - 1);

    // Top row: set by the program, read back after the person scrolls.
    ws.ListSetTopIndex(h, 101, 50);
    // The scroll bar counts rows, not pixels, so its value can be compared directly with the top
    // index.
    EXPECT_EQ(view->verticalScrollBar()->value(), 50);
    view->verticalScrollBar()->setValue(120);
    EXPECT_EQ(ws.ListGetTopIndex(h, 101), 120);
    // Selecting a row far away scrolls it into view, as the top index then tells.
    ws.ListSetCurSel(h, 101, 10);
    // Row 10 lies above the view that starts at row 120, so the list must scroll back until its
    // top is row 10 or earlier.
    EXPECT_LE(ws.ListGetTopIndex(h, 101), 10);
}

TEST_F(QtControlsTest, ListFilledBeforeShowingOpensAtTheRowsTheProgramChose) {
    // The procedure captures nothing and reaches the window system through platform(), so this
    // test also needs the fixture's ws to be the installed one. Top row and selection are set
    // before the list has its final size, and must survive the layout that follows.
    const HWND h = ws.CreateDialog(schedule(), 0, [](HWND dlg, unsigned msg, std::intptr_t, std::intptr_t) {
        if (msg == WM_INITDIALOG) {
            for (int i = 0; i < 500; ++i) platform().ListAddString(dlg, 101, "row " + std::to_string(i));
            platform().ListSetTopIndex(dlg, 101, 499);
            platform().ListSetCurSel(dlg, 101, 499);
        }
        return 0;
    });
    QListView* view = list_view(h, 101);
    // Nothing here shows the window, so the wait succeeds only if creating the dialog also put it
    // on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ws.window_widget(h)));
    QCoreApplication::processEvents();
    EXPECT_EQ(view->currentIndex().row(), 499);
    // It is enough that part of row 499 can be seen; as the last row it need not stand at the top.
    EXPECT_TRUE(view->viewport()->rect().intersects(view->visualRect(view->model()->index(499, 0))));
}

}  // namespace
}  // namespace qm::test
