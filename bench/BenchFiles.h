// The engine's file callbacks for benchmarks: a bench's files are read whole from the current
// folder into a zero-terminated copy the engine frees again.
#pragma once
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

inline void* LoadBenchFile(const char* name, uint32_t* size) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return nullptr;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    char* copy = new char[bytes.size() + 1];
    std::memcpy(copy, bytes.data(), bytes.size());
    copy[bytes.size()] = 0;
    if (size) *size = static_cast<uint32_t>(bytes.size());
    return copy;
}

inline void FreeBenchFile(void* data) { delete[] static_cast<char*>(data); }
