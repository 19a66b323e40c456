#pragma once
// A mortgage's monthly payment and its amortisation year by year, as the mortgage
// calculator and the mortgage schedule show them.
#include <cstdint>
#include <string>
#include <vector>

#include "planner/model/records.h"

namespace qm {

// The payment of amount less down payment at rate (percent per year) over years, every
// working value in single precision.
float mortgage_payment(float amount, float down_payment, float rate, int16_t years);

// The schedule's lines in order: one row per year, then the summary. Empty, with the
// record untouched, for figures that make no schedule (a rate of 0 among them: its payment
// would be 0/0). Otherwise the record's principal, interest and last_period end as the
// schedule's totals.
std::vector<std::string> amortisation_schedule(DATA& d);

}  // namespace qm
