#pragma once
// The output file of a saving run (mode 1) or a printing run (mode 2) is set up by the
// caller of the run: it chooses and opens the file and writes the scenario description
// first. The run then writes its lines into it and closes it at its end.
#include <cstdint>
#include <cstdio>
#include <functional>

#include "common/winsys/handles.h"

namespace qm {

// Returns the opened file, or nullptr when the set-up failed or was cancelled (the
// set-up shows its own messages).
using RunOutputSetup = std::function<std::FILE*(HWND hDlg, int16_t mode)>;

void set_run_output_setup(RunOutputSetup setup);

// The set-up installed now (empty when none), for a caller that puts it back after a
// run of its own.
RunOutputSetup run_output_setup();

// The installed set-up's file; nullptr when none is installed or it gave none.
std::FILE* open_run_output(HWND hDlg, int16_t mode);

}  // namespace qm
