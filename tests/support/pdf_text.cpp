#include "support/pdf_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>
#include <sstream>

#include "support/run_program.h"

namespace qm::test {

namespace {

std::string pdftotext_path() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = dir + "/pdftotext";
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    ADD_FAILURE() << "pdftotext is missing: install poppler-utils (make test does)";
    return "";
}

std::string run_pdftotext(const std::vector<std::string>& args) {
    const std::string tool = pdftotext_path();
    if (tool.empty()) return "";
    const ProgramResult r = run_program(tool, args);
    EXPECT_EQ(r.exit_status, 0) << r.err;
    return r.out;
}

}  // namespace

std::string pdf_text(const std::string& pdf) { return run_pdftotext({"-layout", pdf, "-"}); }

WordBox pdf_word(const std::string& pdf, const std::string& word) {
    const std::string html = run_pdftotext({"-bbox", pdf, "-"});
    WordBox box;
    std::smatch m;
    if (std::regex_search(html, m, std::regex("<page width=\"([0-9.]+)\""))) box.page_width = std::stod(m[1]);
    const std::regex word_re("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">" + word +
                             "</word>");
    if (std::regex_search(html, m, word_re)) {
        box.x_min = std::stod(m[1]);
        box.y_min = std::stod(m[2]);
        box.x_max = std::stod(m[3]);
        box.found = true;
    }
    return box;
}

}  // namespace qm::test
