#include "planner/simulation/path_table.h"

#include <sys/mman.h>

#include <cmath>
#include <new>

namespace qm {

namespace {

// A large row is pages mapped for it alone, not a block of the heap: the heap would keep
// its megabytes once the table is gone (in the arena of whichever worker made it), and the
// process would grow simulation after simulation. A small row is cheaper from the heap,
// which reuses it without faulting fresh pages in; a large one asks for huge pages, so
// that its first writes fault far fewer pages in.
constexpr std::size_t MAPPED_ROW_BYTES = std::size_t{1} << 20;

float* make_row_memory(std::size_t paths) {
    const std::size_t bytes = paths * sizeof(float);
    if (bytes < MAPPED_ROW_BYTES) return new float[paths];
    void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) throw std::bad_alloc();
    madvise(pages, bytes, MADV_HUGEPAGE);  // fewer faults where the system offers it; only advice
    return static_cast<float*>(pages);
}

void free_row_memory(float* row, std::size_t paths) {
    const std::size_t bytes = paths * sizeof(float);
    if (bytes < MAPPED_ROW_BYTES)
        delete[] row;
    else if (row)
        munmap(row, bytes);
}

}  // namespace

PathTable::PathTable(int paths)
    : paths(paths), rows(static_cast<std::size_t>(paths)), failure_age(static_cast<std::size_t>(paths), NAN) {}

PathTable::~PathTable() {
    for (auto& r : rows_made) free_row_memory(r.load(std::memory_order_relaxed), static_cast<std::size_t>(paths));
}

float* PathTable::row(int r) {
    std::atomic<float*>& slot = rows_made[static_cast<std::size_t>(r)];
    float* made = slot.load(std::memory_order_acquire);
    if (made) return made;
    // Left unfilled: every path writes its own entry of each row it reaches.
    float* fresh = make_row_memory(static_cast<std::size_t>(paths));
    if (slot.compare_exchange_strong(made, fresh, std::memory_order_acq_rel, std::memory_order_acquire)) return fresh;
    free_row_memory(fresh, static_cast<std::size_t>(paths));  // another thread made it first
    return made;
}

int PathTable::rows_in_table() const {
    int n = 0;
    for (const auto& r : rows_made) n += r.load(std::memory_order_relaxed) != nullptr;
    return n;
}

}  // namespace qm
