// The dictionary of word pairs (type 262). Words ("mutex" 1) and dictionary entries ("mutex" 100,
// "parent" the page 0-9 they stand on) pair by "paint" and "sequence"; page buttons 201 and 202 turn
// the pages. A word and its entry, clicked in either order, show image 4 on every word of that
// "paint" at once and on the first-clicked sprite after "particle_effect_time", with "sound_win"
// and the "fire_anim" effect at the word; a solved word writes its "dialog" text at its
// "need_position2". Two of one kind or another "paint" play "sound_lose"; an equal "paint" with
// another "sequence" only clears the choice. No pages: inert. State: the page, then the ids of the
// solved words.
#pragma once
#include <optional>
#include <string>
#include <vector>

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

private:
    static bool IsPiece(const TSpriteStates& sprite) {
        return sprite.mutex == kWordMutex || sprite.mutex == kEntryMutex;
    }
    void Click(TSpriteStates& sprite);
    void Pair(TSpriteStates& sprite);
    void StepEffect(float dt);
    void DrawTranslation(const TSpriteStates& sprite) const;
};
