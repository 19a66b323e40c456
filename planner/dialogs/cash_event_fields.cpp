/*
 * Moves the shared cash event fields between a DATA record and the controls whose ids the calling
 * dialog supplies. The edits reach the record when store_cash_event runs, while the check boxes
 * change it at each click, which is why storing doesn't read them.
 */
#include "planner/dialogs/cash_event_fields.h"

#include "planner/dialogs/event_dialog.h"

namespace qm {

std::vector<ControlSpec> cash_event_edits(const CashEventIds& ids) {
    return {edit_field(ids.name, "Description"), edit_field(ids.start_age, "Start Age"),
            edit_field(ids.end_age, "End Age"), edit_field(ids.amount, "Amount"),
            edit_field(ids.apply_rate, "Apply Rate")};
}

void show_cash_event(HWND hDlg, const CashEventIds& ids, const char* amount_format, const DATA& d) {
    show_name(hDlg, ids.name, d);
    show_number(hDlg, ids.start_age, "%-6.2f", d.start_age);
    show_number(hDlg, ids.end_age, "%-6.2f", d.end_age);
    show_number(hDlg, ids.amount, amount_format, d.amount);
    show_number(hDlg, ids.apply_rate, "%-6.2f", growth_rate(d));
    show_mark(hDlg, ids.once, d.once);
    show_mark(hDlg, ids.inflate, d.inflate_flag);
}

bool store_cash_event(HWND hDlg, const CashEventIds& ids, DATA& d) {
    // The name goes in ahead of the checks, and && stops at the first refusal: a refused amount
    // leaves the new name and both ages already in d.
    store_name(hDlg, ids.name, d);
    return passes(hDlg, ids.start_age, d.start_age, START_AGE_CHECK) && store_end_age(hDlg, ids.end_age, d) &&
           passes(hDlg, ids.amount, d.amount, AMOUNT_CHECK) &&
           passes(hDlg, ids.apply_rate, growth_rate(d), APPLY_RATE_CHECK);
}

bool cash_event_clicked(HWND hDlg, const CashEventIds& ids, int id, DATA& d) {
    if (id == ids.once)
        toggle(hDlg, id, d.once);
    else if (id == ids.inflate)
        toggle(hDlg, id, d.inflate_flag);
    else
        return false;
    return true;
}

}  // namespace qm
