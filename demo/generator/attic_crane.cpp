// Attic token 8: a small crane, the mechanism assembly game (type 512). A carriage (350, 190) runs
// on a beam with a hook hung under it ("Parent"); a crate stands below the hook at (370, 400). The
// buttons "left" (380, 480) and "right" (520, 480) move the carriage 100 px ("Move_add", between x
// 350 and 550); "grab" (450, 480) sends the hook 190 px down and back ("Action" on the grabber),
// taking the crate below it or putting down the one it carries. The crate set down on the yellow
// mark (570, 400) wins: grab, right, right, grab. The carriage's and the crate's places are saved.
#include <cstdlib>

#include "AtticGames.h"

namespace demo::attic {
namespace {

constexpr int kCraneButtonW = 48, kCraneButtonH = 32;

// The carriage: a dark body on two light wheels.
void PaintCraneCarriage(int x, int y, unsigned char* p) {
    const int wheelA = (x - 12) * (x - 12) + (y - 6) * (y - 6), wheelB = (x - 48) * (x - 48) + (y - 6) * (y - 6);
    if (wheelA <= 20 || wheelB <= 20) Set(p, 200, 200, 210);
    else if (y >= 8) Set(p, 150, 60, 40);
}

// The hook: a steel rope down the middle ending in a hook.
void PaintCraneHook(int x, int y, unsigned char* p) {
    const bool rope = x >= 8 && x < 12 && y < 16;
    const bool bend = y >= 16 && y < 22 && (x < 4 || (x >= 8 && x < 12) || y >= 19);
    if (rope || bend) Set(p, 70, 75, 90);
}

// The crate: planks with a light frame.
void PaintCraneCrate(int x, int y, unsigned char* p) {
    const bool frame = x < 4 || y < 4 || x >= 36 || y >= 36 || x == y || x == 39 - y;
    if (frame) Set(p, 235, 190, 120);
    else Set(p, 170, 110, 50);
}

// A button plate: a dark blue plate with a light arrow (dx, dy) or, with neither, a light bar.
Picture CraneButton(const std::string& name, int dx, int dy) {
    return {name, kCraneButtonW, kCraneButtonH, [dx, dy](int x, int y, unsigned char* p) {
                const int cx = x - kCraneButtonW / 2, cy = y - kCraneButtonH / 2;
                const int along = cx * dx + cy * dy, across = std::abs(cx * dy - cy * dx);
                const bool arrow = (dx || dy) && along > -10 && across < (10 - along) / 2 + 1;
                if (arrow) Set(p, 240, 240, 250);
                else Set(p, 30, 60, 140);
            }};
}

// A parameter group: its texts, "actions", raw members (points, nested groups) and "points".
Group CraneGroup(const std::string& name, std::vector<std::pair<std::string, std::string>> texts,
                 std::vector<std::string> actions, const std::string& members,
                 std::vector<std::pair<float, float>> points = {}) {
    Group group;
    group.name = name;
    group.texts = std::move(texts);
    group.actions = std::move(actions);
    group.pointMembers = members;
    group.points = std::move(points);
    return group;
}

// The nested "params" of a group, holding the one group.
std::string CraneNested(const Group& inner) { return "<params size=\"1\">" + inner.Xml() + "</params>"; }

// A button's object and action, each move taking 400 ms.
std::vector<std::pair<std::string, std::string>> CraneButtonTexts(const std::string& object, const std::string& action) {
    std::vector<std::pair<std::string, std::string>> texts = {{"value", object}, {"value2", action}, {"value5", "400"}};
    if (action == "Move_add") texts.emplace_back("value3", "crane_carriage");
    return texts;
}

// One resting state: the parts have nothing left to reach when the crate stands on its mark.
std::string CraneState(const std::string& sprite) { return State(sprite, "Wait"); }

}  // namespace

ATTIC_GAME(crane) {
    Game game;
    game.token = 8;
    game.type = 512;
    game.pictures = LampPictures();
    game.pictures.push_back(Flat("crane_beam", 320, 6, 90, 90, 100));
    game.pictures.push_back({"crane_carriage", 60, 20, PaintCraneCarriage});
    game.pictures.push_back({"crane_hook", 20, 24, PaintCraneHook});
    game.pictures.push_back({"crane_crate", 40, 40, PaintCraneCrate});
    game.pictures.push_back(Flat("crane_mark", 60, 6, 250, 210, 40));
    game.pictures.push_back(CraneButton("crane_left", -1, 0));
    game.pictures.push_back(CraneButton("crane_right", 1, 0));
    game.pictures.push_back(CraneButton("crane_grab", 0, 1));
    game.objects = {{"crane_beam", CraneState("spt_crane_beam")},
                    {"crane_mark", CraneState("spt_crane_mark")},
                    {"crane_carriage", CraneState("spt_crane_carriage"), 1101},
                    {"crane_hook", CraneState("spt_crane_hook"), 1102},
                    {"crane_crate", CraneState("spt_crane_crate"), 1103},
                    {"crane_left", CraneState("spt_crane_left")},
                    {"crane_right", CraneState("spt_crane_right")},
                    {"crane_grab", CraneState("spt_crane_grab")},
                    Lamp("lamp_crane")};
    game.scene = Scene({{"crane_beam", 330, 184},
                        {"crane_mark", 560, 442},
                        {"crane_carriage", 350, 190},
                        {"crane_hook", 370, 210},
                        {"crane_crate", 370, 400},
                        {"crane_left", 380, 480},
                        {"crane_right", 520, 480},
                        {"crane_grab", 450, 480},
                        {"lamp_crane", 700, 560}});
    const Group win = CraneGroup("WinConditions", {}, {}, CraneNested(CraneGroup("Positions", {{"value", "2"}},
                                                                                     {"crane_crate"}, "", {{570, 400}})));
    const Group parent = CraneGroup("Parent", {{"value", "crane_carriage"}}, {},
                                    CraneNested(CraneGroup("Child", {{"value", "crane_hook"}}, {}, "")));
    const Group left = CraneGroup("Button", CraneButtonTexts("crane_left", "Move_add"), {},
                                  Point("vec_val1", 100, 0) + Point("vec_val2", 350, 190));
    const Group right = CraneGroup("Button", CraneButtonTexts("crane_right", "Move_add"), {},
                                   Point("vec_val1", -100, 0) + Point("vec_val2", 550, 190));
    const Group grab = CraneGroup("Button", CraneButtonTexts("crane_grab", "Action"), {"crane_hook"}, "");
    Group hook = CraneGroup("Grabber", {{"value", "crane_hook"}, {"value5", "400"}}, {}, Point("vec_val1", 0, -190));
    hook.actions2 = {"crane_crate"};
    const Group save = CraneGroup("SaveData", {}, {"crane_carriage", "crane_crate"}, "");
    const Group skip = CraneGroup("Skip", {}, {"crane_grab", "crane_right", "crane_right", "crane_grab"}, "");
    game.behavior = LampBehavior("lamp_crane",
                                 {"crane_carriage", "crane_hook", "crane_crate", "crane_left", "crane_right", "crane_grab"},
                                 {win, parent, left, right, grab, hook, save, skip});
    return game;
}

}  // namespace demo::attic
