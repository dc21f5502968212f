// The fuzz targets share one program: each target registers its entry under its folder's name, and
// the program runs the one its own name asks for ("fuzz_<name>", a link to the program).
#pragma once
#include <cstddef>
#include <cstdint>

namespace fuzzing {

using TargetEntry = int (*)(const uint8_t* data, size_t size);

// Called during static initialisation by CORVANE_FUZZ_TARGET; answers true. A second target under
// the same name stops the program.
bool RegisterTarget(const char* name, TargetEntry entry);

}  // namespace fuzzing

// CORVANE_FUZZ_TARGET(name) { ... } defines the entry of one target, with the input in `data` and
// `size`; it is what a single-target program would write as LLVMFuzzerTestOneInput.
#define CORVANE_FUZZ_TARGET(name)                                                                       \
    static int FuzzTargetEntry_##name(const uint8_t* data, size_t size);                                \
    [[maybe_unused]] static const bool kFuzzTargetRegistered_##name =                                   \
        fuzzing::RegisterTarget(#name, &FuzzTargetEntry_##name);                                        \
    static int FuzzTargetEntry_##name(const uint8_t* data, size_t size)
