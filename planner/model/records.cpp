/*
 * Names and classifies account types; AccTypes is indexed by the type's number, so its order must
 * follow AccountType, and acc_type_name checks the range before indexing.
 */
#include "planner/model/records.h"

namespace qm {

const char* const AccTypes[no_of_acc_types] = {
    "Asset             ", "Equity            ", "Investment Savings", "Vazarument Savings", "Tax Free Savings  ",
};

bool valid_account_type(int accounttype) { return accounttype >= 0 && accounttype < no_of_acc_types; }

bool penalty_type(int accounttype) { return accounttype == ACC_RETIREMENT || accounttype == ACC_TAX_FREE; }

const char* acc_type_name(int accounttype) { return valid_account_type(accounttype) ? AccTypes[accounttype] : ""; }

}  // namespace qm
