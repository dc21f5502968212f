// Kitchen token 10: the wheel and its zone (type 113). A brown wheel at (400, 320) carries four
// round pieces 60 from its middle: east a yellow piece with one white dot (value 1), south and west
// grey pieces without dots (value 0), north a red piece with two dots (value 2). A green ring marks
// the zone over the east place (radius 40, wanted 2); its lamp above the wheel is dark. A click on
// the wheel turns every piece one place round (a quarter turn in about half a second): the red piece
// comes to the east, the zone sums 2, its lamp lights and the window closes. A click on the ring
// turns the east piece alone round the zone's middle, which moves nothing.
#include <cmath>
#include <string>

#include "DemoStep.h"
#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kWheelsOriginX = 300, kWheelsOriginY = 200;  // the field's corner on the screen
constexpr int kWheelsCentreX = 100, kWheelsCentreY = 120;  // the wheel on the field: (400, 320) on the screen
constexpr int kWheelsWheelSize = 190, kWheelsPieceSize = 36, kWheelsZoneSize = 80, kWheelsLampSize = 30;
const char* const kWheelsRes = "data/Maps/kitchen/wheels.res";
const char* const kWheelsTextures = "data/Maps/kitchen/Textures/";

// A round picture of the size: `r`, `g`, `b` from radius `inner` to the rim, clear elsewhere; with
// `dots` white dots in a row across the middle.
Painter WheelsRoundPainter(int size, int inner, int r, int g, int b, int dots = 0) {
    return [=](int x, int y, unsigned char* p) {
        const float half = size / 2.0f;
        const float dx = x + 0.5f - half, dy = y + 0.5f - half;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d >= half || d < inner) {
            Set(p, 0, 0, 0, 0);
            return;
        }
        for (int i = 0; i < dots; ++i) {
            const float cx = (dots == 1 ? 0.0f : (i == 0 ? -7.0f : 7.0f)), ex = dx - cx;
            if (ex * ex + dy * dy < 16.0f) {
                Set(p, 250, 250, 250);
                return;
            }
        }
        Set(p, r, g, b);
    };
}

std::string WheelsSpriteScript(const std::string& name, int size) {
    const std::string s = std::to_string(size), h = std::to_string(size / 2);
    return "Texture tex_" + name + "\n{\n  filename = \"" + kWheelsTextures + name + ".png\"\n}\n\nSprite " + name +
           "\n{\n  texture = tex_" + name + "\n  rect = 0, 0, " + s + ", " + s + "\n  hotspot = " + h + ", " + h + "\n}\n\n";
}

bool WriteWheelsResources(const std::filesystem::path& root) {
    std::string script;
    bool written = true;
    auto picture = [&](const std::string& name, int size, const Painter& paint) {
        script += WheelsSpriteScript(name, size);
        written = written && WritePng(root / (std::string(kWheelsTextures) + name + ".png"), size, size, paint);
    };
    picture("spt_wheels_wheel", kWheelsWheelSize, WheelsRoundPainter(kWheelsWheelSize, 0, 120, 80, 40));
    picture("spt_wheels_wheel_over", kWheelsWheelSize, WheelsRoundPainter(kWheelsWheelSize, 0, 150, 105, 60));
    picture("spt_wheels_zone", kWheelsZoneSize, WheelsRoundPainter(kWheelsZoneSize, 33, 60, 200, 90));
    picture("spt_wheels_piece_0", kWheelsPieceSize, WheelsRoundPainter(kWheelsPieceSize, 0, 130, 130, 130));
    picture("spt_wheels_piece_1", kWheelsPieceSize, WheelsRoundPainter(kWheelsPieceSize, 0, 230, 200, 40, 1));
    picture("spt_wheels_piece_2", kWheelsPieceSize, WheelsRoundPainter(kWheelsPieceSize, 0, 200, 40, 40, 2));
    picture("spt_wheels_lamp", kWheelsLampSize, WheelsRoundPainter(kWheelsLampSize, 0, 50, 50, 50));
    picture("spt_wheels_lamp_lit", kWheelsLampSize, WheelsRoundPainter(kWheelsLampSize, 0, 80, 240, 80));
    return written && demo::WriteText(root / kWheelsRes, script);
}

std::string WheelsSprite(int mutex, const std::string& states, float x, float y, const std::string& extra) {
    return "\t\t<sprite>" + states + "<id>" + std::to_string(mutex) + "</id><mutex>" + std::to_string(mutex) + "</mutex>" +
           Point("position", x, y) + extra + "</sprite>\n";
}

// Piece n (1 up) 60 from the wheel, east round by south, of the value.
std::string WheelsPiece(int n, int value) {
    const float dx[] = {60, 0, -60, 0}, dy[] = {0, 60, 0, -60};
    const std::string picture = "spt_wheels_piece_" + std::to_string(value);
    return WheelsSprite(n, StatesList({picture, picture}), kWheelsCentreX + dx[n - 1], kWheelsCentreY + dy[n - 1],
                        "<need_state>" + std::to_string(value) + "</need_state>");
}

std::string WheelsDescription() {
    const std::string wheel = StatesList({"spt_wheels_wheel", "spt_wheels_wheel", "spt_wheels_wheel_over", "spt_wheels_wheel"});
    const std::string zone = StatesList({"spt_wheels_zone", "spt_wheels_zone", "spt_wheels_zone", "spt_wheels_zone"});
    const std::string lamp = StatesList({"spt_wheels_lamp", "spt_wheels_lamp", "spt_wheels_lamp", "spt_wheels_lamp_lit"});
    return "<TWordsDesc>\n\t<Resource>" + std::string(kWheelsRes) + "</Resource>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kWheelsOriginX), static_cast<float>(kWheelsOriginY)) +
           "</field_data></Puzzle>\n\t<step>3</step>\n\t<Sprites_Desc_States size=\"8\">\n" +
           WheelsSprite(1001, wheel, kWheelsCentreX, kWheelsCentreY, "<min_length>90</min_length><press_sound>click</press_sound>") +
           WheelsSprite(1002, zone, kWheelsCentreX + 60, kWheelsCentreY,
                        "<min_length>40</min_length><need_state>2</need_state><sequence>2001</sequence>"
                        "<vector_int size=\"1\"><param>4</param></vector_int>") +
           WheelsPiece(1, 1) + WheelsPiece(2, 0) + WheelsPiece(3, 0) + WheelsPiece(4, 2) +
           WheelsSprite(2001, lamp, kWheelsCentreX, 0, "<press_sound>click</press_sound>") +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(kitchen, wheels) {
    Game game;
    game.token = 10;
    game.type = 113;
    game.scene = WheelsDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    game.extraFiles = WriteWheelsResources;
    return game;
}

}  // namespace demo::rooms
