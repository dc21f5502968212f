// Objects transformed onto their outlines (type 118): an object ("mutex" 1) dragged into the working
// area becomes the active one; sliders (12-15) set its zoom, rotation and stretch within its
// "Points" ranges and rotation buttons (19) turn it; at a release within every tolerance it snaps
// onto its target. Movie buttons (2) play a movie and then show another sprite. Won when every object
// is at its target. The transform mode saves every sprite's place, draw index and transform.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/gfx/engRect.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CTextBox;
class IMoviePlayer;
struct TSpriteStates;

// The transform of an object: uniform zoom, rotation in degrees and the two stretches.
struct TSpriteTransform {
    float zoom = 1.0f;
    float rotation = 0.0f;
    float scale_x = 1.0f;
    float scale_y = 1.0f;
};

class CTransformSprite : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kDragging = 1, kTurning = 2, kSliding = 5, kMovie = 8, kSolved = 10;
    static constexpr int kScenery = 0, kObject = 1, kMovieButton = 2, kZoomSlider = 12, kRotationSlider = 13,
                         kStretchXSlider = 14, kStretchYSlider = 15, kRotationButton = 19;
    static constexpr int kLookNormal = 1, kLookHover = 2, kLookActive = 3, kLookAtTarget = 4, kLookDragged = 5;

    CTransformSprite();
    ~CTransformSprite() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    bool PlainMode() const { return words.type_no_demo; }
    bool HorizontalSliders() const { return words.bonus_matrix == "horizontal"; }
    TSpriteStates* PickAt(const engVector& point);
    bool IsAtTarget(const TSpriteStates* object);
    void SnapToTarget(TSpriteStates& object);
    bool CheckAllAtTarget();
    void SetActiveObject(TSpriteStates* object);
    void ApplySlider(const TSpriteStates* slider);
    void SyncSliders(const TSpriteStates* object);
    // The transform of the sprite (added with the defaults when missing).
    TSpriteTransform& TransformOf(const TSpriteStates* sprite) { return m_mapTransforms[sprite]; }

    std::vector<TSpriteStates*> m_vDrawOrder;
    std::map<const TSpriteStates*, TSpriteTransform> m_mapTransforms;
    TSpriteStates* m_pHoverSprite = nullptr;
    int m_nGameState = kIdle;
    TSpriteStates* m_pDragObject = nullptr;
    TSpriteStates* m_pActiveObject = nullptr;
    engVector m_vGrabOffset;
    engRect m_rcDropArea;
    std::unique_ptr<CTextBox> m_pCaption;
    TSpriteStates* m_pMovieButton = nullptr;
    IMoviePlayer* m_pButtonMovie = nullptr;

private:
    static bool IsSlider(const TSpriteStates* sprite);
    bool IsAtTargetAsked(const TSpriteStates* object, std::set<const TSpriteStates*>& asked);
    void StartObjects();
    void DestroyHintMovies();
    void StepIdle(TSpriteStates* hit, const engVector& pointer);
    void StepDragging(const engVector& pointer, bool released, float dt);
    // False when the frame ends here (a turn without its object or button).
    bool StepTurning();
    void StepSliding(const engVector& pointer, bool released);
    void StepMovie();
    void SnapActiveWithEffect();
    void WinCheck();
    void StepEffects(float dt);
    void DrawAt(const TSpriteStates& sprite, float angle, float sx, float sy, uint32_t colour) const;
    void DrawHintMovie(const TSpriteStates& sprite);
    void DrawOverlay();
    void DrawCaption();
};
