// Boathouse token 5: the code lock of fading buttons (type 70). Three buttons stand on a dark
// plate: red (1), green (2) and blue (3). A click fades a button to its pale pressed look and back,
// then enters its number; the code is "31": blue, then red, and the window closes.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

// Builds the lock as a set of pictures and a text description that refers to them by name. The
// constants place the plate and buttons, CodeLockSprite turns one element into text, and
// CodeLockDescription joins these with the code and timings. The game entry then hands over both
// halves, whose picture names must agree: "code_lock_red" here is "spt_code_lock_red" in the text.
constexpr int kCodeLockOriginX = 400, kCodeLockOriginY = 260;
constexpr int kCodeLockPlateWidth = 300, kCodeLockPlateHeight = 140;
constexpr int kCodeLockButtonSize = 60, kCodeLockButtonY = 40;

// n counts from 1: the buttons start at 20, 120 and 220, and the last ends at 280, leaving 20 of
// the 300-wide plate as on the left.
int CodeLockButtonX(int n) { return 20 + 100 * (n - 1); }

// A button's picture: one colour with a dark rim.
Picture CodeLockButtonPicture(const std::string& name, int r, int g, int b) {
    // The colours are captured by value because the picture keeps this function after the
    // parameters are gone.
    return {name, kCodeLockButtonSize, kCodeLockButtonSize, [=](int x, int y, unsigned char* p) {
                const bool rim = x < 4 || y < 4 || x >= kCodeLockButtonSize - 4 || y >= kCodeLockButtonSize - 4;
                if (rim) Set(p, 30, 30, 30);
                else Set(p, r, g, b);
            }};
}

// An empty down gives a single state, as for the plate; otherwise the normal look comes first and
// the pressed look second.
std::string CodeLockSprite(int mutex, int x, int y, const std::string& up, const std::string& down) {
    std::string sprite = "\t\t<sprite>" + StatesList(down.empty() ? std::vector<std::string>{"spt_" + up}
                                                                  : std::vector<std::string>{"spt_" + up, "spt_" + down}) +
                         "<mutex>" + std::to_string(mutex) + "</mutex>" +
                         Point("position", static_cast<float>(x), static_cast<float>(y));
    // Mutex 0 marks the plate, which gets no target or click sound. A button's target equals its
    // own position.
    if (mutex != 0)
        sprite += Point("need_position", static_cast<float>(x), static_cast<float>(y)) +
                  "<user_sound1>click</user_sound1>";
    return sprite + "</sprite>\n";
}

std::string CodeLockDescription() {
    std::string sprites = CodeLockSprite(0, 0, 0, "code_lock_plate", "");
    const char* names[] = {"red", "green", "blue"};
    // n is the number the code refers to, while names counts from 0, hence n - 1.
    for (int n = 1; n <= 3; ++n)
        sprites += CodeLockSprite(n, CodeLockButtonX(n), kCodeLockButtonY, std::string("code_lock_") + names[n - 1],
                                  std::string("code_lock_") + names[n - 1] + "_down");
    // The digits in words are button numbers, and the list size 4 is the plate plus three buttons;
    // adding a button means raising it too.
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kCodeLockOriginX), static_cast<float>(kCodeLockOriginY)) +
           "</field_data></Puzzle>\n\t<words>31</words>\n\t<step>100</step>\n\t<pause_time>0.1</pause_time>\n"
           "\t<Sprites_Desc_States size=\"4\">\n" +
           sprites + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(boathouse, code_lock) {
    Game game;
    game.token = 5;
    game.type = 70;
    // Each button needs both its plain picture and its "_down" one, since the description names
    // the two.
    game.pictures = {Flat("code_lock_plate", kCodeLockPlateWidth, kCodeLockPlateHeight, 60, 50, 40),
                     CodeLockButtonPicture("code_lock_red", 200, 40, 40),
                     CodeLockButtonPicture("code_lock_red_down", 250, 200, 200),
                     CodeLockButtonPicture("code_lock_green", 40, 170, 60),
                     CodeLockButtonPicture("code_lock_green_down", 200, 250, 200),
                     CodeLockButtonPicture("code_lock_blue", 50, 80, 200),
                     CodeLockButtonPicture("code_lock_blue_down", 200, 210, 250)};
    game.scene = CodeLockDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
