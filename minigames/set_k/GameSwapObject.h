// Neighbour swap (type 59): the sprite list is a row of places; two neighbouring pieces ("mutex"
// not 0) chosen one after the other fly to each other's place along two curves offset by
// "points"[place], and their records then exchange places in the list. Under "CheckButtonNeed"
// pair buttons ("mutex" 1000, "Points"[0] = two sprite ids) choose the two. Solved when places
// 2k - 2 and 2k - 1 both hold "mutex" k, or, under "type_no_demo", when every piece stands closer
// than 2 to one of its "Points". The state text is every "first_state"; a restore changes nothing.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "minigames/shared/SetTemplateGame.h"

class CGameSwapObject : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kFlight = 7;
    static constexpr int kPairButton = 1000;
    static constexpr uint32_t kGateMs = 300;
    // Images: plain, hovered, selected, in place, hovered while in place.
    static constexpr int kPlain = 1, kHovered = 2, kSelected = 3, kInPlace = 4, kInPlaceHovered = 5;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // True for a text that reads as an "int_array"; the board stays as it is.
    bool LoadState(const char* text) override;

    // The sprite's place in the list, -1 for none.
    int IndexOf(const TSpriteStates* sprite) const;
    bool CheckSolution();

    TSpriteStates* m_pSwapSprite1 = nullptr;
    TSpriteStates* m_pSwapSprite2 = nullptr;
    TSpriteStates* m_pPairButton = nullptr;
    TSpriteStates* m_pHoverSprite = nullptr;
    int m_nMode = kIdle;
    float m_fSwapProgress = 0.0f;
    std::vector<TSpriteStates> m_vInitialSprites;

private:
    void StepFlight(float dt);
    void StepButtons(TSpriteStates* pointed, bool clicked);
    void TestPair();
    // The image directly, as the button variant's in-place looks take it.
    static void ShowImageDirectly(TSpriteStates& sprite, int n);
};
