// The dictionary of word pairs (type 262). Words ("mutex" 1) and dictionary entries ("mutex" 100,
// "parent" the page 0-9 they stand on) pair by "paint" and "sequence"; page buttons 201 and 202 turn
// the pages. A word and its entry, clicked in either order, show image 4 on every word of that
// "paint" at once and on the first-clicked sprite after "particle_effect_time", with "sound_win"
// and the "fire_anim" effect at the word; a solved word writes its "dialog" text at its
// "need_position2". Two of one kind or another "paint" play "sound_lose"; an equal "paint" with
// another "sequence" only clears the choice; the win and lose sounds play in the game's channel, which
// a reset and the end of the game stop. No pages: inert. State: the page, then the ids of the
// solved words.
// Data keys of CDictionary:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "words": font name of the translation texts; default none (no texts).
//     "coeff_swap": number, the font's scale; default 0 (the font as it is).
//     "fire_anim": particle effect name played at a word of a right pair; default none (then no effect and no
//     win sound).
//     "particle_effect_time": number, seconds into the effect when the pair is done; default 0.
//     "sound_win": sound name of a right pair (with the effect); default none.
//     "sound_lose": sound name of a wrong pair; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number; default 0 (201 and 202 are the page buttons).
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "press_sound": sound name played when the sprite is clicked; default none.
//     "cursor": cursor name shown over the sprite; default none.
//   each word ("mutex" 1), paired by a click on it and one on its entry (either first):
//     "paint", "sequence": whole numbers; default 0. A word and an entry of equal "paint" and "sequence" are
//     a right pair; a different "paint" is wrong; an equal "paint" with another "sequence" is neither.
//     "dialog": localisation token written once the word is solved; default none.
//     "need_position2": x,y pair, where that text is written on the screen (no field origin); default 0,0.
//     "particle_fx_delta": x,y pair, the effect's offset from the word; default 0,0.
//     "States": images 1 normal, 2 under the pointer, 3 chosen, 4 solved; required. The game is won when
//     every word is solved.
//   each dictionary entry ("mutex" 100), shown with its page:
//     "parent": whole number, its page, 0 to 9; required (the game takes no input without a page).
//     "paint", "sequence": whole numbers as the words'; default 0.
//     "States": as the words'; required.
//   the page buttons ("mutex" 200; "id" 201 the previous page, 202 the next):
//     "States": images 1 normal, 2 under the pointer, 3 disabled; required.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "minigames/set_f/SetFGame.h"

class Font;

class CDictionary : public SetFGame {
public:
    static constexpr int kPhaseEffect = 3, kPhaseInert = 6;
    static constexpr int kWordMutex = 1, kEntryMutex = 100, kPageButtonMutex = 200;
    static constexpr int kPreviousId = 201, kNextId = 202, kMostPages = 10;

    CDictionary();
    ~CDictionary() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // The entries are shown exactly on their page.
    void ShowPage();
    // The looks at rest: words and entries image 1 unless chosen or solved, the page buttons image 1
    // or 3 at the ends.
    void RefreshImages();
    bool AllWordsSolved() const;

    std::vector<std::vector<TSpriteStates*>> m_vPages;
    int m_nPage = 0;
    TSpriteStates* m_pSelected = nullptr;
    int m_nPairEmitter = -1;
    Font* m_pFont = nullptr;
    float m_fEffectTime = 0.0f;
    SoundChannelHandle m_pSoundChannel;  // the last win or lose sound

private:
    static bool IsPiece(const TSpriteStates& sprite) {
        return sprite.mutex == kWordMutex || sprite.mutex == kEntryMutex;
    }
    void Click(TSpriteStates& sprite);
    void Pair(TSpriteStates& sprite);
    void StepEffect(float dt);
    void DrawTranslation(const TSpriteStates& sprite) const;
    // A description sound into the game's channel (none for an empty name); StopSound stops it.
    void PlayIntoChannel(const std::string& name, const char* label);
    void StopSound();
};
