// Helpers of the record tests: reading a record from a few lines of XML, writing it back, and
// the fixture files under tests/data/fixtures.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "xml/Binding.h"

namespace record_test {

// The element's text with no indentation, for byte comparisons.
inline std::string RawText(pugi::xml_node node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

// Reads the first element of `xml` into `record` (over the values it already holds).
template <class T>
bool ReadFrom(const char* xml, T& record) {
    pugi::xml_document doc;
    if (!doc.load_string(xml)) return false;
    return pugi::BindingOf<T>().FromXml(doc.first_child(), &record);
}

template <class T>
T Read(const char* xml) {
    T record;
    EXPECT_TRUE(ReadFrom(xml, record)) << xml;
    return record;
}

// The record written as element `name`, unindented.
template <class T>
std::string Write(const T& record, const char* name) {
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child(name);
    pugi::BindingOf<T>().ToXml(element, &record);
    return RawText(element);
}

// Reads `element` into a fresh record and writes it back under the same name: the same bytes
// come out when every member is declared under its right name and type.
template <class T>
testing::AssertionResult RoundTrips(pugi::xml_node element) {
    T record;
    pugi::BindingOf<T>().FromXml(element, &record);
    const std::string expected = RawText(element);
    const std::string written = Write(record, element.name());
    if (written == expected) return testing::AssertionSuccess();
    size_t at = 0;
    while (at < expected.size() && at < written.size() && expected[at] == written[at]) ++at;
    const size_t from = at > 80 ? at - 80 : 0;
    return testing::AssertionFailure()
           << element.name() << " differs at byte " << at << "\n expected ..."
           << expected.substr(from, 200) << "\n written  ..." << written.substr(from, 200);
}

// The fixture folder from CORVANE_SOURCE_DIR, else beside this header (the compiler's path of it is
// absolute, or relative to the build folder where the tests run).
inline std::string FixturePath(const std::string& name) {
    if (const char* source = std::getenv("CORVANE_SOURCE_DIR"); source && *source)
        return std::string(source) + "/tests/data/fixtures/" + name;
    return (std::filesystem::path(__FILE__).parent_path() / "fixtures" / name).string();
}

}  // namespace record_test

namespace record_test {

using ValueMap = std::map<std::string, std::string>;

// Every leaf value of the written element that is not zero, false or empty, by its path of child
// names ("special_scale_effect/up_max"). Attributes are left out: a point writes its
// coordinates as child elements as well.
inline void CollectNonZero(pugi::xml_node node, const std::string& prefix, ValueMap& out) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string path = prefix.empty() ? child.name() : prefix + "/" + child.name();
        if (child.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; })) {
            CollectNonZero(child, path, out);
            continue;
        }
        const std::string text = child.text().get();
        if (!text.empty() && text != "0") out[path] = text;
    }
}

// The non-zero values of `record` as it would be written.
template <class T>
ValueMap NonZeroValues(const T& record) {
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("record");
    pugi::BindingOf<T>().ToXml(element, &record);
    ValueMap out;
    CollectNonZero(element, "", out);
    return out;
}

}  // namespace record_test
