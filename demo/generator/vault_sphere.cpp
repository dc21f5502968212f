// Vault token 4: the sphere (type 47). One bronze ball with a red notch pointing up, turned about
// its middle a quarter (the "points"[0].x step of 90 degrees) each click; it wants its notch at
// 90 degrees, pointing right: one click turns it there and the window closes.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kSphereCentreX = 512, kSphereCentreY = 384, kSphereSize = 120;

// The ball: a dark rim, a bronze face lighter when pointed at, a red notch from the middle up.
Picture SphereBallPicture(const std::string& name, int r, int g, int b) {
    Picture picture{name, kSphereSize, kSphereSize, [r, g, b](int x, int y, unsigned char* p) {
                        const int dx = 2 * x + 1 - kSphereSize, dy = 2 * y + 1 - kSphereSize;
                        if (dx * dx + dy * dy >= kSphereSize * kSphereSize) return;
                        if (dy < 0 && -dy < kSphereSize - 14 && dx > -12 && dx < 12) Set(p, 200, 40, 40);
                        else if (dx * dx + dy * dy >= (kSphereSize - 12) * (kSphereSize - 12)) Set(p, 90, 60, 30);
                        else Set(p, r, g, b);
                    }};
    picture.centred = true;
    return picture;
}

std::string SphereDescription() {
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kSphereCentreX), static_cast<float>(kSphereCentreY)) +
           "</field_data></Puzzle>\n\t<points size=\"1\">" + Point("point", 90, 0) +
           "</points>\n\t<Sprites_Desc_States size=\"1\">\n"
           "\t\t<sprite><States size=\"3\"><action>spt_sphere_ball</action><action>spt_sphere_ball</action>"
           "<action>spt_sphere_ball_over</action></States><rotate>0</rotate><need_state>90</need_state>" +
           Point("position", 0, 0) + "<user_sound1>click</user_sound1></sprite>\n\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

}  // namespace

ROOM_GAME(vault, sphere) {
    Game game;
    game.token = 4;
    game.type = 47;
    game.pictures = {SphereBallPicture("sphere_ball", 180, 130, 70), SphereBallPicture("sphere_ball_over", 210, 160, 100)};
    game.scene = SphereDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
