// Small framed text boxes (tool tips) drawn over everything near the pointer or at a point. Each
// kind is declared once in "PopupDialogs.xml" (a nine-piece frame cut from one sprite's texture, a
// font, margins, decoration sprites). Any code asks for a box during its frame; the frame render
// draws the requested box once and clears the request, so a box stays only while it is asked for.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/EngineTypes.h"
#include "data/InterfaceRecords.h"

class Sprite;

// The text drawing a kind uses: a font of the global list or a resource font.
class PopupFont {
public:
    virtual ~PopupFont() = default;
    // Width and height of the text at scale 1 (lines counted by the caller).
    virtual float TextWidth(const std::wstring& text) = 0;
    virtual float LineHeight() = 0;
    virtual void Render(float x, float y, const std::wstring& text, float scale) = 0;
};

// Where the controller finds its file, sprites and fonts (the program's resources by default).
struct PopupResources {
    // The file's bytes; false when it is not there.
    std::function<bool(const char* path, std::string* bytes)> readFile;
    // The sprite's texture and the texture's size; false when the sprite is missing.
    std::function<bool(const std::string& sprite, HTEXTURE* texture, float* width, float* height)> frameSprite;
    std::function<std::unique_ptr<PopupFont>(const std::string& font)> font;
    std::function<Sprite*(const std::string& sprite)> decorSprite;
    std::function<void(float* x, float* y)> mousePos;
    std::function<std::wstring(const std::string& token)> localize;
    // The design screen size the boxes keep inside, asked at each placement (the game parameters
    // set it after the resources are installed); 1024 x 768 without it.
    std::function<void(float* width, float* height)> designSize;
};

// One kind of box: its record (CPopupDialog) and what is built and drawn from it.
class PopupKind {
public:
    explicit PopupKind(CPopupDialog desc) : desc_(std::move(desc)), decorHandles_(desc_.additional_sprites.size()) {}
    // Texture columns and rows of the nine quads, colours, z and blend mode.
    void BuildFrame(HTEXTURE texture, float width, float height);
    void SetFont(std::unique_ptr<PopupFont> font) { font_ = std::move(font); }
    // One frame's drawing at p with text t (grow-in over 0.2 s when the text changes).
    void Draw(const engVector& p, const std::wstring& t, float dt, const PopupResources& resources);
    void ClearShownText() { shown_.clear(); }

    const CPopupDialog& Desc() const { return desc_; }

private:
    void Layout(const std::wstring& t, const PopupResources& resources);
    void Place(float textWidth, float textHeight, const PopupResources& resources);

    CPopupDialog desc_;
    std::vector<Sprite*> decorHandles_;  // looked up by name on the first draw
    Quad quads_[9];
    std::unique_ptr<PopupFont> font_;
    engVector position_;
    std::wstring shown_;
    float grow_ = 1.0f;
    engVector textPosition_;
    engRect frameRect_;
    engVector anchor_;
};

class PopupController {
public:
    static constexpr const char* kFile = "Data/Gui/Dialogs/Popup_Dialog/PopupDialogs.xml";

    explicit PopupController(const PopupResources& resources) : resources_(resources) {}
    // Reads the kinds from the file and builds their frames; false when the file is missing or
    // unreadable (why in *failure).
    bool Load(std::string* failure);

    void SetText(const std::string& name, const std::string& token);
    void Show(const std::string& name, const std::wstring& token);
    void SetTextWithOffset(const std::string& name, const std::string& token, float dx, float dy);
    void ShowWithOffset(const std::string& name, const std::wstring& token, float dx, float dy);
    // "kind" or "kind|token": at the mouse, or at (x, y).
    void ShowAt(const std::string& request);
    void ShowAtPosition(const std::string& request, float x, float y);
    // Draws the requested kind and clears the request (once a frame).
    void Render();
    void Render(float dt);

    PopupKind* FindKind(const std::string& name);

private:
    // The kind's font; a name that gives none is logged once.
    std::unique_ptr<PopupFont> MakeKindFont(const CPopupDialog& d);
    void RequestPopup(const std::string& request, const engVector& at);
    engVector Mouse() const;

    PopupResources resources_;
    std::vector<std::unique_ptr<PopupKind>> kinds_;
    std::string requestName_;
    engVector requestPosition_;
    std::wstring requestText_;
};

// The program's controller, made and loaded on first use; null while the file cannot be read
// (every call tries again; the failure is logged once).
PopupController* GetPopupController();
void DestroyPopupController();
// The resources later controllers are made with (the program installs its own at start-up).
void SetPopupResources(const PopupResources& resources);
