// The steps the disc games of the sets share while a disc is dragged round its centre: the turn
// the pointer gives it with its sounds, the release onto its nearest step, and the snap of every
// disc once the settle has ended.
#pragma once
#include <functional>
#include <vector>

#include "engine/util/engVector.h"

class CTemplateMiniGame;
struct TSpriteStates;

// The hover look while no disc is dragged: `over`, when it is not `hit`, gets image 1; `hit`
// becomes `over` and gets image 2.
void StepDiscHover(CTemplateMiniGame& game, TSpriteStates* hit, TSpriteStates*& over, bool dragging);

// The pointer moved from `last` to `pointer`: the disc turns by the angle it swept about the
// disc's centre (the field origin plus its "position"), its "user_sound2" plays while its nearest
// step lies in [0, 0.05), `carry` gets that angle (for the linked discs and carried pieces) and
// the disc's "press_sound" plays, each sound only while no channel of it plays. Nothing when the
// pointer stayed.
void TurnDraggedDisc(const engVector& fieldOrigin, TSpriteStates& disc, const engVector& pointer,
                     const engVector& last, const std::function<void(float)>& carry);
// The release: the disc's angle brought into [0, 2 pi) in hundredths, its target its nearest step.
void ReleaseDraggedDisc(TSpriteStates& disc);
// Every sprite `isDisc` accepts snapped to its nearest step, then brought into [0, 2 pi) in
// hundredths.
void SnapDiscsToSteps(std::vector<TSpriteStates>& sprites, const std::function<bool(const TSpriteStates&)>& isDisc);
