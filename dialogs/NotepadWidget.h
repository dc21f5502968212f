// One node of a widget notepad page: a picture with states (not found, normal, hovered), an
// optional text box, a cursor, a sound, parameters and static texts, with children drawn and hit
// relative to it. Its style bits decide what a click on it does.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/HandleRecords.h"
#include "engine/util/engVector.h"

class CTextBox;
class ITextFont;
class ResourceManager;
class Sprite;

using WidgetStyle = uint64_t;
constexpr WidgetStyle kWidgetIgnoreIntersect = 1;  // "WS_IGNOREINTERSECT"
constexpr WidgetStyle kWidgetOpenViewer = 2;       // "WS_OPENVIEWER"
constexpr WidgetStyle kWidgetPlayMovie = 4;        // "WS_PLAYMOVIE"
constexpr WidgetStyle kWidgetResource = 8;         // "WS_RESOURCE"
constexpr WidgetStyle kWidgetActivateWidget = 16;  // "WS_ACTIVATE_WIDGET"

// What a widget file's reading shares: the resource set, the fonts of its static texts.
struct NotepadWidgetSource {
    ResourceManager* resources = nullptr;
    std::map<std::string, std::shared_ptr<ITextFont>>* fonts = nullptr;
    std::string path;  // for the log
};

class NotepadWidget {
public:
    // The deepest nesting of "childs" read; deeper widgets are skipped with one log line.
    static constexpr int kMaxDepth = 32;
    enum State { StateNotFound = 0, StateNormal = 1, StateHovered = 2 };

    NotepadWidget();
    ~NotepadWidget();
    NotepadWidget(const NotepadWidget&) = delete;
    NotepadWidget& operator=(const NotepadWidget&) = delete;

    // Every widget alive, of every notepad.
    static std::set<NotepadWidget*>& LiveWidgets();

    void Load(const pugi::xml_node& element, const NotepadWidgetSource& source, int depth = 0);
    static WidgetStyle ParseStyle(const std::string& text);
    void SetText(const std::string& token, const std::string& font, const std::string& style, const engVector& size,
                 const engVector& offset, float rotationRadians);
    void RefreshText(const std::string& token);
    engVector GetAbsolutePosition() const;
    float GetAbsoluteRotation() const;
    bool HitTest(const engVector& point);
    // Children first; `found` is the hovered widget of the pass so far.
    void ApplyHover(const engVector& point, NotepadWidget*& found);
    void UpdateHover(const engVector& point);
    NotepadWidget* FindHovered();
    void UpdateCursor();
    void Render();
    const std::string& GetSound() const { return sound; }
    const std::string& GetTextToken() const { return textToken; }
    void DeleteChildren();
    bool Has(WidgetStyle bit) const { return (style & bit) != 0; }
    Sprite* StateSprite() const;

    float textRotation = 0;
    std::string name;
    std::string textToken;
    std::vector<Sprite*> stateSprites;
    int state = StateNormal;
    bool active = true;
    bool enabled = true;
    bool hovered = false;
    float x = 0, y = 0;
    float rotation = 0;
    WidgetStyle style = 0;
    NotepadWidget* parent = nullptr;
    std::vector<std::unique_ptr<NotepadWidget>> children;
    std::vector<std::string> parameters;
    std::string cursor;
    CTextBox* textBox = nullptr;  // owned
    std::vector<CTextBlock> staticTexts;
    std::string sound;

private:
    void LoadText(const pugi::xml_node& text);
    void LoadStaticTexts(const pugi::xml_node& list, const NotepadWidgetSource& source);
    void LoadChildren(const pugi::xml_node& childs, const NotepadWidgetSource& source, int depth);
};
