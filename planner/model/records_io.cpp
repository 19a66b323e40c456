#include "planner/model/records_io.h"

namespace qm {

void write_record(ByteWriter& w, const INITIAL_VALUES& r) {
    w.i16(r.no_of_events);
    w.f32(r.current_savings);
    w.f32(r.current_i_savings);
    w.f32(r.current_tf_savings);
    w.f32(r.current_retirement);
    w.f32(r.current_equity);
    w.f32(r.current_assets);
    w.f32(r.age_now);
    w.f32(r.end_age);
    w.i16(r.magic_stuff);
    w.f32(r.inflation_rate);
    w.f32(r.appreciation_rate);
    w.f32(r.depreciation_rate);
    w.f32(r.tax_rate);
    w.f32(r.savings_rate);
    w.f32(r.i_savings_rate);
    w.f32(r.tf_savings_rate);
    w.f32(r.retirement_rate);
    w.f32(r.penalty_age);
    w.f32(r.penalty_rate);
    w.i16(r.b_mon);
    w.i16(r.b_day);
}

void read_record(ByteReader& rd, INITIAL_VALUES& r) {
    rd.i16(r.no_of_events);
    rd.f32(r.current_savings);
    rd.f32(r.current_i_savings);
    rd.f32(r.current_tf_savings);
    rd.f32(r.current_retirement);
    rd.f32(r.current_equity);
    rd.f32(r.current_assets);
    rd.f32(r.age_now);
    rd.f32(r.end_age);
    rd.i16(r.magic_stuff);
    rd.f32(r.inflation_rate);
    rd.f32(r.appreciation_rate);
    rd.f32(r.depreciation_rate);
    rd.f32(r.tax_rate);
    rd.f32(r.savings_rate);
    rd.f32(r.i_savings_rate);
    rd.f32(r.tf_savings_rate);
    rd.f32(r.retirement_rate);
    rd.f32(r.penalty_age);
    rd.f32(r.penalty_rate);
    rd.i16(r.b_mon);
    rd.i16(r.b_day);
}

void write_record(ByteWriter& w, const DATA& r) {
    w.i16(r.index);
    w.f32(r.start_age);
    w.f32(r.end_age);
    w.f32(r.sell_age);
    w.i16(r.once);
    w.i16(r.type);
    w.f32(r.amount);
    w.i16(r.from);
    w.i16(r.to);
    w.i16(r.inflate_flag);
    w.f32(r.inflated_amount);
    w.f32(r.down_payment);
    w.f32(r.monthly_payment);
    w.f32(r.rate);
    w.i16(r.no_years);
    w.f32(r.equity);
    w.f32(r.principal);
    w.f32(r.interest);
    w.i16(r.tax_deferred);
    w.f32(r.taxed_rate);
    w.i16(r.periods);
    w.i16(r.last_period);
    w.i16(r.done);
    w.text(r.name, sizeof r.name);
    w.f32(r.taxes);
    w.f32(r.closing);
    w.f32(r.future1);
    w.f32(r.future2);
    w.f32(r.future3);
    w.i16(r.future4);
    w.i16(r.future5);
    w.i16(r.future6);
}

void read_record(ByteReader& rd, DATA& r) {
    rd.i16(r.index);
    rd.f32(r.start_age);
    rd.f32(r.end_age);
    rd.f32(r.sell_age);
    rd.i16(r.once);
    rd.i16(r.type);
    rd.f32(r.amount);
    rd.i16(r.from);
    rd.i16(r.to);
    rd.i16(r.inflate_flag);
    rd.f32(r.inflated_amount);
    rd.f32(r.down_payment);
    rd.f32(r.monthly_payment);
    rd.f32(r.rate);
    rd.i16(r.no_years);
    rd.f32(r.equity);
    rd.f32(r.principal);
    rd.f32(r.interest);
    rd.i16(r.tax_deferred);
    rd.f32(r.taxed_rate);
    rd.i16(r.periods);
    rd.i16(r.last_period);
    rd.i16(r.done);
    rd.text(r.name, sizeof r.name);
    rd.f32(r.taxes);
    rd.f32(r.closing);
    rd.f32(r.future1);
    rd.f32(r.future2);
    rd.f32(r.future3);
    rd.i16(r.future4);
    rd.i16(r.future5);
    rd.i16(r.future6);
}

void write_record(ByteWriter& w, const account_info& r) {
    w.text(r.accountname, sizeof r.accountname);
    w.text(r.order, sizeof r.order);
    w.f32(r.currentamt);
    w.f32(r.currentrate);
    w.f32(r.accountamt);
    w.f32(r.accountrate);
    w.i16(r.accounttype);
    w.f32(r.random_min);
    w.f32(r.random_max);
    w.u16(r.id);
    w.i16(r.penalty_applies);
    w.f32(r.future1);
    w.f32(r.future2);
    w.f32(r.future3);
    w.i16(r.future4);
    w.i16(r.future5);
    w.i16(r.future6);
}

void read_record(ByteReader& rd, account_info& r) {
    rd.text(r.accountname, sizeof r.accountname);
    rd.text(r.order, sizeof r.order);
    rd.f32(r.currentamt);
    rd.f32(r.currentrate);
    rd.f32(r.accountamt);
    rd.f32(r.accountrate);
    rd.i16(r.accounttype);
    rd.f32(r.random_min);
    rd.f32(r.random_max);
    rd.u16(r.id);
    rd.i16(r.penalty_applies);
    rd.f32(r.future1);
    rd.f32(r.future2);
    rd.f32(r.future3);
    rd.i16(r.future4);
    rd.i16(r.future5);
    rd.i16(r.future6);
}

void write_record(ByteWriter& w, const ACCOUNTS& r) {
    w.i16(r.no_of_accounts);
    for (const auto& a : r.accinfo) write_record(w, a);
    w.u16(r.ID);
    w.f32(r.f1);
    w.f32(r.f2);
    w.f32(r.f3);
    w.i16(r.f4);
    w.i16(r.f5);
    w.i16(r.f6);
}

void read_record(ByteReader& rd, ACCOUNTS& r) {
    rd.i16(r.no_of_accounts);
    for (auto& a : r.accinfo) read_record(rd, a);
    rd.u16(r.ID);
    rd.f32(r.f1);
    rd.f32(r.f2);
    rd.f32(r.f3);
    rd.i16(r.f4);
    rd.i16(r.f5);
    rd.i16(r.f6);
}

}  // namespace qm
