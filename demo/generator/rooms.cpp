// The ten rooms after the attic (RoomWriter.h), each with a back of its own: the workshop, the
// library, the cellar, the tower, the greenhouse, the observatory, the kitchen, the study, the
// boathouse and the vault. Their shelves are empty until a game is registered for them
// (ROOM_GAME(workshop, name), RoomGames.h).
#include <cstdint>

#include "RoomWriter.h"

namespace demo::rooms {
namespace {

// A grey-blue wall with a pegboard of dark holes above a wooden workbench.
void PaintWorkshopBack(int x, int y, unsigned char* p) {
    if (y >= 470) Set(p, 120 + (y % 16 < 2 ? -30 : 0), 84, 50);
    else if (x % 24 == 12 && y % 24 == 12) Set(p, 40, 44, 52);
    else Set(p, 92, 108, 124);
}

// A dark red wall with rows of book spines of changing colours.
void PaintLibraryBack(int x, int y, unsigned char* p) {
    const int row = y / 120, inRow = y % 120;
    if (y >= 480 || inRow < 12) {
        Set(p, 96, 60, 34);
        return;
    }
    const int spine = (x + row * 7) / 18;
    if ((x + row * 7) % 18 < 2 || inRow < 12 + (spine * 13) % 20) {
        Set(p, 70, 24, 28);
        return;
    }
    const int kind = (spine * 37 + row * 11) % 4;
    const int colours[4][3] = {{150, 40, 40}, {40, 90, 60}, {50, 60, 130}, {170, 130, 60}};
    Set(p, colours[kind][0], colours[kind][1], colours[kind][2]);
}

// Blocks of dark grey stone in staggered courses.
void PaintCellarBack(int x, int y, unsigned char* p) {
    const int course = y / 48;
    const int shifted = x + (course % 2) * 48;
    const bool joint = y % 48 < 3 || shifted % 96 < 3;
    const int shade = ((shifted / 96) * 29 + course * 17) % 20;
    if (joint) Set(p, 30, 30, 34);
    else Set(p, 70 + shade, 70 + shade, 76 + shade);
}

// A round tower's stone wall in light grey-blue, with an arched window of sky.
void PaintTowerBack(int x, int y, unsigned char* p) {
    const int dx = x - 300;
    const bool arch = y >= 120 && y < 360 && dx >= -70 && dx < 70 && (y >= 190 || dx * dx + (y - 190) * (y - 190) < 4900);
    if (arch) {
        Set(p, 140, 180, 230);
        return;
    }
    const bool joint = y % 40 < 2 || (x + (y / 40 % 2) * 60) % 120 < 2;
    if (joint) Set(p, 80, 86, 100);
    else Set(p, 136, 142, 156);
}

// Panes of pale green glass in white frames over a row of pots.
void PaintGreenhouseBack(int x, int y, unsigned char* p) {
    if (y >= 500) Set(p, 150, 90, 60);
    else if (x % 128 < 6 || y % 100 < 6) Set(p, 235, 240, 235);
    else Set(p, 160 + y / 20, 210, 170);
}

// A dark blue night sky with stars over a dome's rim.
void PaintObservatoryBack(int x, int y, unsigned char* p) {
    if (y >= 500) {
        Set(p, 60, 60, 78);
        return;
    }
    const uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
    if (h % 997 == 0) Set(p, 240, 240, 220);
    else Set(p, 14, 20, 40 + y / 20);
}

// A wall of white and blue tiles above a wooden worktop.
void PaintKitchenBack(int x, int y, unsigned char* p) {
    if (y >= 480) Set(p, 140, 100, 60);
    else if (x % 64 < 2 || y % 64 < 2) Set(p, 180, 180, 180);
    else if ((x / 64 + y / 64) % 2 == 0) Set(p, 236, 236, 230);
    else Set(p, 90, 130, 190);
}

// Dark green wallpaper with light stripes above wooden panelling.
void PaintStudyBack(int x, int y, unsigned char* p) {
    if (y >= 440) Set(p, 100 + (x % 128 < 4 ? -40 : 0), 66, 40);
    else if (x % 40 < 6) Set(p, 70, 110, 80);
    else Set(p, 40, 76, 52);
}

// Grey-blue boards of a boat shed above dark water.
void PaintBoathouseBack(int x, int y, unsigned char* p) {
    if (y >= 520) {
        Set(p, 30, 60 + (x + y) % 24, 90);
        return;
    }
    const bool gap = y % 36 < 3;
    Set(p, gap ? 50 : 110, gap ? 56 : 118, gap ? 64 : 124);
}

// Steel plates with a row of rivets along their edges.
void PaintVaultBack(int x, int y, unsigned char* p) {
    const int px = x % 160, py = y % 128;
    const bool seam = px < 3 || py < 3;
    const bool rivet = (px - 12) * (px - 12) + (py - 12) * (py - 12) <= 9 ||
                       (px - 148) * (px - 148) + (py - 12) * (py - 12) <= 9;
    if (seam) Set(p, 60, 64, 70);
    else if (rivet) Set(p, 200, 204, 210);
    else Set(p, 128 + (px + py) % 12, 132 + (px + py) % 12, 140 + (px + py) % 12);
}

}  // namespace

ROOM_LOOK(workshop, 1, PaintWorkshopBack, 860, 220);
ROOM_LOOK(library, 2, PaintLibraryBack, 860, 420);
ROOM_LOOK(cellar, 3, PaintCellarBack, 700, 560);
ROOM_LOOK(tower, 4, PaintTowerBack, 520, 140);
ROOM_LOOK(greenhouse, 5, PaintGreenhouseBack, 520, 620);
ROOM_LOOK(observatory, 6, PaintObservatoryBack, 340, 140);
ROOM_LOOK(kitchen, 7, PaintKitchenBack, 140, 240);
ROOM_LOOK(study, 8, PaintStudyBack, 140, 420);
ROOM_LOOK(boathouse, 9, PaintBoathouseBack, 140, 620);
ROOM_LOOK(vault, 10, PaintVaultBack, 340, 620);

}  // namespace demo::rooms
