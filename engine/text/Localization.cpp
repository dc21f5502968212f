/*
 * Turns an XML file of Element nodes into a table of texts and answers tokens from it. Loading
 * clears the old table, then files each entry under its token's checksum; GetText computes the
 * same checksum, confirms the token, picks a text and sends it through the macro expansion. file_
 * is filled once a document has parsed and has a root element, and unknown tokens are reported
 * only while it is filled. Save stands apart: it writes exportTable, not the loaded texts.
 */
#include "engine/text/Localization.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <pugixml.hpp>

#include "engine/files/GameLog.h"
#include "engine/files/NameReport.h"
#include "engine/platform/PathResolver.h"
#include "engine/files/Vfs.h"
#include "engine/system/Random.h"
#include "engine/text/TextMacros.h"
#include "engine/text/Utf8.h"
#include "engine/util/Checksum.h"

namespace {

// The texts of one Element: the first Text always (it was checked non-empty), later Text
// siblings only when they hold something.
std::vector<std::wstring> ReadTexts(pugi::xml_node firstText)
{
    std::vector<std::wstring> texts{ToWide(firstText.text().get())};
    for (pugi::xml_node text = firstText.next_sibling("Text"); text; text = text.next_sibling("Text")) {
        // pugixml gives an empty string, never null, for a node without text, so the first
        // character can be tested directly.
        const char* value = text.text().get();
        if (*value)
            texts.push_back(ToWide(value));
    }
    return texts;
}

// The export is read back as XML, so markup characters in a token or text are escaped.
std::string EscapeXml(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // Going byte by byte keeps UTF-8 intact, since the bytes of a multi-byte character are all
    // above 127 and match none of the cases. Quotes stay as they are because the results are
    // written as element content, not attributes.
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace

void Localization::Load(const char* path, IVfs* vfs)
{
    texts_.clear();
    file_.clear();
    if (!path || !vfs)
        return;
    int32_t size = 0;
    char* data = vfs->LoadFile(path, &size);
    if (!data) {
        Report(std::string("Localization: cannot read \"") + path + "\"");
        return;
    }
    // A negative size becomes 0, as the cast to size_t would otherwise turn it into a huge length.
    LoadFromMemory(data, size > 0 ? static_cast<size_t>(size) : 0, path);
    // The buffer can go now: load_buffer parses its own copy and the table holds converted
    // strings.
    vfs->FreeFile(&data);
}

void Localization::LoadFromMemory(const char* data, size_t size, const std::string& name)
{
    texts_.clear();
    file_.clear();
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(data, size);
    if (!parsed) {
        Report("Localization: \"" + name + "\" at offset " + std::to_string(parsed.offset) + ": " +
               parsed.description());
        return;
    }
    const pugi::xml_node root = document.document_element();
    if (!root) {
        Report("Localization: \"" + name + "\" holds no element");
        return;
    }
    // Set before the elements are read, so a file with a root but no usable Element still counts
    // as read and its name appears in unknown-token reports. The root's own name is not checked.
    file_ = name;

    for (pugi::xml_node element = root.child("Element"); element; element = element.next_sibling("Element")) {
        const pugi::xml_node tokenNode = element.child("Token");
        const pugi::xml_node firstText = element.child("Text");
        if (!tokenNode || !firstText)
            continue;
        const std::string token = tokenNode.text().get();
        // An empty first Text drops the whole element, even when a later Text sibling holds
        // something.
        if (token.empty() || !*firstText.text().get())
            continue;

        const uint32_t key = ChecksumOf(token);
        // Creates the list on first use; the entry is then either added or put over an existing
        // one, so no list stays empty.
        std::vector<Entry>& sameKey = texts_[key];
        Entry entry{token, ReadTexts(firstText)};
        bool replaced = false;
        for (Entry& existing : sameKey) {
            if (existing.token != token)
                continue;
            Trace("Localization warning! Duplicate token: " + token);
            // Texts are not merged: a token first given A and B and later only C keeps just C. The
            // list holds a token at most once, so the search can stop here.
            existing = std::move(entry);  // the later element wins whole
            replaced = true;
            break;
        }
        if (!replaced)
            sameKey.push_back(std::move(entry));
    }
}

// The key must be the checksum of this same token. The pointer leads into texts_, so it holds only
// until the next load.
const Localization::Entry* Localization::Find(const std::string& token, uint32_t key) const
{
    const auto found = texts_.find(key);
    if (found == texts_.end())
        return nullptr;
    for (const Entry& entry : found->second) {
        if (entry.token == token)
            return &entry;
    }
    return nullptr;
}

std::wstring Localization::GetText(const char* token) const
{
    if (!token)
        return {};
    const std::string key(token);
    const Entry* entry = Find(key, ChecksumOf(key));
    if (!entry) {
        ReportUnknownToken(key);
        return ToWide(key);
    }
    size_t index = 0;
    // A token with a single text draws no random number, so looking it up leaves the generator's
    // sequence where it was.
    if (entry->texts.size() > 1) {
        RandomGenerator& random = random_ ? *random_ : GetRandom();
        // Int includes both ends, hence the minus 1: three texts give an index from 0 to 2.
        index = static_cast<size_t>(random.Int(0, static_cast<int>(entry->texts.size()) - 1));
    }
    return ExpandTextMacros(entry->texts[index]);
}

size_t Localization::Size() const
{
    // Summed over the lists, because texts_.size() would count checksums and miss tokens that
    // share one.
    size_t count = 0;
    for (const auto& [key, entries] : texts_)
        count += entries.size();
    return count;
}

bool Localization::Save(const std::string& folder) const
{
    // "out" gives "out/Localization.xml", "out/" gets no second slash, and an empty folder gives
    // the bare file name.
    const bool needsSeparator = !folder.empty() && folder.back() != '/' && folder.back() != '\\';
    const std::string path = folder + (needsSeparator ? "/" : "") + "Localization.xml";
    std::FILE* file = platform::OpenFile(path, "w");
    if (!file)
        return false;
    std::fputs("<?xml version=\"1.0\" ?>\n", file);
    std::fputs("<Localization size=\"256\">\n", file);
    for (const auto& [token, text] : exportTable) {
        if (token.empty())
            continue;
        std::fputs("\t<Element>\n", file);
        std::fprintf(file, "\t\t<Token>%s</Token>\n", EscapeXml(token).c_str());
        std::fprintf(file, "\t\t<Text>%s</Text>\n", EscapeXml(ToNarrow(text)).c_str());
        std::fputs("\t</Element>\n", file);
    }
    std::fputs("</Localization>\n", file);
    // The error flag has to be read before fclose, which ends the stream. fclose runs in either
    // case and can itself fail while flushing, so both results count.
    const bool written = !std::ferror(file);
    return std::fclose(file) == 0 && written;
}

void Localization::Trace(const std::string& message) const
{
    if (trace_)
        trace_(message);
}

bool Localization::LooksLikeToken(const std::string& key)
{
    // Three characters are the least that fit an underscore between two others: "a_b" passes,
    // "_ab" and "__MUS__" do not.
    if (key.size() < 3 || key.front() == '_' || key.back() == '_')
        return false;
    // The unsigned type matters: isalnum is undefined for negative values, which UTF-8 bytes can
    // be as plain char.
    for (unsigned char c : key)
        if (!std::isalnum(c) && c != '_')
            return false;
    return key.find('_') != std::string::npos;
}

void Localization::ReportUnknownToken(const std::string& token) const
{
    // A table that could not be read was named already; each of its tokens would only repeat it.
    if (file_.empty() || !LooksLikeToken(token))
        return;
    const std::string line = UnresolvedNameLine("localisation token", token, CurrentNamingFile(),
                                                "is unknown: " + file_ + " does not hold it; the token itself is shown");
    // An installed report function gets the line on every lookup; the first-time filter applies to
    // the game log only.
    if (report_)
        report_(line);
    else if (GetGameLog().FirstReport(line))
        LogGame("%s", line.c_str());
}

void Localization::Report(const std::string& message) const
{
    if (report_)
        report_(message);
    else
        LogGame("%s", message.c_str());
}

Localization& GetLocalization()
{
    static Localization table;
    return table;
}
