// Loading XML documents and bound records from game files and from texts, and writing documents
// and records back to text. Failures to find or parse a file are written to the game log with the
// file's name and, for a parse error, the line and column.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/files/GameLog.h"
#include "xml/Binding.h"

// Reads a game file that is not a plain file on disk (from the packs). Answers a new[] array
// holding `*size` bytes, or null when the file is not there.
using XmlPackReader = std::function<std::unique_ptr<char[]>(const char* path, std::size_t* size)>;

// Sets the pack road that document loading falls back on; the start-up fills it in once the
// virtual file system exists. Without one only plain files are read.
void SetXmlPackReader(XmlPackReader reader);

class IVfs;
// Makes the virtual file system the pack road (null: plain files only). The VFS is not owned and
// must outlive its use here.
void SetXmlVfs(IVfs* vfs);

// 1-based line and column of byte `offset` in `text`.
struct XmlTextPosition {
    int line = 1;
    int column = 1;
};
XmlTextPosition XmlOffsetToPosition(std::string_view text, std::ptrdiff_t offset);

// The bytes of a game file as every list is read: the plain file (through the case-folding
// resolver) first, else through the pack road. False when neither has it.
bool ReadGameFileText(const char* path, std::string* bytes);

// Parses `path` (a plain file first, else through the pack road) with the default options.
// False, with a line in the game log, when the file is missing or does not parse; `problem`, when
// given, then holds that line's text (also when the line was written earlier in the run).
bool LoadXmlDocument(pugi::xml_document& doc, const char* path, std::string* problem = nullptr);

// The same for a file the game may leave out: a missing file answers false without a log line,
// while one that is there but cannot be read or parsed is logged as above.
bool LoadOptionalXmlDocument(pugi::xml_document& doc, const char* path);

// Parses a text held in memory; `what` names it in the game log when it does not parse. A text
// that does not parse is named once a run: the same text failing again says nothing more, while
// another text (another file) is named in its turn.
bool ParseXmlText(pugi::xml_document& doc, std::string_view text, const char* what);

// The document's element named `root`, or its first element for a null root.
pugi::xml_node FindXmlRoot(const pugi::xml_document& doc, const char* root);

// Parses `text` into `doc` and answers its first element; a null node, with `reason` (when given)
// set to "it is not XML" or "it has no element", when there is none.
pugi::xml_node ParseFirstXmlElement(pugi::xml_document& doc, std::string_view text, std::string* reason);

// Reads the element into `value`, a bound record or a std::vector of one.
template <class T>
bool ReadXmlValue(pugi::xml_node element, T& value) {
    return pugi::BindingOf<T>().FromXml(element, &value);
}

// The line that names a file whose document lacks its root element (named `root`, or any).
std::string XmlMissingRootLine(const char* path, const char* root);

// Reads the document's root element (named `root`, or the first one) of file `path` into the
// record or list; a document without it is logged (and `problem`, when given, says so) and
// answers false.
template <class T>
bool ReadXmlRootInto(const pugi::xml_document& doc, T& value, const char* path, const char* root,
                     std::string* problem = nullptr) {
    pugi::xml_node element = FindXmlRoot(doc, root);
    if (!element) {
        const std::string line = XmlMissingRootLine(path, root);
        LogGame("%s", line.c_str());
        if (problem) *problem = line;
        return false;
    }
    return ReadXmlValue(element, value);
}

// Reads the file's root element (named `root`, or the first one) into the record or list. A file
// that is missing, does not parse or lacks the root answers false and leaves `value` untouched;
// `problem`, when given, then holds the line that named the file.
template <class T>
bool LoadXmlRecord(T& value, const char* path, const char* root = nullptr, std::string* problem = nullptr) {
    pugi::xml_document doc;
    return path && LoadXmlDocument(doc, path, problem) && ReadXmlRootInto(doc, value, path, root, problem);
}

// The same for a file the game may leave out (see LoadOptionalXmlDocument): a missing file
// answers false quietly.
template <class T>
bool LoadOptionalXmlRecord(T& value, const char* path, const char* root = nullptr) {
    pugi::xml_document doc;
    return path && LoadOptionalXmlDocument(doc, path) && ReadXmlRootInto(doc, value, path, root);
}

// Parses `text` (a copy of it: the caller's text is never changed) and reads its element named
// `name` (or its first element for a null name) into the record or list. False with `value`
// untouched for a parse failure or a missing element.
template <class T>
bool LoadObjectFromXmlString(T& value, std::string_view text, const char* name = nullptr) {
    pugi::xml_document doc;
    if (!ParseXmlText(doc, text, name ? name : "XML text")) return false;
    pugi::xml_node element = FindXmlRoot(doc, name);
    return element && ReadXmlValue(element, value);
}

// The same for a text ending at its zero byte; a null text answers false.
template <class T>
bool LoadObjectFromXmlString(T& value, const char* text, const char* name = nullptr) {
    return text && LoadObjectFromXmlString(value, std::string_view(text), name);
}

// The document's text as the game saves it: an XML declaration, one tab of indent per level.
std::string SaveXmlToString(const pugi::xml_document& doc);

// Writes the record or list as the one element `name` of a new document and answers the
// document's text; an empty text for a null or empty name.
template <class T>
std::string SaveObjectToXmlString(const T& value, const char* name) {
    if (!name || !*name) return {};
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child(name);
    pugi::BindingOf<T>().ToXml(element, &value);
    return SaveXmlToString(doc);
}
