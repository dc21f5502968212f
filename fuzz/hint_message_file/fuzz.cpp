// Arbitrary text as a sliding hint message and, after a line "--", its "data_file" table: the
// message is read and slides a few frames; the table of text places is read. Nothing may crash,
// hang or leak.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "core/CoreEngine.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileEngine.h"
#include "hud/hints/HintObjectDialog.h"
#include "xml/XmlFiles.h"

namespace {

// "fuzz.message" is the input's first section, "fuzz.places" its second.
std::unique_ptr<char[]> ServeHintMessageSection(const char* path, std::size_t* size) {
    if (!path) return nullptr;
    if (std::strcmp(path, "fuzz.message") == 0) return fuzzing::ServeSectionFile(fuzzing::InputSection(0), size);
    if (std::strcmp(path, "fuzz.places") == 0) return fuzzing::ServeSectionFile(fuzzing::InputSection(1), size);
    return nullptr;
}

}  // namespace

CORVANE_FUZZ_TARGET(hint_message_file) {
    static bool ready = [] {
        SetCoreEngine(fuzzing::MemoryFileEngine());
        SetXmlPackReader(ServeHintMessageSection);
        return true;
    }();
    (void)ready;
    fuzzing::Input().assign(reinterpret_cast<const char*>(data), size);
    CHintObjectDialog message;
    message.ReadCustomTextPositions("fuzz.places");
    if (message.LoadFromFile("fuzz.message"))
        for (int frame = 0; frame < 4; ++frame) message.UpdateTransition(0.5f);
    message.Release();
    return 0;
}
