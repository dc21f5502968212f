// The pattern lock (type 332). Nodes ("mutex" 150, "id" the value entered; images 1 idle, 3 joined
// while right so far, 4 joined once wrong) are joined by a drag through them or clicks one after
// another, each join a line from the node before ("border_spt" right, "back_counter_spt" wrong);
// the sprite of "mutex" 300 follows the pointer while drawing. The lock opens when the entered ids
// equal "words". In the usual mode a wrong node starts the error wait ("pause_time") and a reset; in
// check mode ("CheckButtonNeed") the lines from the first mismatch on show wrong and a release
// resets. Input waits "coeff_swap" ms after the set-up and each reset. The skip with "show_skip"
// joins the target nodes one each "steam_time" seconds; without it the skip ends at once. No state
// text.
#pragma once
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class Sprite;

struct TLockScreenSegment {
    engVector from, to;
};

class CLockScreenGame : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kDrawing = 1, kErrorWait = 5, kDemoStep = 9, kOpen = 10, kDemoPause = 11;
    static constexpr int kNode = 150, kPointerSprite = 300;
    static constexpr int kImageIdle = 1, kImageRight = 3, kImageWrong = 4;

    ~CLockScreenGame() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // The entered ids are no start of the target (also when both are empty).
    bool CheckForError() const;
    bool IsPatternEntered() const { return m_Entered == m_Target; }
    // The first place where the entered ids and the target differ, a place past the shorter one
    // counting as different; 0 when they are equal.
    size_t FirstMismatch() const;
    // A node joined from the last one: its id, a line, its look.
    void Join(TSpriteStates& node);

    Sprite* m_pRightLine = nullptr;
    Sprite* m_pWrongLine = nullptr;
    TSpriteStates* m_pPointer = nullptr;
    TSpriteStates* m_pLastNode = nullptr;
    engVector m_vLastPosition;
    engVector m_vPointer;
    std::vector<TLockScreenSegment> m_Segments;
    std::vector<int> m_Entered;
    std::vector<int> m_Target;
    float m_fErrorTimer = 0.0f;
    float m_fDemoTimer = 0.0f;

private:
    bool IsEntered(int id) const;
    void SetJoinedLook(TSpriteStates& node);
    TSpriteStates* FindNodeAt(const engVector& at);
    void DestroyMovies();
    void PlayJoinSound();
    uint32_t InputPauseMs() const;
};
