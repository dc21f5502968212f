// Popup fonts; see PopupFonts.h.
#include "scenes/PopupFonts.h"

#include "engine/resources/BitmapFont.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"

namespace {

// Wraps a font of the global list without owning it. Others who look that font up share its scale,
// so Render sets the scale just for its own text and then puts it back to 1, whatever it was
// before.
class ListPopupFont : public PopupFont {
public:
    explicit ListPopupFont(BitmapFont* font) : font_(font) {}
    float TextWidth(const std::wstring& text) override { return font_->GetTextWidth(text); }
    float LineHeight() override { return font_->ScaleValue(1.0f, false); }
    void Render(float x, float y, const std::wstring& text, float scale) override {
        font_->SetScale(scale, scale);
        font_->RenderText(text, x, y, 0);
        font_->SetScale(1, 1);
    }

private:
    BitmapFont* font_;
};

class ResourcePopupFont : public PopupFont {
public:
    explicit ResourcePopupFont(Font* font) : font_(font) {}
    float TextWidth(const std::wstring& text) override { return font_->GetStringWidth(text, true); }
    // Uses the scale the font has at the time of the call; after a Render that is 1, so the result
    // is the plain font height.
    float LineHeight() override { return font_->GetHeight() * font_->GetScale(); }
    void Render(float x, float y, const std::wstring& text, float scale) override {
        font_->SetScale(scale);
        font_->Render(x, y, FONT_ALIGN_LEFT, text);
        font_->SetScale(1);
    }

private:
    Font* font_;
};

}  // namespace

// The caller owns the returned wrapper but not the font inside it, which must outlive the wrapper.
// An empty name gives null before either lookup.
std::unique_ptr<PopupFont> MakePopupFont(const std::string& name, ResourceManager* resources) {
    if (name.empty()) return nullptr;
    // The font list first, then the resources: the controller reports a name that neither knows.
    if (BitmapFont* font = FindListedFont(name.c_str())) return std::make_unique<ListPopupFont>(font);
    // Without a resource manager the font list alone decides.
    if (Font* font = resources ? resources->GetFont(name.c_str()) : nullptr)
        return std::make_unique<ResourcePopupFont>(font);
    return nullptr;
}
