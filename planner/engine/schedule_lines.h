#pragma once
// Where the lines of a run and of the scenario description go: list 101 of a dialog
// (mode 0) or an output file (modes 1 and 2).
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/winsys/handles.h"
#include "planner/engine/run_sink.h"

namespace qm {

constexpr int SCHEDULE_LIST = 101;

// Where send_item puts its line.
constexpr int16_t RUN_LIST = 0;      // list 101 of hDlg
constexpr int16_t RUN_SCHEDULE = 1;  // the schedule file
constexpr int16_t RUN_PRINT = 2;     // the print file

// A list of a dialog. The header request "??" is dropped; a dialog without the list
// reads nothing. After a completed run the list shows its first line (at_top) or its last.
class ListSink : public LineSink {
public:
    explicit ListSink(HWND hDlg, int list = SCHEDULE_LIST, bool at_top = false);
    void close(bool completed) override;
    bool reads() const override { return reads_; }
    int16_t line(const std::string& text) override;

private:
    HWND hDlg_;
    int list_;
    bool at_top_;
    bool reads_;
};

// An open text file: two empty lines go before the header request, and the marks are
// kept. Without a file it reads nothing, and a run into it ends at start-up. A sink that
// makes its own file opens it in open() and sets written_ in close(); a write that
// failed is remembered, so that such a sink never puts a file with a gap in place.
class FileSink : public LineSink {
public:
    explicit FileSink(std::FILE* file = nullptr) : file_(file) { renew(); }
    bool open(HWND owner, Plan& plan) override;
    bool reads() const override { return file_ != nullptr; }
    int16_t line(const std::string& text) override;

    // Whether the last run into the sink completed its file.
    bool written() const { return written_; }
    // The errno of the first write (or open, or publishing) of the last run that
    // failed; 0 when none did.
    int error() const { return error_; }
    bool failed() const override { return error_ != 0; }
    void number_stop(float, const std::string& line) override { number_stop_ = line; }
    // The line of the last run's stop at a figure that was no finite number; empty when
    // it made none.
    const std::string& number_stop_line() const { return number_stop_; }

protected:
    void put_mark(const char* mark) override;
    // What a sink's open does first: nothing of an earlier run is kept.
    void start_run() {
        error_ = 0;
        number_stop_.clear();
    }
    // Notes the reason of a failure; the first one is kept.
    void fail_with(int error);

    std::FILE* file_;
    bool written_ = false;
    int error_ = 0;
    std::string number_stop_;

private:
    void put(const char* text);
};

int16_t send_item(int16_t mode, std::FILE* ofile, HWND hDlg, int value, const std::string& item);
void send_mo_item(HWND hDlg, int value, const std::string& item);

}  // namespace qm
