#include "planner/model/records_io.h"

#include <type_traits>

namespace qm {

namespace {

// One field list per record serves both directions: `io` is a ByteWriter (the record is
// const) or a ByteReader, and takes every field in the order of the byte image.
template <class R, class Record>
using fields_of = std::enable_if_t<std::is_same_v<std::remove_const_t<R>, Record>>;

template <class R, class Io>
fields_of<R, INITIAL_VALUES> visit_fields(R& r, Io& io) {
    io.i16(r.no_of_events);
    io.f32(r.current_savings);
    io.f32(r.current_i_savings);
    io.f32(r.current_tf_savings);
    io.f32(r.current_retirement);
    io.f32(r.current_equity);
    io.f32(r.current_assets);
    io.f32(r.age_now);
    io.f32(r.end_age);
    io.i16(r.magic_stuff);
    io.f32(r.inflation_rate);
    io.f32(r.appreciation_rate);
    io.f32(r.depreciation_rate);
    io.f32(r.tax_rate);
    io.f32(r.savings_rate);
    io.f32(r.i_savings_rate);
    io.f32(r.tf_savings_rate);
    io.f32(r.retirement_rate);
    io.f32(r.penalty_age);
    io.f32(r.penalty_rate);
    io.i16(r.b_mon);
    io.i16(r.b_day);
}

// The spare fields that events and accounts end with, kept for files to come.
template <class R, class Io>
void visit_spare_fields(R& r, Io& io) {
    io.f32(r.future1);
    io.f32(r.future2);
    io.f32(r.future3);
    io.i16(r.future4);
    io.i16(r.future5);
    io.i16(r.future6);
}

template <class R, class Io>
fields_of<R, DATA> visit_fields(R& r, Io& io) {
    io.i16(r.index);
    io.f32(r.start_age);
    io.f32(r.end_age);
    io.f32(r.sell_age);
    io.i16(r.once);
    io.i16(r.type);
    io.f32(r.amount);
    io.i16(r.from);
    io.i16(r.to);
    io.i16(r.inflate_flag);
    io.f32(r.inflated_amount);
    io.f32(r.down_payment);
    io.f32(r.monthly_payment);
    io.f32(r.rate);
    io.i16(r.no_years);
    io.f32(r.equity);
    io.f32(r.principal);
    io.f32(r.interest);
    io.i16(r.tax_deferred);
    io.f32(r.taxed_rate);
    io.i16(r.periods);
    io.i16(r.last_period);
    io.i16(r.done);
    io.text(r.name, sizeof r.name);
    io.f32(r.taxes);
    io.f32(r.closing);
    visit_spare_fields(r, io);
}

template <class R, class Io>
fields_of<R, account_info> visit_fields(R& r, Io& io) {
    io.text(r.accountname, sizeof r.accountname);
    io.text(r.order, sizeof r.order);
    io.f32(r.currentamt);
    io.f32(r.currentrate);
    io.f32(r.accountamt);
    io.f32(r.accountrate);
    io.i16(r.accounttype);
    io.f32(r.random_min);
    io.f32(r.random_max);
    io.u16(r.id);
    io.i16(r.penalty_applies);
    visit_spare_fields(r, io);
}

template <class R, class Io>
fields_of<R, ACCOUNTS> visit_fields(R& r, Io& io) {
    io.i16(r.no_of_accounts);
    for (auto& a : r.accinfo) visit_fields(a, io);
    io.u16(r.ID);
    io.f32(r.f1);
    io.f32(r.f2);
    io.f32(r.f3);
    io.i16(r.f4);
    io.i16(r.f5);
    io.i16(r.f6);
}

}  // namespace

void write_record(ByteWriter& w, const INITIAL_VALUES& r) { visit_fields(r, w); }
void write_record(ByteWriter& w, const DATA& r) { visit_fields(r, w); }
void write_record(ByteWriter& w, const account_info& r) { visit_fields(r, w); }
void write_record(ByteWriter& w, const ACCOUNTS& r) { visit_fields(r, w); }

void read_record(ByteReader& rd, INITIAL_VALUES& r) { visit_fields(r, rd); }
void read_record(ByteReader& rd, DATA& r) { visit_fields(r, rd); }
void read_record(ByteReader& rd, account_info& r) { visit_fields(r, rd); }
void read_record(ByteReader& rd, ACCOUNTS& r) { visit_fields(r, rd); }

}  // namespace qm
