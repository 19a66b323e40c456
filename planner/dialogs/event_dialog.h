#pragma once
// What the event dialogs (withdrawal, deposit, transfer, loan, mortgage, fundamentals)
// share, so that each is only its fields.
//
// A dialog derives from EventDialog, naming its event kind, its OK/CANCEL/HELP ids with
// the help context, and its open flag and window handle in `planner`. It writes:
//   show(hDlg)    the opening's own work and the record into the controls;
//   store(hDlg)   OK's steps in their order, each check storing its field as it passes
//                 (false at the first refusal), the account buffers copied at the end;
//   command(...)  its check boxes (toggle), account combos (account_chosen) and other
//                 buttons (CALCULATE, SCHEDULE, ...); false for an id it does not know.
// Its openers are `return dialog.run(its_template(), hWnd);` to add an event and
// `return dialog.run(its_template(), hWnd, event);` to edit event `event` of the open
// plan; its procedure forwards to procedure(). EventDialog does the rest: the dialog works
// on a copy of the record (a cleared one, as zero_item leaves the free record, when
// adding); Cancel (button, Escape, close box) drops the copy, so nothing typed reaches
// the plan and an unconfirmed new event never joins it; OK after store sets the type,
// hands the record back (the edited event where it stands now, a run meanwhile having
// sorted the table; a new one after the events in use: to the plan the dialog opened on,
// never to one that New, Open, Undo or Redo took up meanwhile, which it says so for),
// clears the open flag and ends with 1.
#include <cstdint>
#include <optional>
#include <vector>

#include "common/base/number_text.h"
#include "common/winsys/platform.h"
#include "planner/model/records.h"

namespace qm {

// The window of an open event dialog, 0 when none is open. Two at once would both work on
// the one free record (or the one edited).
HWND open_event_dialog();
// The copy of the record the open event dialog works on, nullptr when none is open.
const DATA* open_event_record();

struct EventButtons {
    int ok;
    int cancel;
    int help;
    unsigned long help_context;
};

class EventDialog {
public:
    EventDialog(const EventDialog&) = delete;
    EventDialog& operator=(const EventDialog&) = delete;

    // Adds an event: refuses a 91st before anything opens (0); brings an open dialog to
    // the front (0); otherwise runs the dialog modally and returns its end code.
    int16_t run(const DialogTemplate& templ, HWND owner);
    // Edits event `event` of the open plan, as above; an event not in use opens nothing.
    int16_t run(const DialogTemplate& templ, HWND owner, int event);
    int procedure(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t lParam);

protected:
    EventDialog(int16_t type, EventButtons buttons, int16_t& is_up, int& hDlg);
    virtual ~EventDialog() = default;

    DATA& record() { return record_; }  // the dialog's copy of the record it adds or edits
    // Whether it edits an event of the plan rather than adding one.
    bool edits_an_event() const { return event_.has_value(); }

    virtual void show(HWND hDlg) = 0;
    virtual bool store(HWND hDlg) = 0;
    virtual bool command(HWND, int /*id*/, std::intptr_t /*code*/) { return false; }

private:
    int16_t open_modal(const DialogTemplate& templ, HWND owner);
    void ok(HWND hDlg);
    void close(HWND hDlg);

    int16_t type_;
    EventButtons buttons_;
    int16_t& is_up_;
    int& hDlg_;
    DATA record_{};
    // Where the event edited stands in the plan now (a run meanwhile sorts the table),
    // -1 when it is no longer there.
    int edited_event() const;

    std::optional<int> event_;  // the event edited; none when adding
    DATA opened_{};             // that event as the dialog opened it
    uint32_t taken_up_ = 0;     // the plan it opened on (planner.scenarios_taken_up)
};

// --- Fields ---

// One get_item check: bounds, string-table entry, caption, buffer and what the field
// holds (money fields take "$" and grouping commas).
struct FieldCheck {
    float lower;
    float upper;
    int explain;
    const char* caption;
    int size;
    NumberForm form = NumberForm::Plain;
};

extern const FieldCheck START_AGE_CHECK;   // 1 to 120, string 7, "START AGE ERROR"
extern const FieldCheck END_AGE_CHECK;     // 1 to 120, string 7, "END AGE ERROR"
extern const FieldCheck AMOUNT_CHECK;      // money 1 to 100000000, string 2, "AMOUNT ERROR", buffer 12
extern const FieldCheck APPLY_RATE_CHECK;  // -20 to 20, string 8, "APPLY RATE ERROR"

bool passes(HWND hDlg, int id, float& field, const FieldCheck& check);
bool passes(HWND hDlg, int id, int16_t& field, const FieldCheck& check);

void show_number(HWND hDlg, int id, const char* format, float value);

// The description: the field takes at most 49 characters, and so does the record.
void show_name(HWND hDlg, int id, const DATA& d);
void store_name(HWND hDlg, int id, DATA& d);

// A number without bounds, read as the check reads it (its buffer and form; an empty field
// is 0) into `into`; a text that is not wholly a number shows the check's message instead.
bool typed_value(HWND hDlg, int id, float& into, const FieldCheck& check);

// The end age: a number without bounds for a one-time event, otherwise the end age check.
bool store_end_age(HWND hDlg, int id, DATA& d);

// Plain check boxes: the mark shows the record's flag; a click inverts the flag at once.
void show_mark(HWND hDlg, int id, int16_t flag);
void toggle(HWND hDlg, int id, int16_t& flag);

// --- Account combo boxes ---
// Line i is the account at table index i after fill_accs_list's sort.

// Fills the combo, selects the line of stored_id (none when no account has that id) and
// starts the buffer from it, so that an untouched combo keeps the stored id.
void show_account_choice(HWND hDlg, int list, int16_t stored_id, int16_t& buffer);
// The user's choice (CBN_SELCHANGE, CBN_DBLCLK): that line's account id into the buffer.
void account_chosen(HWND hDlg, int list, std::intptr_t code, int16_t& buffer);

// --- Template parts ---
ControlSpec edit_field(int id, const char* label);
ControlSpec check_box(int id, const char* text);
ControlSpec account_combo(int id, const char* label);  // the account lines in the fixed-pitch font
// "&OK" (default), "&CANCEL", the dialog's own buttons (CALCULATE, ...), "&HELP".
void add_buttons(DialogTemplate& t, const EventButtons& b, const std::vector<ControlSpec>& own = {});

}  // namespace qm
