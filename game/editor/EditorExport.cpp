/*
 * Turns the texture and sprite tables into one script and writes it out. The export folder is made
 * first, and failing there ends the export before any text is built. The whole script is then put
 * together in memory and written in one call, which lets a short write be noticed. The destination
 * comes from GetGamePath(), while texture paths are shortened against the process's current
 * directory.
 */
#include "game/editor/EditorExport.h"

#include <cstdio>
#include <filesystem>

#include "engine/files/GameLog.h"
#include "engine/gfx/Sprite.h"
#include "engine/platform/UserDirs.h"
#include "engine/text/Localization.h"
#include "game/editor/EditorTables.h"
#include "player/ProfileManager.h"

namespace {

std::string WithForwardSlashes(std::string text) {
    for (char& c : text)
        if (c == '\\') c = '/';
    return text;
}

std::string Formatted(const char* format, double a, double b) {
    char line[128];
    std::snprintf(line, sizeof line, format, a, b);
    return line;
}

// The values are written with one decimal, so 12 and 3.5 give "hotspot=12.0,3.5". Only a hot spot
// of exactly zero on both axes takes the plain "0,0" form.
std::string HotSpotLine(const Sprite& sprite) {
    if (sprite.hotX == 0 && sprite.hotY == 0) return "\thotspot=0,0\n";
    return Formatted("\thotspot=%.1f,%.1f\n", sprite.hotX, sprite.hotY);
}

// The last two numbers are width and height, not a far corner. Each value is rounded to a whole
// number, so 10.6 is written as 11.
std::string RectLine(const Sprite& sprite) {
    char line[160];
    std::snprintf(line, sizeof line, "\trect=%.0f,%.0f,%.0f,%.0f\n", sprite.texX, sprite.texY, sprite.width,
                  sprite.height);
    return line;
}

}  // namespace

std::string EditorExportFolder() {
    const std::string folder = GetGamePath() + "/ExportEditor/";
    return platform::MakeFolders(folder) ? folder : std::string();
}

std::string EditorScriptPath(const std::string& path, const std::string& gameFolder) {
    std::string text = WithForwardSlashes(path);
    std::string base = WithForwardSlashes(gameFolder);
    while (!base.empty() && base.back() == '/') base.pop_back();
    // The character after the base must be a slash. With base "C:/Game", "C:/Game/img/a.png"
    // becomes "img/a.png", but "C:/GameOld/a.png" stays whole. The comparison is case-sensitive.
    if (!base.empty() && text.size() > base.size() && text.compare(0, base.size(), base) == 0 &&
        text[base.size()] == '/')
        text.erase(0, base.size() + 1);
    return text;
}

std::string EditorResourceScript(const std::string& gameFolder) {
    std::string script;
    for (const auto& texture : EditorTextureTable::Get().Records()) {
        script += "Texture " + texture->name + "\n{\n";
        script += "\tfilename=" + EditorScriptPath(texture->path, gameFolder) + "\n";
        script += "\tresgroup=1\n}\n\n";
    }
    for (const auto& [name, record] : EditorSpriteTable::Get().Records()) {
        if (!record->sprite) continue;
        script += "Sprite " + name + "\n{\n" + RectLine(*record->sprite) + HotSpotLine(*record->sprite);
        script += "\tresgroup=1\n\ttexture=" + record->textureName + "\n}\n\n";
    }
    return script;
}

bool ExportEditorResources() {
    namespace fs = std::filesystem;
    const std::string folder = EditorExportFolder();
    if (folder.empty()) {
        LogGame("Scene editor: the export folder %s/ExportEditor could not be made", GetGamePath().c_str());
        return false;
    }
    std::error_code error;
    // With an error code, current_path gives an empty path on failure in place of throwing. The
    // base is then empty and EditorScriptPath removes nothing.
    const std::string script = EditorResourceScript(fs::current_path(error).string());
    bool written = false;
    if (FILE* file = std::fopen((folder + "Object.res").c_str(), "w")) {
        written = std::fwrite(script.data(), 1, script.size(), file) == script.size();
        // Closing flushes buffered text, so an error here also means the script is incomplete.
        // fclose stands first in the condition so that the file is closed even after a short
        // write.
        written = std::fclose(file) == 0 && written;
    }
    if (!written) LogGame("Scene editor: %sObject.res could not be written", folder.c_str());
    fs::create_directories(folder + "Object", error);
    GetLocalization().Save(folder);
    return written;
}
