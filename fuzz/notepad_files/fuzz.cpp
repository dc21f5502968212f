// Reads arbitrary text as each of the notepad's files: pages, dossiers, mechanisms, objects, and
// the pictures of the dossier and mechanism pop-ups. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dialogs/NotepadFiles.h"
#include "fuzz/FuzzTarget.h"

CORVANE_FUZZ_TARGET(notepad_files) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t seen = 0;
    NotepadPagesFile pages;
    if (ParseNotepadPages(text, pages))
        for (const NotepadPageRecord& page : pages.pages) seen += page.title.size() + (page.staticText ? 1 : 0);
    for (NotepadEntryKind kind : {NotepadEntryKind::Dossier, NotepadEntryKind::Mechanism}) {
        NotepadEntriesFile entries;
        if (ParseNotepadEntries(text, kind, entries))
            for (const NotepadEntryRecord& entry : entries.entries) seen += entry.name.size() + entry.placeholder;
        NotepadPicturesFile pictures;
        if (ParseNotepadPictures(text, kind, pictures)) seen += pictures.entries.size();
    }
    NotepadObjectsFile objects;
    if (ParseNotepadObjects(text, objects))
        for (const auto& parts : objects.objects) seen += parts.size();
    return seen == 12345 ? 0 : 0;
}
