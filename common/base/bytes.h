#pragma once
// Little-endian byte images of records, written and read field by field.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qm {

class ByteWriter {
public:
    void i16(int16_t v) { u16(static_cast<uint16_t>(v)); }
    void u16(uint16_t v) {
        buf_.push_back(static_cast<uint8_t>(v & 0xff));
        buf_.push_back(static_cast<uint8_t>(v >> 8));
    }
    void f32(float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        for (int k = 0; k < 4; ++k) buf_.push_back(static_cast<uint8_t>(u >> (8 * k)));
    }
    void text(const char* field, std::size_t n) { buf_.insert(buf_.end(), field, field + n); }
    const std::vector<uint8_t>& bytes() const { return buf_; }

private:
    std::vector<uint8_t> buf_;
};

// Reads from a fixed image; bytes past its end read as "not there" and leave
// the target field unchanged, so a short image reads as far as it goes.
class ByteReader {
public:
    ByteReader(const uint8_t* p, std::size_t n) : p_(p), n_(n) {}
    void i16(int16_t& v) {
        uint16_t u;
        if (u16raw(u)) v = static_cast<int16_t>(u);
    }
    void u16(uint16_t& v) { u16raw(v); }
    void f32(float& v) {
        if (pos_ + 4 > n_) {
            pos_ = n_;
            return;
        }
        uint32_t u = 0;
        for (int k = 0; k < 4; ++k) u |= static_cast<uint32_t>(p_[pos_ + k]) << (8 * k);
        std::memcpy(&v, &u, 4);
        pos_ += 4;
    }
    // A text field always ends within its field: one without a NUL is cut at its last byte.
    void text(char* field, std::size_t n) {
        if (pos_ + n > n_) {
            pos_ = n_;
            return;
        }
        std::memcpy(field, p_ + pos_, n);
        if (std::memchr(field, 0, n) == nullptr) field[n - 1] = 0;
        pos_ += n;
    }
    std::size_t pos() const { return pos_; }

private:
    bool u16raw(uint16_t& v) {
        if (pos_ + 2 > n_) {
            pos_ = n_;
            return false;
        }
        v = static_cast<uint16_t>(p_[pos_] | (p_[pos_ + 1] << 8));
        pos_ += 2;
        return true;
    }
    const uint8_t* p_;
    std::size_t n_;
    std::size_t pos_ = 0;
};

}  // namespace qm
