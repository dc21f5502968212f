// The crucible: a tool of the location's interface that the player picks up from "TiegelButton" of
// "right_menu" and drops on scene objects whose current state takes it ("iterate_tiegel"). One
// instance, made by the world's "CreateTiegel" action, by the saved flag at a location's start or by
// the developer key; its pictures come from "Data/Scripts/Game/Tiegel.xml".
#pragma once
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "flow/PlayHost.h"

class CBaseGame;
class CBaseGui;
class CWorldObject;
class IMoviePlayer;
class Sprite;
struct THidingObjectDesc;

class CTiegel {
public:
    // The place states: in place, carried by the mouse, flying back to its place.
    enum State { kInPlace = 0, kDragged = 1, kFlyingBack = 2 };
    // One entry of the button's "iterate_objects": a description name and a state number.
    struct IterateEntry {
        std::string name;
        int state = 0;
    };

    static constexpr const char* kFile = "Data/Scripts/Game/Tiegel.xml";

    CTiegel() = default;
    ~CTiegel();
    CTiegel(const CTiegel&) = delete;
    CTiegel& operator=(const CTiegel&) = delete;

    static CTiegel* Instance();
    // True when the crucible exists, else makes and loads one; a failed load leaves none.
    static bool Create();
    static void Destroy();

    bool Load();
    void Release();
    void ShowButton(bool on);
    void SetActive(bool on);
    void SetSkin(int skin);
    engVector GetCenter() const;
    void Update(float dt);
    void Render();
    void RenderDrag();
    // The drop of a left press: the first object of the game whose state takes the crucible under
    // its dropped picture; else the flight back starts.
    bool TryDrop(CWorldObject** object, CBaseGame* game);
    CWorldObject* FindReadyObject();
    const IterateEntry* FindIterateEntry(const THidingObjectDesc* description) const;
    void OnHover();

    // Readers and the state the control centre's click sets.
    int GetState() const { return state_; }
    void SetState(int state) { state_ = state; }
    float GetAlpha() const { return alpha_; }
    bool IsActive() const { return active_; }
    float GetSleep() const { return sleep_; }
    engVector GetBasePosition() const { return basePosition_; }
    int GetEmitter() const { return emitter_; }
    CBaseGui* GetButton() const { return button_; }
    Sprite* GetDragSprite() const { return dragSprite_; }

private:
    bool ReadPictures(int skin);
    void ReadIterateList();
    void MakeEmitter(const std::string& key);
    void FollowPanel();
    void UpdateInPlace(float dt);
    void UpdateFlyingBack(float dt);
    engVector HomePosition() const;

    CBaseGui* button_ = nullptr;
    Sprite* backSprite_ = nullptr;
    engVector backOffset_;
    Sprite* frontSprite_ = nullptr;
    engVector frontOffset_;
    Sprite* dragSprite_ = nullptr;
    engVector basePosition_;
    bool active_ = false;
    engVector dragPosition_;
    int state_ = kInPlace;
    float sleep_ = 0.0f;
    float alpha_ = 255.0f;
    IMoviePlayer* hoverMovie_ = nullptr;
    float activationTimer_ = 0.0f;
    std::vector<IterateEntry> iterateList_;
    int emitter_ = -1;
};

// The location's hooks of the crucible (flow/PlayHost.h), answered by the one instance: made and
// then shown and active; whether it exists; its skin; its end; the view the control centre's click
// reads and the state it sets; its frame step, its drawing in the interface layer and its picture
// over the game frames; its button and activity beside the mini window; the object a left press
// drops it on (null for none).
bool CreateShownCrucible();
bool CrucibleIsMade();
void SetCrucibleSkinOf(int skin);
void DestroyTheCrucible();
bool ViewCrucible(PlayHost::CrucibleView* view);
void SetCrucibleStateOf(int state);
void UpdateTheCrucible(float dt);
void RenderTheCrucible();
void RenderCrucibleDrag();
void ShowTheCrucible(bool on);
CWorldObject* DropCrucibleOn(CBaseGame* game);
// The crucible exists and the player carries it (the tutorial's "ET_TIEGEL_DRAG").
bool CrucibleBeingDragged();
