// Two-faced objects turned by movies (type 94). A click on an object ("mutex" 1 to 999) plays its
// "dialog" movie and those of the objects its "Points" name; then they all turn over and play their
// "error_dialog" movies. Each face shows kinds ("Animations" 0 and 1, "|" between numbers); solved
// while every kind of "words" ("kind#count|...") is shown exactly its count, each kind's indicator
// ("mutex" 1000 + kind) showing image 3 while it is. The state text holds every record's face.
// Data keys of CCollectIdenticObject:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "words": list "kind#count|kind#count"; required: how many times each kind must show.
//     "type_no_demo": flag 0/1; default 0. Set: an object is hidden while its movie plays.
//   each object ("mutex" 1 to 999):
//     "first_state": whole number; default 0. Not 0: it starts on face 1.
//     "Animations": two texts "a|b|c" of kinds; required: the kinds face 0 and face 1 show.
//     "Points": list of x,y points; default none. Each names up to two objects by "mutex" (0 none) that
//     turn over with it.
//     "dialog", "error_dialog": movie names; default none. Played before and after it turns over.
//     "States": sprite names; required: 1 and 2 normal and under the pointer of the face up, 3 and 4 of
//     the other face.
//     "press_sound": sound name; default none. Clicked.
//   each indicator ("mutex" 1000 + kind):
//     "States": sprite names; required: image 1 normal, 3 while its kind shows its count.
//   Worked example: tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CCollectIdenticObject : public SetTemplateGame {
public:
    static constexpr int kStateIdle = 0, kStateFirstMovies = 3, kStateSecondMovies = 4;
    static constexpr int kIndicatorBase = 1000;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageSatisfied = 3;
    static constexpr uint32_t kGateMs = 701;  // more than 700 ms

    CCollectIdenticObject();
    ~CCollectIdenticObject() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Gives every indicator its look; true when every required kind is shown exactly its count (a
    // count of 0 never holds; no requirement always holds).
    bool CheckCounts();

    int m_nGameState = kStateIdle;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::map<int, int> m_mapRequiredCounts;
    std::vector<TSpriteStates*> m_vPlayingSprites;
    TSpriteStates* m_pPressedSprite = nullptr;

private:
    // The movie of that name on the record, which joins the playing list once (no movie: nothing).
    void StartMovie(TSpriteStates& sprite, const std::string& name);
    void StartFirstMovies(TSpriteStates& pressed);
    void TurnPressedAndLinked();
    // Advances the playing movies; a finished one is destroyed and its record leaves the list.
    void StepMovies(float dt);
    void DestroyMovies();
};
