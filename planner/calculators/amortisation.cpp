/*
 * Builds a mortgage schedule as finished text lines. The figures are checked first; then one pass
 * over the ages asks the loan arithmetic for each year's principal, takes the interest as the rest
 * of that year's payments, and keeps running totals in the record, from which each row is printed.
 * A summary of the terms closes the list. The record's monthly_payment is read here and not set.
 */
#include "planner/calculators/amortisation.h"

#include "common/base/cfmt.h"
#include "planner/engine/loan.h"

namespace qm {

namespace {

constexpr const char* ROW = "%8d%17.2f%16.2f%17.2f%16.2f%17.2f%17.2f";
constexpr int16_t PAYMENTS_A_YEAR = 12;

// Written so that a NaN fails too.
bool within(float v, float lower, float upper) { return v >= lower && v <= upper; }
// An age of 0 stands for no such event; any other age must not come before the start age.
bool none_or_from_start(float age, const DATA& d) { return age == 0 || age >= d.start_age; }

bool makes_a_schedule(const DATA& d) {
    return within(d.start_age, 1, 120) && none_or_from_start(d.end_age, d) && none_or_from_start(d.sell_age, d) &&
           financed(d) > 0 && d.rate > 0 && d.rate <= 100 && d.no_years >= 1 && d.no_years <= 100;
}

// A payoff within the term and before the sale: the years after it are listed with the
// property owned outright.
bool paid_off_early(const DATA& d) {
    // With start 30, 30 years, payoff at 50 and sale at 55, ages 30 to 50 get normal rows and 51
    // to 56 the outright ones.
    return d.start_age + d.no_years > d.end_age && d.end_age > d.start_age && d.end_age < d.sell_age;
}

bool sold_within_term(const DATA& d) { return d.start_age + d.no_years > d.sell_age && d.sell_age > d.start_age; }

void add_row(std::vector<std::string>& lines, int age, float p, float i, const DATA& d, float equity) {
    const float total = d.principal + d.interest;
    lines.push_back(cfmt(ROW, age, p, i, d.principal, d.interest, total, equity));
}

void add_summary(std::vector<std::string>& lines, const DATA& d) {
    lines.push_back(cfmt("        Loan Amount = %10.2f", financed(d)));
    lines.push_back(cfmt("               Rate = %10.2f", d.rate));
    lines.push_back(cfmt("    Monthly Payment = %10.2f", d.monthly_payment));
    lines.push_back(cfmt("        No of Years = %10d", d.no_years));
    if (d.taxes > 0) lines.push_back(cfmt("        Property Taxes = %11.2f", d.taxes));
    if (d.closing > 0) lines.push_back(cfmt("        Closing Costs = %11.2f", d.closing));
    if (paid_off_early(d)) lines.push_back(cfmt("    Pay loan off at age %-2.0f", d.end_age));
    if (sold_within_term(d)) lines.push_back(cfmt("    Selling property at age %-2.0f", d.sell_age));
}

}  // namespace

float mortgage_payment(float amount, float down_payment, float rate, int16_t years) {
    const float principal = amount - down_payment;
    return monthly_payment(principal, static_cast<float>(rate * 0.01 / 12.0f),
                           static_cast<int16_t>(years * PAYMENTS_A_YEAR));
}

std::vector<std::string> amortisation_schedule(DATA& d) {
    std::vector<std::string> lines;
    if (!makes_a_schedule(d)) return lines;
    d.last_period = 0;
    d.principal = 0;
    d.interest = 0;
    float p = 0;  // the last normal year's principal and interest
    float i = 0;
    for (int y = static_cast<int>(d.start_age); y < d.start_age + d.no_years; ++y) {
        const bool sold = d.sell_age != 0 && y > d.sell_age;
        // Strictly later, so the year of the payoff or of the sale itself still gets a normal row.
        if ((d.end_age != 0 && y > d.end_age) || sold) {
            if (!paid_off_early(d)) continue;
            add_row(lines, y, p, i, d, d.amount);
            if (sold) break;
            continue;
        }
        // Both ends of the period range count, from 0: the first year takes payments 0 to 11, the
        // second 12 to 23.
        p = calc_principal(financed(d), monthly_rate(d), payments(d), d.last_period,
                           static_cast<int16_t>(d.last_period + PAYMENTS_A_YEAR - 1));
        // The check allows at most 100 years, so this ends at 1200 or below and fits 16 bits.
        d.last_period = static_cast<int16_t>(d.last_period + PAYMENTS_A_YEAR);
        d.principal += p;
        // Taken as the remainder, so that principal and interest add up to the twelve payments.
        i = d.monthly_payment * PAYMENTS_A_YEAR - p;
        d.interest += i;
        add_row(lines, y, p, i, d, d.down_payment + d.principal);
    }
    add_summary(lines, d);
    return lines;
}

}  // namespace qm
