#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "planner/services/window_run.h"
#include "planner/simulation/chance.h"
#include "planner/simulation/safe_spending.h"
#include "planner/simulation/sensitivity.h"
#include "simulation_fixture.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QM_ADDRESS_SPACE_SHADOWED 1
#endif

namespace qm::test {
namespace {

// The process's address space now, in bytes.
long long address_space() {
    std::ifstream in("/proc/self/status");
    for (std::string key; in >> key;) {
        long long kb = 0;
        if (key == "VmSize:" && in >> kb) return kb * 1024;
    }
    return 0;
}

// Runs check() in a child whose address space may grow by `room` bytes only; its exit
// status (-1: killed, as a process that aborts is).
int in_little_memory(long long room, const std::function<bool()>& check) {
    const pid_t pid = fork();
    if (pid == 0) {
        // One reading for both limits: two could differ, and a soft limit above the hard one is refused.
        const auto cap = static_cast<rlim_t>(address_space() + room);
        const rlimit limit{cap, cap};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using ChanceInLittleMemory = SimulationTest;

// Each thread wants a stack of 8 MB: in 20 MB only one or two start, and they do all the paths.
TEST_F(ChanceInLittleMemory, ThreadsThatCannotStartAreDoneWithout) {
#ifdef QM_ADDRESS_SPACE_SHADOWED
    GTEST_SKIP() << "a sanitizer's shadow memory takes the address space the limit leaves";
#endif
    read_example();
    const std::string all = chance_csv(simulate(1000, 5, 8));
    ASSERT_NE(all.find('\n'), all.size() - 1) << "a table of many ages";
    EXPECT_EQ(in_little_memory(20 << 20,
                               [&all] {
                                   const ChanceResult r = simulate(1000, 5, 8);
                                   return !r.short_of_memory && chance_csv(r) == all;
                               }),
              0);
}

TEST_F(ChanceInLittleMemory, PathsThatDoNotFitAreRefusedWithTheirNumber) {
#ifdef QM_ADDRESS_SPACE_SHADOWED
    GTEST_SKIP() << "a sanitizer's shadow memory takes the address space the limit leaves";
#endif
    read_example();
    EXPECT_EQ(in_little_memory(16 << 20,
                               [] {
                                   const ChanceResult r = simulate(100000, 5, 8);
                                   return r.short_of_memory && r.paths == 100000 && r.ages.empty();
                               }),
              0);
    EXPECT_EQ(short_of_memory_text(100000), "not enough memory for 100000 paths");
}

// The safe spending and the sensitivity stop at the first simulation that does not fit and
// say why, as the chance of success does.
TEST_F(ChanceInLittleMemory, SafeSpendingAndSensitivityThatDoNotFitSayWhy) {
#ifdef QM_ADDRESS_SPACE_SHADOWED
    GTEST_SKIP() << "a sanitizer's shadow memory takes the address space the limit leaves";
#endif
    read_example();
    const Plan plan = scenario;
    ChanceOptions o;
    o.paths = 100000;
    o.seed = 5;
    o.threads = 8;
    o.run = window_run_options(RateSource::random);
    EXPECT_EQ(in_little_memory(
                  16 << 20,
                  [&] {
                      const SpendingAnswer a = find_safe_spending(plan, *spending_events(plan, 0, nullptr), 90, o);
                      const SensitivityTable t = find_sensitivity(plan, o);
                      return a.fault == "not enough memory for 100000 paths" && a.search.trials.empty() &&
                             spending_summary(a) == "Safe spending: not enough memory for 100000 paths\n" &&
                             t.fault == a.fault && !t.cancelled && t.lines.empty();
                  }),
              0);
}

}  // namespace
}  // namespace qm::test
