/*
 * Holds the provided output; each UseRunOutput restores its predecessor, so nested ones must end
 * innermost first.
 */
#include "planner/engine/run_output.h"

namespace qm {

namespace {
LineSink* provided = nullptr;
}

UseRunOutput::UseRunOutput(LineSink& output) : previous_(provided) { provided = &output; }

UseRunOutput::~UseRunOutput() { provided = previous_; }

LineSink* run_output() { return provided; }

}  // namespace qm
