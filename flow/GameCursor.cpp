// The game cursor; see GameCursor.h.
#include "flow/GameCursor.h"

#include "core/DebugDraw.h"
#include "data/Vocabulary.h"
#include "engine/media/EngineGui.h"
#include "flow/PlayHost.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"

GameCursor g_GameCursor;

namespace {

constexpr int kConversationLayout = 2;

bool ConversationBlocksCursor() {
    // The manager can be absent here, in which case nothing blocks the cursor and the requested
    // kind goes through.
    CGuiManager* gui = GuiManagerIfAlive();
    CBaseGui* dialog = gui ? gui->GetDialog(kConversationLayout, "dialog_dialogs") : nullptr;
    return dialog && dialog->IsVisible() && !GetPlayHost().ConversationDialogActive();
}

}  // namespace

GameCursor::GameCursor() = default;

GameCursor::~GameCursor() = default;

bool GameCursor::Init(const SpriteLookup& sprites, const FontLookup& fonts, bool makeContainer,
                      PolledInput* input) {
    if (!sprites) return false;
    // A name the lookup doesn't find leaves a null sprite in its entry, and Init still returns
    // true; choosing that kind then shows no sprite.
    for (int i = 0; i < kKinds; ++i) entries_[i] = {CursorSpriteNames[i], sprites(CursorSpriteNames[i]), true};
    fontName_ = "fnt_main";
    font_ = fonts ? fonts(fontName_) : nullptr;
    if (makeContainer) {
        container_ = std::make_unique<EngineGuiObject>(input);
        container_->FocusControl(0);
        container_->BeginEnter();
    }
    return true;
}

void GameCursor::SetGameCursor(int kind) {
    // This swap comes before the dialog test, so entry 0 is reached only through that test: a
    // request for 0 shows entry 1, while a request for 5 during a blocking dialog shows entry 0
    // and CurrentKind() then gives 0. The requested 5 isn't kept, so the caller has to set it
    // again afterwards.
    if (kind == 0) kind = 1;
    if (kind == -1) {
        current_ = nullptr;
    } else {
        if (ConversationBlocksCursor()) kind = 0;
        // A kind outside 0 to 20, such as 21, gives a null sprite but is still recorded in kind_.
        current_ = kind >= 0 && kind < kKinds ? entries_[kind].sprite : nullptr;
    }
    if (container_) container_->SetCursorSprite(current_);
    kind_ = kind;
}

void GameCursor::Reset() {
    container_.reset();
    current_ = nullptr;
    font_ = nullptr;
    attached_ = nullptr;
    for (Entry& entry : entries_) entry.sprite = nullptr;
}

void GameCursor::Update(float dt) {
    if (container_) container_->Update(dt);
}

void GameCursor::Render() {
    if (container_) container_->Render();
}

void GameCursor::RenderAt(float x, float y) {
    if (!container_) return;
    container_->SetMousePos(x, y);
    container_->Render();
}

void GameCursor::RenderAttachment(float mouseX, float mouseY) {
    if (attached_) RenderSprite(attached_, mouseX + offsetX_, mouseY + offsetY_, 0, 1, 1, nullptr);
}

void SetGameCursor(int kind) { g_GameCursor.SetGameCursor(kind); }

void SetCursorAttachment(Sprite* sprite) { g_GameCursor.SetAttachment(sprite); }
