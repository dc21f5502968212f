// Static texts as text blocks; see StaticTextLayout.h.
#include "world/StaticTextLayout.h"

#include "core/HandleRecords.h"
#include "core/MediaServices.h"
#include "data/WorldObjectRecords.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"

namespace {

// A font of a resource set as the text blocks draw with it.
class ResourceTextFont : public ITextFont {
public:
    // The font is borrowed, not owned: the wrapper holds a plain pointer, so the font has to
    // outlive every wrapper made for it.
    explicit ResourceTextFont(Font* font) : font_(font) {}
    void Render(float x, float y, const std::wstring& text) override { font_->Render(x, y, 0, std::wstring_view(text)); }
    uint32_t GetColor() override { return font_->GetColor(); }
    void SetColor(uint32_t colour) override { font_->SetColor(colour); }
    float GetScale() override { return font_->GetScale(); }
    void SetScale(float scale) override { font_->SetScale(scale); }
    // Answered from the wrapper's own copy, which starts at 0, so a rotation given straight to the
    // font does not show up here.
    float GetRotation() override { return rotation_; }
    void SetRotation(float rotation) override {
        rotation_ = rotation;
        font_->SetRotation(rotation);
    }

private:
    Font* font_;
    float rotation_ = 0;
};

}  // namespace

// Wraps a font on the first request for its name and answers the stored wrapper afterwards. The
// store's shared pointer keeps the raw pointer returned here valid. An empty name or a missing
// resource set gives null, and a failed look-up is not stored, so the next request asks the
// resources again.
ITextFont* ResourceFontSource::GetTextFont(const std::string& name) {
    if (auto it = store_.find(name); it != store_.end()) return it->second.get();
    Font* font = name.empty() || !resources_ ? nullptr : resources_->GetFont(name.c_str());
    if (!font) return nullptr;
    auto wrapped = std::make_shared<ResourceTextFont>(font);
    store_[name] = wrapped;
    return wrapped.get();
}

std::shared_ptr<CTextBlock> LayOutStaticText(const StaticText& text, ITextFontSource* fonts) {
    auto block = std::make_shared<CTextBlock>();
    block->key = text.text;
    block->fontName = text.font;
    block->offset = text.pos;
    block->width = text.size.x;
    block->height = text.size.y;
    block->rotation = text.angle;
    block->scale = text.scale;
    block->alignText = text.align;
    block->colourText = text.color;
    block->layoutInt = text.text_effect;
    block->layoutFloat = text.time_effect;
    // Comes last, when the block already holds its text, font name and layout values.
    ReplaceUserName(*block, fonts);
    return block;
}
