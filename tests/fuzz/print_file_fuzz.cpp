// The print file reader (make_pages): any content gives page files of no more than 95
// counted lines besides one column header block, every page after the first beginning
// with that block, and no printed line lost or repeated.
#include <fstream>
#include <string>
#include <vector>

#include "common/winsys/headless_platform.h"
#include "fuzz_support.h"
#include "harnesses.h"
#include "planner/engine/schedule_marks.h"
#include "planner/results/page_files.h"

namespace qm::fuzz {

namespace {

std::vector<std::string> lines_of(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

bool counted(const std::string& l) { return l.rfind(SPECIAL_LEAD, 0) != 0; }

}  // namespace

int fuzz_print_file(const uint8_t* data, size_t size) {
    HeadlessPlatform quiet;
    put_input(PRINT_FILE, data, size);
    const int pages = make_pages();
    require(pages >= 1);
    int printed = 0;
    for (int p = 1; p <= pages; ++p) {
        const std::vector<std::string> page = lines_of(page_file_name(p));
        int n = 0;
        for (const std::string& l : page) n += counted(l);
        int headers = 0;
        for (std::size_t i = 0; i + 1 < page.size(); ++i)
            headers += page[i] == BOLD_ON && page[i + 1] == std::string(153, '-') && i + 2 < page.size() &&
                       page[i + 2].rfind("Age     Investment", 0) == 0;
        require(n - 4 * (headers > 0 ? 1 : 0) <= PAGE_LINES);
        if (p > 1) require(!page.empty() && page[0] == BOLD_ON);
        printed += n - 4 * headers;
    }
    int expected = 0;
    for (const std::string& l : lines_of(PRINT_FILE)) expected += counted(l) && l.rfind(HEADER_PLACE, 0) != 0;
    require(printed == expected);
    return 0;
}

}  // namespace qm::fuzz
