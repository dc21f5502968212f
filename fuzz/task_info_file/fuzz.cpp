// Reads arbitrary text as a task info file: the record of a few task names from its "Tasks".
// Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

#include "dialogs/TaskInfoDialog.h"
#include "fuzz/FuzzTarget.h"

CORVANE_FUZZ_TARGET(task_info_file) {
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    size_t seen = 0;
    for (const char* taskName : {"", "lamp", "key"}) {
        CTaskInfoDialog::TaskRecord record;
        CTaskInfoDialog::FillTaskRecord(doc.child("Tasks"), taskName, nullptr, record);
        seen += record.name.size() + record.title.size();
    }
    return seen == 12345 ? 0 : 0;
}
