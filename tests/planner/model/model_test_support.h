/*
 * Prepares and inspects the global scenario and planner for the model tests. The add functions
 * append to fixed tables and raise their counts, and fill_sample_scenario builds on them, so it
 * adds to what is already there: reset the scenario first to get the exact sample. memory_image
 * turns the state into one byte string, taken before and after a call to prove that nothing
 * changed. The file helpers read and write whole files without going through the code under test.
 */
#pragma once
// Shared pieces of the model tests: a clean state in a fresh working directory with the
// scripted window system, the whole scenario memory as bytes, and sample records.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/base/bytes.h"
#include "common/winsys/headless_platform.h"
#include "planner/model/records_io.h"
#include "planner/model/state.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"
#include "planner/services/open_plan.h"

namespace qm::test {

class ModelFiles : public CleanState {
protected:
    TempWorkingDir dir;
    HeadlessPlatform fake;
};

// Every byte of the scenario records (all 91 events), current_event and the planner
// state that the files touch, for checks that a refused file changed nothing.
inline std::vector<uint8_t> memory_image() {
    ByteWriter w;
    write_record(w, scenario.initial_values);
    for (const auto& d : scenario.data) write_record(w, d);
    write_record(w, scenario.AccountData);
    w.i16(scenario.current_event);
    for (const std::string* s : {&planner.szFName, &planner.current_file}) {
        // The length goes first so that characters moving from one string to the other change the
        // image: "ab", "c" and "a", "bc" would otherwise look alike.
        w.u16(static_cast<uint16_t>(s->size()));
        w.text(s->data(), s->size());
    }
    w.i16(planner.b_mon);
    w.i16(planner.b_day);
    const RandomBounds& b = planner.bounds;
    for (float f : {b.s_min, b.s_max, b.i_min, b.i_max, b.tf_min, b.tf_max, b.r_min, b.r_max}) w.f32(f);
    return w.bytes();
}

inline std::vector<uint8_t> file_bytes(const std::string& path) {
    // A file that cannot be opened gives an empty vector, just like an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void put_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void put_file(const std::string& path, const std::string& text) {
    put_file(path, std::vector<uint8_t>(text.begin(), text.end()));
}

inline void set_text(char* field, std::size_t n, const std::string& text) {
    // Clearing the whole field keeps old text out of the saved bytes. At most n - 1 characters are
    // copied, so the last byte stays NUL: a field of 4 holds 3. n must not be 0.
    std::memset(field, 0, n);
    std::memcpy(field, text.data(), std::min(text.size(), n - 1));
}

inline account_info& add_account(const std::string& name, const std::string& order, uint16_t id,
                                 int16_t type = ACC_INVESTMENT) {
    // The count is the index of the free entry and, once raised, the new total. No limit is
    // checked here, and fields not set below keep what the entry held.
    account_info& a = scenario.AccountData.accinfo[scenario.AccountData.no_of_accounts++];
    set_text(a.accountname, sizeof a.accountname, name);
    set_text(a.order, sizeof a.order, order);
    a.id = id;
    a.accounttype = type;
    return a;
}

inline DATA& add_event(int16_t type, float start_age, const std::string& name) {
    // Raises current_event only; no_of_events in the initial values follows when the scenario is
    // saved.
    DATA& d = scenario.data[static_cast<std::size_t>(scenario.current_event++)];
    d.type = type;
    d.start_age = start_age;
    set_text(d.name, sizeof d.name, name);
    return d;
}

// A scenario whose fields all differ, so that a misplaced field shows in a round trip.
inline void fill_sample_scenario(int events) {
    INITIAL_VALUES& iv = scenario.initial_values;
    iv.age_now = 45.5f;
    iv.end_age = 90.0f;
    iv.magic_stuff = 1;
    iv.tax_rate = 22.5f;
    iv.penalty_age = 59.5f;
    iv.b_mon = 3;
    iv.b_day = 27;
    for (int i = 0; i < events; ++i) {
        // Types run from 1 to 6 and start again, and start ages go up by one, so event 1 has type
        // 2 and start age 51.
        DATA& d =
            add_event(static_cast<int16_t>(1 + i % 6), 50.0f + static_cast<float>(i), "event " + std::to_string(i));
        d.index = static_cast<int16_t>(i);
        d.end_age = 60.25f + static_cast<float>(i);
        d.amount = 1000.5f * static_cast<float>(i + 1);
        d.from = static_cast<int16_t>(i % 2);
        d.to = static_cast<int16_t>(-1 + i % 3);
        d.rate = 6.75f;
        d.no_years = 30;
        d.taxes = 1200.0f;
        d.closing = 3500.0f;
        d.future6 = static_cast<int16_t>(-i);
    }
    account_info& a = add_account("Brokerage", "2", 7, ACC_INVESTMENT);
    a.accountamt = 25000.0f;
    a.accountrate = 8.0f;
    account_info& b = add_account("401k", "1", 9, ACC_RETIREMENT);
    b.accountamt = 125000.0f;
    b.random_min = -5.0f;
    b.random_max = 15.0f;
    b.penalty_applies = 1;
    scenario.AccountData.ID = 10;
    scenario.AccountData.f6 = 77;
}

}  // namespace qm::test
