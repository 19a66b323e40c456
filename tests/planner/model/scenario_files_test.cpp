/*
 * Tests the reading and writing of three files: a scenario (.ret), the account table
 * (accounts.dat) and the settings (finance.dat). A typical test fills the global scenario, saves
 * it, spoils either a field before the save or the bytes after it, resets the globals and reads
 * the file back. It then compares the return value, the messages caught by the fake window system
 * and the image of memory. The save and read functions take no file name as an argument: they use
 * planner.szFName, planner.current_file or a fixed name, so these must be set before each call.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "model_test_support.h"
#include "planner/model/scenario_files.h"
#include "planner/model/scenario_ops.h"
#include "planner/services/open_plan.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::file_bytes;
using test::put_file;

float f32_at(const std::vector<uint8_t>& b, std::size_t off) {
    float v = 0;
    // The offset must lie within b, since the remaining length is unsigned and would wrap; the
    // tests assert the file's size before they look into it.
    ByteReader rd(b.data() + off, b.size() - off);
    rd.f32(v);
    return v;
}

int16_t i16_at(const std::vector<uint8_t>& b, std::size_t off) {
    int16_t v = 0;
    ByteReader rd(b.data() + off, b.size() - off);
    rd.i16(v);
    return v;
}

void put_i16(std::vector<uint8_t>& b, std::size_t off, int16_t v) {
    // Low byte first, as the files store it: 91 becomes 5b 00 and -1 becomes ff ff. The cast to
    // unsigned below keeps copies of the sign bit out of the shift.
    b[off] = static_cast<uint8_t>(v & 0xff);
    b[off + 1] = static_cast<uint8_t>((static_cast<uint16_t>(v) >> 8) & 0xff);
}

// For 3 events the table starts at 80 + 3 * 160 = 560.
std::size_t accounts_offset(int events) { return INITIAL_VALUES_SIZE + DATA_SIZE * static_cast<std::size_t>(events); }

// Names of the entries of the working directory, to see that no temporary is left.
std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, so two listings can be compared only once sorted.
    std::sort(names.begin(), names.end());
    return names;
}

class ScenarioFile : public test::ModelFiles {
protected:
    // The image of the sample scenario with `events` events, as saved.
    std::vector<uint8_t> sample_image(int events) {
        test::fill_sample_scenario(events);
        planner.szFName = "sample.ret";
        // EXPECT rather than ASSERT, because a fatal assertion can stand only in a function that
        // returns void.
        EXPECT_EQ(saveas_vazaru(), 1);
        auto bytes = file_bytes("sample.ret");
        fs::remove("sample.ret");
        // With both globals reset and the file gone, whatever a test finds in memory later comes
        // from its own steps. Names in planner are wiped too, so set szFName after this call, not
        // before.
        scenario = Plan{};
    init_all(scenario);
        planner = PlannerState{};
        return bytes;
    }
    void expect_one_message(const std::string& text, const std::string& caption = "FILE ERROR",
                            unsigned style = MB_OK | MB_ICONHAND) {
        // Stops this helper before it indexes an empty list; the calling test itself goes on.
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_EQ(fake.messages[0].text, text);
        EXPECT_EQ(fake.messages[0].caption, caption);
        EXPECT_EQ(fake.messages[0].style, style);
    }
    // A read that refuses its file with one message and changes nothing in memory.
    void expect_refused(const std::function<int16_t()>& read, const std::string& text) {
        // Drops the messages of earlier steps, such as the overwrite question of a save, so that
        // the refusal is the only one counted. The read comes in as a function because the image
        // of memory has to be taken before it runs.
        fake.messages.clear();
        const auto before = test::memory_image();
        EXPECT_EQ(read(), 0);
        expect_one_message(text);
        EXPECT_EQ(test::memory_image(), before);
    }
};

TEST_F(ScenarioFile, LengthIs4202BytesPlus160PerEvent) {
    for (int events : {0, 3, MAX_EVENTS}) {
        SCOPED_TRACE(events);
        scenario = Plan{};
    init_all(scenario);
        for (int i = 0; i < events; ++i) test::add_event(EVENT_DEPOSIT, 40, "");
        // A new name for each count, so that no save meets an existing file and asks about it.
        planner.szFName = "s" + std::to_string(events) + ".ret";
        ASSERT_EQ(saveas_vazaru(), 1);
        EXPECT_EQ(file_bytes(planner.szFName).size(), scenario_file_size(events));
        // add_event left this field alone: the save copies the event count into it, and it is the
        // first field of the file.
        EXPECT_EQ(scenario.initial_values.no_of_events, events);
    }
    EXPECT_EQ(scenario_file_size(0), 4202u);
    EXPECT_EQ(scenario_file_size(3), 4682u);
}

TEST_F(ScenarioFile, FieldsLieAtTheirOffsets) {
    const auto b = sample_image(3);
    ASSERT_EQ(b.size(), 4682u);
    EXPECT_EQ(i16_at(b, 0), 3);                 // no_of_events
    EXPECT_EQ(f32_at(b, 26), 45.5f);            // age_now
    EXPECT_EQ(i16_at(b, 34), 1);                // magic_stuff
    EXPECT_EQ(i16_at(b, 76), 3);                // b_mon
    // Event 1 starts at 80 + 160 = 240, after the initial values and event 0, and its start_age
    // lies 2 bytes in.
    EXPECT_EQ(f32_at(b, 80 + 160 + 2), 51.0f);  // data[1].start_age
    EXPECT_EQ(i16_at(b, 80 + 160 + 16), 2);     // data[1].type
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[80 + 160 + 70]), "event 1");
    EXPECT_EQ(f32_at(b, 80 + 160 + 134), 1200.0f);  // data[1].taxes
    const std::size_t acc = accounts_offset(3);
    EXPECT_EQ(i16_at(b, acc), 2);  // no_of_accounts
    // An account entry takes 82 bytes and the table starts with its 2-byte count, so entry 1
    // begins at 2 + 82.
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[acc + 2 + 82]), "401k");
    EXPECT_EQ(i16_at(b, acc + 2 + 82 + 60), 9);  // accinfo[1].id
    EXPECT_EQ(f32_at(b, acc + 2 + 82 + 42), 125000.0f);
    // All 50 entries are written whatever the count, which puts the fields after them at 2 + 50 *
    // 82 = 4102.
    EXPECT_EQ(i16_at(b, acc + 4102), 10);  // ID
    // The last two bytes of the file: 560 + 4120 + 2 = 4682.
    EXPECT_EQ(i16_at(b, acc + 4120), 77);  // f6
}

TEST_F(ScenarioFile, ReadingAndWritingAgainGivesTheSameBytes) {
    const auto original = sample_image(3);
    put_file("a.ret", original);
    for (int i = 0; i < 10; ++i) test::add_event(EVENT_LOAN, 30, "left over");  // replaced by the file's three

    planner.szFName = "a.ret";
    ASSERT_EQ(get_vazaru(), 1);
    EXPECT_EQ(scenario.current_event, 3);
    // Seven of the ten old events lie beyond the file's three; the read has to clear them too, not
    // just lower the count.
    for (int i = 3; i < MAX_EVENTS; ++i) EXPECT_EQ(scenario.data[i].type, 0) << i;
    EXPECT_EQ(planner.current_file, "a.ret");
    // planner was reset after the sample was saved, so the read must have copied the month and day
    // there from the file's initial values.
    EXPECT_EQ(planner.b_mon, 3);
    EXPECT_EQ(planner.b_day, 27);
    EXPECT_EQ(scenario.AccountData.ID, 10);
    EXPECT_STREQ(scenario.data[2].name, "event 2");

    // save_vazaru writes to current_file and takes no notice of szFName, which still names a.ret.
    planner.current_file = "b.ret";
    ASSERT_EQ(save_vazaru(), 1);
    EXPECT_EQ(file_bytes("b.ret"), original);
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(ScenarioFile, SaveAsAsksBeforeReplacingAFile) {
    put_file("a.ret", "old content");
    test::add_event(EVENT_DEPOSIT, 40, "");
    planner.szFName = "a.ret";
    planner.current_file = "previous.ret";

    // The answer has to be queued before the save that asks for it.
    fake.answers.push_back(IDNO);
    EXPECT_EQ(saveas_vazaru(), 0);
    expect_one_message("a.ret exits - Overwrite anyway?", "FILE WARNING", MB_YESNO | MB_ICONHAND);
    EXPECT_EQ(file_bytes("a.ret"), std::vector<uint8_t>({'o', 'l', 'd', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't'}));
    // A declined save leaves the state alone as well as the file: current_file keeps its name, and
    // the event count has not yet been copied into no_of_events.
    EXPECT_EQ(planner.current_file, "previous.ret");
    EXPECT_EQ(scenario.initial_values.no_of_events, 0);

    fake.answers.push_back(IDYES);
    EXPECT_EQ(saveas_vazaru(), 1);
    EXPECT_EQ(file_bytes("a.ret").size(), scenario_file_size(1));
    EXPECT_EQ(planner.current_file, "a.ret");
}

TEST_F(ScenarioFile, NewWritesTheEmptyScenarioToTheTemporaryFile) {
    put_file(TEMP_SCENARIO_FILE, "from an earlier New");
    planner.szFName = "mine.ret";
    // The scenario has to be empty before new_vazaru writes it out.
    init_all();
    EXPECT_EQ(new_vazaru(), 1);
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(file_bytes("temp1.ret").size(), 4202u);
    // Both names now point at the temporary file, so a later plain save goes there and not to
    // mine.ret. The earlier temporary file was replaced without a question.
    EXPECT_EQ(planner.szFName, "./temp1.ret");
    EXPECT_EQ(planner.current_file, "./temp1.ret");
}

TEST_F(ScenarioFile, TextFieldsWithoutTheirNulEndWithinTheirField) {
    auto b = sample_image(1);
    // Fills all 64 bytes, terminator included. The read has to put a NUL in the last one, which
    // leaves 63 characters.
    std::fill_n(b.begin() + 80 + 70, 64, 'N');                     // data[0].name
    // Runs through two neighbouring fields of 30 and 4 bytes. Without a NUL forced into each, the
    // name would run on into the order; with it they hold 29 and 3 characters.
    std::fill_n(b.begin() + accounts_offset(1) + 2, 30 + 4, 'A');  // accinfo[0].accountname and order
    put_file("a.ret", b);
    planner.szFName = "a.ret";
    ASSERT_EQ(get_vazaru(), 1);
    EXPECT_EQ(std::string(scenario.data[0].name), std::string(63, 'N'));
    EXPECT_EQ(std::string(scenario.AccountData.accinfo[0].accountname), std::string(29, 'A'));
    EXPECT_EQ(std::string(scenario.AccountData.accinfo[0].order), "AAA");
}

// One way to spoil the bytes of a valid file: what names the case in the test's trace, and fault
// is the end of the message expected for it.
struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> apply;
    const char* fault;
};

TEST_F(ScenarioFile, ADamagedFileIsRefusedAndLeavesTheScenarioAsItWas) {
    const auto valid = sample_image(3);
    // The cases also fix the order of the checks. A file under 4202 bytes is refused for its
    // length whatever count it holds; then the event count must be 0 to 90; then the length must
    // match that count exactly. With the count lowered to 2, the expected length is 4202 + 2 * 160
    // = 4522. The account count comes last and stops at 49, though the table has 50 entries.
    const Damage damages[] = {
        {"longer", [](auto& b) { b.resize(4300); }, "4300 bytes, expected 4682 for 3 events."},
        {"one byte short", [](auto& b) { b.pop_back(); }, "4681 bytes, expected 4682 for 3 events."},
        {"count one too small", [](auto& b) { put_i16(b, 0, 2); }, "4682 bytes, expected 4522 for 2 events."},
        {"one event claimed",
         [](auto& b) {
             // 4202 bytes would do for a scenario without events, so this passes the minimum
             // length and fails only against the count of 1.
             put_i16(b, 0, 1);
             b.resize(4202);
         },
         "4202 bytes, expected 4362 for 1 event."},
        {"91 events", [](auto& b) { put_i16(b, 0, 91); }, "its event count is 91, at most 90 fit."},
        {"negative count", [](auto& b) { put_i16(b, 0, -1); }, "its event count is -1, at most 90 fit."},
        {"huge count", [](auto& b) { put_i16(b, 0, 32767); }, "its event count is 32767, at most 90 fit."},
        {"50 accounts", [](auto& b) { put_i16(b, accounts_offset(3), 50); },
         "its account count is 50, at most 49 fit."},
        {"negative accounts", [](auto& b) { put_i16(b, accounts_offset(3), -3); },
         "its account count is -3, at most 49 fit."},
        {"too short", [](auto& b) { b.resize(10); }, "10 bytes, expected at least 4202."},
        {"empty", [](auto& b) { b.clear(); }, "0 bytes, expected at least 4202."},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        scenario = Plan{};
    init_all(scenario);
        // Memory holds two events and the file claims others, so even a partly applied read would
        // change the image.
        test::fill_sample_scenario(2);
        planner.szFName = "d.ret";
        planner.current_file = "current.ret";
        // A fresh copy for each case, so that the damages do not add up.
        auto bytes = valid;
        d.apply(bytes);
        put_file("d.ret", bytes);
        expect_refused(get_vazaru, std::string("d.ret is not a Quillmoor scenario: ") + d.fault);
    }
}

// A number field holding a NaN or an infinity, put into the sample scenario before it is saved.
struct DamagedValue {
    const char* what;
    std::function<void()> apply;
    const char* fault;
};

const float nan_value = std::numeric_limits<float>::quiet_NaN();
const float inf_value = std::numeric_limits<float>::infinity();

float signalling_nan() {
    const uint32_t bits = 0xff800001u;  // negative, signalling, with a payload
    float v;
    // Copying the bits sets the pattern without arithmetic, which could turn it into a quiet NaN.
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

TEST_F(ScenarioFile, ANaNOrAnInfinityInAnyNumberFieldIsRefusedNamingTheField) {
    // Messages count events and accounts from 1, so data[2] is event 3, and give the name in
    // quotes unless it is empty, as in account 50. Both infinities read "is infinite". Spare
    // fields and unused account entries are checked like the rest.
    const DamagedValue damages[] = {
        {"NaN initial value", [] { scenario.initial_values.inflation_rate = nan_value; },
         "the initial value inflation_rate is not a number."},
        {"first field", [] { scenario.initial_values.current_savings = -inf_value; },
         "the initial value current_savings is infinite."},
        {"end age", [] { scenario.initial_values.end_age = inf_value; }, "the initial value end_age is infinite."},
        {"event rate",
         [] {
             // A name of its own shows that the message takes it from the file being read, not
             // from the scenario in memory.
             test::set_text(scenario.data[2].name, sizeof scenario.data[2].name, "Car");
             scenario.data[2].rate = inf_value;
         },
         "the rate of event 3 (\"Car\") is infinite."},
        {"signalling NaN", [] { scenario.data[0].start_age = signalling_nan(); },
         "the start_age of event 1 (\"event 0\") is not a number."},
        {"an event's spare field", [] { scenario.data[1].future3 = -inf_value; },
         "the future3 of event 2 (\"event 1\") is infinite."},
        {"the first of two",
         [] {
             // Two bad values give one message, and the event's is named because events come
             // before the accounts.
             scenario.data[1].amount = nan_value;
             scenario.AccountData.accinfo[0].accountrate = nan_value;
         },
         "the amount of event 2 (\"event 1\") is not a number."},
        {"account", [] { scenario.AccountData.accinfo[1].accountrate = -inf_value; },
         "the accountrate of account 2 (\"401k\") is infinite."},
        {"an unused account entry", [] { scenario.AccountData.accinfo[49].random_max = nan_value; },
         "the random_max of account 50 is not a number."},
        {"the account table's own", [] { scenario.AccountData.f1 = inf_value; },
         "the f1 of its account table is infinite."},
    };
    for (const DamagedValue& d : damages) {
        SCOPED_TRACE(d.what);
        scenario = Plan{};
    init_all(scenario);
        planner = PlannerState{};
        test::fill_sample_scenario(3);
        // Has to follow the sample, which would overwrite some of the damaged fields.
        d.apply();
        planner.szFName = "d.ret";
        // The save takes bad values without complaint; only the read refuses them. From the second
        // round on d.ret exists and the save asks first; the test counts on the fake letting it go
        // on with no answer queued.
        ASSERT_EQ(saveas_vazaru(), 1);

        scenario = Plan{};
    init_all(scenario);
        test::fill_sample_scenario(2);
        planner.current_file = "current.ret";
        expect_refused(get_vazaru, std::string("d.ret is damaged: ") + d.fault);
    }
}

// Every run sets these before it reads them, and a run of extreme rates (a mortgage's
// equity appreciating at 1000 % for decades) may leave an infinity there that a save
// writes: the file must open again.
TEST_F(ScenarioFile, WhatARunLeavesInItsWorkingFieldsIsNoDamage) {
    test::fill_sample_scenario(3);
    // The six fields set here are exempt from the check that refuses a NaN or an infinity
    // elsewhere in the same records.
    scenario.data[0].equity = inf_value;
    scenario.data[1].inflated_amount = -inf_value;
    scenario.data[2].principal = signalling_nan();
    scenario.data[2].interest = nan_value;
    scenario.AccountData.accinfo[0].currentamt = inf_value;
    scenario.AccountData.accinfo[1].currentrate = nan_value;
    planner.szFName = "worked.ret";
    ASSERT_EQ(saveas_vazaru(), 1);
    const auto saved = file_bytes("worked.ret");
    scenario = Plan{};
    init_all(scenario);
    EXPECT_EQ(get_vazaru(), 1);
    EXPECT_TRUE(fake.messages.empty());
    // The read made worked.ret the current file, so this save replaces it. Equal bytes mean that
    // even the odd NaN pattern passed through memory unchanged.
    ASSERT_EQ(save_vazaru(), 1);
    EXPECT_EQ(file_bytes("worked.ret"), saved);
}

TEST_F(ScenarioFile, FiniteExtremesAreNoDamage) {
    test::fill_sample_scenario(1);
    scenario.initial_values.current_savings = std::numeric_limits<float>::max();
    scenario.initial_values.tax_rate = std::numeric_limits<float>::lowest();
    scenario.data[0].rate = std::numeric_limits<float>::denorm_min();
    // Negative zero equals zero in a comparison, so only the comparison of bytes at the end can
    // show that its sign was kept.
    scenario.AccountData.accinfo[0].accountrate = -0.0f;
    planner.szFName = "extreme.ret";
    ASSERT_EQ(saveas_vazaru(), 1);
    const auto saved = file_bytes("extreme.ret");
    scenario = Plan{};
    init_all(scenario);
    EXPECT_EQ(get_vazaru(), 1);
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(scenario.initial_values.current_savings, std::numeric_limits<float>::max());
    ASSERT_EQ(save_vazaru(), 1);
    EXPECT_EQ(file_bytes("extreme.ret"), saved);
}

TEST_F(ScenarioFile, AMissingFileFailsSilentlyAndChangesNothing) {
    test::fill_sample_scenario(2);
    planner.szFName = "missing.ret";
    // A directory under the wanted name counts as a missing file: the read fails and shows no
    // message.
    fs::create_directory("folder.ret");
    const auto before = test::memory_image();
    EXPECT_EQ(get_vazaru(), 0);
    planner.szFName = "folder.ret";
    EXPECT_EQ(get_vazaru(), 0);
    // szFName is part of the memory image, so the name from before has to be back for the
    // comparison.
    planner.szFName = "missing.ret";
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(test::memory_image(), before);
}

TEST_F(ScenarioFile, APathLongerThanCurrentFileHoldsIsRefused) {
    // The longest path allowed, 59 characters by the message below; one more is refused.
    const std::string fits(CURRENT_FILE_CHARS, 'f');
    const std::string too_long(CURRENT_FILE_CHARS + 1, 'g');
    // Written directly, since a save would refuse this name. It makes the file exist and be valid,
    // so the length of its path is the only reason left to refuse it.
    put_file(too_long, sample_image(0));
    planner.szFName = fits;
    EXPECT_EQ(saveas_vazaru(), 1);
    EXPECT_EQ(planner.current_file, fits);

    planner.szFName = too_long;
    const auto before = test::memory_image();
    const auto file = file_bytes(too_long);
    EXPECT_EQ(get_vazaru(), 0);
    EXPECT_EQ(saveas_vazaru(), 0);  // refused before any question
    // One message for each call. The file exists, so an overwrite question from the save would
    // have made a third.
    ASSERT_EQ(fake.messages.size(), 2u);
    for (const auto& m : fake.messages) {
        EXPECT_EQ(m.text, too_long + " is too long: a scenario path holds at most 59 characters.");
        EXPECT_EQ(m.caption, "FILE ERROR");
    }
    EXPECT_EQ(test::memory_image(), before);
    EXPECT_EQ(file_bytes(too_long), file);
}

// Adds nothing to its base; it groups the saves that must fail without losing a file or a name.
class FailedWrite : public ScenarioFile {};

TEST_F(FailedWrite, SaveAsIntoAMissingDirectoryCannotOpen) {
    planner.szFName = "nodir/a.ret";
    planner.current_file = "previous.ret";
    // No question comes first, as nothing exists under that name, and the save does not create the
    // missing directory.
    EXPECT_EQ(saveas_vazaru(), 0);
    expect_one_message("Cannot open file!");
    EXPECT_EQ(planner.current_file, "previous.ret");
    EXPECT_FALSE(fs::exists("nodir"));
}

TEST_F(FailedWrite, SaveAsOntoADirectoryLeavesItAndNoTemporary) {
    fs::create_directory("dir.ret");
    put_file("dir.ret/inside", "kept");
    planner.szFName = "dir.ret";
    planner.current_file = "previous.ret";
    // Taken after the set-up and compared at the end, so a temporary file left behind by the
    // failed save would show as an extra entry.
    const auto listing = entries(".");
    EXPECT_EQ(saveas_vazaru(), 0);
    // The directory counts as an existing file, so the overwrite question comes first and the
    // failure second.
    ASSERT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(fake.messages[0].caption, "FILE WARNING");
    EXPECT_EQ(fake.messages[1].text, "Cannot write dir.ret! Is a directory.");
    EXPECT_EQ(fake.messages[1].caption, "FILE ERROR");
    EXPECT_EQ(planner.current_file, "previous.ret");
    EXPECT_EQ(entries("."), listing);
    EXPECT_EQ(entries("dir.ret"), std::vector<std::string>{"inside"});
}

TEST_F(FailedWrite, SaveReportsItsFailure) {
    planner.current_file = "nodir/a.ret";
    EXPECT_EQ(save_vazaru(), 0);
    // A plain save gives the system's reason, where a save under a new name into the same missing
    // directory says only that it cannot open the file.
    expect_one_message("Cannot write nodir/a.ret! No such file or directory.");
}

// A write that stops part way (here at the file size limit) must leave the old file whole.
TEST_F(FailedWrite, AWriteThatStopsPartWayLeavesTheOldFile) {
    const auto old_file = sample_image(3);
    put_file("a.ret", old_file);
    // Starts from the scenario that sample_image emptied, so the events fill the table exactly and
    // the file is far longer than the limit set below.
    test::fill_sample_scenario(MAX_EVENTS);
    planner.current_file = "a.ret";
    const auto listing = entries(".");

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit goes down. A process may raise that again up to its hard limit, which
    // the restoring call relies on.
    small.rlim_cur = 1000;
    // By default this signal ends the process when a write passes the limit; ignored, it lets the
    // write fail with an error that the save can report.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, so that the limit and the signal handler are back in
    // place before any assertion writes output or reads a file.
    const int16_t result = save_vazaru();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_EQ(result, 0);
    expect_one_message("Cannot write a.ret! File too large; the old file is kept as it was.");
    EXPECT_EQ(file_bytes("a.ret"), old_file);
    EXPECT_EQ(entries("."), listing);
}

TEST_F(FailedWrite, NewReportsATemporaryFileItCannotReplace) {
    fs::create_directory("temp1.ret");
    planner.szFName = "mine.ret";
    EXPECT_EQ(new_vazaru(), 0);
    expect_one_message("Cannot write ./temp1.ret! Is a directory.");
    // szFName moves to the temporary file only when New succeeds.
    EXPECT_EQ(planner.szFName, "mine.ret");
}

TEST_F(FailedWrite, NewReportsATemporaryFileItCannotCreate) {
    // No file can be made in /proc, not even by root.
    if (chdir("/proc") != 0) GTEST_SKIP() << "no /proc";
    planner.szFName = "mine.ret";
    // The relative name ./temp1.ret now leads into /proc. A file that cannot be created gives this
    // message, while one that cannot be replaced gives "Cannot write" and the reason.
    EXPECT_EQ(new_vazaru(), 0);
    expect_one_message("Cannot open temporary file!");
    EXPECT_EQ(planner.szFName, "mine.ret");
}

class AccountsFile : public ScenarioFile {
protected:
    // Unlike sample_image, this leaves its file in place; the tests write their damaged copies
    // over it.
    std::vector<uint8_t> sample_accounts() {
        test::fill_sample_scenario(0);
        EXPECT_EQ(write_accounts(), 1);
        auto bytes = file_bytes(ACCOUNTS_FILE);
        scenario = Plan{};
    init_all(scenario);
        return bytes;
    }
};

TEST_F(AccountsFile, WriteThenReadGivesBackTheSameTableAndBytes) {
    test::fill_sample_scenario(2);
    const auto table = record_bytes(scenario.AccountData);
    ASSERT_EQ(write_accounts(), 1);
    // Writing the accounts also brings no_of_events up to date, though the file holds nothing but
    // the account table.
    EXPECT_EQ(scenario.initial_values.no_of_events, 2);
    const auto bytes = file_bytes(ACCOUNTS_FILE);
    // The same table as at the end of a scenario file, without what precedes it: 4202 - 80 = 4122.
    ASSERT_EQ(bytes.size(), 4122u);
    EXPECT_EQ(i16_at(bytes, 2 + 82 + 60), 9);  // accinfo[1].id
    EXPECT_EQ(i16_at(bytes, 4102), 10);        // ID

    init_all();
    // Differs from the saved 10, so the comparison below fails unless the read replaces it.
    scenario.AccountData.ID = 99;
    ASSERT_EQ(read_accounts(), 1);
    EXPECT_EQ(record_bytes(scenario.AccountData), table);
    ASSERT_EQ(write_accounts(), 1);
    EXPECT_EQ(file_bytes(ACCOUNTS_FILE), bytes);
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(AccountsFile, ADamagedFileIsRefusedAndLeavesTheTableAsItWas) {
    const auto valid = sample_accounts();
    // The length has to be exactly 4122 before the count is looked at. Putting 80 bytes in front
    // gives the length of a scenario without events, so the two kinds of file cannot be mixed up.
    const Damage damages[] = {
        {"one byte short", [](auto& b) { b.pop_back(); }, "4121 bytes, expected 4122."},
        {"one byte long", [](auto& b) { b.push_back(0); }, "4123 bytes, expected 4122."},
        {"empty", [](auto& b) { b.clear(); }, "0 bytes, expected 4122."},
        {"a scenario file", [](auto& b) { b.insert(b.begin(), 80, 0); }, "4202 bytes, expected 4122."},
        {"50 accounts", [](auto& b) { put_i16(b, 0, 50); }, "its account count is 50, at most 49 fit."},
        {"negative count", [](auto& b) { put_i16(b, 0, -1); }, "its account count is -1, at most 49 fit."},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        scenario = Plan{};
    init_all(scenario);
        test::add_account("Kept", "1", 4);
        scenario.AccountData.ID = 5;
        auto bytes = valid;
        d.apply(bytes);
        put_file(ACCOUNTS_FILE, bytes);
        expect_refused(read_accounts, std::string("accounts.dat is not an accounts file: ") + d.fault);
    }
}

TEST_F(AccountsFile, ANaNOrAnInfinityIsRefusedNamingTheAccount) {
    const DamagedValue damages[] = {
        {"NaN", [] { scenario.AccountData.accinfo[0].accountamt = nan_value; },
         "the accountamt of account 1 (\"Brokerage\") is not a number."},
        {"+inf", [] { scenario.AccountData.accinfo[1].random_min = inf_value; },
         "the random_min of account 2 (\"401k\") is infinite."},
        {"-inf", [] { scenario.AccountData.f3 = -inf_value; }, "the f3 of its account table is infinite."},
    };
    for (const DamagedValue& d : damages) {
        SCOPED_TRACE(d.what);
        scenario = Plan{};
    init_all(scenario);
        test::fill_sample_scenario(0);
        d.apply();
        // As with scenarios, the write accepts the bad value and the read refuses it.
        ASSERT_EQ(write_accounts(), 1);

        scenario = Plan{};
    init_all(scenario);
        test::add_account("Kept", "1", 4);
        expect_refused(read_accounts, std::string("accounts.dat is damaged: ") + d.fault);
    }
}

TEST_F(AccountsFile, MissingOrUnwritableFilesFailWithoutAMessage) {
    EXPECT_EQ(read_accounts(), 0);
    // Something now exists under the name but can be neither read nor replaced.
    fs::create_directory(ACCOUNTS_FILE);
    EXPECT_EQ(read_accounts(), 0);
    EXPECT_EQ(write_accounts(), 0);  // the Save Accounts command reports it
    EXPECT_TRUE(fake.messages.empty());
}

class SettingsFile : public ScenarioFile {};

std::vector<float> bound_values(const RandomBounds& b) {
    // The order is that of the numbers in the settings file. As a vector, all eight can be
    // compared in one expectation.
    return {b.s_min, b.s_max, b.i_min, b.i_max, b.tf_min, b.tf_max, b.r_min, b.r_max};
}

TEST_F(SettingsFile, WritesThePathAndTheEightBoundsOnTwoLines) {
    planner.szFName = "./plans/retire.ret";
    EXPECT_EQ(write_to_datfile(), 1);
    // Each bound has two decimals and is padded to 6 characters, with one space between bounds and
    // no line feed at the end.
    const auto b = file_bytes(SETTINGS_FILE);
    EXPECT_EQ(std::string(b.begin(), b.end()),
              "./plans/retire.ret\n  0.00  10.00 -10.00  20.00   0.00  10.00 -10.00  10.00");

    planner.bounds.s_min = 1.234f;
    // Needs 9 characters, more than the padded width, and must be written in full. Rounding to two
    // decimals turns it into 123456.79, and 1.234 into 1.23.
    planner.bounds.r_max = 123456.789f;
    EXPECT_EQ(write_to_datfile(), 1);
    planner.bounds = RandomBounds{};
    EXPECT_EQ(read_from_datfile(), 1);
    EXPECT_EQ(planner.bounds.s_min, 1.23f);
    EXPECT_EQ(planner.bounds.r_max, 123456.79f);
    EXPECT_EQ(planner.szFName, "./plans/retire.ret");
}

TEST_F(SettingsFile, ExtremeBoundsWriteWholeAndReadBack) {
    planner.szFName = "a.ret";
    // Written without an exponent this takes 39 digits before the point, 43 characters with its
    // sign and decimals, so nothing may cut the number short.
    planner.bounds.s_min = -3.4e38f;
    planner.bounds.r_max = 3.4e38f;
    const RandomBounds written = planner.bounds;
    EXPECT_EQ(write_to_datfile(), 1);
    planner = PlannerState{};
    EXPECT_EQ(read_from_datfile(), 1);
    EXPECT_EQ(bound_values(planner.bounds), bound_values(written));
}

struct SettingsCase {
    const char* what;
    std::string content;
    int16_t result;
    std::string path;  // szFName afterwards
    RandomBounds bounds;
};

RandomBounds bounds_of(std::initializer_list<float> first) {
    RandomBounds b;
    float* const all[] = {&b.s_min, &b.s_max, &b.i_min, &b.i_max, &b.tf_min, &b.tf_max, &b.r_min, &b.r_max};
    std::size_t k = 0;
    // Values not given keep their defaults: bounds_of({1.5f, -2}) sets s_min and s_max and leaves
    // the other six. At most eight may be passed.
    for (float v : first) *all[k++] = v;
    return b;
}

TEST_F(SettingsFile, ReadsTheFirstLineAndUpToEightNumbers) {
    const std::string longest(SZFNAME_CHARS, 'p');
    const std::string too_long(SZFNAME_CHARS + 1, 'q');
    // The path and the bounds are judged apart. A path of 64 characters gives 0 and keeps the old
    // name, yet the numbers on the second line are still taken. Reading stops at the first word
    // that is no number, so "1.5 -2 x 4" sets two bounds and never reaches the 4. An empty first
    // line is a valid path, but an empty file gives 0.
    const SettingsCase cases[] = {
        {"one line", "a.ret", 1, "a.ret", RandomBounds{}},
        {"one line with its feed", "a.ret\n", 1, "a.ret", RandomBounds{}},
        {"eight numbers", "a.ret\n1 2 3 4 5 6 7 8", 1, "a.ret", bounds_of({1, 2, 3, 4, 5, 6, 7, 8})},
        {"more than eight", "a.ret\n1 2 3 4 5 6 7 8 9 10", 1, "a.ret", bounds_of({1, 2, 3, 4, 5, 6, 7, 8})},
        {"stops at a word", "a.ret\n1.5 -2 x 4", 1, "a.ret", bounds_of({1.5f, -2})},
        {"third line ignored", "a.ret\n1\n2 3", 1, "a.ret", bounds_of({1})},
        {"written elsewhere", "a.ret\r\n1 2\r\n", 1, "a.ret", bounds_of({1, 2})},
        {"empty path", "\n5", 1, "", bounds_of({5})},
        {"63 characters", longest + "\n1", 1, longest, bounds_of({1})},
        {"64 characters", too_long + "\n1 2 3 4 5 6 7 8", 0, "previous.ret", bounds_of({1, 2, 3, 4, 5, 6, 7, 8})},
        {"much longer", std::string(200, 'z') + "\n7 8", 0, "previous.ret", bounds_of({7, 8})},
        {"empty file", "", 0, "previous.ret", RandomBounds{}},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the default bounds back, which the cases with fewer than eight numbers expect in
        // the rest.
        planner = PlannerState{};
        planner.szFName = "previous.ret";
        put_file(SETTINGS_FILE, c.content);
        EXPECT_EQ(read_from_datfile(), c.result);
        EXPECT_EQ(planner.szFName, c.path);
        EXPECT_EQ(bound_values(planner.bounds), bound_values(c.bounds));
    }
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(SettingsFile, ABoundThatIsNoFiniteNumberIsRefusedAndChangesNothing) {
    // Words such as nan and inf are read as numbers and then refused, where any other word would
    // just end the reading. 1e39 is finite as text but lies above the largest float, about 3.4e38,
    // so it counts as infinite.
    const struct {
        const char* content;
        const char* fault;
    } cases[] = {
        {"a.ret\nnan 2", "its random-rate bound s_min is not a number."},
        {"a.ret\n1 inf 3", "its random-rate bound s_max is infinite."},
        {"a.ret\n1 2 3 4 5 6 7 -INFINITY", "its random-rate bound r_max is infinite."},
        {"a.ret\n1 2 3 1e39", "its random-rate bound i_max is infinite."},
        {"a.ret\n1 2 3 4 5 -nan(7)", "its random-rate bound tf_max is not a number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        planner = PlannerState{};
        planner.szFName = "previous.ret";
        // Neither the default of -10 nor a value from the file, so both a reset and a partly
        // applied line would change the image.
        planner.bounds.i_min = -7;
        put_file(SETTINGS_FILE, std::string(c.content));
        expect_refused(read_from_datfile, std::string("finance.dat is damaged: ") + c.fault);
    }
}

// A FIFO without a writer held every read up for ever; a device fed it without end.
TEST_F(SettingsFile, AFileThatIsNoRegularOneIsRefusedAndChangesNothing) {
    ASSERT_EQ(mkfifo(SETTINGS_FILE, 0600), 0);
    planner.szFName = "previous.ret";
    expect_refused(read_from_datfile, "finance.dat is not a regular file");
    fake.messages.clear();
    // The link itself is harmless to open, so what counts is the kind of file it leads to.
    fs::create_symlink("/dev/zero", "zero.ret");
    planner.szFName = "zero.ret";
    expect_refused(get_vazaru, "zero.ret is not a regular file");
}

// The path line is written only when it stays one line: the old one stays otherwise.
TEST_F(SettingsFile, APathWithALineFeedIsNotWrittenAndTheOldOneStays) {
    // One bound here and eight in the result show that the second line is written anew while the
    // path line is carried over.
    put_file(SETTINGS_FILE, "last.ret\n  1.00");
    planner.szFName = "x\n[windows]\ny.ret";
    // Keeping the old path still counts as success. Written as it is, the name would spread over
    // three lines, and the next read would take "x" as the path and "[windows]" as the bounds.
    ASSERT_EQ(write_to_datfile(), 1);
    const auto bytes = file_bytes(SETTINGS_FILE);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "last.ret\n  0.00  10.00 -10.00  20.00   0.00  10.00 -10.00  10.00");
}

TEST_F(SettingsFile, AMissingFileLeavesEverything) {
    planner.szFName = "previous.ret";
    const auto before = test::memory_image();
    EXPECT_EQ(read_from_datfile(), 0);
    EXPECT_EQ(test::memory_image(), before);
}

TEST_F(SettingsFile, WithOnlyItsFirstLineTheLastScenarioOpensWithDefaultBounds) {
    test::fill_sample_scenario(3);
    planner.szFName = "last.ret";
    ASSERT_EQ(saveas_vazaru(), 1);
    put_file(SETTINGS_FILE, "last.ret\n");
    // With both globals reset, as at a fresh start, the path can come only from the settings file.
    // read_from_datfile has to run first, because get_vazaru opens the file that szFName names.
    scenario = Plan{};
    init_all(scenario);
    planner = PlannerState{};

    ASSERT_EQ(read_from_datfile(), 1);
    ASSERT_EQ(get_vazaru(), 1);
    EXPECT_EQ(scenario.current_event, 3);
    EXPECT_EQ(planner.current_file, "last.ret");
    EXPECT_EQ(planner.bounds.i_min, -10.0f);
    EXPECT_EQ(planner.bounds.i_max, 20.0f);
}

TEST_F(SettingsFile, AFailedWriteIsReported) {
    fs::create_directory(SETTINGS_FILE);
    EXPECT_EQ(write_to_datfile(), 0);
    ASSERT_EQ(fake.messages.size(), 1u);
    // This message gives no reason, unlike the one for a failed scenario save.
    EXPECT_EQ(fake.messages[0].text, "Cannot write finance.dat!");
    EXPECT_EQ(fake.messages[0].caption, "FILE ERROR");
}

}  // namespace
}  // namespace qm
