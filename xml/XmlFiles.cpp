#include "xml/XmlFiles.h"

#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "engine/files/FileOps.h"
#include "engine/files/Vfs.h"

namespace {

XmlPackReader& PackReader() {
    static XmlPackReader reader;
    return reader;
}

// The game file's bytes: the plain file first, then the packs.
std::unique_ptr<char[]> ReadGameFile(const char* path, std::size_t& size) {
    int32_t length = 0;
    if (char* data = LoadWholeFile(path, &length)) {
        size = static_cast<std::size_t>(length);
        return std::unique_ptr<char[]>(data);
    }
    if (PackReader()) return PackReader()(path, &size);
    return nullptr;
}

// Writes the line once for each (what, text) that fails: a file read again (each time its screen or
// game opens) is named once a run, and so is a text kept in memory, while another file or text that
// fails in the same place is named too.
bool ReportParse(const pugi::xml_parse_result& result, std::string_view text, const char* what,
                 std::string* problem = nullptr) {
    if (result) return true;
    XmlTextPosition at = XmlOffsetToPosition(text, result.offset);
    const std::string line = "XML error in " + std::string(what) + " at " + std::to_string(at.line) + ":" +
                             std::to_string(at.column) + ": " + result.description();
    const std::string report = line + '\n' + std::to_string(std::hash<std::string_view>{}(text));
    if (GetGameLog().FirstReport(report)) LogGame("%s", line.c_str());
    if (problem) *problem = line;
    return false;
}

// Collects the writer's output.
class XmlStringWriter final : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

}  // namespace

void SetXmlPackReader(XmlPackReader reader) { PackReader() = std::move(reader); }

void SetXmlVfs(IVfs* vfs) {
    if (!vfs) {
        PackReader() = nullptr;
        return;
    }
    PackReader() = [vfs](const char* path, std::size_t* size) -> std::unique_ptr<char[]> {
        int32_t length = 0;
        char* data = vfs->LoadFile(path, &length);
        if (!data || length < 0) {
            if (data) vfs->FreeFile(&data);
            return nullptr;
        }
        // Copied so the buffer goes back to the VFS that made it.
        auto copy = std::make_unique<char[]>(static_cast<std::size_t>(length) + 1);
        std::memcpy(copy.get(), data, static_cast<std::size_t>(length));
        copy[length] = '\0';
        vfs->FreeFile(&data);
        *size = static_cast<std::size_t>(length);
        return copy;
    };
}

XmlTextPosition XmlOffsetToPosition(std::string_view text, std::ptrdiff_t offset) {
    XmlTextPosition at;
    if (offset < 0) return at;
    std::size_t end = std::min(text.size(), static_cast<std::size_t>(offset));
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++at.line;
            at.column = 1;
        } else {
            ++at.column;
        }
    }
    return at;
}

bool ReadGameFileText(const char* path, std::string* bytes) {
    if (!path || !bytes) return false;
    std::size_t size = 0;
    std::unique_ptr<char[]> data = ReadGameFile(path, size);
    if (!data) return false;
    bytes->assign(data.get(), size);
    return true;
}

namespace {

// With `reportMissing` off, a file that is not there at all answers false quietly; one that is
// there but cannot be read or parsed is logged all the same.
bool LoadXmlDocumentReporting(pugi::xml_document& doc, const char* path, bool reportMissing,
                              std::string* problem = nullptr) {
    if (!path) return false;
    std::size_t size = 0;
    std::unique_ptr<char[]> data = ReadGameFile(path, size);
    if (!data) {
        std::string line;
        if (reportMissing)
            line = "XML file " + std::string(path) + " not found";
        else if (platform::GetPathResolver().Exists(path))
            line = "XML file " + std::string(path) + " can't be read";
        if (!line.empty()) LogGameOnce(line);
        if (problem) *problem = line;
        return false;
    }
    std::string_view text(data.get(), size);
    return ReportParse(doc.load_buffer(data.get(), size), text, path, problem);
}

}  // namespace

std::string XmlMissingRootLine(const char* path, const char* root) {
    return "XML file " + std::string(path ? path : "") + " has no root element " + (root ? root : "");
}

bool LoadXmlDocument(pugi::xml_document& doc, const char* path, std::string* problem) {
    return LoadXmlDocumentReporting(doc, path, true, problem);
}

bool LoadOptionalXmlDocument(pugi::xml_document& doc, const char* path) {
    return LoadXmlDocumentReporting(doc, path, false);
}

bool ParseXmlText(pugi::xml_document& doc, std::string_view text, const char* what) {
    return ReportParse(doc.load_buffer(text.data(), text.size()), text, what);
}

pugi::xml_node FindXmlRoot(const pugi::xml_document& doc, const char* root) {
    if (root) return doc.child(root);
    for (pugi::xml_node node : doc.children())
        if (node.type() == pugi::node_element) return node;
    return {};
}

pugi::xml_node ParseFirstXmlElement(pugi::xml_document& doc, std::string_view text, std::string* reason) {
    if (!doc.load_buffer(text.data(), text.size())) {
        if (reason) *reason = "it is not XML";
        return {};
    }
    pugi::xml_node root = FindXmlRoot(doc, nullptr);
    if (!root && reason) *reason = "it has no element";
    return root;
}

std::string SaveXmlToString(const pugi::xml_document& doc) {
    XmlStringWriter writer;
    doc.save(writer, "\t", pugi::format_indent, pugi::encoding_auto);
    return std::move(writer.text);
}
