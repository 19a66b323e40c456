/*
 * Runs the life that the event dialogs share: run puts a cleared record or a copy of an existing
 * event into record_, and the derived dialog's show, store and command move values between that
 * copy and the controls. The plan is written in ok, once store has accepted the fields, so
 * cancelling just drops the copy. The open flag and window handle are references to variables of
 * the caller, which outlive the dialog object. The free functions are the field checks, account
 * choice and control specs from which a dialog is put together.
 */
#include "planner/dialogs/event_dialog.h"

#include <limits>
#include <utility>

#include "common/base/cfmt.h"
#include "common/base/text.h"
#include "planner/dialogs/account_lists.h"
#include "planner/dialogs/open_once.h"
#include "planner/model/get_item.h"
#include "planner/model/scenario_ops.h"
#include "planner/model/state.h"
#include "planner/services/help_topics.h"
#include "planner/services/open_plan.h"
#include "planner/services/plan_fingerprint.h"
#include "planner/services/plan_history.h"

namespace qm {

namespace {

constexpr int NUMBER_CHARS = 10;  // the buffer of a number field
constexpr int AMOUNT_CHARS = 12;
constexpr int NAME_CHARS = 50;  // 49 characters of description

constexpr int AMOUNT_TEXT = 2;      // "This amount must be greater than 0.00 and less than 99999999.00."
constexpr int AGE_TEXT = 7;         // "This age must be between 1.0 and 120.0."
constexpr int APPLY_RATE_TEXT = 8;  // "The Applied Rate must be between -20.0% and 20.0%"

// Wide enough for a whole account line, in dialog units.
constexpr int ACCOUNT_LINE_WIDTH = 4 * 76;

}  // namespace

const FieldCheck START_AGE_CHECK{1.0f, 120.0f, AGE_TEXT, "START AGE ERROR", NUMBER_CHARS};
const FieldCheck END_AGE_CHECK{1.0f, 120.0f, AGE_TEXT, "END AGE ERROR", NUMBER_CHARS};
const FieldCheck AMOUNT_CHECK{1.0f, 100000000.0f, AMOUNT_TEXT, "AMOUNT ERROR", AMOUNT_CHARS, NumberForm::Money};
const FieldCheck APPLY_RATE_CHECK{-20.0f, 20.0f, APPLY_RATE_TEXT, "APPLY RATE ERROR", NUMBER_CHARS};

EventDialog::EventDialog(int16_t type, EventButtons buttons, int16_t& is_up, int& hDlg)
    : type_(type), buttons_(buttons), is_up_(is_up), hDlg_(hDlg) {}

// Returns the first dialog whose flag is up, in the order listed, or 0 with none open. The flag
// decides, so a handle left over from a closed dialog is not returned.
HWND open_event_dialog() {
    const std::pair<int16_t, int> dialogs[] = {
        {planner.with_is_up, planner.with_hDlg}, {planner.dep_is_up, planner.dep_hDlg},
        {planner.tran_is_up, planner.tran_hDlg}, {planner.loan_is_up, planner.loan_hDlg},
        {planner.mort_is_up, planner.mort_hDlg}, {planner.fund_is_up, planner.fund_hDlg}};
    for (const auto& [is_up, hDlg] : dialogs)
        if (is_up) return hDlg;
    return 0;
}

int16_t EventDialog::run(const DialogTemplate& templ, HWND owner) {
    // The one place every adding command goes through: nothing is written past the table.
    if (!is_up_ && !can_add_event(scenario, owner)) return 0;
    record_ = scenario.data[static_cast<std::size_t>(events_in_use(scenario))];
    zero_record(record_);
    // An empty event_ is what tells ok to append rather than replace.
    event_.reset();
    return open_modal(templ, owner);
}

int16_t EventDialog::run(const DialogTemplate& templ, HWND owner, int event) {
    if (event < 0 || event >= events_in_use(scenario)) return 0;
    record_ = scenario.data[static_cast<std::size_t>(event)];
    // opened_ stays as the event was at opening, while record_ takes the edits; edited_event needs
    // the unedited copy to find the event again.
    opened_ = record_;
    event_ = event;
    return open_modal(templ, owner);
}

namespace {
const DATA* working_record = nullptr;  // of the event dialog that is open
}  // namespace

const DATA* open_event_record() { return working_record; }

int16_t EventDialog::open_modal(const DialogTemplate& templ, HWND owner) {
    // Remembered so that ok can tell whether the open plan is still the one this dialog was opened
    // on.
    taken_up_ = planner.scenarios_taken_up;
    const DATA* const outer = working_record;
    const int16_t code =
        open_modal_once(is_up_, hDlg_, templ, owner, [this](HWND h, unsigned m, std::intptr_t w, std::intptr_t l) {
            // Set when the window starts, not before the call, so an attempt that opens nothing
            // leaves the working record of the dialog already open in place. The outer pointer is
            // put back afterwards, before record_ can go out of scope.
            if (m == WM_INITDIALOG) working_record = &record_;
            return procedure(h, m, w, l);
        });
    working_record = outer;
    return code;
}

int EventDialog::procedure(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
    switch (message) {
        case WM_INITDIALOG:
            hDlg_ = hDlg;
            show(hDlg);
            return 1;
        case WM_COMMAND:
            if (wParam == buttons_.ok) {
                ok(hDlg);
            } else if (wParam == buttons_.cancel || wParam == IDCANCEL) {
                close(hDlg);
            } else if (wParam == buttons_.help) {
                platform().WinHelp(hDlg, HELP_FILE, HELP_CONTEXT, buttons_.help_context);
            } else {
                // Ids other than the three buttons belong to the derived dialog, whose answer says
                // whether the message was handled.
                return command(hDlg, static_cast<int>(wParam), lParam) ? 1 : 0;
            }
            return 1;
        default: return 0;
    }
}

void EventDialog::ok(HWND hDlg) {
    if (!store(hDlg)) return;
    record_.type = type_;
    // If the plan is no longer the same one, the record is dropped and the dialog still closes.
    if (still_the_plan(taken_up_, hDlg)) {
        // The copy must be taken before the write, since record_plan_change is given the plan as
        // it was.
        const Plan before = scenario;
        if (event_) {
            if (const int i = edited_event(); i >= 0) scenario.data[static_cast<std::size_t>(i)] = record_;
        } else if (scenario.current_event < MAX_EVENTS) {
            scenario.data[static_cast<std::size_t>(scenario.current_event)] = record_;
            ++scenario.current_event;
        }
        record_plan_change(before);
    }
    close(hDlg);
}

// Finds where the edited event is now, as the table may have changed while the dialog was open. An
// event opened at index 2 that has moved to 1 fails the first test and is found by the loop.
// Testing the old index first keeps the right one of two equal events; -1 means it is gone, and ok
// then replaces nothing.
int EventDialog::edited_event() const {
    const int n = events_in_use(scenario);
    if (*event_ < n && same_event(scenario.data[static_cast<std::size_t>(*event_)], opened_)) return *event_;
    for (int i = 0; i < n; ++i)
        if (same_event(scenario.data[static_cast<std::size_t>(i)], opened_)) return i;
    return -1;
}

void EventDialog::close(HWND hDlg) {
    // Cleared before the window ends, so open_event_dialog stops reporting it at once.
    is_up_ = 0;
    platform().EndDialog(hDlg, 1);
}

bool passes(HWND hDlg, int id, float& field, const FieldCheck& c) {
    return get_item(hDlg, id, field, c.size, c.lower, c.upper, c.explain, c.caption, c.form) == 1;
}

bool passes(HWND hDlg, int id, int16_t& field, const FieldCheck& c) {
    return get_item(hDlg, id, field, c.size, c.lower, c.upper, c.explain, c.caption, c.form) == 1;
}

void show_number(HWND hDlg, int id, const char* format, float value) {
    platform().SetDlgItemText(hDlg, id, cfmt(format, value));
}

void show_name(HWND hDlg, int id, const DATA& d) {
    Platform& p = platform();
    p.LimitDlgItemText(hDlg, id, NAME_CHARS - 1);
    // The control's limit holds back typing only, so a longer name is cut here as well.
    p.SetDlgItemText(hDlg, id, event_name(d).substr(0, NAME_CHARS - 1));
}

void store_name(HWND hDlg, int id, DATA& d) { set_field_text(d.name, platform().GetDlgItemText(hDlg, id, NAME_CHARS)); }

// Infinite bounds lift the range check but still send the text through get_item to be read as a
// number.
bool typed_value(HWND hDlg, int id, float& into, const FieldCheck& c) {
    constexpr float ANY = std::numeric_limits<float>::infinity();
    return get_item(hDlg, id, into, c.size, -ANY, ANY, c.explain, c.caption, c.form) == 1;
}

// A one-time event is not held to the end age range: 0 is refused for a yearly event, but accepted
// when once is set.
bool store_end_age(HWND hDlg, int id, DATA& d) {
    if (d.once == 0) return passes(hDlg, id, d.end_age, END_AGE_CHECK);
    return typed_value(hDlg, id, d.end_age, END_AGE_CHECK);
}

void show_mark(HWND hDlg, int id, int16_t flag) { platform().CheckDlgButton(hDlg, id, flag != 0 ? 1 : 0); }

void toggle(HWND hDlg, int id, int16_t& flag) {
    // Any nonzero flag counts as set and becomes 0, so the result is 0 or 1.
    flag = flag != 0 ? 0 : 1;
    show_mark(hDlg, id, flag);
}

void show_account_choice(HWND hDlg, int list, int16_t stored_id, int16_t& buffer) {
    Platform& p = platform();
    fill_accs_list(hDlg, list);
    p.ListSetCurSel(hDlg, list, 0);
    p.ListSetCurSel(hDlg, list, get_acc_index(scenario, stored_id));
    // Starting from the stored id means that OK without a new choice writes the same account back.
    buffer = stored_id;
}

// The line is used as an index into the account table, so the list must stay in table order. The
// buffer gets the account's id rather than that index, because sorting the table moves accounts.
// With no selection, or a line past the table, the buffer keeps its value.
void account_chosen(HWND hDlg, int list, std::intptr_t code, int16_t& buffer) {
    if (code != CBN_SELCHANGE && code != CBN_DBLCLK) return;
    const int line = platform().ListGetCurSel(hDlg, list);
    if (line < 0 || line >= accounts_in_use(scenario)) return;
    buffer = static_cast<int16_t>(scenario.AccountData.accinfo[line].id);
}

ControlSpec edit_field(int id, const char* label) { return ControlSpec(id, ControlKind::Edit, "", 0, label); }

ControlSpec check_box(int id, const char* text) { return ControlSpec(id, ControlKind::CheckBox, text); }

ControlSpec account_combo(int id, const char* label) {
    ControlSpec c(id, ControlKind::ComboBox, "", LBS_FIXEDFONT, label);
    c.width = ACCOUNT_LINE_WIDTH;
    return c;
}

// Call it after the fields are in place: it appends, and the controls' order is the tab order. A
// dialog's own buttons go between CANCEL and HELP.
void add_buttons(DialogTemplate& t, const EventButtons& b, const std::vector<ControlSpec>& own) {
    t.controls.push_back(ControlSpec(b.ok, ControlKind::DefButton, "&OK"));
    t.controls.push_back(ControlSpec(b.cancel, ControlKind::Button, "&CANCEL"));
    t.controls.insert(t.controls.end(), own.begin(), own.end());
    t.controls.push_back(ControlSpec(b.help, ControlKind::Button, "&HELP"));
    t.help_command = b.help;
}

}  // namespace qm
