// The hidden trail of symbols (type 364): level after level a board of places is filled with
// symbol tiles, the level's sequence of symbols laid along a random trail of places each closer
// than "step" to the one before, and random tiles everywhere else. The player clicks the trail in
// order, each click within "step" of the last right one; a wrong click shows the error look on
// every place (and the hint dialog) and after "pause_time" the game starts again at level 1. The
// state text is the level.
// Data keys of CTrueClick3:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "Memory_Desc": list of items; required: one a level, their count the number of levels. Each has "cnt"
//     (whole number, the level) and "name" (list "id|id|id" of tile ids: the level's sequence of symbols).
//     "params": its first group (any name); required. Its "value" is up to three pairs "AxB" joined by "|":
//     the place of place (0, 0) (default 100x100), the distance between places (default 10x10) and the
//     number of places along x and y (default 10x10; at most 16384 places, with one log line).
//     "CheckButtonNeed": flag 0/1; default 0 (the grid of "value"). Set: the places are the x,y points of
//     the first group's "points".
//     "step": number, pixels; default 0. A trail's next symbol lies nearer than this to the one before,
//     and each click after a level's first must be nearer than this to the last right one.
//     "pause_time": number, seconds; default 0. The time from the last click to the win, and of the error
//     display.
//     "steam_time": number, seconds; default 0. The interval of the skip's clicks.
//     "steam_position": x,y offset added to the skip's clicks; default 0,0. The skip clicks the place
//     that stands at the trail's place plus it (none there: the skip waits).
//     "spec_obj_matrix": dialog name of the game screen's layout; default none. Shown during an error. The
//     text "final_refill" instead refills the board once more after the last level.
//     "debug_info": flag 0/1; default 0. Set: a circle marks each place of the trail.
//     "sound_win": sound name; default none. The game won.
//   each sprite record ("mutex" 100, a tile):
//     "id": whole number; required: the symbol the level sequences name.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 clicked right, 4 error.
//     "visible": flag 0/1; default 1 (a tile not visible is not drawn).
//     "press_sound": sound name; default none. The tile clicked.
//     "user_sound3": sound name; default none. The pointer comes onto the tile.
//   the sprite record "mutex" 777, one a level:
//     "sequence": whole number, the level; default 0. The level's banner, drawn with its first image.
//   the sprite record "mutex" 778:
//     "States": sprite names; default none. The level counter: image n shows level n.
//   Worked example: tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/MiniGameMath.h"

class CBaseGui;

class CTrueClick3 : public CTemplateMiniGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10, kErrorShown = 11;
    static constexpr int kTileMutex = 100, kBannerMutex = 777, kCounterMutex = 778;
    // The images of a place.
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageRight = 3, kImageError = 4;
    static constexpr uint32_t kInputGateMs = 700;
    // Restarts at level 1 that one failed lay of a trail may set off before the level is laid
    // without one.
    static constexpr int kMostLayAttempts = 100;
    // Places of a board; a larger count from the data is cut to this: 128 x 128, far more than a
    // field shows, a bound on the places an absurd count would make and test every frame.
    static constexpr long kMostPlaces = 16384;
    // The "spec_obj_matrix" word that refills the board with random tiles after the last level.
    static constexpr const char* kFinalRefillWord = "final_refill";

    // What a place shows: the tile sprite there (null when its id names none) and the image index.
    struct TrailPlace {
        TSpriteStates* sprite = nullptr;
        int image = kImageNormal;
    };
    using PlaceMap = std::map<engVector, TrailPlace, PointOrder>;

    CTrueClick3();
    ~CTrueClick3() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;
    bool IsSolved() override;

    // Builds the board, finds the banner and counter of the level, reads its sequence and lays it.
    void SetupLevel(int level);
    // Lays the sequence along a random trail; when some symbol finds no free place near the one
    // before, the game is reset (level 1 laid again) and the answer is false.
    bool LayTrail();
    // The place whose tile is under the point (its point kept as the click point); null when none.
    TrailPlace* FindPlaceAt(const engVector& point);
    // The state (kPlaying, kSolved, kErrorShown) is the base's m_nState.
    engVector m_vLastRightClick;
    engVector m_vClickPoint;
    PlaceMap m_mPlaces;
    std::map<engVector, TSpriteStates*, PointOrder> m_mTrailPlaces;
    std::vector<int> m_vSequence;
    std::vector<engVector> m_vTrail;
    uint32_t m_nStartTime = 0;
    float m_fPauseTimer = 10.0f;
    float m_fSkipTimer = 1.0f;
    engVector m_vHovered;
    bool m_bHovered = false;
    TSpriteStates* m_pBanner = nullptr;
    TSpriteStates* m_pCounter = nullptr;
    CBaseGui* m_pHintDialog = nullptr;
    int m_nLevel = 1;
    int m_nClicked = 0;
    int m_nLevels = 2;
    bool m_bPointsBoard = false;
    bool m_bSkipping = false;

private:
    static void OnHintDialogClosed(uintptr_t sender, uintptr_t game);
    // The hint dialog's close (GUI message 9) resets the game; registered once however often asked.
    void ListenToHintDialog();
    void BuildBoard();
    void FindLevelSprites(int level);
    void ReadSequence(int level);
    void FillRandomTiles();
    // What Reset clears before it lays level 1: the board, the trail and the level back to their start.
    void ClearToFirstLevel();
    void UpdateHover(TrailPlace* found);
    void AdvanceLevel();
    void Click(TrailPlace& place);
    void ShowError();
    // The place a skip clicks: the one at the trail's next place moved by "steam_position" (null
    // when no place stands there), its point kept as the click point.
    TrailPlace* SkipPlace();
    // A trail that cannot be laid: Reset, within the bound of restarts; false.
    bool TrailFailed();
    bool IsRightClick(const TrailPlace& place, const engVector& point) const;
    uint32_t GameColour();

    std::vector<TSpriteStates*> m_vTiles;
    // The restarts at level 1 under way inside one lay, and the level that lay was asked for.
    int m_nLayDepth = 0;
    int m_nAskedLevel = 1;
    std::set<int> m_sUnlaidLevels;  // levels whose failed trail was logged
};
