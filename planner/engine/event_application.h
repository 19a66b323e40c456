#pragma once
// One scenario event applied to one projected year.
#include <cstdint>

#include "common/winsys/handles.h"

namespace qm {

// Starts event i when its start age is reached, then does its part of the year:
// moves money, pays and pays off loans and mortgages, sells, changes rates.
void init_stuff(int i, int16_t mode, HWND hDlg);

}  // namespace qm
