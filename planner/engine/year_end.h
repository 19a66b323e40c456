#pragma once
// The settlement that closes each projected year.
#include <cstdint>

#include "common/winsys/handles.h"

namespace qm {

// Interest, growth and value changes, taxes and penalties, the year's summary lines and
// the year's flows in the plot data file. age1 is the projected age, age2 the start age.
void do_year_end(HWND hDlg, int16_t mode, float age1, float age2);

}  // namespace qm
