/*
 * Turns a formatted number into money text: blanks and trailing foreign characters go first, then
 * commas are set between groups of three digits before the point. The padding that a
 * left-justified format adds is removed on the way.
 */
#include "common/base/money_text.h"
#include "common/base/cfmt.h"

#include <cstdio>

namespace qm {

void pack_string(std::string& s) {
    std::string packed;
    packed.reserve(s.size());
    for (char c : s) {
        if (c != ' ') packed += c;
    }
    const size_t cut = packed.find_first_not_of("$.-0123456789");
    // A value printed as "inf" is cut to nothing here and ends as a bare "$".
    if (cut != std::string::npos) packed.resize(cut);
    s = packed;
}

void dollarize(std::string& s, int pad) {
    pack_string(s);

    bool minus = false;
    // Without a point this stays 0, so the whole text is appended later with no commas.
    size_t to_dot = 0;
    const size_t dot = s.find('.');
    if (dot != std::string::npos) {
        to_dot = dot;
        minus = s.find('-') < dot;
    }
    // The sign is not a digit: "-123.45" has four characters before the point but gets (4 - 1 - 1)
    // / 3 = 0 commas, "1234.56" gets 1.
    const long groups = (static_cast<long>(to_dot) - 1 - (minus ? 1 : 0)) / 3;
    long no_commas = groups > 0 ? groups : 0;

    // Digits are gathered right to left so each separator lands after a full group of three.
    std::string reversed;
    reversed.reserve(to_dot + static_cast<size_t>(no_commas));
    int copied = 0;
    for (size_t i = to_dot; i > 0; --i) {
        reversed += s[i - 1];
        if (++copied == 3 && no_commas > 0) {
            reversed += ',';
            --no_commas;
            copied = 0;
        }
    }

    std::string result = pad ? " $" : "$";
    result.append(reversed.rbegin(), reversed.rend());
    result.append(s, to_dot, std::string::npos);
    s = result;
}

std::string money(float v, const char* format) {
    std::string s = cfmt(format, v);
    dollarize(s);
    return s;
}

}  // namespace qm
