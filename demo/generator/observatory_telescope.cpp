// Observatory token 2: the telescope (type 158). A dark sky of 300 x 200 seen through a brass frame
// whose corner stands at (330, 250), a left and a right button beside it that pan the sky 10 units
// either way, and a plate under it showing two joined dots: it asks for the one group of two stars.
// Three pale stars shine: (412, 332) and (552, 392) make the group, (482, 422) stands alone. A click
// on each star of the group lights it; the second draws the line between them and solves.
#include <cmath>
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kTelescopeOriginX = 330, kTelescopeOriginY = 250;
constexpr int kTelescopeFrameW = 320, kTelescopeFrameH = 220, kTelescopeRim = 10;
constexpr int kTelescopeSkyW = 300, kTelescopeSkyH = 200;
constexpr int kTelescopeStar = 24, kTelescopeButton = 40, kTelescopePlateW = 120, kTelescopePlateH = 30;

// A round star of one colour on a clear square.
Picture TelescopeStarPicture(const std::string& name, int r, int g, int b) {
    return {name, kTelescopeStar, kTelescopeStar, [=](int x, int y, unsigned char* p) {
                const float dx = x + 0.5f - kTelescopeStar / 2.0f, dy = y + 0.5f - kTelescopeStar / 2.0f;
                if (dx * dx + dy * dy <= 10.0f * 10.0f) Set(p, r, g, b);
            }};
}

// A grey key with a pale arrow pointing left or right.
Picture TelescopeButtonPicture(const std::string& name, bool left, int shade) {
    return {name, kTelescopeButton, kTelescopeButton, [=](int x, int y, unsigned char* p) {
                const int along = left ? kTelescopeButton - 1 - x : x;
                const int off = std::abs(y - kTelescopeButton / 2);
                if (along >= 10 && along <= 30 && off <= (30 - along) / 2) Set(p, 230, 225, 200);
                else Set(p, shade, shade, shade + 10);
            }};
}

std::string TelescopeLooks(const std::vector<std::string>& names) {
    std::string looks = "<States size=\"" + std::to_string(names.size()) + "\">";
    for (const std::string& name : names) looks += "<action>spt_" + name + "</action>";
    return looks + "</States>";
}

std::string TelescopeSprite(const std::string& looks, int mutex, float x, float y, const std::string& extra) {
    return "\t\t<sprite>" + looks + "<mutex>" + std::to_string(mutex) + "</mutex>" + Point("position", x, y) + extra +
           "</sprite>\n";
}

std::string TelescopeStar(float x, float y, int group, int number, const std::string& neighbours) {
    return TelescopeSprite(TelescopeLooks({"tele_star", "tele_star", "tele_star_hover", "tele_star_lit"}), 100, x, y,
                           "<parent>1000</parent><sequence>" + std::to_string(group) + "</sequence><paint>" +
                               std::to_string(number) + "</paint><neighbors>" + neighbours +
                               "</neighbors><press_sound>click</press_sound>");
}

std::string TelescopeButton(const char* look, float x, float velocity) {
    const std::string name = std::string("tele_") + look;
    return TelescopeSprite(TelescopeLooks({name, name, name + "_hover", name + "_down"}), 3000, x, 90,
                           Point("icon_position", velocity, 0) + "<press_sound>click</press_sound>");
}

std::string TelescopeDescription() {
    const std::string limits = "<rect><x1>0</x1><y1>10</y1><x2>20</x2><y2>10</y2></rect>";
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kTelescopeOriginX), static_cast<float>(kTelescopeOriginY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"8\">\n" +
           TelescopeSprite(TelescopeLooks({"tele_sky", "tele_sky"}), 1000, 10, 10, limits) +
           TelescopeStar(60, 60, 1, 1, "2") + TelescopeStar(200, 120, 1, 2, "1") + TelescopeStar(130, 150, 2, 3, "") +
           TelescopeSprite(TelescopeLooks({"tele_plate", "tele_plate"}), 2000, 100, 228,
                           "<vector_int size=\"1\"><param>1</param></vector_int>") +
           TelescopeButton("left", -50, -20) + TelescopeButton("right", 330, 20) +
           TelescopeSprite(TelescopeLooks({"tele_frame"}), 0, 0, 0, "") + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(observatory, telescope) {
    Game game;
    game.token = 2;
    game.type = 158;
    game.pictures.push_back({"tele_sky", kTelescopeSkyW, kTelescopeSkyH, [](int x, int y, unsigned char* p) {
                                 // A night blue with a few faint specks.
                                 if ((x * 7 + y * 13) % 211 == 0) Set(p, 70, 70, 95);
                                 else Set(p, 10, 12, 40);
                             }});
    game.pictures.push_back({"tele_frame", kTelescopeFrameW, kTelescopeFrameH, [](int x, int y, unsigned char* p) {
                                 const bool rim = x < kTelescopeRim || y < kTelescopeRim ||
                                                  x >= kTelescopeFrameW - kTelescopeRim ||
                                                  y >= kTelescopeFrameH - kTelescopeRim;
                                 if (rim) Set(p, 150, 110, 45);
                             }});
    game.pictures.push_back(TelescopeStarPicture("tele_star", 210, 205, 160));
    game.pictures.push_back(TelescopeStarPicture("tele_star_hover", 250, 245, 210));
    game.pictures.push_back(TelescopeStarPicture("tele_star_lit", 80, 220, 255));
    // The plate: two dots joined by a line, the group asked for.
    game.pictures.push_back({"tele_plate", kTelescopePlateW, kTelescopePlateH, [](int x, int y, unsigned char* p) {
                                 const int dl = (x - 30) * (x - 30) + (y - 15) * (y - 15);
                                 const int dr = (x - 90) * (x - 90) + (y - 15) * (y - 15);
                                 if (dl <= 36 || dr <= 36) Set(p, 230, 220, 150);
                                 else if (x > 30 && x < 90 && std::abs(y - 15) <= 1) Set(p, 230, 220, 150);
                                 else Set(p, 70, 45, 25);
                             }});
    for (const char* side : {"left", "right"}) {
        const bool left = std::string(side) == "left";
        const std::string name = std::string("tele_") + side;
        game.pictures.push_back(TelescopeButtonPicture(name, left, 80));
        game.pictures.push_back(TelescopeButtonPicture(name + "_hover", left, 110));
        game.pictures.push_back(TelescopeButtonPicture(name + "_down", left, 50));
    }
    game.scene = TelescopeDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
