// The software cursor chosen by kind (arrow, hand, magnifier, transition arrow, numbered special
// cursors): the kind becomes a sprite of the common resources that the cursor container draws at
// the mouse. It also carries a sprite drawn with the cursor while an interface item is dragged.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

class EngineGuiObject;
class Font;
class PolledInput;
class Sprite;

class GameCursor {
public:
    using SpriteLookup = std::function<Sprite*(const std::string& name)>;
    using FontLookup = std::function<Font*(const std::string& name)>;
    static constexpr int kKinds = 21;

    GameCursor();
    ~GameCursor();

    // Takes every cursor kind's sprite and "fnt_main" from the common resources; with
    // makeContainer the container that draws the cursor is made and started, polling `input`
    // (null: the engine's own; not owned). False without resources.
    bool Init(const SpriteLookup& sprites, const FontLookup& fonts, bool makeContainer,
              PolledInput* input = nullptr);
    // 0 shows kind 1, -1 clears the sprite; any kind shows the default arrow while the
    // conversation dialog is up and inactive.
    void SetGameCursor(int kind);
    // The sprite carried with the cursor (null clears it) and its offset from the mouse, kept in
    // whole pixels.
    void SetAttachment(Sprite* sprite) { attached_ = sprite; }
    void SetAttachmentOffset(float x, float y) { offsetX_ = static_cast<int>(x), offsetY_ = static_cast<int>(y); }
    // Releases the container and forgets the font and every sprite, the carried one included.
    void Reset();

    // The container's frame: the mouse position and the drawing of the current sprite.
    void Update(float dt);
    void Render();
    // The loading screen's thread: the current sprite drawn at (x, y), which the container keeps
    // as its mouse position.
    void RenderAt(float x, float y);
    // The carried sprite at the mouse (design coordinates) plus the attachment offset; nothing
    // without one.
    void RenderAttachment(float mouseX, float mouseY);

    Sprite* CurrentSprite() const { return current_; }
    int CurrentKind() const { return kind_; }
    Sprite* Attachment() const { return attached_; }
    int AttachmentOffsetX() const { return offsetX_; }
    int AttachmentOffsetY() const { return offsetY_; }

private:
    struct Entry {
        std::string name;
        Sprite* sprite = nullptr;
        bool flag = true;
    };

    std::unique_ptr<EngineGuiObject> container_;
    Sprite* current_ = nullptr;
    std::string fontName_;
    Font* font_ = nullptr;
    std::array<Entry, kKinds> entries_;
    int kind_ = 0;
    Sprite* attached_ = nullptr;
    int offsetX_ = 0, offsetY_ = 0;
};

extern GameCursor g_GameCursor;

// The kind's cursor on the global cursor (the form controls, games and dialogs call).
void SetGameCursor(int kind);
void SetCursorAttachment(Sprite* sprite);
