// Arbitrary text as a sliding hint message and, after a line "--", its "data_file" table: the
// message is read and slides a few frames; the table of text places is read. Nothing may crash,
// hang or leak.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileEngine.h"
#include "hud/hints/HintObjectDialog.h"
#include "xml/XmlFiles.h"

namespace {

// The input's parts by name: "fuzz.a" before the first line "--", "fuzz.b" after it.
std::map<std::string, std::string>& HintMessageFuzzFiles() {
    static std::map<std::string, std::string> files;
    return files;
}

std::unique_ptr<char[]> ServeHintMessageFuzzFile(const char* path, std::size_t* size) {
    auto it = path ? HintMessageFuzzFiles().find(path) : HintMessageFuzzFiles().end();
    if (it == HintMessageFuzzFiles().end()) return nullptr;
    auto copy = std::make_unique<char[]>(it->second.size() + 1);
    std::memcpy(copy.get(), it->second.data(), it->second.size());
    copy[it->second.size()] = '\0';
    *size = it->second.size();
    return copy;
}

}  // namespace

CORVANE_FUZZ_TARGET(hint_message_file) {
    static bool ready = [] {
        SetCoreEngine(fuzzing::MemoryFileEngine());
        SetXmlPackReader(ServeHintMessageFuzzFile);
        return true;
    }();
    (void)ready;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find("\n--\n");
    HintMessageFuzzFiles()["fuzz.a"] = input.substr(0, cut);
    HintMessageFuzzFiles()["fuzz.b"] = cut == std::string::npos ? std::string() : input.substr(cut + 4);
    CHintObjectDialog message;
    message.ReadCustomTextPositions("fuzz.b");
    if (message.LoadFromFile("fuzz.a"))
        for (int frame = 0; frame < 4; ++frame) message.UpdateTransition(0.5f);
    message.Release();
    return 0;
}
