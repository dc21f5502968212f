// Arbitrary text as the global-object dialog's picture list: the list is read. Nothing may crash,
// hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileEngine.h"
#include "hud/hints/PromtDialog.h"
#include "xml/XmlFiles.h"

CORVANE_FUZZ_TARGET(global_object_pictures) {
    static bool ready = [] {
        SetCoreEngine(fuzzing::MemoryFileEngine());
        SetXmlPackReader(fuzzing::ServeInputFile);
        return true;
    }();
    (void)ready;
    fuzzing::Input().assign(reinterpret_cast<const char*>(data), size);
    CGlobalObjectDialog dialog;
    dialog.ReadPictures("fuzz.pictures");
    dialog.Release();
    return 0;
}
