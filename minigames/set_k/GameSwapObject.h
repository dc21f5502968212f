// Neighbour swap (type 59): the sprite list is a row of places; two neighbouring pieces ("mutex"
// not 0) chosen one after the other fly to each other's place along two curves offset by
// "points"[place], and their records then exchange places in the list. Under "CheckButtonNeed"
// pair buttons ("mutex" 1000, "Points"[0] = two sprite ids) choose the two. Solved when places
// 2k - 2 and 2k - 1 both hold "mutex" k, or, under "type_no_demo", when every piece stands closer
// than 2 to one of its "Points". The state text is every "first_state"; a restore changes nothing.
// Data keys of CGameSwapObject:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "CheckButtonNeed": flag 0/1; default 0. Set: the button variant (pair buttons choose the two pieces).
//     "type_no_demo": flag 0/1; default 0 (places 2k - 2 and 2k - 1 must both hold "mutex" k). Set: every piece must
//     stand nearer than 2 to one of its "Points".
//     "coeff_swap": number; default 0. A flight's progress grows by "coeff_swap" / 1000 + the frame time an update
//     (0: a flight lasts a second, below 0 longer; an update it would take no further ends the flight).
//     "points": list of x,y offsets of the flight curves, one a place of the list; default empty (without an entry
//     the pieces jump at the end).
//   each sprite, by "mutex" (0 scenery, 1000 a pair button, any other a piece: its pair number):
//     "Points": list of x,y points; default empty. A piece's wanted places ("type_no_demo"); a pair button's first
//     point holds the "id" of its two pieces.
//     "paint": whole number; default 0. 0: the piece takes the hover looks in the button variant.
//     "press_sound": sound name; default none. A piece chosen.
//     "user_sound2": sound name; default none. The flight.
//     "user_sound_place": sound name; default none. The pointer comes onto a piece (button variant).
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 chosen, 4 placed, 5 placed and hovered.
//   Worked example: tests/minigames/harness/fixtures/SetKFixtures.cpp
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
