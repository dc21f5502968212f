// Card pairs (type 54): the player turns cards over two at a time; two of one "sequence" leave the
// table (they flip away or fade, or the collector visits them), two different ones turn back, by
// default after exchanging their places. A board sprite ("id" 666) is drawn first and is never a
// card. Solved when no card has both a scale and an alpha above 0.
#pragma once
#include <cstdint>
#include <string>

#include "minigames/set_k/CardTable.h"

class CGameCard : public CardTableGame {
public:
    static constexpr int kBoardId = 666;

    bool Init() override;
    bool InitFromDescription(const std::string& fileName) override;
    void Render() override;
    void RenderInterface() override;
    void Reset() override;

    bool AreAllCardsRemoved() const override;
    void AnimateCards(float dt) override;

    TSpriteStates* m_pBoardSprite = nullptr;
    bool m_bMoviesDone = true;

private:
    bool ToolbarHidden() const override;
    void AfterAnimation() override;
    void StepState(TSpriteStates* pointed, float dt) override;
    void Choose(TSpriteStates* pointed);
    void Match(float dt);
    void Mismatch();
    void EndMatchPause(float dt);
    void EndMismatchPause(float dt);
    void StepExchange(float dt);
    // The closing step: every movie on, the finished second movies gone, the hint button.
    void CloseFrame(float dt) override;
    // The first "States_Error" picture under every sprite other than the board showing neither back nor over.
    void RenderUnderlays(uint32_t colour);
    // The visible sprites of the pass (their "render_up" as given) with a "need_state" first, then
    // those without; movies only in the field pass.
    void RenderSprites(bool renderUp, bool movies);
};
