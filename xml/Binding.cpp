#include "xml/Binding.h"

#include <algorithm>
#include <cstdint>

namespace pugi {

bool XmlNamesEqualNoCase(const char* a, const char* b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (; *a && *b; ++a, ++b)
        if (lower(*a) != lower(*b)) return false;
    return *a == *b;
}

XmlMemberHolder::~XmlMemberHolder() = default;

namespace detail {

namespace {
XmlMemberHolder* StoreXmlMember(XmlMemberTable& table, XmlMemberIndex& index, const char* name,
                                XmlMemberHolder* holder) {
    holder->SetName(name);
    table[name].reset(holder);
    index.clear();
    for (const auto& [key, stored] : table) index.push_back({key, stored.get(), stored->IsAttribute()});
    return holder;
}

bool IsDeclaredXmlName(std::string_view declared, const char* name) {
    for (char c : declared)
        if (*name++ != c) return false;  // a shorter name stops here at its zero byte
    return *name == '\0';
}

// FindXmlMember past its first guess: the binary search.
const XmlMemberIndexEntry* SearchXmlMember(const XmlMemberIndex& index, const char* name, std::size_t& next) {
    const std::string_view key(name);
    auto it = std::lower_bound(index.begin(), index.end(), key,
                               [](const XmlMemberIndexEntry& entry, std::string_view k) { return entry.name < k; });
    if (it == index.end() || it->name != key) return nullptr;
    next = static_cast<std::size_t>(it - index.begin()) + 1;
    return &*it;
}

// The entry declared under `name`, or null. `next` is the index after the previous find and is
// tried first: records are mostly read in the order they were written, which is the index's. The
// guess is compiled into the walks; the search is not.
[[gnu::always_inline]] inline const XmlMemberIndexEntry* FindXmlMember(const XmlMemberIndex& index, const char* name,
                                                                        std::size_t& next) {
    if (next < index.size() && IsDeclaredXmlName(index[next].name, name)) return &index[next++];
    return SearchXmlMember(index, name, next);
}
}  // namespace

RecordMembers::RecordMembers() = default;
RecordMembers::~RecordMembers() = default;

XmlMemberHolder* RecordMembers::AddElement(const char* name, XmlMemberHolder* holder) {
    return StoreXmlMember(elements_, elementIndex_, name, holder);
}

XmlMemberHolder* RecordMembers::AddAttribute(const char* name, XmlMemberHolder* holder) {
    return StoreXmlMember(attributes_, attributeIndex_, name, holder);
}

std::size_t RecordMembers::Count() const { return elements_.size() + attributes_.size(); }

// A declared attribute that the element repeats is read from its first occurrence, each time: the
// first 64 entries of the index are marked read and skipped after that, the rest looked up again.
void RecordMembers::ReadAttributes(xml_node node, void* record, TXmlExtraValues* extra) const {
    if (attributes_.empty() && !extra) return;
    std::size_t next = 0;
    std::uint64_t read = 0;
    for (xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        const char* name = attribute.name();
        const XmlMemberIndexEntry* entry = FindXmlMember(attributeIndex_, name, next);
        if (!entry) {
            if (extra) extra->attributes[name] = attribute.value();
            continue;
        }
        if (!entry->isAttribute) continue;
        const auto position = static_cast<std::size_t>(entry - attributeIndex_.data());
        if (position >= 64) {
            entry->holder->FromXml(node, record);
            continue;
        }
        const std::uint64_t bit = std::uint64_t{1} << position;
        if (read & bit) continue;
        read |= bit;
        entry->holder->FromMatchedAttribute(node, attribute, record);
    }
}

void RecordMembers::ReadElements(xml_node node, void* record, TXmlExtraValues* extra) const {
    std::size_t next = 0;
    for (xml_node child = node.first_child(); child; child = child.next_sibling()) {
        const char* name = child.name();
        if (const XmlMemberIndexEntry* entry = FindXmlMember(elementIndex_, name, next)) {
            if (!entry->isAttribute) entry->holder->FromMatchedXml(child, record);
        } else if (extra) {
            extra->elements[name] = child.text().get();
        }
    }
}

void RecordMembers::WriteAttributes(xml_node node, const void* record, const TXmlExtraValues* extra) const {
    for (const auto& [name, holder] : attributes_) holder->ToXml(node, record);
    if (!extra) return;
    for (const auto& [name, text] : extra->attributes) node.append_attribute(name.c_str()).set_value(text.c_str());
}

void RecordMembers::WriteElements(xml_node node, const void* record, const TXmlExtraValues* extra) const {
    for (const auto& [name, holder] : elements_) holder->ToXml(node, record);
    if (!extra) return;
    for (const auto& [name, text] : extra->elements)
        node.append_child(name.c_str()).append_child(node_pcdata).set_value(text.c_str());
}

}  // namespace detail

}  // namespace pugi
