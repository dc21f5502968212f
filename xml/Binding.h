// Binding of plain record structs to XML elements (over pugixml): one binding object per value
// type, made on first use and kept for the program's life. Reading walks the element in document
// order and matches names exactly; writing emits attributes, then child elements, in byte order
// of their names.
//
// Declaring a record. The struct stays plain (default member initialisers); its XML members are
// declared one line per XML name, outside the struct, by specialising pugi::XmlRecord:
//
//   // in a header seen by every reader or writer of the record (e.g. data/GameRecords.h):
//   CORVANE_XML_RECORD(Condition, "condition");      // 2nd argument: item name in lists, or nullptr
//
//   // in one .cpp, the record family's own (e.g. data/GameRecords.cpp):
//   void pugi::XmlRecord<Condition>::Declare(pugi::MemberPuXmlBinding<Condition>& b) {
//     b.AddElementMember("object", &Condition::object);
//     b.AddElementMember("min_state", &Condition::min_state);
//     b.AddElementMember("min_satate", &Condition::min_state);   // alternative name: declare again
//     b.AddAttributeMember("event", &Condition::event);          // an attribute instead of a child
//   }
//   CORVANE_XML_RECORD_BINDING(Condition);   // the record's binding is compiled here, once
//
// Every other file only calls the binding: CORVANE_XML_RECORD tells the compiler it is compiled
// elsewhere, so a record without its CORVANE_XML_RECORD_BINDING line fails to link with an
// undefined pugi::GetBinding<Type>. A record declared by hand (a self record, below) adds
// CORVANE_XML_EXTERN_BINDING(Type) after its XmlRecord to get the same.
//
// Other declarations available inside Declare:
//   b.SetExtraValues(&TAction::extra);               // record keeps undeclared members (TXmlExtraValues)
//   b.AddNamelessListMember("answers", &Q::answers); // vector<string> / vector<vector<string>> written
//                                                    // with nameless items and no "size"
//   b.AddElementMember("actions", &Base::actions);   // members of a base struct work as well
// A list member is any std::vector<X>; its items are named by XmlListItem<X> (the record's
// kListItem, "param" for int and float, "action" for strings). A list of lists needs its own:
//   template <> struct pugi::XmlListItem<std::vector<TweenTransform>> {
//     static constexpr const char* kName = "queue"; };
// A record whose element text is itself a member declares Declare(pugi::SelfPuXmlBinding<T>&)
// instead and calls b.AddAttributeMember(...) and b.SetSelfMember(&T::value).
//
// Reading and writing: GetBinding<T>(&record).FromXml(element, &record) / .ToXml(element, &record);
// the file and string helpers live in xml/XmlFiles.h.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "xml/ValueText.h"

namespace pugi {

// Undeclared attributes and child elements of a record, by name, with their texts.
struct TXmlExtraValues {
    std::map<std::string, std::string> attributes;
    std::map<std::string, std::string> elements;
    bool operator==(const TXmlExtraValues&) const = default;
};
using UnboundXmlMembers = TXmlExtraValues;

// Specialise per record type: `static void Declare(MemberPuXmlBinding<T>&)` and, when lists of
// the record exist, `static constexpr const char* kListItem`.
template <class T>
struct XmlRecord;

// Abstract binding of one value type to an XML element. `info` is passed through to nested
// bindings and never read.
template <class T>
class PuXmlBinding {
public:
    virtual ~PuXmlBinding() = default;
    virtual bool FromXml(xml_node node, T* value, const void* info = nullptr) = 0;
    virtual bool FromXmlSelf(xml_node, T*, const void* = nullptr) { return false; }
    virtual bool ToXml(xml_node node, const T* value, const void* info = nullptr) = 0;
    virtual bool ToXmlSelf(xml_node, const T*, const void* = nullptr) { return false; }
};

// ---- value types --------------------------------------------------------------------------

template <class V>
inline constexpr bool kIsXmlValue =
    std::is_same_v<V, int> || std::is_same_v<V, unsigned int> || std::is_same_v<V, float> ||
    std::is_same_v<V, bool> || std::is_same_v<V, std::string> || std::is_same_v<V, std::wstring>;

template <class V>
inline constexpr bool kIsVector = false;
template <class X, class A>
inline constexpr bool kIsVector<std::vector<X, A>> = true;

// The text a scalar is read from: the element's first child's own text when that child is text or
// CDATA, else that child's first text (empty without one); null when the element has no child.
inline const char* XmlFirstChildText(xml_node element) {
    xml_node first = element.first_child();
    switch (first.type()) {
        case node_null: return nullptr;
        case node_pcdata:
        case node_cdata: return first.value();
        default: return first.text().get();
    }
}

// Binding of the six scalar types: the value is the text of the element's first child.
template <class V>
class GenericPuXmlBinding final : public PuXmlBinding<V> {
    static_assert(kIsXmlValue<V>);

public:
    // An element with no child at all (<a/>, <a></a>) is refused and `value` is not touched.
    bool FromXml(xml_node node, V* value, const void* = nullptr) override {
        const char* text = XmlFirstChildText(node);
        if (!text) return false;
        ValueFromText(text, *value);
        return true;
    }
    bool FromXmlSelf(xml_node node, V* value, const void* = nullptr) override {
        ValueFromText(node.text().get(), *value);
        return true;
    }
    bool ToXml(xml_node node, const V* value, const void* = nullptr) override {
        node.append_child(node_pcdata).set_value(ValueToText(*value).c_str());
        return true;
    }
    bool ToXmlSelf(xml_node node, const V* value, const void* info = nullptr) override {
        return ToXml(node, value, info);
    }
};

template <class V>
GenericPuXmlBinding<V>& GetGenericBinding() {
    static GenericPuXmlBinding<V> binding;
    return binding;
}

// ---- getters (defined below) -----------------------------------------------------------------

template <class T>
PuXmlBinding<T>& GetBinding(const T* record = nullptr);
template <class X>
class StlContainerPuXmlBinding;
template <class X>
StlContainerPuXmlBinding<X>& GetContainerBinding();
template <class X>
StlContainerPuXmlBinding<X>& GetNamelessContainerBinding();

// The binding that reads and writes a value of type M wherever it occurs: a scalar, a list
// (named items) or a record.
template <class M>
PuXmlBinding<M>& BindingOf() {
    if constexpr (kIsXmlValue<M>) {
        return GetGenericBinding<M>();
    } else if constexpr (kIsVector<M>) {
        return GetContainerBinding<typename M::value_type>();
    } else {
        return GetBinding<M>();
    }
}

// ---- member holders --------------------------------------------------------------------------
//
// A declared member is held by a holder of its member type alone (XmlChildHolder<int> serves
// every int member of every record): the holder reaches the member through an XmlMemberPlace,
// and the tables and loops of a record binding are compiled once, in Binding.cpp, for all records.
// Per record and member only one small address function is compiled (XmlMemberPlace::AddressIn).

// Stand-in class of the type-erased member pointers in XmlMemberPlace.
struct XmlErasedRecord {};

// Where a member of type M sits in its record, with the record's type erased. The member pointer
// is kept converted to a pointer to a char member of XmlErasedRecord and converted back to its
// own type before use (a round trip the language defines to give the original pointer back).
class XmlMemberPlace {
public:
    XmlMemberPlace() = default;
    template <class T, class M>
    explicit XmlMemberPlace(M T::*member)
        : member_(reinterpret_cast<Erased>(member)), address_(&AddressIn<T, M>) {}

    explicit operator bool() const { return address_ != nullptr; }
    // The member inside `record`, which must be a record of the type this place was made for,
    // and M the member's type.
    template <class M>
    M& In(void* record) const {
        return *static_cast<M*>(address_(record, member_));
    }
    template <class M>
    const M& In(const void* record) const {
        // Only the address is formed; nothing is written through it.
        return *static_cast<const M*>(address_(const_cast<void*>(record), member_));
    }

private:
    using Erased = char XmlErasedRecord::*;
    template <class T, class M>
    static void* AddressIn(void* record, Erased member) {
        return std::addressof(static_cast<T*>(record)->*reinterpret_cast<M T::*>(member));
    }

    Erased member_ = nullptr;
    void* (*address_)(void*, Erased) = nullptr;
};

// One declared XML name of a record member.
class XmlMemberHolder {
public:
    virtual ~XmlMemberHolder();
    // The XML name for index 0; a holder has no further names.
    const char* GetName(int index = 0) const { return index == 0 ? name_ : nullptr; }
    void SetName(const char* name) { name_ = name; }
    // Reads the member from `node` into `*record`; true when the member was assigned. `record`
    // is a record of the type the holder was made for.
    virtual bool FromXml(xml_node node, void* record) = 0;
    // FromXml for a child element whose name the record's walk already found equal to this
    // holder's; a holder may skip its own check of the name.
    virtual bool FromMatchedXml(xml_node node, void* record) { return FromXml(node, record); }
    // FromXml of an attribute holder for the element's attribute `attribute`, which the record's
    // walk already found to carry this holder's name.
    virtual bool FromMatchedAttribute(xml_node node, xml_attribute /*attribute*/, void* record) {
        return FromXml(node, record);
    }
    virtual bool ToXml(xml_node node, const void* record) = 0;
    virtual bool IsAttribute() const = 0;

protected:
    explicit XmlMemberHolder(XmlMemberPlace place) : place_(place) {}

    XmlMemberPlace place_;
    const char* name_ = "";  // a literal from the declaration; lives as long as the program
};

// The holder of a member of record T (every holder serves records of any type).
template <class T>
using IMemberHolder = XmlMemberHolder;

// Member stored as an attribute of the record's element (int, unsigned, float, strings).
template <class M>
class XmlAttributeHolder final : public XmlMemberHolder {
    static_assert(kIsXmlValue<M>);

public:
    template <class T>
    explicit XmlAttributeHolder(M T::*member) : XmlMemberHolder(XmlMemberPlace(member)) {}
    bool FromXml(xml_node node, void* record) override {
        xml_attribute attribute = node.attribute(name_);
        return attribute && FromMatchedAttribute(node, attribute, record);
    }
    // An empty attribute is refused. Any other text is converted into a default value (0, the
    // empty text), which the member then takes: a text that holds no number gives 0.
    bool FromMatchedAttribute(xml_node, xml_attribute attribute, void* record) override {
        const char* text = attribute.value();
        if (*text == '\0') return false;
        M value{};
        ValueFromText(text, value);
        place_.In<M>(record) = std::move(value);
        return true;
    }
    bool ToXml(xml_node node, const void* record) override {
        node.append_attribute(name_).set_value(ValueToText(place_.In<M>(record)).c_str());
        return true;
    }
    bool IsAttribute() const override { return true; }
};

bool XmlNamesEqualNoCase(const char* a, const char* b);

// Member stored as a child element named by the member's XML name. The value is built in a fresh
// default temporary (0, false, the empty text, a default record, the empty list) and assigned
// only when its binding accepts the element: a scalar element without a child is refused, and a
// number text that does not convert gives 0.
template <class M>
class XmlChildHolder final : public XmlMemberHolder {
public:
    using Getter = PuXmlBinding<M>& (*)();
    template <class T>
        requires kIsXmlValue<M>
    explicit XmlChildHolder(M T::*member) : XmlMemberHolder(XmlMemberPlace(member)) {}
    // `binding`: the list's or record's binding (a nameless list's, for one).
    template <class T>
        requires(!kIsXmlValue<M>)
    explicit XmlChildHolder(M T::*member, Getter binding = &BindingOf<M>)
        : XmlMemberHolder(XmlMemberPlace(member)), binding_(binding) {}
    bool FromXml(xml_node child, void* record) override {
        if (!XmlNamesEqualNoCase(child.name(), name_)) return false;
        return FromMatchedXml(child, record);
    }
    bool FromMatchedXml(xml_node child, void* record) override {
        if constexpr (kIsXmlValue<M>) {
            const char* text = XmlFirstChildText(child);
            if (!text) return false;
            M value{};
            ValueFromText(text, value);
            place_.In<M>(record) = std::move(value);
            return true;
        } else {
            M value{};
            if (!binding_().FromXml(child, &value, name_)) return false;
            place_.In<M>(record) = std::move(value);
            return true;
        }
    }
    bool ToXml(xml_node node, const void* record) override {
        xml_node child = node.append_child(name_);
        if (Binding().ToXml(child, &place_.In<M>(record), name_)) return true;
        node.remove_child(child);
        return false;
    }
    bool IsAttribute() const override { return false; }

private:
    PuXmlBinding<M>& Binding() const {
        if constexpr (kIsXmlValue<M>) return GetGenericBinding<M>();
        else return binding_();
    }

    Getter binding_ = nullptr;
};

// Member stored as the text of the record's own element.
template <class M>
class XmlSelfHolder final : public XmlMemberHolder {
public:
    template <class T>
    explicit XmlSelfHolder(M T::*member) : XmlMemberHolder(XmlMemberPlace(member)) {}
    bool FromXml(xml_node node, void* record) override {
        M value{};
        if (!GetGenericBinding<M>().FromXmlSelf(node, &value, name_)) return false;
        place_.In<M>(record) = std::move(value);
        return true;
    }
    bool ToXml(xml_node node, const void* record) override {
        return GetGenericBinding<M>().ToXmlSelf(node, &place_.In<M>(record), name_);
    }
    bool IsAttribute() const override { return false; }
};

// The holders by the record and member types of the declaration; the record type only picks
// the constructor.
template <class T, class M>
using FromXmlAttribute = XmlAttributeHolder<M>;
template <class T, class M>
using FromXmlChildElement = XmlChildHolder<M>;
template <class T, class M>
using FromXmlSelfElement = XmlSelfHolder<M>;

// ---- record bindings -------------------------------------------------------------------------

using XmlMemberTable = std::map<std::string, std::unique_ptr<XmlMemberHolder>, std::less<>>;

// The names of a member table in the table's order, each with its holder: the reading walk's
// look-up, made anew whenever a member is declared. The names are the table's keys.
struct XmlMemberIndexEntry {
    std::string_view name;
    XmlMemberHolder* holder = nullptr;
    bool isAttribute = false;  // the holder's IsAttribute(), asked once
};
using XmlMemberIndex = std::vector<XmlMemberIndexEntry>;

namespace detail {
// The declared members of one record binding by XML name, with the record type erased; the
// reading and writing walks of every record binding (in Binding.cpp).
class RecordMembers {
public:
    RecordMembers();
    ~RecordMembers();
    RecordMembers(const RecordMembers&) = delete;
    RecordMembers& operator=(const RecordMembers&) = delete;

    // Store `holder` under `name`, replacing (and deleting) an earlier holder of that name.
    XmlMemberHolder* AddElement(const char* name, XmlMemberHolder* holder);
    XmlMemberHolder* AddAttribute(const char* name, XmlMemberHolder* holder);
    std::size_t Count() const;

    // Every attribute of `node` in document order: declared ones are read, others kept in
    // `extra` when there is one.
    void ReadAttributes(xml_node node, void* record, TXmlExtraValues* extra) const;
    // Every child node of `node` in document order, likewise.
    void ReadElements(xml_node node, void* record, TXmlExtraValues* extra) const;
    // Declared attributes, then the stored extra ones; each group in byte order of the names.
    void WriteAttributes(xml_node node, const void* record, const TXmlExtraValues* extra) const;
    // Declared children, then the stored extra ones; each group in byte order of the names.
    void WriteElements(xml_node node, const void* record, const TXmlExtraValues* extra) const;

private:
    XmlMemberTable elements_;
    XmlMemberTable attributes_;
    XmlMemberIndex elementIndex_;
    XmlMemberIndex attributeIndex_;
};
}  // namespace detail

// The getter of the nameless list binding of element type X, as a plain function.
template <class X>
PuXmlBinding<std::vector<X>>& NamelessListBinding() {
    return GetNamelessContainerBinding<X>();
}

// Binding of a record whose members are attributes and child elements of its element.
template <class T>
class MemberPuXmlBinding final : public PuXmlBinding<T> {
public:
    IMemberHolder<T>* AddElementMember(const char* name, IMemberHolder<T>* holder) {
        return members_.AddElement(name, holder);
    }
    IMemberHolder<T>* AddAttributeMember(const char* name, IMemberHolder<T>* holder) {
        return members_.AddAttribute(name, holder);
    }
    // B is T or a base of T.
    template <class M, class B>
    IMemberHolder<T>* AddElementMember(const char* name, M B::*member) {
        static_assert(std::is_base_of_v<B, T>);
        return members_.AddElement(name, new XmlChildHolder<M>(static_cast<M T::*>(member)));
    }
    template <class M, class B>
    IMemberHolder<T>* AddAttributeMember(const char* name, M B::*member) {
        static_assert(std::is_base_of_v<B, T> && kIsXmlValue<M>);
        return members_.AddAttribute(name, new XmlAttributeHolder<M>(static_cast<M T::*>(member)));
    }
    // vector<string> or vector<vector<string>> with nameless items and no "size" attribute.
    template <class X, class B>
    IMemberHolder<T>* AddNamelessListMember(const char* name, std::vector<X> B::*member) {
        static_assert(std::is_base_of_v<B, T>);
        using L = std::vector<X>;
        return members_.AddElement(name, new XmlChildHolder<L>(static_cast<L T::*>(member), &NamelessListBinding<X>));
    }
    template <class B>
    void SetExtraValues(TXmlExtraValues B::*member) {
        static_assert(std::is_base_of_v<B, T>);
        extra_ = XmlMemberPlace(static_cast<TXmlExtraValues T::*>(member));
    }

    std::size_t MemberCount() const { return members_.Count(); }
    bool Empty() const { return MemberCount() == 0; }

    // Reads into the existing record: every attribute, then every child node, in document order.
    // A member whose read fails keeps its value; the record read itself always succeeds.
    bool FromXml(xml_node node, T* record, const void* = nullptr) override {
        TXmlExtraValues* extra = extra_ ? &extra_.In<TXmlExtraValues>(record) : nullptr;
        members_.ReadAttributes(node, record, extra);
        members_.ReadElements(node, record, extra);
        return true;
    }

    // Appends declared attributes, stored extra attributes, declared children, stored extra
    // children; each group in byte order of the names.
    bool ToXml(xml_node node, const T* record, const void* = nullptr) override {
        const TXmlExtraValues* extra = extra_ ? &extra_.In<TXmlExtraValues>(record) : nullptr;
        members_.WriteAttributes(node, record, extra);
        members_.WriteElements(node, record, extra);
        return true;
    }

private:
    detail::RecordMembers members_;
    XmlMemberPlace extra_;
};

// Binding of a record whose element carries attributes and whose own text is one more member.
template <class T>
class SelfPuXmlBinding final : public PuXmlBinding<T> {
public:
    template <class M, class B>
    IMemberHolder<T>* AddAttributeMember(const char* name, M B::*member) {
        static_assert(std::is_base_of_v<B, T> && kIsXmlValue<M>);
        return members_.AddAttribute(name, new XmlAttributeHolder<M>(static_cast<M T::*>(member)));
    }
    template <class M, class B>
    void SetSelfMember(M B::*member) {
        static_assert(std::is_base_of_v<B, T> && kIsXmlValue<M>);
        self_ = std::make_unique<XmlSelfHolder<M>>(static_cast<M T::*>(member));
    }
    std::size_t MemberCount() const { return members_.Count() + (self_ ? 1 : 0); }
    bool Empty() const { return MemberCount() == 0; }

    bool FromXml(xml_node node, T* record, const void* = nullptr) override {
        members_.ReadAttributes(node, record, nullptr);
        return self_ && self_->FromXml(node, record);
    }
    bool ToXml(xml_node node, const T* record, const void* = nullptr) override {
        members_.WriteAttributes(node, record, nullptr);
        if (self_) self_->ToXml(node, record);
        return true;
    }

private:
    detail::RecordMembers members_;
    std::unique_ptr<XmlMemberHolder> self_;
};

template <class T>
concept XmlSelfRecord = requires(SelfPuXmlBinding<T>& b) { XmlRecord<T>::Declare(b); };

// The one binding of record type T, with its members declared on the first call. `record` is
// the record about to be read or written; the binding finds its extra-values store through it
// at each call, so the argument is only kept for callers that follow the getter contract.
template <class T>
PuXmlBinding<T>& GetBinding(const T* /*record*/) {
    using Binding = std::conditional_t<XmlSelfRecord<T>, SelfPuXmlBinding<T>, MemberPuXmlBinding<T>>;
    static Binding* binding = [] {
        static Binding instance;
        XmlRecord<T>::Declare(instance);
        return &instance;
    }();
    return *binding;
}

// ---- lists -----------------------------------------------------------------------------------

// Item element name of lists of X.
template <class X>
struct XmlListItem {
    static constexpr const char* kName = XmlRecord<X>::kListItem;
};
template <>
struct XmlListItem<int> {
    static constexpr const char* kName = "param";
};
template <>
struct XmlListItem<float> {
    static constexpr const char* kName = "param";
};
template <>
struct XmlListItem<std::string> {
    static constexpr const char* kName = "action";
};

// Binding of std::vector<X>: a "size" attribute (written, never read) and one child element per
// item. Every child node is an item whatever its name or kind: text or CDATA directly inside the
// list element is one more item (a default record in a list of records; in a list of values it
// has no text of its own, so the read stops there).
template <class X>
class StlContainerPuXmlBinding final : public PuXmlBinding<std::vector<X>> {
public:
    using ItemGetter = PuXmlBinding<X>& (*)();
    StlContainerPuXmlBinding(const char* itemName, const char* countName, ItemGetter items)
        : itemName_(itemName), hasItemName_(itemName != nullptr), countName_(countName), items_(items) {}

    const char* ItemName() const { return itemName_; }

    // Replaces the list. Stops at the first item whose read fails (an empty element in a list of
    // values): the list then holds the items before it plus the failed one, and false is returned.
    bool FromXml(xml_node node, std::vector<X>* list, const void* info = nullptr) override {
        std::size_t count = 0;
        for (xml_node child = node.first_child(); child; child = child.next_sibling()) ++count;
        // Made at its full length at once: growing item by item would compile a reallocation
        // for every item type.
        std::vector<X> read(count);
        PuXmlBinding<X>& items = items_();
        std::size_t used = 0;
        bool complete = true;
        for (xml_node child : node.children()) {
            if (!items.FromXml(child, &read[used++], info)) {
                complete = false;
                break;
            }
        }
        while (read.size() > used) read.pop_back();
        *list = std::move(read);
        return complete;
    }

    bool ToXml(xml_node node, const std::vector<X>* list, const void* info = nullptr) override {
        if (countName_)
            node.append_attribute(countName_).set_value(ValueToText(static_cast<unsigned int>(list->size())).c_str());
        PuXmlBinding<X>& items = items_();
        for (const X& item : *list) {
            xml_node child = hasItemName_ ? node.append_child(itemName_) : node.append_child(node_element);
            if (!WriteItem(items, child, item, info)) {
                node.remove_child(child);
                return false;
            }
        }
        return true;
    }

private:
    static bool WriteItem(PuXmlBinding<X>& items, xml_node child, const X& item, const void* info) {
        // An empty string item gets an empty CDATA section: an item element with no child at all
        // would fail to read back and lose the whole list.
        if constexpr (std::is_same_v<X, std::string> || std::is_same_v<X, std::wstring>) {
            if (item.empty()) {
                child.append_child(node_cdata);
                return true;
            }
        }
        return items.ToXml(child, &item, info);
    }

    const char* itemName_;
    bool hasItemName_;
    const char* countName_;
    ItemGetter items_;
};

// The one named list binding of element type X (items named XmlListItem<X>, "size" written).
template <class X>
StlContainerPuXmlBinding<X>& GetContainerBinding() {
    static_assert(XmlListItem<X>::kName != nullptr, "lists of this type need an item name");
    static StlContainerPuXmlBinding<X> binding(XmlListItem<X>::kName, "size", &BindingOf<X>);
    return binding;
}

// The nameless list bindings: of strings, and of lists of strings whose inner lists are nameless
// too. No item name, no "size".
template <class X>
StlContainerPuXmlBinding<X>& GetNamelessContainerBinding() {
    if constexpr (std::is_same_v<X, std::string>) {
        static StlContainerPuXmlBinding<X> binding(nullptr, nullptr, &BindingOf<X>);
        return binding;
    } else {
        static_assert(std::is_same_v<X, std::vector<std::string>>);
        auto inner = +[]() -> PuXmlBinding<X>& { return GetNamelessContainerBinding<std::string>(); };
        static StlContainerPuXmlBinding<X> binding(nullptr, nullptr, inner);
        return binding;
    }
}

}  // namespace pugi

// The binding of `Type` is compiled in another file (by CORVANE_XML_RECORD_BINDING there).
#define CORVANE_XML_EXTERN_BINDING(Type) \
    extern template pugi::PuXmlBinding<Type>& pugi::GetBinding<Type>(const Type*)

// Compiles the binding of `Type`: once, in the .cpp that defines its Declare.
#define CORVANE_XML_RECORD_BINDING(Type) \
    template pugi::PuXmlBinding<Type>& pugi::GetBinding<Type>(const Type*)

// Declares the XML binding of record `Type`; `ListItem` is the item element name of lists of it
// (nullptr when it never sits in a list). Define `pugi::XmlRecord<Type>::Declare` in one .cpp
// and put CORVANE_XML_RECORD_BINDING(Type) after it.
#define CORVANE_XML_RECORD(Type, ListItem)                               \
    template <>                                                          \
    struct pugi::XmlRecord<Type> {                                       \
        static constexpr const char* kListItem = ListItem;               \
        static void Declare(pugi::MemberPuXmlBinding<Type>& b);          \
    };                                                                   \
    CORVANE_XML_EXTERN_BINDING(Type)
