// Copies of extras for the player in "Exports/"; see ExtrasExport.h.
#include "meta/extras/ExtrasExport.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/CoreEngine.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/files/SafeFile.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "gui/Interface.h"
#include "meta/extras/ExtrasRecords.h"
#include "player/ProfileManager.h"

namespace {
// Both limits are inclusive byte counts: the first is for the whole relative name, the second for
// one part between slashes, so a part of 255 bytes passes and one of 256 is refused.
constexpr size_t kExportNameMaxBytes = 1024;
constexpr size_t kExportComponentMaxBytes = 255;
// A picture or a track of the game data; anything larger is not copied.
constexpr uint32_t kExportFileMaxBytes = 256u * 1024 * 1024;

// The result is false in every case, so a check can record its reason and refuse in one return
// statement. A null reason is allowed and the text is then dropped.
bool ExportRefuse(std::string* reason, const char* why) {
    if (reason) *reason = why;
    return false;
}

// The folder exists as a real folder; made when missing.
bool ExportEnsureFolder(const std::string& folder) {
    // Trailing slashes are cut because lstat on "link/" would follow the link and describe its
    // target, which would hide the link from the test below. A lone "/" is kept.
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    FileOperations& ops = GetFileOperations();
    struct stat info {};
    if (ops.lstat(path.c_str(), &info) != 0) {
        // EEXIST is accepted because the folder may have appeared between the two calls. The
        // second lstat then judges what really stands there.
        if (ops.mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
            LogGame("Exports: the folder %s cannot be made: %s", path.c_str(), std::strerror(errno));
            return false;
        }
        if (ops.lstat(path.c_str(), &info) != 0) return false;
    }
    // lstat describes a link itself, so a link to a folder fails this test just as a plain file
    // does.
    if (!S_ISDIR(info.st_mode)) {
        LogGame("Exports: %s is not a folder (a link or a file); nothing is saved there", path.c_str());
        return false;
    }
    return true;
}
}  // namespace

std::string ExtrasExportFolder() { return GetGamePath() + "/Exports/"; }

namespace {
// The depth is the number of levels still allowed below this folder: 0 handles its own files and
// enters nothing. The folder must not be empty, since its last character is read; the caller tests
// that.
int SweepExportTemporaries(const std::string& folder, int depth) {
    FileOperations& ops = GetFileOperations();
    std::vector<std::string> names;
    if (ops.listFolder(folder.c_str(), names) != 0) return 0;
    constexpr std::string_view kTemporary = ".tmp";
    int removed = 0;
    for (const std::string& name : names) {
        const std::string path = folder + (folder.back() == '/' ? "" : "/") + name;
        struct stat info {};
        if (ops.lstat(path.c_str(), &info) != 0) continue;
        if (S_ISDIR(info.st_mode)) {
            if (depth > 0) removed += SweepExportTemporaries(path, depth - 1);
            continue;
        }
        // The name must be longer than the suffix, so "a.tmp" goes and a file called just ".tmp"
        // stays. The size test also keeps the subtraction from wrapping on short names. Links are
        // neither folder nor regular file here, so they are skipped.
        if (!S_ISREG(info.st_mode) || name.size() <= kTemporary.size() ||
            name.compare(name.size() - kTemporary.size(), kTemporary.size(), kTemporary) != 0)
            continue;
        if (ops.unlink(path.c_str()) == 0)
            ++removed;
        else
            LogGame("Exports: the unfinished copy %s could not be removed: %s", path.c_str(), std::strerror(errno));
    }
    return removed;
}
}  // namespace

int RemoveExportTemporaries(const std::string& folder) {
    return folder.empty() ? 0 : SweepExportTemporaries(folder, kExportSweepDepth);
}

bool IsSafeExportName(std::string_view name, std::string* reason) {
    if (name.empty()) return ExportRefuse(reason, "the name is empty");
    if (name.size() > kExportNameMaxBytes) return ExportRefuse(reason, "the name is too long");
    if (name.front() == '/') return ExportRefuse(reason, "the name is absolute");
    // The bytes are read as unsigned so that UTF-8 bytes of 0x80 and above do not become negative
    // and count as control characters.
    for (unsigned char c : name) {
        if (c == '\\') return ExportRefuse(reason, "the name holds a backslash");
        if (c < 0x20 || c == 0x7F) return ExportRefuse(reason, "the name holds a control character");
    }
    size_t start = 0;
    // The "<=" gives a name ending in a slash one more pass: for "a/" the start reaches 2, the
    // size, and the empty part is refused. For "a/b" the start goes 0, 2, 4 and the loop ends.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty()) return ExportRefuse(reason, "the name has an empty folder level");
        if (part == "." || part == "..") return ExportRefuse(reason, "the name holds a \".\" or \"..\" level");
        if (part.size() > kExportComponentMaxBytes) return ExportRefuse(reason, "a level of the name is too long");
        start = end + 1;
    }
    return true;
}

// The name is checked before the folder is made, so a refused name leaves nothing on the disk.
bool WriteExportFile(const std::string& folder, const std::string& name, std::string_view bytes) {
    std::string reason;
    if (!IsSafeExportName(name, &reason)) {
        LogGame("Exports: save_filename \"%s\" refused: %s", name.c_str(), reason.c_str());
        return false;
    }
    if (!ExportEnsureFolder(folder)) return false;
    std::string base = folder;
    if (base.back() != '/') base += '/';
    // Every sub-folder of the name must be there already, as a real folder.
    FileOperations& ops = GetFileOperations();
    // For "a/b/c.png" this tests "a" and then "a/b"; the last part is the file and is not tested
    // here.
    for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
        const std::string level = base + name.substr(0, slash);
        struct stat info {};
        if (ops.lstat(level.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            LogGame("Exports: %s%s not saved: its folder %s is missing or not a real folder", base.c_str(),
                    name.c_str(), level.c_str());
            return false;
        }
    }
    const std::string path = base + name;
    const std::string temp = path + ".tmp";
    struct stat info {};
    // A missing temporary file is the normal case, and a regular one may be left over from an
    // earlier write. Anything else, such as a link or a folder, stops the save.
    if (ops.lstat(temp.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        LogGame("Exports: %s not saved: %s is in the way", path.c_str(), temp.c_str());
        return false;
    }
    return WriteFileAtomic(path, bytes, temp);
}

bool ReadExtrasGameFile(const std::string& path, std::string& bytes, const char* what) {
    if (path.empty() || !AdmitDataPath(path, what)) return false;
    Engine* engine = GetCoreEngine();
    uint32_t size = 0;
    void* data = engine ? engine->Resource_Load(path.c_str(), &size) : nullptr;
    if (!data) {
        LogGame("%s %s cannot be read; nothing is saved", what, path.c_str());
        return false;
    }
    const bool fits = size <= kExportFileMaxBytes;
    // The bytes are copied before the engine's buffer is freed, and the buffer is freed on both
    // outcomes. An oversized file leaves the caller's string unchanged.
    if (fits) bytes.assign(static_cast<const char*>(data), size);
    engine->Resource_Free(data);
    if (!fits) LogGame("%s %s is larger than %u bytes; nothing is saved", what, path.c_str(), kExportFileMaxBytes);
    return fits;
}

// The sprite name leads to its texture file, whose bytes go to WriteExportFile. The item's save
// name is checked there, so an empty one is refused after the picture has been read.
bool ExportExtraPicture(GuiResources* resources, const ExtraElement& element) {
    ResourceManager* manager = resources ? resources->Manager() : nullptr;
    if (!manager) return false;
    const char* file = manager->GetSpriteTextureFile(element.spt_name.c_str());
    if (!file || !*file) {
        LogGame("Exports: extras item %d: the sprite \"%s\" or its texture is not declared; nothing is saved", element.id,
                element.spt_name.c_str());
        return false;
    }
    std::string bytes;
    if (!ReadExtrasGameFile(file, bytes, "Extras picture")) return false;
    return WriteExportFile(ExtrasExportFolder(), element.save_filename, bytes);
}
