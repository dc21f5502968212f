// Pieces placed and turned (type 153). Records of "mutex" 10 to 100 are pieces; "sequence" is a
// piece's stage (0 loose, 1 placed, 2 snapped). A release over a loose piece picks it up (the cursor
// hidden until a sprite's own "cursor" shows one, the piece kept where it lies under the pointer)
// and the next release drops it: overlapping its target (the record of its "brush" as "mutex") in
// set pixels it lands on its "need_position", else it flies home at speed 10. A key-down on a
// placed piece turns it by the pointer's sweep about its place with "user_sound_rotate"; the
// release snaps it to the first angle of its "neighbors" ("deg:name|...") within "step" degrees.
// Won when every piece is snapped, or, with "random_objects", when each listed name is shown by a
// snapped piece: the completion flag. The hint opens the game's information dialog. The state text
// is per record (angle, "sequence") and its position.
// Data keys of CRotateObjects:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "step": number, degrees: the snap tolerance; default 0.
//     "random_objects": list of names; default empty (won when every piece is snapped). Not empty: won when each name
//     is shown by a snapped piece.
//     "steam_def_anim": font name of a developer line; default none.
//   each piece ("mutex" 10 to 100):
//     "brush": whole number, the "mutex" of its target record; required (without one it always flies back).
//     "need_position": x,y point, where it sits once placed; required.
//     "neighbors": list "deg:name|deg:name" of its listed angles (whole degrees) and their names; default empty (it
//     never snaps).
//     "sequence": whole number, its stage (0 loose, 1 placed, 2 snapped); default 0.
//     "press_sound": sound name; default none. Turning starts.
//     "user_sound_rotate": sound name; default none. Played while it turns.
//     "States": sprite names; required: looks 1 normal, 2 hovered.
//   Worked example: tests/minigames/harness/fixtures/SetIFixtures.cpp
#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CRotateObjects : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kCarrying = 1, kTurning = 2, kSendingHome = 6, kSolved = 10;
    static constexpr int kLoose = 0, kPlaced = 1, kSnapped = 2;
    static constexpr int kImageNormal = 1;
    static constexpr float kHomeSpeed = 10.0f;

    CRotateObjects();
    ~CRotateObjects() override;

    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void UpdateHint(HintSearchResult* result) override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    static bool IsPiece(const TSpriteStates* sprite) { return sprite && sprite->mutex >= 10 && sprite->mutex <= 100; }
    // The record under the screen point, each tested turned by its angle about its place.
    TSpriteStates* FindPieceAt(const engVector& point);
    bool IsWon();
    // The "neighbors" text read as listed angles: white space removed, entries cut at "|" and
    // each at ":" (angle in whole degrees, name); a later equal angle replaces an earlier one.
    static std::map<int, std::string> ParseAngleNames(const std::string& text);

    engVector m_vLastPointer;
    TSpriteStates* m_SptState = nullptr;
    engVector m_vGrabOffset;
    int m_nGameState = kIdle;
    TSpriteStates* m_pOverSprite = nullptr;
    // The listed angles of every piece, by its place in the sprite list.
    std::map<size_t, std::map<int, std::string>> m_AngleNames;

private:
    const std::map<int, std::string>* AnglesOf(const TSpriteStates& piece) const;
    void StepCarry(const engVector& pointer);
    void StepTurn(const engVector& pointer, const engVector& moved);
    void Drop(TSpriteStates& piece);
    void Snap(TSpriteStates& piece);
};
