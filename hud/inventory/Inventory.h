// The sliding inventory of a location ("CInventory"): the element panel showing the player's items
// of the current game, with a name line for the first visible item, an opening and closing
// animation that follows whether it holds anything, the carried item drawn at the cursor with its
// particle and move sound, a description popup on hover, slot offsets and centring from the game
// parameters, and the highlight of items that can be used now. Its contents are rebuilt from the
// player's item list (RefreshState).
#pragma once
#include <string>

#include "hud/inventory/MultiElement.h"

struct THidingObjectDesc;

class CInventory : public CMultiElement {
public:
    // The opening and closing animation's states.
    enum AnimState { Opening = 0, OpeningForItem = 1, Closing = 2, Open = 3, Closed = 4, OpenedForItem = 5 };

    CInventory() = default;
    ~CInventory() override;

    // --- overrides, in slot order ---
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    void UpdateInput(float dt) override;
    // Moves the carried item one step; drawn here only while no location runs (a location draws it
    // over its frames, DrawHeldItem).
    void UpdateTakenObject() override;
    void GetSlotOffset(int index, engVector& out) override;
    void ShowDescription(int index, const engVector& slot) override;
    void RenderTakenEffect(const engVector& at) override;
    void RefreshState(const std::string* filter) override;

    // --- the sliding inventory's own operations ---
    // The item name of the taken element; empty when none.
    std::string GetActiveObjectName() const;
    // The taken element (take states 1, 3, 4), else null.
    TOleContainers* GetTakenElement() const;
    // Where the element of that item name is (scrolled into view first); (-1000, -1000) when
    // none shows it. centre adds half a slot.
    engVector GetItemPosition(const std::string& item, bool centre);
    // The first element of that description key, null when none.
    TOleContainers* FindElementByName(const std::string& descKey) const;
    void SetAutoCenter(bool on);
    // The element of oldName shrinks away, the panel is rebuilt and the element of newName grows in.
    void ReplaceElementAnimated(const std::string& oldName, const std::string& newName);
    // The item is on its way into the inventory or is the one carried.
    bool IsInFlightOrTaken(const std::string& item, const std::string& objectName) const;
    // The carried item's second step of the frame, drawn (the location's frames call it).
    void DrawHeldItem() { StepTakenObject(true); }
    void UpdateCanCastFlags();

    // --- read from the layout ---
    CBaseGui* m_pDescName = nullptr;  // "desc_name"
    int m_hOpenAnim = -1;             // "open_anim"
    int m_hCloseAnim = -1;            // "close_anim"
    Sprite* m_pCloseSprite = nullptr;  // "close_spt"
    engVector m_vAnimDelta;           // "delta_x_anim", "delta_y_anim"
    engVector m_vFxDelta;             // "delta_x_fx", "delta_y_fx"
    int m_hFx = -1;                   // "particle_obj"

    // --- run-time state ---
    bool m_bDrawTaken = true;          // the carried item's drag picture is drawn
    engVector m_vLastMouse;
    bool m_bMoved = false;             // the carried item moved this frame
    const THidingObjectDesc* m_LastInvDesc = nullptr;
    int m_hMoveFx = -1;                // the carried item's "inventory_move_fx"
    bool m_bOverTarget = false;        // the carried item is over an object that accepts it
    SoundChannelHandle m_pMoveSound;   // its looping "inventory_move_sound"
    float m_fMoveTimer = 0.3f;
    float m_fCastTimer = 1.0f;
    bool m_bAutoCenter = false;
    engVector m_vKeptHotSpot;
    int m_nAnimState = Closed;

    // Seconds the move sound goes on after the carried item stopped over its target.
    static constexpr float kMoveSoundLinger = 0.3f;

private:
    void UpdateNameLine();
    void UpdateAnimState(float dt);
    void TrackCursor();
    void UpdateMoveEffect();
    void StopMoveSound();
    void AutoCentre();
    void StepTakenObject(bool draw);
    void DrawTakenObject(TOleContainers& element, const engVector& at, const engVector& half);
};
