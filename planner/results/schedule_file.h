#pragma once
// The schedule file a user keeps: the scenario description first, then the lines of a
// saving run. It is written through a temporary beside it and takes its name only when
// the run is complete and every write reached it, so a run or a write that fails leaves
// the old file as it was (error() says why).
#include <string>
#include <utility>

#include "common/base/atomic_file.h"
#include "common/winsys/platform.h"
#include "planner/engine/schedule_lines.h"

namespace qm {

class ScheduleFileSink : public FileSink {
public:
    explicit ScheduleFileSink(std::string path = "") : path_(std::move(path)) {}

    // Opens the file at the path and writes the description; false when no file can be
    // made there (nothing is shown).
    bool open(HWND owner) override;
    // A completed run puts the file in place (written() tells whether it could); any
    // other end discards it.
    void close(bool completed) override;
    // Why the last open or close failed.
    WriteFailure failure() const { return failure_; }

protected:
    std::string path_;

private:
    AtomicFileWriter writer_;
    WriteFailure failure_ = WriteFailure::none;
};

// The schedule file of a saving run in the window: the user names it with the save form
// of the file name dialog. Cancelling ends the run without a message, as a refused name
// or a No to the overwrite question does after its message (schedule_target.h); a file
// that cannot be made shows "Cannot open <name>" under "FILE ERROR".
class SavedScheduleSink : public ScheduleFileSink {
public:
    bool open(HWND owner) override;
    // A complete schedule that could not be put in place says "Cannot write <name>"
    // under "FILE ERROR"; the old file is left as it was.
    void close(bool completed) override;

private:
    HWND owner_ = 0;
};

}  // namespace qm
