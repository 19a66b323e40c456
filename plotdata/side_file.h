#pragma once
// What the files beside plotinf.tmp share (the range, the compared plans, the start years,
// the sensitivity): they are text with one record a line, written whole by the planner and
// read strictly by the plotter. A reader opens its file through open_side_file, takes it
// line by line through SideLines and its numbers through SideFields, and refuses the whole
// file for the first rule it breaks, with that one reason.
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// The largest amount of money any of these files holds, either side of 0: it keeps every
// line within its limit, and no graph needs more.
constexpr float SIDE_MONEY_LIMIT = 1e15f;
// The ages these files hold lie from 0 to this.
constexpr float SIDE_MAX_AGE = 200;

struct SideFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// A side file read whole into memory, as a stream over its bytes.
struct SideFile {
    std::string bytes;
    std::unique_ptr<std::FILE, SideFileCloser> stream;
};

// Reads the file without waiting on a FIFO and never without end (/dev/zero): only a
// regular file of at most `limit` bytes; none, with the reason in why ("it is not a
// regular file", "it is longer than any such file", or the system's), otherwise.
SideFile open_side_file(const std::string& path, std::size_t limit, std::string& why);

// The longest file of at most `lines` lines of at most `line_chars` characters, each with
// its "\r\n".
constexpr std::size_t side_file_limit(std::size_t line_chars, std::size_t lines) { return (line_chars + 2) * lines; }

// The file line by line, each read whole but kept only up to `limit` characters, so that a
// line without end costs no memory.
class SideLines {
public:
    SideLines(std::FILE* f, std::size_t limit) : f_(f), limit_(limit) {}

    // The next line without its line end ("\n" or "\r\n", or none at the end of the file);
    // false at end of file.
    bool next();

    const std::string& line() const { return line_; }
    bool too_long() const { return too_long_; }
    int number() const { return number_; }
    // "line N WHAT", for a refusal.
    std::string at(const char* what) const;

private:
    std::FILE* f_;
    std::size_t limit_;
    std::string line_;
    bool too_long_ = false;
    int number_ = 0;
};

// The fields of a line, separated by blanks; each number must be one whole number of its
// type, "-" stands for a value that is not there.
class SideFields {
public:
    explicit SideFields(const std::string& s) : p_(s.data()), end_(s.data() + s.size()) {}

    template <typename T>
    bool next(T& value);
    bool next_optional(std::optional<float>& value);
    // After the fields: one blank, then the rest of the line as it stands (at least one character).
    bool rest(std::string& text);
    bool at_end();

private:
    bool word(const char*& start);

    const char* p_;
    const char* end_;
};

// Reads path with read_lines(lines, into) and hands the result to data only when
// read_lines found no fault; otherwise false with the one reason (data untouched).
template <typename Data, typename ReadLines>
bool read_side_file(const std::string& path, std::size_t file_limit, std::size_t line_limit, Data& data,
                    std::string& error, ReadLines read_lines);

// "" when the next line is the format line `format`, else the refusal.
std::string side_format_fault(SideLines& in, const char* format);

// The lines after the header, each parsed into one more row by parse(line, row); the
// refusal for a line too long, one too many (more than max_rows `what`) or one parse
// does not take ("line N " + not_a_row); "" when every line was taken.
template <typename Row, typename Parse>
std::string read_side_rows(SideLines& in, std::vector<Row>& rows, int max_rows, const char* what, const char* not_a_row,
                           Parse parse);

// Writes the text that text() makes through the atomic writer as a working file (whole
// or not at all, replaced by name, not synced), unless fault says the data is unfit ("<what> is unfit: <fault>" in why then).
bool write_side_file(const std::string& path, const std::string& fault, const char* what,
                     const std::function<std::string()>& text, std::string* why);

// What makes a name or label unfit for its line: empty, longer than `limit` characters,
// a control character, or a blank at either end; empty when it is fit.
std::string side_text_fault(const std::string& text, std::size_t limit);

// "is not a finite number" or "lies beyond ±1e15" for an unfit amount; empty when it is fit.
std::string side_money_fault(float v);

// The file `name` in the directory of the plot data file plot_file.
std::string side_file_beside(const std::string& plot_file, const char* name);

}  // namespace qm

#include "plotdata/side_file_impl.h"
