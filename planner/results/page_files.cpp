#include "planner/results/page_files.h"

#include <cerrno>
#include <sstream>
#include <vector>

#include "common/base/atomic_file.h"
#include "common/base/cfmt.h"
#include "common/base/file_read.h"
#include "common/base/money_text.h"
#include "common/base/text.h"
#include "planner/engine/schedule_marks.h"
#include "planner/model/state.h"
#include "planner/services/event_descriptions.h"
#include "planner/services/open_plan.h"

namespace qm {

const char* const PRINT_FILE = "./ptmpsch.dat";

namespace {

const std::string header_rule(153, '-');

void file_message(const std::string& text, const char* caption) {
    platform().MessageBox(planner.hWndMain, text, caption, MB_OK | MB_ICONSTOP);
}

// The print file and the pages are the program's working files: replaced by name, never
// followed through a link, and read only as regular files of a sensible length.
constexpr std::size_t PRINT_READ_LIMIT = 64 * 1024 * 1024;

void cannot_write(const std::string& name, const AtomicFileWriter& file) {
    file_message("Cannot write " + name + ": " + file.why(), "FILE ERROR");
}

// Puts a page file in place; false (after the message) when its lines did not all reach it.
bool close_page(AtomicFileWriter& page, const std::string& name) {
    if (page.commit()) return true;
    cannot_write(name, page);
    return false;
}

bool open_page(AtomicFileWriter& page, int pageno) {
    const std::string name = page_file_name(pageno);
    if (page.open(name, WORKING_FILE)) return true;
    file_message(name, "FILE OPEN ERROR");
    return false;
}

}  // namespace

std::string read_working_text(const std::string& path, std::string& why) {
    const FileRead r = read_whole_file(path, PRINT_READ_LIMIT);
    why = r.ok() ? "" : r.outcome == ReadOutcome::refused ? r.why : path;
    return r.bytes;
}

std::string page_file_name(int pageno) { return cfmt("page%d", pageno); }

bool PrintFileSink::open(HWND owner, Plan& plan) {
    start_run();
    written_ = false;
    if (!writer_.open(PRINT_FILE, WORKING_FILE)) {
        platform().MessageBox(owner, "Cannot open temporary print file", "FILE ERROR", MB_OK | MB_ICONSTOP);
        return false;
    }
    owner_ = owner;
    file_ = writer_.stream();
    fill_list(plan, 0, file_);
    return true;
}

void PrintFileSink::close(bool completed) {
    // Pages cut from a print file with a gap would print a schedule with one: such a file
    // never takes the name.
    const bool opened = file_ != nullptr;
    file_ = nullptr;
    if (!opened) return;
    if (!completed) {
        writer_.discard();
        return;
    }
    written_ = !error_ && writer_.commit();
    if (written_) return;
    writer_.discard();
    fail_with(writer_.error());
    platform().MessageBox(owner_, std::string("Cannot write ") + PRINT_FILE + ": " + writer_.why(), "FILE ERROR",
                          MB_OK | MB_ICONSTOP);
}

int16_t print_header(std::FILE* filep) {
    std::fprintf(filep, "%s\n", BOLD_ON);
    std::fprintf(filep, "%s\n", header_rule.c_str());
    std::fputs(
        "Age     Investment        Tax-Free      Vazarument        Assets            Equity       Liabilities"
        "      Net Worth\n",
        filep);
    std::fputs("         Accounts          Accounts      Accounts        Accounts          Accounts\n", filep);
    std::fprintf(filep, "%s\n", header_rule.c_str());
    std::fprintf(filep, "%s\n", BOLD_OFF);
    return 4;
}

// Lines are read whole, whatever their length, so that each counts once and a page
// never breaks inside one. A full page ends before the next line that prints (or the
// next header request): the marker lines in between go to the new page with it, so
// that a trailing bold-off mark never makes a page of nothing but the column header.
int16_t make_pages(int page_lines) {
    std::string why;
    std::istringstream file(read_working_text(PRINT_FILE, why));
    if (!why.empty()) {
        file_message(why, "FILE OPEN ERROR");
        return 0;
    }
    AtomicFileWriter page;
    if (!open_page(page, 1)) return 0;
    std::FILE* filep = page.stream();
    int lines = 1;
    int next_page = 2;
    // A column header request right below a page's header block would only repeat it.
    bool below_header = false;
    std::vector<std::string> held_marks;
    for (std::string line; std::getline(file, line);) {
        const bool marker = begins_with(line, SPECIAL_LEAD) && !begins_with(line, HEADER_PLACE);
        if (lines >= page_lines && marker) {
            held_marks.push_back(line);
            continue;
        }
        if (lines >= page_lines) {
            if (!close_page(page, page_file_name(next_page - 1)) || !open_page(page, next_page)) return 0;
            filep = page.stream();
            print_header(filep);
            lines = 6;
            ++next_page;
            below_header = true;
        }
        for (const std::string& mark : held_marks) std::fprintf(filep, "%s\n", mark.c_str());
        held_marks.clear();
        if (begins_with(line, HEADER_PLACE)) {
            if (!below_header) lines += print_header(filep);
            below_header = true;
            continue;
        }
        std::fprintf(filep, "%s\n", line.c_str());
        if (!marker) {
            ++lines;
            below_header = false;
        }
    }
    for (const std::string& mark : held_marks) std::fprintf(filep, "%s\n", mark.c_str());
    if (!close_page(page, page_file_name(next_page - 1))) return 0;
    return static_cast<int16_t>(next_page - 1);
}

}  // namespace qm
