// The object game's frame, its win, time-out and reset clicks, its skip and its saved record.
#include "game/minigames/ObjectGame.h"

#include <pugixml.hpp>

#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "data/WorldObjectRecords.h"
#include "engine/files/DataPath.h"
#include "flow/GameStateQueries.h"
#include "flow/HintButton.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "game/minigames/EmptyState.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "player/SaveRecords.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kObjectGameGuiEvents = 0;
constexpr int kObjectGameDialogClosed = 9;
constexpr int kObjectGameSoundGroup = 3;
const char* const kObjectGameOnClick = "on_click";
const char* const kObjectGameTemplateRoot = "TWordsDesc";

ISoundService* ObjectGameSounds() { return GetMediaServices().sound; }

// A sound that is still playing is not started again, so quick repeated clicks do not stack it. An
// empty name or an absent sound service means silence.
void ObjectGamePlayOnce(const std::string& name) {
    ISoundService* sounds = ObjectGameSounds();
    if (name.empty() || !sounds || sounds->IsPlayingName(name)) return;
    sounds->Play(name, false, name.c_str());
}
}  // namespace

CObjectGame::CObjectGame() = default;

// Undoes what the game changed outside itself: its sound group, the toolbar and the hint button,
// which Update keeps disabled until the game is complete.
CObjectGame::~CObjectGame() {
    if (ISoundService* sounds = ObjectGameSounds()) sounds->MuteGroup(kObjectGameSoundGroup);
    ClearSkipSteps();
    HideToolbar(false);
    SetHintButtonState(kHintButtonReady);
}

bool CObjectGame::Init() {
    CFindWords::Init();
    // Stays null when no such dialog is found; LoseOrReset then resets without asking. The
    // listener is given this game as a plain number, which OnLoseDialogClosed casts back.
    loseDialog = GetGuiManager().GetDialog(kInterfaceLayout, GetParam("lose_dialog"));
    if (loseDialog)
        GetEventManager().AddListener(kObjectGameGuiEvents, kObjectGameDialogClosed,
                                      reinterpret_cast<EventSender>(loseDialog), reinterpret_cast<uintptr_t>(this),
                                      &CObjectGame::OnLoseDialogClosed, true);
    if (GetParam("inventory_visible") == "FALSE") HideToolbar(true);
    return true;
}

// Showing the dialog leaves the game as it is; the reset happens here, on its closing.
void CObjectGame::OnLoseDialogClosed(uintptr_t, uintptr_t game) { reinterpret_cast<CObjectGame*>(game)->Reset(); }

void CObjectGame::HideToolbar(bool hide) {
    // Showing is ignored unless this game hid the toolbar earlier, so the destructor cannot reveal
    // one that something else has hidden.
    if (!hide && !toolbarHidden_) return;
    if (CBaseGui* toolbar = FindToolbarControl(nullptr)) toolbar->SetVisible(!hide);
    toolbarHidden_ = hide;
}

// ---- the frame ----

void CObjectGame::Update(float dt) {
    if (GetGameWorldQueries().ModalDialogOpen()) return;
    LocationHost& host = GetLocationHost();
    host.PointerPosition(&mousePosition.x, &mousePosition.y);
    const bool pressed = host.KeyWentDown(kLeftButton);
    // Loads the scene once, on the first frame with progress state 1. Objects already registered
    // for this game go first, so the load does not double them. A restored scene has set
    // sceneLoaded and is left alone.
    if (!sceneLoaded && ProgressState() == 1) {
        GetWorldObjectRegistry().RemoveGame(this);
        CFindObject::LoadSceneFile(description);
        sceneLoaded = true;
    }
    switch (gameState) {
        case kPlaying:
            // The win is just noted here, since the switch has already chosen its case;
            // completeFlag and the win sound follow on a later frame. Before the scene is loaded
            // there is nothing to judge.
            if (sceneLoaded && AreAllObjectsAtLastState()) gameState = kWon;
            // With a level_time of 60 the game is lost once levelTime falls below 0; at exactly 0
            // it still plays. A level_time of 0 sets no limit.
            if (description && description->level_time > 0 && levelTime < 0.0f) LoseOrReset();
            if (pressed && CheckResetClick()) LoseOrReset();
            break;
        case kWon:
            // completeFlag doubles as the guard that keeps the win sound from playing on every
            // frame.
            if (!completeFlag) {
                completeFlag = true;
                PlaySoundNamed(words.sound_win);
            }
            break;
        case kSkipping:
            // Only the front step is run, once per frame. With two steps, the second begins on the
            // frame after the first is done, and the game finishes in the same frame that removes
            // the last one.
            if (!skipSteps.empty() && skipSteps.front()->Step(dt)) skipSteps.erase(skipSteps.begin());
            if (skipSteps.empty()) FinishGame();
            break;
        default:
            break;
    }
    // Runs in every game state, so objects go on moving during a skip and after the win.
    CFindObject::Update(dt);
    SetHintButtonState(completeFlag ? kHintButtonReady : kHintButtonDisabled);
}

void CObjectGame::LoseOrReset() {
    // The cast fails for a null dialog and for a control of another class; both lead to an
    // immediate reset.
    if (auto* dialog = dynamic_cast<CXDialog*>(loseDialog))
        dialog->Show();
    else
        Reset();
}

void CObjectGame::Render() { CFindObject::Render(); }
void CObjectGame::RenderInterface() { CFindObject::RenderInterface(); }
void CObjectGame::RenderBackground() { CBaseGame::RenderBackground(); }

bool CObjectGame::AreAllObjectsAtLastState() {
    // Without its window in the registry the game has no scene to judge; a scene without objects
    // holds nothing back.
    bool registered = false;
    // Entries marked as removed do not count as this game's window.
    for (const auto& [number, entry] : GetWorldObjectRegistry().Entries())
        if (entry && !entry->removed && entry->game == this) registered = true;
    if (!registered) return false;
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this)) {
        const THidingObjectDesc* desc = object->GetDescription();
        if (!desc || desc->decorate) continue;
        // With four states the last index is 3, so an object in state 2 holds the win back. An
        // empty state list gives -1 and holds nothing back.
        if (object->GetStateIndex() < static_cast<int>(desc->states.size()) - 1) return false;
    }
    return true;
}

bool CObjectGame::ListsResetObject(CWorldObject* object, const std::string& name) {
    const TStateHidingObjDesc* state = object ? object->GetCurrentState() : nullptr;
    if (!state) return false;
    for (const std::string& entry : state->reset_game_objects)
        if (entry == name) return true;
    return false;
}

// Decides whether the click loses the game. With an empty hand the target's own state decides;
// with a held object the pair does, and either side may list the other.
bool CObjectGame::CheckResetClick() {
    CWorldObject* held = draggedObject;
    const bool heldHits = held && held->hitTest;
    // The held object lies under the pointer and would be found itself, so its hit test is
    // switched off for the lookup. Its former value is restored, which may have been false.
    if (held) held->hitTest = false;
    CWorldObject* target = GetWorldObjectRegistry().GetObjectAtPoint(mousePosition.x, mousePosition.y, this, false);
    if (held) held->hitTest = heldHits;
    if (!target) return false;
    if (!held) {
        const TStateHidingObjDesc* state = target->GetCurrentState();
        if (!state) return false;
        // The first matching entry decides: the object's own name loses silently, "on_click" plays
        // the reset sound.
        for (const std::string& entry : state->reset_game_objects) {
            if (entry == target->GetName()) return true;
            if (entry == kObjectGameOnClick) {
                ObjectGamePlayOnce(GetParam("reset_sound"));
                return true;
            }
        }
        return false;
    }
    if (!ListsResetObject(target, held->GetName()) && !ListsResetObject(held, target->GetName())) return false;
    const std::string hint = GetParam("reset_bbt");
    if (!hint.empty()) OpenHintDialogByName(hint);
    ObjectGamePlayOnce(GetParam("reset_sound"));
    return true;
}

// ---- skip, finish and reset ----

bool CObjectGame::Skip() {
    // False means the skip is still to be played out by Update; true means the game is finished at
    // once because there are no steps.
    if (!skipSteps.empty()) {
        gameState = kSkipping;
        return false;
    }
    FinishGame();
    return true;
}

void CObjectGame::StopObjectSounds() {
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this)) {
        object->StopLoopSounds();
        object->StopOneShotSounds();
    }
}

// Sets just the state. The kWon case of Update then raises completeFlag, so a skipped game ends by
// the same way as a won one.
void CObjectGame::FinishGame() {
    StopObjectSounds();
    gameState = kWon;
}

void CObjectGame::UpdateSkipButton() {
    CBaseGame::UpdateSkipButton();
    StopObjectSounds();
}

void CObjectGame::Reset() {
    gameState = kPlaying;
    levelTime = description ? static_cast<float>(description->level_time) : 0.0f;
    // Movies and sounds are stopped before RemoveGame, while the registry still lists the objects.
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this))
        if (object->movie) object->movie->RequestStop();
    StopObjectSounds();
    // A skip may be half played. BuildSkipSteps does nothing while steps remain, so without this
    // clearing the rest of the old sequence would survive the reset.
    ClearSkipSteps();
    GetWorldObjectRegistry().RemoveGame(this);
    // The objects are gone: nothing may reach them through the hand.
    draggedObject = nullptr;
    CFindObject::LoadSceneFile(description);
    BuildSkipSteps();
}

// ---- the saved record ----

bool CObjectGame::SetDescriptionFields(GameStateRecord& record) {
    // In progress state 1 the record holds the scene, otherwise the template's fields.
    // ApplyDescriptionFields makes the same choice, so a record is read in the form it was written
    // as long as the progress state agrees.
    if (ProgressState() == 1) return CFindObject::SetDescriptionFields(record);
    return CTemplateMiniGame::SetDescriptionFields(record);
}

bool CObjectGame::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    BuildSkipSteps();
    if (ProgressState() != 1) return CTemplateMiniGame::ApplyDescriptionFields(record, flag);
    // The flow offers every game its record, saved or not: only a scene that was restored counts
    // as loaded, so a game without one reads its scene file on its first frame.
    const bool restored = CFindObject::ApplyDescriptionFields(record, flag);
    if (restored) sceneLoaded = true;
    return restored;
}

std::optional<std::string> CObjectGame::SaveState() { return SaveEmptyState(); }

bool CObjectGame::LoadState(const char* text) { return LoadEmptyVectorState(text ? text : ""); }

bool CObjectGame::InitFromDescription(const std::string& fileName) {
    // The object game's "path" is its scene: a file that holds no template description is no
    // fault here and is passed over without a line in the log.
    std::string text;
    // Passed over only when the file can be read, parses and has another root: "Scene" ends here
    // with false, after the sprites are built. A "TWordsDesc" root goes on to the template reader,
    // and so does an empty, refused, unreadable or broken file.
    pugi::xml_document doc;
    if (!fileName.empty() && AdmitDataPath(fileName, "Game description") && ReadGameFileText(fileName.c_str(), &text) &&
        doc.load_buffer(text.data(), text.size()) && std::string(doc.document_element().name()) != kObjectGameTemplateRoot) {
        BuildSprites(words.Sprites_Desc_States);
        return false;
    }
    return CTemplateMiniGame::InitFromDescription(fileName);
}
