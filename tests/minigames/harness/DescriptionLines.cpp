/*
 * Rewrites a description by parsing it once, applying the lines in turn to the same tree and
 * printing the tree at the end, so a later line sees what an earlier one wrote. Reading a line is
 * strict and changes nothing in the tree; a line that fails it is skipped. How a text is written
 * depends on the shape the element already has, not on its name.
 */
#include "tests/minigames/harness/DescriptionLines.h"

#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <sstream>

#include "engine/util/StringSplit.h"
#include "xml/XmlFiles.h"

namespace {

constexpr size_t kMostDescriptionListItems = 256;
constexpr size_t kMostKeyLength = 64;

struct DescriptionLine {
    bool sprite = false;
    long index = 0;
    std::string key;
    std::string text;
};

bool ReadDescriptionLine(const std::string& line, DescriptionLine& out) {
    const size_t first = line.find('|');
    if (first == std::string::npos || first == 0) return false;
    const std::string where = line.substr(0, first);
    if (where == "d") {
        out.sprite = false;
    } else if (where[0] == 's' && where.size() > 1) {
        for (size_t i = 1; i < where.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(where[i]))) return false;
        // An "s" and at most nine digits, so that the index fits even a 32-bit long.
        if (where.size() > 10) return false;
        out.sprite = true;
        out.index = std::strtol(where.c_str() + 1, nullptr, 10);
    } else {
        return false;
    }
    // Only the first two bars cut the line: "d|name|a|b" gives the key "name" and the text "a|b".
    // Without a second bar the text is empty, which still sets the element.
    const size_t second = line.find('|', first + 1);
    out.key = line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    out.text = second == std::string::npos ? std::string() : line.substr(second + 1);
    if (out.key.empty() || out.key.size() > kMostKeyLength) return false;
    // The key may become the name of a new element, so it is held to characters an XML name
    // allows; the check after the loop bars a leading digit.
    for (char c : out.key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return !std::isdigit(static_cast<unsigned char>(out.key[0]));
}

std::vector<std::string> DescriptionParts(const std::string& text, const char* at) {
    std::vector<std::string> parts;
    SplitString(parts, text, at);
    return parts;
}

// Missing parts become "0" and surplus ones are dropped: "5" for x and y writes 5 and 0. The parts
// are not checked to be numbers.
void SetNumbers(pugi::xml_node element, const std::vector<std::string>& names, const std::string& text) {
    const std::vector<std::string> parts = DescriptionParts(text, ",");
    for (size_t i = 0; i < names.size(); ++i) {
        pugi::xml_node child = element.child(names[i].c_str());
        if (!child) child = element.append_child(names[i].c_str());
        child.text().set(i < parts.size() ? parts[i].c_str() : "0");
    }
}

void ClearChildren(pugi::xml_node element) {
    while (element.first_child()) element.remove_child(element.first_child());
}

void SetElement(pugi::xml_node element, const std::string& text) {
    // The shape is told from the children present, so it must be tested before anything is
    // cleared.
    if (element.child("x1") && element.child("y2")) {
        SetNumbers(element, {"x1", "y1", "x2", "y2"}, text);
    } else if (element.child("x") && element.child("y")) {
        SetNumbers(element, {"x", "y"}, text);
    } else if (element.attribute("size")) {
        ClearChildren(element);
        std::vector<std::string> items = DescriptionParts(text, ";");
        // An empty text means a list of no items, whatever the split makes of it.
        if (text.empty()) items.clear();
        if (items.size() > kMostDescriptionListItems) items.resize(kMostDescriptionListItems);
        // The attribute has to agree with the items appended below, so it is set after the cut to
        // the limit.
        element.attribute("size").set_value(static_cast<unsigned>(items.size()));
        for (const std::string& item : items) {
            pugi::xml_node child = element.append_child("item");
            if (item.find(',') != std::string::npos)
                SetNumbers(child, {"x", "y"}, item);
            else
                child.text().set(item.c_str());
        }
    } else {
        // Old children go first, so that the element holds the new text and nothing else.
        ClearChildren(element);
        element.text().set(text.c_str());
    }
}

}  // namespace

bool IsDescriptionLine(const std::string& line) {
    DescriptionLine read;
    return ReadDescriptionLine(line, read);
}

std::string ApplyDescriptionLines(const std::string& description, const std::vector<std::string>& lines) {
    pugi::xml_document doc;
    if (!doc.load_string(description.c_str())) return description;
    pugi::xml_node root = doc.document_element();
    if (!root) return description;
    for (const std::string& line : lines) {
        DescriptionLine read;
        if (!ReadDescriptionLine(line, read)) continue;
        pugi::xml_node node = root;
        if (read.sprite) {
            // Emptied before the search, so that an index past the last sprite leaves it null and
            // the line is skipped instead of falling on the root.
            node = pugi::xml_node();
            long i = 0;
            for (pugi::xml_node sprite : root.child("Sprites_Desc_States").children()) {
                // Text between the sprites is a node too and must not shift the index.
                if (sprite.type() != pugi::node_element) continue;
                if (i++ == read.index) {
                    node = sprite;
                    break;
                }
            }
            if (!node) continue;
        }
        pugi::xml_node element = node.child(read.key.c_str());
        if (!element) element = node.append_child(read.key.c_str());
        SetElement(element, read.text);
    }
    std::ostringstream out;
    // Raw format adds no indentation or line breaks, but pugixml puts an XML declaration in front,
    // even when the description came without one.
    doc.save(out, "", pugi::format_raw);
    return out.str();
}
