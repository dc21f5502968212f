// The sign over an inventory element that starts a game: it shows whether that game can be played
// now, and pulses through the location's last inventory tween template while it can. Owned by its
// element; the sliding inventory draws and animates it.
#pragma once
#include "core/AnimObject.h"

class CMultiElement;
class Sprite;
struct TweensPool;

class CMorphObjectIcon : public CAnimObject {
public:
    // Takes the panel's three morph sprites (null while the panel has none).
    CMorphObjectIcon(CMultiElement* panel, TweensPool* tween);

    // Whether the element's game can be played now; the sign's tween starts when it becomes so.
    void SetActive(bool active);
    bool IsActive() const { return m_bActive; }
    // Builds and starts the sign's tween queues from the template.
    void PlayMorphTween();
    // The sign's picture: on or off by readiness, or the plain one for a profile that switched the
    // sign off; null without one.
    Sprite* ShownSprite();
    void DrawSelf(const CRenderContext* ctx) override;

    engVector m_vPivot;                 // the template's pivot fractions
    CMultiElement* m_pPanel = nullptr;  // not owned
    TweensPool* m_pTween = nullptr;     // not owned
    Sprite* m_pSpriteOff = nullptr;     // "icon_morph_disable"
    Sprite* m_pSpriteOn = nullptr;      // "icon_morph_enable"
    Sprite* m_pSpritePlain = nullptr;   // "icon_morph"
    bool m_bActive = false;

private:
    void OnQueueComplete(int pass);
    int m_nPass = 0;     // the pass the running queues belong to
    int m_nRunning = 0;  // queues of that pass not yet completed
};
