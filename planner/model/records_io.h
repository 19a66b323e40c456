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

template <class Record>
std::vector<uint8_t> record_bytes(const Record& r) {
    ByteWriter w;
    write_record(w, r);
    return w.bytes();
}

}  // namespace qm
