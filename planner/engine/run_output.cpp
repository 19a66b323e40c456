#include "planner/engine/run_output.h"

#include <utility>

namespace qm {

namespace {
RunOutputSetup installed;
}

void set_run_output_setup(RunOutputSetup setup) { installed = std::move(setup); }

RunOutputSetup run_output_setup() { return installed; }

std::FILE* open_run_output(HWND hDlg, int16_t mode) { return installed ? installed(hDlg, mode) : nullptr; }

}  // namespace qm
