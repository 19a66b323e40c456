/*
 * Drives the reading of a side file from path to checked data. read_side_file opens the file, lets
 * read_lines fill a fresh Data and moves it to the caller only at the very end, which is why a
 * refused file leaves the old data as it was. The read_lines functions use read_side_rows for the
 * rows, whose parse functions call SideFields::next for each number.
 */
#pragma once
// The templates of side_file.h.
#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

namespace qm {

template <typename T>
bool SideFields::next(T& value) {
    const char* start = nullptr;
    if (!word(start)) return false;
    T v{};
    const auto r = std::from_chars(start, p_, v);
    // The number must use up the whole word: "12x" is refused, and so is "1.5" for an int, where
    // parsing stops at the point.
    if (r.ec != std::errc() || r.ptr != p_) return false;
    value = v;
    return true;
}

template <typename Row, typename Parse>
std::string read_side_rows(SideLines& in, std::vector<Row>& rows, int max_rows, const char* what, const char* not_a_row,
                           Parse parse) {
    while (in.next()) {
        if (in.too_long()) return in.at("is too long");
        // Checked before the row is added, so exactly max_rows rows pass and the next line is
        // refused.
        if (rows.size() == static_cast<std::size_t>(max_rows))
            return "it holds more than " + std::to_string(max_rows) + " " + what;
        Row r;
        if (!parse(in.line(), r)) return in.at(not_a_row);
        rows.push_back(std::move(r));
    }
    return "";
}

template <typename Data, typename ReadLines>
bool read_side_file(const std::string& path, std::size_t file_limit, std::size_t line_limit, Data& data,
                    std::string& error, ReadLines read_lines) {
    std::string why;
    const SideFile f = open_side_file(path, file_limit, why);
    if (!f.stream) {
        error = why;
        return false;
    }
    SideLines in(f.stream.get(), line_limit);
    Data read;
    errno = 0;
    std::string fault = read_lines(in, read);
    // A read error looks like the end of the file to SideLines, so it replaces whatever fault
    // read_lines reported.
    if (std::ferror(f.stream.get())) fault = std::strerror(errno ? errno : EIO);
    if (!fault.empty()) {
        error = fault;
        return false;
    }
    data = std::move(read);
    return true;
}

}  // namespace qm
