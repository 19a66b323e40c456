#pragma once
// Reading one dialog field: the control's text as a number, accepted only within
// inclusive bounds; a refusal shows string-table entry `explain` under caption `s`.
// get_item reads the control and owns its message by the dialog; check_value, the
// accounts dialogs' form, is given the text and shows its message without owner;
// chk_f_item is given the number.
#include <cstdint>
#include <string>

#include "common/winsys/handles.h"

namespace qm {

// A float field: the text read as by atof, rounded to float; a text that is no
// number reads as 0. Returns 1 when stored, 0 when refused (field unchanged).
int16_t get_item(HWND hDlg, int value, float& var, int size, float lower, float upper, int explain,
                 const std::string& s);

// An int16 field: the text read as by atol; the bounds are truncated toward zero.
int16_t get_item(HWND hDlg, int value, int16_t& var, int size, float lower, float upper, int explain,
                 const std::string& s);

int16_t check_value(const std::string& st, float& var, float lower, float upper, int explain, const std::string& s);
int16_t check_value(const std::string& st, int16_t& var, float lower, float upper, int explain, const std::string& s);

// The calculators' form, on a number already read: 1 within the inclusive bounds,
// otherwise 0 after showing string `explain` under `caption` by the owner window.
int16_t chk_f_item(HWND hWnd, float value, float lower, float upper, int explain, const std::string& caption);

}  // namespace qm
