// Observatory token 6: the steam valves (type 179). On a dark plate whose corner stands at
// (340, 290): a red boiler on the left feeds a grey pipe through a valve to an end cap on the right,
// with a round gauge below the cap. The valve (a red wheel with a white bar) starts vented, its bar
// standing upright: one click turns it to open (the bar across the pipe), the boiler's pressure 1
// reaches the cap, the gauge's needle turns a half of its 270 degrees and the game is solved.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kSteamOriginX = 340, kSteamOriginY = 290;
constexpr int kSteamPlateW = 344, kSteamPlateH = 140, kSteamValve = 48;

// The valve wheel (lighter under the pointer), centred, with its white bar across at angle 0.
Picture SteamValvePicture(const std::string& name, bool lit) {
    Picture valve{name, kSteamValve, kSteamValve, [lit](int x, int y, unsigned char* p) {
                      const float dx = x + 0.5f - kSteamValve / 2.0f, dy = y + 0.5f - kSteamValve / 2.0f;
                      if (dx * dx + dy * dy > 22.0f * 22.0f) return;
                      if (dy >= -4 && dy <= 4 && dx >= -20 && dx <= 20) {
                          Set(p, 240, 240, 240);
                      } else if (lit) {
                          Set(p, 220, 70, 50);
                      } else {
                          Set(p, 180, 40, 30);
                      }
                  }};
    valve.centred = true;
    return valve;
}

// The gauge's needle, centred: a dark bar from the middle to the right.
Picture SteamNeedlePicture() {
    Picture needle{"steam_needle", 48, 48, [](int x, int y, unsigned char* p) {
                       if (y >= 22 && y <= 25 && x >= 24) Set(p, 30, 30, 30);
                   }};
    needle.centred = true;
    return needle;
}

std::string SteamSprite(const std::vector<std::string>& images, int id, int mutex, float x, float y,
                        const std::string& extra) {
    return "\t\t<sprite>" + StatesList(images) + "<id>" + std::to_string(id) + "</id><mutex>" + std::to_string(mutex) +
           "</mutex>" + Point("position", x, y) + extra + "</sprite>\n";
}

std::string SteamFeeds(int id) {
    return "<vector_int size=\"1\"><param>" + std::to_string(id) + "</param></vector_int>";
}

std::string SteamDescription() {
    std::string sprites;
    sprites += SteamSprite({"spt_steam_plate", "spt_steam_plate"}, 0, 0, 0, 0, "");
    sprites += SteamSprite({"spt_steam_pipe", "spt_steam_pipe"}, 0, 0, 60, 46, "");
    sprites += SteamSprite({"spt_steam_gauge", "spt_steam_gauge"}, 0, 0, 262, 80, "");
    sprites += SteamSprite({"spt_steam_boiler", "spt_steam_boiler"}, 1, 500, 16, 24, "<speed>1</speed>" + SteamFeeds(2));
    sprites += SteamSprite({}, 2, 502, 172, 52, "<parent>10</parent>" + SteamFeeds(3));
    sprites += SteamSprite({"spt_steam_cap", "spt_steam_cap"}, 3, 504, 290, 36,
                           "<min_length>1</min_length><parent>1</parent><paint>20</paint>");
    sprites += SteamSprite({"spt_steam_valve", "spt_steam_valve", "spt_steam_valve_lit"}, 10, 10, 172, 52,
                           "<brush>3</brush><max_height>3</max_height><first_angle>0</first_angle>"
                           "<neighbors>0|90|90</neighbors><press_sound>click</press_sound>");
    sprites += SteamSprite({"spt_steam_needle", "spt_steam_needle"}, 20, 0, 286, 104, "<max_height>2</max_height>");
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kSteamOriginX), static_cast<float>(kSteamOriginY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"8\">\n" + sprites +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(observatory, steam_valves) {
    Game game;
    game.token = 6;
    game.type = 179;
    game.pictures.push_back(Flat("steam_plate", kSteamPlateW, kSteamPlateH, 40, 35, 50));
    game.pictures.push_back(Flat("steam_pipe", 230, 12, 130, 130, 135));
    game.pictures.push_back(Flat("steam_boiler", 44, 56, 150, 60, 40));
    game.pictures.push_back(Flat("steam_cap", 20, 32, 90, 90, 95));
    game.pictures.push_back(Disc("steam_gauge", 48, 225, 220, 200));
    game.pictures.push_back(SteamValvePicture("steam_valve", false));
    game.pictures.push_back(SteamValvePicture("steam_valve_lit", true));
    game.pictures.push_back(SteamNeedlePicture());
    game.scene = SteamDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
