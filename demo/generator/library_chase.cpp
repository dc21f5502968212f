// Library token 2: the labyrinth chase (type 506). A red hero stands at its start point on the left
// of a stone floor, a brown door at the goal point on the right, joined by one path; a blue guard
// patrols a corridor that crosses the path half way, up onto it and back down. The pointer on the
// door lays green steps along the path; a click walks the hero to the door: the lamp lights. A
// hero who meets the guard on the way is caught: it blinks, the game screen's "WrongDialog" tells
// so, and its close puts the hero back at the start.
#include <string>
#include <tuple>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kChaseHero = 32, kChaseDoorWidth = 48, kChaseDoorHeight = 64, kChaseStep = 8;
constexpr int kChaseStartX = 300, kChaseDoorX = 600, kChasePathY = 300;
// The guard walks up and down x 434 between the path and y 470.
constexpr int kChaseGuardX = 434, kChaseGuardY = 470;
constexpr int kChaseFloorX = kChaseStartX - 20, kChaseFloorY = kChasePathY - 16;

// The floor under the path and the corridor of the guard, which runs down from the path: grey stone.
Picture ChaseFloorPicture() {
    return {"chase_floor", 400, 250, [](int x, int y, unsigned char* p) {
                const bool path = y >= 0 && y < 64;
                const int corridorLeft = kChaseGuardX - kChaseFloorX - 8;
                const bool corridor = x >= corridorLeft && x < corridorLeft + kChaseHero + 16 &&
                                      y < kChaseGuardY + kChaseHero + 8 - kChaseFloorY;
                if (path || corridor) Set(p, (x / 20 + y / 20) % 2 ? 120 : 135, 120, 128);
            }};
}

// A brown door with a darker frame.
Picture ChaseDoorPicture() {
    return {"chase_door", kChaseDoorWidth, kChaseDoorHeight, [](int x, int y, unsigned char* p) {
                const bool frame = x < 4 || x >= kChaseDoorWidth - 4 || y < 4;
                if (frame) Set(p, 90, 50, 20);
                else Set(p, 150, 90, 40);
            }};
}

}  // namespace

ROOM_GAME(library, chase) {
    Game game;
    game.token = 2;
    game.type = 506;
    game.pictures = LampPictures();
    game.pictures.push_back(ChaseFloorPicture());
    game.pictures.push_back(Disc("chase_hero", kChaseHero, 220, 50, 50));
    game.pictures.push_back(Disc("chase_guard", kChaseHero, 50, 70, 220));
    game.pictures.push_back(Disc("chase_step", kChaseStep, 60, 200, 60));
    game.pictures.push_back(ChaseDoorPicture());
    // The carrier of the steps: a dark speck at the origin, so the steps stand where they are put.
    game.pictures.push_back(Flat("chase_steps", 2, 2, 40, 40, 60));
    const std::string decorate = "<decorate>1</decorate>\n";
    const auto plain = [](const char* sprite) { return State(sprite, "Wait") + State(sprite, "Wait"); };
    game.objects.push_back({"chase_floor", plain("spt_chase_floor"), 1100, decorate});
    game.objects.push_back({"chase_steps", plain("spt_chase_steps"), 1110, decorate});
    game.objects.push_back({"chase_door", plain("spt_chase_door"), 1120, decorate});
    game.objects.push_back({"chase_guard", plain("spt_chase_guard"), 1130, decorate});
    game.objects.push_back({"chase_hero", plain("spt_chase_hero"), 1140, decorate});
    game.objects.push_back(Lamp("lamp_chase"));
    game.scene = Scene({{"chase_floor", kChaseFloorX, kChaseFloorY},
                        {"chase_steps", 0, 0},
                        {"chase_door", kChaseDoorX, kChasePathY - 16},
                        {"chase_guard", kChaseGuardX, kChaseGuardY},
                        {"chase_hero", kChaseStartX, kChasePathY},
                        {"lamp_chase", 700, 560}});
    const std::vector<std::string> objects = {"chase_floor", "chase_steps", "chase_door", "chase_guard", "chase_hero"};
    Group hero, type, points, targets, steps, path, guard;
    // 0.6 walks 200 px a second: the 300 px to the door in a second and a half.
    hero.name = "hero_obj_name";
    hero.texts = {{"value", "chase_hero"}, {"value2", "0.6"}, {"value4", "door"}};
    hero.pointMembers = Point("vec_val1", kChaseStartX, kChasePathY);
    type.name = "target_point_type";
    type.texts = {{"value", "chase_door"}};
    points.name = "navi_points";
    Group start, door;
    start.name = door.name = "point";
    start.texts = {{"value", "start"}};
    start.pointMembers = Point("vec_val1", kChaseStartX, kChasePathY);
    door.texts = {{"value", "door"}};
    door.pointMembers = Point("vec_val1", kChaseDoorX, kChasePathY);
    points.params = {start, door};
    targets.name = "target_points_info";
    Group doorTarget;
    doorTarget.name = "target";
    doorTarget.texts = {{"value", "chase_door"}, {"value2", "door"}, {"value3", "exit"}};
    targets.params = {doorTarget};
    steps.name = "config_path_steps";
    steps.texts = {{"value", "chase_steps"}, {"value2", "spt_chase_step"}, {"value3", "30"}};
    path.name = "navi_path";
    path.texts = {{"value", "start"}, {"value2", "door"}};
    path.points = {{450.0f, static_cast<float>(kChasePathY)}};
    // The guard walks its corridor up onto the path and back down, 1.7 s each way: a hero who
    // crosses while it stands on the path is caught.
    guard.name = "mao_path";
    guard.texts = {{"value", "chase_guard"}, {"value2", "0.3"}, {"value3", "0"}, {"value4", "1"}};
    guard.points = {{static_cast<float>(kChaseGuardX), static_cast<float>(kChaseGuardY)},
                    {static_cast<float>(kChaseGuardX), static_cast<float>(kChasePathY)}};
    guard.actions = {"0", "0", "0", "0"};
    game.behavior = LampBehavior("lamp_chase", objects, {hero, type, points, targets, steps, path, guard});
    return game;
}

}  // namespace demo::rooms
