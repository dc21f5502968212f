// The multi-line text block of the dialogs: an edit field whose text is word-wrapped into the
// text rectangle, with the heart (U+2665) as a forced line break, colour ranges spread over the
// lines, a cache of laid-out texts, scrolling by the mouse wheel, and a picture shown in place of
// the text.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gui/EditField.h"

class Sprite;

constexpr wchar_t kRichTextLineBreak = 0x2665;
// The cache of laid-out texts is emptied when it reaches this many entries.
constexpr size_t kRichTextCacheLimit = 256;

// One laid-out line: its text and its colour ranges, counted from the line's first character.
struct TextLine {
    std::wstring text;
    std::vector<ColorRange> ranges;
};

class CRichText : public CEditField {
public:
    CRichText();

    void Render() override;
    void Update(float dt) override;
    void DrawSelf(const CRenderContext* ctx) override;
    bool LoadParams() override;
    CBaseGui* Clone() override;
    void CloneWithName(const char* cloneName, CBaseGui** clone) override;
    void SetVisible(bool v) override;
    void SetText(const std::wstring& t) override;

    // The text's offset inside the control, kept through later LoadParams calls (which otherwise
    // read it from "text_dx" and "text_dy"). The line spacing is CText::SetLineSpacing.
    void SetTextOffset(const engVector& offset);

    // The picture drawn instead of the text: a sprite of the registry's resources; false (and no
    // picture) for a name without one.
    bool SetPicture(const std::string& spriteName);
    Sprite* GetPicture() const { return picture; }
    // Lays the text out into `lines` (from the cache for texts of five or more characters).
    void LayoutLines();
    // Lines that fit the text rectangle (the resource font's; 0 without one).
    int GetVisibleLineCount();
    // Widest visible line and the visible lines' height with the resource font; (0, 0) without one.
    engVector GetTextSize();
    float GetTextHeight();
    // Moves the first visible line by d when the block stays filled; needs a resource font.
    void ScrollLines(int d);
    size_t CacheSize() const { return cache.size(); }

    // The height of one laid-out line: the list font's, else the resource font's height times its
    // scale; 0 without a font.
    float LineHeight() const;
    std::vector<std::string> narrowLines;  // filled by nothing; GetTextHeight counts it
    std::vector<TextLine> lines;
    int firstVisible = 0;
    Sprite* picture = nullptr;

private:
    int VisibleFor(float lineHeight) const;
    void BreakIntoLines(const std::vector<std::wstring>& words);
    void SpreadRanges();
    void RenderLines(const CRenderContext* ctx);
    void RenderPicture(const CRenderContext* ctx);
    void StartLineEffect();
    void CopyRichSettings(const CRichText& source);

    // By the text alone: a text seen before keeps its lines after the size or the font changed.
    std::map<std::wstring, std::vector<TextLine>> cache;
    std::optional<engVector> keptTextOffset;  // given by SetTextOffset
};

// The words of a rich text: spaces separate, each heart is a word of its own, nothing is empty.
std::vector<std::wstring> SplitRichTextWords(const std::wstring& text);
