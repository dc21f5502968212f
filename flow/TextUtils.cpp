/*
 * Implements small helpers for strings, records, tweens and XML input. Missing input gives a plain
 * answer, such as an empty string, null or false. The XML readers build on each other: text is
 * parsed, its root is found, and ReadHOSceneRecord fills the record.
 */
#include "flow/TextUtils.h"

#include "core/Tween.h"
#include "core/TweenTransform.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "xml/XmlFiles.h"

bool StringsDiffer(std::string_view a, std::string_view b) { return a != b; }

bool StringStartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

std::string SubString(const std::string& text, size_t position, size_t count) {
    // std::string::substr throws for a position beyond the size, so that case is answered first.
    if (position >= text.size()) return {};
    return text.substr(position, count);
}

std::string StringStreamToString(const std::ostringstream& stream) { return stream.str(); }

std::string IntToString(int value) {
    std::ostringstream out;
    out << value;
    return StringStreamToString(out);
}

std::string JoinStrings(const std::vector<std::string>& list, std::string_view separator) {
    std::string joined;
    for (size_t i = 0; i < list.size(); ++i) {
        // The first item gets no separator: "a" and "b" with "," give "a,b", and an empty list
        // gives an empty string.
        if (i) joined.append(separator);
        joined += list[i];
    }
    return joined;
}

const CParams* FindNamedRecord(const std::vector<CParams>& records, std::string_view name) {
    for (const CParams& record : records) {
        // The pointer leads into the caller's vector and holds only until that vector reallocates
        // or drops the record.
        if (record.parameter == name) return &record;
    }
    return nullptr;
}

void ClearRecordStrings(TPromt& record) {
    record.token.clear();
    record.caption.clear();
    record.text.clear();
}

bool IntListContains(const std::vector<int>& list, int value) {
    for (int item : list) {
        if (item == value) return true;
    }
    return false;
}

TweenerObject* AddTweenToObject(TweenerObject* object, const TweenTransform& values) {
    // A null object gets no tween and is handed back as null.
    if (object) BuildTweenQueue(object, TweenTransformList{values}, 1);
    return object;
}

bool AdmitListFile(const std::string& path) {
    if (path.empty()) {
        LogGame("List file: no file named");
        return false;
    }
    return AdmitDataPath(path, "List file");
}

bool ReadHOSceneRecord(pugi::xml_node node, THOScene& record) { return node && ReadXmlValue(node, record); }

bool LoadHOSceneFromXmlString(THOScene& record, const char* text, const char* root) {
    if (!text) return false;
    pugi::xml_document doc;
    if (!ParseXmlText(doc, text, root ? root : "XML text")) return false;
    // The root needs no check here, since ReadHOSceneRecord answers false for a missing element.
    return ReadHOSceneRecord(FindXmlRoot(doc, root), record);
}
