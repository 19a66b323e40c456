#include "planner/model/records_io.h"

#include <cmath>
#include <cstring>
#include <type_traits>

namespace qm {

namespace {

// One field list per record serves every use: `io` takes every field, with its name, in
// the order of the byte image (a ByteWriter or ByteReader through NamedBytes, or the
// check for damaged numbers). The record is const where `io` only looks.
template <class R, class Record>
using fields_of = std::enable_if_t<std::is_same_v<std::remove_const_t<R>, Record>>;

template <class R, class Io>
fields_of<R, INITIAL_VALUES> visit_fields(R& r, Io& io) {
    io.i16(r.no_of_events, "no_of_events");
    io.f32(r.current_savings, "current_savings");
    io.f32(r.current_i_savings, "current_i_savings");
    io.f32(r.current_tf_savings, "current_tf_savings");
    io.f32(r.current_retirement, "current_retirement");
    io.f32(r.current_equity, "current_equity");
    io.f32(r.current_assets, "current_assets");
    io.f32(r.age_now, "age_now");
    io.f32(r.end_age, "end_age");
    io.i16(r.magic_stuff, "magic_stuff");
    io.f32(r.inflation_rate, "inflation_rate");
    io.f32(r.appreciation_rate, "appreciation_rate");
    io.f32(r.depreciation_rate, "depreciation_rate");
    io.f32(r.tax_rate, "tax_rate");
    io.f32(r.savings_rate, "savings_rate");
    io.f32(r.i_savings_rate, "i_savings_rate");
    io.f32(r.tf_savings_rate, "tf_savings_rate");
    io.f32(r.retirement_rate, "retirement_rate");
    io.f32(r.penalty_age, "penalty_age");
    io.f32(r.penalty_rate, "penalty_rate");
    io.i16(r.b_mon, "b_mon");
    io.i16(r.b_day, "b_day");
}

// The spare fields that events and accounts end with, kept for files to come.
template <class R, class Io>
void visit_spare_fields(R& r, Io& io) {
    io.f32(r.future1, "future1");
    io.f32(r.future2, "future2");
    io.f32(r.future3, "future3");
    io.i16(r.future4, "future4");
    io.i16(r.future5, "future5");
    io.i16(r.future6, "future6");
}

template <class R, class Io>
fields_of<R, DATA> visit_fields(R& r, Io& io) {
    io.i16(r.index, "index");
    io.f32(r.start_age, "start_age");
    io.f32(r.end_age, "end_age");
    io.f32(r.sell_age, "sell_age");
    io.i16(r.once, "once");
    io.i16(r.type, "type");
    io.f32(r.amount, "amount");
    io.i16(r.from, "from");
    io.i16(r.to, "to");
    io.i16(r.inflate_flag, "inflate_flag");
    io.f32(r.inflated_amount, "inflated_amount");
    io.f32(r.down_payment, "down_payment");
    io.f32(r.monthly_payment, "monthly_payment");
    io.f32(r.rate, "rate");
    io.i16(r.no_years, "no_years");
    io.f32(r.equity, "equity");
    io.f32(r.principal, "principal");
    io.f32(r.interest, "interest");
    io.i16(r.tax_deferred, "tax_deferred");
    io.f32(r.taxed_rate, "taxed_rate");
    io.i16(r.periods, "periods");
    io.i16(r.last_period, "last_period");
    io.i16(r.done, "done");
    io.text(r.name, sizeof r.name, "name");
    io.f32(r.taxes, "taxes");
    io.f32(r.closing, "closing");
    visit_spare_fields(r, io);
}

template <class R, class Io>
fields_of<R, account_info> visit_fields(R& r, Io& io) {
    io.text(r.accountname, sizeof r.accountname, "accountname");
    io.text(r.order, sizeof r.order, "order");
    io.f32(r.currentamt, "currentamt");
    io.f32(r.currentrate, "currentrate");
    io.f32(r.accountamt, "accountamt");
    io.f32(r.accountrate, "accountrate");
    io.i16(r.accounttype, "accounttype");
    io.f32(r.random_min, "random_min");
    io.f32(r.random_max, "random_max");
    io.u16(r.id, "id");
    io.i16(r.penalty_applies, "penalty_applies");
    visit_spare_fields(r, io);
}

template <class R, class Io>
fields_of<R, ACCOUNTS> visit_fields(R& r, Io& io) {
    io.i16(r.no_of_accounts, "no_of_accounts");
    for (int k = 0; k < ACCOUNT_SLOTS; ++k) {
        io.entry(k);
        visit_fields(r.accinfo[k], io);
    }
    io.entry(NO_ENTRY);
    io.u16(r.ID, "ID");
    io.f32(r.f1, "f1");
    io.f32(r.f2, "f2");
    io.f32(r.f3, "f3");
    io.i16(r.f4, "f4");
    io.i16(r.f5, "f5");
    io.i16(r.f6, "f6");
}

// The bytes of the fields; their names are not part of the image.
template <class Bytes>
class NamedBytes {
public:
    explicit NamedBytes(Bytes& bytes) : bytes_(bytes) {}
    template <class V>
    void i16(V& v, const char*) {
        bytes_.i16(v);
    }
    template <class V>
    void u16(V& v, const char*) {
        bytes_.u16(v);
    }
    template <class V>
    void f32(V& v, const char*) {
        bytes_.f32(v);
    }
    template <class C>
    void text(C* field, std::size_t n, const char*) {
        bytes_.text(field, n);
    }
    void entry(int) {}

private:
    Bytes& bytes_;
};

template <class Record, class Bytes>
void visit_bytes(Record& r, Bytes& bytes) {
    NamedBytes<Bytes> io(bytes);
    visit_fields(r, io);
}

// The working fields that every run sets before it reads them. What a file holds there
// is never used, and a run of extreme rates may leave an infinity there that a save then
// writes: the file is not damaged by it.
bool rebuilt_by_every_run(const char* name) {
    static const char* const working[] = {"inflated_amount", "equity",     "principal",
                                          "interest",        "currentamt", "currentrate"};
    for (const char* w : working)
        if (std::strcmp(w, name) == 0) return true;
    return false;
}

// Finds the first number field that holds a NaN or an infinity.
class FiniteCheck {
public:
    void i16(const int16_t&, const char*) {}
    void u16(const uint16_t&, const char*) {}
    void text(const char*, std::size_t, const char*) {}
    void f32(const float& v, const char* name) {
        if (!found_ && !std::isfinite(v) && !rebuilt_by_every_run(name)) found_ = DamagedField{name, v, entry_};
    }
    void entry(int k) { entry_ = k; }

    const DamagedField& found() const { return found_; }

private:
    DamagedField found_;
    int entry_ = NO_ENTRY;
};

template <class Record>
DamagedField first_damaged_field(const Record& r) {
    FiniteCheck check;
    visit_fields(r, check);
    return check.found();
}

}  // namespace

void write_record(ByteWriter& w, const INITIAL_VALUES& r) { visit_bytes(r, w); }
void write_record(ByteWriter& w, const DATA& r) { visit_bytes(r, w); }
void write_record(ByteWriter& w, const account_info& r) { visit_bytes(r, w); }
void write_record(ByteWriter& w, const ACCOUNTS& r) { visit_bytes(r, w); }

void read_record(ByteReader& rd, INITIAL_VALUES& r) { visit_bytes(r, rd); }
void read_record(ByteReader& rd, DATA& r) { visit_bytes(r, rd); }
void read_record(ByteReader& rd, account_info& r) { visit_bytes(r, rd); }
void read_record(ByteReader& rd, ACCOUNTS& r) { visit_bytes(r, rd); }

DamagedField damaged_field(const INITIAL_VALUES& r) { return first_damaged_field(r); }
DamagedField damaged_field(const DATA& r) { return first_damaged_field(r); }
DamagedField damaged_field(const ACCOUNTS& r) { return first_damaged_field(r); }

}  // namespace qm
