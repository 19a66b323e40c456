#pragma once
// Reading one dialog field: the control's text as a number, accepted only within
// inclusive bounds; a refusal shows string-table entry `explain` under caption `s`.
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

}  // namespace qm
