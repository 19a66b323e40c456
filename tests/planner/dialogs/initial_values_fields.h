#pragma once
// The fields of the initial values dialog as the user sees them: id, label, and whether
// the user may type into it (the class values from the accounts are shown only).
#include <vector>

#include "planner/dialogs/initial_values_dialog.h"

namespace qm::test {

struct InitialValuesField {
    int id;
    const char* label;
    bool editable;
};

inline const std::vector<InitialValuesField>& initial_values_fields() {
    static const std::vector<InitialValuesField> fields = {
        {INIT_START_AGE, "Start Age", true},
        {INIT_END_AGE, "End Age", true},
        {INIT_I_SAVINGS, "Initial investment savings", false},
        {INIT_I_SAVINGS_RATE, "Average rate on investment savings", false},
        {INIT_TF_SAVINGS, "Initial tax free savings", false},
        {INIT_TF_SAVINGS_RATE, "Average rate on tax free savings", false},
        {INIT_RETIREMENT, "Initial retirement savings", false},
        {INIT_RETIREMENT_RATE, "Average rate on retirement savings", false},
        {INIT_EQUITY, "Initial equity", false},
        {INIT_APPRECIATION_RATE, "Average equity appreciation rate", false},
        {INIT_ASSETS, "Initial assets", false},
        {INIT_DEPRECIATION_RATE, "Average asset depreciation rate", false},
        {INIT_TAX_RATE, "Tax rate", true},
        {INIT_INFLATION_RATE, "Inflation rate", true},
        {INIT_PENALTY_AGE, "Penalty age for retirement withdrawal", true},
        {INIT_PENALTY_RATE, "Penalty rate", true},
    };
    return fields;
}

}  // namespace qm::test
