// The caption a button carries: a text box made on first need and shared by the button's clones,
// five looks (font and colour) by visual state (0 normal, 1 hover, 2 pressed, 3 pressed with
// hover, 4 disabled), read from the "btn_text" element or from a list of text parameters, and
// drawn over the button at its offset with the button's alpha and scale.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "engine/util/engVector.h"
#include "gui/TextBox.h"

class CBaseGui;

struct ButtonLabelLook {
    uint32_t colour = 0xFFFFFFFF;
    std::string font;
};

class CButtonLabel {
public:
    static constexpr int kLookCount = 5;
    using TextParams = std::vector<std::pair<std::string, std::string>>;

    // Reads a "btn_text" element for the button in the given visual state; an empty one is ignored.
    void ReadElement(const pugi::xml_node& element, const CBaseGui& button, int state);
    // The parameter-list form; nothing without a "text_token" pair. True when applied.
    bool ApplyTextParamList(const TextParams& params, const CBaseGui& button, int state);
    // The label takes the font, then the colour of the state's look.
    void ApplyLook(int state);
    // Empty outside 0 to 4.
    std::string GetLookFont(int look) const;
    // "font;AARRGGBB" into the look (white space dropped; one part leaves the colour).
    static void ParseFontAndColor(const std::string& value, ButtonLabelLook& look);

    void SetText(const std::wstring& text);
    void SetFont(const std::string& font);
    void SetStyle(const std::string& style);
    // Draws at the button's position plus the offset; hiddenWhenDisabled with state 4 draws nothing.
    void Render(const CBaseGui& button, bool hiddenWhenDisabled, int state);

    CTextBox* Label() const { return label_.get(); }

    engVector offset;
    ButtonLabelLook looks[kLookCount];

private:
    void EnsureLabel(const CBaseGui& button);
    void ReadFontElement(const pugi::xml_node& child);
    void Finish(const std::string& token, int state);

    // A control keeps its own count and is never freed by counted pointers, so the button's
    // clones share the label here and the last one releases and deletes it.
    std::shared_ptr<CTextBox> label_;
    bool ownScale_ = false;            // "text_scale" given: the button's scale is not applied
};
