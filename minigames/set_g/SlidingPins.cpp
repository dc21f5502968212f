/*
 * Links, resets and slides the sprites of a game passed in by reference. Nothing is stored here:
 * the progress of a slide lives in each sprite's position and brush, so MoveSlidingPieces has to
 * be called again until it returns true.
 */
#include "minigames/set_g/SlidingPins.h"

#include <vector>

#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "minigames/bases/Tag2.h"
#include "minigames/shared/SetTemplateGame.h"

namespace {
constexpr int kSlidingPieceMutex = 100;
}  // namespace

void LinkParentsByMutexAndTurn(SetTemplateGame& game) {
    std::vector<TSpriteStates>& sprites = game.words.Sprites_Desc_States;
    for (TSpriteStates& sprite : sprites) {
        // Compared with a default record's value, so a sprite without a given parent keeps its
        // parentIndex.
        if (sprite.parent != TSpriteStates{}.parent) {
            TSpriteStates* parent = game.FindSpriteByMutex(sprite.parent);
            // The pointer difference is the parent's index in the list.
            sprite.parentIndex = parent && parent != &sprite ? static_cast<int>(parent - sprites.data()) : -1;
        }
        sprite.m_fAngle = CTag2::StartAngle(sprite);
    }
}

// The brush is left alone.
void PutSpritesBackAtStart(SetTemplateGame& game, int image) {
    for (TSpriteStates& sprite : game.words.Sprites_Desc_States) {
        game.SetSpriteImage(&sprite, image);
        sprite.position = sprite.m_vStartPosition;
        sprite.m_fAngle = CTag2::StartAngle(sprite);
    }
}

bool MoveSlidingPieces(SetTemplateGame& game, float speed) {
    // mend (D): the game waits on the slide; with no "coeff_swap", or one below 0 (moving away), it
    // would never end: the pieces land at once.
    const float pace = SetTemplateGame::SpeedOf(speed);
    // Means "still moving". One unfinished piece sets it, and the loop goes on, so all pieces
    // slide together.
    bool still = false;
    for (TSpriteStates& sprite : game.words.Sprites_Desc_States) {
        if (sprite.mutex != kSlidingPieceMutex || sprite.brush == 0) continue;
        if (!game.MoveTowardsOrLand(sprite.position, sprite.need_position, pace, FrameTime(), "coeff_swap"))
            still = true;
        else
            sprite.brush = 0;
    }
    return !still;
}
