// Reading plotrange.tmp strictly: a line longer than any the writer makes, a number that
// is not one, or data that breaks the file's rules refuses the whole file.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

#include "common/base/cfmt.h"
#include "common/base/file_read.h"
#include "plotdata/range_file.h"

namespace qm {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The file line by line, each read whole but kept only up to RANGE_LINE_CHARS, so that a
// line without end costs no memory.
class RangeLines {
public:
    explicit RangeLines(std::FILE* f) : f_(f) {}

    // The next line without its line end ("\n" or "\r\n"); false at end of file.
    bool next() {
        line_.clear();
        too_long_ = false;
        int c = std::fgetc(f_);
        if (c == EOF) return false;
        ++number_;
        for (; c != EOF && c != '\n'; c = std::fgetc(f_)) {
            if (line_.size() < RANGE_LINE_CHARS + 1)
                line_ += static_cast<char>(c);
            else
                too_long_ = true;
        }
        if (!line_.empty() && line_.back() == '\r') line_.pop_back();
        if (line_.size() > RANGE_LINE_CHARS) too_long_ = true;
        return true;
    }

    const std::string& line() const { return line_; }
    bool too_long() const { return too_long_; }
    int number() const { return number_; }

private:
    std::FILE* f_;
    std::string line_;
    bool too_long_ = false;
    int number_ = 0;
};

// The numbers of a line, separated by blanks; each must be one whole number of its type.
class Fields {
public:
    explicit Fields(const std::string& s) : p_(s.data()), end_(s.data() + s.size()) {}

    template <typename T>
    bool next(T& value) {
        while (p_ < end_ && *p_ == ' ') ++p_;
        const char* start = p_;
        while (p_ < end_ && *p_ != ' ') ++p_;
        if (start == p_) return false;
        T v{};
        const auto r = std::from_chars(start, p_, v);
        if (r.ec != std::errc() || r.ptr != p_) return false;
        value = v;
        return true;
    }

    bool at_end() {
        while (p_ < end_ && *p_ == ' ') ++p_;
        return p_ == end_;
    }

private:
    const char* p_;
    const char* end_;
};

bool parse_counts(const std::string& line, RangeData& d) {
    Fields f(line);
    return f.next(d.paths) && f.next(d.seed) && f.next(d.chance) && f.at_end();
}

bool parse_row(const std::string& line, RangeRow& r) {
    Fields f(line);
    return f.next(r.age) && f.next(r.p10) && f.next(r.p25) && f.next(r.p50) && f.next(r.p75) && f.next(r.p90) &&
           f.next(r.solvent) && f.at_end();
}

// The reason the file is not a range file, or empty.
std::string read_lines(RangeLines& in, RangeData& d) {
    auto at = [&](const char* what) { return cfmt("line %d %s", in.number(), what); };
    if (!in.next()) return "it is empty";
    if (in.too_long() || in.line() != RANGE_FILE_FORMAT)
        return std::string("line 1 is not \"") + RANGE_FILE_FORMAT + "\"";
    if (!in.next()) return "it holds no ages";
    if (in.too_long() || !parse_counts(in.line(), d)) return at("is not the paths, seed and chance");
    while (in.next()) {
        if (in.too_long()) return at("is too long");
        if (d.rows.size() == static_cast<std::size_t>(RANGE_MAX_ROWS))
            return cfmt("it holds more than %d ages", RANGE_MAX_ROWS);
        RangeRow r;
        if (!parse_row(in.line(), r)) return at("is not an age with five percentiles and a share");
        d.rows.push_back(r);
    }
    return range_data_fault(d);
}

}  // namespace

// The longest file that keeps the rules: every line at its longest with its "\r\n".
constexpr std::size_t RANGE_FILE_LIMIT = (RANGE_LINE_CHARS + 2) * (RANGE_MAX_ROWS + 2);

bool read_range_file(const std::string& path, RangeData& data, std::string& error) {
    // Read whole first, without waiting on a FIFO and never without end (/dev/zero).
    FileRead file = read_regular_file(path, RANGE_FILE_LIMIT);
    std::string refusal;
    if (file.outcome == ReadOutcome::cannot_open) refusal = file.why;
    if (file.outcome == ReadOutcome::refused) refusal = "it is not a regular file";
    if (file.ok() && file.bytes.empty()) refusal = "it is empty";
    if (file.ok() && file.bytes.size() > RANGE_FILE_LIMIT) refusal = "it is longer than any range file";
    if (!refusal.empty()) {
        error = refusal;
        return false;
    }
    const std::unique_ptr<std::FILE, FileCloser> f(fmemopen(file.bytes.data(), file.bytes.size(), "r"));
    if (!f) {
        error = std::strerror(errno ? errno : ENOMEM);
        return false;
    }
    RangeLines in(f.get());
    RangeData read;
    std::string fault = read_lines(in, read);
    if (std::ferror(f.get())) fault = std::strerror(errno ? errno : EIO);
    if (!fault.empty()) {
        error = fault;
        return false;
    }
    data = std::move(read);
    return true;
}

}  // namespace qm
