// The layered flights (type 244): the objects ("mutex" 100 and 200) of the smallest layer ("vector_int"
// or "sequence") fly one after another from "gun_delta_pos" toward "gun_delta_pos_kernel" turned
// about it by an angle that grows "arroy_rotation" degrees a flight, at "coeff_swap", their scale
// growing by "step" / 10 an update. A press on a "mutex" 200 object of scale 0.3 or more completes
// the target its "paint" names (image 3, its effect) and sends the object back to wait
// "time_spawn_period", or out of the game when "ints" is empty. Solved when every target ("mutex"
// 500) is done. The state text keeps the layer: (layer, kept value), (0, 0), then per sprite its
// position and (angle, 0); a restore takes item 0 only.
// Data keys of CCollectLayers6:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "gun_delta_pos": x,y pair, the launch point every flight starts from; default 0,0.
//     "gun_delta_pos_kernel": x,y pair; default 0,0. Turned about the launch point by the flight's
//     angle, it gives the flight's end point.
//     "arroy_rotation": number, degrees the direction turns for each new flight; default 0.
//     "coeff_swap": number, the flight speed (1 = 333 units a second); default 0 (an object stays at
//     the launch point, growing). Below 0 it flies away from its end point.
//     "step": number; default 0. An object starts at scale "step" / 10 and grows by as much every
//     frame it flies; it can be clicked from scale 0.3 on.
//     "divide_life_Time": number, seconds before an object's first flight; default 0.
//     "time_spawn_period": number, seconds an object waits after a click; default 0.
//     "ints": list of whole numbers; default empty. Only its emptiness counts: empty, a clicked object
//     leaves the game; else it flies again.
//     "particle_effect": particle effect name of the click; default none.
//     "particle_effect_time": number, the click effect's scale times the object's; default 0.
//     "back_fx_up_pos": x,y pair, the click effect's offset from the object; default 0,0.
//     "back_fx": particle effect name of the background, at "back_fx_pos" (x,y pair); default none.
//     "steam_right_anim": movie name looped at "steam_position" (x,y pair); default none.
//     "user_sound1": sound name of the ambience, played again whenever it ends; default none.
//     "sound_win": sound name played once at the win; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "vector_int": list of whole numbers, the layers the sprite flies in; default empty.
//     "sequence": whole number, its layer when "vector_int" is empty; default 0 (none: scenery).
//     Only the layer of the smallest number plays; one object of it waits or flies at a time in
//     list order.
//     "parent": whole number, the "id" a layer object is placed relative to; default none.
//     "movie": movie name of the sprite's own; default none (a "mutex" 0 sprite plays it).
//     "cursor": cursor name shown over the sprite; default none.
//   each flying object ("mutex" 100 cannot be clicked, 200 can):
//     "paint": whole number, the "id" of the target a click completes; default 0.
//     "press_sound", "user_sound1": sound names played at its click; default none.
//     "accept_good_state": flag 0/1; default 0 (1: the click effect is shown).
//   each target ("mutex" 500), drawn above the layer; the game is won when all are completed:
//     "States": image 3 completed; required.
//     "particle_fx": particle effect name of its completion; default none.
//     "particle_fx_delta": x,y pair, the effect's place; default 0,0. Not added to the target's.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CBaseGui;
class IMoviePlayer;

class CCollectLayers6 : public SetFGame {
public:
    static constexpr int kSceneryMutex = 0, kFlyingMutex = 100, kClickableMutex = 200, kTargetMutex = 500;
    static constexpr float kLeastClickScale = 0.3f;

    CCollectLayers6();
    ~CCollectLayers6() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The topmost sprite of the layer in play under the point, each tested turned about its place.
    TSpriteStates* FindLayerSpriteAt(const engVector& point);
    // Every target's image index is above 2 (true without targets).
    bool AllTargetsDone() const;
    // The layer list of the layer in play; null when it has none.
    std::vector<TSpriteStates*>* CurrentLayer();

    float m_fGunAngle = 0.0f;
    int m_hBackEmitter = -1;
    int m_hTargetEmitter = -1;
    int m_hClickEmitter = -1;
    std::map<int, std::vector<TSpriteStates*>> m_mapLayers;
    int m_iCurrentLayer = 1;
    int m_iSecondValue = 0;
    CBaseGui* m_pCloseButton = nullptr;
    IMoviePlayer* m_pSteamMovie = nullptr;
    engVector m_vSteamPos;
    // "do_not_close_by_click" of the game's record as it stood at Init; given back when the game goes.
    bool m_bKeptNoCloseByClick = false;
    bool m_bKeptNoCloseRead = false;

private:
    void SetUpLayers();
    void MakeSteamMovie();
    void StepEffects(float dt);
    void StepFlights(float dt);
    void ClickObject(TSpriteStates& object);
    void DestroyEffects();
    engVector LayerPlace(const TSpriteStates& sprite) const;
};
