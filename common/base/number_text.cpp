#include "common/base/number_text.h"

#include <cctype>
#include <cstdlib>

namespace qm {

namespace {

bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool blank(char c) { return c == ' ' || c == '\t'; }

// Reads a run of digits into out; the count read.
std::size_t digits(const std::string& s, std::size_t& at, std::string& out) {
    const std::size_t from = at;
    while (at < s.size() && digit(s[at])) out += s[at++];
    return at - from;
}

// The whole part of a money text: digits, or 1 to 3 digits followed by groups of a comma
// and exactly three digits. False for a comma out of place.
bool grouped_whole_part(const std::string& s, std::size_t& at, std::string& out) {
    const std::size_t first = digits(s, at, out);
    if (at >= s.size() || s[at] != ',') return true;
    if (first < 1 || first > 3) return false;
    while (at < s.size() && s[at] == ',') {
        ++at;
        if (digits(s, at, out) != 3) return false;
    }
    return true;
}

}  // namespace

std::optional<double> typed_number(const std::string& text, NumberForm form) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    if (begin == end) return 0.0;
    const std::string s = text.substr(begin, end - begin);
    const bool money = form == NumberForm::Money;

    std::size_t at = 0;
    std::string number;  // the text strtod reads: sign, digits, point, exponent
    bool sign = false;
    auto take_sign = [&] {
        if (sign || at >= s.size() || (s[at] != '-' && s[at] != '+')) return;
        sign = true;
        number += s[at++];
    };
    take_sign();
    if (money && at < s.size() && s[at] == '$') {
        ++at;
        take_sign();
    }
    std::size_t mantissa = 0;
    const std::size_t before = number.size();
    if (money) {
        if (!grouped_whole_part(s, at, number)) return std::nullopt;
    } else {
        digits(s, at, number);
    }
    mantissa += number.size() - before;
    if (at < s.size() && s[at] == '.') {
        number += s[at++];
        mantissa += digits(s, at, number);
    }
    if (mantissa == 0) return std::nullopt;
    if (at < s.size() && (s[at] == 'e' || s[at] == 'E')) {
        number += s[at++];
        if (at < s.size() && (s[at] == '-' || s[at] == '+')) number += s[at++];
        if (digits(s, at, number) == 0) return std::nullopt;
    }
    if (at != s.size()) return std::nullopt;
    return std::strtod(number.c_str(), nullptr);
}

}  // namespace qm
