// The world editor's level panel; see GameScenePanel.h.
#include "scenes/GameScenePanel.h"

#include <algorithm>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/Motion.h"
#include "core/TimeText.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/Animation.h"
#include "engine/gfx/Sprite.h"
#include "engine/particles/SpriteSwarm.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "engine/text/Localization.h"
#include "engine/text/Utf8.h"
#include "flow/LocationLoading.h"
#include "flow/PlayHost.h"
#include "flow/SceneManager.h"
#include "game/hidden/LevelScore.h"
#include "gui/BaseGui.h"
#include "gui/Button.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/ListBoxItem.h"
#include "gui/XDialog.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/SceneSnapshots.h"
#include "scenes/ScreenBackground.h"
#include "scenes/WorldLevels.h"
#include "world/AnimationManager.h"
#include "world/ParticleSystemHolder.h"
#include "world/WorldObjectRegistry.h"

namespace {

// Controls are found by name in this interface layer, and a missing one is skipped, so the panel
// still works with a layout that lacks some of them.
constexpr int kPanelLayer = 0;
constexpr int kPanelClick = 1;
constexpr int kPanelMainMenuKind = 1;
// Run writes the edited scene to this file, and LoadLevel reads it back when asked to reload. Both
// must use the same name.
constexpr const char* kPanelEditedScene = "game.xml";
constexpr float kPanelArrowRotation = 4.712389f;  // 3 pi / 2
// The arrow swings between -7 and 7 around its point, so one sweep covers 14 units.
constexpr float kPanelArrowBob = 7.0f;
constexpr float kPanelArrowBobSpeed = 40.0f;

// Reverses the cast made in PanelListen. Listeners hold the panel's bare address, so the panel
// must neither move nor be destroyed while they can still be called.
GameScenePanel* PanelOf(uintptr_t data) { return reinterpret_cast<GameScenePanel*>(data); }

CBaseGui* PanelControl(const char* name) {
    CGuiManager* gui = GuiManagerIfAlive();
    return gui ? gui->FindControl(kPanelLayer, name) : nullptr;
}

void PanelShow(const char* name, bool shown, bool enabled) {
    if (CBaseGui* control = PanelControl(name)) {
        control->SetVisible(shown);
        control->SetEnable(enabled);
    }
}

void PanelEnable(const char* name, bool enabled) {
    if (CBaseGui* control = PanelControl(name)) control->SetEnable(enabled);
}

// The cast gives null both for a missing control and for one that is not a button, so either is
// ignored.
void PanelButtonState(const char* name, int state) {
    if (auto* button = dynamic_cast<CButton*>(PanelControl(name))) button->SetButtonState(state);
}

// The listener is tied to the control that exists at this moment. If the control is not found
// nothing is registered, so the layout has to be loaded before this is called.
void PanelListen(const char* control, int code, GameScenePanel* panel, HubCallback callback) {
    CBaseGui* button = PanelControl(control);
    if (!button) return;
    GetEventManager().AddListener(0, code, reinterpret_cast<EventSender>(button), reinterpret_cast<uintptr_t>(panel),
                                  callback, true);
}

std::wstring PanelWord(const char* token) { return GetLocalization().GetText(token); }

Profile* PanelProfile() { return GetProfileManager().GetCurrentProfile(); }

}  // namespace

GameScenePanel::GameScenePanel() = default;

GameScenePanel::~GameScenePanel() = default;

// The text controls are looked up first because LoadLevel writes the title and the time into them.
void GameScenePanel::Init() {
    leftTime_ = PanelControl("left_time");
    score_ = PanelControl("score");
    levelText_ = PanelControl("level");
    // With no levels this is null, which LoadLevel accepts; a pending group level may still take
    // its place.
    WorldLevel* first = WorldLevels().empty() ? nullptr : &WorldLevels().front();
    LoadLevel(first, true, false, true);
    ClearDisplayLists();
    RebuildGroupLevels();
    // EndLevel shows this dialog after a passed level, and closing it is what moves the game on to
    // NextLevel.
    if (CBaseGui* splash = PanelControl("exit_splash")) {
        GetEventManager().AddListener(0, CXDialog::kDialogClosedWithResult, reinterpret_cast<EventSender>(splash),
                                      reinterpret_cast<uintptr_t>(this),
                                      [](EventSender, uintptr_t data) { PanelOf(data)->NextLevel(); }, true);
    }
}

void GameScenePanel::WireButtons() {
    if (CBaseGui* promting = PanelControl("button_promting")) {
        promting->SetVisible(false);
        promting->SetEnable(false);
        PanelListen("button_promting", kPanelClick, this, [](EventSender, uintptr_t data) { PanelOf(data)->SetHelp(false); });
    }
    PanelListen("ButtonHelp", kPanelClick, this, [](EventSender, uintptr_t data) {
        if (auto* help = dynamic_cast<CXDialog*>(PanelControl("help_dialog"))) help->Show();
        PanelShow("button_promting", true, true);
        PanelOf(data)->SetHelp(true);
    });
    // Reload is false here, so the level's own scene file is read again instead of the edited
    // scene saved by Run.
    PanelListen("ButtonRefresh", kPanelClick, this, [](EventSender, uintptr_t data) {
        PanelOf(data)->LoadLevel(WorldChoice().current, false, false, false);
        PanelEnable("ButtonPause", false);
        PanelButtonState("ButtonPause", 2);
    });
    PanelListen("ButtonGo", kPanelClick, this, [](EventSender, uintptr_t data) { PanelOf(data)->Run(); });
    PanelListen("ButtonStop", kPanelClick, this, [](EventSender, uintptr_t data) { PanelOf(data)->Stop(); });
}

// The help texts and the BackHelp picture are shown in turn: turning help on shows the texts and
// hides the picture, turning it off does the reverse.
void GameScenePanel::SetHelp(bool on) {
    helpOn_ = on;
    CBaseGui* help = PanelControl("help_dialog");
    if (!help) return;
    for (const char* name : {"rich_text", "rich_text_level"})
        if (CBaseGui* text = help->FindChild(name, true)) text->SetVisible(on);
    if (CBaseGui* back = help->FindChild("BackHelp", true)) {
        // The state is set before the current frame is asked for, so that the texture rectangle
        // copied below is read after the change.
        back->SetState(on ? 1 : 0);
        if (Sprite* frame = back->GetCurrentFrameSprite())
            back->SetFramesTextureRect(frame->texX, frame->texY, frame->width, frame->height);
        back->SetVisible(!on);
    }
}

void GameScenePanel::ClearDisplayLists() {
    transitionSprites.clear();
    transitionAnimations.clear();
    transitionSwarms.clear();
}

// The three lists are parallel by step but may differ in length, so the longest one counts:
// lengths 3, 5 and 0 give 5 steps.
static size_t PanelTransitionSteps(const GameScenePanel& panel) {
    return std::max({panel.transitionSprites.size(), panel.transitionAnimations.size(), panel.transitionSwarms.size()});
}

// The transition plays its steps from the last back to the first.
void GameScenePanel::RestartTransition() {
    // The value starts one past the last step. With 5 steps it begins at 5, where nothing is
    // drawn, and as it falls the whole part selects steps 4, 3, 2, 1 and 0. With no steps it
    // starts at 0 and the next Update ends the transition at once.
    transitionValue_ = float(PanelTransitionSteps(*this));
    transitionIndex_ = int(transitionValue_);
}

// Keeps pointers to the elements of WorldLevels, so the list must be rebuilt if that vector is
// ever resized or replaced.
void GameScenePanel::RebuildGroupLevels() {
    groupLevels_.clear();
    for (const WorldLevel& level : WorldLevels())
        if (level.group) groupLevels_.push_back(&level);
}

// A level's own sprite wins. Without one, the default sprite is combined with the optional grey
// texture, whose size is given as 0 when there is no engine or texture.
void GameScenePanel::SetBackground(const WorldLevel& level) {
    CPolySprite& background = ScreenBackground();
    Sprite* own = levelResources_ && !level.background.empty() ? levelResources_->GetSprite(level.background.c_str())
                                                                : nullptr;
    if (own) {
        background.Setup(own, 0, 0, nullptr);
        // Clears a texture left by an earlier level that used the default background.
        background.SetTexture(nullptr, 0, 0);
        return;
    }
    background.Setup(sceneResources_ ? sceneResources_->GetSprite("spt_back_default") : nullptr, 0, 0, nullptr);
    HTEXTURE texture = OptionalBackgroundTexture(sceneResources_, "GrayBG");
    Engine* engine = GetCoreEngine();
    const float width = engine && texture ? float(engine->Texture_GetWidth(texture, true)) : 0;
    const float height = engine && texture ? float(engine->Texture_GetHeight(texture, true)) : 0;
    background.SetTexture(texture, width, height);
}

void GameScenePanel::ActivateAllEditorItems() {
    auto* list = dynamic_cast<CBaseListBox*>(PanelControl("list_comp"));
    if (!list) return;
    for (auto& item : list->items)
        if (item) item->active = true;
}

void GameScenePanel::SetSelectedEditorItemActive(bool active) {
    auto* list = dynamic_cast<CBaseListBox*>(PanelControl("list_comp"));
    if (CListBoxBaseElement* item = list ? list->GetSelectedItem() : nullptr) item->active = active;
}

void GameScenePanel::ClearEditorSelection() {
    if (auto* list = dynamic_cast<CBaseListBox*>(PanelControl("list_comp"))) list->selected = -1;
}

// The help texts are turned on for every level loaded; showHelp decides only whether the
// button_promting control is visible. With reload the scene comes from the file Run saved,
// otherwise from the level's own scene. With fromProfile a pending group level may replace the one
// passed in.
void GameScenePanel::LoadLevel(WorldLevel* level, bool showHelp, bool reload, bool fromProfile) {
    PlayHost& host = GetPlayHost();
    WorldLevelChoice& choice = WorldChoice();
    displayedScore_ = 0;
    ClearDisplayLists();
    bool fromSavedLevel = false;
    if (fromProfile && PanelProfile()) {
        // The profile keeps no world level of its own: only a pending level of a group replaces it.
        WorldLevel* saved = choice.groupKey >= 0 ? choice.pending : nullptr;
        if (saved) {
            level = saved;
            fromSavedLevel = true;
        }
    }
    // By now the shown score and the transition lists have been cleared, but the state, the
    // resources and the current level remain as they were.
    if (!level) return;
    arrowTimer_ = kArrowTime;
    state_ = kIdle;
    levelPassed_ = false;
    endCountdown_ = kEndCountdownTime;
    // Mend: the previous level's resources are freed also when the level came from the profile. Kept,
    // they would be overwritten by the new manager below and never freed.
    levelResources_.reset();
    if (!level->resources.empty()) levelResources_ = std::make_unique<ResourceManager>(level->resources.c_str());
    // The scene file holds the objects placed without a game; a reload brings back the edited scene.
    if (!(fromSavedLevel && choice.groupKey < 0)) {
        // Mend: the scene placed before goes first. Reading a scene file makes its objects anew, so
        // each reload and each next level left a second set beside the first (the run's moves kept).
        GetWorldObjectRegistry().RemoveGame(nullptr);
        const std::string scene = reload ? kPanelEditedScene : level->scene;
        if (!LoadSceneXml(scene, nullptr)) LogGame("World level scene %s cannot be read", scene.c_str());
    }
    // The remaining time is kept in the shared level record, so it is refilled at each load,
    // reloads included.
    level->time_left = level->time_limit;
    // Has to follow the creation of levelResources_, where the level's own background sprite is
    // looked up.
    SetBackground(*level);
    if (CBaseGui* help = PanelControl("help_dialog")) {
        if (CBaseGui* text = help->FindChild("rich_text", true)) text->SetText(ToWide(level->description));
        if (CBaseGui* title = help->FindChild("rich_text_level", true)) title->SetText(ToWide(level->title));
        if (CBaseGui* back = help->FindChild("BackHelp", true)) {
            Sprite* sprite = levelResources_ ? levelResources_->GetSprite(level->help_sprite.c_str()) : nullptr;
            if (sprite) back->SetSprite(sprite);
        }
    }
    SetHelp(true);
    if (CBaseGui* promting = PanelControl("button_promting")) promting->SetVisible(showHelp);
    // Must come before ShowTimeLeft, which reads the time from the current choice and not from the
    // local pointer.
    choice.current = level;
    ShowTimeLeft();  // a relax-mode profile sees its word from the next update on
    PanelShow("ButtonGo", true, true);
    PanelButtonState("ButtonGo", 0);
    running_ = false;
    SetSelectedEditorItemActive(true);
    PanelShow("ButtonStop", false, false);
    if (levelText_) levelText_->SetText(ToWide(level->title));
    // Reloading the same level leaves the world map alone, as does playing inside a level group.
    if (level != previousLevel_ && choice.groupKey < 0) {
        int numbered = 0;
        for (const WorldLevel& entry : WorldLevels()) numbered += entry.group ? 0 : 1;
        // Only levels outside groups are counted. Ten of them make 2 per map group, so the level
        // with index 7 opens group 7 / 2 = 3.
        const int perGroup = numbered / 5;
        const int index = NumberedLevelIndex(level);
        // Fewer than five numbered levels make one group.
        host.OpenWorldMapGroup(perGroup > 0 && index >= 0 ? index / perGroup : 0, true);
    }
    previousLevel_ = level;
}

// In relax mode a fixed word takes the place of the time. Without a profile the time is shown.
void GameScenePanel::ShowLeftTime() {
    if (!leftTime_) return;
    Profile* profile = PanelProfile();
    if (profile && profile->m_Options.m_bRelaxMode) {
        leftTime_->SetText(PanelWord("Relax Mode"));
        return;
    }
    ShowTimeLeft();
}

void GameScenePanel::ShowTimeLeft() {
    if (!leftTime_) return;
    const WorldLevel* level = WorldChoice().current;
    const float left = level ? level->time_left : 0;
    // The value is limited before the cast, because converting a float too large for an int is
    // undefined. Negative times show as 0, and 59.9 shows as 59.
    const int seconds = left > 0 ? (left < 1e9f ? int(left) : 1000000000) : 0;
    leftTime_->SetText(PanelWord("Time") + L" " + FormatTime(seconds));
}

// Pressed while the transition plays, this cuts it short and reloads the saved scene. LoadLevel
// then sets running_ back to false and shows ButtonGo again, so another press is needed to start
// the run.
void GameScenePanel::Run() {
    PanelEnable("ButtonPause", true);
    PanelButtonState("ButtonPause", 0);
    running_ = true;
    ClearDisplayLists();
    // A negative value keeps Render from drawing any step.
    transitionValue_ = -1;
    transitionIndex_ = -1;
    // Remembered now, since LoadLevel sets the state to idle.
    const bool reloaded = state_ == kTransition;
    if (reloaded) {
        LoadLevel(WorldChoice().current, false, true, false);
    } else {
        PanelShow("ButtonGo", false, false);
        PanelShow("ButtonStop", true, true);
    }
    state_ = kIdle;
    SetSelectedEditorItemActive(false);
    // The edited scene (the objects placed without a game) is kept as "game.xml".
    if (!SaveSceneObjectsToFile(kPanelEditedScene)) LogGame("Scene file %s could not be written", kPanelEditedScene);
    SetSelectedEditorItemActive(reloaded);
}

// Stopping does not restore the scene at once. It starts the transition, and Update reloads the
// saved scene when that reaches 0. Without a current level there is no transition.
void GameScenePanel::Stop() {
    running_ = false;
    PanelEnable("ButtonPause", false);
    PanelButtonState("ButtonPause", 2);
    SetSelectedEditorItemActive(true);
    if (WorldChoice().current) {
        state_ = kTransition;
        RestartTransition();
    }
    GetAnimationManager().DropSelfUpdatedInstances();
    PanelShow("ButtonGo", true, true);
    PanelShow("ButtonStop", false, false);
}

// A passed level goes from counting the score to the end countdown and then to EndLevel. A stopped
// or failed one goes through the transition and back to idle.
void GameScenePanel::Update(float dt) {
    PlayHost& host = GetPlayHost();
    if (leftTime_) leftTime_->SetEnable(true);
    switch (state_) {
        case kTransition: {
            const float target = 0;
            ApproachValue(transitionValue_, target, kTransitionSpeed, &dt);
            // The test for equality relies on ApproachValue landing exactly on the target. The
            // particle systems of the run are cleared before the saved scene is loaded.
            if (transitionValue_ == target) {
                state_ = kIdle;
                GetParticleSystemHolder().Clear();
                LoadLevel(WorldChoice().current, false, true, false);
            }
            transitionIndex_ = int(transitionValue_);
            break;
        }
        case kEndCountdown:
            endCountdown_ -= dt;
            if (endCountdown_ <= 0) EndLevel();
            break;
        case kScoreCount: {
            const float target = float(host.LevelScoreBonus());
            ApproachValue(displayedScore_, target, kScoreSpeed, &dt);
            // The countdown begins only when the shown score has reached the bonus; endCountdown_
            // was set to its full length by LoadLevel.
            if (displayedScore_ == target) state_ = kEndCountdown;
            break;
        }
        default:
            break;
    }
    CGuiManager* gui = GuiManagerIfAlive();
    // Arrow time stands still while a modal dialog is open, so the arrows do not run out behind
    // it.
    if (!gui || !gui->IsModalDialogOpen()) arrowTimer_ -= dt;
    ShowLeftTime();
}

void GameScenePanel::EndLevel() {
    state_ = kIdle;
    WorldLevel* level = WorldChoice().current;
    if (!level) return;
    PlayHost& host = GetPlayHost();
    ClearEditorSelection();
    // A level that was not passed plays its transition and resets the level score. Update then
    // brings back the scene saved by Run, so the player's edits survive the failure.
    if (!levelPassed_) {
        state_ = kTransition;
        RestartTransition();
        host.ResetLevelScore();
        return;
    }
    if (auto* splash = dynamic_cast<CXDialog*>(PanelControl("exit_splash"))) {
        host.SetExitSplashScores(splash, LevelScore::GetLevelPoints(level), 0);
        splash->Show();
    }
    GetAnimationManager().DropSelfUpdatedInstances();
}

void GameScenePanel::NextLevel() {
    WorldLevelChoice& choice = WorldChoice();
    std::vector<WorldLevel>& levels = WorldLevels();
    WorldLevel* current = choice.current;
    WorldLevel* next = nullptr;
    // Starts as "not found". If the current level is null or not in the list, the search below
    // begins past the end, finds nothing, and the main menu is requested.
    size_t at = levels.size();
    for (size_t i = 0; i < levels.size(); ++i)
        if (&levels[i] == current) at = i;
    for (size_t i = at + 1; i < levels.size(); ++i) {
        // Outside a group the very next entry is taken. With a groupKey of 2, entries that follow
        // with other keys are passed over until one of group 2 is found.
        if (choice.groupKey < 0 || (levels[i].group && levels[i].group_key == choice.groupKey)) {
            next = &levels[i];
            break;
        }
    }
    // Counted before the branch, so the last level's score is added as well.
    GetLevelScore().AddLevelScore(current);
    if (next) {
        LoadLevel(next, true, false, false);
        return;
    }
    GetSceneManager().RequestScene(kPanelMainMenuKind, false);
    choice.current = nullptr;
    // The first level is loaded so that the panel has a current level again after the choice was
    // cleared.
    if (PanelProfile() && !levels.empty()) LoadLevel(&levels.front(), true, false, false);
}

void GameScenePanel::RenderArrows() {
    if (arrowTimer_ <= 0) return;
    // The target is one end of the swing; reaching it flips the direction between 0 and 1, which
    // selects the other end.
    const float target = arrowDirection_ == 0 ? -kPanelArrowBob : kPanelArrowBob;
    ApproachValue(arrowOffset_, target, kPanelArrowBobSpeed);
    if (arrowOffset_ == target) arrowDirection_ = 1 - arrowDirection_;
    Sprite* arrow = sceneResources_ ? sceneResources_->GetSprite("spt_arroy") : nullptr;
    if (!arrow) return;
    // The arrows fade during their last second: with 0.5 seconds left, alpha is 127.5, cut to 127.
    // The next line puts it in the top byte and keeps the sprite's own colour in the lower three.
    const float alpha = arrowTimer_ >= 1.0f ? 255.0f : arrowTimer_ * 255.0f;
    const uint32_t colour = (arrow->GetColor(0) & 0x00FFFFFFu) | uint32_t(alpha) << 24;
    for (const ArrowRecord& record : arrows) {
        if (record.hidden) continue;
        RenderSpriteScreen(arrow, record.point.x - 22, record.point.y + arrowOffset_, kPanelArrowRotation, 1, 1, &colour);
    }
}

// A step missing from one of the lists, whether negative or past its end, draws nothing from that
// list.
void GameScenePanel::RenderTransitionStep(int step) {
    if (step < 0) return;
    const size_t at = size_t(step);
    if (at < transitionSprites.size()) {
        for (const SpriteRecord& record : transitionSprites[at]) {
            Sprite* sprite = record.sprite;
            if (!sprite) continue;
            // Several records can use the same sprite with different rectangles, so its own
            // rectangle is saved here and put back after drawing. Otherwise later users of the
            // sprite would draw the wrong part.
            const float kept[4] = {sprite->texX, sprite->texY, sprite->width, sprite->height};
            sprite->SetTextureRect(record.texRect[0], record.texRect[1], record.texRect[2], record.texRect[3]);
            RenderSprite(sprite, record.position.x, record.position.y, record.rotation, record.hscale, record.vscale,
                         &record.colour);
            sprite->SetTextureRect(kept[0], kept[1], kept[2], kept[3]);
        }
    }
    if (at < transitionAnimations.size()) {
        for (const FrameAnimationRecord& record : transitionAnimations[at]) {
            Animation* animation = GetAnimationManager().FindFrameAnimation(record.name, 0);
            if (!animation) continue;
            animation->SetFrame(record.frame);
            const engVector at2 = record.positioned ? record.position : engVector{};
            animation->Render(at2.x, at2.y);
        }
    }
    if (at < transitionSwarms.size()) {
        Engine* engine = GetCoreEngine();
        // Swarms are advanced while being drawn, by the engine's frame time, because Render
        // receives no dt. Without an engine they stand still.
        const float dt = engine ? engine->Timer_GetDelta() : 0;
        for (SwarmRecord& record : transitionSwarms[at]) {
            if (!record.swarm) continue;
            record.swarm->Update(dt);
            record.swarm->MoveTo(record.position.x, record.position.y, false);
            record.swarm->Render();
        }
    }
}

void GameScenePanel::Render() {
    RenderArrows();
    if (state_ == kTransition && transitionValue_ >= 0) RenderTransitionStep(int(transitionValue_));
    Profile* profile = PanelProfile();
    if (profile && score_) {
        const float shown = displayedScore_ + float(GetPlayHost().ProfileTotalScore());
        // The sum is held within two billion either way before the cast, which keeps it inside the
        // range of a 32-bit int.
        const int total = shown > 2e9f ? 2000000000 : shown < -2e9f ? -2000000000 : int(shown);
        score_->SetText(PanelWord("Score") + L": " + FormatThousands(total));
    }
}

void GameScenePanel::Release() {
    ClearDisplayLists();
    levelResources_.reset();
    // The panel does not own these controls. Clearing the pointers makes later updates and draws
    // skip them until Init looks them up again.
    leftTime_ = score_ = levelText_ = nullptr;
}
