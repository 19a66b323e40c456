#pragma once
// The window's one open plan and what the window keeps around it: the planner's own
// state, the state its last run left (the refinance analysis reads that run's tax rate,
// and a smart withdrawal's count of short years goes on from run to run) and the
// generator its runs draw from, seeded when the window starts. They live on the
// interface thread; nothing that loads, runs or simulates a plan reads them: the window
// gives those their plan and options.
//
// The calls below are the window's file commands on the open plan: each reads or writes
// through planner/model/scenario_files.h and shows a fault in a message box.
#include <cstdint>

#include "common/base/rand15.h"
#include "planner/engine/run_state.h"
#include "planner/model/plan.h"
#include "planner/model/state.h"

namespace qm {

inline Plan scenario;
inline PlannerState planner;
inline RunState run;
inline Rand15 window_random;

// Program start: the open plan as init_all leaves it on fresh memory (current_event 0),
// the planner's state at its defaults, no last run, nothing to undo, the generator
// unseeded.
void reset_open_plan();

// Shows a read's or a write's fault (one of no text fails silently).
void show_fault(const Fault& fault, HWND owner = 0);

// Takes up a new plan: New's default one, or one read (the count of plans taken up
// moves on, so that a dialog that outlives New or Open leaves the new plan alone).
void init_all();
void take_up(const Plan& plan);

// Whether the plan a dialog opened on (planner.scenarios_taken_up as it opened) is still
// the open one. When another was taken up meanwhile (Undo or Redo: New and Open close the
// dialogs), says so under the dialog: what the dialog holds was made on the plan before,
// and is not stored over the one in its place.
bool still_the_plan(uint32_t taken_up, HWND hDlg);

// Writes the open plan to szFName, asking before it replaces an existing file; on
// success current_file becomes szFName.
int16_t saveas_vazaru();
// Writes the open plan to current_file; reports a failure.
int16_t save_vazaru();
// Writes the open plan to the temporary scenario file and makes it current.
int16_t new_vazaru();
// Reads the scenario file named by szFName into the open plan; the birthday of runs
// becomes the file's. A missing file fails silently; a damaged one is refused with a
// message naming the fault, and the open plan stays as it was.
int16_t get_vazaru();

// accounts.dat: the open plan's account table. The caller reports a failed write or a
// missing file; a damaged file is refused with a message of its own, leaving the
// account table as it was.
int16_t write_accounts();
int16_t read_accounts();

// finance.dat. Reading returns 1 when its first line named a scenario path that fits
// szFName; the bounds of its second line are read in any case. A bound that reads as a
// NaN or an infinity damages the file: it is refused with a message and changes nothing.
int16_t write_to_datfile();
int16_t read_from_datfile();

}  // namespace qm
