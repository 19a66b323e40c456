#pragma once
// The text of a PDF file as poppler's pdftotext reads it (make test installs it).
#include <string>

namespace qm::test {

// The text in reading order with the page's layout kept (-layout); a test failure and
// an empty text when pdftotext is missing.
std::string pdf_text(const std::string& pdf);

// Where on its page a word's box lies, in points, from pdftotext -bbox.
struct WordBox {
    double page_width = 0;
    double x_min = 0, x_max = 0, y_min = 0;
    bool found = false;
};
WordBox pdf_word(const std::string& pdf, const std::string& word);

}  // namespace qm::test
