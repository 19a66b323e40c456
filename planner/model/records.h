#pragma once
// The scenario records. Their byte images (records_io.h) are the file formats.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/base/text.h"

namespace qm {

enum EventType : int16_t {
    EVENT_RATE_CHANGE = 1,
    EVENT_DEPOSIT = 2,
    EVENT_LOAN = 3,
    EVENT_MORTGAGE = 4,
    EVENT_TRANSFER = 5,
    EVENT_WITHDRAWAL = 6,
};

enum AccountType : int16_t {
    ACC_ASSET = 0,
    ACC_EQUITY = 1,
    ACC_INVESTMENT = 2,
    ACC_RETIREMENT = 3,
    ACC_TAX_FREE = 4,
};

constexpr int no_of_acc_types = 5;
constexpr int MAX_EVENTS = 90;      // usable event records
constexpr int DATA_RECORDS = 91;    // the table has one spare record
constexpr int MAX_ACCOUNTS = 49;    // usable account entries
constexpr int ACCOUNT_SLOTS = 50;   // entries in the record
constexpr int16_t NO_ACCOUNT = -1;  // an event's reference to no account

struct INITIAL_VALUES {
    int16_t no_of_events = 0;
    float current_savings = 0;
    float current_i_savings = 0;
    float current_tf_savings = 0;
    float current_retirement = 0;
    float current_equity = 0;
    float current_assets = 0;
    float age_now = 0;
    float end_age = 0;
    int16_t magic_stuff = 0;
    float inflation_rate = 0;
    float appreciation_rate = 0;
    float depreciation_rate = 0;
    float tax_rate = 0;
    float savings_rate = 0;
    float i_savings_rate = 0;
    float tf_savings_rate = 0;
    float retirement_rate = 0;
    float penalty_age = 0;
    float penalty_rate = 0;
    int16_t b_mon = 0;
    int16_t b_day = 0;
};

struct DATA {
    int16_t index = 0;
    float start_age = 0;
    float end_age = 0;
    float sell_age = 0;
    int16_t once = 0;
    int16_t type = 0;
    float amount = 0;
    int16_t from = 0;
    int16_t to = 0;
    int16_t inflate_flag = 0;
    float inflated_amount = 0;
    float down_payment = 0;
    float monthly_payment = 0;
    float rate = 0;
    int16_t no_years = 0;
    float equity = 0;
    float principal = 0;
    float interest = 0;
    int16_t tax_deferred = 0;
    float taxed_rate = 0;
    int16_t periods = 0;
    int16_t last_period = 0;
    int16_t done = 0;
    char name[64] = {};
    float taxes = 0;
    float closing = 0;
    float future1 = 0;
    float future2 = 0;
    float future3 = 0;
    int16_t future4 = 0;
    int16_t future5 = 0;
    int16_t future6 = 0;
};

// Fields of DATA whose meaning depends on the event kind, named by what they hold for
// that kind. The const form reads; the other reaches the field itself, for writing.

// Deposits, transfers and withdrawals: the yearly growth of the amount, percent.
inline float growth_rate(const DATA& d) { return d.sell_age; }
inline float& growth_rate(DATA& d) { return d.sell_age; }

// Withdrawals: 1 = a smart withdrawal, 0 = a plain one; and the least a smart one shrinks to.
inline int16_t smart_flag(const DATA& d) { return d.from; }
inline int16_t& smart_flag(DATA& d) { return d.from; }
inline float minimum_smart_withdrawal(const DATA& d) { return d.taxes; }
inline float& minimum_smart_withdrawal(DATA& d) { return d.taxes; }

// Loans and mortgages in a run: 0 while payments run, 1 once the debt is repaid or paid off.
inline int16_t debt_repaid(const DATA& d) { return d.once; }
inline int16_t& debt_repaid(DATA& d) { return d.once; }

// Loans: the rate of the account that receives the loan.
inline float loan_account_rate(const DATA& d) { return d.taxed_rate; }
inline float& loan_account_rate(DATA& d) { return d.taxed_rate; }

// Mortgages: 1 = a refinance, 0 = a purchase; the property's yearly appreciation,
// percent; its yearly taxes.
inline int16_t refinance_flag(const DATA& d) { return d.to; }
inline int16_t& refinance_flag(DATA& d) { return d.to; }
inline float appreciation_rate(const DATA& d) { return d.taxed_rate; }
inline float& appreciation_rate(DATA& d) { return d.taxed_rate; }
inline float property_taxes(const DATA& d) { return d.taxes; }
inline float& property_taxes(DATA& d) { return d.taxes; }

// Rate changes: the new tax and inflation rates, the account whose rate changes (-1
// for none) and that account's new rate.
inline float new_tax_rate(const DATA& d) { return d.amount; }
inline float& new_tax_rate(DATA& d) { return d.amount; }
inline float new_inflation_rate(const DATA& d) { return d.down_payment; }
inline float& new_inflation_rate(DATA& d) { return d.down_payment; }
inline int16_t rate_account(const DATA& d) { return d.to; }
inline int16_t& rate_account(DATA& d) { return d.to; }
inline float new_account_rate(const DATA& d) { return d.rate; }
inline float& new_account_rate(DATA& d) { return d.rate; }

struct account_info {
    char accountname[30] = {};
    char order[4] = {};
    float currentamt = 0;
    float currentrate = 0;
    float accountamt = 0;
    float accountrate = 0;
    int16_t accounttype = 0;
    float random_min = 0;
    float random_max = 0;
    uint16_t id = 0;
    int16_t penalty_applies = 0;
    float future1 = 0;
    float future2 = 0;
    float future3 = 0;
    int16_t future4 = 0;
    int16_t future5 = 0;
    int16_t future6 = 0;
};

struct ACCOUNTS {
    int16_t no_of_accounts = 0;
    account_info accinfo[ACCOUNT_SLOTS];
    uint16_t ID = 0;
    float f1 = 0;
    float f2 = 0;
    float f3 = 0;
    int16_t f4 = 0;
    int16_t f5 = 0;
    int16_t f6 = 0;
};

constexpr std::size_t INITIAL_VALUES_SIZE = 80;
constexpr std::size_t DATA_SIZE = 160;
constexpr std::size_t ACCOUNT_INFO_SIZE = 82;
constexpr std::size_t ACCOUNTS_SIZE = 4122;

// The names of an event and of an account, as texts.
inline std::string event_name(const DATA& d) { return field_text(d.name); }
inline std::string account_name(const account_info& a) { return field_text(a.accountname); }

// Account type names, padded to one column width. A type read from a file may
// lie outside 0 to 4; such a type has an empty name and belongs to no class.
extern const char* const AccTypes[no_of_acc_types];
const char* acc_type_name(int accounttype);
bool valid_account_type(int accounttype);
// Vazarument and Tax Free Savings: the types whose early withdrawals may carry the penalty.
bool penalty_type(int accounttype);

}  // namespace qm
