/*
 * Simulates two mortgages side by side and compares the position each leaves. The constructor
 * works out the existing payment; run() then advances the existing loan month by month, sets up
 * the new one once at the refinancing age, and from there updates both positions and compares
 * them. Each update reads the principal and interest that the payment steps have just left, so the
 * order within a month matters. Texts for the fields are collected as they arise, and a later text
 * for a field follows the earlier one.
 */
#include "planner/calculators/refinance.h"

#include "common/base/cfmt.h"
#include "planner/engine/loan.h"

namespace qm {

namespace {

constexpr float DEFAULT_SAVINGS_RATE = 6.0f;
constexpr float DEFAULT_TAX_RATE = 20.0f;

// The monthly rate of a yearly percent, as the loan arithmetic takes it.
float per_month(float percent) { return static_cast<float>(percent * 0.01 / 12); }

// The principal part of payment number `period` (from 0).
float principal_of(float amount, float percent, int16_t years, int16_t period) {
    const int16_t n = static_cast<int16_t>(years * 12);
    // The same period as first and last gives the share of that single payment.
    return calc_principal(amount, per_month(percent), n, period, period);
}

// One analysis. Each working value is a float, and every step rounds to float as it
// stores, so that the months counted are those of the arithmetic the figures came from.
class Analysis {
public:
    explicit Analysis(const RefinanceInput& in)
        : osa(in.osa),
          oamt(in.oamt),
          orate(in.orate),
          ony(in.ony),
          s(in.sav_rate * 0.01),
          t(in.t_rate * 0.01),
          in_(in) {
        r_.rfamt = in.rfamt;
        omp = monthly_payment(oamt - odp, per_month(orate), static_cast<int16_t>(ony * 12));
    }

    RefinanceResult run() {
        const int refinancing_year = static_cast<int>(in_.rfsa);
        // For a start at 40 and refinancing at 45 over 30 years, the ages run from 40 to 74.
        for (int lage = static_cast<int>(osa); lage < refinancing_year + in_.rfny; ++lage) {
            for (int j = 0; j < 12; ++j) {
                // Paid before the set-up, so the balance taken over is already less the first
                // payment of the refinancing year: from 40 to 45 that makes 61 payments.
                existing_payment();
                if (dflag == 1 && lage == refinancing_year) set_up();
                if (refinancing_year > lage) continue;
                refinanced_payment();
                keep_existing(lage);
                refinance();
                if (ynetworth >= xnetworth) {
                    r_.broke_even = true;
                    show(RefinanceField::MonthsToBreakEven, cfmt("%-4d", r_.mcount));
                    show(RefinanceField::Amount, cfmt("%-12.2f", r_.rfamt));
                    break;
                }
                // Reached only from the refinancing year on, and only in a month in which
                // refinancing is still behind.
                ++r_.mcount;
            }
        }
        // Written also when no month broke even; broke_even tells the two cases apart.
        show(RefinanceField::MonthsToBreakEven, cfmt("%-4d", r_.mcount));
        return r_;
    }

private:
    void show(RefinanceField field, std::string text) { r_.shown.push_back({field, std::move(text)}); }

    void existing_payment() {
        loprincipal = principal_of(oamt - odp, orate, ony, olp);
        ++olp;
        oprincipal = oprincipal + loprincipal;
        // The payment is fixed, so whatever is not principal is interest.
        lointerest = omp - loprincipal;
        ointerest = ointerest + lointerest;
    }

    void set_up() {
        // A reference into the result: each change below is also what the caller gets back.
        float& rfamt = r_.rfamt;
        r_.mcount = 0;
        ynetworth = 0;
        dflag = 0;
        r_.set_up = true;
        if (rfamt == 0) {
            rfamt = oamt - odp - oprincipal;
            show(RefinanceField::Amount, cfmt("%-12.2f", rfamt));
        }
        // Closing costs join the loan before the points are worked out, so points are charged on
        // them too. For 100000 with costs of 3000 and 2 points, the loan becomes 103000 and the
        // total cost 2060 + 3000 = 5060.
        if (in_.include_closing) {
            rfamt = rfamt + in_.cost_of_rf;
            ynetworth = ynetworth + in_.cost_of_rf;
        }
        r_.tcost = static_cast<float>(in_.points * 0.01 * rfamt + in_.cost_of_rf);
        // Keeping the existing mortgage starts with the money that refinancing would have cost.
        xnetworth = r_.tcost;
        show(RefinanceField::TotalCosts, cfmt("%-12.2f", r_.tcost));
        if (in_.include_points) {
            rfamt = static_cast<float>(rfamt + in_.points * 0.01 * rfamt);
            ynetworth = static_cast<float>(ynetworth + in_.points * 0.01 * rfamt);
        }
        // Must follow the additions above, since the payment covers whatever costs were put into
        // the loan.
        r_.rfmp = monthly_payment(rfamt - rfdp, per_month(in_.rfr), static_cast<int16_t>(in_.rfny * 12));
        show(RefinanceField::MonthlyPayment, cfmt("%-12.2f", r_.rfmp));
        show(RefinanceField::RefinancedAmount, cfmt("%-12.2f", rfamt));
    }

    void refinanced_payment() {
        lrfprincipal = principal_of(r_.rfamt - rfdp, in_.rfr, in_.rfny, rflp);
        ++rflp;
        rfprincipal = rfprincipal + lrfprincipal;
        lrfinterest = r_.rfmp - lrfprincipal;
        rfinterest = rfinterest + lrfinterest;
    }

    // Savings earn interest, taxed; while the existing mortgage runs, its principal and
    // the tax saved on its interest add to the position.
    void keep_existing(int lage) {
        xnetworth = static_cast<float>(xnetworth + s * xnetworth / 12);
        xnetworth = static_cast<float>(xnetworth - (s * xnetworth / 12) * (t / 12));
        // Past its term the existing mortgage adds nothing more, while the savings go on earning.
        if (lage < osa + ony) {
            xnetworth = xnetworth + loprincipal;
            xnetworth = static_cast<float>(xnetworth + t * lointerest / 12);
        }
    }

    // The same, with the payment saved each month put into savings.
    void refinance() {
        // Negative when the new payment is the higher one, and then it draws the position down.
        // With payments of 1200 and 1000 and savings at 6 percent, d is 200 and the first step
        // with it adds 200 + 1 = 201.
        const float d = omp - r_.rfmp;
        ynetworth = static_cast<float>(ynetworth + s * ynetworth / 12);
        ynetworth = static_cast<float>(ynetworth - (s * ynetworth / 12) * (t / 12));
        ynetworth = static_cast<float>(ynetworth + (d + s * d / 12));
        ynetworth = static_cast<float>(ynetworth - (s * d / 12) * (t / 12));
        ynetworth = ynetworth + lrfprincipal;
        ynetworth = static_cast<float>(ynetworth + t * lrfinterest / 12);
    }

    const float osa;
    const float oamt;
    const float orate;
    const int16_t ony;
    const float odp = 0;
    const float rfdp = 0;
    // Kept as doubles, so the products with them are formed in double and rounded only when
    // stored.
    const double s;  // the rates as fractions
    const double t;
    float omp = 0;
    float oprincipal = 0, ointerest = 0, loprincipal = 0, lointerest = 0;
    float rfprincipal = 0, rfinterest = 0, lrfprincipal = 0, lrfinterest = 0;
    int16_t olp = 0;
    int16_t rflp = 0;
    float xnetworth = 0;  // keeping the existing mortgage
    float ynetworth = 0;  // refinancing
    int16_t dflag = 1;    // the refinancing is not set up yet
    // Held by reference, so the input has to outlive the object; analyse_refinance builds and runs
    // it within one expression.
    const RefinanceInput& in_;
    RefinanceResult r_;
};

}  // namespace

// Zero, a negative rate and a NaN all fail the comparison and give the default.
float refinance_savings_rate(float savings_rate) { return savings_rate > 0 ? savings_rate : DEFAULT_SAVINGS_RATE; }

float refinance_tax_rate(float tax_rate) { return tax_rate > 0 ? tax_rate : DEFAULT_TAX_RATE; }

RefinanceResult analyse_refinance(const RefinanceInput& in) { return Analysis(in).run(); }

}  // namespace qm
