// Workshop token 6: the driving game (type 336). A grey road with a white middle line (two images
// whose dashes alternate, so the line seems to stream) runs up the window; a red car drives in from
// the bottom along three points in six seconds (and the first leg's 1.5 s), long enough to watch
// and for the window's skip to charge; orange posts stand at both road sides and travel towards the
// viewer, growing. The two blue buttons change lanes: the dark wheel between them rocks and the
// posts shift and swing. No ghosts, no crashes, and the drive does not go on: once the car has
// arrived the lamp (the car-state object) lights and the window closes. A skip speeds the car up
// and fades the road to black before the window closes.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kRoadW = 200, kRoadH = 260, kRoadLeft = 412, kRoadTop = 190;
constexpr int kRoadWheelW = 80, kRoadWheelH = 12;

// The road: grey with darker edges, the middle line dashed; `shift` moves the dashes half a step.
Picture RoadPicture(const std::string& name, int shift) {
    return {name, kRoadW, kRoadH, [shift](int x, int y, unsigned char* p) {
                if (x < 8 || x >= kRoadW - 8) Set(p, 70, 70, 72);
                else if (x >= kRoadW / 2 - 3 && x < kRoadW / 2 + 3 && ((y + shift) / 20) % 2 == 0) Set(p, 240, 240, 235);
                else Set(p, 110, 110, 112);
            }};
}

// A blue plate with a white triangle pointing left or right: widest where `along` starts, its tip
// at the side it points to.
Picture RoadButtonPicture(const std::string& name, bool right) {
    return {name, 48, 32, [right](int x, int y, unsigned char* p) {
                const int along = right ? x : 47 - x, half = (36 - along) / 2, d = y - 16;
                if (along >= 12 && along < 36 && d >= -half && d <= half) Set(p, 250, 250, 250);
                else Set(p, 50, 90, 190);
            }};
}

}  // namespace

ROOM_GAME(workshop, road) {
    Game game;
    game.token = 6;
    game.type = 336;
    game.pictures = LampPictures();
    game.pictures.push_back(RoadPicture("road_a", 0));
    game.pictures.push_back(RoadPicture("road_b", 10));
    Picture car = Flat("road_car", 40, 60, 200, 40, 40);
    car.centred = true;
    game.pictures.push_back(car);
    Picture wheel = Flat("road_wheel", kRoadWheelW, kRoadWheelH, 30, 30, 34);
    wheel.centred = true;
    game.pictures.push_back(wheel);
    game.pictures.push_back(Flat("road_post", 10, 30, 240, 150, 40));
    game.pictures.push_back(RoadButtonPicture("road_left", false));
    game.pictures.push_back(RoadButtonPicture("road_right", true));
    // Only the car-state lamp counts for the object actions: everything else the game moves itself.
    const std::string decorate = "\t<decorate>1</decorate>\n";
    const std::string carLamp = State("spt_lamp_off", "Wait") + State("spt_lamp_off", "Wait") + State("spt_lamp_on", "Wait");
    game.objects = {{"road_a", State("spt_road_a", "Wait"), 1100, decorate},
                    {"road_b", State("spt_road_b", "Wait"), 1100, decorate},
                    {"road_post", State("spt_road_post", "Wait"), 1105, decorate},
                    {"road_car", State("spt_road_car", "Wait"), 1110, decorate},
                    {"road_wheel", State("spt_road_wheel", "Wait"), 1110, decorate},
                    {"road_left", State("spt_road_left", "Click"), 1110, decorate},
                    {"road_right", State("spt_road_right", "Click"), 1110, decorate},
                    {"lamp_road", carLamp}};
    game.scene = Scene({{"road_a", kRoadLeft, kRoadTop},
                        {"road_b", kRoadLeft, kRoadTop},
                        {"road_post", 430, 260},
                        {"road_post", 594, 260},
                        {"road_post", 430, 260},
                        {"road_post", 594, 260},
                        {"road_car", 512, 560},
                        {"road_wheel", 512, 500},
                        {"road_left", 380, 484},
                        {"road_right", 596, 484},
                        {"lamp_road", 700, 560}});
    Group common{"common", {{"value", "0.5"}, {"value2", "3"}, {"value3", "lamp_road"}, {"value4", "road_car"},
                            {"value5", "6"}}, {{512, 560}, {512, 500}, {512, 430}}, {}, {}, ""};
    common.actions2 = {"1", "1", "1"};
    Group road{"road", {{"value", "road_a"}, {"value2", "60"}, {"value3", "1"}, {"value4", "1"}, {"value5", "0.2"}},
               {}, {}, {}, Point("vec_val2", 0, 0) + Point("vec_val3", 60, -160) + Point("vec_val4", kRoadLeft, kRoadTop)};
    Group road2{"road_2", {{"value", "road_b"}, {"value3", "0.05"}}, {}, {}, {},
                Point("vec_val2", 0, 0) + Point("vec_val3", -60, -160) + Point("vec_val4", 2, 2)};
    Group roadCommon{"road_common", {{"value", "0"}, {"value2", "1"}}, {}, {}, {}, ""};
    Group decor{"decor_common", {{"value", "road_wheel"}, {"value3", "0.3"}, {"value5", "400"}}, {}, {}, {}, ""};
    Group ghost{"ghost", {{"value2", "1"}, {"value3", "1"}}, {}, {}, {}, ""};
    Group left{"left_btn", {{"value", "road_left"}}, {}, {}, {}, ""};
    Group right{"right_btn", {{"value", "road_right"}}, {}, {}, {}, ""};
    Group posts{"road_post", {{"value2", "20"}, {"value3", "1"}, {"value4", "0.5"}, {"value5", "2"}}, {}, {}, {},
                Point("vec_val1", 430, 260) + Point("vec_val2", 594, 260) + Point("vec_val3", 5, 30)};
    std::string behavior = LampBehavior("lamp_road",
                                        {"road_a", "road_b", "road_post", "road_car", "road_wheel", "road_left",
                                         "road_right"},
                                        {common, road, road2, roadCommon, decor, ghost, left, right});
    const std::string close = "</Behavior>\n";
    behavior.resize(behavior.size() - close.size());
    game.behavior = behavior + "\t<params3 size=\"1\">" + posts.Xml() + "</params3>\n" + close;
    return game;
}

}  // namespace demo::rooms
