// Picture words (ARGB) made in a plain buffer. Filling or growing a vector of words in place runs the
// standard library's own loop over every word, and a build that compiles some files unoptimised
// links that loop unoptimised for every file (in the fuzz build traced at every word too): two to
// four hundredths of a headless run of the game and of a mini-game fuzz input under the sanitizers
// went to it.
// A texture's pixels are a PixelWords buffer, which is never copied on its way: zeroed words come
// from the allocator already zero (a large buffer from fresh pages, which are touched only where
// something is written), and a decoder's own buffer is taken over as it is.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

class PixelWords {
public:
    using value_type = uint32_t;
    using iterator = uint32_t*;
    using const_iterator = const uint32_t*;

    PixelWords() = default;
    PixelWords(const PixelWords& other) { *this = other; }
    PixelWords& operator=(const PixelWords& other) {
        if (this == &other) return *this;
        PixelWords copy = Uninitialised(other.size_);
        if (other.size_) std::memcpy(copy.data(), other.data(), other.size_ * sizeof(uint32_t));
        return *this = std::move(copy);
    }
    PixelWords(PixelWords&& other) noexcept : words_(std::move(other.words_)), size_(other.size_) { other.size_ = 0; }
    PixelWords& operator=(PixelWords&& other) noexcept {
        words_ = std::move(other.words_);
        size_ = other.size_;
        other.size_ = 0;
        return *this;
    }

    // `count` words of 0.
    static PixelWords Zero(size_t count) { return PixelWords(std::calloc(count ? count : 1, sizeof(uint32_t)), count); }
    // `count` words, word i being `pixel(i)`.
    template <typename PixelOf>
    static PixelWords Make(size_t count, PixelOf pixel) {
        PixelWords words = Uninitialised(count);
        uint32_t* out = words.data();
        for (size_t i = 0; i < count; ++i) out[i] = pixel(i);
        return words;
    }
    // Takes over `count` words in a buffer from malloc (freed with free).
    static PixelWords Adopt(void* buffer, size_t count) { return PixelWords(buffer, count); }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    uint32_t* data() { return words_.get(); }
    const uint32_t* data() const { return words_.get(); }
    uint32_t& operator[](size_t i) { return words_[i]; }
    uint32_t operator[](size_t i) const { return words_[i]; }
    uint32_t* begin() { return data(); }
    uint32_t* end() { return data() + size_; }
    const uint32_t* begin() const { return data(); }
    const uint32_t* end() const { return data() + size_; }

    friend bool operator==(const PixelWords& a, const std::vector<uint32_t>& b) {
        return a.size_ == b.size() && (a.size_ == 0 || std::memcmp(a.data(), b.data(), a.size_ * sizeof(uint32_t)) == 0);
    }

private:
    struct Free {
        void operator()(uint32_t* p) const { std::free(p); }
    };
    PixelWords(void* buffer, size_t count) : words_(static_cast<uint32_t*>(buffer)), size_(count) {
        if (!buffer) throw std::bad_alloc();
    }
    static PixelWords Uninitialised(size_t count) { return PixelWords(std::malloc((count ? count : 1) * sizeof(uint32_t)), count); }

    std::unique_ptr<uint32_t[], Free> words_;
    size_t size_ = 0;
};

// `count` words, word i being `pixel(i)`, as a vector (made in one buffer and moved in by one copy).
template <typename PixelOf>
std::vector<uint32_t> MakePixelWords(size_t count, PixelOf pixel) {
    std::unique_ptr<uint32_t[]> words(new uint32_t[count]);
    for (size_t i = 0; i < count; ++i) words[i] = pixel(i);
    return std::vector<uint32_t>(words.get(), words.get() + count);
}

// `count` words of 0, as a vector.
inline std::vector<uint32_t> ZeroPixelWords(size_t count) {
    std::unique_ptr<uint32_t[]> words(new uint32_t[count]());
    return std::vector<uint32_t>(words.get(), words.get() + count);
}
