// Replays every fuzz harness on its seed corpus (tests/fuzz/corpus/<name>), on the
// inputs that once made it fail (tests/fuzz/crashes/<name>), and on generated inputs:
// random bytes and mutations of the seeds, from a fixed seed. The harnesses abort on a
// broken promise; the sanitizer builds catch faults in memory. A new harness needs one
// line in `harnesses` below and a seed corpus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "harnesses.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"

namespace qm {
namespace {

using Bytes = std::vector<uint8_t>;

struct Harness {
    const char* name;  // of its corpus folders
    int (*run)(const uint8_t*, size_t);
};

void PrintTo(const Harness& h, std::ostream* os) { *os << h.name; }

const Harness harnesses[] = {
    {"scenario_file", fuzz::fuzz_scenario_file},
    {"accounts_file", fuzz::fuzz_accounts_file},
    {"finance_dat", fuzz::fuzz_finance_dat},
    {"plot_reader", fuzz::fuzz_plot_reader},
    {"printer_settings", fuzz::fuzz_printer_settings},
    {"print_file", fuzz::fuzz_print_file},
    {"engine_run", fuzz::fuzz_engine_run},
    {"inflation", fuzz::fuzz_inflation},
    {"refinance", fuzz::fuzz_refinance},
    {"amortisation", fuzz::fuzz_amortisation},
    {"range_reader", fuzz::fuzz_range_reader},
    {"history_table", fuzz::fuzz_history_table},
    {"compare_reader", fuzz::fuzz_compare_reader},
    {"history_reader", fuzz::fuzz_history_reader},
    {"sensitivity_reader", fuzz::fuzz_sensitivity_reader},
};

// The files of tests/fuzz/<kind>/<name>, in name order; none when the folder is missing.
std::vector<Bytes> input_files(const char* kind, const char* name) {
    const char* source = std::getenv("QM_SOURCE_DIR");
    if (!source) return {};
    const std::filesystem::path dir = std::filesystem::path(source) / "tests/fuzz" / kind / name;
    std::vector<std::filesystem::path> paths;
    if (std::filesystem::is_directory(dir))
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.is_regular_file()) paths.push_back(e.path());
    std::sort(paths.begin(), paths.end());
    std::vector<Bytes> files;
    for (const auto& p : paths) {
        std::ifstream in(p, std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

class InputMaker {
public:
    explicit InputMaker(uint32_t seed) : rng_(seed) {}

    Bytes random_bytes(std::size_t max_size) {
        Bytes b(below(max_size + 1));
        for (auto& c : b) c = static_cast<uint8_t>(rng_());
        return b;
    }

    Bytes mutated(Bytes b) {
        const int steps = 1 + static_cast<int>(below(4));
        for (int k = 0; k < steps; ++k) mutate(b);
        return b;
    }

    std::size_t below(std::size_t n) { return n == 0 ? 0 : rng_() % n; }

private:
    void mutate(Bytes& b) {
        static const int16_t interesting[] = {0, 1, -1, 2, 6, 7, 48, 49, 50, 89, 90, 91, 255, 256, 32767, -32768};
        const std::size_t at = below(b.size());
        switch (below(7)) {
            case 0:
                if (!b.empty()) b[at] ^= static_cast<uint8_t>(1u << below(8));
                break;
            case 1:
                if (!b.empty()) b[at] = static_cast<uint8_t>(rng_());
                break;
            case 2:  // a count or type field: int16 values at the edges of their ranges
                if (b.size() >= 2) {
                    const std::size_t off = below(2) ? 0 : (at & ~std::size_t{1}) % (b.size() - 1);
                    const auto v = static_cast<uint16_t>(interesting[below(std::size(interesting))]);
                    b[off] = static_cast<uint8_t>(v & 0xff);
                    b[off + 1] = static_cast<uint8_t>(v >> 8);
                }
                break;
            case 3: b.resize(below(b.size() + 1)); break;
            case 4: {
                const Bytes more = random_bytes(200);
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), more.begin(), more.end());
                break;
            }
            case 5:
                b.erase(b.begin() + static_cast<std::ptrdiff_t>(at),
                        b.begin() + static_cast<std::ptrdiff_t>(std::min(b.size(), at + 1 + below(200))));
                break;
            default:  // a run without NULs, so that texts lose their ends
                for (std::size_t k = at; k < std::min(b.size(), at + 1 + below(100)); ++k)
                    b[k] = static_cast<uint8_t>('A' + below(26));
                break;
        }
    }

    std::mt19937 rng_;
};

class FuzzReplay : public test::CleanState, public ::testing::WithParamInterface<Harness> {
protected:
    test::TempWorkingDir dir;
};

TEST_P(FuzzReplay, SeedsPastFailuresAndGeneratedInputsKeepTheHarnessPromises) {
    const Harness& h = GetParam();
    const std::vector<Bytes> seeds = input_files("corpus", h.name);
    ASSERT_FALSE(seeds.empty()) << "no seed corpus in tests/fuzz/corpus/" << h.name;
    for (const Bytes& s : seeds) h.run(s.data(), s.size());
    for (const Bytes& c : input_files("crashes", h.name)) h.run(c.data(), c.size());
    InputMaker make(20240617u);
    for (int round = 0; round < 3000; ++round) {
        const Bytes input = round % 4 == 0 ? make.random_bytes(round % 2 ? 300 : 20000)
                                           : make.mutated(seeds[make.below(seeds.size())]);
        h.run(input.data(), input.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Harnesses, FuzzReplay, ::testing::ValuesIn(harnesses),
                         [](const ::testing::TestParamInfo<Harness>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm
