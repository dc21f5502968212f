// The slider search (game type 2010): one or two slider controls shift the game's "moveable"
// objects by a share of their travel; an object within a threshold of its needed position is in
// place, which shows or hides the objects its state lists. The slider values are kept in the
// game's record of saved texts, so the scene comes back as the player left it.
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
