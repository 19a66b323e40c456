/*
 * Writes the text lines of the plot data file for one run. The functions keep no state between
 * calls and do not check their order, so the caller gives the file its shape: titles, then counts,
 * and for each point the balances before the flows, with the end marker last. The results of the
 * single writes are not looked at; a failure shows only in what finish_plot_file returns, so its
 * result must be checked before the commit.
 */
#include "plotdata/plot_writer.h"

#include "plotdata/plot_reader.h"

namespace qm {

namespace {

// A text line that keeps the file's line structure and fits a reader buffer of
// `chars` characters before the newline.
std::string line_text(const std::string& s, std::size_t chars) {
    // A line break inside a name would shift every later line of the file, so the text ends at the
    // first one; without one, substr takes the whole string.
    std::string t = s.substr(0, s.find_first_of("\r\n"));
    if (t.size() > chars) t.resize(chars);
    return t;
}

void write_line(std::FILE* f, const std::string& s) {
    std::fputs(s.c_str(), f);
    std::fputc('\n', f);
}

}  // namespace

std::unique_ptr<AtomicFileWriter> open_plot_file(const char* path, std::string* why) {
    auto file = std::make_unique<AtomicFileWriter>();
    if (file->open(path, WORKING_FILE)) return file;
    if (why) *why = file->why();
    return nullptr;
}

void write_plot_titles(std::FILE* f, int plot_type, const std::string& file_name, const std::string& date,
                       const std::string& time) {
    // The limit covers the prefix too: of 58 characters "File: " takes 6, which leaves 52 for the
    // name.
    const std::size_t title_chars = PLOT_TITLE_CHARS - 1;
    std::fprintf(f, "%d\n", plot_type);
    write_line(f, line_text("File: " + file_name, title_chars));
    write_line(f, line_text("Date: " + date, title_chars));
    write_line(f, line_text("Time: " + time, title_chars));
}

void write_plot_counts(std::FILE* f, float points, int accounts) {
    std::fprintf(f, "%.2f\n", points);
    std::fprintf(f, "%d\n", accounts);
}

void write_plot_account_name(std::FILE* f, const std::string& name) {
    write_line(f, line_text(name, PLOT_NAME_CHARS - 1));
}

void write_plot_account_amount(std::FILE* f, float amount) { std::fprintf(f, "%.2f\n", amount); }

void write_plot_balances(std::FILE* f, const PlotPoint& p) {
    // Ends in a blank instead of a newline, because write_plot_flows continues the same line: 7
    // values here, 13 there.
    std::fprintf(f, "%.2f %.2f %.2f %.2f %.2f %.2f %.2f ", p[COL_AGE], p[COL_I_SAVINGS], p[COL_TF_SAVINGS],
                 p[COL_RETIREMENT], p[COL_ASSET_ACCOUNTS], p[COL_EQUITY], p[COL_NET_WORTH]);
}

void write_plot_flows(std::FILE* f, const PlotPoint& p) {
    std::fprintf(f, "%.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f\n", p[COL_TOTAL_INCOMING],
                 p[COL_DEPOSITS], p[COL_TAXABLE_INCOME], p[COL_NON_TAXABLE_INCOME], p[COL_TOTAL_OUTGOING],
                 p[COL_WITHDRAWALS], p[COL_TAXES_PAID], p[COL_INTEREST_PAID], p[COL_PENALTIES_PAID], p[COL_LOANS],
                 p[COL_EQUITY_SOLD], p[COL_ASSETS_SOLD], p[COL_OTHER_LOAN_MORTGAGE]);
}

bool finish_plot_file(AtomicFileWriter& f) {
    std::fputs("Done\n", f.stream());
    std::fputs("899\n", f.stream());
    return f.prepare();
}

}  // namespace qm
