/*
 * Creates the text box handle that extras items share and answers lookups in items and groups,
 * with both parameter getters going through one helper so that absent and empty stay distinct.
 */
#include "meta/extras/ExtrasRecords.h"

#include <algorithm>

#include "gui/TextBox.h"

ExtraTextBox MakeExtraTextBox() {
    // The custom deleter runs when the last copy of the handle goes, so the control ends through
    // Release and DeleteControl, not a plain delete.
    return ExtraTextBox(new CTextBox(), [](CTextBox* box) {
        box->Release();
        CBaseGui::DeleteControl(box);
    });
}

namespace {
std::optional<std::string> ExtrasParamOf(const std::map<std::string, std::string>& params, const std::string& name) {
    auto it = params.find(name);
    if (it == params.end()) return std::nullopt;
    return it->second;
}
}  // namespace

std::optional<std::string> ExtraElement::GetParam(const std::string& name) const { return ExtrasParamOf(params, name); }

std::optional<std::string> ExtraGroup::GetParam(const std::string& name) const { return ExtrasParamOf(params, name); }

// The pointer leads into the elements vector, so adding, removing or reordering elements makes it
// stale.
ExtraElement* ExtraGroup::FindElement(int id) {
    for (ExtraElement& element : elements)
        if (element.id == id) return &element;
    return nullptr;
}

const ExtraElement* ExtraGroup::FindElement(int id) const {
    for (const ExtraElement& element : elements)
        if (element.id == id) return &element;
    return nullptr;
}

int ExtraGroup::EnabledCount() const {
    return static_cast<int>(std::count_if(elements.begin(), elements.end(), [](const ExtraElement& e) { return e.enabled; }));
}
