/*
 * Builds a tree of widgets from XML, finds the one under the pointer and draws the tree. Load and
 * LoadChildren call each other down the nesting, and each widget keeps its place and angle
 * relative to its parent. UpdateHover, called on the root, leaves its result in state and hovered.
 * FindHovered, UpdateCursor and Render read those two, so they show the pointer position of the
 * last UpdateHover.
 */
#include "dialogs/NotepadWidget.h"

#include <algorithm>
#include <cmath>

#include "core/DebugDraw.h"
#include "core/SpriteHitTest.h"
#include "data/Vocabulary.h"
#include "data/WorldObjectRecords.h"
#include "engine/files/GameLog.h"
#include "engine/resources/ResourceManager.h"
#include "engine/text/Localization.h"
#include "gui/GuiHost.h"
#include "gui/TextBox.h"
#include "world/StaticTextLayout.h"
#include "xml/Binding.h"

namespace {

// Angles in the data are in degrees and are kept in radians: 90 becomes about 1.5708.
constexpr float kWidgetDegrees = 3.1415927f / 180;

// The element's text; `fallback` when the element is missing or its text empty.
std::string WidgetText(const pugi::xml_node& element, const char* child, const std::string& fallback) {
    const char* text = element.child(child).text().as_string();
    return *text ? std::string(text) : fallback;
}

// A missing element or attribute reads as 0, so a text without "pos_offset" sits at the widget's
// own position.
engVector WidgetPoint(const pugi::xml_node& element) {
    return {element.attribute("x").as_float(), element.attribute("y").as_float()};
}

// The text box's whole-number extent of a size the data gives: a size that is not finite is 0, and
// one beyond a screen many times over is held at 1048576 (the conversion would be undefined).
int NotepadTextExtent(float value) {
    if (!std::isfinite(value)) return 0;
    // The cast drops the fraction: 120.9 becomes 120.
    return static_cast<int>(std::clamp(value, -1048576.0f, 1048576.0f));
}

}  // namespace

NotepadWidget::NotepadWidget() { LiveWidgets().insert(this); }

// Children go first, each taking itself out of the live set, and then this widget follows. The
// text box is a plain pointer owned here, so it has to be deleted by hand.
NotepadWidget::~NotepadWidget() {
    DeleteChildren();
    LiveWidgets().erase(this);
    CBaseGui::DeleteControl(textBox);
}

// The set is built at the first call, so it exists even for a widget made during static
// initialization. It only lists widgets and does not own them.
std::set<NotepadWidget*>& NotepadWidget::LiveWidgets() {
    static std::set<NotepadWidget*> live;
    return live;
}

WidgetStyle NotepadWidget::ParseStyle(const std::string& text) {
    WidgetStyle bits = 0;
    const struct {
        const char* word;
        WidgetStyle bit;
    } words[] = {{"WS_IGNOREINTERSECT", kWidgetIgnoreIntersect},
                 {"WS_OPENVIEWER", kWidgetOpenViewer},
                 {"WS_PLAYMOVIE", kWidgetPlayMovie},
                 {"WS_RESOURCE", kWidgetResource},
                 {"WS_ACTIVATE_WIDGET", kWidgetActivateWidget}};
    // Words are found as substrings, so their order and separators do not matter and unknown words
    // are ignored: "WS_RESOURCE|WS_PLAYMOVIE" sets two bits.
    for (const auto& w : words)
        if (text.find(w.word) != std::string::npos) bits |= w.bit;
    return bits;
}

void NotepadWidget::Load(const pugi::xml_node& element, const NotepadWidgetSource& source, int depth) {
    name = element.attribute("name").as_string();
    // A "name" child that is not empty wins over the attribute of the same name.
    name = WidgetText(element, "name", name);
    // The position has to be read before the "text" element, because SetText places the text box
    // from GetAbsolutePosition.
    if (pugi::xml_node pos = element.child("pos")) {
        const engVector p = WidgetPoint(pos);
        x = p.x, y = p.y;
    }
    if (const std::string angle = WidgetText(element, "angle", ""); !angle.empty())
        rotation = static_cast<float>(std::atof(angle.c_str())) * kWidgetDegrees;
    if (const std::string words = WidgetText(element, "style", ""); !words.empty()) style = ParseStyle(words);
    cursor = WidgetText(element, "cursor", cursor);
    for (pugi::xml_node spriteNode : element.child("sprites").children("sprite")) {
        const std::string spriteName = spriteNode.text().as_string();
        Sprite* sprite = source.resources && !spriteName.empty() ? source.resources->GetSprite(spriteName.c_str()) : nullptr;
        // Sprites that are not found take no slot, and state is an index into this list: if the
        // second of three names is missing, the third sprite answers to state 1.
        if (sprite) stateSprites.push_back(sprite);
    }
    sound = element.child("sound").text().as_string();
    if (pugi::xml_node text = element.child("text")) LoadText(text);
    for (pugi::xml_node param : element.child("parameters").children("param"))
        if (*param.text().as_string()) parameters.push_back(param.text().as_string());
    if (pugi::xml_node list = element.child("static_text_list")) LoadStaticTexts(list, source);
    for (pugi::xml_node childs : element.children("childs")) LoadChildren(childs, source, depth);
}

void NotepadWidget::LoadText(const pugi::xml_node& text) {
    const std::string angle = WidgetText(text, "rotate", "");
    // Without "rotate" the text keeps its present angle. The widget's own rotation is not added to
    // it.
    const float textAngle = angle.empty() ? textRotation : static_cast<float>(std::atof(angle.c_str())) * kWidgetDegrees;
    textRotation = textAngle;
    SetText(text.child("default_text").text().as_string(), text.child("font").text().as_string(),
            text.child("style").text().as_string(), WidgetPoint(text.child("size")), WidgetPoint(text.child("pos_offset")),
            textAngle);
}

void NotepadWidget::LoadStaticTexts(const pugi::xml_node& list, const NotepadWidgetSource& source) {
    std::vector<StaticText> records;
    pugi::BindingOf<std::vector<StaticText>>().FromXml(list, &records);
    // Serves as the font map for this list alone when the source brings none. It is declared
    // before the font source that is given it, so it outlives that source.
    std::map<std::string, std::shared_ptr<ITextFont>> ownFonts;
    ResourceFontSource fonts(source.resources, source.fonts ? *source.fonts : ownFonts);
    for (const StaticText& record : records)
        if (std::shared_ptr<CTextBlock> block = LayOutStaticText(record, &fonts)) staticTexts.push_back(*block);
}

void NotepadWidget::LoadChildren(const pugi::xml_node& childs, const NotepadWidgetSource& source, int depth) {
    for (pugi::xml_node element : childs.children("widget")) {
        // Bounds the recursion between Load and LoadChildren. If the limit were 3 and the root at
        // depth 0, widgets at depths 0, 1 and 2 would be made. The return skips the rest of this
        // "childs" block, so the block logs one line however many widgets it has.
        if (depth + 1 >= kMaxDepth) {
            LogGame("Widget file %s: widgets below %s nest deeper than %d levels and are skipped", source.path.c_str(),
                    name.c_str(), kMaxDepth);
            return;
        }
        auto child = std::make_unique<NotepadWidget>();
        // The parent must be set before Load, since placing the child's text already walks up the
        // parents. The pointer taken next stays good after the move, because the list owns the
        // widget on the heap and growing the list does not move it.
        child->parent = this;
        NotepadWidget* made = child.get();
        children.push_back(std::move(child));
        made->Load(element, source, depth + 1);
    }
}

void NotepadWidget::SetText(const std::string& token, const std::string& font, const std::string& textStyle,
                            const engVector& size, const engVector& offset, float rotationRadians) {
    textToken = token;
    // The box is made at the first text and reused by later calls.
    if (!textBox) textBox = new CTextBox();
    textBox->SetParamValue("font", font.c_str());
    textBox->SetStyleFlags(textStyle);
    textBox->layoutBounds.right = NotepadTextExtent(size.x);
    textBox->layoutBounds.bottom = NotepadTextExtent(size.y);
    textBox->SetSize(static_cast<float>(textBox->layoutBounds.right), static_cast<float>(textBox->layoutBounds.bottom));
    textBox->LoadParams();
    textBox->SetText(GetLocalization().GetText(token.c_str()));
    // The place is worked out once, here. Neither RefreshText nor Render moves the box, so a
    // widget moved later needs SetText again for its text to follow.
    const engVector at = GetAbsolutePosition() + offset;
    textBox->SetPosition(at.x, at.y);
    textBox->SetRotation(rotationRadians);
}

// An inactive widget shows a single space. The token given here is not stored, so textToken keeps
// the one from SetText.
void NotepadWidget::RefreshText(const std::string& token) {
    if (!textBox) return;
    textBox->SetText(active ? GetLocalization().GetText(token.c_str()) : std::wstring(L" "));
}

// Positions are plainly added, and a parent's rotation does not turn its children's offsets: a
// child at (10, 0) of a parent at (100, 50) is at (110, 50) at any angle.
engVector NotepadWidget::GetAbsolutePosition() const {
    engVector own{x, y};
    return parent ? parent->GetAbsolutePosition() + own : own;
}

float NotepadWidget::GetAbsoluteRotation() const { return parent ? parent->GetAbsoluteRotation() + rotation : rotation; }

// A state beyond the sprites that were loaded gives null, and the widget is then neither drawn nor
// hit.
Sprite* NotepadWidget::StateSprite() const {
    return state >= 0 && state < static_cast<int>(stateSprites.size()) ? stateSprites[state] : nullptr;
}

bool NotepadWidget::HitTest(const engVector& point) {
    Sprite* sprite = StateSprite();
    if (!active || !enabled || !sprite) return false;
    const engVector at = GetAbsolutePosition();
    const float r = GetAbsoluteRotation(), dx = point.x - at.x, dy = point.y - at.y;
    // Turns the pointer back by the widget's angle into the sprite's unrotated space, then adds
    // the hot spot. With a turn of 90 degrees, a point 10 below the widget's position (dx 0, dy
    // 10) becomes (10, 0) before the hot spot is added.
    const engVector local{std::cos(r) * dx + std::sin(r) * dy + sprite->hotX, std::cos(r) * dy - std::sin(r) * dx + sprite->hotY};
    // Within the sprite's own rectangle of its texture, so an atlas neighbour never counts.
    return TestSpritePixelHitInRect(sprite, local + engVector{sprite->texX, sprite->texY}, 0, 0, false, 0, 0);
}

// Children are asked before their parent and in list order, so the first hit wins. The walk goes
// on after a hit in order to reset the remaining widgets to normal. An inactive or disabled widget
// is left as it is, with its whole subtree.
void NotepadWidget::ApplyHover(const engVector& point, NotepadWidget*& found) {
    if (!active || !enabled) return;
    for (auto& child : children) child->ApplyHover(point, found);
    // Such a widget is never hit itself, but its children have already been tested.
    if (Has(kWidgetIgnoreIntersect)) return;
    if (found) {
        state = StateNormal, hovered = false;
    } else if (HitTest(point)) {
        state = StateHovered, hovered = true;
        found = this;
    } else {
        state = StateNormal, hovered = false;
    }
}

void NotepadWidget::UpdateHover(const engVector& point) {
    if (!active || !enabled) return;
    NotepadWidget* found = nullptr;
    ApplyHover(point, found);
    if (found || Has(kWidgetIgnoreIntersect)) return;
    // Nothing hovered: the root is tested once more on its own.
    if (HitTest(point)) {
        state = StateHovered, hovered = true;
    } else {
        state = StateNormal, hovered = false;
    }
}

// Searches children first, as ApplyHover does, so a hovered child is returned ahead of its parent.
// An inactive or disabled widget hides its whole subtree.
NotepadWidget* NotepadWidget::FindHovered() {
    if (!active || !enabled) return nullptr;
    for (auto& child : children)
        if (NotepadWidget* hit = child->FindHovered()) return hit;
    return hovered ? this : nullptr;
}

void NotepadWidget::UpdateCursor() {
    if (!active) return;
    for (auto& child : children) child->UpdateCursor();
    // A widget that is not hovered leaves the cursor alone, so with nothing hovered no cursor is
    // set here.
    if (!hovered) return;
    // A name that is no cursor sprite (or none) switches the software cursor off.
    GetGuiHost().SetGameCursor(cursor.empty() ? -1 : FindGameCursorIndex(cursor), 0, false);
}

void NotepadWidget::Render() {
    if (Sprite* sprite = StateSprite()) {
        const engVector at = GetAbsolutePosition();
        RenderSprite(sprite, at.x, at.y, GetAbsoluteRotation(), 1, 1, nullptr);
    }
    if (textBox) textBox->Render();
    // Children are drawn last and so lie over their parent's sprite and text.
    for (auto& child : children) child->Render();
}

// The list owns the children, so this destroys the whole subtree, and pointers kept to any widget
// in it are no longer valid.
void NotepadWidget::DeleteChildren() { children.clear(); }
