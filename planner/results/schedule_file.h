#pragma once
// The schedule file a user keeps: the scenario description first, then the lines of a
// saving run; or, as CSV, the rows of the run (schedule_csv.h) and nothing else. It is
// written through a temporary beside it and takes its name only when the run is complete
// and every write reached it, so a run or a write that fails leaves the old file as it
// was (error() says why).
#include <string>
#include <utility>

#include "common/base/atomic_file.h"
#include "common/winsys/platform.h"
#include "planner/engine/schedule_lines.h"

namespace qm {

enum class ScheduleForm { text, csv };

class ScheduleFileSink : public FileSink {
public:
    explicit ScheduleFileSink(std::string path = "", ScheduleForm form = ScheduleForm::text)
        : path_(std::move(path)), form_(form) {}

    // Opens the file at the path and writes the description; false when no file can be
    // made there (nothing is shown).
    bool open(HWND owner, Plan& plan) override;
    // A completed run puts the file in place (written() tells whether it could); any
    // other end discards it.
    void close(bool completed) override;
    // The CSV form's rows; the text form makes its lines of them.
    void row(const RowBalances& balances) override;
    // Why the last open or close failed.
    WriteFailure failure() const { return failure_; }

protected:
    std::string path_;
    ScheduleForm form_;

private:
    void put_csv(const std::string& text);

    AtomicFileWriter writer_;
    std::FILE* csv_ = nullptr;  // the CSV form's open file; file_ stays empty, so no line is made
    bool csv_header_ = false;   // written, before the first row
    WriteFailure failure_ = WriteFailure::none;
};

// The schedule file of a saving run in the window: the user names it with the save form
// of the file name dialog; a name ending in ".csv" (in any case) gets the CSV form.
// Cancelling ends the run without a message, as a refused name or a No to the overwrite
// question does after its message (schedule_target.h); a file that cannot be made shows
// "Cannot open <name>" under "FILE ERROR".
class SavedScheduleSink : public ScheduleFileSink {
public:
    bool open(HWND owner, Plan& plan) override;
    // A complete schedule that could not be put in place says "Cannot write <name>"
    // under "FILE ERROR"; the old file is left as it was.
    void close(bool completed) override;

private:
    HWND owner_ = 0;
};

}  // namespace qm
