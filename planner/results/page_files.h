#pragma once
// The print file of a printing run and the page files cut from it: ./ptmpsch.dat holds
// the scenario description and the schedule with its marker lines (schedule_marks.h:
// bold on, bold off, the column header's place); page1, page2, ... hold at most 95 counted
// lines each (in landscape the lines that fit), every page after the first beginning
// with the column header block.
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/base/atomic_file.h"
#include "common/winsys/platform.h"
#include "planner/engine/schedule_lines.h"

namespace qm {

extern const char* const PRINT_FILE;  // "./ptmpsch.dat"
constexpr int PAGE_LINES = 95;

// "page%d"
std::string page_file_name(int pageno);

// The output of a printing run: the print file, replaced, with the scenario description
// first. It is a working file of the printing, not one the user keeps.
class PrintFileSink : public FileSink {
public:
    // False (after "Cannot open temporary print file") when it cannot be opened.
    bool open(HWND owner, Plan& plan) override;
    // A completed run puts the file in place; one that could not says "Cannot write
    // ./ptmpsch.dat: <reason>" under "FILE ERROR", and the old file stays.
    void close(bool completed) override;

private:
    AtomicFileWriter writer_;
    HWND owner_ = 0;
};

// The text of the print file or a page file; empty, with the line to show in why (the
// name, or what is wrong with what stands there), when it cannot be read.
std::string read_working_text(const std::string& path, std::string& why);

// Writes the column header block (six lines, four of them printed); returns 4.
int16_t print_header(std::FILE* filep);

// Cuts the print file into page files of at most page_lines counted lines; returns
// their number, or 0 (after its message) when a file cannot be opened or written.
int16_t make_pages(int page_lines = PAGE_LINES);

}  // namespace qm
