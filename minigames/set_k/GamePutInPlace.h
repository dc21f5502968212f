// Pieces moved across a graph of places (type 71). Places ("mutex" 1 to 999) are joined by their
// "neighbors"; a click on a piece ("mutex" 1000) picks it up and lights every free place reachable
// through free places, a click on a lit place moves it there at once or, in path mode, walking
// place by place. Variants (image sets) may change after moves, a "rotate" piece turns the others by
// a quarter, and the game is judged by counter tiles ("mutex" 2000), colours, variant targets or
// angles, and the counter threshold "step". The state text is per record its position and angle.
// Data keys of CGamePutInPlace:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "CheckButtonNeed": flag 0/1; default 0. Set: the counter mode (counter tiles count the pieces on them; variants
//     are ignored).
//     "back_translate_5": text; default empty. Not empty: the colour mode (every coloured place holds a piece of
//     its "paint").
//     "type_no_demo": flag 0/1; default 0. Set: the variant mode (each piece must reach the sprite whose "id" is its
//     variant; variants advance after each move).
//     "blink_mg_objects_particle": flag 0/1; default 0. Set: the path mode (a moved piece walks place by place).
//     "steam_time": number, the walking speed (1 = 333 units a second); default 0 (0 or below: it lands at once).
//     "wait_press_demo": number, seconds of the pause after a walk; default 0.
//     "step": number, the counter threshold of the win; default 0 (every finished move then solves the variant and
//     angle modes).
//     "user_particle1": particle name started at every piece when a walk ends; default none.
//     "user_sound1": sound name; default none. Played with each such particle.
//     "show_skip": flag 0/1; default 0 (a skip closes the game). Set: a skip walks every piece to a place of its
//     colour.
//     "debug_info": flag 0/1; default 0. Set: a dot and the coordinates at every sprite.
//   each place ("mutex" 1 to 999, its number; hidden but while lit):
//     "neighbors": list "n|n" of the places it joins; default empty.
//     "paint": whole number, its colour; default 0 (none).
//     "angles": whole number, degrees, the angle a piece must have on it (angle mode); default 1.
//   each piece ("mutex" 1000):
//     "parent": whole number, its starting variant; default none.
//     "sequence": whole number, images a variant: image n of variant v is n + "sequence" x (v - 1); default 0.
//     "paint": whole number, its colour; default 0.
//     "first_angle": whole number, degrees, its starting angle; default 0.
//     "rotate": number; default 0. Not 0: moving it turns every other piece a quarter.
//     "user_sound1", "user_sound2": sound names of the pick-up and the drop; default none.
//   each counter tile ("mutex" 2000): shows the count as its image number. every record:
//     "position": x,y point; default 0,0.
//     "visible": flag 0/1; default 1.
//     "States": sprite names; required: looks 1 normal, 2 hovered or held, 3 matched, 4 matched and hovered.
//   Worked example: tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

struct TSpriteStates;

class CGamePutInPlace : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kHeld = 5, kWalking = 6, kSkipWalk = 7, kPause = 9, kFinishing = 10;
    static constexpr int kPiece = 1000, kCounterTile = 2000, kLastPlace = 999;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageMatched = 3, kImageMatchedHover = 4;
    static constexpr float kFinishSeconds = 1.5f;

    ~CGamePutInPlace() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    static bool IsPlace(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= kLastPlace; }
    static bool IsPiece(const TSpriteStates& sprite) { return sprite.mutex == kPiece; }

    TSpriteStates* FindSpriteUnderPointer(const engVector& point);
    void SetPieceImage(TSpriteStates* sprite, int n);
    void AdvanceVariants();
    void RefreshPlaces();
    TSpriteStates* FindPlaceAt(const engVector& point);
    // Lights every free place reachable from the place of that number through free places.
    void LightReachablePlaces(int number, std::vector<int>& visited);
    // The first path in neighbour order from `from` (excluded) to `to` through free records.
    bool FindPath(TSpriteStates* from, TSpriteStates* to, std::vector<TSpriteStates*>& path,
                  std::vector<TSpriteStates*>* visited = nullptr);
    bool IsSolvedNow();

    int m_nState = kIdle;
    TSpriteStates* m_pDragSprite = nullptr;
    std::map<int, TSpriteStates*> m_mapPlaces;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::vector<TSpriteStates*> m_vCounterHits;
    std::vector<TSpriteStates*> m_lstPath;
    std::vector<int> m_vEmitters;
    float m_fWaitTime = 0.0f;
    // The skip's walking paths, per piece in list order.
    std::vector<std::pair<TSpriteStates*, std::vector<TSpriteStates*>>> m_mapSkipPaths;
    float m_fFinishTime = kFinishSeconds;
    int m_nCounter = 1;

private:
    void ApplyStartValues();
    void StartPieceEffect(TSpriteStates* piece);
    void ShowCounter();
    // One step of a walk toward the point; true once there. No "steam_time": there at once.
    bool WalkTowards(engVector& position, const engVector& target, float dt);
    void EndMove();
    // States 6 and 9; true while the walk or its pause goes on.
    bool StepWalk(float dt);
    bool PathMode() const;
};
