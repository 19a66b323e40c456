/*
 * Writes a schedule run to a file through one atomic writer that opening, receiving rows and
 * closing all share. Opening picks the stream for the form, rows go only to the CSV one, and
 * closing either commits or discards. The variant for the window first settles path and form with
 * the user, then goes through the same steps.
 */
#include "planner/results/schedule_file.h"

#include <cerrno>

#include "planner/model/state.h"
#include "planner/results/schedule_csv.h"
#include "planner/results/schedule_target.h"
#include "planner/services/event_descriptions.h"
#include "planner/services/file_dialogs.h"
#include "planner/services/open_plan.h"

namespace qm {

bool ScheduleFileSink::open(HWND, Plan& plan) {
    written_ = false;
    start_run();
    if (!writer_.open(path_, USER_FILE, &failure_)) {
        fail_with(writer_.error());
        return false;
    }
    if (form_ == ScheduleForm::csv) {
        csv_ = writer_.stream();
        csv_header_ = false;
        return true;
    }
    file_ = writer_.stream();
    fill_list(plan, 0, file_);
    return true;
}

void ScheduleFileSink::put_csv(const std::string& text) {
    if (std::fputs(text.c_str(), csv_) == EOF) fail_with(errno);
}

// The header waits for the first row because the account names arrive with the balances; a
// completed run without rows leaves an empty CSV file.
void ScheduleFileSink::row(const RowBalances& balances) {
    if (!csv_) return;
    const bool accounts = balances.accounts_shown;
    if (!csv_header_) put_csv(schedule_csv_header(balances.accounts, balances.account_count, accounts));
    csv_header_ = true;
    put_csv(schedule_csv_row(balances, accounts));
}

// The stream pointers are dropped before the writer commits or discards, so neither outlives its
// stream. A failed write discards the file even when the run itself completed.
void ScheduleFileSink::close(bool completed) {
    file_ = nullptr;
    csv_ = nullptr;
    if (!completed || error_) {
        writer_.discard();
        if (error_) failure_ = WriteFailure::cannot_write;
        return;
    }
    written_ = writer_.commit(&failure_);
    if (!written_) fail_with(writer_.error());
}

bool SavedScheduleSink::open(HWND owner, Plan& plan) {
    owner_ = owner;
    PlannerState& p = planner;
    if (!p.schedule_dialog_set) {
        p.sch_dir = "./";
        p.sch_name = "*";
        p.sch_ext = ".sch";
        p.sch_spec = p.sch_dir + p.sch_name + p.sch_ext;
        p.schedule_dialog_set = true;
    }
    if (!DoSaveOpenDlg(owner, p.sch_spec, p.sch_ext, DDL_ALL, p.sch_dir, p.sch_name)) return false;
    // The next saving run starts in the directory chosen now.
    p.sch_spec = p.sch_dir + "*" + p.sch_ext;

    // Path and form must be settled before the base open below, which reads both.
    path_ = p.sch_dir + p.sch_name;
    form_ = is_csv_name(p.sch_name) ? ScheduleForm::csv : ScheduleForm::text;
    if (!schedule_may_replace(owner, path_, p.sch_name)) return false;
    if (ScheduleFileSink::open(owner, plan)) return true;
    platform().MessageBox(owner, "Cannot open " + path_, "FILE ERROR", MB_OK | MB_ICONSTOP);
    return false;
}

void SavedScheduleSink::close(bool completed) {
    ScheduleFileSink::close(completed);
    if (completed && !written_)
        platform().MessageBox(owner_, "Cannot write " + path_, "FILE ERROR", MB_OK | MB_ICONSTOP);
}

}  // namespace qm
