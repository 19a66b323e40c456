#include "planner/simulation/path_table.h"

#include <cmath>

namespace qm {

PathTable::PathTable(int paths)
    : paths(paths), rows(static_cast<std::size_t>(paths)), failure_age(static_cast<std::size_t>(paths), NAN) {}

PathTable::~PathTable() {
    for (auto& r : rows_made) delete[] r.load(std::memory_order_relaxed);
}

float* PathTable::row(int r) {
    std::atomic<float*>& slot = rows_made[static_cast<std::size_t>(r)];
    float* made = slot.load(std::memory_order_acquire);
    if (made) return made;
    // Left unfilled: every path writes its own entry of each row it reaches.
    float* fresh = new float[static_cast<std::size_t>(paths)];
    if (slot.compare_exchange_strong(made, fresh, std::memory_order_acq_rel, std::memory_order_acquire)) return fresh;
    delete[] fresh;  // another thread made it first
    return made;
}

int PathTable::rows_in_table() const {
    int n = 0;
    for (const auto& r : rows_made) n += r.load(std::memory_order_relaxed) != nullptr;
    return n;
}

}  // namespace qm
