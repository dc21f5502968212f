/*
 * Draws a button's text through one text box whose font and colour follow the button's look.
 * ReadElement and ApplyTextParamList both start with EnsureLabel, fill the table of looks and end
 * in Finish, which applies the current look and the localized text. Afterwards ApplyLook switches
 * looks, and Render fits position, scale and alpha to the button at every draw. Without a text box
 * the setters, ApplyLook and Render do nothing.
 */
#include "gui/ButtonLabel.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/text/Localization.h"
#include "gui/TextBox.h"

namespace {

// Removes all white space, also inside a part, so "My Font; FF" gives "MyFont" and "FF". There is
// at least one part, which lets ParseFontAndColor read the first without a check.
std::vector<std::string> ButtonLabelSplit(std::string value) {
    value.erase(std::remove_if(value.begin(), value.end(), [](unsigned char c) { return std::isspace(c); }),
                value.end());
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t semi = value.find(';', start);
        parts.push_back(value.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    return parts;
}

// A missing colour is opaque white. The digits are taken as they stand: "80FF0000" gives
// 0x80FF0000, while the six digits "FF0000" leave the top byte zero.
uint32_t ButtonLabelHex(const char* text) {
    if (!text || !*text) return 0xFFFFFFFF;
    return static_cast<uint32_t>(std::strtoul(text, nullptr, 16));
}

// Absent (null) is the normal look; any text, the empty one included, must name a look.
int ButtonLabelLookOfType(const char* type) {
    // The order must match the look numbers of the button, since the index is used directly in the
    // table of looks.
    static const char* const kTypes[] = {"normal", "hover", "press", "press_over", "disabled"};
    if (!type) return 0;
    for (int i = 0; i < 5; ++i)
        if (std::strcmp(type, kTypes[i]) == 0) return i;
    return -1;
}

}  // namespace

// The bounds are set afresh on each call, so spacing added by a loader does not pile up over
// reloads: a width of 100 with a right spacing of -10 gives 90 each time.
void CButtonLabel::EnsureLabel(const CBaseGui& button) {
    if (!label_)
        label_ = std::shared_ptr<CTextBox>(new CTextBox(), [](CTextBox* label) {
            label->Release();
            delete label;
        });
    label_->position = button.position;
    label_->layoutBounds.right = button.layoutBounds.right;
    label_->layoutBounds.bottom = button.layoutBounds.bottom;
}

// The normal font is copied over all other looks, so it has to come before the elements that set
// them. A type that names no look, the empty one included, is ignored.
void CButtonLabel::ReadFontElement(const pugi::xml_node& child) {
    const std::string fontName = child.text().get();
    if (fontName.empty()) return;
    const pugi::xml_attribute typeAttr = child.attribute("type");
    const int look = ButtonLabelLookOfType(typeAttr ? typeAttr.value() : nullptr);
    if (look < 0) return;
    looks[look].font = fontName;
    looks[look].colour = ButtonLabelHex(child.attribute("color").value());
    if (look != 0) return;
    for (int i = 1; i < kLookCount; ++i) looks[i] = looks[0];
}

void CButtonLabel::ReadElement(const pugi::xml_node& element, const CBaseGui& button, int state) {
    if (!element || (!element.first_child() && !element.first_attribute())) return;
    EnsureLabel(button);
    const std::string token = element.attribute("token").value();
    for (pugi::xml_node child : element.children()) {
        const std::string childName = child.name();
        const std::string value = child.text().get();
        if (childName == "font") {
            ReadFontElement(child);
        } else if (childName == "align") {
            if (!value.empty()) label_->SetStyle(value);
        } else if (childName == "angle") {
            // Degrees become radians: 90 gives about 1.5708.
            if (!value.empty()) label_->SetRotation(static_cast<float>(std::atof(value.c_str()) * 3.1415927410125732 / 180));
        } else if (childName == "spacing") {
            offset = {static_cast<float>(child.attribute("left").as_int()), static_cast<float>(child.attribute("top").as_int())};
            label_->layoutBounds.right += child.attribute("right").as_int();
            label_->layoutBounds.bottom += child.attribute("bottom").as_int();
        } else if (childName == "text_scale") {
            label_->SetScale(static_cast<float>(std::atof(value.c_str())));
            // From here on Render leaves the scale alone instead of imposing the button's.
            ownScale_ = true;
        }
    }
    Finish(token, state);
}

// Without a "text_token" nothing is changed and no text box is made. The parameters apply in list
// order, so "font_type_normal" replaces hover, press and disabled fonts given before it;
// press_over changes through its own key alone.
bool CButtonLabel::ApplyTextParamList(const TextParams& params, const CBaseGui& button, int state) {
    const bool hasToken = std::any_of(params.begin(), params.end(), [](const auto& p) { return p.first == "text_token"; });
    if (!hasToken) return false;
    EnsureLabel(button);
    std::string token;
    for (const auto& [key, value] : params) {
        if (key == "text_token") {
            token = value;
        } else if (key == "font_type_normal") {
            ParseFontAndColor(value, looks[0]);
            looks[1] = looks[2] = looks[4] = looks[0];
        } else if (key == "font_type_hover") {
            ParseFontAndColor(value, looks[1]);
        } else if (key == "font_type_press") {
            ParseFontAndColor(value, looks[2]);
        } else if (key == "font_type_press_over") {
            ParseFontAndColor(value, looks[3]);
        } else if (key == "font_type_disabled") {
            ParseFontAndColor(value, looks[4]);
        } else if (key == "text_align") {
            label_->SetStyle(value);
        } else if (key == "text_spacing") {
            std::vector<std::string> parts = ButtonLabelSplit(value);
            // Four numbers are needed: "5;2;-10;0" moves the text by (5, 2) and narrows it by 10.
            // A shorter list is ignored.
            if (parts.size() < 4) continue;
            offset = {static_cast<float>(std::atoi(parts[0].c_str())), static_cast<float>(std::atoi(parts[1].c_str()))};
            label_->layoutBounds.right += std::atoi(parts[2].c_str());
            label_->layoutBounds.bottom += std::atoi(parts[3].c_str());
        }
    }
    Finish(token, state);
    return true;
}

void CButtonLabel::Finish(const std::string& token, int state) {
    ApplyLook(state);
    label_->SetText(GetLocalization().GetText(token.c_str()));
}

void CButtonLabel::ParseFontAndColor(const std::string& value, ButtonLabelLook& look) {
    std::vector<std::string> parts = ButtonLabelSplit(value);
    look.font = parts[0];
    // Without a second part the look keeps the colour it had.
    if (parts.size() >= 2) look.colour = ButtonLabelHex(parts[1].c_str());
}

void CButtonLabel::ApplyLook(int state) {
    if (!label_ || state < 0 || state >= kLookCount) return;
    label_->SetFont(looks[state].font);
    label_->SetTextColor(looks[state].colour);
}

std::string CButtonLabel::GetLookFont(int look) const {
    if (look < 0 || look >= kLookCount) return {};
    return looks[look].font;
}

void CButtonLabel::SetText(const std::wstring& text) {
    if (label_) label_->SetText(text);
}

void CButtonLabel::SetFont(const std::string& font) {
    if (label_) label_->SetFont(font);
}

void CButtonLabel::SetStyle(const std::string& style) {
    if (label_) label_->SetStyle(style);
}

void CButtonLabel::Render(const CBaseGui& button, bool hiddenWhenDisabled, int state) {
    if (!label_ || (hiddenWhenDisabled && state == 4)) return;
    const uint32_t colour = label_->GetColor();
    const bool lowered = button.alpha != 255;
    if (lowered) {
        // The lower alpha wins: a label at 192 becomes 128 under a button at 128, but stays 192
        // under one at 200. The old colour is put back after the draw, or the label would stay
        // dimmed once the button's alpha rises again.
        const uint32_t a = std::min<uint32_t>(button.alpha, colour >> 24);
        label_->SetColor((colour & 0x00FFFFFF) | (a << 24));
    }
    if (!ownScale_)
        label_->SetScaleXY({button.scale.x * button.guiScale.x, button.scale.y * button.guiScale.y});
    // Set at each draw, so a text box shared by cloned buttons appears at the button being drawn.
    label_->position = button.position + offset;
    label_->Render();
    if (lowered) label_->SetColor(colour);
}
