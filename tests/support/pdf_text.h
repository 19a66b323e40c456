#pragma once
// The text of a PDF file as poppler's pdftotext reads it (make test installs it).
#include <string>
#include <vector>

namespace qm::test {

// The text in reading order with the page's layout kept (-layout); a test failure and
// an empty text when pdftotext is missing.
std::string pdf_text(const std::string& pdf);
// The same of one page (from 1).
std::string pdf_text(const std::string& pdf, int page);
// One page's text in the order it was drawn, words one blank apart (-raw): for phrases
// whose blanks the layout may widen.
std::string pdf_raw_text(const std::string& pdf, int page);

// Where on its page a word's box lies, in points, from pdftotext -bbox.
struct WordBox {
    double page_width = 0;
    double x_min = 0, x_max = 0, y_min = 0;
    bool found = false;
};
WordBox pdf_word(const std::string& pdf, const std::string& word);

// Every page of a PDF with its size and the boxes of its words, in points from the
// page's top left, from pdftotext -bbox (an empty list, after a failure, when the file
// cannot be read).
struct PdfWord {
    std::string text;
    double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
};
struct PdfPage {
    double width = 0, height = 0;
    std::vector<PdfWord> words;
};
std::vector<PdfPage> pdf_pages(const std::string& pdf);

// The pages' words that reach into the margin, as "page N: WORD at (x, y)-(x, y)".
std::vector<std::string> words_in_margin(const std::vector<PdfPage>& pages, double margin);

// The pages where anything is drawn within margin points of an edge, rasterised at 72
// dots per inch by pdftoppm: "page N: M dots", for each page that has any.
std::vector<std::string> ink_in_margin(const std::string& pdf, double margin);

}  // namespace qm::test
