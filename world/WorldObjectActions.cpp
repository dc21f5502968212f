// The pieces of the location logic's reactions that live in the world object: click sound, click
// and cross animations, the movie and video action types, the wrong-item dialogs, the pixel test of
// one object over another, the look-ahead for collectibles and the re-fired state events.
#include <cstdlib>
#include <memory>

#include "core/Angles.h"
#include "core/MediaServices.h"
#include "core/SpriteHitTest.h"
#include "data/GameParams.h"
#include "data/GameParamsGlobal.h"
#include "engine/files/NameReport.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/SoundManager.h"
#include "flow/PlayHost.h"
#include "engine/video/AVIObject.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "world/LocationGame.h"
#include "world/MovieManager.h"
#include "world/WorldObject.h"
#include "world/WorldObjectLinks.h"
#include "world/WorldObjectRegistry.h"

namespace {

// HasCollectibleAhead ends its scan at a state of either type, and that state's own add_resource
// is no longer looked at.
constexpr int kActionsStopTypeFirst = 29;
constexpr int kActionsStopTypeSecond = 30;


// The level map or a collection view of layout 2 lists the name.
bool ActionsCollectionListsName(const std::string& name) { return GetPlayHost().CollectionListsName(name); }

}  // namespace

// Returns an empty handle when there is no sound service or no name, so callers must test the
// handle before keeping it.
SoundChannelHandle CWorldObject::PlayStateSound(const std::string& name, bool loop, const char* label) {
    ISoundService* sound = GetMediaServices().sound;
    if (!sound || name.empty()) return {};
    // Only a name the sound manager does not hold goes through the check, with the object's
    // description file set as the source of the name. Play is still attempted afterwards.
    if (!GetSoundManager().HasSound(name)) {
        const NamingFile namedIn(GetWorldObjectRegistry().DescriptionFile(description));
        GetSoundManager().CheckNamedSound(name);
    }
    return sound->Play(name, loop, label);
}

// The slot is taken by reference, so the created player lands in the caller's runtime state and
// later calls reuse it. A failed creation leaves the slot null, which means the next call tries
// and reports again. An empty name creates nothing and returns whatever the slot holds.
IMoviePlayer* CWorldObject::MakeStateMovie(IMoviePlayer*& cached, const std::string& name) {
    if (!cached && !name.empty())
        if (IMovieService* movies = GetMediaServices().movies) {
            const NamingFile namedIn(GetWorldObjectRegistry().DescriptionFile(description));
            cached = movies->CreateMovie(name);
            if (!cached) GetMovieManager().ReportUnknownMovie(name);
        }
    return cached;
}

void CWorldObject::PlayClickSound() {
    const TStateHidingObjDesc* st = GetCurrentState();
    if (st && !st->click_sprite_sound.empty())
        PlayStateSound(st->click_sprite_sound, false, "GetCurrentState()->m_srClickSpriteSound.c_str()");
}

void CWorldObject::PlayClickAnimation() {
    // An alpha of exactly -1 means no click animation is running, so further clicks during one do
    // not restart it. The alpha is raised to 255 only once a player exists; a state without a
    // click animation therefore stays ready.
    if (clickAnimAlpha != -1.0f) return;
    const TStateHidingObjDesc* st = GetCurrentState();
    TStateRuntime* rt = GetCurrentStateRuntime();
    if (!st || !rt) return;
    IMoviePlayer* player = MakeStateMovie(rt->clickAnim, st->click_anim);
    if (!player) return;
    clickAnimFadeMode = 0;
    clickAnimAlpha = 255.0f;
    player->Reset(false);
}

// Unlike the click animation there is no guard against a running one: each call resets the cached
// movie. The result is 1 when a movie was reset and 0 when there is no state or no movie.
int CWorldObject::PlayCrossAnimation() {
    const TStateHidingObjDesc* st = GetCurrentState();
    TStateRuntime* rt = GetCurrentStateRuntime();
    if (!st || !rt) return 0;
    IMoviePlayer* player = MakeStateMovie(rt->crossAnim, st->cross_anim.name);
    if (!player) return 0;
    player->Reset(false);
    return 1;
}

// Can be called repeatedly: the first call creates the movie, later ones leave it alone until it
// has finished and then start it over. Each start also pauses the layer sounds of the state's own
// movie.
void CWorldObject::PlayModeMovie() {
    const TStateHidingObjDesc* st = GetCurrentState();
    TStateRuntime* rt = GetCurrentStateRuntime();
    if (!st || !rt) return;
    if (!rt->modeParamMovie) {
        if (!MakeStateMovie(rt->modeParamMovie, st->mode_param)) return;
        rt->modeParamMovie->Update(0.0f);
        if (rt->movie) rt->movie->PauseLayerSounds();
    }
    IMoviePlayer* player = rt->modeParamMovie;
    if (!player->IsFinished()) return;
    // With mode_param2 set to "1" a finished ActionMoviePlay movie is not started again; any other
    // value, or another mode, lets it repeat.
    if (GetStateMode() == ActionMoviePlay && st->mode_param2 == "1") return;
    player->Reset(false);
    player->Update(0.0f);
    // The placement is copied after the reset and the zero-time update, so it is applied to the
    // restarted movie.
    if (st->equals_movie_affines) CopyMovieLayerPlacement(rt->movie, player);
    if (rt->movie) rt->movie->PauseLayerSounds();
}

void CWorldObject::PlayStateVideo(bool loopVideo) {
    const TStateHidingObjDesc* st = GetCurrentState();
    TStateRuntime* rt = GetCurrentStateRuntime();
    if (!st || !rt) return;
    // The video is opened once per runtime state and kept. The loop setting is applied on every
    // call, even while the video plays, but a restart happens only when it is not playing.
    if (!rt->video) {
        rt->video = std::make_shared<CAVIObject>();
        rt->video->Open(st->mode_param);
    }
    rt->video->SetLoop(loopVideo);
    if (!rt->video->IsPlaying()) {
        rt->video->Restart();
        rt->video->Play();
        rt->video->Update(0.0f);
    }
}

void CWorldObject::CopyMovieLayerPlacement(IMoviePlayer* source, IMoviePlayer* target) {
    if (!source || !target) return;
    const int count = source->LayerCount();
    // Layers are paired by index, so the copy needs equal counts: 5 layers against 4 copies
    // nothing at all. A layer whose placement the source cannot give keeps its own.
    if (count == 0 || count != target->LayerCount()) return;
    for (int i = 0; i < count; ++i) {
        IMoviePlayer::LayerPlacement placement;
        if (source->GetLayerPlacement(i, placement)) target->SetLayerPlacement(i, placement);
    }
}

// The list is searched before the single entry, and the first match wins. The pointer returned
// leads into the state description itself, and its address later identifies the movie record, so
// the list must not be rebuilt while such a record exists.
SpecificDialog* CWorldObject::FindSpecificDialog(const std::string& name) {
    TStateHidingObjDesc* st = GetCurrentState();
    if (!st) return nullptr;
    for (SpecificDialog& entry : st->specific_dlg_list)
        if (entry.name_object == name) return &entry;
    return st->specific_dlg.name_object == name ? &st->specific_dlg : nullptr;
}

void CWorldObject::OpenWrongObjectDialog(const std::string& name) {
    std::string dialog;
    if (SpecificDialog* entry = FindSpecificDialog(name)) {
        dialog = entry->path_dlg;
        IMovieService* movies = GetMediaServices().movies;
        IMoviePlayer* player = nullptr;
        // An entry whose movie is already recorded does not get a second one, but its dialog is
        // still chosen below.
        if (!entry->movie.empty() && !SpecificDialogPlayer(entry) && movies) player = movies->CreateMovie(entry->movie);
        if (player) {
            specificDialogMovies.push_back({entry, player});
            player->Reset(false);
            player->Update(0.0f);
            if (entry->movie_hide_nameObject) {
                // The object used is hidden while the movie plays (a location game lets go of its
                // drag); an inventory item used instead keeps the panel waiting for the movie.
                if (CWorldObject* used = WorldObjectLinks::FindObjectInAnyGame(name)) {
                    used->SetVisible(false);
                    if (ILocationGame* location = WorldObjectLinks::LocationOf(used->GetOwnerGame()))
                        location->ResetDragPress();
                } else if (GetPlayHost().InventoryPanelHolds(name)) {
                    GetPlayHost().SetInventoryApplyWait(player->TimeLeft());
                }
            }
            // The second object to hide is named by the entry; hide_only_sprite disables it
            // instead of making it invisible. ReleaseSpecificDialog undoes both.
            if (CWorldObject* other = entry->movie_hide_this.empty()
                                          ? nullptr
                                          : WorldObjectLinks::FindObjectInAnyGame(entry->movie_hide_this)) {
                if (entry->hide_only_sprite) other->SetEnabled(false);
                else other->SetVisible(false);
            }
            // A dialog is due after the movie, so the flag is raised here to keep the general
            // wrong-object dialog from being chosen below.
            if (!entry->path_dlg_after_movie.empty()) WrongObjectFlag() = true;
        }
    } else if (const TStateHidingObjDesc* st = GetCurrentState()) {
        dialog = st->false_inventory_click_dialog;
    }
    // A dialog of the entry or the state wins. The general one is used only while the flag is
    // down: an entry with no path_dlg but with a dialog after its movie arrives here with the flag
    // up, and the name stays empty.
    if (!dialog.empty()) {
        WrongObjectFlag() = true;
    } else if (!WrongObjectFlag()) {
        dialog = GameParams().wrong_dlg_object;
        if (!dialog.empty()) WrongObjectFlag() = true;
    }
    GetGuiHost().OpenHintDialogByName(dialog);
}

// Reverses what OpenWrongObjectDialog did for the entry. The objects are looked up again by name,
// so they are shown even when no movie record is found.
void CWorldObject::ReleaseSpecificDialog(SpecificDialog& entry) {
    for (auto it = specificDialogMovies.begin(); it != specificDialogMovies.end(); ++it) {
        // Records are matched by the entry's address, not its name. The loop must end after the
        // erase, which invalidates the iterator.
        if (it->entry != &entry) continue;
        if (IMovieService* movies = GetMediaServices().movies) movies->DestroyMovie(it->player);
        specificDialogMovies.erase(it);
        break;
    }
    if (entry.movie_hide_nameObject)
        if (CWorldObject* used = WorldObjectLinks::FindObjectInAnyGame(entry.name_object)) used->SetVisible(true);
    if (CWorldObject* other =
            entry.movie_hide_this.empty() ? nullptr : WorldObjectLinks::FindObjectInAnyGame(entry.movie_hide_this)) {
        // Both settings are restored because hiding changed one or the other depending on
        // hide_only_sprite.
        other->SetEnabled(true);
        other->SetVisible(true);
    }
}

// The test takes p as a single point, its position shifted by dx and dy, and not as a whole
// sprite; only q's pixels matter.
bool CWorldObject::TestObjectOverObject(CWorldObject* p, CWorldObject* q, float dx, float dy) {
    if (!p || !q) return false;
    const TStateHidingObjDesc* ps = p->GetCurrentState();
    const TStateHidingObjDesc* qs = q->GetCurrentState();
    TStateRuntime* qr = q->GetCurrentStateRuntime();
    if (!ps || !qs || !qr) return false;
    Sprite* sprite = nullptr;
    // The mask is preferred, but a mask that is named and not loaded falls back to the ordinary
    // sprite.
    if (!qs->mask_sprite.empty() && qr->maskSprite) sprite = qr->maskSprite;
    else if (!qs->sprite.empty()) sprite = qr->sprite;
    if (!sprite) return false;
    // q's mask position of the sprite state it shows, whichever sprite is tested.
    const engVector qPos = *q->GetPosition();
    // Gives the sprite's corner from its hot spot. With q at (100, 100), hot spot (20, 10), no
    // mask offset and no rotation, the origin is (80, 90); p at (110, 105) then becomes point (30,
    // 15) in the sprite.
    const engVector origin = qPos - engVector{sprite->hotX, sprite->hotY} + q->GetMaskPos();
    const engVector rotated = RotatePoint(*p->GetPosition(), qPos, q->GetRotation());
    const engVector point = rotated - origin + engVector{dx, dy};
    return TestSpritePixelHit(sprite, point, q->GetRotation(), 0.1f, false, 0, 0);
}

bool CWorldObject::HasCollectibleAhead(const std::vector<TStateHidingObjDesc>& states, int first) {
    // A negative start is taken as 0, and a start past the end finds nothing.
    for (size_t i = first < 0 ? 0 : static_cast<size_t>(first); i < states.size(); ++i) {
        const int type = GetActionTypeIndex(states[i].mode);
        if (type == kActionsStopTypeFirst || type == kActionsStopTypeSecond) break;
        for (const std::string& piece : SplitStateList(StripStateWhiteSpace(states[i].add_resource))) {
            // Only the name before the colon is looked up, so "gem:3" asks for "gem" and the count
            // is ignored.
            const std::vector<std::string> parts = SplitStateList(piece, ":");
            if (!parts.empty() && ActionsCollectionListsName(parts[0])) return true;
        }
    }
    return false;
}

// Goes through pairs of the form "name|state" separated by semicolons. With "door|2;lamp|0" the
// door's trigger fires again only if the door is in state 2 at this moment, and likewise the lamp
// in state 0. RunEntryFollowUps clears the text on each state entry.
void CWorldObject::RefireStateEvents(CBaseGame* game) {
    if (eventParamsOverride.empty()) return;
    for (const std::string& pair : SplitStateList(eventParamsOverride, ";")) {
        const std::vector<std::string> parts = SplitStateList(pair, "|");
        if (parts.size() < 2) continue;
        CWorldObject* other = WorldObjectLinks::FindObjectOfType(game, parts[0]);
        // Text that is not a number converts to 0 and so matches an object in state 0.
        if (other && other->stateIndex == std::atoi(parts[1].c_str()))
            WorldObjectLinks::FireTriggerNamed(3, other->GetName(), other->stateIndex);
    }
}
