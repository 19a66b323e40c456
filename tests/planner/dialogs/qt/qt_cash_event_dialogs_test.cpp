// The withdrawal, deposit and transfer dialogs through the Qt back end, offscreen: the
// labels beside the fields as their accessible names, Tab in the order of the checks, OK
// the default button, Enter and Escape, and the account combos' lines in the fixed-pitch
// font.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "../cash_event_dialogs.h"
#include "planner/dialogs/account_lists.h"
#include "planner/model/state.h"
#include "qt_dialog_user.h"
#include "support/scenario_builder.h"
#include "planner/services/open_plan.h"

namespace qm::test {
namespace {

using CashEventDialogsQt = QtDialogUser;

// One body runs for every entry of cash_event_dialogs(). The expected caption, labels and order
// come from the entry itself, so a new dialog is covered once it is in that table.
TEST_F(CashEventDialogsQt, FieldsCarryTheirLabelsAndTabGoesInTheOrderOfTheChecks) {
    for (const CashEventDialog& d : cash_event_dialogs()) {
        SCOPED_TRACE(d.templ);
        // The fixture is built once per test and not once per pass of the loop, so each dialog
        // needs its own reset to start from the same state.
        reset_program_state();
        std::string title;
        std::vector<std::string> names, boxes;
        std::vector<int> order;
        bool ok_default = false;
        std::vector<int> ids;
        // The order of d.fields is the tab order demanded further down, so fields in the table
        // cannot be rearranged freely.
        for (const LabelledField& f : d.fields) ids.push_back(f.id);
        with_user([&] { return d.opener(0); },
                  [&](HWND h, QWidget* w) {
                      title = w->windowTitle().toStdString();
                      for (const LabelledField& f : d.fields) names.push_back(accessible_name(h, f.id));
                      // A check box shows its own caption, so its text is read directly instead of
                      // the accessible name that the labelled fields are checked by.
                      for (const PlainCheckBox& b : d.check_boxes)
                          boxes.push_back(qobject_cast<QCheckBox*>(ws.control_widget(h, b.id))->text().toStdString());
                      order = tab_order(h, ids);
                      ok_default = qobject_cast<QPushButton*>(ws.control_widget(h, d.ok))->isDefault();
                      QTest::keyClick(w, Qt::Key_Escape);
                  });
        EXPECT_EQ(title, d.caption);
        std::vector<std::string> labels, box_texts;
        for (const LabelledField& f : d.fields) labels.push_back(f.label);
        for (const PlainCheckBox& b : d.check_boxes) box_texts.push_back(b.text);
        EXPECT_EQ(names, labels);
        EXPECT_EQ(boxes, box_texts);
        // Equality also means that each listed field is enabled and takes tab focus, because
        // tab_order leaves out the others.
        EXPECT_EQ(order, ids);
        EXPECT_TRUE(ok_default);
    }
}

// Enter in a field presses OK; Escape cancels, and nothing typed reaches the scenario.
TEST_F(CashEventDialogsQt, EnterConfirmsAndEscapeCancels) {
    for (const CashEventDialog& d : cash_event_dialogs()) {
        // Both keys run through the same typing, so the only difference between a stored and a
        // discarded event is the last key pressed.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            SCOPED_TRACE(std::string(d.templ) + (key == Qt::Key_Escape ? " Escape" : " Enter"));
            reset_program_state();
            // A transfer goes between two accounts: the first two, its To combo one line down.
            const bool transfer = d.combos.size() == 2;
            if (transfer) {
                add_account("From", ACC_INVESTMENT, 0, 1);
                add_account("To", ACC_INVESTMENT, 0, 1);
            }
            const int16_t code =
                with_user([&] { return d.opener(0); },
                          [&](HWND h, QWidget*) {
                              // The key is sent to the closed combo and moves its choice one line
                              // on. Without it both combos would stand on their first line, and
                              // the transfer would not go between two different accounts.
                              if (transfer) QTest::keyClick(ws.control_widget(h, d.combos[1].id), Qt::Key_Down);
                              // The first half of each pair is a control id from the table, the
                              // second the text to type. The amount stands last on purpose: `last`
                              // still points at its field after the loop, and that is where Enter
                              // or Escape is pressed.
                              const std::pair<int, const char*> typed[] = {
                                  {d.name, "Trip"}, {d.start_age, "40"}, {d.end_age, "50"}, {d.amount, "1000"}};
                              QLineEdit* last = nullptr;
                              for (const auto& [id, text] : typed) {
                                  last = qobject_cast<QLineEdit*>(ws.control_widget(h, id));
                                  last->setFocus();
                                  // With everything selected, the first key typed replaces what
                                  // the field held; otherwise the new text would be mixed with the
                                  // old.
                                  last->selectAll();
                                  QTest::keyClicks(last, text);
                              }
                              QTest::keyClick(last, key);
                          });
            // 1 is expected for Enter and Escape alike, so the branches below have to look at the
            // scenario to tell them apart.
            EXPECT_EQ(code, 1);
            // d.is_up is a pointer to a member of planner, so each dialog's own flag is checked,
            // here that it is back to 0 after closing.
            EXPECT_EQ(planner.*d.is_up, 0);
            if (key == Qt::Key_Escape) {
                EXPECT_EQ(scenario.current_event, 0);
                EXPECT_EQ(event_name(scenario.data[0]), "");
                EXPECT_EQ(scenario.data[0].amount, 0.0f);
            } else {
                // An ASSERT, because data[0] holds the typed event only if one was added.
                ASSERT_EQ(scenario.current_event, 1);
                EXPECT_EQ(event_name(scenario.data[0]), "Trip");
                EXPECT_EQ(scenario.data[0].amount, 1000.0f);
            }
        }
    }
}

TEST_F(CashEventDialogsQt, AccountCombosShowTheAccountLinesInTheFixedPitchFont) {
    // Counted inside the lambda, so the test cannot pass by checking nothing, as it would if the
    // table named no combos or the lambda stopped early.
    int combos = 0;
    for (const CashEventDialog& d : cash_event_dialogs()) {
        if (d.combos.empty()) continue;
        SCOPED_TRACE(d.templ);
        reset_program_state();
        add_account("Savings", ACC_INVESTMENT, 1000, 5);
        add_account("IRA", ACC_RETIREMENT, 9000, 7);
        DATA& e = add_event(d.type, "Moved", 40, 50);
        // The event refers to its account by id and not by position. last_account() is IRA here,
        // as it was added second, and every combo of the dialog is given that same account.
        for (const AccountCombo& c : d.combos) e.*c.stored = static_cast<int16_t>(last_account().id);
        with_user([&] { return d.editor(0, 0); },
                  [&](HWND h, QWidget* w) {
                      for (const AccountCombo& c : d.combos) {
                          auto* combo = qobject_cast<QComboBox*>(ws.control_widget(h, c.id));
                          ASSERT_NE(combo, nullptr);
                          ++combos;
                          EXPECT_TRUE(QFontInfo(combo->font()).fixedPitch());
                          // The drop-down list is a widget of its own, so its font has to be
                          // checked apart from that of the closed combo.
                          EXPECT_TRUE(QFontInfo(combo->view()->font()).fixedPitch());
                          ASSERT_EQ(combo->count(), 2);
                          // The combo's lines follow accinfo's order as it stands while the dialog
                          // is up. By then IRA is entry 0 although Savings was added first, so the
                          // order of the add_account calls must not be used as the index.
                          for (int i = 0; i < 2; ++i)
                              EXPECT_EQ(combo->itemText(i).toStdString(),
                                        account_line(scenario.AccountData.accinfo[i]));
                          EXPECT_EQ(combo->currentText().toStdString(), account_line(scenario.AccountData.accinfo[0]))
                              << "IRA, the stored account, first by name";
                      }
                      QTest::keyClick(w, Qt::Key_Escape);
                  });
    }
    EXPECT_EQ(combos, 3);
}

}  // namespace
}  // namespace qm::test
