// Arbitrary text as the rename dialog's data file: its renamable items are read. Nothing may
// crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileEngine.h"
#include "hud/hints/RenameInventoryObjectDialog.h"
#include "xml/XmlFiles.h"

CORVANE_FUZZ_TARGET(rename_data_file) {
    static bool ready = [] {
        SetCoreEngine(fuzzing::MemoryFileEngine());
        SetXmlPackReader(fuzzing::ServeInputFile);
        return true;
    }();
    (void)ready;
    fuzzing::Input().assign(reinterpret_cast<const char*>(data), size);
    const std::vector<TRenameInventoryObject> items = CRenameInventoryObjectDialog::ReadItemsFile("fuzz.rename");
    size_t names = 0;
    for (const TRenameInventoryObject& item : items) names += item.name.size() + item.iterate_obj.size();
    if (names == 12345) return 0;
    return 0;
}
