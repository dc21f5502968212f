/*
 * Wraps the control's text into `lines` and draws the part of them that fits the text rectangle.
 * LayoutLines is the centre: it splits the text into words, fills lines with them, spreads the
 * colour ranges over the lines and caches the result by text. Setting the text or the visibility
 * lays out again and restarts the text effect from the new lines, and both drawing paths lay out
 * before they draw. Scrolling only moves `firstVisible`, the index of the line drawn at the top.
 */
#include "gui/RichText.h"

#include <algorithm>
#include <functional>

#include "core/DebugDraw.h"
#include "core/RenderContext.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/BitmapFont.h"
#include "engine/resources/Font.h"
#include "gui/GuiHost.h"

// A word is stored only when it has characters, so runs of spaces collapse while each heart stays:
// "a  b♥♥c" gives a, b, ♥, ♥, c.
std::vector<std::wstring> SplitRichTextWords(const std::wstring& text) {
    std::vector<std::wstring> words;
    std::wstring word;
    auto flush = [&] {
        if (!word.empty()) words.push_back(word);
        word.clear();
    };
    for (wchar_t c : text) {
        if (c == L' ') {
            flush();
        } else if (c == kRichTextLineBreak) {
            flush();
            words.emplace_back(1, kRichTextLineBreak);
        } else {
            word += c;
        }
    }
    flush();
    return words;
}

CRichText::CRichText() = default;

// The picture pointer is shared with the source, not duplicated. The laid-out lines and the cache
// come along, so the copy can draw texts it has seen without wrapping them again.
void CRichText::CopyRichSettings(const CRichText& s) {
    CopyTextSettings(s);
    caretText = s.caretText;
    autoEdit = s.autoEdit;
    endEditOnOutsideClick = s.endEditOnOutsideClick;
    blinkCounter = s.blinkCounter;
    narrowLines = s.narrowLines;
    lines = s.lines;
    firstVisible = s.firstVisible;
    picture = s.picture;
    cache = s.cache;
    keptTextOffset = s.keptTextOffset;
}

CBaseGui* CRichText::Clone() {
    auto* copy = new CRichText();
    copy->CopyFrom(*this);
    copy->CopyRichSettings(*this);
    CopyChildrenTo(copy);
    return copy;
}

// The object is made here, before the base call, so that `*clone` already holds a CRichText when
// CEditField::CloneWithName runs. A `*clone` that is not null gets neither the name nor the
// settings at this level.
void CRichText::CloneWithName(const char* cloneName, CBaseGui** clone) {
    if (!clone) return;
    if (!*clone) {
        auto* copy = new CRichText();
        copy->CopyFrom(*this);
        copy->CopyRichSettings(*this);
        if (cloneName) copy->name = cloneName;
        *clone = copy;
    }
    CEditField::CloneWithName(cloneName, clone);
}

bool CRichText::LoadParams() {
    CEditField::LoadParams();
    // The base call may have read another offset from the layout, so the kept one is put back
    // after it.
    if (keptTextOffset) textOffset = *keptTextOffset;
    // Goes through SetText again so that lines and effect follow the parameters just read.
    SetText(std::wstring(GetText()));
    SetState(0);
    return true;
}

// Reads `lines`, so LayoutLines must have run for the current text first.
void CRichText::StartLineEffect() {
    std::vector<std::wstring> effectText;
    effectText.reserve(lines.size());
    for (const TextLine& line : lines) effectText.push_back(line.text);
    StartEffect(effectText);
}

void CRichText::SetText(const std::wstring& t) {
    CEditField::SetText(t);
    LayoutLines();
    StartLineEffect();
}

void CRichText::SetVisible(bool v) {
    CText::SetVisible(v);
    LayoutLines();
    StartLineEffect();
}

void CRichText::SetTextOffset(const engVector& offset) {
    keptTextOffset = offset;
    textOffset = offset;
}

bool CRichText::SetPicture(const std::string& spriteName) {
    picture = spriteName.empty() ? nullptr : GetGuiHost().FindRegistrySprite(spriteName);
    return picture != nullptr;
}

// An empty text gives no lines. The cache is asked before the fonts, so a known text gets its
// lines, with the colour ranges stored in them, even when no font is active; any other text then
// stays without lines.
void CRichText::LayoutLines() {
    lines.clear();
    if (text.empty()) return;
    Font* resourceFont = GetActiveFont();
    BitmapFont* listFont = GetActiveListFont();
    const bool cached = text.size() > 4;
    if (cached)
        if (auto it = cache.find(text); it != cache.end()) {
            lines = it->second;
            return;
        }
    if (!resourceFont && !listFont) return;
    const float oldScale = resourceFont ? resourceFont->scale : 1;
    // The resource font is measured at scale 1, so its current scale does not affect where lines
    // break; the old scale is put back once the lines are built.
    if (resourceFont && !listFont) resourceFont->SetScale(1);
    BreakIntoLines(SplitRichTextWords(text));
    SpreadRanges();
    if (resourceFont) resourceFont->SetScale(oldScale);
    if (!cached) return;
    // The whole cache is dropped at the limit, not its oldest entry: the 257th text empties it and
    // becomes its only entry.
    if (cache.size() >= kRichTextCacheLimit) cache.clear();
    cache[text] = lines;
}

// Needs an active font, which LayoutLines has checked; the list font is preferred. With a limit of
// 100, a line already 60 wide and a word of 50, the sum of 110 starts a new line.
void CRichText::BreakIntoLines(const std::vector<std::wstring>& words) {
    BitmapFont* listFont = GetActiveListFont();
    Font* resourceFont = GetActiveFont();
    auto wordWidth = [&](const std::wstring& s) {
        return listFont ? listFont->GetTextWidth(s, listFont->scaleX) : resourceFont->GetStringWidth(s);
    };
    auto lineWidth = [&](const std::wstring& s) {
        return listFont ? listFont->GetTextWidth(s, listFont->scaleY) : resourceFont->GetStringWidth(s);
    };
    const float limit = static_cast<float>(GetTextRect().right);
    std::wstring current;
    for (const std::wstring& word : words) {
        const bool lineBreak = word.size() == 1 && word[0] == kRichTextLineBreak;
        // A word that does not fit starts a new line, unless it is wider than the rectangle on its
        // own: then it stays on the line being filled and overflows.
        if (lineBreak || (lineWidth(current) + wordWidth(word) > limit && wordWidth(word) < limit)) {
            lines.push_back({current, {}});
            current.clear();
        }
        // The added space stands for the space or heart that ended the word. In "ab♥cd" the first
        // line becomes "ab " with three characters, so c is character 3 in the text and in the
        // lines counted together, which SpreadRanges relies on.
        if (!lineBreak) current += word + L' ';
    }
    // Only the last line loses its added space. It is stored even when empty, so a text ending in
    // a heart ends with an empty line.
    if (!current.empty()) current.pop_back();
    lines.push_back({current, {}});
}

// Both ends of a range are inclusive. With lines of 3 and 5 characters, the range 1 to 5 becomes 1
// to 2 on the first line and 0 to 2 on the second. The line index `at` never moves back, so the
// ranges must come in ascending order without overlap.
void CRichText::SpreadRanges() {
    std::vector<int> starts;
    int total = 0;
    for (const TextLine& line : lines) {
        starts.push_back(total);
        total += static_cast<int>(line.text.size());
    }
    const int count = static_cast<int>(lines.size());
    auto lineEnd = [&](int i) { return starts[i] + static_cast<int>(lines[i].text.size()); };
    int at = 0;
    for (const ColorRange& range : ranges) {
        while (at < count && range.first >= lineEnd(at)) ++at;
        // This range starts behind the last character, and so do the later ones in the order.
        if (at >= count) break;
        if (range.last < lineEnd(at)) {
            lines[at].ranges.push_back({range.colour, range.first - starts[at], range.last - starts[at]});
            continue;
        }
        lines[at].ranges.push_back({range.colour, range.first - starts[at], lineEnd(at) - 1 - starts[at]});
        // Lines the range runs right across are coloured from end to end; the line where it stops
        // is handled after the loop.
        for (++at; at < count && range.last >= lineEnd(at); ++at)
            lines[at].ranges.push_back({range.colour, 0, lineEnd(at) - 1 - starts[at]});
        if (at < count) lines[at].ranges.push_back({range.colour, 0, range.last - starts[at]});
    }
}

float CRichText::LineHeight() const {
    if (BitmapFont* listFont = GetActiveListFont()) return listFont->ScaleValue(listFont->scaleY, false);
    Font* resourceFont = GetActiveFont();
    return resourceFont ? resourceFont->scale * resourceFont->height : 0;
}

// A line that fits only in part is not counted: a rectangle of 100 and a line height of 30 give 3.
// Without a usable height every line counts as visible.
int CRichText::VisibleFor(float lineHeight) const {
    const int count = static_cast<int>(lines.size());
    if (lineHeight <= 0) return count;
    return std::min(count, static_cast<int>(static_cast<float>(GetTextRect().bottom) / lineHeight));
}

// Drawing uses LineHeight instead, which prefers the list font, so the two counts can differ when
// such a font is active.
int CRichText::GetVisibleLineCount() {
    Font* resourceFont = GetActiveFont();
    return resourceFont ? VisibleFor(resourceFont->scale * resourceFont->height) : 0;
}

engVector CRichText::GetTextSize() {
    Font* resourceFont = GetActiveFont();
    if (!resourceFont) return {0, 0};
    LayoutLines();
    const int visible = GetVisibleLineCount();
    float widest = 0;
    // The second bound is needed because a scrolled block may have fewer lines left than fit.
    for (int i = firstVisible; i < firstVisible + visible && i < static_cast<int>(lines.size()); ++i)
        widest = std::max(widest, resourceFont->GetStringWidth(lines[i].text));
    return {widest, resourceFont->scale * resourceFont->height * static_cast<float>(visible)};
}

float CRichText::GetTextHeight() {
    Font* resourceFont = GetActiveFont();
    return resourceFont ? resourceFont->scale * resourceFont->height * static_cast<float>(narrowLines.size()) : 0;
}

// A step that would leave the range is refused as a whole, not shortened. With 10 lines and 4
// visible the last allowed start is 6, so a step of 2 from 5 changes nothing.
void CRichText::ScrollLines(int d) {
    if (!GetActiveFont() || d == 0) return;
    const int visible = GetVisibleLineCount();
    if (firstVisible + d >= 0 && static_cast<int>(lines.size()) >= visible + firstVisible + d) firstVisible += d;
}

void CRichText::Update(float dt) {
    CEditField::Update(dt);
    // The sign is turned so that a positive wheel value moves towards the first line.
    ScrollLines(-GetGuiHost().MouseWheel());
}

// Centres the picture horizontally in the control and starts it at the control's top, both shifted
// by the text offset. The opacity comes from the control's alpha, the tint from the text colour.
void CRichText::RenderPicture(const CRenderContext* ctx) {
    const float x = position.x + static_cast<float>(layoutBounds.right - layoutBounds.left) * 0.5f -
                    picture->GetWidth() * 0.5f + textOffset.x;
    const float y = position.y + textOffset.y;
    const uint32_t colour = (static_cast<uint32_t>(alpha) << 24) | (textColour & 0x00FFFFFFu);
    if (!ctx) {
        RenderSprite(picture, x, y, 0, 1, 1, &colour);
        return;
    }
    // Only the position goes through the context's matrix; the picture itself is drawn without
    // rotation at scale 1.
    const engVector at = ctx->m.TransformPoint({x, y});
    RenderSprite(picture, at.x, at.y, 0, 1, 1, &colour);
}

void CRichText::RenderLines(const CRenderContext* ctx) {
    if (picture && (GetActiveFont() || GetActiveListFont())) {
        RenderPicture(ctx);
        return;
    }
    const int visible = VisibleFor(LineHeight());
    // RenderLine takes no ranges as an argument, so each line's own ranges are put into the member
    // while it is drawn. The ranges of the whole text must return afterwards, since the next
    // LayoutLines spreads them again.
    const std::vector<ColorRange> ownRanges = ranges;
    const int count = static_cast<int>(lines.size());
    for (int i = std::max(firstVisible, 0); i < count && i - firstVisible < visible; ++i) {
        ranges = lines[i].ranges;
        if (ctx) RenderLineInContext(ctx, lines[i].text, i - firstVisible, visible);
        else RenderLine(lines[i].text, i - firstVisible, visible);
    }
    ranges = ownRanges;
}

// Laying out on every frame is cheap for cached texts; shorter ones are wrapped anew. The base
// drawing is CAnimObject's, because the text is drawn here line by line.
void CRichText::Render() {
    LayoutLines();
    CAnimObject::Render();
    RenderLines(nullptr);
}

void CRichText::DrawSelf(const CRenderContext* ctx) {
    LayoutLines();
    CAnimObject::DrawSelf(ctx);
    RenderLines(ctx);
}
