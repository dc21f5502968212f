#include "xml/Binding.h"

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
XmlMemberHolder* StoreXmlMember(XmlMemberTable& table, const char* name, XmlMemberHolder* holder) {
    holder->SetName(name);
    table[name].reset(holder);
    return holder;
}
}  // namespace

RecordMembers::RecordMembers() = default;
RecordMembers::~RecordMembers() = default;

XmlMemberHolder* RecordMembers::AddElement(const char* name, XmlMemberHolder* holder) {
    return StoreXmlMember(elements_, name, holder);
}

XmlMemberHolder* RecordMembers::AddAttribute(const char* name, XmlMemberHolder* holder) {
    return StoreXmlMember(attributes_, name, holder);
}

std::size_t RecordMembers::Count() const { return elements_.size() + attributes_.size(); }

void RecordMembers::ReadAttributes(xml_node node, void* record, TXmlExtraValues* extra) const {
    if (attributes_.empty() && !extra) return;
    for (xml_attribute attribute : node.attributes()) {
        auto it = attributes_.find(std::string_view(attribute.name()));
        if (it != attributes_.end()) {
            if (it->second->IsAttribute()) it->second->FromXml(node, record);
        } else if (extra) {
            extra->attributes[attribute.name()] = attribute.value();
        }
    }
}

void RecordMembers::ReadElements(xml_node node, void* record, TXmlExtraValues* extra) const {
    for (xml_node child : node.children()) {
        auto it = elements_.find(std::string_view(child.name()));
        if (it != elements_.end()) {
            if (!it->second->IsAttribute()) it->second->FromXml(child, record);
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
