// The linked swap assembly (type 249): a click on a piece ("mutex" 100) swaps its place with its
// partner's (the sprite whose id is its "parent"), and each sprite its "vector_int" names swaps with
// its own partner; the pieces glide together at "step" / 10 ("MoveTowards" units; 2 when "step" is
// 0) while "user_sound1" plays. Won when, after a move, every piece stands exactly on one of its
// "Points". Hover lights the group a click would move (image 2). The state text is an empty
// "int_array"; a restore starts from the data.
#pragma once
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/set_f/SetFGame.h"

class CAssembleSprites_2 : public SetFGame {
public:
    static constexpr int kPhaseGliding = 5;
    static constexpr int kPieceMutex = 100;
    static constexpr float kSpeedWithoutStep = 2.0f;

    CAssembleSprites_2();
    ~CAssembleSprites_2() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // Each of the two takes the other's place as its target and shows image 1 (with two images);
    // nothing unless both exist.
    void SwapTargets(TSpriteStates* piece, TSpriteStates* partner);
    // Image 2 (with three images) for the sprite, the sprites its "vector_int" names, its partner and
    // the sprites the partner's "vector_int" names.
    void HighlightGroup(TSpriteStates* sprite);
    // Image 1 for every sprite of a non-zero "mutex" below image 3 that has two images.
    void ClearHighlights();
    // Every piece shows image 1; true when each stands exactly on one of its "Points" (true for no
    // pieces).
    bool AllPlaced();
    // The glide's speed: "step" / 10, 2 without a step.
    float GlideSpeed() const;
    TSpriteStates* PartnerOf(const TSpriteStates* sprite);

private:
    bool StepGlide(float dt);
};
