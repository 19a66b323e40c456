#pragma once
// Keeping an existing mortgage against refinancing it at an age: the refinanced amount,
// the cost of refinancing, the new payment and the months until refinancing pays for
// itself, month by month in single precision.
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

struct RefinanceInput {
    // The existing mortgage. `orate` is the existing rate (`or` is an operator in C++).
    float osa = 0;  // start age, whole years
    float oamt = 0;
    float orate = 0;  // percent per year
    int16_t ony = 0;
    // The refinanced one.
    float rfsa = 0;   // age at refinancing
    float rfamt = 0;  // 0: the balance left on the existing mortgage
    float rfr = 0;
    int16_t rfny = 0;
    float cost_of_rf = 0;          // closing costs
    float points = 0;              // percent of the refinanced amount
    bool include_closing = false;  // "Include closing costs in mortgage"
    bool include_points = false;   // "Include points in mortgage"
    // Percent per year: what savings earn and the tax on it.
    float sav_rate = 0;
    float t_rate = 0;
};

// The fields the analysis writes as it goes.
enum class RefinanceField {
    Amount,            // the refinanced amount typed, "%-12.2f"
    MonthlyPayment,    // "%-12.2f"
    RefinancedAmount,  // "%-12.2f"
    TotalCosts,        // "%-12.2f"
    MonthsToBreakEven  // "%-4d"
};

struct RefinanceText {
    RefinanceField field;
    std::string text;
};

struct RefinanceResult {
    float rfamt = 0;  // after the set-up: the balance taken over, with any costs added
    float tcost = 0;
    float rfmp = 0;
    int16_t mcount = 0;
    bool set_up = false;               // the year of refinancing came within the analysis
    bool broke_even = false;           // in some month
    std::vector<RefinanceText> shown;  // in the order written
};

// The rates the analysis uses: the planner's savings rate, 6 when not positive; the tax
// rate of the last run, 20 when not positive.
float refinance_savings_rate(float savings_rate);
float refinance_tax_rate(float tax_rate);

// From the existing mortgage's start year to the end of the refinanced term.
RefinanceResult analyse_refinance(const RefinanceInput& in);

}  // namespace qm
