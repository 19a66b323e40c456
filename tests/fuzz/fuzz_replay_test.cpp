// Replays every fuzz harness on generated inputs: random bytes and mutations of valid
// files, from a fixed seed. The harnesses abort on a broken promise; the sanitizer
// builds catch faults in memory. A new harness needs one line in `harnesses` below.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "harnesses.h"
#include "planner/engine/schedule_marks.h"
#include "planner/model/records_io.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"

namespace qm {
namespace {

using Bytes = std::vector<uint8_t>;

void name_text(char* field, std::size_t n, const std::string& text) {
    std::memset(field, 0, n);
    std::memcpy(field, text.data(), std::min(text.size(), n - 1));
}

ACCOUNTS sample_accounts(int count) {
    ACCOUNTS a;
    a.no_of_accounts = static_cast<int16_t>(count);
    for (int i = 0; i < count; ++i) {
        account_info& e = a.accinfo[i];
        name_text(e.accountname, sizeof e.accountname, "Account " + std::to_string(i));
        name_text(e.order, sizeof e.order, std::to_string(count - i));
        e.accountamt = 1000.0f * static_cast<float>(i);
        e.accountrate = 5.0f;
        e.accounttype = static_cast<int16_t>(i % no_of_acc_types);
        e.id = static_cast<uint16_t>(i + 1);
    }
    a.ID = static_cast<uint16_t>(count + 1);
    return a;
}

Bytes scenario_image(int events, int accounts) {
    ByteWriter w;
    INITIAL_VALUES iv;
    iv.no_of_events = static_cast<int16_t>(events);
    iv.age_now = 30;
    iv.end_age = 84;
    write_record(w, iv);
    for (int i = 0; i < events; ++i) {
        DATA d;
        d.type = static_cast<int16_t>(1 + i % 6);
        d.start_age = 30.0f + static_cast<float>(i % 7);
        d.to = static_cast<int16_t>(i % (accounts + 1));
        d.from = static_cast<int16_t>(i % 3);
        name_text(d.name, sizeof d.name, "Event " + std::to_string(i));
        write_record(w, d);
    }
    write_record(w, sample_accounts(accounts));
    return w.bytes();
}

std::vector<Bytes> scenario_seeds() {
    return {scenario_image(0, 0), scenario_image(1, 2), scenario_image(3, 5), scenario_image(MAX_EVENTS, MAX_ACCOUNTS)};
}

std::vector<Bytes> accounts_seeds() {
    return {record_bytes(sample_accounts(0)), record_bytes(sample_accounts(4)),
            record_bytes(sample_accounts(MAX_ACCOUNTS))};
}

std::vector<Bytes> finance_seeds() {
    const auto bytes = [](const std::string& s) { return Bytes(s.begin(), s.end()); };
    return {bytes("./temp1.ret\n  0.00  10.00 -10.00  20.00   0.00  10.00 -10.00  10.00"),
            bytes(std::string(63, 'p') + "\n1 2 3 4 5 6 7 8 9"), bytes("a.ret\r\n1e38 -1e38 nan inf 0x10 5\n6")};
}

std::vector<Bytes> plot_seeds() {
    const std::string file =
        "1\nFile: a.ret\nDate: 3/5/1\nTime: 1:00:00 PM \n2.00\n2\nSavings\nHouse\n"
        "10.00\n20.00\n30.00 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19\nDone\n899\n";
    return {Bytes(file.begin(), file.end())};
}

std::vector<Bytes> printer_settings_seeds() {
    const std::string file =
        "; printers\n[windows]\ndevice=HP LaserJet,HPPCL5A,LPT1:\n[PDF,.]\npaper=A4\norientation=2\n";
    return {Bytes(file.begin(), file.end())};
}

std::vector<Bytes> print_file_seeds() {
    const std::string on = std::string(BOLD_ON) + "\n", off = std::string(BOLD_OFF) + "\n";
    std::string file = on + "List Of Events\n" + off + "\n\n" + HEADER_PLACE + "\n";
    for (int i = 0; i < 200; ++i) file += i % 5 == 0 ? on + std::string(156, '-') + "\n" + off : "row\tof money\n";
    return {Bytes(file.begin(), file.end())};
}

struct Harness {
    const char* name;
    int (*run)(const uint8_t*, size_t);
    std::vector<Bytes> (*seeds)();  // valid inputs to mutate; nullptr for random bytes only
};

void PrintTo(const Harness& h, std::ostream* os) { *os << h.name; }

const Harness harnesses[] = {
    {"scenario_file", fuzz::fuzz_scenario_file, scenario_seeds},
    {"accounts_file", fuzz::fuzz_accounts_file, accounts_seeds},
    {"finance_dat", fuzz::fuzz_finance_dat, finance_seeds},
    {"plot_reader", fuzz::fuzz_plot_reader, plot_seeds},
    {"printer_settings", fuzz::fuzz_printer_settings, printer_settings_seeds},
    {"print_file", fuzz::fuzz_print_file, print_file_seeds},
};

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

TEST_P(FuzzReplay, GeneratedAndMutatedInputsKeepTheReadersPromises) {
    const Harness& h = GetParam();
    const std::vector<Bytes> seeds = h.seeds ? h.seeds() : std::vector<Bytes>{};
    InputMaker make(20240617u);
    for (const Bytes& s : seeds) h.run(s.data(), s.size());
    for (int round = 0; round < 3000; ++round) {
        const Bytes input = (seeds.empty() || round % 4 == 0) ? make.random_bytes(round % 2 ? 300 : 20000)
                                                              : make.mutated(seeds[make.below(seeds.size())]);
        h.run(input.data(), input.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Harnesses, FuzzReplay, ::testing::ValuesIn(harnesses),
                         [](const ::testing::TestParamInfo<Harness>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm
