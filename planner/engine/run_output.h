#pragma once
// The output file of a saving run (mode 1) or a printing run (mode 2) is set up above the
// engine: the file dialog, the scenario description written first. Whoever makes such a
// run through do_vazaru provides its output while a UseRunOutput lives; the run opens
// it at its start-up and closes it at its end.
#include "planner/engine/run_sink.h"

namespace qm {

class UseRunOutput {
public:
    explicit UseRunOutput(LineSink& output);
    ~UseRunOutput();
    UseRunOutput(const UseRunOutput&) = delete;
    UseRunOutput& operator=(const UseRunOutput&) = delete;

private:
    LineSink* previous_;
};

// The output provided now; nullptr when none is.
LineSink* run_output();

}  // namespace qm
