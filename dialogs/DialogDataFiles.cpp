/*
 * Loads a dialog's XML and its resource script, checking the script's path before it is used and
 * reporting failure as false or null.
 */
#include "dialogs/DialogDataFiles.h"

#include "dialogs/NotepadFiles.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/resources/ResourceManager.h"

bool ReadDialogXml(const std::string& path, const char* what, pugi::xml_document& doc) {
    std::string bytes;
    if (!ReadNotepadFile(path, what, &bytes)) return false;
    // load_buffer works on its own copy, so the document outlives `bytes`.
    if (doc.load_buffer(bytes.data(), bytes.size())) return true;
    LogGame("%s %s is not used: it is not well-formed XML", what, path.c_str());
    return false;
}

std::unique_ptr<ResourceManager> MakeDialogResources(const std::string& script, const char* what) {
    if (script.empty() || !AdmitDataPath(script, what)) return nullptr;
    return std::make_unique<ResourceManager>(script.c_str());
}
