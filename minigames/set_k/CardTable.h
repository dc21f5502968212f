// The table the two card games (54 pairs, 315 triples) share: cards are the sprites of "mutex" 1 to
// 999, turned over through phases stepped by "step" x dt, a collector ("mutex" -50) that may visit
// matched cards, companions ("paint" = a set's "sequence") that fly to the matched cards' places,
// the pointer's hit test, the linked images along "mutex" -> "id", the movies of the data, the
// hidden toolbar and the state text (per sprite its id pair when it has a "need_state", its
// position, and (scale, phase)).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;

class CardTableGame : public SetTemplateGame {
public:
    // The card images: 1 back, 2 over, 3 chosen, 4 face.
    static constexpr int kBack = 1, kOver = 2, kChosen = 3, kFace = 4;
    // The card phases (m_nStateIndex).
    static constexpr int kRest = 0, kLift = 1, kTurnOver = 2, kLand = 3, kTurnBack = 4, kBackUp = 5, kRemove = 6;
    // The collector's phases.
    static constexpr int kCollectorHome = 0, kCollectorGoing = 5, kCollectorAtCard = 6, kCollectorReturning = 7;
    // m_nState: choosing, collector busy, pause after a match, shuffle move (315), exchange move,
    // pause after a mismatch, solved.
    static constexpr int kChoosing = 0, kCollecting = 2, kMatchPause = 3, kShuffling = 4, kExchange = 7,
                         kMismatchPause = 9, kSolved = 10;
    static constexpr int kHelpMutex = -100, kCollectorMutex = -50;

    ~CardTableGame() override;

    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    // The frame both games share: the toolbar, the first update's effect, then (past the gate and
    // any dialog) the pointer's card, the phases, the back movie and the ambient loop, the solution
    // test of the first update or the state's step, and the closing step.
    void Update(float dt) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // True when no card is left in play (each game has its own test).
    virtual bool AreAllCardsRemoved() const = 0;
    static bool IsCard(const TSpriteStates* sprite) { return sprite && sprite->mutex >= 1 && sprite->mutex <= 999; }
    // The top sprite of a non-zero "mutex" outside phase 6 whose picture (its mask when it has one)
    // is under the point; null when none.
    TSpriteStates* FindCardAt(const engVector& point);
    // Image n on the sprite, then along its "mutex" -> last sprite of that "id" chain; the chain
    // stops at a "mutex" of 0, an id nobody carries, or a sprite met before.
    void SetCardImage(TSpriteStates* sprite, int n);
    // The card under the pointer, with the looks of the pointer: it shows image 2 (and gives its
    // cursor when visible), the card it left shows its back again unless chosen.
    TSpriteStates* StepCardPointer();
    // The first update after Init only tests the solution: true when that ran now.
    bool RunPendingCheck();
    // The last sprite in list order whose "id" is the value; null for 0 or none.
    TSpriteStates* LastSpriteWithId(int id);

    TSpriteStates* m_pCard1 = nullptr;
    TSpriteStates* m_pCard2 = nullptr;
    std::vector<TSpriteStates*> m_vOpenCards;
    std::vector<engVector> m_vCompanionHomes;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pCollector = nullptr;
    IMoviePlayer* m_pCollectorMovie = nullptr;
    engVector m_vCollectorMovieAt;
    size_t m_nCollectIndex = 0;
    float m_fCollectTime = 0.0f;
    float m_fPauseTime = 0.0f;
    IMoviePlayer* m_pBackMovie = nullptr;
    bool m_bStarted = false;
    bool m_bCheckPending = true;
    SoundChannelHandle m_AmbientSound;

protected:
    // The pieces each game gives the shared frame.
    virtual bool ToolbarHidden() const = 0;
    virtual void AnimateCards(float dt) = 0;
    virtual void AfterAnimation() {}
    virtual void StepState(TSpriteStates* pointed, float dt) = 0;
    virtual void CloseFrame(float dt) = 0;
    // The set-up both share: the sprites' movies, the collector, "need_state" copied into "id"
    // (the sprite of id 666 left out when `board` is set, and kept in m_pBoard), the defaults of
    // "coeff_swap" and "step", the back movie, the gate.
    bool ReadCardTable(const std::string& fileName, bool board, TSpriteStates** boardSprite);
    // The toolbar panel hidden (while `hide`) or shown again.
    void HideToolbar(bool hide);
    void ShowToolbarAgain();
    // The first update's scene effect (while unsolved).
    void StartTableOnce();
    // The back movie's step and the ambient loop started once.
    void StepBackAndAmbient(float dt);
    // Plays a sprite's or the description's sound unless a channel of it already plays.
    void PlayOnce(const std::string& name, const char* label);
    // Appends the card to m_vOpenCards unless it is there.
    void OpenCard(TSpriteStates* card);
    // The collector's visit while it is out (true then; with fewer than two open cards it waits).
    bool StepCollector(float dt);
    // The companions' flight home (true while m_vCompanionHomes holds any); at the end every open
    // card shows its face when `showFaces`.
    bool StepCompanions(float dt, bool showFaces);
    // One phase step of a card, s = "step" x dt; `fade` works phases 4 and 6 on the alpha. True
    // when the card leaves m_vOpenCards.
    bool StepCardPhase(TSpriteStates& card, float s, bool fade);
    // The collector's visit, else the companions' flight (the open cards showing their faces at the
    // end when `showFaces`), else one phase step of every open card (`fade`: phases 4 and 6 on the
    // alpha); a card that leaves m_vOpenCards goes at once.
    void AnimateTable(float dt, bool showFaces, bool fade);
    // Moves the point toward the target at a MoveTowards speed; no speed lands it at once (one log
    // line). True while still moving.
    bool MoveCard(engVector& point, const engVector& target, float speed, float dt, const char* what);
    // The companions of a set's "sequence": their homes kept, image 3 each; answered in list order.
    std::vector<TSpriteStates*> TakeCompanions(int sequence);
    // Every sprite's movie advanced (the per-frame closing step).
    void StepSpriteMovies(float dt);
    void ReleaseTableMovies();
    // The collector and its movie drawn (the last steps of both games' drawing).
    void RenderCollector(uint32_t colour);
    void RenderMovieAt(IMoviePlayer* movie, const engVector& at);
    // The sprite drawn with its shown image at field origin + position, its angle and scale.
    void RenderCard(const TSpriteStates& sprite, uint32_t colour);
    // The reset both share (alpha too when `alpha`).
    void ResetTable(bool alpha);

    // Set by a restore that read, cleared by the description's reading.
    bool m_bStateRestored = false;
    bool m_bToolbarHiddenByUs = false;
};
