#include <algorithm>
#include <cmath>
#include <limits>

#include "planner/simulation/chance.h"
#include "planner/simulation/parallel.h"
#include "planner/simulation/path_table.h"

namespace qm {

namespace {

// The normal quantile of a two-sided 95 % interval.
constexpr double Z95 = 1.959963984540054;

// The Wilson score interval of successes in n: unlike the normal approximation it stays
// within 0 to 1 and does not shrink to a point at 0 % or 100 %.
void wilson_interval(int successes, int n, double& low, double& high) {
    const double p = static_cast<double>(successes) / n;
    const double z2 = Z95 * Z95;
    const double denominator = 1 + z2 / n;
    const double centre = (p + z2 / (2.0 * n)) / denominator;
    const double half = Z95 * std::sqrt(p * (1 - p) / n + z2 / (4.0 * n * n)) / denominator;
    low = std::max(0.0, centre - half);
    high = std::min(1.0, centre + half);
}

// Ages handed to a thread at a time.
constexpr int AGES_PER_CHUNK = 4;

AgeBand band_at(const PathTable& table, std::size_t row, std::vector<float>& column) {
    column.clear();
    int solvent = 0;
    const float age = table.ages[row];
    for (int k = 0; k < table.paths; ++k) {
        const std::size_t ku = static_cast<std::size_t>(k);
        const int rows = table.rows[ku];
        if (rows <= 0) continue;
        const std::size_t at = std::min(row, static_cast<std::size_t>(rows - 1));
        column.push_back(table.nets[ku * MAX_ROWS + at]);
        const float failed = table.failure_age[ku];
        if (std::isnan(failed) || failed > age) ++solvent;
    }
    AgeBand b{};
    b.age = age;
    b.solvent = static_cast<float>(static_cast<double>(solvent) / table.paths);
    b.p10 = percentile(column, 0.10);
    b.p25 = percentile(column, 0.25);
    b.p50 = percentile(column, 0.50);
    b.p75 = percentile(column, 0.75);
    b.p90 = percentile(column, 0.90);
    return b;
}

}  // namespace

float percentile(std::vector<float>& values, double p) {
    if (values.empty()) return std::numeric_limits<float>::quiet_NaN();
    const double h = (static_cast<double>(values.size()) - 1) * std::clamp(p, 0.0, 1.0);
    const std::size_t lo = static_cast<std::size_t>(h);
    const auto at = values.begin() + static_cast<long>(lo);
    std::nth_element(values.begin(), at, values.end());
    const double below = *at;
    if (lo + 1 >= values.size()) return static_cast<float>(below);
    const double above = *std::min_element(at + 1, values.end());
    return static_cast<float>(below + (h - static_cast<double>(lo)) * (above - below));
}

ChanceResult summarize_paths(const PathTable& table, uint32_t seed, int threads) {
    ChanceResult r;
    r.paths = table.paths;
    r.seed = seed;
    std::vector<float> failures;
    for (float age : table.failure_age)
        if (!std::isnan(age)) failures.push_back(age);
    r.successes = table.paths - static_cast<int>(failures.size());
    r.chance = static_cast<double>(r.successes) / table.paths;
    wilson_interval(r.successes, table.paths, r.low, r.high);
    r.any_failure = !failures.empty();
    if (r.any_failure) {
        r.median_failure_age = percentile(failures, 0.5);
        r.p10_failure_age = percentile(failures, 0.1);
    }

    const int ages = static_cast<int>(table.ages.size());
    r.ages.resize(table.ages.size());
    std::vector<std::vector<float>> columns(static_cast<std::size_t>(threads));
    const Shared shared = share_out(
        ages, AGES_PER_CHUNK, threads_for(threads, (ages + AGES_PER_CHUNK - 1) / AGES_PER_CHUNK),
        [&](int thread) { columns[static_cast<std::size_t>(thread)].reserve(static_cast<std::size_t>(table.paths)); },
        [&](int thread, int first, int last) {
            for (int i = first; i < last; ++i)
                r.ages[static_cast<std::size_t>(i)] =
                    band_at(table, static_cast<std::size_t>(i), columns[static_cast<std::size_t>(thread)]);
            return true;
        });
    if (shared == Shared::done) return r;
    ChanceResult short_of_memory;
    short_of_memory.paths = table.paths;
    short_of_memory.seed = seed;
    short_of_memory.short_of_memory = true;
    return short_of_memory;
}

}  // namespace qm
