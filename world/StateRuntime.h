// Run-time companions of the world-object description records: what play resolves and starts for a
// description and each of its states (action type, cached sprites, movie players, video, emitters),
// kept beside the pure records so the data tier stays free of media.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/HandleRecords.h"
#include "core/SpriteHitTest.h"

class CAVIObject;
class IMoviePlayer;
class Sprite;
struct THidingObjectDesc;
struct TStateHidingObjDesc;

// Pieces of a state list text cut at any of the separators, each trimmed, empty pieces dropped.
std::vector<std::string> SplitStateList(const std::string& text, const char* separators = "|");
// The text without any white space.
std::string StripStateWhiteSpace(const std::string& text);

// Run-time side of one entry of a state's "particles_array".
struct TParticleRuntime {
    int emitter = -1;
    float waitTime = 0.0f;
    float fireTime = 0.0f;
};

// A static text of a state laid out for drawing; "with_graph" texts draw through the render
// context of the display tree.
struct TStaticTextRuntime {
    CTextBlock block;
    bool throughContext = false;
};

// Run-time side of one state. What every frame of a quiet object reads comes first, so that it
// lies on few cache lines.
struct TStateRuntime {
    int actionType = -1;                     // position of "mode" in ActionTypeNames; -1 unknown
    int emitter = -1;                        // "particle"
    int secondEmitter = -1;                  // "particle_second_state"
    bool staticTextsReady = false;
    bool particleFlag = false;               // copied from the emitter's description
    Sprite* sprite = nullptr;
    Sprite* overSprite = nullptr;
    Sprite* pressSprite = nullptr;
    Sprite* secondSprite = nullptr;
    Sprite* overSecondSprite = nullptr;
    Sprite* maskSprite = nullptr;
    Sprite* secondMaskSprite = nullptr;
    IMoviePlayer* movie = nullptr;           // "movie"
    IMoviePlayer* modeParamMovie = nullptr;  // "mode_param" ("MoviePlay")
    IMoviePlayer* clickAnim = nullptr;       // "click_anim"
    IMoviePlayer* crossAnim = nullptr;       // "cross_anim"
    std::vector<TStaticTextRuntime> staticTexts;  // "static_text" and "static_text_list"
    std::shared_ptr<CAVIObject> video;       // "mode_param" ("AviPlay")
    std::vector<TParticleRuntime> particles;  // one per "particles_array" entry
    float maskHotX = 0.0f, maskHotY = 0.0f;   // hot spot of the first mask sprite
    Sprite* effectSprite = nullptr;
    Sprite* dragSprite = nullptr;
    std::vector<std::string> eventNames;     // "event" cut at "|"
    StateHitMask hitMask;                    // the state's own one-bit mask (TestStateMaskPoint); empty when none
};

// Run-time side of a description: its resolved sprites and one companion per state.
struct TDescRuntime {
    Sprite* sprite = nullptr;      // "sprite"
    Sprite* maskSprite = nullptr;  // "mask_sprite"
    std::vector<TStateRuntime> states;

    // Makes one companion per state (keeping existing ones) and fills the event-name lists.
    void Prepare(const THidingObjectDesc& desc);
    TStateRuntime* State(int index);
};
