// The mortgage calculator's payment and the mortgage schedule: any figures of the record,
// within and beyond the mortgage dialog's bounds, end without undefined behaviour.
// Figures that make no schedule leave the record as it was; a schedule has a row for at
// most every year of age the term touches (one more than its years when the start age
// has a fraction), then its summary.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "harnesses.h"
#include "planner/calculators/amortisation.h"
#include "planner/model/records_io.h"

namespace qm::fuzz {

int fuzz_amortisation(const uint8_t* data, size_t size) {
    Arguments args(data, size);
    DATA d;
    d.type = EVENT_MORTGAGE;
    d.start_age = args.number(1.0f, 120.0f);
    d.end_age = args.number(0.0f, 120.0f);
    d.sell_age = args.number(0.0f, 120.0f);
    d.amount = args.number(1.0f, 100000000.0f);
    d.down_payment = args.number(0.0f, 100000000.0f);
    d.rate = args.number(1.0f, 1000.0f);
    d.no_years = args.whole(1, 100, -32768, 32767);
    d.taxes = args.number(0.0f, 100000000.0f);
    d.closing = args.number(0.0f, 100000000.0f);
    d.monthly_payment = mortgage_payment(d.amount, d.down_payment, d.rate, d.no_years);

    const std::vector<uint8_t> before = record_bytes(d);
    const std::vector<std::string> lines = amortisation_schedule(d);
    if (lines.empty()) {
        require(record_bytes(d) == before);
        return 0;
    }
    const auto summary = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("        Loan Amount = ", 0) == 0;
    });
    require(summary != lines.end() && summary - lines.begin() <= d.no_years + 1);
    return 0;
}

}  // namespace qm::fuzz
