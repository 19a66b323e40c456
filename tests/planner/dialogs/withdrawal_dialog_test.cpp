// The withdrawal dialog's own fields: what it shows, the smart withdrawal and its minimum.
#include "planner/dialogs/withdrawal_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/winsys/headless_platform.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/model/state.h"
#include "planner/model/string_table.h"
#include "support/scenario_builder.h"
#include "support/state_fixture.h"
#include "planner/services/open_plan.h"

namespace qm {
namespace {

class WithdrawalDialog : public test::CleanState {
protected:
    HeadlessPlatform ws;

    // The script is registered before DoWithDlg, which runs the dialog, and has to end it itself
    // with OK or Cancel. Without an event index the dialog starts a new withdrawal.
    int16_t open(std::function<void(HeadlessPlatform&, HWND)> user) {
        ws.on_dialog("withdrawal", std::move(user));
        return DoWithDlg(0);
    }
    // Opens it on event i, as the scenario view's EDIT does.
    int16_t edit(int i, std::function<void(HeadlessPlatform&, HWND)> user) {
        ws.on_dialog("withdrawal", std::move(user));
        return DoWithDlg(0, i);
    }
};

// The record beyond the events held a mortgage once: clearing it for the new withdrawal
// leaves its taxes, which the minimum smart withdrawal shows.
TEST_F(WithdrawalDialog, ANewWithdrawalShowsEmptyFieldsAndTheTaxesItsRecordKept) {
    DATA& old = test::add_event(EVENT_MORTGAGE, "House", 40, 70);
    old.amount = 200000;
    old.taxes = 2500;
    old.once = 1;
    old.inflate_flag = 1;
    // In a withdrawal, from is the smart flag, so a 1 left over here would show WITH_SMART
    // checked.
    old.from = 1;
    // Only the count drops: the mortgage stays in data[0], now the first record past the events in
    // use, which the new withdrawal takes over.
    scenario.current_event = 0;
    open([](HeadlessPlatform& p, HWND dlg) {
        EXPECT_EQ(p.text(dlg, WITH_NAME), "");
        for (int id : {WITH_START_AGE, WITH_END_AGE, WITH_APPLY_RATE}) EXPECT_EQ(p.text(dlg, id), "0.00  ") << id;
        EXPECT_EQ(p.text(dlg, WITH_AMOUNT), "0.00       ");
        EXPECT_EQ(p.text(dlg, WITH_MINIMUM), "2500.00    ");
        for (int id : {WITH_ONCE, WITH_INFLATE, WITH_SMART}) EXPECT_EQ(p.checked(dlg, id), 0) << id;
        p.press(dlg, WITH_CANCEL);
    });
}

TEST_F(WithdrawalDialog, AnEditedWithdrawalShowsItsRecordAndOkStoresEveryField) {
    DATA& w = test::add_event(EVENT_WITHDRAWAL, "Living", 62.5f, 90);
    w.amount = 24000;
    // A withdrawal keeps its apply rate in sell_age and its minimum in taxes; the rate may be
    // negative, and -1.5 shows as "-1.50 ".
    w.sell_age = -1.5f;
    w.from = 1;
    w.taxes = 12000;
    w.inflate_flag = 1;
    edit(0, [](HeadlessPlatform& p, HWND dlg) {
        EXPECT_EQ(p.text(dlg, WITH_NAME), "Living");
        EXPECT_EQ(p.text(dlg, WITH_START_AGE), "62.50 ");
        EXPECT_EQ(p.text(dlg, WITH_END_AGE), "90.00 ");
        EXPECT_EQ(p.text(dlg, WITH_AMOUNT), "24000.00   ");
        EXPECT_EQ(p.text(dlg, WITH_APPLY_RATE), "-1.50 ");
        EXPECT_EQ(p.text(dlg, WITH_MINIMUM), "12000.00   ");
        EXPECT_EQ(p.checked(dlg, WITH_ONCE), 0);
        EXPECT_EQ(p.checked(dlg, WITH_INFLATE), 1);
        EXPECT_EQ(p.checked(dlg, WITH_SMART), 1);

        p.type_text(dlg, WITH_NAME, "Travel");
        p.type_text(dlg, WITH_START_AGE, "65");
        p.type_text(dlg, WITH_END_AGE, "75");
        p.type_text(dlg, WITH_AMOUNT, "5000");
        p.type_text(dlg, WITH_APPLY_RATE, "2");
        p.type_text(dlg, WITH_MINIMUM, "");
        // A press toggles the box. Smart was on from the record, so this turns it off and from
        // ends as 0.
        p.press(dlg, WITH_SMART);
        p.press(dlg, WITH_OK);
    });
    EXPECT_EQ(event_name(w), "Travel");
    EXPECT_EQ(w.start_age, 65.0f);
    EXPECT_EQ(w.end_age, 75.0f);
    EXPECT_EQ(w.amount, 5000.0f);
    EXPECT_EQ(w.sell_age, 2.0f);
    EXPECT_EQ(w.from, 0);
    EXPECT_EQ(w.taxes, 0.0f) << "the minimum is a number without bounds; empty is 0";
    EXPECT_EQ(w.type, EVENT_WITHDRAWAL);
    // The count was 1 before the edit; 2 would mean the edited event had been added a second time.
    EXPECT_EQ(scenario.current_event, 1) << "an edit hands the event back in its place";
}

// The minimum smart withdrawal is read from a buffer of 10 characters.
TEST_F(WithdrawalDialog, TheMinimumSmartWithdrawalIsAnyNumberOfNineCharacters) {
    // Nine characters and the terminator fill the buffer, so "1234567890" loses its last digit and
    // gives 123456789, while "$2,500" is read without its dollar sign and comma as 2500. A float
    // cannot hold 123456789 exactly, so both sides of the comparison carry the same rounded value.
    const std::pair<const char*, float> cases[] = {
        {"-250", -250.0f}, {"123456789", 123456789.0f}, {"1234567890", 123456789.0f}, {"$2,500", 2500.0f}};
    for (const auto& [text, stored] : cases) {
        SCOPED_TRACE(text);
        // Each case needs an empty scenario: with the event of the case before still there, the
        // count would be 2 and data[0] would hold the old minimum.
        reset_program_state();
        open([&](HeadlessPlatform& p, HWND dlg) {
            p.type_text(dlg, WITH_START_AGE, "60");
            p.type_text(dlg, WITH_END_AGE, "80");
            p.type_text(dlg, WITH_AMOUNT, "100");
            p.type_text(dlg, WITH_MINIMUM, text);
            p.press(dlg, WITH_OK);
        });
        // This stops the test if OK was refused, as data[0] is the new withdrawal only once it has
        // joined the events.
        ASSERT_EQ(scenario.current_event, 1);
        EXPECT_EQ(scenario.data[0].taxes, stored);
    }
}

// Text that is no amount is refused as the amount's is, and nothing joins the scenario.
TEST_F(WithdrawalDialog, AMinimumThatIsNoAmountIsRefused) {
    HWND seen = 0;
    open([&](HeadlessPlatform& p, HWND dlg) {
        seen = dlg;
        // The other fields get acceptable values, so the minimum alone can cause the refusal.
        p.type_text(dlg, WITH_START_AGE, "60");
        p.type_text(dlg, WITH_END_AGE, "80");
        p.type_text(dlg, WITH_AMOUNT, "100");
        p.type_text(dlg, WITH_MINIMUM, "lots");
        p.press(dlg, WITH_OK);
        // A refused OK leaves the dialog open, so the script must cancel to let open() return.
        EXPECT_FALSE(p.ended(dlg));
        p.press(dlg, WITH_CANCEL);
    });
    EXPECT_EQ(scenario.current_event, 0);
    // Exactly one message also shows that Cancel adds none, and the assertion guards the indexing
    // below.
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].text, load_string(2));
    EXPECT_EQ(ws.messages[0].caption, "AMOUNT ERROR");
    EXPECT_EQ(ws.messages[0].owner, seen);
}

}  // namespace
}  // namespace qm
