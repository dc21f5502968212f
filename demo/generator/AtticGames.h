// The attic's games are room games of the room "attic": ATTIC_GAME(name) registers one, and the
// room helpers are reachable as demo::attic::... as well as demo::rooms::....
#pragma once
#include "RoomGames.h"

namespace demo::attic {
using namespace demo::rooms;
}  // namespace demo::attic

#define ATTIC_GAME(name) ROOM_GAME(attic, name)
