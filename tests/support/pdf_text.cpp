/*
 * Runs poppler's command line tools on a PDF and turns their output into text, word boxes or
 * counts of dark dots. Each query starts a tool of its own and keeps nothing between calls. A
 * missing tool or a failing exit status is reported as a test failure, and the query then goes on
 * with whatever output there is.
 */
#include "support/pdf_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>
#include <sstream>

#include "support/run_program.h"

namespace qm::test {

namespace {

// Looks through the directories of PATH in order and takes the first one with an executable of
// this name, since run_program is given a path to start. Without a PATH it tries /usr/bin and then
// /bin.
std::string poppler_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = dir + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    ADD_FAILURE() << name << " is missing: install poppler-utils (make test does)";
    return "";
}

std::string run_poppler(const std::string& name, const std::vector<std::string>& args) {
    const std::string tool = poppler_path(name);
    if (tool.empty()) return "";
    const ProgramResult r = run_program(tool, args);
    EXPECT_EQ(r.exit_status, 0) << r.err;
    return r.out;
}

std::string run_pdftotext(const std::vector<std::string>& args) { return run_poppler("pdftotext", args); }

// Binary grey maps (P5, 8 bits), one after the other as pdftoppm writes them to its
// output: the count of dark dots within margin dots of the edges of each.
std::vector<int> margin_dots_of_greymaps(const std::string& maps, int margin) {
    std::vector<int> counts;
    std::istringstream in(maps);
    // Each map begins with its own header, so the loop reads header and dots in turn until no
    // further P5 follows.
    for (std::string magic; in >> magic && magic == "P5";) {
        int width = 0, height = 0, max = 0;
        in >> width >> height >> max;
        // Exactly one whitespace byte parts the header from the dots. Skipping more would swallow
        // dots whose value happens to be that of a blank or a line end.
        in.get();
        std::string dots(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), '\0');
        in.read(dots.data(), static_cast<std::streamsize>(dots.size()));
        int count = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // With a margin of 35 on a map 612 dots wide, columns 35 to 576 are inside, which
                // leaves 35 columns on either side.
                const bool inside = x >= margin && x < width - margin && y >= margin && y < height - margin;
                // The cast keeps bright dots bright: where char is signed, 255 would read as -1
                // and count as dark. Values from 250 up pass as paper.
                if (!inside && static_cast<unsigned char>(dots[static_cast<std::size_t>(y * width + x)]) < 250) ++count;
            }
        }
        counts.push_back(count);
    }
    return counts;
}

}  // namespace

std::string pdf_text(const std::string& pdf) { return run_pdftotext({"-layout", pdf, "-"}); }

std::string pdf_text(const std::string& pdf, int page) {
    const std::string n = std::to_string(page);
    return run_pdftotext({"-layout", "-f", n, "-l", n, pdf, "-"});
}

std::string pdf_raw_text(const std::string& pdf, int page) {
    const std::string n = std::to_string(page);
    return run_pdftotext({"-raw", "-f", n, "-l", n, pdf, "-"});
}

WordBox pdf_word(const std::string& pdf, const std::string& word) {
    const std::string html = run_pdftotext({"-bbox", pdf, "-"});
    WordBox box;
    std::smatch m;
    if (std::regex_search(html, m, std::regex("<page width=\"([0-9.]+)\""))) box.page_width = std::stod(m[1]);
    // The closing tag comes right after the word, so only a whole word matches, and the search
    // takes the first one in the output. When there is none, found stays false.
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

std::vector<PdfPage> pdf_pages(const std::string& pdf) {
    const std::string html = run_pdftotext({"-bbox", pdf, "-"});
    std::vector<PdfPage> pages;
    // One pattern for both kinds of tag, so that matches come in the order of the output and each
    // word follows its page. Groups 1 and 2 are set for a page, groups 3 to 7 for a word.
    const std::regex item(
        "<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|"
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), item); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[1].matched) {
            pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
        } else if (!pages.empty()) {
            // The text is group 7 but comes first in PdfWord; the four coordinates keep their
            // order.
            pages.back().words.push_back({m[7], std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), std::stod(m[6])});
        }
    }
    return pages;
}

std::vector<std::string> words_in_margin(const std::vector<PdfPage>& pages, double margin) {
    std::vector<std::string> found;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const PdfPage& page = pages[p];
        for (const PdfWord& w : page.words) {
            // A box that just touches the margin's inner edge is still clear of it: with margin 36
            // on a page 612 wide, x_min 36 and x_max 576 pass.
            if (w.x_min >= margin && w.y_min >= margin && w.x_max <= page.width - margin &&
                w.y_max <= page.height - margin)
                continue;
            std::ostringstream where;
            where << "page " << p + 1 << ": " << w.text << " at (" << w.x_min << ", " << w.y_min << ")-(" << w.x_max
                  << ", " << w.y_max << ")";
            found.push_back(where.str());
        }
    }
    return found;
}

std::vector<std::string> ink_in_margin(const std::string& pdf, double margin) {
    // At 72 dots per inch a dot is one point, so the margin serves as a count of dots unchanged.
    // For a margin of 36 the outer 35 dots are looked at.
    const std::string maps = run_poppler("pdftoppm", {"-gray", "-r", "72", pdf});
    // A dot that a line on the margin's edge touches through smoothing is not in it.
    const std::vector<int> counts = margin_dots_of_greymaps(maps, static_cast<int>(margin) - 1);
    std::vector<std::string> found;
    for (std::size_t p = 0; p < counts.size(); ++p)
        if (counts[p] > 0) found.push_back("page " + std::to_string(p + 1) + ": " + std::to_string(counts[p]) + " dots");
    return found;
}

}  // namespace qm::test
