// The demo's rooms of mini-games: each a level after the garden ("data/Maps/<name>"), a location of
// type 0 with nothing to find (no find list), a back picture of its own, a door to the next room (state mode
// "NextLocationStart"; the last room's leads to the story's end) and a shelf of twelve token places, token n at (20 + 80 n, 560) opening the
// room's game n (RoomGames.h) in the mini window with the garden's window look. A room is cheap to
// draw: its back is one picture (the door painted into it), the shelf is one picture with the
// tokens of its games painted on it, and the tokens and the door are hit by masks that are never
// drawn. Its chapter map ("Map" in the right menu) has one page with the room's search. A room
// registers its look once (ROOM_LOOK); the rooms follow one another by their order.
#pragma once
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {

struct RoomLook {
    std::string name;  // its level, TechName and folder under "data/Maps"
    int order = 0;     // its place in the chain of rooms: 0 follows the garden
    Painter back;      // the 1024 x 768 back (the door is painted over it)
    int mapX = 0, mapY = 0;  // its place on the global map of locations
};

std::vector<RoomLook>& RoomLooks();
// The registered looks in their order.
std::vector<RoomLook> RoomsInOrder();

struct RoomLookRegistrar {
    explicit RoomLookRegistrar(RoomLook look) { RoomLooks().push_back(std::move(look)); }
};

// Where a room's things stand (design coordinates).
constexpr int kRoomTokenY = 560, kRoomTokenW = 40, kRoomTokenH = 48, kRoomTokens = 12;
constexpr int kRoomShelfX = 60, kRoomPlankY = 608, kRoomShelfW = 980, kRoomPlankH = 20;
constexpr int kRoomDoorX = 160, kRoomDoorY = 200, kRoomDoorW = 80, kRoomDoorH = 170;
constexpr int RoomTokenX(int n) { return 20 + 80 * n; }

}  // namespace demo::rooms

#define ROOM_LOOK_ID2(place) room_look_##place
#define ROOM_LOOK_ID(place) ROOM_LOOK_ID2(place)
// ROOM_LOOK(workshop, 1, PaintWorkshopBack, 120, 560) registers the room "workshop", second after
// the garden, with that back and that place on the global map.
#define ROOM_LOOK(place, order, back, mapX, mapY) \
    static demo::rooms::RoomLookRegistrar ROOM_LOOK_ID(place)(demo::rooms::RoomLook{#place, order, back, mapX, mapY})
