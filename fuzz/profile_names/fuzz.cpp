// Arbitrary bytes as a name the player types, accepted in the new-profile dialog and then in the
// rename dialog of a profile "Anna", over player data in a scratch folder. Whatever the name, nothing
// may appear outside the profiles folder (and the staging folder beside it, which is left empty),
// and the profiles folder may gain at most one folder. Every two bytes are one character, so
// slashes, dots, control characters and NUL are all reachable.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "data/GameParamsGlobal.h"
#include "dialogs/ProfileNameDialogs.h"
#include "fuzz/FuzzTarget.h"
#include "gui/EditField.h"
#include "player/ProfileManager.h"

namespace {
namespace fs = std::filesystem;

// The scratch folder holding the player data ("home") and nothing else.
const fs::path& NamesScratch() {
    static const fs::path scratch = [] {
        std::string pattern = (fs::temp_directory_path() / "fuzz_profile_names_XXXXXX").string();
        const fs::path made = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path();
        setenv("XDG_DATA_HOME", (made / "home").c_str(), 1);
        GameParams().publisher = "Pub";
        GameParams().company = "Co";
        GameParams().game_tech_name = "Game";
        GameParams().default_player_name = "Player";
        return made;
    }();
    return scratch;
}

std::wstring NamesTyped(const uint8_t* data, size_t size) {
    std::wstring typed;
    for (size_t i = 0; i + 1 < size; i += 2) typed.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
    return typed;
}

// Accepts the typed name in a name dialog as OK does.
void NamesAccept(CProfileNameDialog& dialog, CEditField& field, const std::wstring& typed) {
    dialog.field = &field;
    field.SetText(typed);
    dialog.dialogState = CXDialog::Shown;
    dialog.Close(1);
    dialog.field = nullptr;
}

int NamesFolderCount(const fs::path& folder) {
    int count = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_directory()) ++count;
    return count;
}
}  // namespace

CORVANE_FUZZ_TARGET(profile_names) {
    const fs::path& scratch = NamesScratch();
    const fs::path game = scratch / "home" / "Pub" / "Co" / "Game";
    const fs::path profiles = game / "Profiles";
    ProfileManager& manager = GetProfileManager();
    manager.Reset();
    fs::remove_all(scratch / "home");
    if (!manager.AddProfile(L"Anna", "Recruit")) __builtin_trap();
    manager.SelectProfile(L"Anna");
    const int before = NamesFolderCount(profiles);

    const std::wstring typed = NamesTyped(data, size);
    CEditField field;
    CNewProfileDialog named;
    NamesAccept(named, field, typed);
    CEditProfileDialog rename;
    rename.SetProfile(manager.FindProfile(L"Anna"));
    NamesAccept(rename, field, typed);

    // Only the player data's own folders, and below "Game" only the profiles and the empty staging folder.
    for (const auto& entry : fs::recursive_directory_iterator(scratch)) {
        const fs::path& path = entry.path();
        const fs::path relative = fs::relative(path, game);
        const bool above = path == scratch / "home" || path == scratch / "home" / "Pub" || path == scratch / "home" / "Pub" / "Co" || path == game;
        const bool staging = path == game / "Removing" && fs::is_empty(path);
        const bool inProfiles = !relative.empty() && *relative.begin() == "Profiles";
        if (!above && !staging && !inProfiles) __builtin_trap();
    }
    if (NamesFolderCount(profiles) > before + 1) __builtin_trap();
    manager.Reset();
    return 0;
}
