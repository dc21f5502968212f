#include "xml/Binding.h"

#include <algorithm>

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
    for (const auto& [key, stored] : table) index.push_back({key, stored.get()});
    return holder;
}

bool IsDeclaredXmlName(std::string_view declared, const char* name) {
    for (char c : declared)
        if (*name++ != c) return false;  // a shorter name stops here at its zero byte
    return *name == '\0';
}

// The holder declared under `name`, or null. `next` is the index after the previous find and is
// tried first: records are mostly read in the order they were written, which is the index's.
XmlMemberHolder* FindXmlMember(const XmlMemberIndex& index, const char* name, std::size_t& next) {
    if (next < index.size() && IsDeclaredXmlName(index[next].name, name)) return index[next++].holder;
    const std::string_view key(name);
    auto it = std::lower_bound(index.begin(), index.end(), key,
                               [](const XmlMemberIndexEntry& entry, std::string_view k) { return entry.name < k; });
    if (it == index.end() || it->name != key) return nullptr;
    next = static_cast<std::size_t>(it - index.begin()) + 1;
    return it->holder;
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

void RecordMembers::ReadAttributes(xml_node node, void* record, TXmlExtraValues* extra) const {
    if (attributes_.empty() && !extra) return;
    std::size_t next = 0;
    for (xml_attribute attribute : node.attributes()) {
        if (XmlMemberHolder* holder = FindXmlMember(attributeIndex_, attribute.name(), next)) {
            if (holder->IsAttribute()) holder->FromXml(node, record);
        } else if (extra) {
            extra->attributes[attribute.name()] = attribute.value();
        }
    }
}

void RecordMembers::ReadElements(xml_node node, void* record, TXmlExtraValues* extra) const {
    std::size_t next = 0;
    for (xml_node child : node.children()) {
        if (XmlMemberHolder* holder = FindXmlMember(elementIndex_, child.name(), next)) {
            if (!holder->IsAttribute()) holder->FromMatchedXml(child, record);
        } else if (extra) {
            extra->elements[child.name()] = child.text().get();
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
