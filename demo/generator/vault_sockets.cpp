// Vault token 1: the lock with sockets (type 27). An iron lock plate with two empty hollows; below
// it two blue gems. A click takes a gem up, a click over a hollow sets it in (the hollow then shows
// the gem in its gold setting); a gem set down anywhere else spins home. Both hollows filled with
// the blue gems: the window closes.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kSocketsOriginX = 360, kSocketsOriginY = 300;
constexpr int kSocketsSize = 64, kSocketsGap = 160, kSocketsGemY = 180, kSocketsPlate = 20;

// A disc of the given colour on a clear ground, the size of a socket.
bool SocketsInDisc(int x, int y, int radius) {
    const int dx = 2 * x + 1 - kSocketsSize, dy = 2 * y + 1 - kSocketsSize;
    return dx * dx + dy * dy < 4 * radius * radius;
}

// The blue gem, a pale highlight at its upper left.
Picture SocketsGemPicture() {
    return {"socket_gem", kSocketsSize, kSocketsSize, [](int x, int y, unsigned char* p) {
                if (!SocketsInDisc(x, y, 28)) return;
                const bool highlight = (x - 22) * (x - 22) + (y - 22) * (y - 22) < 36;
                if (highlight) Set(p, 200, 220, 250);
                else Set(p, 40, 90, 200);
            }};
}

// A filled socket: the gem in a gold setting.
Picture SocketsFilledPicture() {
    return {"socket_filled", kSocketsSize, kSocketsSize, [](int x, int y, unsigned char* p) {
                if (!SocketsInDisc(x, y, 31)) return;
                if (SocketsInDisc(x, y, 26)) Set(p, 40, 90, 200);
                else Set(p, 210, 170, 60);
            }};
}

// The lock plate: dark iron with two black hollows where the sockets are.
Picture SocketsPlatePicture() {
    const int width = kSocketsGap + kSocketsSize + 2 * kSocketsPlate, height = kSocketsSize + 2 * kSocketsPlate;
    return {"socket_plate", width, height, [](int x, int y, unsigned char* p) {
                for (int socket = 0; socket < 2; ++socket)
                    if (SocketsInDisc(x - kSocketsPlate - socket * kSocketsGap, y - kSocketsPlate, 30)) {
                        Set(p, 20, 20, 24);
                        return;
                    }
                Set(p, 70, 72, 80);
            }};
}

std::string SocketsSprite(const std::string& picture, int mutex, int x, int y, const std::string& sounds) {
    return "\t\t<sprite><States size=\"1\"><action>spt_" + picture + "</action></States><mutex>" + std::to_string(mutex) +
           "</mutex>" + Point("position", static_cast<float>(x), static_cast<float>(y)) + sounds + "</sprite>\n";
}

std::string SocketsDescription() {
    const std::string gemSounds = "<user_sound1>click</user_sound1><user_sound2>click</user_sound2>";
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kSocketsOriginX), static_cast<float>(kSocketsOriginY)) +
           "</field_data></Puzzle>\n\t<Sprites_Desc_States size=\"5\">\n" +
           SocketsSprite("socket_plate", -1, -kSocketsPlate, -kSocketsPlate, "") +
           SocketsSprite("socket_filled", 10, 0, 0, "") + SocketsSprite("socket_filled", 10, kSocketsGap, 0, "") +
           SocketsSprite("socket_gem", 2, 0, kSocketsGemY, gemSounds) +
           SocketsSprite("socket_gem", 2, kSocketsGap, kSocketsGemY, gemSounds) +
           "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(vault, sockets) {
    Game game;
    game.token = 1;
    game.type = 27;
    game.pictures = {SocketsGemPicture(), SocketsFilledPicture(), SocketsPlatePicture()};
    game.scene = SocketsDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
