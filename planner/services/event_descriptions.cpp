/*
 * Words a plan as text lines and sends them, one at a time, to a list box or a report file.
 * fill_list sorts the events, then event_lines picks the wording by event type, and each wording
 * function pushes its finished lines through one shared Lines object. Lines also remembers where
 * the current event's first line landed, and fill_list stores that position in the event's index.
 * The order matters: the sort comes first, begin runs before an event's lines, and first is read
 * after them.
 */
#include "planner/services/event_descriptions.h"

#include <algorithm>
#include <string>

#include "common/base/cfmt.h"
#include "common/base/money_text.h"
#include "planner/engine/schedule_lines.h"
#include "planner/engine/schedule_marks.h"
#include "planner/engine/text_helpers.h"
#include "planner/engine/utils.h"
#include "planner/model/records.h"
#include "planner/model/scenario_ops.h"

namespace qm {

namespace {

// Marks an event that produced no line. fill_list puts it in the index of all MAX_EVENTS slots
// first, so slots past the events in use keep no position from an earlier listing.
constexpr int16_t NO_LINE = 1000;
const char* const INDENT = "        ";

// Money with two and with four decimals, and plain numbers packed or as printed.
std::string dollars(float x) { return money(x, "%-11.2f"); }
std::string dollars4(float x) { return money(x, "%-13.4f"); }
std::string number_unpacked(float x) { return cfmt("%-5.2f", x); }

std::string number(float x) {
    std::string s = number_unpacked(x);
    pack_string(s);
    return s;
}

// The lines of one description go out one by one; the position of the first is kept.
class Lines {
public:
    // The file pointer alone decides the mode: non-null selects RUN_SCHEDULE, null selects
    // RUN_LIST. The plan is held by reference and must outlive this object.
    Lines(const Plan& plan, HWND hDlg, std::FILE* ofile)
        : plan(plan), hDlg_(hDlg), ofile_(ofile), mode_(ofile ? RUN_SCHEDULE : RUN_LIST) {}

    const Plan& plan;  // the plan described

    // Only the first position after begin is kept; those of the following lines are dropped. The
    // separate flag means that a real position of 1000, equal to NO_LINE, still counts as the
    // first.
    void emit(const std::string& line) {
        const int16_t pos = send_item(mode_, ofile_, hDlg_, SCHEDULE_LIST, line);
        if (!has_first_) first_ = pos;
        has_first_ = true;
    }
    // Starts a new event: its first line is yet to come.
    void begin() {
        first_ = NO_LINE;
        has_first_ = false;
    }
    // Stays NO_LINE until a line has gone out since the last begin.
    int16_t first() const { return first_; }

private:
    HWND hDlg_;
    std::FILE* ofile_;
    int16_t mode_;
    int16_t first_ = NO_LINE;
    bool has_first_ = false;
};

// Belongs to no event: fill_list emits it before the first begin, which then discards the position
// it got.
void initial_rates_line(Lines& out, float start_age) {
    const INITIAL_VALUES& iv = out.plan.initial_values;
    out.emit(cfmt("%5.1f Initial Rates %s%s", start_age, (" Tax=" + number(iv.tax_rate) + "%").c_str(),
                  (" Inflation=" + number(iv.inflation_rate) + "%").c_str()));
}

// The adjustment lines shared by withdrawals, deposits and transfers.
void adjustment_lines(Lines& out, const DATA& e, const char* what) {
    // A one-time event has no later years to adjust. For a repeating one the two checks are
    // independent, so an event with both a growth rate and the inflation flag gets two lines.
    if (e.once != 0) return;
    const std::string lead = std::string(INDENT) + "This " + what + " will be adjusted each year by ";
    if (growth_rate(e) != 0) out.emit(make_rate(lead, growth_rate(e)));
    if (e.inflate_flag != 0) out.emit(lead + "the current inflation rate.");
}

// A repeating withdrawal to age 65 ends in "/yr. until age 65.00."; a one-time one ends in just
// ".".
void withdrawal_lines(Lines& out, const DATA& e) {
    const std::string amt = dollars(e.amount) + (smart_flag(e) != 0 ? "(Smart value in effect)" : "");
    const char* per = e.once != 0 ? "" : "/yr.";
    const std::string until = e.once != 0 ? "." : " until age " + number(e.end_age) + ".";
    out.emit(cfmt("%5.1f %s - Withdraw %s%s%s", e.start_age, event_name(e).c_str(), amt.c_str(), per, until.c_str()));
    adjustment_lines(out, e, "withdrawal");
}

// The full stop after the account name closes the sentence for a one-time deposit; a repeating one
// adds its end age behind it.
void deposit_lines(Lines& out, const DATA& e) {
    const std::string mid = (e.once != 0 ? " to " : "/yr. to ") + account_name_of(out.plan, e.to) + ".";
    const std::string until = e.once != 0 ? "" : " until age " + number(e.end_age) + ".";
    out.emit(cfmt("%5.1f %s - Deposit %s%s%s", e.start_age, event_name(e).c_str(), dollars(e.amount).c_str(),
                  mid.c_str(), until.c_str()));
    adjustment_lines(out, e, "deposit");
}

void transfer_lines(Lines& out, const DATA& e) {
    const std::string amt = dollars(e.amount) + (e.once == 0 ? "/yr." : "");
    const std::string until = e.once != 0 ? "." : " until age " + number_unpacked(e.end_age) + ".";
    out.emit(cfmt("%5.1f %s - Transfer %s from %s to %s%s", e.start_age, event_name(e).c_str(), amt.c_str(),
                  account_name_of(out.plan, e.from).c_str(), account_name_of(out.plan, e.to).c_str(), until.c_str()));
    adjustment_lines(out, e, "transfer");
}

// A sale is described only when it falls after the start and within the projection.
bool sold_within_projection(const Plan& plan, const DATA& e) {
    // With a start at 40 and a projection to 90, a sale at 40 is left out, one at 90 is described
    // and one at 91 is not. A sell_age of zero or less means no sale.
    return 0 < e.sell_age && e.start_age < e.sell_age && e.sell_age <= plan.initial_values.end_age;
}

// The index is checked before it is used, so an id for which get_acc_index gives a negative value
// counts as no asset.
bool is_asset_account(const Plan& plan, int id) {
    const int16_t k = get_acc_index(plan, id);
    return k >= 0 && plan.AccountData.accinfo[k].accounttype == ACC_ASSET;
}

void loan_lines(Lines& out, const DATA& e) {
    out.emit(cfmt("%5.1f %s - %s %s down at %s for %s yrs. %s/Mon.", e.start_age, event_name(e).c_str(),
                  dollars(e.amount).c_str(), dollars4(e.down_payment).c_str(), (number(e.rate) + "%").c_str(),
                  cfmt("%2d", e.no_years).c_str(), dollars(e.monthly_payment).c_str()));
    out.emit(cfmt("%s%s", INDENT, ("Loan amount deposited to " + account_name_of(out.plan, e.to) + ".").c_str()));
    if (e.end_age > e.start_age) out.emit(cfmt("%sPaying loan off at age %-5.2f.", INDENT, e.end_age));
    // The sale line depends on where the loan's money went: a loan paid into another kind of
    // account gets none, even with a sell_age inside the projection.
    if (is_asset_account(out.plan, e.to) && sold_within_projection(out.plan, e))
        out.emit(cfmt("%sSelling asset at age %-5.2f.", INDENT, e.sell_age));
}

void mortgage_lines(Lines& out, const DATA& e) {
    std::string years = cfmt("%2d", e.no_years);
    pack_string(years);
    const std::string rate = number(e.rate) + "%";
    if (refinance_flag(e) == 0) {
        out.emit(cfmt("%5.1f %s - %s %s down at %s for %s yrs. %s/Mon.", e.start_age, event_name(e).c_str(),
                      dollars(e.amount).c_str(), dollars(e.down_payment).c_str(), rate.c_str(), years.c_str(),
                      dollars4(e.monthly_payment).c_str()));
    } else {
        // A refinance shows the amount less down_payment as the sum financed and gives
        // down_payment a line of its own: 200000 with 50000 down reads as 150000 financed and
        // 50000 to equity.
        const float financed = e.amount - e.down_payment;
        out.emit(cfmt("%5.1f %s - %s at %s for %s yrs. %s/Mon.", e.start_age, event_name(e).c_str(),
                      dollars(financed).c_str(), rate.c_str(), years.c_str(), dollars4(e.monthly_payment).c_str()));
        out.emit(cfmt("%sRefinance - %s to equity.", INDENT, dollars(e.down_payment).c_str()));
    }
    out.emit(make_rate(std::string(INDENT) + "Appreciation rate = ", appreciation_rate(e)) + ".");
    if (property_taxes(e) > 0) out.emit(cfmt("%sProperty Taxes = %-11.2f", INDENT, property_taxes(e)));
    if (e.closing > 0) out.emit(cfmt("%sClosing Costs = %-11.2f", INDENT, e.closing));
    const float term_end = e.start_age + e.no_years;
    // The payoff must fall after the start, no later than the end of the term and no later than
    // the sale. Starting at 40 for 30 years, term_end is 70: a payoff at 60 with a sale at 65 is
    // shown, one at 75 is not.
    if (e.end_age > e.start_age && term_end >= e.end_age && e.end_age <= e.sell_age)
        out.emit(cfmt("%sPaying off property at age %-5.2f.", INDENT, e.end_age));
    if (sold_within_projection(out.plan, e)) out.emit(cfmt("%sSelling property at age %-5.2f.", INDENT, e.sell_age));
}

// A rate change shows only the rates it changes: tax and inflation are compared with the
// nearest earlier rate change, or with the initial values when there is none.
void rate_change_line(Lines& out, int i) {
    const DATA& e = out.plan.data[i];
    float ref_tax = out.plan.initial_values.tax_rate;
    float ref_inf = out.plan.initial_values.inflation_rate;
    // Walks back from the event, so the events must already be sorted. If the initial tax is 28
    // and an earlier change made it 30, a further change to 30 shows no tax.
    for (int j = i - 1; j >= 0; --j) {
        if (out.plan.data[j].type == EVENT_RATE_CHANGE) {
            ref_tax = new_tax_rate(out.plan.data[j]);
            ref_inf = new_inflation_rate(out.plan.data[j]);
            break;
        }
    }
    const std::string tax = new_tax_rate(e) != ref_tax ? " Tax=" + number(new_tax_rate(e)) + "%" : "";
    const std::string inf = new_inflation_rate(e) != ref_inf ? " Inf.=" + number(new_inflation_rate(e)) + "% " : "";
    // The account rate is not compared with an earlier one: it is shown whenever the event names
    // an account.
    const std::string acc =
        rate_account(e) != NO_ACCOUNT ? account_name_of(out.plan, rate_account(e)) + "=" + number(new_account_rate(e)) + "%" : "";
    // Goes out even when all three parts are empty, so a rate change still gets a line and a
    // position.
    out.emit(cfmt("%5.1f %s - Rate Change: %s %s %s", e.start_age, event_name(e).c_str(), tax.c_str(), inf.c_str(),
                  acc.c_str()));
}

void event_lines(Lines& out, int i) {
    const DATA& e = out.plan.data[i];
    switch (e.type) {
        case EVENT_WITHDRAWAL: withdrawal_lines(out, e); break;
        case EVENT_DEPOSIT: deposit_lines(out, e); break;
        case EVENT_TRANSFER: transfer_lines(out, e); break;
        case EVENT_LOAN: loan_lines(out, e); break;
        case EVENT_MORTGAGE: mortgage_lines(out, e); break;
        case EVENT_RATE_CHANGE: rate_change_line(out, i); break;
        default: break;  // a kind this planner does not know has no description
    }
}

}  // namespace

void fill_list(Plan& plan, HWND hDlg, std::FILE* ofile) {
    if (ofile) std::fprintf(ofile, "%s\nList Of Events\n\n%s\n", BOLD_ON, BOLD_OFF);
    // Must precede the loop: positions are stored by slot, and rate_change_line reads the slots
    // before its own.
    sort_data(plan);
    for (int i = 0; i < MAX_EVENTS; ++i) plan.data[i].index = NO_LINE;

    Lines out(plan, hDlg, ofile);
    // Keeps the loop within the plan's records whatever current_event holds; a negative count
    // describes nothing.
    const int events = std::clamp<int>(plan.current_event, 0, DATA_RECORDS);
    for (int i = 0; i < events; ++i) {
        // Takes its age from the first sorted event, so a plan without events gets no initial
        // rates line.
        if (i == 0) initial_rates_line(out, plan.data[0].start_age);
        out.begin();
        event_lines(out, i);
        plan.data[i].index = out.first();
    }

    if (ofile) std::fprintf(ofile, "%s\n\n\nSchedule\n\n%s\n", BOLD_ON, BOLD_OFF);
}

}  // namespace qm
