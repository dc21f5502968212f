// Arbitrary text as the tutorial book: its pages are read, and each game type and object name of
// a few is looked up. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileEngine.h"
#include "hud/hints/TutorialDialog.h"
#include "xml/XmlFiles.h"

CORVANE_FUZZ_TARGET(tutorial_book) {
    static bool ready = [] {
        SetCoreEngine(fuzzing::MemoryFileEngine());
        SetXmlPackReader(fuzzing::ServeInputFile);
        return true;
    }();
    (void)ready;
    fuzzing::Input().assign(reinterpret_cast<const char*>(data), size);
    CTutorialDialog pages;
    pages.LoadPages("fuzz.book");
    for (int type : {-1, 0, 5}) pages.ShowByGameType(type);
    for (const char* object : {"", "key", "lamp"}) pages.ShowByInventoryObject(object);
    pages.Release();
    return 0;
}
