/*
 * Keeps a program-wide list of prepared saved games and swaps one of them into the current
 * profile. Load fills the list from XML, and the list's order is the order of stepping. Apply
 * checks a point's saved game before it overwrites the profile's file, then loads it, raises the
 * counter named after the point and saves again. FindActive later reads those counters to tell
 * where the previous or next step starts from.
 */
#include "player/SavePoint.h"

#include <pugixml.hpp>

#include <memory>

#include "core/CoreLog.h"
#include "engine/files/NameReport.h"
#include "engine/files/SafeFile.h"
#include "engine/files/Vfs.h"
#include "engine/text/Localization.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "player/ProfileManager.h"
#include "player/SaveGameFile.h"

namespace {

// Returned by reference so that SetVfs can replace the pointer through the same function that
// reads it.
IVfs*& SavePointVfsSlot() {
    static IVfs* vfs = nullptr;
    return vfs;
}

IVfs& SavePointVfs() {
    static CVfs plainFiles;  // pack use off: the game folder's plain files
    IVfs* vfs = SavePointVfsSlot();
    return vfs ? *vfs : plainFiles;
}

// The whole data file through the virtual file system; false when it cannot be read.
bool ReadSavePointFile(const std::string& name, std::string& bytes) {
    IVfs& vfs = SavePointVfs();
    int32_t size = 0;
    char* buffer = vfs.LoadFile(name.c_str(), &size);
    if (!buffer) return false;
    // The bytes are copied out before the buffer goes back to the file system that made it. An
    // empty file with a buffer still counts as read.
    bytes.assign(buffer, size > 0 ? static_cast<size_t>(size) : 0);
    vfs.FreeFile(&buffer);
    return true;
}

constexpr int kSavePointMenuLayer = 1;

}  // namespace

void SavePointList::SetVfs(IVfs* vfs) { SavePointVfsSlot() = vfs; }

std::vector<SavePoint>& SavePointList::Points() {
    static std::vector<SavePoint> points;
    return points;
}

void SavePointList::Clear() { Points().clear(); }

bool SavePointList::LoadDefault() { return Load(kDefaultFile); }

// Points are appended, so loading the same file twice lists them twice, and a failed load leaves
// the earlier ones in place.
bool SavePointList::Load(const char* fileName) {
    if (!fileName) return false;
    std::string bytes;
    if (!ReadSavePointFile(fileName, bytes)) {
        CoreLog("Save points %s: the file cannot be read", fileName);
        return false;
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.data(), bytes.size())) {
        CoreLog("Save points %s: not valid XML", fileName);
        return false;
    }
    pugi::xml_node root = doc.child("SavePoints");
    if (!root) {
        CoreLog("Save points %s: no root element SavePoints", fileName);
        return false;
    }
    // A point's name is the token of the text it is shown with.
    const NamingFile namedIn(fileName);
    for (pugi::xml_node element : root.children("SavePoint")) {
        SavePoint point;
        if (pugi::xml_attribute name = element.attribute("name")) {
            point.name = name.value();
            point.text = GetLocalization().GetText(point.name.c_str());
        }
        // A missing attribute reads as an empty text in pugixml, so the point is still added, with
        // an empty path.
        point.path = element.attribute("path").value();
        Points().push_back(std::move(point));
    }
    return true;
}

int SavePointList::FindActive(Profile* profile) {
    if (!profile) return -1;
    const TSaveLocation& record = profile->GetActiveSaveLocation();
    const std::vector<SavePoint>& points = Points();
    // A point without a name is never active, because GetCounter answers 0 for an empty name.
    for (size_t i = 0; i < points.size(); ++i)
        if (record.GetCounter(points[i].name, true) > 0) return static_cast<int>(i);
    return -1;
}

bool SavePointList::Apply(int index) {
    std::vector<SavePoint>& points = Points();
    if (index < 0 || index >= static_cast<int>(points.size())) return false;
    ProfileManager& manager = GetProfileManager();
    Profile* profile = manager.GetCurrentProfile();
    if (!profile || !IsValidProfileName(profile->m_wsName)) return false;
    const SavePoint& point = points[index];

    // Plain joining, hence the rule that a path ends with its separator: "a/b/" gives
    // "a/b/point.save".
    const std::string savePath = point.path + "point.save";
    std::string save;
    if (!ReadSavePointFile(savePath, save)) {
        CoreLog("Save point %s: %s cannot be read", point.name.c_str(), savePath.c_str());
        return false;
    }
    // A throwaway record takes the trial read, so a damaged file is found while the profile's own
    // saved game is still untouched.
    TSaveLocation check;
    const SaveFileStatus status = ReadSavedGameBytes(save, check);
    if (status != SaveFileStatus::kDone) {
        CoreLog("Save point %s: %s is damaged (status %d); nothing was changed", point.name.c_str(),
                savePath.c_str(), static_cast<int>(status));
        return false;
    }
    if (!WriteFileAtomic(profile->SaveFilePath(), save)) return false;
    std::string screen;
    // The picture is optional: without one the profile keeps its old picture, and a failed write
    // does not stop the step.
    if (ReadSavePointFile(point.path + "screen", screen))
        WriteFileAtomic(manager.GetProfileFolder(profile) + "screen", screen);

    // The order matters: the counter is raised in the record just loaded, and the save after it
    // puts the mark into the profile's file.
    profile->LoadGame();
    profile->GetActiveSaveLocation().AddCounters(point.name, false);
    profile->SaveGame();
    return true;
}

void SavePointList::ShowChanged(int index) {
    const std::vector<SavePoint>& points = Points();
    if (index < 0 || index >= static_cast<int>(points.size())) return;
    CBaseGui* dialog = GetGuiManager().GetDialog(kSavePointMenuLayer, "SavePointChangedDialog");
    if (!dialog) return;
    if (CBaseGui* text = dialog->FindChild("text_ctrl", false)) text->SetText(points[index].text);
    if (auto* shown = dynamic_cast<CXDialog*>(dialog)) shown->Show();
}

void SavePointList::ApplyAndShow(int index) {
    if (Apply(index)) ShowChanged(index);
}

void SavePointList::ApplyPrevious() {
    const int count = static_cast<int>(Points().size());
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (!profile || count == 0) return;
    const int active = FindActive(profile);
    // With 3 points, active 0 goes to 2 and active 2 goes to 1.
    ApplyAndShow(active < 0 ? 0 : (active == 0 ? count - 1 : active - 1));
}

void SavePointList::ApplyNext() {
    const int count = static_cast<int>(Points().size());
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (!profile || count == 0) return;
    const int active = FindActive(profile);
    // With 3 points, active 2 goes back to 0, the same start as when none is active.
    ApplyAndShow(active < 0 || active == count - 1 ? 0 : active + 1);
}
