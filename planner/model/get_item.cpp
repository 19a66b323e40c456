/*
 * Turns typed text into a number and stores it only when it lies within the bounds. The get_item
 * and check_value forms differ in where the text comes from and which window owns the message, and
 * all of them end in check_typed. A refusal shows its message and returns 0, leaving the variable
 * as it was.
 */
#include "planner/model/get_item.h"

#include <cmath>
#include <optional>

#include "common/winsys/platform.h"
#include "planner/model/string_table.h"

namespace qm {

namespace {

int16_t refuse(HWND owner, int explain, const std::string& s) {
    platform().MessageBox(owner, load_string(explain), s, MB_OK | MB_ICONHAND);
    return 0;
}

bool within(float v, float lower, float upper) {
    // Written so that a NaN ("nan" is a number to strtod) fails the check too.
    return v >= lower && v <= upper;
}

}  // namespace

int16_t check_typed(HWND owner, const std::string& text, float& var, float lower, float upper, int explain,
                    const std::string& s, NumberForm form) {
    const std::optional<double> typed = typed_number(text, form);
    if (!typed) return refuse(owner, explain, s);
    // Rounded before the check, so the bounds apply to the value that is stored. A number too
    // large for a float becomes infinite and is refused.
    const float v = static_cast<float>(*typed);
    if (!std::isfinite(v) || !within(v, lower, upper)) return refuse(owner, explain, s);
    var = v;
    return 1;
}

int16_t check_typed(HWND owner, const std::string& text, int16_t& var, float lower, float upper, int explain,
                    const std::string& s, NumberForm form) {
    const std::optional<double> typed = typed_number(text, form);
    if (!typed) return refuse(owner, explain, s);
    // The whole value is checked, so a number beyond 16 bits cannot wrap into the bounds.
    const double d = std::trunc(*typed);
    // Keeps the conversion to long below within range where long has 32 bits, however wide the
    // caller's bounds are.
    constexpr double LONG_REACH = 2147483648.0;
    if (!(d >= std::trunc(static_cast<double>(lower)) && d <= std::trunc(static_cast<double>(upper))) ||
        std::fabs(d) >= LONG_REACH)
        return refuse(owner, explain, s);
    // Keeps the low 16 bits. Where the bounds allow 40000, it is stored as -25536; with an upper
    // bound of 100, a typed 70000 has already been refused and cannot arrive as 4464.
    var = static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned long>(static_cast<long>(d)) & 0xffffu));
    return 1;
}

int16_t get_item(HWND hDlg, int value, float& var, int size, float lower, float upper, int explain,
                 const std::string& s, NumberForm form) {
    return check_typed(hDlg, platform().GetDlgItemText(hDlg, value, size), var, lower, upper, explain, s, form);
}

int16_t get_item(HWND hDlg, int value, int16_t& var, int size, float lower, float upper, int explain,
                 const std::string& s, NumberForm form) {
    return check_typed(hDlg, platform().GetDlgItemText(hDlg, value, size), var, lower, upper, explain, s, form);
}

int16_t check_value(const std::string& st, float& var, float lower, float upper, int explain, const std::string& s,
                    NumberForm form) {
    return check_typed(0, st, var, lower, upper, explain, s, form);
}

int16_t check_value(const std::string& st, int16_t& var, float lower, float upper, int explain, const std::string& s,
                    NumberForm form) {
    return check_typed(0, st, var, lower, upper, explain, s, form);
}

int16_t chk_f_item(HWND hWnd, float value, float lower, float upper, int explain, const std::string& caption) {
    return within(value, lower, upper) ? 1 : refuse(hWnd, explain, caption);
}

}  // namespace qm
