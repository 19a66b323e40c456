#pragma once
// Work shared out over threads of the standard library.
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace qm {

// The cores the process may run on: its affinity mask (taskset, a container's CPU set),
// which may be fewer than the machine has; the machine's count when the mask is unknown.
inline int cores_available() {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) == 0) return std::max(1, CPU_COUNT(&mask));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// The threads to use for `wanted` (0: one per core available), never more than there
// are items.
inline int threads_for(int wanted, int items) {
    const int n = wanted > 0 ? wanted : cores_available();
    return std::max(1, std::min(n, items));
}

enum class Shared {
    done,             // every chunk was done
    stopped,          // a work call returned false
    short_of_memory,  // no thread could be started, or a call ran out of memory
};

// Calls work(thread, first, last) on up to `threads` new threads (numbered from 0) until
// the items 0 to count-1 are done, `chunk` items at a time, each thread taking the next
// chunk when it is ready (so that a slow chunk holds up no other); begin(thread) runs
// first on each. A work call that returns false stops its thread. Threads the system
// will not start are done without: the work goes on as long as one runs. The calling
// thread only waits: its own state stays as it was.
template <class Begin, class Work>
Shared share_out(int count, int chunk, int threads, const Begin& begin, const Work& work) {
    std::atomic<int> next{0};
    std::atomic<bool> stopped{false};
    std::atomic<bool> short_of_memory{false};
    auto worker = [&](int thread) {
        try {
            begin(thread);
            for (;;) {
                const int first = next.fetch_add(chunk, std::memory_order_relaxed);
                if (first >= count) return;
                if (!work(thread, first, std::min(count, first + chunk))) {
                    stopped = true;
                    return;
                }
            }
        } catch (const std::bad_alloc&) {
            short_of_memory = true;
        }
    };
    std::vector<std::thread> pool;
    try {
        pool.reserve(static_cast<std::size_t>(threads));
        for (int t = 0; t < threads; ++t) pool.emplace_back(worker, t);
    } catch (const std::system_error&) {
        // No more threads: those started share all the work.
    } catch (const std::bad_alloc&) {
    }
    if (pool.empty()) return Shared::short_of_memory;
    for (auto& t : pool) t.join();
    if (short_of_memory) return Shared::short_of_memory;
    return stopped ? Shared::stopped : Shared::done;
}

}  // namespace qm
