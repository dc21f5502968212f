// The attic of mini-games, the first of the rooms (RoomWriter.h): a ladder in the garden (state mode
// "NextLocationStart") takes the player to the next level, "attic", whose shelf holds one token per
// registered attic game (ATTIC_GAME, AtticGames.h).
#include <cmath>
#include <string>

#include "AtticGames.h"
#include "DemoStep.h"
#include "RoomWriter.h"

namespace demo::attic {
namespace {

// ---- the garden's ladder: two rails and rungs, clear between them ----

constexpr int kLadderX = 40, kLadderY = 370, kLadderW = 56, kLadderH = 100;

void PaintLadder(int x, int y, unsigned char* p) {
    const bool rail = x < 8 || x >= kLadderW - 8;
    const bool rung = y % 20 >= 12 && y % 20 < 18;
    if (rail) Set(p, 150, 100, 50);
    else if (rung) Set(p, 190, 140, 80);
}

// ---- the room: a wall of planks under a sloping roof ----

void PaintAtticBack(int x, int y, unsigned char* p) {
    const int plank = (x / 64) % 2 == 0 ? 0 : 12;
    if (y < 120 - std::abs(x - 512) / 8) Set(p, 50, 40, 45);
    else if (x % 64 < 2) Set(p, 60, 38, 22);
    else Set(p, 110 + plank, 74 + plank, 44 + plank / 2);
}

}  // namespace

DEMO_STEP(garden_up_ladder) {
    const std::filesystem::path garden = root / "data/Maps/garden";
    std::string objectsRes;
    if (!demo::ReadText(garden / "Objects.res", objectsRes)) return false;
    objectsRes += demo::SpriteScript("spt_ladder", "data/Maps/garden/Textures/ladder.png", kLadderW, kLadderH);
    return WritePng(garden / "Textures/ladder.png", kLadderW, kLadderH, PaintLadder) &&
           demo::WriteText(garden / "Objects.res", objectsRes) &&
           demo::WriteText(garden / "Objects/ladder.xml",
                           ObjectDescription({"ladder", State("spt_ladder", "NextLocationStart"), 11})) &&
           demo::InsertBeforeLast(garden / "Objects.xml", "</Objects>",
                                  "\t<Object name=\"ladder\" type=\"ladder\">data/Maps/garden/Objects/ladder.xml</Object>\n") &&
           demo::InsertBeforeLast(garden / "Subs/sub0/game0.xml", "\t\t\t</objects>",
                                  "\t\t\t\t<object><name>ladder</name><position><x>" + std::to_string(kLadderX) +
                                      "</x><y>" + std::to_string(kLadderY) +
                                      "</y></position><visible>1</visible></object>\n");
}

ROOM_LOOK(attic, 0, PaintAtticBack, 700, 300);

}  // namespace demo::attic
