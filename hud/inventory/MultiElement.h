// The element panel: a row (or column) of inventory elements that the player scrolls with two
// buttons, hovers, takes with the mouse, carries onto the scene and gets back. The location game
// tells it what became of a taken element (ApplyTaken, ReturnTaken); the panel waits for the
// scene's reaction before the element is used up, pops back or flies home. The base of the
// sliding and the fixed inventory, and a control of its own ("CMultiElement", GUI type 9).
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "core/HandleRecords.h"
#include "gui/BaseGui.h"
#include "hud/inventory/OleContainers.h"
#include "world/SpriteEffect.h"

class CMultiElement : public CBaseGui {
public:
    // The take states.
    enum TakeState { Idle = 0, Taken = 1, Applied = 2, PutBack = 3, Returning = 4 };
    // GUI notification 24: a click while an element is taken, and a loud apply or return.
    static constexpr int kTakeNotification = 24;
    // Game event 5: a taken element has been dealt with.
    static constexpr int kTakenElementDone = 5;

    CMultiElement();
    ~CMultiElement() override;

    // --- overrides of the control, in slot order ---
    // The panel, one slot beyond each visible end, every element's look, effects, count and
    // morph sign, clipped to the panel's clip rectangle; then the hint pass.
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    CBaseGui* Clone() override;
    // The copy with its own children; its scroll buttons and count text control are found among them.
    void CloneWithName(const char* cloneName, CBaseGui** clone) override;
    void UpdateInput(float dt) override;

    // --- the panel's own operations, in slot order ---
    // Every draw pass, before the elements are drawn: the sliding inventory moves the taken element.
    virtual void UpdateTakenObject() {}
    // Releases every element.
    virtual void Clear();
    // Before a requested inventory refresh, after a combination and the developer removal key.
    virtual void OnContentChanged() {}
    // The slot position of the named element (of the slot after the last for an unknown name).
    virtual engVector GetElementPosition(const std::string& name, bool absolute);
    // The location game used the taken element on the world object it stored in m_strApplyTarget.
    virtual void ApplyTaken(bool quiet);
    // The taken element is to go back.
    virtual void ReturnTaken(bool quiet);
    virtual float GetWidthSegment() { return m_fWidthSegment; }
    virtual float GetHeightSegment() { return m_fHeightSegment; }
    virtual int GetMaxVisible() { return m_nMaxVisible; }
    virtual engVector GetClipHotSpot() { return m_vClipHotSpot; }
    virtual int GetFirstVisible() { return m_nFirst; }
    virtual engVector GetSegmentSize() { return {m_fWidthSegment, m_fHeightSegment}; }
    // The fixed inventory lays its slots out from the player's items here.
    virtual void RebuildSlots() {}
    // May refuse the taking of an element.
    virtual bool CanTake(int index) { return true; }
    // The share (0-100) of an element's icon height that is drawn, cut from the top.
    virtual float GetFillPercent(int index) { return 100.0f; }
    // An extra offset of a slot; the caller passes (0, 0).
    virtual void GetSlotOffset(int index, engVector& out) {}
    virtual void ShowDescription(int index, const engVector& slot) {}
    virtual void RenderTakenEffect(const engVector& at) {}
    virtual void RenderOverlay() {}
    // The panel rebuilt from the player's item list (the sliding inventory's; the plain panel
    // holds no list). filter: an item shown even while it flies in or is taken.
    virtual void RefreshState(const std::string* filter) {}

    // --- elements: adding ---
    // Puts the icon into the element `index`, the first element of the group, or a new element
    // (name, group, descKey, takeable; particles from the description when withParticles). The
    // element's index, or -1 when nothing was added: an icon without sprite, an index out of range,
    // or a new element of another inventory kind than the current game's (kind 0 the location's,
    // 1 the match-3 game's, 2 the reverse hidden-object game's, whose game number must match).
    int AddElement(InventoryIcon& icon, const std::string& name, int index, std::string group, std::string descKey,
                   int c, bool takeable, bool withParticles, int kind, int gameNumber);
    // Builds the icon of an inventory object from its description and the player's item list (its
    // count text, its parts, its pictures) and adds it: to element `slot`, or to a new one for -1.
    void AddInventoryObject(std::string name, int c, int slot, int subtract, bool withParticles, int gameNumber,
                            std::string descName);

    // --- elements: lookups, removal and the scroll ---
    int FindElementIndex(const std::string& name) const;
    TOleContainers* FindContainer(const std::string& name) const;
    TOleContainers* FindByDescKey(const std::string& key) const;
    void FindElement(const std::string& name, TOleContainers** out) const { *out = FindContainer(name); }
    int GetElementCount() const { return static_cast<int>(m_vElements.size()); }
    std::string GetElementName(int index) const;
    TOleContainers* GetElement(int index) const;
    void SelectElement(int index) { m_nFirst = index; }
    TOleContainers* GetSelectedContainer() const;
    // Removes the named element, its kill effect first (the element then goes once the effect has
    // ended), and the elements of the group of that name.
    void RemoveElement(const std::string& name);
    void RemoveElementsInGroup(const std::string& group);
    void RemoveSelectedElement();
    // Moves the first visible element by delta, sliding the row by the difference.
    void Scroll(int delta);
    static void ScrollBackClicked(EventSender sender, uintptr_t panel);
    static void ScrollForwardClicked(EventSender sender, uintptr_t panel);

    // --- taking, applying and returning ---
    // Puts back whatever element is taken (a mini window closes); the state it found.
    int CancelTake();
    void SetTakeBlocked(bool blocked) { m_bTakeBlocked = blocked; }
    void SetTakenIndex(int index) { m_nTaken = index; }
    // Where the taken element is drawn: at the cursor while it is taken, else m_vReturnPos; (0, 0)
    // without a taken element that has a drag sprite.
    engVector GetTakenElementPosition();
    // The taken element's drag sprite, else its first icon's sprite; null without either.
    Sprite* GetTakenSprite() const;
    bool IsCursorOverInventoryButtons();
    // Whether the element may be used now (the task dialog and the tutorial's step may forbid it).
    bool IsElementAllowed(int index);
    int GetTakeState() const { return m_nTakeState; }
    int GetTakenIndex() const { return m_nTaken; }

    // --- slots ---
    // Slot n: the current position (absolute) or the base position, the first slot's hot spot,
    // n slots along the axis counted from the first visible one, the running scroll offset.
    engVector GetSlotPosition(int n, bool absolute) { return SlotPosition(n, absolute, true); }
    // Where slot n (absolute) comes to rest once a running scroll slide has ended.
    engVector GetSlotRestPosition(int n) { return SlotPosition(n, true, false); }
    // The visible element under the cursor (its icons' pictures), -1 none.
    int GetElementUnderCursor();

    // The hint pass: the hovered or taken element's description and carried effect, the overlay,
    // the two combination-hint emitters and the return effect.
    void RenderHints();

    // --- effects ---
    // Element `index` starts to fade out from the panel's alpha; false for an invalid index.
    bool StartFadeOut(int index);
    // A combination's result shows in element `index`'s slot while the fades run (nothing
    // without a global description of the result).
    void SetCombineResult(const std::string& result, int index);
    // The fades move toward 0 at 300 per second; once the last has ended the panel is rebuilt
    // from the item list (which the location changed already) and the result's particle plays.
    void UpdateFades(float dt);
    void StartCombineParticle(const std::string& name);
    // After m_nHint1, m_nHint2 and m_fHintTime are set: both hint emitters start again and the
    // hint sprite winks.
    void StartCombinationHint();
    bool IsHintPlaying();
    static void OnObjectFlyEnd(EventSender sender, uintptr_t panel);
    // The add effect of the element of that description key follows it until it ends.
    void PlayAddEffect(const std::string& key);
    void UpdateAttachedFx(float dt);
    void PlaceAttachedFx();
    // The element's hover template: one queue per template queue, side by side.
    void PlayOverTween(TOleContainers& element);
    // The hover's end: the element's tweens stop and its scale and rotation ease back in 400 ms.
    void EndOverTween(TOleContainers& element);
    // An element that stays after its use jumps back into its slot.
    void PlayPopTween(int index);

    // --- the morph sign ---
    void RequestMorphRefresh();
    static void OnMorphStatesChanged(EventSender sender, uintptr_t panel);
    // After a refresh request: whether the first element of that name may start its game now.
    bool IsMorphReady(const std::string& name);
    // The element's readiness from the running game, when a check is asked for.
    void RefreshMorphReadiness(TOleContainers& element);

    // --- read from the layout ---
    std::vector<intrusive_ptr<TOleContainers>> m_vElements;  // in slot order
    engVector m_vTextDelta;                   // "text_delta_x", "text_delta_y"
    float m_fWidthSegment = 0, m_fHeightSegment = 0;  // "width_segment", "height_segment"
    engVector m_vHotSpot;                     // "hos_spot_x", "hos_spot_y": the first slot
    engVector m_vClipHotSpot;                 // "hos_spot_rt_x", "hos_spot_rt_y"
    CBaseGui* m_pLeftButton = nullptr;        // "left_button_id"
    CBaseGui* m_pRightButton = nullptr;       // "right_button_id"
    CBaseGui* m_pTemplateText = nullptr;      // "template_text_id": draws every count text
    bool m_bDraggable = false;                // "drugable"
    bool m_bHorizontal = false;               // "horizontal": slots advance along x, else y
    int m_nMaxVisible = 1;                    // "max_visible", never below 1
    bool m_bSelectable = false;               // "selectable"
    std::string m_strScrollSound, m_strGiveSound, m_strTakeSound;
    bool m_bFirstIsHover = false;             // "test_per_first_shift"
    int m_hReturnFx = -1;                     // "return_fx"
    int m_hHintFx1 = -1, m_hHintFx2 = -1;     // "hint_particle", twice
    int m_hSlotBackFx = -1;                   // "item_slot_back_emitter"
    engVector m_vHintDelta;                   // "hint_delta_x", "hint_delta_y"
    float m_fHintAlphaMin = 0, m_fHintAlphaMax = 0, m_fHintAlphaSpeed = 0;
    engVector m_vClipSize;                    // of the render target "render_target"
    Sprite* m_pMorphOff = nullptr;            // "icon_morph_disable"
    Sprite* m_pMorphOn = nullptr;             // "icon_morph_enable"
    Sprite* m_pMorphPlain = nullptr;          // "icon_morph"
    engVector m_vMorphDelta;                  // "delta_icon_morph_x", "delta_icon_morph_y"
    Sprite* m_pBacklight = nullptr;           // the inventory panel's "backlight_inventory_element"

    // --- run-time state ---
    int m_nTakeState = Idle;
    std::string m_strApplyTarget;  // description name of the object the taken element was used on
    float m_fApplyWait = -1;       // seconds before an applied element is judged
    bool m_bApplyPending = true;   // the wait time has not been looked up yet
    engVector m_vReturnPos;        // where the taken element is drawn, and flies home from
    bool m_bReturnWanted = false;  // the put-back element flies home instead of jumping
    bool m_bReturnAtOnce = false;  // the flight home ends at the next frame
    bool m_bLeftWasDown = false;
    int m_nLastFirst = 0;
    std::vector<std::pair<std::string, CParticleRef>> m_vAttachedFx;  // add effects by description key
    int m_nTaken = -1;
    std::string m_strHighlight;    // the element whose glow fades in
    Sprite* m_pCombineSprite = nullptr;
    std::string m_strCombineSource, m_strCombineResult;
    int m_nFirst = 0;
    engVector m_vGrabOffset;
    engVector m_vScroll;           // decays to (0, 0) while the row slides
    int m_nSelected = -1;
    std::map<std::string, float> m_mapFade;
    CWinkingEffect m_HintWink;
    engVector m_vDragScale{1.0f, 1.0f};
    bool m_bTakeBlocked = false;
    // The fade of element names in m_mapFade, per second.
    static constexpr float kFadeSpeed = 300.0f;
    // The easings of the element tweens ("ease_inOutQuad", "ease_inOutSin") and the blend mode of
    // icon pictures.
    static constexpr int kEaseInOutQuad = 4;
    static constexpr int kEaseInOutSin = 20;
    static constexpr int kBlendIcon = 6;
    float m_fHintTime = 0;
    int m_nHint1 = -1, m_nHint2 = -1;
    int m_nFlags = 0;              // bit 0: an inventory refresh is requested

    // Bit 0 of m_nFlags.
    static constexpr int kRefreshRequested = 1;

protected:
    // The panel's place on the screen. While the layout runs one of its passes over the panel
    // (input, update, draw) it has moved the control there itself; outside them the parents'
    // offsets are added.
    engVector ScreenPosition() { return m_bInPass ? position : GetScreenPosition(true); }
    // Marks one of the layout's passes over the panel.
    struct PassScope {
        explicit PassScope(CMultiElement& panel) : panel_(panel), was_(panel.m_bInPass) { panel.m_bInPass = true; }
        ~PassScope() { panel_.m_bInPass = was_; }
        PassScope(const PassScope&) = delete;
        PassScope& operator=(const PassScope&) = delete;

    private:
        CMultiElement& panel_;
        bool was_;
    };
    bool ValidIndex(int index) const { return index >= 0 && index < GetElementCount(); }
    float Segment() const { return m_bHorizontal ? m_fWidthSegment : m_fHeightSegment; }
    engVector Along(float distance) const {
        return m_bHorizontal ? engVector{distance, 0.0f} : engVector{0.0f, distance};
    }
    // Whether slots are placed by the "inventory_elements_shift" offsets alone.
    bool SlotsByShiftList() const;
    // The sound of a running effect goes on.
    static void ServeEffectSound(CSoundRef& sound);

private:
    // The emitters' particle names: a clone makes emitters of its own from them.
    struct EmitterNames {
        std::string returnFx, hintParticle, slotBack;
    };
    void MakeEmitters();
    void DestroyEmitters();
    void EndCarry(bool quiet);
    void ReadParams();
    void ReadLinkedControls();
    void Listen();
    // Takes element `index` out of the list, keeping the taken and selected indices on their
    // elements (-1 for the one removed).
    void EraseElement(size_t index);
    void ClampFirstVisible();
    engVector SlotPosition(int n, bool absolute, bool withScroll);
    bool ServeTakeState(float dt, bool leftDown, const engVector& cursor);
    bool ServeIdle(bool leftDown, const engVector& cursor);
    void TakeElement(int index, const engVector& cursor);
    void StartElementGame(TOleContainers& element);
    bool ServeHover(bool leftDown);
    void ServeTaken(bool leftDown);
    void ServeApplied(float dt);
    void ServePutBack();
    void ServeReturnFlight(float dt);
    void AdvanceElements(float dt);
    void AdvanceIcon(InventoryIcon& icon, bool isTaken, float glowTarget, float dt);
    void RemoveFinishedElements();
    void SendElementDone();
    Sprite* ReturnSprite(const TOleContainers& element) const;

    // The draw pass of one element in slot k (start: the first visible index drawn).
    struct DrawnParticle {
        int emitter;
        uint8_t alpha;
    };
    void RenderElement(int k, int start, int hovered, std::vector<DrawnParticle>& queued);
    void RenderIcon(TOleContainers& element, InventoryIcon& icon, int k, int start, bool hovered,
                    const engVector& slot, uint32_t colour, uint8_t alpha, std::vector<DrawnParticle>& queued);
    void ServeIconMovies(TOleContainers& element, InventoryIcon& icon, bool hovered);
    bool RenderIconMovie(InventoryIcon& icon, const engVector& slot);
    void PlaceIconParticles(TOleContainers& element, InventoryIcon& icon, int k, bool hovered, const engVector& slot);
    void RenderIconSprite(TOleContainers& element, Sprite* sprite, int k, const engVector& slot, uint32_t colour);
    void RenderMorph(TOleContainers& element, const engVector& slot);
    void SetPanelClip();
    uint8_t ElementAlpha(const TOleContainers& element);

    EmitterNames m_EmitterNames;
    bool m_bListening = false;  // the four registrations are made

protected:
    bool m_bInPass = false;
};
