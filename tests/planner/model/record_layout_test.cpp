/*
 * Pins down the byte image of each record type, which is what the program's files consist of. For
 * a table of names, offsets and members, expect_numbers_at_their_offsets stores distinct numbers,
 * encodes the record, decodes the image into a fresh record and compares all three. The expected
 * bytes are picked out by small helpers of the test's own, so an error shared by the writer and
 * the reader still shows. Text fields, the repeated account entries, a truncated image and the
 * accessors that give event fields a second name are checked separately.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "planner/model/records_io.h"

namespace qm {
namespace {

// Files are addressed by adding these sizes up, so a record that grows by one byte would shift all
// that follows it.
TEST(RecordSizes, ByteImagesHaveTheirFixedSizes) {
    EXPECT_EQ(record_bytes(INITIAL_VALUES{}).size(), INITIAL_VALUES_SIZE);
    EXPECT_EQ(record_bytes(DATA{}).size(), DATA_SIZE);
    EXPECT_EQ(record_bytes(account_info{}).size(), ACCOUNT_INFO_SIZE);
    EXPECT_EQ(record_bytes(ACCOUNTS{}).size(), ACCOUNTS_SIZE);
}

// One number field of a record at its offset in the byte image: exactly one member is set.
template <class R>
struct NumberAt {
    const char* name;
    std::size_t offset;
    int16_t R::*i16 = nullptr;
    uint16_t R::*u16 = nullptr;
    float R::*f32 = nullptr;
};

// The three overloads choose the slot from the member's type, so a table row cannot claim the
// wrong kind of number. The other two pointers stay null, and the checks test for that.
template <class R>
NumberAt<R> at(const char* name, std::size_t offset, int16_t R::*m) {
    return {name, offset, m, nullptr, nullptr};
}
template <class R>
NumberAt<R> at(const char* name, std::size_t offset, uint16_t R::*m) {
    return {name, offset, nullptr, m, nullptr};
}
template <class R>
NumberAt<R> at(const char* name, std::size_t offset, float R::*m) {
    return {name, offset, nullptr, nullptr, m};
}

// at() throws when the image is too short, so a missing field fails the test instead of reading
// past the end. The low byte comes first: 0x34, 0x12 gives 0x1234.
uint16_t u16_at(const std::vector<uint8_t>& b, std::size_t off) {
    return static_cast<uint16_t>(b.at(off) | (b.at(off + 1) << 8));
}

// Shifting builds the bits in the same way whatever the byte order of the host. The cast to 32
// bits comes before the shift because the top byte moves by 24, into the sign bit of a plain int.
// memcpy then takes the bits over as a float without converting them.
float f32_at(const std::vector<uint8_t>& b, std::size_t off) {
    uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u |= static_cast<uint32_t>(b.at(off + k)) << (8 * k);
    float v;
    std::memcpy(&v, &u, 4);
    return v;
}

// Every number field gets a value of its own; the image must hold each at its offset,
// little-endian, and reading the image back must give every value again.
template <class R>
void expect_numbers_at_their_offsets(R& r, const std::vector<NumberAt<R>>& fields) {
    // Steps of 257 change both bytes of a signed field, as in -1000, -1257, -1514, so a
    // neighbour's value or a shift by one byte shows. The unsigned values start above 32767 and
    // would turn negative if handled as signed. The floats are multiples of 0.25 and therefore
    // exact, which allows comparing with ==.
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const auto& f = fields[k];
        if (f.i16) r.*f.i16 = static_cast<int16_t>(-1000 - 257 * static_cast<int>(k));
        if (f.u16) r.*f.u16 = static_cast<uint16_t>(40000 + 3 * k);
        if (f.f32) r.*f.f32 = -0.5f - 1.25f * static_cast<float>(k);
    }
    // Encoding waits until all fields are set; two fields that shared bytes would then spoil each
    // other's value.
    const std::vector<uint8_t> b = record_bytes(r);
    // A fresh record, so the values compared below can only have come from the image.
    R back{};
    ByteReader rd(b.data(), b.size());
    read_record(rd, back);
    // The reader must use up the image exactly; a field that the writer stores and the reader
    // skips would leave bytes over.
    EXPECT_EQ(rd.pos(), b.size());
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        if (f.i16) {
            EXPECT_EQ(static_cast<int16_t>(u16_at(b, f.offset)), r.*f.i16);
            EXPECT_EQ(back.*f.i16, r.*f.i16);
        }
        if (f.u16) {
            EXPECT_EQ(u16_at(b, f.offset), r.*f.u16);
            EXPECT_EQ(back.*f.u16, r.*f.u16);
        }
        if (f.f32) {
            EXPECT_EQ(f32_at(b, f.offset), r.*f.f32);
            EXPECT_EQ(back.*f.f32, r.*f.f32);
        }
    }
}

// Takes all n bytes, NULs and what follows them included. The iterators are not checked as at()
// is, so off + n must lie within the image.
std::string text_at(const std::vector<uint8_t>& b, std::size_t off, std::size_t n) {
    return std::string(b.begin() + static_cast<long>(off), b.begin() + static_cast<long>(off + n));
}

TEST(RecordLayout, InitialValuesFieldsLieAtTheirOffsets) {
    using R = INITIAL_VALUES;
    // The fields are packed without padding: the float after the two-byte no_of_events starts at
    // 2, not at 4. The last one, b_day, takes bytes 78 and 79 and completes the 80-byte record.
    R r;
    expect_numbers_at_their_offsets<R>(r, {at("no_of_events", 0, &R::no_of_events),
                                           at("current_savings", 2, &R::current_savings),
                                           at("current_i_savings", 6, &R::current_i_savings),
                                           at("current_tf_savings", 10, &R::current_tf_savings),
                                           at("current_retirement", 14, &R::current_retirement),
                                           at("current_equity", 18, &R::current_equity),
                                           at("current_assets", 22, &R::current_assets),
                                           at("age_now", 26, &R::age_now),
                                           at("end_age", 30, &R::end_age),
                                           at("magic_stuff", 34, &R::magic_stuff),
                                           at("inflation_rate", 36, &R::inflation_rate),
                                           at("appreciation_rate", 40, &R::appreciation_rate),
                                           at("depreciation_rate", 44, &R::depreciation_rate),
                                           at("tax_rate", 48, &R::tax_rate),
                                           at("savings_rate", 52, &R::savings_rate),
                                           at("i_savings_rate", 56, &R::i_savings_rate),
                                           at("tf_savings_rate", 60, &R::tf_savings_rate),
                                           at("retirement_rate", 64, &R::retirement_rate),
                                           at("penalty_age", 68, &R::penalty_age),
                                           at("penalty_rate", 72, &R::penalty_rate),
                                           at("b_mon", 76, &R::b_mon),
                                           at("b_day", 78, &R::b_day)});
}

TEST(RecordLayout, EventFieldsLieAtTheirOffsets) {
    using R = DATA;
    R r;
    // Copying six bytes brings the NUL along and leaves 58 letters 'e' behind it. The image has to
    // carry these too, so a writer that stopped at the NUL would fail.
    std::memset(r.name, 'e', sizeof r.name);
    std::memcpy(r.name, "House", 6);
    // The jump from done at 68 to taxes at 134 is the name: 68 + 2 = 70, and 70 + 64 = 134.
    // future6 ends the record at byte 160.
    expect_numbers_at_their_offsets<R>(r, {at("index", 0, &R::index),
                                           at("start_age", 2, &R::start_age),
                                           at("end_age", 6, &R::end_age),
                                           at("sell_age", 10, &R::sell_age),
                                           at("once", 14, &R::once),
                                           at("type", 16, &R::type),
                                           at("amount", 18, &R::amount),
                                           at("from", 22, &R::from),
                                           at("to", 24, &R::to),
                                           at("inflate_flag", 26, &R::inflate_flag),
                                           at("inflated_amount", 28, &R::inflated_amount),
                                           at("down_payment", 32, &R::down_payment),
                                           at("monthly_payment", 36, &R::monthly_payment),
                                           at("rate", 40, &R::rate),
                                           at("no_years", 44, &R::no_years),
                                           at("equity", 46, &R::equity),
                                           at("principal", 50, &R::principal),
                                           at("interest", 54, &R::interest),
                                           at("tax_deferred", 58, &R::tax_deferred),
                                           at("taxed_rate", 60, &R::taxed_rate),
                                           at("periods", 64, &R::periods),
                                           at("last_period", 66, &R::last_period),
                                           at("done", 68, &R::done),
                                           at("taxes", 134, &R::taxes),
                                           at("closing", 138, &R::closing),
                                           at("future1", 142, &R::future1),
                                           at("future2", 146, &R::future2),
                                           at("future3", 150, &R::future3),
                                           at("future4", 154, &R::future4),
                                           at("future5", 156, &R::future5),
                                           at("future6", 158, &R::future6)});
    // The whole text field, bytes after its NUL included.
    EXPECT_EQ(text_at(record_bytes(r), 70, 64), std::string(r.name, sizeof r.name));
}

TEST(RecordLayout, AccountFieldsLieAtTheirOffsets) {
    using R = account_info;
    R r;
    // Thirteen bytes are the nine letters, the NUL and "xyz" behind it, without the literal's own
    // terminator. The order below fills its four bytes completely and ends in 'q', not in a NUL.
    std::memcpy(r.accountname, "Brokerage\0xyz", 13);
    std::memcpy(r.order, "12\0q", 4);
    // The numbers start at 34, after 30 bytes of name and 4 of order, and end at 80 + 2 = 82, the
    // step from one account to the next.
    expect_numbers_at_their_offsets<R>(
        r, {at("currentamt", 34, &R::currentamt), at("currentrate", 38, &R::currentrate),
            at("accountamt", 42, &R::accountamt), at("accountrate", 46, &R::accountrate),
            at("accounttype", 50, &R::accounttype), at("random_min", 52, &R::random_min),
            at("random_max", 56, &R::random_max), at("id", 60, &R::id), at("penalty_applies", 62, &R::penalty_applies),
            at("future1", 64, &R::future1), at("future2", 68, &R::future2), at("future3", 72, &R::future3),
            at("future4", 76, &R::future4), at("future5", 78, &R::future5), at("future6", 80, &R::future6)});
    const std::vector<uint8_t> b = record_bytes(r);
    EXPECT_EQ(text_at(b, 0, 30), std::string(r.accountname, sizeof r.accountname));
    EXPECT_EQ(text_at(b, 30, 4), std::string(r.order, sizeof r.order));
}

TEST(RecordLayout, AccountTableHoldsEveryEntryThenItsOwnFields) {
    using R = ACCOUNTS;
    R r;
    // Gives each slot an id of its own, so entries that were swapped or left out show below. The
    // call that follows sets just the table's own fields and leaves these ids alone.
    for (int k = 0; k < ACCOUNT_SLOTS; ++k) r.accinfo[k].id = static_cast<uint16_t>(500 + k);
    // ID comes after the count and all the slots: 2 + 50 * 82 = 4102.
    expect_numbers_at_their_offsets<R>(r, {at("no_of_accounts", 0, &R::no_of_accounts), at("ID", 4102, &R::ID),
                                           at("f1", 4104, &R::f1), at("f2", 4108, &R::f2), at("f3", 4112, &R::f3),
                                           at("f4", 4116, &R::f4), at("f5", 4118, &R::f5), at("f6", 4120, &R::f6)});
    const std::vector<uint8_t> b = record_bytes(r);
    // The id lies 60 bytes into its entry; for k = 3 that is 2 + 3 * 82 + 60 = 308, which must
    // hold 503.
    for (int k = 0; k < ACCOUNT_SLOTS; ++k)
        EXPECT_EQ(u16_at(b, 2 + ACCOUNT_INFO_SIZE * static_cast<std::size_t>(k) + 60), 500 + k) << k;
}

// A short image reads as far as it goes: a field cut by the end and all after it keep their values.
TEST(RecordLayout, AShortImageReadsAsFarAsItGoes) {
    DATA written;
    written.start_age = 40;
    written.end_age = 50;
    const std::vector<uint8_t> b = record_bytes(written);
    DATA d;
    // Differs from the 50 in the image, so that a half-read end_age, or one set to zero, would be
    // noticed.
    d.end_age = 99;
    d.type = 7;
    ByteReader rd(b.data(), 8);  // index, start_age and half of end_age
    read_record(rd, d);
    EXPECT_EQ(d.start_age, 40);
    EXPECT_EQ(d.end_age, 99);
    EXPECT_EQ(d.type, 7);
}

// The accessors by kind are names for fields of the record, not fields of their own.
TEST(EventFieldsByKind, NameTheFieldsTheyStandFor) {
    DATA d;
    // Holding references rather than values lets the loop compare addresses, which proves that
    // both names mean the same storage.
    struct Case {
        const char* name;
        float& by_kind;
        float& field;
    };
    // Some fields have two names: taxes also serves as property_taxes and
    // minimum_smart_withdrawal, and taxed_rate has two more names as well. Setting one of such a
    // pair overwrites the other.
    const Case floats[] = {
        {"growth_rate", growth_rate(d), d.sell_age},
        {"minimum_smart_withdrawal", minimum_smart_withdrawal(d), d.taxes},
        {"loan_account_rate", loan_account_rate(d), d.taxed_rate},
        {"appreciation_rate", appreciation_rate(d), d.taxed_rate},
        {"property_taxes", property_taxes(d), d.taxes},
        {"new_tax_rate", new_tax_rate(d), d.amount},
        {"new_inflation_rate", new_inflation_rate(d), d.down_payment},
        {"new_account_rate", new_account_rate(d), d.rate},
    };
    for (const Case& c : floats) {
        EXPECT_EQ(&c.by_kind, &c.field) << c.name;
        c.field = 12.5f;
        EXPECT_EQ(c.by_kind, 12.5f) << c.name;
    }
    // Reading through a const reference selects the accessors that work on a const event; the
    // calls on d use the others.
    const DATA& read = d;
    EXPECT_EQ(&smart_flag(d), &d.from);
    EXPECT_EQ(&debt_repaid(d), &d.once);
    EXPECT_EQ(&refinance_flag(d), &d.to);
    EXPECT_EQ(&rate_account(d), &d.to);
    d.from = 1;
    d.once = 1;
    d.to = NO_ACCOUNT;
    d.sell_age = 2.5f;
    d.taxed_rate = 3.5f;
    d.taxes = 4.5f;
    EXPECT_EQ(smart_flag(read), 1);
    EXPECT_EQ(debt_repaid(read), 1);
    EXPECT_EQ(refinance_flag(read), NO_ACCOUNT);
    EXPECT_EQ(rate_account(read), NO_ACCOUNT);
    EXPECT_EQ(growth_rate(read), 2.5f);
    EXPECT_EQ(appreciation_rate(read), 3.5f);
    EXPECT_EQ(loan_account_rate(read), 3.5f);
    EXPECT_EQ(property_taxes(read), 4.5f);
    EXPECT_EQ(minimum_smart_withdrawal(read), 4.5f);
    // amount, down_payment and rate still hold the 12.5 that the loop above stored.
    EXPECT_EQ(new_tax_rate(read), 12.5f);
    EXPECT_EQ(new_inflation_rate(read), 12.5f);
    EXPECT_EQ(new_account_rate(read), 12.5f);
}

}  // namespace
}  // namespace qm
