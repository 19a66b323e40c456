#pragma once
// quillgrf --print: the graph that --export would draw, printed as Print Graph prints
// it, without any window.
namespace qm {

// The whole run. Returns the exit status: 0 when the page was handed to the printer,
// 2 on a bad option, an unreadable data file or a print that failed (one line on
// standard error; the PDF printer also tells there where its file went).
int run_print(int argc, char** argv);

}  // namespace qm
