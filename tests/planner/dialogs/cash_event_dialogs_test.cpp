// What the withdrawal, deposit and transfer dialogs share, each of them through the layer:
// the checks with their bounds, order and messages, the one-time end age, the plain check
// boxes, Cancel, the open flag and the refusal of a 91st event.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cash_event_dialogs.h"
#include "common/winsys/headless_platform.h"
#include "planner/dialogs/account_lists.h"
#include "planner/model/records_io.h"
#include "planner/model/scenario_ops.h"
#include "planner/model/string_table.h"
#include "planner/services/help_topics.h"
#include "support/scenario_builder.h"
#include "support/state_fixture.h"
#include "planner/services/open_plan.h"

namespace qm {
namespace {

using test::cash_event_dialogs;
using test::CashEventDialog;
using User = std::function<void(HeadlessPlatform&, HWND)>;

// A whole valid event, typed field by field; a transfer's two combos choose two accounts
// where the table has them.
void type_valid(HeadlessPlatform& p, HWND dlg, const CashEventDialog& d) {
    // Each value lies inside the bounds its field is checked against, so a test that then
    // overwrites one field knows that a refusal comes from that field alone.
    const std::pair<int, const char*> typed[] = {
        {d.name, "Trip"}, {d.start_age, "40"}, {d.end_age, "50"}, {d.amount, "1000"}, {d.apply_rate, "3"}};
    for (const auto& [id, text] : typed) ASSERT_TRUE(p.type_text(dlg, id, text)) << id;
    // A withdrawal has no combo and a deposit keeps the id it opened with; just the transfer needs
    // a choice, since it is refused when both ids are equal.
    if (d.combos.size() < 2) return;
    for (int line = 0; line < 2; ++line)
        if (static_cast<int>(p.rows(dlg, d.combos[line].id).size()) > line) p.select_row(dlg, d.combos[line].id, line);
}

// Opens any of the three dialogs on the scripted window system, for a new event or an existing
// one, and judges the message a refusal brings. The platform lives for the whole test while the
// loops call reset_program_state(), so messages, help requests and opened dialogs of one round
// stay until a test clears them.
class CashEventDialogs : public test::CleanState {
protected:
    HeadlessPlatform ws;

    std::optional<int> edited;  // the event the next open() edits, as the scenario view does; none: it adds one
    // Opens the dialog from the main window (no owner); the user acts in it. A transfer
    // passes OK only between two accounts: without any, it is given two.
    int16_t open(const CashEventDialog& d, User user) {
        // reset_program_state() leaves no accounts, so a transfer gets its pair again in each
        // round; a table that already has accounts, as in AccountCombos, is left alone.
        if (d.combos.size() == 2 && scenario.AccountData.no_of_accounts == 0) {
            test::add_account("From", ACC_INVESTMENT, 0, 1);
            test::add_account("To", ACC_INVESTMENT, 0, 1);
        }
        ws.on_dialog(d.templ, std::move(user));
        return edited ? d.editor(0, *edited) : d.opener(0);
    }
    // Two events, and the dialog editing the first as the scenario view has it edited.
    void edit_first_of_two() {
        // The first event is a deposit whichever dialog edits it. Its inflate_flag of 1 gives the
        // check box test a box that starts checked, and the 250 in the second event's taxes is
        // what the adding case of the cancel test finds left in its record.
        DATA& first = test::add_event(EVENT_DEPOSIT, "Gift", 45, 55);
        first.amount = 500;
        first.sell_age = 2;
        first.inflate_flag = 1;
        first.taxes = 7;
        test::add_event(EVENT_WITHDRAWAL, "Later", 60, 70).taxes = 250;
        edited = 0;
    }
    // Exactly one message may be on record, so a test that loops has to clear ws.messages before
    // each round. The owner is the dialog's handle for a refused field and 0 when no dialog was
    // open.
    bool only_message(const std::string& text, const std::string& caption, HWND owner) const {
        return ws.messages.size() == 1 && ws.messages[0].text == text && ws.messages[0].caption == caption &&
               ws.messages[0].style == (MB_OK | MB_ICONHAND) && ws.messages[0].owner == owner;
    }
};

TEST_F(CashEventDialogs, OpenWithTheirCaptionFlagAndHandleAndEndWithCodeOne) {
    for (const CashEventDialog& d : cash_event_dialogs()) {
        SCOPED_TRACE(d.templ);
        reset_program_state();
        ws.help_requests.clear();
        HWND seen = 0;
        const int16_t code = open(d, [&](HeadlessPlatform& p, HWND dlg) {
            seen = dlg;
            EXPECT_EQ(p.title(dlg), d.caption);
            EXPECT_EQ(planner.*d.is_up, 1);
            EXPECT_EQ(planner.*d.hDlg, dlg);
            ASSERT_TRUE(p.press(dlg, d.help));
            EXPECT_FALSE(p.ended(dlg));
            // The opener is called again while the dialog is up: it returns 0, and the single
            // entry expected in dialogs_opened afterwards proves that no second window came.
            EXPECT_EQ(d.opener(0), 0) << "a second request opens no other";
            EXPECT_EQ(p.windows().front(), dlg) << "but brings the open one to the front";
            ASSERT_TRUE(p.press(dlg, d.cancel));
        });
        EXPECT_EQ(code, 1);
        EXPECT_TRUE(ws.ended(seen));
        EXPECT_EQ(ws.dialogs_opened.size(), 1u);
        ws.dialogs_opened.clear();
        EXPECT_EQ(planner.*d.is_up, 0);
        EXPECT_EQ(planner.*d.hDlg, 0);
        ASSERT_EQ(ws.help_requests.size(), 1u);
        EXPECT_EQ(ws.help_requests[0].owner, seen);
        EXPECT_EQ(ws.help_requests[0].file, HELP_FILE);
        EXPECT_EQ(ws.help_requests[0].command, HELP_CONTEXT);
        EXPECT_EQ(ws.help_requests[0].data, d.help_context);
    }
}

// explain 0: the text is accepted and stored as the number it reads as.
struct Bound {
    // The pointers to members let one row serve all three dialogs: field finds the control's id in
    // the dialog's description, value the place in the record where the number must arrive.
    int CashEventDialog::*field;
    float DATA::*value;
    const char* text;
    float stored;
    int explain;
    const char* caption;
};

// The ages take 1 to 120, the apply rate, which the record keeps in sell_age, takes -20 to 20, and
// an amount takes 1 as well as 100000000. Both ages are refused with string 7, so the caption is
// what tells them apart.
const Bound BOUNDS[] = {
    {&CashEventDialog::start_age, &DATA::start_age, "1", 1.0f, 0, ""},
    {&CashEventDialog::start_age, &DATA::start_age, "120", 120.0f, 0, ""},
    {&CashEventDialog::start_age, &DATA::start_age, "0.99", 0, 7, "START AGE ERROR"},
    {&CashEventDialog::start_age, &DATA::start_age, "120.01", 0, 7, "START AGE ERROR"},
    {&CashEventDialog::end_age, &DATA::end_age, "1", 1.0f, 0, ""},
    {&CashEventDialog::end_age, &DATA::end_age, "120", 120.0f, 0, ""},
    {&CashEventDialog::end_age, &DATA::end_age, "0.99", 0, 7, "END AGE ERROR"},
    {&CashEventDialog::end_age, &DATA::end_age, "120.01", 0, 7, "END AGE ERROR"},
    {&CashEventDialog::end_age, &DATA::end_age, "abc", 0, 7, "END AGE ERROR"},
    {&CashEventDialog::amount, &DATA::amount, "1", 1.0f, 0, ""},
    {&CashEventDialog::amount, &DATA::amount, "100000000", 100000000.0f, 0, ""},
    {&CashEventDialog::amount, &DATA::amount, "0.5", 0, 2, "AMOUNT ERROR"},
    {&CashEventDialog::apply_rate, &DATA::sell_age, "-20", -20.0f, 0, ""},
    {&CashEventDialog::apply_rate, &DATA::sell_age, "20", 20.0f, 0, ""},
    {&CashEventDialog::apply_rate, &DATA::sell_age, "20.5", 0, 8, "APPLY RATE ERROR"},
};

TEST_F(CashEventDialogs, EachCheckAcceptsItsBoundsAndRefusesBeyondWithItsText) {
    for (const CashEventDialog& d : cash_event_dialogs()) {
        for (const Bound& b : BOUNDS) {
            SCOPED_TRACE(std::string(d.templ) + " " + std::to_string(d.*b.field) + " " + b.text);
            reset_program_state();
            ws.messages.clear();
            HWND seen = 0;
            open(d, [&](HeadlessPlatform& p, HWND dlg) {
                seen = dlg;
                type_valid(p, dlg, d);
                ASSERT_TRUE(p.type_text(dlg, d.*b.field, b.text));
                ASSERT_TRUE(p.press(dlg, d.ok));
                if (b.explain == 0) return;
                EXPECT_FALSE(p.ended(dlg)) << "the dialog stays open";
                EXPECT_EQ(scenario.data[0].*b.value, 0.0f) << "the refused value is not stored";
                p.press(dlg, d.cancel);
            });
            if (b.explain == 0) {
                EXPECT_TRUE(ws.messages.empty());
                // ASSERT stops the test before data[0] is read for an event that did not join. The
                // exact float comparison below holds because the accepted values are whole numbers
                // a float represents exactly, 100000000 included (390625 times 256).
                ASSERT_EQ(scenario.current_event, 1);
                EXPECT_EQ(scenario.data[0].type, d.type);
                EXPECT_EQ(scenario.data[0].*b.value, b.stored);
            } else {
                EXPECT_TRUE(only_message(load_string(b.explain), b.caption, seen));
                EXPECT_EQ(scenario.current_event, 0);
            }
        }
    }
}

// OK stores each field as it passes and stops at the first refusal; the user mends one
// field after the other.
TEST_F(CashEventDialogs, OkChecksInItsOrderStoringEachFieldAsItPasses) {
    for (const CashEventDialog& d : cash_event_dialogs()) {
        SCOPED_TRACE(d.templ);
        reset_program_state();
        ws.messages.clear();
        open(d, [&](HeadlessPlatform& p, HWND dlg) {
            // Four fields are wrong at once, in the order OK checks them; captions, right, stored
            // and expected follow the same order, so that an index means the same field in all of
            // them.
            const std::pair<int, const char*> wrong[] = {
                {d.start_age, "0"}, {d.end_age, "121"}, {d.amount, "0"}, {d.apply_rate, "-21"}};
            type_valid(p, dlg, d);
            for (const auto& [id, text] : wrong) p.type_text(dlg, id, text);
            // open_event_record() gives the record the open dialog works on, apart from the
            // scenario's own; it is null again once the dialog has closed, so the reference is for
            // use inside the script.
            const DATA& r = *open_event_record();
            const char* const captions[] = {"START AGE ERROR", "END AGE ERROR", "AMOUNT ERROR", "APPLY RATE ERROR"};
            const std::pair<int, const char*> right[] = {
                {d.start_age, "40"}, {d.end_age, "50"}, {d.amount, "1000"}, {d.apply_rate, "3"}};
            for (int k = 0; k < 4; ++k) {
                SCOPED_TRACE(captions[k]);
                ASSERT_TRUE(p.press(dlg, d.ok));
                ASSERT_EQ(p.messages.size(), static_cast<std::size_t>(k + 1));
                EXPECT_EQ(p.messages.back().caption, captions[k]);
                EXPECT_EQ(event_name(r), "Trip") << "the description comes first";
                const float stored[] = {r.start_age, r.end_age, r.amount, r.sell_age};
                const float expected[] = {40, 50, 1000, 3};
                // Fields before k have passed and are stored, while field k and those after it
                // still hold the cleared 0. At k = 2, for instance, the record reads 40, 50, 0, 0
                // and the caption is AMOUNT ERROR.
                for (int j = 0; j < 4; ++j) EXPECT_EQ(stored[j], j < k ? expected[j] : 0.0f) << j;
                p.type_text(dlg, right[k].first, right[k].second);
            }
            ASSERT_TRUE(p.press(dlg, d.ok));
            EXPECT_TRUE(p.ended(dlg));
        });
        EXPECT_EQ(scenario.current_event, 1);
        EXPECT_EQ(ws.messages.size(), 4u);
    }
}

// Text that is no number is refused with the end age's own message, as any other field's.
TEST_F(CashEventDialogs, AOneTimeEventsEndAgeIsAnyNumberAndEmptyIsZero) {
    // 130 and -3 lie outside the 1 to 120 an end age must otherwise keep, so they pass only
    // because the script checks the one-time box before OK.
    const std::pair<const char*, float> cases[] = {{"130", 130.0f}, {"-3", -3.0f}, {"", 0.0f}};
    for (const CashEventDialog& d : cash_event_dialogs()) {
        for (const auto& [text, stored] : cases) {
            SCOPED_TRACE(std::string(d.templ) + " " + text);
            reset_program_state();
            ws.messages.clear();
            open(d, [&](HeadlessPlatform& p, HWND dlg) {
                type_valid(p, dlg, d);
                ASSERT_TRUE(p.press(dlg, d.once));
                p.type_text(dlg, d.end_age, text);
                ASSERT_TRUE(p.press(dlg, d.ok));
            });
            EXPECT_TRUE(ws.messages.empty());
            ASSERT_EQ(scenario.current_event, 1);
            EXPECT_EQ(scenario.data[0].once, 1);
            EXPECT_EQ(scenario.data[0].end_age, stored);
        }
    }
    for (const CashEventDialog& d : cash_event_dialogs()) {
        SCOPED_TRACE(std::string(d.templ) + " abc");
        reset_program_state();
        ws.messages.clear();
        HWND seen = 0;
        open(d, [&](HeadlessPlatform& p, HWND dlg) {
            seen = dlg;
            type_valid(p, dlg, d);
            p.press(dlg, d.once);
            p.type_text(dlg, d.end_age, "abc");
            p.press(dlg, d.ok);
            EXPECT_FALSE(p.ended(dlg));
            p.press(dlg, d.cancel);
        });
        EXPECT_TRUE(only_message(load_string(7), "END AGE ERROR", seen));
        EXPECT_EQ(scenario.current_event, 0);
    }
}

TEST_F(CashEventDialogs, PlainCheckBoxesInvertTheRecordsFlagAtOnceAndShowIt) {
    for (const CashEventDialog& d : cash_event_dialogs()) {
        SCOPED_TRACE(d.templ);
        reset_program_state();
        edit_first_of_two();
        open(d, [&](HeadlessPlatform& p, HWND dlg) {
            // The reference follows the dialog's record live, so each press can be checked at
            // once, without OK.
            const DATA& r = *open_event_record();
            for (const test::PlainCheckBox& box : d.check_boxes) {
                SCOPED_TRACE(box.text);
                // For the inflation box, which starts at 1, the flag goes 1, 0, 1 over the two
                // presses and the box shows the same. In the withdrawal the smart box has from as
                // its flag, a field that holds an account id in a transfer.
                const int16_t was = r.*box.flag;
                EXPECT_EQ(p.checked(dlg, box.id), was != 0 ? 1 : 0);
                ASSERT_TRUE(p.press(dlg, box.id));
                EXPECT_EQ(r.*box.flag, was != 0 ? 0 : 1);
                EXPECT_EQ(p.checked(dlg, box.id), r.*box.flag);
                ASSERT_TRUE(p.press(dlg, box.id));
                EXPECT_EQ(r.*box.flag, was != 0 ? 1 : 0) << "back again";
            }
            p.press(dlg, d.ok);
        });
    }
}

// The user pressed Cancel: nothing typed reaches the scenario, also not what a refused OK
// had stored already in the dialog's copy, nor a check box's change; a new event does not
// join, and the plan is as it was, byte for byte.
TEST_F(CashEventDialogs, EveryWayOfCancellingPutsTheRecordBackAsItOpened) {
    // leave hands back the platform's own answer, which the test asserts, so a way out that did
    // not work cannot pass unnoticed.
    struct Way {
        const char* name;
        std::function<bool(HeadlessPlatform&, HWND, const CashEventDialog&)> leave;
    };
    const Way ways[] = {
        {"CANCEL", [](HeadlessPlatform& p, HWND dlg, const CashEventDialog& d) { return p.press(dlg, d.cancel); }},
        {"Escape", [](HeadlessPlatform& p, HWND dlg, const CashEventDialog&) { return p.cancel_key(dlg); }},
        {"close box", [](HeadlessPlatform& p, HWND dlg, const CashEventDialog&) { return p.close_window(dlg); }},
    };
    for (const CashEventDialog& d : cash_event_dialogs()) {
        for (const Way& way : ways) {
            for (const bool editing : {true, false}) {
                SCOPED_TRACE(std::string(d.templ) + " " + way.name + (editing ? " editing" : " adding"));
                reset_program_state();
                edit_first_of_two();
                // Adding needs edited to be empty, or open() would call the editor again. With
                // current_event at 1 the free slot is index 1, which still carries the bytes of
                // "Later", so a write to it would show in the comparison at the end.
                if (!editing) {
                    edited.reset();
                    scenario.current_event = 1;  // the withdrawal "Later" is beyond the events
                }
                const int16_t events = scenario.current_event;
                const auto events_before = scenario.data;
                const int16_t code = open(d, [&](HeadlessPlatform& p, HWND dlg) {
                    const DATA& copy = *open_event_record();
                    if (!editing) {
                        EXPECT_EQ(copy.type, 0) << "a cleared record";
                        // The new record starts from what the free slot held: zero_item clears the
                        // type but lets taxes through, so the 250 of "Later" is still there.
                        EXPECT_EQ(copy.taxes, events_before[1].taxes) << "what zero_item leaves";
                    }
                    type_valid(p, dlg, d);
                    // An amount of 0.5 is refused after the description and the ages have passed,
                    // so the copy holds typed values at the moment of leaving. Pressing the check
                    // boxes then adds changes that take effect without OK.
                    p.type_text(dlg, d.amount, "0.5");
                    ASSERT_TRUE(p.press(dlg, d.ok));
                    ASSERT_FALSE(p.ended(dlg));
                    ASSERT_EQ(event_name(copy), "Trip") << "stored before the refusal";
                    for (const test::PlainCheckBox& box : d.check_boxes) p.press(dlg, box.id);
                    ASSERT_TRUE(way.leave(p, dlg, d));
                    EXPECT_TRUE(p.ended(dlg));
                });
                EXPECT_EQ(code, 1);
                EXPECT_EQ(scenario.current_event, events);
                for (int i : {0, 1}) EXPECT_EQ(record_bytes(scenario.data[i]), record_bytes(events_before[i])) << i;
                EXPECT_EQ(open_event_record(), nullptr);
                EXPECT_EQ(planner.*d.is_up, 0);
            }
        }
    }
}

TEST_F(CashEventDialogs, TheDescriptionTakesAtMost49Characters) {
    const std::string long_name(63, 'x');
    for (const CashEventDialog& d : cash_event_dialogs()) {
        SCOPED_TRACE(d.templ);
        reset_program_state();
        edit_first_of_two();
        if (d.combos.size() == 2) {  // a transfer hands its record back only between two accounts
            // add_account() returns the account's id, which is what from and to hold; a table
            // index would not do, as the table is put in name order.
            scenario.data[0].from = static_cast<int16_t>(test::add_account("From", ACC_INVESTMENT, 0, 1));
            scenario.data[0].to = static_cast<int16_t>(test::add_account("To", ACC_INVESTMENT, 0, 1));
        }
        set_field_text(scenario.data[0].name, long_name);  // as a scenario file may bring it
        open(d, [&](HeadlessPlatform& p, HWND dlg) {
            EXPECT_EQ(p.text(dlg, d.name), long_name.substr(0, 49));
            ASSERT_TRUE(p.press(dlg, d.ok));
            // OK writes the shortened text back though the user typed nothing, and the scenario
            // has it before open() returns.
            EXPECT_EQ(event_name(scenario.data[0]), long_name.substr(0, 49));
        });
        reset_program_state();
        // From here a new event is typed; with edited still at 0, open() would call the editor for
        // an event the reset has removed.
        edited.reset();
        open(d, [&](HeadlessPlatform& p, HWND dlg) {
            type_valid(p, dlg, d);
            p.type_text(dlg, d.name, std::string(60, 'y'));
            EXPECT_EQ(p.text(dlg, d.name), std::string(49, 'y')) << "typing stops at the end of the field";
            ASSERT_TRUE(p.press(dlg, d.ok));
        });
        EXPECT_EQ(event_name(scenario.data[0]), std::string(49, 'y'));
    }
}

// Three accounts entered out of name order; the combos list them sorted by name, and line
// i is then the account at table index i.
class AccountCombos : public CashEventDialogs {
protected:
    int savings = 0, bank = 0, ira = 0;
    void SetUp() override {
        savings = test::add_account("Savings", ACC_INVESTMENT, 1000, 5);
        bank = test::add_account("Bank", ACC_INVESTMENT, 500, 1);
        ira = test::add_account("IRA", ACC_RETIREMENT, 9000, 7);
    }
    // Leaves out the withdrawal, which has no combo. The pointers stay valid because
    // cash_event_dialogs() returns a static vector that is not changed.
    static std::vector<const CashEventDialog*> with_combos() {
        std::vector<const CashEventDialog*> v;
        for (const CashEventDialog& d : cash_event_dialogs()) {
            if (!d.combos.empty()) v.push_back(&d);
        }
        return v;
    }
    // An event of the dialog's kind whose combos all hold the given id, being edited.
    DATA& edited_event(const CashEventDialog& d, int16_t id) {
        DATA& e = test::add_event(d.type, "Moved", 40, 50);
        e.amount = 100;
        for (const test::AccountCombo& c : d.combos) e.*c.stored = id;
        // The distance of the new record from the start of the table is its index, which is what
        // the editor is given. The returned reference is to the scenario's record, not the
        // dialog's copy, so a test can see what has or has not arrived before OK.
        edited = static_cast<int>(&e - scenario.data.data());
        return e;
    }
};

TEST_F(AccountCombos, ListTheAccountsByNameAndSelectTheStoredOne) {
    // With an empty list the loop would run zero times and the test would pass without a check.
    ASSERT_FALSE(with_combos().empty());
    for (const CashEventDialog* d : with_combos()) {
        SCOPED_TRACE(d->templ);
        edited_event(*d, static_cast<int16_t>(ira));
        open(*d, [&](HeadlessPlatform& p, HWND dlg) {
            const ACCOUNTS& t = scenario.AccountData;
            ASSERT_EQ(field_text(t.accinfo[0].accountname), "Bank");
            ASSERT_EQ(field_text(t.accinfo[1].accountname), "IRA");
            const std::vector<std::string> lines = {account_line(t.accinfo[0]), account_line(t.accinfo[1]),
                                                    account_line(t.accinfo[2])};
            for (const test::AccountCombo& c : d->combos) {
                EXPECT_EQ(p.rows(dlg, c.id), lines);
                EXPECT_EQ(p.selection(dlg, c.id), 1);
            }
            p.press(dlg, d->cancel);
        });
        scenario.current_event = 0;
        edited.reset();
    }
}

TEST_F(AccountCombos, AnIdNoAccountHasShowsNoSelectionAndOkKeepsIt) {
    for (const CashEventDialog* d : with_combos()) {
        SCOPED_TRACE(d->templ);
        const DATA& e = edited_event(*d, 77);
        open(*d, [&](HeadlessPlatform& p, HWND dlg) {
            for (const test::AccountCombo& c : d->combos) EXPECT_EQ(p.selection(dlg, c.id), -1);
            ASSERT_TRUE(p.press(dlg, d->ok));
        });
        for (const test::AccountCombo& c : d->combos) EXPECT_EQ(e.*c.stored, 77);
        scenario.current_event = 0;
    }
}

// A selection change and a double click alike choose the line's account; the choice
// reaches the record at OK.
TEST_F(AccountCombos, TheChosenLinesAccountIsStoredAtOk) {
    for (const CashEventDialog* d : with_combos()) {
        for (const bool double_click : {false, true}) {
            SCOPED_TRACE(std::string(d->templ) + (double_click ? " double click" : " selection"));
            const DATA& e = edited_event(*d, static_cast<int16_t>(bank));
            open(*d, [&](HeadlessPlatform& p, HWND dlg) {
                int line = 2;  // Savings, then IRA for the second combo
                for (const test::AccountCombo& c : d->combos) {
                    ASSERT_TRUE(double_click ? p.double_click_row(dlg, c.id, line) : p.select_row(dlg, c.id, line));
                    EXPECT_EQ(e.*c.stored, bank) << "not before OK";
                    --line;
                }
                ASSERT_TRUE(p.press(dlg, d->ok));
            });
            const int chosen[] = {savings, ira};
            for (std::size_t k = 0; k < d->combos.size(); ++k) EXPECT_EQ(e.*d->combos[k].stored, chosen[k]);
            scenario.current_event = 0;
        }
    }
}

// A choice the user cancels stays out of the record, and the next opening starts from the
// stored id again.
TEST_F(AccountCombos, ACancelledChoiceIsForgotten) {
    for (const CashEventDialog* d : with_combos()) {
        SCOPED_TRACE(d->templ);
        const DATA& e = edited_event(*d, static_cast<int16_t>(bank));
        open(*d, [&](HeadlessPlatform& p, HWND dlg) {
            for (const test::AccountCombo& c : d->combos) p.select_row(dlg, c.id, 2);
            p.press(dlg, d->cancel);
        });
        // The second opening touches no combo. Had the buffer kept Savings from the cancelled
        // round, a deposit's OK would now store it.
        open(*d, [&](HeadlessPlatform& p, HWND dlg) { p.press(dlg, d->ok); });
        for (const test::AccountCombo& c : d->combos) EXPECT_EQ(e.*c.stored, bank);
        scenario.current_event = 0;
    }
}

// A deposit keeps the cleared id; a transfer, whose two ids are then the same, is refused.
TEST_F(AccountCombos, WithoutAccountsTheyAreEmptyAndANewEventKeepsItsClearedId) {
    for (const CashEventDialog* d : with_combos()) {
        SCOPED_TRACE(d->templ);
        reset_program_state();
        ws.messages.clear();
        // The script is registered directly, not through open(), which would give a transfer the
        // two accounts this test has to do without. type_valid() then finds no rows and selects
        // nothing.
        ws.on_dialog(d->templ, [&](HeadlessPlatform& p, HWND dlg) {
            for (const test::AccountCombo& c : d->combos) {
                EXPECT_TRUE(p.rows(dlg, c.id).empty());
                EXPECT_EQ(p.selection(dlg, c.id), -1);
            }
            type_valid(p, dlg, *d);
            ASSERT_TRUE(p.press(dlg, d->ok));
            // A refused transfer is still open here and has to be cancelled; the deposit has
            // already closed.
            if (!p.ended(dlg)) p.press(dlg, d->cancel);
        });
        d->opener(0);
        const bool transfer = d->combos.size() == 2;
        ASSERT_EQ(scenario.current_event, transfer ? 0 : 1);
        EXPECT_EQ(ws.messages.size(), transfer ? 1u : 0u);
        // Index 0 is read in both cases: it is the deposit that joined, or the unused slot of a
        // transfer that did not.
        for (const test::AccountCombo& c : d->combos) EXPECT_EQ(scenario.data[0].*c.stored, 0);
    }
}

// A transfer from an account into itself is refused once the fields have passed, and
// nothing joins the scenario; two different accounts pass.
TEST_F(AccountCombos, ATransferIntoTheAccountItComesFromIsRefused) {
    const CashEventDialog* transfer = nullptr;
    for (const CashEventDialog* d : with_combos())
        if (d->combos.size() == 2) transfer = d;
    ASSERT_NE(transfer, nullptr);
    open(*transfer, [&](HeadlessPlatform& p, HWND dlg) {
        type_valid(p, dlg, *transfer);
        for (const test::AccountCombo& c : transfer->combos) p.select_row(dlg, c.id, 1);
        ASSERT_TRUE(p.press(dlg, transfer->ok));
        EXPECT_FALSE(p.ended(dlg));
        EXPECT_EQ(scenario.current_event, 0);
        EXPECT_TRUE(only_message("Choose two different accounts.", "ACCOUNT ERROR", dlg));
        p.select_row(dlg, transfer->combos[1].id, 2);
        ASSERT_TRUE(p.press(dlg, transfer->ok));
        EXPECT_TRUE(p.ended(dlg));
    });
    ASSERT_EQ(scenario.current_event, 1);
    EXPECT_EQ(scenario.data[0].from, ira);
    EXPECT_EQ(scenario.data[0].to, savings);
    EXPECT_EQ(ws.messages.size(), 1u);
}

// Nothing is ever written past the event table: with 90 events no dialog that adds opens;
// one that edits still does.
TEST_F(CashEventDialogs, TheNinetyFirstEventIsRefusedBeforeAnyDialogOpens) {
    for (const CashEventDialog& d : cash_event_dialogs()) {
        SCOPED_TRACE(d.templ);
        reset_program_state();
        ws.messages.clear();
        ws.dialogs_opened.clear();
        // The events take the indexes 0 to 89, and index 90 is a real slot behind them. It gets a
        // name so that its bytes can be compared after the refused request.
        for (int i = 0; i < MAX_EVENTS; ++i) test::add_event(EVENT_DEPOSIT, "Gift", 40, 41);
        set_field_text(scenario.data[MAX_EVENTS].name, "spare");
        const auto spare = record_bytes(scenario.data[MAX_EVENTS]);
        // The opener is called directly, as there is no script to run. The message is expected
        // with owner 0, the value the opener was given, because no dialog exists to own it.
        EXPECT_EQ(d.opener(0), 0);
        EXPECT_TRUE(ws.dialogs_opened.empty());
        EXPECT_TRUE(only_message(EVENT_TABLE_FULL_TEXT, "EVENT ERROR", 0));
        EXPECT_EQ(scenario.current_event, MAX_EVENTS);
        EXPECT_EQ(record_bytes(scenario.data[MAX_EVENTS]), spare);

        // Editing needs no free slot, so the full table does not matter. Event 5 was added as a
        // deposit and comes out with the type of the dialog that edited it.
        edited = 5;
        open(d, [&](HeadlessPlatform& p, HWND dlg) {
            type_valid(p, dlg, d);
            p.press(dlg, d.ok);
        });
        EXPECT_EQ(ws.dialogs_opened, std::vector<std::string>{d.templ});
        EXPECT_EQ(scenario.data[5].type, d.type);
    }
}

}  // namespace
}  // namespace qm
