// XML form of a trigger and action pair: "event" is an attribute, "type" a child element, and
// every other attribute or child element is kept by name in the action's params.
#include "data/CommonRecords.h"

#include <cstring>

namespace {

class ActionXmlBinding final : public pugi::PuXmlBinding<TAction> {
public:
    bool FromXml(pugi::xml_node node, TAction* action, const void* = nullptr) override {
        for (pugi::xml_attribute attribute : node.attributes()) {
            if (std::strcmp(attribute.name(), "event") == 0) {
                // An empty attribute is refused and keeps the value, like every attribute member.
                if (attribute.value()[0] != '\0') action->event = attribute.value();
            } else {
                action->params[attribute.name()] = attribute.value();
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

    bool ToXml(pugi::xml_node node, const TAction* action, const void* = nullptr) override {
        node.append_attribute("event").set_value(action->event.c_str());
        node.append_child("type").append_child(pugi::node_pcdata).set_value(action->type.c_str());
        for (const auto& [name, text] : action->params) {
            if (name.empty() || name == "event" || name == "type") continue;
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
