// What the lockpick and the interlocked pieces share: parents linked by "mutex", start angles, and
// the pieces ("mutex" 100) that slide to their "need_position" while their "brush" is set.
#pragma once

class SetTemplateGame;

// Each sprite whose "parent" is given hangs on the first sprite whose "mutex" is that value (none:
// on nothing, nor on itself) and takes "first_angle" in degrees, brought into [0, 2 pi), as its
// angle.
void LinkParentsByMutexAndTurn(SetTemplateGame& game);
// Every sprite shows the image, stands at its start place and takes its start angle again.
void PutSpritesBackAtStart(SetTemplateGame& game, int image);
// Every piece of "mutex" 100 with its "brush" set moves toward its "need_position" at the speed
// (the move steps' speed: 1 is 333 units a second); on arrival its "brush" goes back to 0. With no
// speed the pieces land at once (one log line). True when none is still moving.
bool MoveSlidingPieces(SetTemplateGame& game, float speed);
