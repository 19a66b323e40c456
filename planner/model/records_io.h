#pragma once
// Byte images of the records: little-endian, field by field, no padding.
#include <cstdint>
#include <vector>

#include "common/base/bytes.h"
#include "planner/model/records.h"

namespace qm {

void write_record(ByteWriter& w, const INITIAL_VALUES& r);
void write_record(ByteWriter& w, const DATA& r);
void write_record(ByteWriter& w, const account_info& r);
void write_record(ByteWriter& w, const ACCOUNTS& r);

void read_record(ByteReader& rd, INITIAL_VALUES& r);
void read_record(ByteReader& rd, DATA& r);
void read_record(ByteReader& rd, account_info& r);
void read_record(ByteReader& rd, ACCOUNTS& r);

// A number field that holds a NaN or an infinity, which no dialog stores and no run can
// use: the field's name ("rate"), its value and, within an account table, the entry that
// holds it (NO_ENTRY for the table's own fields). Empty (name null) when there is none.
constexpr int NO_ENTRY = -1;
struct DamagedField {
    const char* name = nullptr;
    float value = 0;
    int entry = NO_ENTRY;

    explicit operator bool() const { return name != nullptr; }
};

// The first damaged number field of the record, in the order of its byte image.
DamagedField damaged_field(const INITIAL_VALUES& r);
DamagedField damaged_field(const DATA& r);
DamagedField damaged_field(const ACCOUNTS& r);

template <class Record>
std::vector<uint8_t> record_bytes(const Record& r) {
    ByteWriter w;
    write_record(w, r);
    return w.bytes();
}

}  // namespace qm
