#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "planner/simulation/chance.h"
#include "planner/simulation/order_statistics.h"
#include "planner/simulation/parallel.h"
#include "planner/simulation/path_table.h"

namespace qm {

namespace {

// The normal quantile of a two-sided 95 % interval.
constexpr double Z95 = 1.959963984540054;

// The Wilson score interval of successes in n: unlike the normal approximation it stays
// within 0 to 1 and does not shrink to a point at 0 % or 100 %.
void wilson_interval(int successes, int n, double& low, double& high) {
    // n must be above 0. With 100 successes in 100, centre is about 0.9815 and half about 0.0185,
    // giving 0.963 to 1.
    const double p = static_cast<double>(successes) / n;
    const double z2 = Z95 * Z95;
    const double denominator = 1 + z2 / n;
    const double centre = (p + z2 / (2.0 * n)) / denominator;
    const double half = Z95 * std::sqrt(p * (1 - p) / n + z2 / (4.0 * n * n)) / denominator;
    low = std::max(0.0, centre - half);
    high = std::min(1.0, centre + half);
}

// Ages handed to a thread at a time: one, for an age of a million paths is work enough.
constexpr int AGES_PER_CHUNK = 1;

constexpr std::array<double, PercentileCounter::PERCENTILES> BAND_PERCENTILES = {0.10, 0.25, 0.50, 0.75, 0.90};

// The paths without every row, and whether some path has no row at all.
struct ShortPaths {
    std::vector<int> paths;
    bool any_without_rows = false;
};

ShortPaths short_paths(const PathTable& table) {
    ShortPaths s;
    const auto full = static_cast<int16_t>(table.ages.size());
    for (int k = 0; k < table.paths; ++k) {
        const int16_t rows = table.rows[static_cast<std::size_t>(k)];
        if (rows >= full) continue;
        s.paths.push_back(k);
        if (rows <= 0) s.any_without_rows = true;
    }
    return s;
}

// A path stopped by its debts keeps its last net worth at the ages it did not reach.
void fill_short_paths(PathTable& table, int row, const ShortPaths& s) {
    float* at = table.row(row);
    for (int k : s.paths) {
        const int rows = table.rows[static_cast<std::size_t>(k)];
        if (rows > 0 && rows <= row) at[k] = table.row(rows - 1)[k];
    }
}

// The column of an age as the paths with rows give it, in path order, and its five
// percentiles by selection: what the counting cannot take.
void select_from_paths(const PathTable& table, int row, std::vector<float>& column,
                       std::array<float, PercentileCounter::PERCENTILES>& out) {
    column.clear();
    const float* at = table.row(row);
    for (int k = 0; k < table.paths; ++k)
        if (table.rows[static_cast<std::size_t>(k)] > 0) column.push_back(at[k]);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = percentile(column, BAND_PERCENTILES[i]);
}

// The paths with rows that have not failed by the age: whose failure is later, or none.
int solvent_paths(const PathTable& table, float age, bool any_without_rows) {
    auto solvent = [age](float failed) { return std::isnan(failed) || failed > age; };
    int n = 0;
    if (!any_without_rows) {
        for (float failed : table.failure_age) n += solvent(failed);
        return n;
    }
    for (int k = 0; k < table.paths; ++k) {
        const std::size_t ku = static_cast<std::size_t>(k);
        n += table.rows[ku] > 0 && solvent(table.failure_age[ku]);
    }
    return n;
}

// The scratch of one thread of the per-age figures.
struct BandScratch {
    PercentileCounter counter;
    std::vector<float> column;
};

AgeBand band_at(PathTable& table, int row, const ShortPaths& s, BandScratch& scratch) {
    fill_short_paths(table, row, s);
    AgeBand b{};
    b.age = table.ages[static_cast<std::size_t>(row)];
    const int solvent = solvent_paths(table, b.age, s.any_without_rows);
    b.solvent = static_cast<float>(static_cast<double>(solvent) / table.paths);

    std::array<float, PercentileCounter::PERCENTILES> p{};
    const bool counted =
        !s.any_without_rows &&
        scratch.counter.select(table.row(row), static_cast<std::size_t>(table.paths), BAND_PERCENTILES, p);
    if (!counted) select_from_paths(table, row, scratch.column, p);
    b.p10 = p[0];
    b.p25 = p[1];
    b.p50 = p[2];
    b.p75 = p[3];
    b.p90 = p[4];
    return b;
}

}  // namespace

float percentile(std::vector<float>& values, double p) {
    if (values.empty()) return std::numeric_limits<float>::quiet_NaN();
    const double h = percentile_rank(values.size(), p);
    const std::size_t lo = static_cast<std::size_t>(h);
    const auto at = values.begin() + static_cast<long>(lo);
    std::nth_element(values.begin(), at, values.end());
    const float above = lo + 1 < values.size() ? *std::min_element(at + 1, values.end()) : 0.0f;
    return percentile_between(values.size(), h, *at, above);
}

ChanceResult summarize_paths(PathTable& table, uint32_t seed, int threads) {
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
    const ShortPaths s = short_paths(table);
    const int age_threads = threads_for(threads, ages);
    std::vector<BandScratch> scratch(static_cast<std::size_t>(age_threads));
    const Shared shared = share_out(
        ages, AGES_PER_CHUNK, age_threads, [](int) {},
        [&](int thread, int first, int last) {
            for (int i = first; i < last; ++i)
                r.ages[static_cast<std::size_t>(i)] = band_at(table, i, s, scratch[static_cast<std::size_t>(thread)]);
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
