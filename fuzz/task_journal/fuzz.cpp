// Reads arbitrary text as a task journal file: the first byte chooses the tasks file, the status
// pages file, the collections file or an iteration request, the rest is the text. Nothing may
// crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "dialogs/TaskJournalData.h"
#include "fuzz/FuzzTarget.h"
#include "xml/XmlFiles.h"

namespace {

size_t ReadTasks(std::string_view text) {
    TaskFileHeader header;
    std::vector<TTaskDialogTask> tasks;
    if (!ParseTaskFile(text, header, tasks, nullptr)) return 0;
    size_t seen = header.resources.size();
    for (const TTaskDialogTask& task : tasks)
        seen += task.name.size() + task.autoCloseStates.size() + task.panelTexts.size() + task.iteratedObjects.size();
    return seen;
}

size_t ReadStatusPages(std::string_view text) {
    TTaskDialogStatePages pages;
    if (!LoadObjectFromXmlString(pages, text, "data")) return 0;
    size_t seen = 0;
    for (const TTaskDialogStatesPage& page : pages.states_pages) seen += page.states.size();
    return seen;
}

size_t ReadCollections(std::string_view text) {
    TaskCollectionsFile file;
    if (!ParseTaskCollections(text, file, nullptr)) return 0;
    size_t seen = 0;
    for (const TTaskDialogCollection& c : file.collections) seen += c.texts.size() + c.images.size();
    return seen;
}

size_t ReadRequest(std::string_view text) {
    TaskIterationRequest request;
    return ParseIterationRequest(std::string(text), request) ? request.object.size() : 0;
}

}  // namespace

CORVANE_FUZZ_TARGET(task_journal) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    size_t seen = 0;
    switch (data[0] % 4) {
    case 0: seen = ReadTasks(text); break;
    case 1: seen = ReadStatusPages(text); break;
    case 2: seen = ReadCollections(text); break;
    default: seen = ReadRequest(text); break;
    }
    return seen == 12345 ? 0 : 0;
}
