// XML form of a trigger and action pair: "event" is an attribute, "type" a child element; every
// other attribute is kept in the action's attributes and every other child element in its params,
// so that a write gives back what was read, each in its own form.
#include "data/CommonRecords.h"

#include <cstring>

namespace {

class ActionXmlBinding final : public pugi::PuXmlBinding<TAction> {
public:
    bool FromXml(pugi::xml_node node, TAction* action, const void* = nullptr) override {
        // The declared attribute is read from its first occurrence, as every attribute member is:
        // a repeated "event" gives the first one's text again.
        const pugi::xml_attribute event = node.attribute("event");
        for (pugi::xml_attribute attribute : node.attributes()) {
            if (std::strcmp(attribute.name(), "event") == 0) {
                // An empty attribute is refused and keeps the value, like every attribute member.
                if (event.value()[0] != '\0') action->event = event.value();
            } else {
                action->attributes[attribute.name()] = attribute.value();
            }
        }
        for (pugi::xml_node child : node.children()) {
            if (std::strcmp(child.name(), "type") == 0) {
                if (child.first_child()) action->type = child.text().get();
            } else if (child.type() == pugi::node_element) {
                action->params[child.name()] = child.text().get();
            }
        }
        return true;
    }

    // The declared attribute, the kept attributes, the declared element, the kept elements; each
    // group in byte order of the names. A kept name equal to a declared one is written again, in
    // its own form (an attribute "type" stays an attribute).
    bool ToXml(pugi::xml_node node, const TAction* action, const void* = nullptr) override {
        node.append_attribute("event").set_value(action->event.c_str());
        for (const auto& [name, text] : action->attributes) {
            if (name.empty() || name == "event") continue;
            node.append_attribute(name.c_str()).set_value(text.c_str());
        }
        node.append_child("type").append_child(pugi::node_pcdata).set_value(action->type.c_str());
        for (const auto& [name, text] : action->params) {
            if (name.empty()) continue;
            node.append_child(name.c_str()).append_child(pugi::node_pcdata).set_value(text.c_str());
        }
        return true;
    }
};

}  // namespace

template <>
pugi::PuXmlBinding<TAction>& pugi::GetBinding<TAction>(const TAction*) {
    static ActionXmlBinding binding;
    return binding;
}
