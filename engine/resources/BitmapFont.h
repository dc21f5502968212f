// A bitmap font from an XML description (line height, texture pages, glyphs with offsets and
// advances, kerning pairs), and the global font list that names these fonts.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/EngineTypes.h"
#include "engine/util/engVector.h"

class BitmapFont;
class Engine;
class Sprite;

// A text laid out over a bitmap font; the font tells it when the font goes away.
class BitmapFontUser {
public:
    virtual ~BitmapFontUser() = default;
    // The font is being destroyed: drop every reference to it.
    virtual void OnFontReleased(BitmapFont* font) = 0;
};

struct BitmapGlyph {
    BitmapGlyph() = default;
    BitmapGlyph(const BitmapGlyph&) = delete;
    BitmapGlyph& operator=(const BitmapGlyph&) = delete;
    ~BitmapGlyph();

    HTEXTURE texture = nullptr;     // the page's texture, not owned
    uint32_t id = 0;
    float x = 0, y = 0, width = 0, height = 0;  // texels in the page
    float hotX = 0, hotY = 0;       // minus the description's offsets
    float xadvance = 0;
    Sprite* sprite = nullptr;       // owned; null for a glyph on no page
    int alpha = 255;                // 255: the caller's alpha is used
};

class BitmapFont {
public:
    explicit BitmapFont(const char* path);
    ~BitmapFont();
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    bool Load(const char* path);
    // Why the last Load made no font ("can't be read: file not found.", "is not valid XML: ..."),
    // empty when it read the file.
    const std::string& LoadProblem() const { return loadProblem_; }
    // One line at the position (design coordinates), turned by angle; no kerning in drawing.
    void RenderText(std::wstring_view text, float x, float y, float angle = 0, const int* alpha = nullptr,
                    const float* rotation = nullptr);
    // Advances and kerning times the factor (the font's scale is not applied).
    float GetTextWidth(std::wstring_view text, float factor = 1) const;
    const BitmapGlyph* GetGlyph(uint32_t code) const;
    void SetScale(float x, float y) { scaleX = x, scaleY = y; }
    // The scale vector SetScale writes (text is measured at it by the rich text and the text box).
    engVector GetScale() const { return {scaleX, scaleY}; }
    // value x base (vertical) or x lineHeight.
    float ScaleValue(float value, bool vertical) const { return value * (vertical ? base : lineHeight); }
    void SetDrawColor(uint32_t c) { drawColor = c; }
    uint32_t GetDrawColor() const { return drawColor; }
    void AddUser(BitmapFontUser* text) {
        if (text) users.insert(text);
    }
    void RemoveUser(BitmapFontUser* text) {
        if (text) users.erase(text);
    }

    float lineHeight = 0, base = 0;
    float scaleX = 1, scaleY = 1;
    std::vector<HTEXTURE> pages;  // owned
    std::map<uint32_t, std::unique_ptr<BitmapGlyph>> glyphs;
    std::string path;
    std::set<BitmapFontUser*> users;  // told on destruction
    uint32_t drawColor = 0xFFFFFFFF;
    std::map<uint32_t, std::map<uint32_t, int>> kernings;

private:
    void Clear();
    // Logs "Font <file> <problem>" and answers false.
    bool LogFontProblem(const char* file, const char* problem);
    // The kerning amount between text[i] and text[i + 1] when both have glyphs.
    float Kerning(std::wstring_view text, size_t i) const;
    Engine* engine_ = nullptr;
    std::string loadProblem_;
};

// The named fonts of "Data/Scripts/fonts/fonts.xml"; fonts are made on first request.
class FontList {
public:
    struct Entry {
        std::string name, path;
        std::unique_ptr<BitmapFont> font;
    };

    // The global list, made and loaded on the first call.
    static FontList* Create();
    static FontList* Instance();
    static void Destroy();

    bool Load();
    bool Load(const char* file);
    // By name or path; an unlisted readable file is added under its path. Null otherwise, with a
    // line in the engine log (once per name) when `reportMiss`: a caller that looks elsewhere next
    // (the resource fonts) asks without it and reports a miss of both itself.
    BitmapFont* Get(const char* name, bool reportMiss = true);
    const std::vector<std::unique_ptr<Entry>>& Entries() const { return entries_; }

private:
    std::vector<std::unique_ptr<Entry>> entries_;
    std::string file_;
    std::set<std::string> failed_;    // unlisted names that named no readable file
    std::set<std::string> reported_;  // the misses already logged
};

// The font of the global list, null before the list exists.
BitmapFont* GetFont(const char* name);
// The same without a log line for a miss, for callers that try the resource fonts next.
BitmapFont* FindListedFont(const char* name);
