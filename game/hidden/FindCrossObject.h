// The slider search (game type 2010): one or two slider controls shift the game's "moveable"
// objects by a share of their travel; an object within a threshold of its needed position is in
// place, which shows or hides the objects its state lists. The slider values are kept in the
// game's record of saved texts, so the scene comes back as the player left it.
// Data keys of CFindCrossObject:
//   the keys of CFindObject (game/FindObject.h), and in the game record's "game_params" (entries "key:value"):
//     "gametype_2010_slider_x", "gametype_2010_slider_y": control names; default none. The horizontal and
//     vertical slider (values 0 to 100).
//     "gametype_2010_max_x", "gametype_2010_max_y": numbers, pixels; default 0. The travel of an object of
//     factor 1 over the whole of each slider.
//     "gametype_2010_movecheck_trashhold": number, pixels; default 0. An object at most this far from its
//     needed place is in place.
//     "gametype_2010_slider_x_proc", "gametype_2010_slider_y_proc": numbers, 0 to 100; default 0. The
//     sliders' start values when the saved game holds none.
//     "move_slider": sound name; default none. A slider moved.
//   the states of the moving objects (parameters of an object's current state):
//     "gametype_2010_moveable": number; default none (the object stands). It moves by this times the travel.
//     "gametype_2010_need_pos": two numbers "XxY"; required for a moving object: its place when in place.
//     "gametype_2010_visible_objs", "gametype_2010_invisible_objs": lists "a|b" of object names; default
//     none. Shown (and hidden) while the object is in place, the other way round when it is not.
//   Worked example: tests/minigames/harness/fixtures/HiddenObjectFixtures.cpp
#pragma once
#include <map>

#include "core/EventManager.h"
#include "game/FindObject.h"

class CStatusCheck;

class CFindCrossObject : public CFindObject {
public:
    static constexpr int kInPlace = 1;
    static constexpr int kNotInPlace = 2;

    CFindCrossObject() = default;
    ~CFindCrossObject() override;

    bool Init() override;
    void Update(float dt) override;
    // Owner-drawn sliders are drawn after the interface.
    void RenderAfterGui(int unused) override;

    void OnSliderMoved();
    void MoveObjects(float dx, float dy);
    void ApplyInPlace(CWorldObject* object);

    // Set up once a profile and a description were there: the record of saved texts is looked up
    // again at each write (a loaded save point replaces the records).
    bool m_bSavedRecord = false;
    CStatusCheck* m_pSliderX = nullptr;
    CStatusCheck* m_pSliderY = nullptr;
    float m_fMaxX = 0.0f;
    float m_fMaxY = 0.0f;
    float m_fMoveThreshold = 0.0f;
    float m_fLastX = 0.0f;
    float m_fLastY = 0.0f;
    std::map<CWorldObject*, int> m_mapInPlace;

private:
    static void OnSliderEvent(EventSender sender, uintptr_t self);
    CStatusCheck* TakeSlider(const char* parameter);
    void RestoreSlider(CStatusCheck* slider, const char* key, const char* startParameter);
    void StoreSliders();
    float SliderShare(CStatusCheck* slider) const;
};
