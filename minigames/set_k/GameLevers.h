// Levers that step indicators (type 62). A sprite with a "mutex" other than 0 is a lever; one with
// "mutex" 0 and a "sequence" k is an indicator driven by the lever whose "mutex" is k (it counts
// for the solution when k is above 0). A pulled lever plays its "dialog" animation at its
// "need_position", hidden meanwhile, while its indicators cross-fade over the animation's second
// half to their next picture (cyclically); a lever without an animation switches them at once.
// Solved when every counted indicator shows its last picture. The state text is every sprite's
// image index.
// Data keys of CGameLevers:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//   each lever (a sprite whose "mutex" is not 0, the number its indicators name):
//     "dialog": animation name, played at its "need_position" when pulled; default none (its indicators switch at
//     once).
//     "need_position": x,y point on the screen, where its animation is drawn; default 0,0.
//     "user_sound1": sound name; default none. The lever pulled.
//   each indicator ("mutex" 0, "sequence" k: driven by the lever of "mutex" k; counted for the win when k is above 0):
//     "States": sprite names; required: it steps through them cyclically; solved at its last.
//     "first_state": whole number, its starting picture; default 0.
//   every sprite:
//     "visible": flag 0/1; default 1.
//   Worked example: tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <map>
#include <optional>
#include <string>

#include "minigames/shared/SetTemplateGame.h"

class CGameLevers : public SetTemplateGame {
public:
    // m_nMode: idle, the indicators switch, a lever's animation plays.
    static constexpr int kIdle = 0, kSwitch = 2, kAnimating = 8;

    ~CGameLevers() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // Sprite i's image index becomes value i while both last.
    bool LoadState(const char* text) override;

    static bool IsLever(const TSpriteStates* sprite) { return sprite && sprite->mutex != 0; }
    static bool IsCountedIndicator(const TSpriteStates& sprite) { return sprite.mutex == 0 && sprite.sequence > 0; }
    // The indicator's next picture: one on, 0 after its last.
    static void StepImage(TSpriteStates& sprite);
    // True when every counted indicator shows its last picture.
    bool CheckSolution() const;
    // The sprite shows picture `index`: an indicator by its index alone (its pictures keep their
    // places), any other sprite through the template's image selector.
    void ShowImage(TSpriteStates& sprite, int index);

    int m_nMode = kIdle;
    std::map<std::string, int> m_mapAnimations;
    TSpriteStates* m_pDragSprite = nullptr;
    int m_nAnimation = -1;
    TSpriteStates* m_pHoverSprite = nullptr;

private:
    void Step(float dt, bool again);
    void StartPull(TSpriteStates* lever);
    void SwitchIndicators();
    void ReleaseAnimations();
    void RenderIndicator(const TSpriteStates& sprite, const engVector& at);
};
