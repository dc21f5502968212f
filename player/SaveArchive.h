// The two directions of the saved game file's encoding: SaveWriter appends little-endian values
// and counted strings to a buffer; SaveReader takes them from a byte range with bounds, failing
// (and from then on giving zeros) at the first value that does not fit. Both offer the same
// operations, so one walk over the fields serves writing and reading; a value the file cannot
// hold is refused by that walk in both directions, with the first reason kept.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class SaveWriter {
public:
    static constexpr bool kReading = false;

    void U32(uint32_t value) {
        char b[4] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
        bytes.append(b, 4);
    }
    void I32(int& value) { U32(static_cast<uint32_t>(value)); }
    void F32(float& value) {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        U32(bits);
    }
    void Flag(bool& value) { bytes.push_back(value ? 1 : 0); }
    void Byte(uint8_t& value) { bytes.push_back(static_cast<char>(value)); }
    void String(std::string& text) {
        U32(static_cast<uint32_t>(text.size()));
        bytes.append(text);
    }
    // A count of entries follows the same rule as any u32.
    void Count(uint32_t& count, size_t /*smallestEntry*/) { U32(count); }
    // Writing goes on to the end after a refusal, so the bytes keep their layout; the caller
    // decides what a refused record's bytes are good for.
    void Refuse(std::string why) {
        if (refusal.empty()) refusal = std::move(why);
    }
    bool Ok() const { return true; }

    std::string bytes;
    std::string refusal;
};

class SaveReader {
public:
    static constexpr bool kReading = true;
    // Strings are taken in pieces of this many bytes, each up to its first NUL byte.
    static constexpr size_t kStringPiece = 4096;

    // origin: where data begins in the file, for the byte positions that refusals name.
    explicit SaveReader(std::string_view data, size_t origin = 0) : data_(data), origin_(origin) {}

    uint32_t U32() {
        if (!Need(4)) return 0;
        const auto* p = reinterpret_cast<const unsigned char*>(data_.data() + pos_);
        pos_ += 4;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    void I32(int& value) { value = static_cast<int>(U32()); }
    void F32(float& value) {
        uint32_t bits = U32();
        std::memcpy(&value, &bits, 4);
    }
    void Flag(bool& value) {
        value = false;
        if (!Need(1)) return;
        value = data_[pos_++] != 0;
    }
    void Byte(uint8_t& value) {
        value = 0;
        if (!Need(1)) return;
        value = static_cast<uint8_t>(data_[pos_++]);
    }
    void String(std::string& text) {
        text.clear();
        uint32_t n = U32();
        if (!Need(n)) return;
        std::string_view all = data_.substr(pos_, n);
        pos_ += n;
        for (size_t at = 0; at < all.size(); at += kStringPiece) {
            std::string_view piece = all.substr(at, kStringPiece);
            text.append(piece.substr(0, piece.find('\0')));
        }
    }
    // A count of entries, each at least smallestEntry bytes long: more than the bytes left can
    // hold fails the read before anything is reserved for them.
    void Count(uint32_t& count, size_t smallestEntry) {
        count = U32();
        if (ok_ && smallestEntry > 0 && count > (data_.size() - pos_) / smallestEntry)
            Refuse("a count of " + std::to_string(count) + " entries at byte " + std::to_string(origin_ + pos_ - 4) +
                   " is more than the bytes left hold");
        if (!ok_) count = 0;
    }
    // The read fails here; the first reason is kept.
    void Refuse(std::string why) {
        if (!ok_) return;
        ok_ = false;
        refusal_ = std::move(why);
    }
    bool Ok() const { return ok_; }
    const std::string& Refusal() const { return refusal_; }
    size_t Position() const { return pos_; }

private:
    bool Need(size_t n) {
        if (ok_ && n <= data_.size() - pos_) return true;
        Refuse("cut short: " + std::to_string(n) + " bytes wanted at byte " + std::to_string(origin_ + pos_) + ", " +
               std::to_string(data_.size() - pos_) + " left");
        return false;
    }
    std::string_view data_;
    size_t origin_ = 0;
    size_t pos_ = 0;
    bool ok_ = true;
    std::string refusal_;
};
