// The linked state-cycling puzzle with stages and entered values (type 154): a click steps a state
// sprite ("mutex" 1-99, state "paint" from 1, images 3p + 1 to 3p + 3) to its next state and its
// "Points" sprites forward or back with it; step buttons (50) step another sprite, digit keys (70)
// enter values into a sorted list shown on display slots (98). Solved when every counted sprite
// stands in its target state and the entered values equal "final_cells"; staged, the targets change
// per stage ("vector_int") and the last stage solves. Steps may play movies and sounds; the skip can
// set one wrong sprite right per pause. The state text is every sprite's "paint".
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CTextBox;
class IMoviePlayer;

class CStateRelation2 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kSkipPause = 6, kStepMovie = 8, kStepping = 9, kSolved = 10, kSkipStep = 11;
    static constexpr int kStepButtonMutex = 50, kDigitKeyMutex = 70, kDisplaySlotMutex = 98, kCountedMutex = 100,
                         kStageIndicatorMutex = 210;
    static constexpr int kFxSpriteId = 777, kHiddenInMovieId = 400, kHintSpriteId = 40, kFirstSlotId = 1000;
    static constexpr uint32_t kInputGateMs = 500;

    CStateRelation2();
    ~CStateRelation2() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    TSpriteStates* SetSpriteImage(TSpriteStates* sprite, int a) override;

    TSpriteStates* PickStateSpriteAt(const engVector& point);
    void UpdateVisibilityLinks();
    bool CheckSolved();
    // The completion rule: the solved test (and, staged, the last stage passed) makes state 10 with
    // the win sound; else state 0.
    void RunCompletionTest();
    void StepSpriteState(TSpriteStates* sprite, int direction);
    void SortEnteredValues();
    void HighlightLinkedSprites(const TSpriteStates& sprite);
    void CreateStateMovies(const TSpriteStates& sprite);
    static bool IsStateSprite(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= 99; }
    static bool IsRight(const TSpriteStates& sprite) { return sprite.paint == sprite.need_state; }

    bool m_bInputEnabled = false;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pPressSpt = nullptr;
    int m_hHighlightEmitter = -1;
    std::unique_ptr<CTextBox> m_pTextBox;
    std::vector<std::string> m_StageTexts;
    TSpriteStates* m_pFxSprite = nullptr;
    std::map<std::pair<float, float>, IMoviePlayer*> m_StateMovies;
    int m_iStage = -1;
    int m_iEntryCount = 0;
    std::vector<int> m_EnteredValues;
    int m_hClickEmitter = -1;
    SoundChannelHandle m_AmbientSound;
    IMoviePlayer* m_pStepMovie = nullptr;
    int m_iStepDirection = 1;
    float m_fSkipTimer = 0.0f;
    // Whether the last description read parsed: an unreadable one never starts solved.
    bool m_bDescriptionRead = false;
    // The "error_dialog" loop of each sprite, by list place.
    std::vector<IMoviePlayer*> m_ErrorMovies;

private:
    void DestroyMovies();
    void SetUpSprites();
    void StepPointer(float dt);
    void StepStateHover(TSpriteStates* hovered, bool reacts);
    void TakeClick(TSpriteStates& clicked, bool reacts);
    void StopClickEffects(TSpriteStates& clicked);
    void EnterDigit(const TSpriteStates& key);
    void PlayHeightSound(const TSpriteStates& target);
    void ApplyStep(float dt);
    void EndStepMovie();
    void StepSkip();
    void AdvanceMovies(float dt);
    void AdvanceEmitters(float dt);
    void DrawSprites(bool upper);
    void DrawTextLine();
    IMoviePlayer* StateMovie(const TSpriteStates& sprite) const;
    IMoviePlayer*& ErrorMovie(const TSpriteStates& sprite);
    bool ClipField() const;
};
