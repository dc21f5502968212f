// Greenhouse token 4: tokens orbiting a turning centre (type 233). A pale wooden disc with a dark
// arm pointing right turns about its middle; a green seed lies on it 60 px right of the middle and a
// dark ring marks its goal 60 px below the middle. One click on the disc turns it a quarter turn in
// half a second, carrying the seed round onto the ring, where it turns gold: the game is solved.
#include <string>
#include <vector>

#include "RoomGames.h"

namespace demo::rooms {
namespace {

constexpr int kOrbitsOriginX = 360, kOrbitsOriginY = 260;
constexpr int kOrbitsDisc = 180, kOrbitsSeed = 36, kOrbitsRing = 44;
constexpr float kOrbitsCentreX = 150, kOrbitsCentreY = 100;

// The disc (centred): wood within radius 88, its arm a dark band from the middle to the right rim.
Picture OrbitsDiscPicture(const std::string& name, int r, int g, int b) {
    Picture disc{name, kOrbitsDisc, kOrbitsDisc, [r, g, b](int x, int y, unsigned char* p) {
                     const int dx = 2 * x + 1 - kOrbitsDisc, dy = 2 * y + 1 - kOrbitsDisc;
                     if (dx * dx + dy * dy >= 176 * 176) return;
                     if (dx > 0 && dy > -12 && dy < 12) return Set(p, 90, 60, 30);
                     Set(p, r, g, b);
                 }};
    disc.centred = true;
    return disc;
}

// A round seed (centred) of the colour.
Picture OrbitsSeedPicture(const std::string& name, int r, int g, int b) {
    Picture seed{name, kOrbitsSeed, kOrbitsSeed, [r, g, b](int x, int y, unsigned char* p) {
                     const int dx = 2 * x + 1 - kOrbitsSeed, dy = 2 * y + 1 - kOrbitsSeed;
                     if (dx * dx + dy * dy < 34 * 34) Set(p, r, g, b);
                 }};
    seed.centred = true;
    return seed;
}

// The goal (centred): a dark ring, clear inside and out.
Picture OrbitsRingPicture() {
    Picture ring{"orbits_goal", kOrbitsRing, kOrbitsRing, [](int x, int y, unsigned char* p) {
                     const int dx = 2 * x + 1 - kOrbitsRing, dy = 2 * y + 1 - kOrbitsRing, d = dx * dx + dy * dy;
                     if (d < 42 * 42 && d >= 34 * 34) Set(p, 60, 40, 30);
                 }};
    ring.centred = true;
    return ring;
}

std::string OrbitsSprite(int id, int mutex, float x, float y, const std::vector<std::string>& states,
                         const std::string& extra) {
    return "\t\t<sprite>" + StatesList(states) + "<id>" + std::to_string(id) + "</id><mutex>" + std::to_string(mutex) +
           "</mutex>" + Point("position", x, y) + extra + "</sprite>\n";
}

std::string OrbitsDescription() {
    std::string sprites;
    sprites += OrbitsSprite(11, 1001, kOrbitsCentreX, kOrbitsCentreY,
                            {"spt_orbits_disc", "spt_orbits_disc", "spt_orbits_disc_hover"},
                            "<min_length>100</min_length><max_height>90</max_height>"
                            "<velocity_angle>3.1415927</velocity_angle><press_sound>click</press_sound>");
    sprites += OrbitsSprite(1, 0, kOrbitsCentreX, kOrbitsCentreY + 60, {"spt_orbits_goal"}, "");
    sprites += OrbitsSprite(21, 1, kOrbitsCentreX + 60, kOrbitsCentreY,
                            {"spt_orbits_seed", "spt_orbits_seed", "spt_orbits_seed", "spt_orbits_seed_placed"},
                            "<Points size=\"1\">" + Point("point", kOrbitsCentreX, kOrbitsCentreY + 60) +
                                "</Points><user_sound1>click</user_sound1>");
    return "<TWordsDesc>\n\t<Puzzle><field_data>" +
           Point("position", static_cast<float>(kOrbitsOriginX), static_cast<float>(kOrbitsOriginY)) +
           "</field_data></Puzzle>\n\t<wait_demo_step>2</wait_demo_step>\n"
           "\t<Sprites_Desc_States size=\"3\">\n" +
           sprites + "\t</Sprites_Desc_States>\n</TWordsDesc>\n";
}

std::vector<Picture> OrbitsPictures() {
    return {OrbitsDiscPicture("orbits_disc", 200, 170, 120), OrbitsDiscPicture("orbits_disc_hover", 225, 195, 145),
            OrbitsRingPicture(), OrbitsSeedPicture("orbits_seed", 60, 170, 70),
            OrbitsSeedPicture("orbits_seed_placed", 230, 190, 50)};
}

}  // namespace

ROOM_GAME(greenhouse, orbits) {
    Game game;
    game.token = 4;
    game.type = 233;
    game.pictures = OrbitsPictures();
    game.scene = OrbitsDescription();
    game.behavior = "<Behavior>\n</Behavior>\n";
    return game;
}

}  // namespace demo::rooms
