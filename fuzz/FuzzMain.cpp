// The entry points libFuzzer calls: the target is chosen once from the program's own name, and every
// input goes to it. Started under an unknown name, the program lists the targets and exits.
#include "fuzz/FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

std::map<std::string, fuzzing::TargetEntry>& Targets() {
    static std::map<std::string, fuzzing::TargetEntry> targets;
    return targets;
}

fuzzing::TargetEntry g_selected = nullptr;

// "fuzz_<name>" of a path, or the empty name.
std::string TargetNameOf(const char* program) {
    std::string base = program ? program : "";
    if (const size_t slash = base.rfind('/'); slash != std::string::npos) base.erase(0, slash + 1);
    const std::string prefix = "fuzz_";
    return base.compare(0, prefix.size(), prefix) == 0 ? base.substr(prefix.size()) : std::string();
}

}  // namespace

bool fuzzing::RegisterTarget(const char* name, TargetEntry entry) {
    // Two targets under one name would leave one of them never run.
    if (!Targets().emplace(name, entry).second) {
        std::fprintf(stderr, "two fuzz targets are named \"%s\"\n", name);
        std::abort();
    }
    return true;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const std::string name = (argc && *argc > 0 && argv && *argv) ? TargetNameOf((*argv)[0]) : std::string();
    const auto found = Targets().find(name);
    if (found == Targets().end()) {
        std::fprintf(stderr, "no fuzz target \"%s\"; run this program as one of:\n", name.c_str());
        for (const auto& target : Targets()) std::fprintf(stderr, "  fuzz_%s\n", target.first.c_str());
        std::exit(1);
    }
    g_selected = found->second;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return g_selected(data, size); }
