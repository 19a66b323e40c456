#pragma once
// Reading one dialog field: the control's text as a number, accepted only within
// inclusive bounds; a refusal shows string-table entry `explain` under caption `s`.
// get_item reads the control and owns its message by the dialog; check_value, the
// accounts dialogs' form, is given the text and shows its message without owner;
// chk_f_item is given the number.
#include <cstdint>
#include <string>

#include "common/base/number_text.h"
#include "common/winsys/handles.h"

namespace qm {

// A float field: the text read as a number of the given form (typed_number), rounded to
// float; an empty field reads as 0. A text that is not wholly a number is refused with the
// same message as a value out of bounds. Returns 1 when stored, 0 when refused (field
// unchanged).
int16_t get_item(HWND hDlg, int value, float& var, int size, float lower, float upper, int explain,
                 const std::string& s, NumberForm form = NumberForm::Plain);

// An int16 field: the number's whole part ("30.9" is 30); the bounds are truncated toward zero.
int16_t get_item(HWND hDlg, int value, int16_t& var, int size, float lower, float upper, int explain,
                 const std::string& s, NumberForm form = NumberForm::Plain);

int16_t check_value(const std::string& st, float& var, float lower, float upper, int explain, const std::string& s,
                    NumberForm form = NumberForm::Plain);
int16_t check_value(const std::string& st, int16_t& var, float lower, float upper, int explain, const std::string& s,
                    NumberForm form = NumberForm::Plain);

// get_item's reading of a text already read, its message owned by `owner`.
int16_t check_typed(HWND owner, const std::string& text, float& var, float lower, float upper, int explain,
                    const std::string& s, NumberForm form);
int16_t check_typed(HWND owner, const std::string& text, int16_t& var, float lower, float upper, int explain,
                    const std::string& s, NumberForm form);

// The calculators' form, on a number already read: 1 within the inclusive bounds,
// otherwise 0 after showing string `explain` under `caption` by the owner window.
int16_t chk_f_item(HWND hWnd, float value, float lower, float upper, int explain, const std::string& caption);

}  // namespace qm
