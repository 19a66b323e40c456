#include "planner/results/page_files.h"

#include <cerrno>
#include <fstream>
#include <vector>

#include "common/base/cfmt.h"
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

// Closes a page file; false (after the message) when its lines did not all reach it.
bool close_page(std::FILE* filep, const std::string& name) {
    const bool written = !std::ferror(filep);
    if (std::fclose(filep) == 0 && written) return true;
    file_message("Cannot write " + name, "FILE ERROR");
    return false;
}

std::FILE* open_page(int pageno) {
    const std::string name = page_file_name(pageno);
    std::FILE* filep = std::fopen(name.c_str(), "w");
    if (!filep) file_message(name, "FILE OPEN ERROR");
    return filep;
}

}  // namespace

std::string page_file_name(int pageno) { return cfmt("page%d", pageno); }

bool PrintFileSink::open(HWND owner, Plan& plan) {
    error_ = 0;
    file_ = std::fopen(PRINT_FILE, "w");
    if (!file_) {
        platform().MessageBox(owner, "Cannot open temporary print file", "FILE ERROR", MB_OK | MB_ICONSTOP);
        return false;
    }
    fill_list(plan, 0, file_);
    return true;
}

void PrintFileSink::close(bool completed) {
    // Pages cut from a print file with a gap would print a schedule with one.
    if (file_ && std::ferror(file_)) fail_with(EIO);
    if (file_ && std::fclose(file_) != 0) fail_with(errno);
    written_ = completed && file_ && error_ == 0;
    file_ = nullptr;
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
    std::ifstream file(PRINT_FILE);
    if (!file) {
        file_message(PRINT_FILE, "FILE OPEN ERROR");
        return 0;
    }
    std::FILE* filep = open_page(1);
    if (!filep) return 0;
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
            if (!close_page(filep, page_file_name(next_page - 1))) return 0;
            filep = open_page(next_page);
            if (!filep) return 0;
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
    if (!close_page(filep, page_file_name(next_page - 1))) return 0;
    return static_cast<int16_t>(next_page - 1);
}

}  // namespace qm
