/*
 * Fills the notice from one item, text first and picture second; a missing text control skips only
 * the text, while a missing control, resource or sprite for the picture ends the call with the
 * text already set.
 */
#include "meta/extras/ExtraContentOpenedDialog.h"

#include "engine/gfx/Sprite.h"
#include "engine/text/Localization.h"
#include "engine/text/Utf8.h"
#include "gui/Interface.h"
#include "meta/extras/ExtrasRecords.h"

void CExtraContentOpenedDialog::SetElement(const ExtraElement* element) {
    if (!element) return;
    if (CBaseGui* text = GetControl("text_desc")) {
        const std::optional<std::string> token = element->GetParam("on_enable_dialog_text");
        std::wstring shown;
        if (token) {
            shown = GetLocalization().GetText(token->c_str());
            // A token without a translation is shown as it stands; an item without a token clears
            // the text.
            if (shown.empty()) shown = ToWide(*token);
        }
        text->SetText(shown);
    }
    CBaseGui* image = GetControl("screen_image");
    CInterface* children = GetChildInterface();
    if (!image || !children || !children->resources || element->image_spt_name.empty()) return;
    Sprite* sprite = children->resources->GetSprite(element->image_spt_name);
    if (!sprite) return;
    // Taken before SetSprite changes the bounds: a control at x 100 and 200 wide has its centre at
    // 200, so a picture 120 wide lands at x 140.
    const engVector centre{image->position.x + static_cast<float>(image->bounds.right) / 2,
                           image->position.y + static_cast<float>(image->bounds.bottom) / 2};
    image->SetSprite(sprite);
    image->frameIndex = 0;
    image->SetPosition(centre.x - static_cast<float>(image->bounds.right) / 2,
                       centre.y - static_cast<float>(image->bounds.bottom) / 2);
}
