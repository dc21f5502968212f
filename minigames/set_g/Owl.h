// The guided item search (type 220): a guide ("mutex" 2000, else 2500) asks for the items ("mutex"
// 100) of its "vector_int" one by one, showing image step + 1 and a movie per step; an arrow
// ("mutex" 777) points at the wanted item. A right click finds the item (image 5) and lights its
// indicator (id + 100); a wrong one sounds. "type_no_demo" gives several guides, one item each;
// "CheckButtonNeed" puts the items on four layers chosen by layer buttons ("mutex" 5001) that turn
// a lens ("mutex" 5000). The scene ("mutex" 1000) pans by scroll buttons ("mutex" 3000) or the edge
// area ("mutex" 50). All found: the closing movie, the win sound, solved. The state text is the
// step, once per sprite.
// Data keys of COwl:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "type_no_demo": flag 0/1; default 0. Set: several guides, each wanting one item a step.
//     "CheckButtonNeed": flag 0/1; default 0. Set: the layer mode (items on four layers, a lens).
//     "matrix_fill": list "a|b|c" of whole numbers, degrees; default none (0). Entry k the lens angle of
//     layer k (1 to 4).
//     "step": number, radians a second; default 0 (the lens turns at once, with one log line). The lens.
//     "max_time_limit": number, pixels; default 0. The arrow shows only while the wanted item lies at least
//     this far from it.
//     "user_sound1": sound name; default none. Looped while the edge area pans.
//     "fire_anim": movie name; default none (solved at once). The closing movie, at "fire_position" (x,y,
//     default 0,0); "mutex" 999 sprites are hidden meanwhile.
//     "sound_win": sound name; default none. The game solved.
//     "back_fx_pos", "back_fx_up_pos": x,y points; default 0,0. Both x not 0: the sprites of "mutex" 1000,
//     100 and 777 are drawn clipped to the rectangle of that place and size.
//     "ints", "final_cells": list of item ids and list of x,y points, as many; default none (a skip solves
//     at once). The skip's script: step k pans the scene to point k and finds item k (several guides).
//   every sprite record:
//     "parent": whole number, the "mutex" of the sprite it hangs on (not an "id"); default none.
//     "first_angle": whole number, degrees; default 0. Its angle at the start.
//   each guide ("mutex" 2000; the first one asks, without one the first "mutex" 2500):
//     "vector_int": list of item ids; required: the items in search order (several guides: each guide's
//     entry of the current step).
//     "Animations": list of movie names; default none. One a step, played at the guide's place.
//     "States": sprite names; required: image k + 1 at step k, 5 satisfied.
//   each group ("mutex" 2500, layer mode):
//     "vector_int": list of item ids; required: its items; it shows image 1 + the number found.
//   each item ("mutex" 100):
//     "id": whole number; required: the guides name it; "id" + 100 is its indicator (image 3 once found).
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 pressed, 5 found.
//     "min_length", "speed": numbers; default 0 and 1. Under the pointer its alpha goes toward "min_length"
//     (0 to 255) at "speed" alpha a second.
//     "press_sound": sound name; default none. A right click.
//     "user_sound1": sound name; default none. A wrong click.
//     "particle_fx": particle name; default none. Its found effect.
//     "brush", "sequence": whole numbers; default 0. Layer mode: its layer, and the key its group's entry
//     must match.
//     "States_Error": sprite names; default none. Layer mode: two images a layer L for the other layers'
//     items, 2L normal and 2L - 1 under the pointer.
//   the sprite record "mutex" 777 (the arrow):
//     "icon_position": x,y point; default 0,0. The direction its picture points at angle 0.
//   each sprite record "mutex" 1000 (the scene, panned):
//     "rect": rectangle "x1", "y1", "x2", "y2"; default 0. Its smallest and largest place.
//   the sprite record "mutex" 50 (the edge area):
//     "mask_spt": sprite name; required for panning: the area; pointing into it pans the scene away from its
//     "icon_position" (x,y, default 0,0), slower by its "speed" (default 1; 0: no panning).
//   each scroll button ("mutex" 3000):
//     "icon_position": x,y point, pixels a second; default 0,0. The pan while it is held.
//     "user_sound3": sound name; default none. Played while it is held.
//   each layer button ("mutex" 5001):
//     "accept_good_state": flag 0/1; default 0. Set: the next layer, else the one before.
//   the sprite record "mutex" 5000 (the lens; the first one):
//     "user_sound3": sound name; default none. Played while it turns to the layer's angle.
//   Worked example: demo/generator/greenhouse_owl.cpp; tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"
#include "world/SpriteEffect.h"

class COwl : public SetTemplateGame {
public:
    static constexpr int kPlay = 0, kScrollHeld = 5, kSelfPlay = 6, kClosing = 8, kPause = 9, kSolved = 10,
                         kLensTurning = 11;
    static constexpr int kItemMutex = 100, kEdgeMutex = 50, kArrowMutex = 777, kHiddenAtEndMutex = 999,
                         kSceneMutex = 1000, kGuideMutex = 2000, kGroupMutex = 2500, kScrollMutex = 3000,
                         kLensMutex = 5000, kLayerButtonMutex = 5001;
    static constexpr int kIndicatorOffset = 100, kFoundImage = 5, kPressedImage = 3, kIndicatorLit = 3;
    static constexpr int kFirstLayer = 1, kLastLayer = 4;

    COwl();
    ~COwl() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // Answers whether targets remain.
    bool RebuildTargets();
    // Answers the next phase.
    int AdvanceStep();
    void ApplyLayerImages();
    void SetLayerImage(TSpriteStates* item, int index);
    void PanScene(const engVector& offset);
    void StartFoundEffect(TSpriteStates* item);

    int m_nPhase = kPlay;
    std::vector<TSpriteStates*> m_vTargets;
    std::vector<int> m_vLayerAngles;
    std::map<TSpriteStates*, std::unique_ptr<CParticleEffect>> m_Effects;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pSelected = nullptr;
    int m_nStep = 0;
    TSpriteStates* m_pGuide = nullptr;
    int m_nLayer = 0;
    SoundChannelHandle m_LensSound;
    TSpriteStates* m_pScrollArea = nullptr;
    SoundChannelHandle m_PanSound;
    IMoviePlayer* m_pEndMovie = nullptr;
    int m_nSelfPlayStep = 0;

protected:
    bool LayerMode() const { return words.CheckButtonNeed; }
    bool SeveralGuides() const { return words.type_no_demo; }
    bool OnCurrentLayer(const TSpriteStates& sprite) const { return sprite.brush == m_nLayer; }
    // The guide's wanted id at the step; 0 when its list has none there.
    int WantedId() const;
    void FindGuide();
    // The guide's movie of the step: the old one goes, the step's is made and rewound.
    void StartGuideMovie();
    void DestroyGuideMovie();
    void DestroyEndMovie();
    void StopFoundEffects();
    void StopChannel(SoundChannelHandle& channel);
    void PlayInto(SoundChannelHandle& channel, const std::string& name, const char* label);
    void HoverLayerMode(TSpriteStates* hit);
    void HoverNormalMode(TSpriteStates* hit);
    void FadeHovered(TSpriteStates& sprite);
    void PointArrow();
    void StepEffects(float dt);
    // Phase 0; false when the update ends without the hint button's step.
    bool StepPlay(TSpriteStates* hit, const engVector& pointer, float dt);
    void ClickItem(TSpriteStates& item);
    void ClickLayerButton(TSpriteStates& button);
    // The item of that id found against the several guides (effect, images 5, found flag); true
    // when a guide wanted it.
    bool FindForGuides(TSpriteStates& item);
    void StepScrollHeld(TSpriteStates* hit, float dt);
    void StepSelfPlay(float dt);
    void StepClosing(float dt);
    void StepLens();
    void ShowProgress();
    static bool Hoverable(const TSpriteStates* sprite, bool layerMode);
};
