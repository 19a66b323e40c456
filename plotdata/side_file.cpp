/*
 * Holds the reading and writing steps that the side files have in common. For reading,
 * open_side_file loads the bytes and puts a stream over them, SideLines takes lines from that
 * stream, and SideFields moves a pointer through one line, so its calls must follow the order of
 * the fields. For writing, write_side_file turns away unfit data before anything touches the disk.
 * The fault functions return a phrase that the caller puts after the name of the value.
 */
#include "plotdata/side_file.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "common/base/atomic_file.h"
#include "common/base/cfmt.h"
#include "common/base/file_read.h"

namespace qm {

SideFile open_side_file(const std::string& path, std::size_t limit, std::string& why) {
    SideFile f;
    FileRead file = read_regular_file(path, limit);
    if (file.outcome == ReadOutcome::cannot_open) why = file.why;
    if (file.outcome == ReadOutcome::refused) why = "it is not a regular file";
    if (file.ok() && file.bytes.size() > limit) why = "it is longer than any such file";
    if (file.ok() && file.bytes.empty()) why = "it is empty";  // fmemopen takes no empty buffer
    // why doubles as the failure flag, so the caller must pass it in empty: text left in it would
    // refuse a good file.
    if (!why.empty()) return f;
    f.bytes = std::move(file.bytes);
    // The stream reads from f.bytes itself, so the bytes must outlive it; SideFile declares them
    // first, which closes the stream before they go.
    f.stream.reset(fmemopen(f.bytes.data(), f.bytes.size(), "r"));
    if (!f.stream) why = std::strerror(errno ? errno : ENOMEM);
    return f;
}

bool SideLines::next() {
    line_.clear();
    too_long_ = false;
    int c = std::fgetc(f_);
    if (c == EOF) return false;
    ++number_;
    for (; c != EOF && c != '\n'; c = std::fgetc(f_)) {
        // One character more than the limit is kept, to leave room for a '\r'. With a limit of
        // 120, a line of 120 characters and "\r\n" stores 121, loses the '\r' below and passes;
        // 121 characters without a '\r' are too long.
        if (line_.size() < limit_ + 1)
            line_ += static_cast<char>(c);
        else
            too_long_ = true;
    }
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    if (line_.size() > limit_) too_long_ = true;
    return true;
}

std::string SideLines::at(const char* what) const { return cfmt("line %d %s", number_, what); }

bool SideFields::word(const char*& start) {
    while (p_ < end_ && *p_ == ' ') ++p_;
    start = p_;
    while (p_ < end_ && *p_ != ' ') ++p_;
    return start != p_;
}

bool SideFields::next_optional(std::optional<float>& value) {
    const char* before = p_;
    const char* start = nullptr;
    if (word(start) && p_ - start == 1 && *start == '-') {
        value.reset();
        return true;
    }
    // Goes back to the start of the field so that next() reads it again as a number; "-5" comes
    // this way, being longer than a lone "-".
    p_ = before;
    float v = 0;
    if (!next(v)) return false;
    value = v;
    return true;
}

bool SideFields::rest(std::string& text) {
    // Skips exactly one blank. A second one stays in the text, where side_text_fault then refuses
    // it as a leading blank.
    if (p_ >= end_ || *p_ != ' ' || p_ + 1 >= end_) return false;
    text.assign(p_ + 1, end_);
    p_ = end_;
    return true;
}

bool SideFields::at_end() {
    while (p_ < end_ && *p_ == ' ') ++p_;
    return p_ == end_;
}

std::string side_format_fault(SideLines& in, const char* format) {
    if (!in.next()) return "it is empty";
    if (in.too_long() || in.line() != format) return std::string("line 1 is not \"") + format + "\"";
    return "";
}

bool write_side_file(const std::string& path, const std::string& fault, const char* what,
                     const std::function<std::string()>& text, std::string* why) {
    if (!fault.empty()) {
        if (why) *why = std::string(what) + " is unfit: " + fault;
        return false;
    }
    return write_file_atomically(path, text(), WORKING_FILE, nullptr, why);
}

std::string side_text_fault(const std::string& text, std::size_t limit) {
    if (text.empty()) return "is empty";
    if (text.size() > limit) return cfmt("is longer than %zu characters", limit);
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return "holds a control character";
    }
    if (text.front() == ' ' || text.back() == ' ') return "begins or ends with a blank";
    return "";
}

std::string side_money_fault(float v) {
    if (!std::isfinite(v)) return "is not a finite number";
    if (std::fabs(v) > SIDE_MONEY_LIMIT) return "lies beyond 1e15 either side of 0";
    return "";
}

std::string side_file_beside(const std::string& plot_file, const char* name) {
    // For a bare file name the parent path is empty, and the result is name alone.
    return (std::filesystem::path(plot_file).parent_path() / name).string();
}

}  // namespace qm
