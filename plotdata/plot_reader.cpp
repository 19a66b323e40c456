#include "plotdata/plot_reader.h"
#include "common/base/file_read.h"
#include "common/winsys/platform.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

namespace qm {

namespace {

// Reads the file line by line. A line is read whole, so that a line longer than the
// place it is stored in is cut there and never spills into the lines after it.
class LineReader {
public:
    explicit LineReader(std::FILE* f) : f_(f) {}  // nullptr: no lines

    // The next line without its newline, cut to `keep` characters; false at end of file.
    bool next(std::size_t keep) {
        line_.clear();
        int c = f_ ? std::fgetc(f_) : EOF;
        if (c == EOF) return false;
        for (; c != EOF && c != '\n'; c = std::fgetc(f_)) {
            if (line_.size() < keep) line_ += static_cast<char>(c);
        }
        return true;
    }

    // The next line of a point; false at end of file or at the end marker "Done".
    bool next_in_point() { return next(PLOT_LINE_CHARS) && line_.compare(0, 4, "Done") != 0; }

    const std::string& line() const { return line_; }

private:
    std::FILE* f_;
    std::string line_;
};

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Numbers are read the same in every locale: the writer uses "." as decimal point.
class NumberScanner {
public:
    explicit NumberScanner(const std::string& s) : p_(s.data()), end_(s.data() + s.size()) {}

    // Like the C library's %f: leading blanks skipped, an optional sign. Nothing is
    // stored when no number is there or it does not fit a float.
    bool next_float(float& value) {
        const char* q = start_of_number();
        float v = 0;
        const auto r = std::from_chars(q, end_, v, std::chars_format::general);
        if (r.ec != std::errc()) return false;
        p_ = r.ptr;
        value = v;
        return true;
    }

    // Like %d into a 16-bit field; a value beyond its range is held at the nearest bound.
    bool next_int16(int16_t& value) {
        const char* q = start_of_number();
        long long v = 0;
        const auto r = std::from_chars(q, end_, v);
        if (r.ec != std::errc()) return false;
        p_ = r.ptr;
        value = static_cast<int16_t>(
            std::clamp<long long>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
        return true;
    }

private:
    // from_chars takes neither blanks nor a '+' in front.
    const char* start_of_number() {
        while (p_ < end_ && is_blank(*p_)) ++p_;
        const char* q = p_;
        if (q + 1 < end_ && *q == '+' && q[1] != '-') ++q;
        return q;
    }

    const char* p_;
    const char* end_;
};

// A plot data file of 100 points of 50 accounts is about 100 KB; one of this length is none.
constexpr std::size_t PLOT_FILE_LIMIT = 16 * 1024 * 1024;

// The file read whole, so that a FIFO never holds the plotter up and a device never
// feeds it without end: only a regular file of at most PLOT_FILE_LIMIT bytes is read.
// *refusal, when given, gets the line that says why something else is not.
struct PlotFileText {
    bool read = false;
    std::string bytes;
};

PlotFileText read_plot_text(const std::string& path, std::string* refusal) {
    FileRead r = read_whole_file(path, PLOT_FILE_LIMIT);
    if (refusal && r.outcome == ReadOutcome::refused) *refusal = r.why;
    return {r.ok(), r.ok() ? std::move(r.bytes) : std::string()};
}

bool open_first_readable(const std::string& command_line, HWND owner, PlotFileText& text) {
    struct Attempt {
        const char* name;
        const char* complaint;
    };
    const Attempt attempts[] = {
        {PLOT_FILE_NAME, PLOT_FILE_NAME},
        {command_line.c_str(), command_line.c_str()},
        {PLOT_FILE_NAME, command_line.c_str()},
    };
    for (const Attempt& a : attempts) {
        std::string refusal;
        text = read_plot_text(a.name, &refusal);
        if (text.read) return true;
        platform().MessageBox(owner, refusal.empty() ? a.complaint : refusal, "FILE OPEN ERROR", MB_OK | MB_ICONHAND);
    }
    return false;
}

// The contents of a file read whole, through the reader's lines.
void read_text(const PlotFileText& text, PlotData& pd, PlotSelection& sel, const std::string& command_line);

void read_header_line(LineReader& in, int16_t& value) {
    if (in.next(PLOT_LINE_CHARS)) NumberScanner(in.line()).next_int16(value);
}

void read_header_line(LineReader& in, float& value) {
    if (in.next(PLOT_LINE_CHARS)) NumberScanner(in.line()).next_float(value);
}

// Titles and names keep their newline (the drawing leaves out the last character).
bool read_text_line(LineReader& in, std::size_t capacity, std::string& text) {
    if (!in.next(capacity - 1)) return false;
    text = in.line() + "\n";
    return true;
}

// One point: an amount line per account in the file (those beyond the ones kept are
// read and dropped), then the line of the 20 columns. False when the points end first.
bool read_point(LineReader& in, PlotData& pd, int p, int16_t accounts_in_file) {
    for (int a = 0; a < accounts_in_file; ++a) {
        if (!in.next_in_point()) return false;
        if (a < PLOT_MAX_ACCOUNTS) NumberScanner(in.line()).next_float(pd.accountamt[p][a]);
    }
    if (!in.next_in_point()) return false;
    NumberScanner columns(in.line());
    for (int col = 0; col < PLOT_COLUMNS; ++col)
        if (!columns.next_float(pd.data[p][col])) break;
    return true;
}

void read_contents(LineReader& in, PlotData& pd, PlotSelection& sel, const std::string& command_line) {
    pd.title1.clear();
    pd.title2.clear();
    pd.title3.clear();
    for (std::string& name : pd.accountname) name.clear();

    read_header_line(in, pd.plot_type_tmp);
    const int16_t asked = command_line_plot_type(command_line);
    sel.plot_type = asked ? asked : pd.plot_type_tmp;
    sel.zoomtmp = sel.plot_type;
    if (const char* title = plot_type_title(sel.plot_type)) sel.zoomtitle = title;

    read_text_line(in, PLOT_TITLE_CHARS, pd.title1);
    read_text_line(in, PLOT_TITLE_CHARS, pd.title2);
    read_text_line(in, PLOT_TITLE_CHARS, pd.title3);

    read_header_line(in, pd.no_of_points);
    int16_t accounts_in_file = pd.no_of_accounts;
    read_header_line(in, accounts_in_file);
    for (int a = 0; a < accounts_in_file; ++a) {
        std::string name;
        if (!read_text_line(in, PLOT_NAME_CHARS, name)) break;
        if (a < PLOT_MAX_ACCOUNTS) pd.accountname[a] = name;
    }
    pd.no_of_accounts = std::clamp<int16_t>(accounts_in_file, 0, PLOT_MAX_ACCOUNTS);

    // The announced count is compared as a float, so a fractional count is rounded up;
    // the count that stays is the number of points actually read.
    const float announced = pd.no_of_points;
    int p = 0;
    while (p < PLOT_MAX_POINTS && static_cast<float>(p) < announced && read_point(in, pd, p, accounts_in_file)) ++p;
    pd.no_of_points = static_cast<float>(p);
}

}  // namespace

int16_t command_line_plot_type(const std::string& command_line) {
    if (!command_line.empty() && command_line[0] >= '1' && command_line[0] <= '4')
        return static_cast<int16_t>(command_line[0] - '0');
    return 0;
}

const char* plot_type_title(int plot_type) {
    switch (plot_type) {
        case 1: return "NET WORTH";
        case 2: return "INCOMING / OUTGOING";
        case 3: return "INCOMING";
        case 4: return "OUTGOING";
        case 5: return "TAXES";
        default: return nullptr;
    }
}

int16_t read_datafile(PlotData& pd, PlotSelection& sel, const std::string& command_line, HWND owner) {
    PlotFileText text;
    if (!open_first_readable(command_line, owner, text)) return 0;
    read_text(text, pd, sel, command_line);
    return 1;
}

int16_t read_plot_file(const std::string& path, PlotData& pd, PlotSelection& sel) {
    const PlotFileText text = read_plot_text(path, nullptr);
    if (!text.read) return 0;
    read_text(text, pd, sel, "");
    return 1;
}

namespace {

void read_text(const PlotFileText& text, PlotData& pd, PlotSelection& sel, const std::string& command_line) {
    std::string bytes = text.bytes;
    // An empty file (or one no stream can be made of) reads as one that ends at once.
    std::FILE* f = bytes.empty() ? nullptr : fmemopen(bytes.data(), bytes.size(), "r");
    LineReader in(f);
    read_contents(in, pd, sel, command_line);
    if (f) std::fclose(f);
}

}  // namespace

}  // namespace qm
