// Writes the fuzz targets' seed corpora: `fuzz_seed_corpus SOURCE_DIR CORPUS_DIR` makes
// CORPUS_DIR/<target>/<seed> for every target, from inputs built here and from the
// project's own scenario and plot files. The corpora are kept in tests/fuzz/corpus; run
// this after a change of the formats and commit what it writes.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "bench/largest_scenario.h"
#include "planner/engine/schedule_marks.h"
#include "planner/model/records_io.h"
#include "planner/model/state.h"
#include "planner/services/open_plan.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Seeds = std::vector<std::pair<std::string, Bytes>>;

Bytes text_bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A file that can't be opened reads as end of input at once, so the result is an empty vector and
// no error is raised.
Bytes file_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Zeroing the whole field first makes the bytes after the text the same on each run. At most n - 1
// characters are copied, so a longer text is cut and the last byte stays a terminator. n must be
// at least 1, since n - 1 wraps round at 0.
void name_text(char* field, std::size_t n, const std::string& text) {
    std::memset(field, 0, n);
    std::memcpy(field, text.data(), std::min(text.size(), n - 1));
}

// count must not exceed the slots of accinfo, because the loop writes without a check. The callers
// here pass at most MAX_ACCOUNTS.
ACCOUNTS sample_accounts(int count) {
    ACCOUNTS a;
    a.no_of_accounts = static_cast<int16_t>(count);
    for (int i = 0; i < count; ++i) {
        account_info& e = a.accinfo[i];
        name_text(e.accountname, sizeof e.accountname, "Account " + std::to_string(i));
        // The order texts run against the index: with a count of 4 the entries get "4", "3", "2",
        // "1", while their ids are 1 to 4.
        name_text(e.order, sizeof e.order, std::to_string(count - i));
        e.accountamt = 1000.0f * static_cast<float>(i);
        e.accountrate = 5.0f;
        e.accounttype = static_cast<int16_t>(i % no_of_acc_types);
        e.id = static_cast<uint16_t>(i + 1);
    }
    // One above the highest id given out in the loop: with 4 accounts the ids end at 4 and this is
    // 5.
    a.ID = static_cast<uint16_t>(count + 1);
    return a;
}

// Events of every kind with only their kind, ages and accounts set.
Bytes scenario_image(int events, int accounts) {
    // The records go out in the same order as in scenario_in_memory: initial values, events,
    // accounts. no_of_events has to equal the number of event records that follow.
    ByteWriter w;
    INITIAL_VALUES iv;
    iv.no_of_events = static_cast<int16_t>(events);
    iv.age_now = 30;
    iv.end_age = 84;
    write_record(w, iv);
    for (int i = 0; i < events; ++i) {
        DATA d;
        // The kinds cycle through 1 to 6, so event 0 and event 6 are both of kind 1.
        d.type = static_cast<int16_t>(1 + i % 6);
        d.start_age = 30.0f + static_cast<float>(i % 7);
        // The divisor is accounts + 1, which keeps it above zero when there are no accounts and
        // lets the value 0 occur: with 2 accounts the values run 0, 1, 2, 0 and so on.
        d.to = static_cast<int16_t>(i % (accounts + 1));
        d.from = static_cast<int16_t>(i % 3);
        name_text(d.name, sizeof d.name, "Event " + std::to_string(i));
        write_record(w, d);
    }
    write_record(w, sample_accounts(accounts));
    return w.bytes();
}

// Writes the global scenario, and first sets its no_of_events from current_event so that the count
// in the leading record agrees with the event records written after it.
Bytes scenario_in_memory() {
    ByteWriter w;
    scenario.initial_values.no_of_events = scenario.current_event;
    write_record(w, scenario.initial_values);
    for (int i = 0; i < scenario.current_event; ++i) write_record(w, scenario.data[i]);
    write_record(w, scenario.AccountData);
    return w.bytes();
}

// The largest scenario the format holds: the benchmarks' (49 accounts of every type, 90
// events of every kind) with every age within the dialogs' 120.
Bytes largest_scenario() {
    // This works on the global scenario and replaces what it held. The ages are then capped in
    // place before scenario_in_memory writes it out, so the three steps must stay in this order.
    bench::build_largest_scenario();
    scenario.initial_values.end_age = 120;
    for (int i = 0; i < scenario.current_event; ++i) {
        DATA& d = scenario.data[i];
        // The cap lowers ages above 120 and leaves smaller ones alone: 130 becomes 120, 65 stays
        // 65.
        d.end_age = std::min(d.end_age, 120.0f);
        d.sell_age = std::min(d.sell_age, 120.0f);
    }
    return scenario_in_memory();
}

// Arguments as the arithmetic harnesses decode them (fuzz_support.h), each within its
// check's bounds: a byte of 0, then the value's bytes.
class ArgumentBytes {
public:
    // The float's bit pattern goes out lowest byte first by shifts, so the corpus doesn't depend
    // on the byte order of the machine that writes it. 3.0f is 0x40400000 and gives the bytes 0,
    // 0x00, 0x00, 0x40, 0x40, the first being the leading 0.
    ArgumentBytes& number(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return within({static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16),
                       static_cast<uint8_t>(bits >> 24)});
    }
    // The value is stored as its distance from lower in 16 bits, low byte first: whole(30, 1)
    // stores 29, giving 0, 0x1d, 0x00. lower must be the bound the harness passes for the same
    // argument, and v must not lie below it, or the cast wraps to a large number.
    ArgumentBytes& whole(int v, int lower) {
        const auto bits = static_cast<uint16_t>(v - lower);
        return within({static_cast<uint8_t>(bits & 0xff), static_cast<uint8_t>(bits >> 8)});
    }
    // A flag is a single byte without the leading 0 the other kinds carry; adding one would shift
    // the values after it.
    ArgumentBytes& flag(bool on) {
        bytes_.push_back(on ? 1 : 0);
        return *this;
    }
    // Returns a copy, so the result outlives the temporary ArgumentBytes that the chained calls
    // below work on.
    Bytes bytes() const { return bytes_; }

private:
    ArgumentBytes& within(std::initializer_list<uint8_t> value) {
        bytes_.push_back(0);
        bytes_.insert(bytes_.end(), value);
        return *this;
    }
    Bytes bytes_;
};

Bytes inflation_arguments(float start, float end, float rate, float amount) {
    return ArgumentBytes()
        .number(start)
        .number(end)
        .number(rate)
        .number(amount)
        .bytes();
}

// The fields stand in the order in which fuzz_refinance reads its arguments. refinance_seeds fills
// them by position, so moving a field among others of a like type would change the seeds without a
// compile error.
struct Refinancing {
    float start_age, amount, rate;
    int years;
    float age, new_amount, new_rate;
    int new_years;
    float closing, points;
    bool include_closing, include_points;
};

// The values carry no names in the bytes, so the sequence of calls has to follow fuzz_refinance
// call for call, and whole's lower bound of 1 is the one used there for both terms. The last two
// numbers are the raw values it passes through refinance_savings_rate and refinance_tax_rate.
Bytes refinance_arguments(const Refinancing& r) {
    return ArgumentBytes()
        .number(r.start_age)
        .number(r.amount)
        .number(r.rate)
        .whole(r.years, 1)
        .number(r.age)
        .number(r.new_amount)
        .number(r.new_rate)
        .whole(r.new_years, 1)
        .number(r.closing)
        .number(r.points)
        .flag(r.include_closing)
        .flag(r.include_points)
        .number(3)   // the planner's savings rate
        .number(15)  // the last run's tax rate
        .bytes();
}

// Filled by position in amortisation_seeds, so the field order matters there as well.
struct Mortgage {
    float start_age, end_age, sell_age, amount, down_payment, rate;
    int years;
    float taxes, closing;
};

Bytes amortisation_arguments(const Mortgage& m) {
    return ArgumentBytes()
        .number(m.start_age)
        .number(m.end_age)
        .number(m.sell_age)
        .number(m.amount)
        .number(m.down_payment)
        .number(m.rate)
        .whole(m.years, 1)
        .number(m.taxes)
        .number(m.closing)
        .bytes();
}

// Each name serves twice: as the path below dir to read from and as the name of the seed file
// written.
Seeds project_files(const fs::path& dir, const std::vector<std::string>& names) {
    Seeds s;
    for (const std::string& name : names) s.emplace_back(name, file_bytes(dir / name));
    return s;
}

// Building the largest scenario overwrites the global scenario. The images made by scenario_image
// don't depend on it, so the order of the seeds is free.
Seeds scenario_seeds(const fs::path& source) {
    Seeds s = project_files(source / "tests/golden", {"golden.ret", "refinance.ret", "random_smart.ret"});
    s.emplace_back("empty.ret", scenario_image(0, 0));
    s.emplace_back("one-event.ret", scenario_image(1, 2));
    s.emplace_back("three-events.ret", scenario_image(3, 5));
    s.emplace_back("largest.ret", largest_scenario());
    return s;
}

Seeds accounts_seeds() {
    return {{"none.dat", record_bytes(sample_accounts(0))},
            {"four.dat", record_bytes(sample_accounts(4))},
            {"largest.dat", record_bytes(sample_accounts(MAX_ACCOUNTS))}};
}

// The three texts differ in how many numbers follow the path: eight, nine and seven. The last also
// mixes line endings and has number spellings such as nan, inf and 0x10.
Seeds finance_seeds() {
    return {{"default.dat", text_bytes("./temp1.ret\n  0.00  10.00 -10.00  20.00   0.00  10.00 -10.00  10.00")},
            {"long-path.dat", text_bytes(std::string(63, 'p') + "\n1 2 3 4 5 6 7 8 9")},
            {"odd-numbers.dat", text_bytes("a.ret\r\n1e38 -1e38 nan inf 0x10 5\n6")}};
}

Seeds plot_seeds(const fs::path& source) {
    Seeds s = project_files(source / "tests/golden", {"golden.plain.plot", "random_smart.plain.plot"});
    s.emplace_back("small.plot",
                   text_bytes("1\nFile: a.ret\nDate: 3/5/1\nTime: 1:00:00 PM \n2.00\n2\nSavings\nHouse\n"
                              "10.00\n20.00\n30.00 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19\nDone\n899\n"));
    return s;
}

Seeds printer_settings_seeds() {
    return {{"pdf.ini", text_bytes("; printers\n[windows]\ndevice=HP LaserJet,HPPCL5A,LPT1:\n[PDF,.]\npaper=A4\n"
                                   "orientation=2\n")},
            {"empty.ini", {}}};
}

// The loop adds 40 dashed lines between bold marks and 160 plain rows, far more than one page
// takes, so the reader has to break pages. The dashes number 156, not the 153 by which
// fuzz_print_file recognises a column header, so that check doesn't count these lines as headers.
Seeds print_file_seeds() {
    const std::string on = std::string(BOLD_ON) + "\n", off = std::string(BOLD_OFF) + "\n";
    std::string file = on + "List Of Events\n" + off + "\n\n" + HEADER_PLACE + "\n";
    for (int i = 0; i < 200; ++i) file += i % 5 == 0 ? on + std::string(156, '-') + "\n" + off : "row\tof money\n";
    return {{"pages.prn", text_bytes(file)}};
}

Seeds inflation_seeds() {
    return {{"working-life", inflation_arguments(30, 65, 3, 1000)},
            {"widest", inflation_arguments(0, 120, 100, 99999999)},
            {"deflation", inflation_arguments(1, 120, -100, 1)}};
}

// The third seed refinances at 40 a mortgage that starts at 50, the case in which fuzz_refinance
// expects nothing to be set up; in the others the new age comes after the start. The last has a
// new term of 100 years, which lets the month count go up to 1200.
Seeds refinance_seeds() {
    return {{"balance-taken-over", refinance_arguments({35, 200000, 8, 30, 40, 0, 6, 30, 3000, 1, false, false})},
            {"costs-financed", refinance_arguments({30, 150000, 9, 30, 45, 120000, 5, 15, 2500, 2, true, true})},
            {"before-the-start", refinance_arguments({50, 100000, 7, 20, 40, 80000, 6, 20, 0, 0, false, true})},
            {"longest", refinance_arguments({1, 100000000, 1000, 100, 120, 100000000, 1, 100, 0, 100, true, true})}};
}

// The second seed sells at 55, after its end age of 50. The third sells at 50, ten years into a
// 30-year term begun at 40.
Seeds amortisation_seeds() {
    return {{"full-term", amortisation_arguments({35, 0, 0, 200000, 40000, 8, 30, 1500, 2000})},
            {"paid-off-then-sold", amortisation_arguments({35, 50, 55, 200000, 40000, 8, 30, 0, 0})},
            {"sold-within-term", amortisation_arguments({40, 0, 50, 300000, 60000, 6.5f, 30, 2000, 0})},
            {"longest", amortisation_arguments({1, 0, 0, 100000000, 0, 100, 100, 0, 0})}};
}

// Existing folders are accepted and files of the same name are overwritten. Files already there
// under other names stay, so a seed dropped from a list has to be deleted from the corpus by hand.
void write_corpus(const fs::path& dir, const Seeds& seeds) {
    fs::create_directories(dir);
    for (const auto& [name, bytes] : seeds) {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}

}  // namespace
}  // namespace qm

// A wrong argument count ends with status 2 before anything is written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seed_corpus SOURCE_DIR CORPUS_DIR\n");
        return 2;
    }
    using namespace qm;
    const fs::path source = argv[1], corpus = argv[2];
    // The folder names are the target names, so a renamed target needs its name changed here too.
    // The scenario seeds are built anew for the second target, and largest_scenario refills the
    // global scenario each time before reading it.
    write_corpus(corpus / "scenario_file", scenario_seeds(source));
    write_corpus(corpus / "engine_run", scenario_seeds(source));
    write_corpus(corpus / "accounts_file", accounts_seeds());
    write_corpus(corpus / "finance_dat", finance_seeds());
    write_corpus(corpus / "plot_reader", plot_seeds(source));
    write_corpus(corpus / "printer_settings", printer_settings_seeds());
    write_corpus(corpus / "print_file", print_file_seeds());
    write_corpus(corpus / "inflation", inflation_seeds());
    write_corpus(corpus / "refinance", refinance_seeds());
    write_corpus(corpus / "amortisation", amortisation_seeds());
    return 0;
}
