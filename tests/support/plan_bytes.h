#pragma once
// A plan as bytes, record by record as the files hold them: two plans are the same plan
// when their bytes are, whatever the padding of the records in memory.
#include <cstdint>
#include <vector>

#include "planner/model/plan.h"
#include "planner/model/records_io.h"

namespace qm::test {

inline std::vector<uint8_t> plan_bytes(const Plan& plan) {
    std::vector<uint8_t> bytes = record_bytes(plan.initial_values);
    for (const DATA& d : plan.data) {
        const std::vector<uint8_t> event = record_bytes(d);
        bytes.insert(bytes.end(), event.begin(), event.end());
    }
    const std::vector<uint8_t> accounts = record_bytes(plan.AccountData);
    bytes.insert(bytes.end(), accounts.begin(), accounts.end());
    bytes.push_back(static_cast<uint8_t>(plan.current_event & 0xff));
    bytes.push_back(static_cast<uint8_t>(plan.current_event >> 8));
    return bytes;
}

}  // namespace qm::test
