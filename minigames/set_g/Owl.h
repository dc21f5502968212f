// The guided item search (type 220): a guide ("mutex" 2000, else 2500) asks for the items ("mutex"
// 100) of its "vector_int" one by one, showing image step + 1 and a movie per step; an arrow
// ("mutex" 777) points at the wanted item. A right click finds the item (image 5) and lights its
// indicator (id + 100); a wrong one sounds. "type_no_demo" gives several guides, one item each;
// "CheckButtonNeed" puts the items on four layers chosen by layer buttons ("mutex" 5001) that turn
// a lens ("mutex" 5000). The scene ("mutex" 1000) pans by scroll buttons ("mutex" 3000) or the edge
// area ("mutex" 50). All found: the closing movie, the win sound, solved. The state text is the
// step, once per sprite.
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
