// Attic token 2: movie stops (type 526) on the declared movie "attic_reel": three reels at (330,
// 440), (476, 440) and (622, 440); the right one at each halt is the next from the left; the halts
// come at 1, 2 and 3 seconds; a wrong reel sends the yellow finger there and back.
#include <cmath>

#include "AtticGames.h"
#include "DemoStep.h"

namespace demo::attic {
namespace {

// A film reel: a dark disc with five light holes.
void PaintReel(int x, int y, unsigned char* p) {
    if ((x - 24) * (x - 24) + (y - 24) * (y - 24) > 576) return;
    bool hole = false;
    for (int i = 0; i < 5; ++i) {
        const float a = 6.2831855f * static_cast<float>(i) / 5.0f;
        const float hx = 24 + 13 * std::cos(a), hy = 24 + 13 * std::sin(a);
        hole = hole || (x - hx) * (x - hx) + (y - hy) * (y - hy) <= 20;
    }
    if (hole) Set(p, 220, 220, 200);
    else Set(p, 40, 40, 50);
}

// The movie: a light bar crossing a dark screen over the window in three seconds, so that each halt
// shows it a third further on.
const char* const kAtticReelScene =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Scene><life_time>3.2</life_time><Layers>"
    "<Layer><resource>data/Maps/attic/Textures/reel_screen.png</resource>"
    "<create_position x=\"302\" y=\"190\"/><enable_time>0</enable_time><life_time>3.2</life_time></Layer>"
    "<Layer><resource>data/Maps/attic/Textures/reel_bar.png</resource>"
    "<create_position x=\"310\" y=\"200\"/><enable_time>0</enable_time><life_time>3.2</life_time>"
    "<affine_behavior><action><type>move</type><coeff>3</coeff><on_time>0</on_time>"
    "<move_position x=\"690\" y=\"200\"/></action></affine_behavior></Layer>"
    "</Layers></Scene>\n";

bool DeclareAtticReel(const std::filesystem::path& root) {
    const std::filesystem::path movies = root / "Data/Scripts/Objects/Tarvex_Movie";
    return demo::WriteText(movies / "attic_reel.xml", kAtticReelScene) &&
           demo::InsertBeforeLast(movies / "Declared.xml", "</Movies_array>",
                                  "<Movie><Name>attic_reel</Name><Dir>Data/Scripts/Objects/Tarvex_Movie/attic_reel.xml"
                                  "</Dir></Movie>");
}

}  // namespace

ATTIC_GAME(movie_stops) {
    Game game;
    game.token = 2;
    game.type = 526;
    game.pictures = LampPictures();
    game.pictures.push_back({"reel", 48, 48, PaintReel});
    game.pictures.push_back(Flat("finger", 24, 24, 250, 210, 60));
    game.pictures.push_back(Flat("reel_screen", 420, 200, 20, 20, 30));
    game.pictures.push_back(Flat("reel_bar", 24, 180, 230, 230, 210));
    const std::string reel = State("spt_reel", "Wait") + State("spt_reel", "Wait");
    const std::string finger = State("spt_finger", "Wait") + State("spt_finger", "Wait") + State("spt_finger", "Wait");
    game.objects = {{"reel", reel}, {"finger", finger, 1101}, Lamp("lamp_stops")};
    game.scene = Scene({{"reel", 330, 520}, {"reel", 476, 520}, {"reel", 622, 520}, {"finger", 490, 180},
                        {"lamp_stops", 700, 560}});
    Group main{"Main",
               {{"value", "reel"}, {"value2", "attic_reel"}},
               {{330, 440}, {476, 440}, {622, 440}},
               {},
               {"0", "1", "2", "3"},
               Point("vec_val1", 490, 180) + Point("vec_val2", -12, -12)};
    Group add{"AddParams", {{"value", "finger"}, {"value2", "400"}, {"value7", "2"}}, {}, {}, {}, ""};
    game.behavior = LampBehavior("lamp_stops", {"finger"}, {main, add});
    game.extraFiles = DeclareAtticReel;
    return game;
}

}  // namespace demo::attic
