// The notepad's data files as plain records: the notes pages ("pages"), the dossiers ("Dossiers")
// and mechanisms ("Data") with their entries, the objects ("objects") with their sub-objects, and
// the pictures of the dossier and mechanism pop-ups. Every value is the text of a child element
// (attributes are not read), repeated elements in document order, other elements ignored. Sprite
// names stay names here; the dialogs look them up in the resource sets the files name.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/WorldObjectRecords.h"

struct NotepadPageRecord {
    std::optional<std::string> sprite;          // "name"
    std::optional<StaticText> staticText;       // "static_text", read only beside a "name"
    std::string title;                          // "title"
    std::string text;                           // "text"
};

struct NotepadPagesFile {
    std::optional<std::string> resources;       // "resources"
    std::optional<std::string> buttonMark;      // "name_button_mark"
    std::vector<NotepadPageRecord> pages;
};

struct NotepadEntryRecord {
    std::string name;
    std::string spriteBlock;                    // "sprite_block"
    std::string spriteActive;                   // "sprite_active"
    std::string title;                          // dossiers only
    std::string text;                           // dossiers only
    bool placeholder = false;                   // "block_page" other than 0 (dossiers only)
};

// The dossier form ("Dossiers", "Dossier", with tokens and placeholders) or the mechanism form
// ("Data", "Mechanism": names and sprites only).
enum class NotepadEntryKind { Dossier, Mechanism };

struct NotepadEntriesFile {
    std::optional<std::string> resources;
    std::optional<std::string> buttonMark;
    std::vector<NotepadEntryRecord> entries;
};

struct NotepadSubobjectRecord {
    std::string name;
    std::string spriteVisible;                  // "sprite_visible"
    std::string spriteInvisible;                // "sprite_invisible"
    float x = 0, y = 0;
};

struct NotepadObjectsFile {
    std::string resources;                      // required
    std::vector<std::vector<NotepadSubobjectRecord>> objects;
};

// The pictures of the pop-up dialogs: "name" → "sprite_dialog" in document order (a later entry
// of the same name replaces an earlier one where the dialog keeps them).
struct NotepadPicturesFile {
    std::optional<std::string> resources;
    std::vector<std::pair<std::string, std::optional<std::string>>> entries;
};

constexpr const char* kNotepadPagesFile = "Data/Scripts/Notepad/pages.xml";
constexpr const char* kNotepadSecondPagesFile = "Data/Scripts/Notepad2/pages.xml";
constexpr const char* kNotepadDossierFile = "Data/Scripts/Notepad/dossier.xml";
constexpr const char* kNotepadMechanismFile = "Data/Scripts/Notepad/mechanism.xml";
constexpr const char* kNotepadObjectFile = "Data/Scripts/Notepad/object.xml";

// Each answers false when the text is no XML or lacks its root (the objects file also without
// "resources"), `reason` then saying which; `out` is filled only on success.
bool ParseNotepadPages(std::string_view text, NotepadPagesFile& out, std::string* reason = nullptr);
bool ParseNotepadEntries(std::string_view text, NotepadEntryKind kind, NotepadEntriesFile& out,
                         std::string* reason = nullptr);
bool ParseNotepadObjects(std::string_view text, NotepadObjectsFile& out, std::string* reason = nullptr);
bool ParseNotepadPictures(std::string_view text, NotepadEntryKind kind, NotepadPicturesFile& out,
                          std::string* reason = nullptr);

// The bytes of a notepad file through the game folder's resolver; false, with one line in the game
// log naming the file and the reason, when the name leaves the game folder or the file cannot be
// read or parsed (the parse is the caller's: `what` names the file in the line).
bool ReadNotepadFile(const std::string& path, const char* what, std::string* bytes);
