/*
 * Supplies the defaults of a line sink, which let a run proceed and ignore what it reports, so
 * that a sink overrides only what it needs.
 */
#include "planner/engine/run_sink.h"

#include "planner/engine/run_startup.h"
#include "planner/engine/run_state.h"

namespace qm {

bool LineSink::open(HWND, Plan&) { return true; }

void LineSink::close(bool) {}

void LineSink::put_mark(const char*) {}

int16_t LineSink::send_text(const char* text) { return line(text); }

void LineSink::net_worth(float, float) {}

void LineSink::overdraft(float, float) {}

void LineSink::debt_stop(float) {}

void LineSink::number_stop(float, const std::string&) {}

void LineSink::row(const RowBalances&) {}

void LineSink::year_flows(const YearFlows&) {}

bool LineSink::in_schedule() const {
    // True when no run is followed. With age_start 65, a projecting run gives false at 64 and true
    // from 65.
    return !(followed_ && followed_->projecting && followed_->age < followed_->age_start);
}

int16_t GivenStartAge::answer(HWND, float& age_now) {
    if (!age_) return 0;
    age_now = whole_years(*age_);
    return 1;
}

}  // namespace qm
