// The attic of mini-games: a ladder in the garden (state mode "NextLocationStart") takes the
// player to the next level, "attic", a room whose shelf holds one token per mini-game (token n at
// (20 + 80 n, 560) opens the room's game n in the mini window, with the garden's window look), and
// a hidden star to find. Game 1: two droids that meet and rest 40 px apart (R 40) for two seconds
// of every four; game 2: movie stops on the declared movie "attic_reel" with three copies of a reel
// and halts at 1, 2 and 3 seconds. Runs after the garden's steps and the movie list, whose files it
// extends or reads.
#include <stb_image_write.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

using AtticPainter = std::function<void(int x, int y, unsigned char* rgba)>;

bool WriteAtticPng(const std::filesystem::path& path, int w, int h, const AtticPainter& paint) {
    std::vector<unsigned char> px(size_t(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) paint(x, y, &px[(size_t(y) * w + x) * 4]);
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

void AtticSet(unsigned char* p, int r, int g, int b, int a = 255) {
    p[0] = static_cast<unsigned char>(r), p[1] = static_cast<unsigned char>(g);
    p[2] = static_cast<unsigned char>(b), p[3] = static_cast<unsigned char>(a);
}

std::string AtticSprite(const std::string& name, const std::string& file, int w, int h) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite " + name + "\n{\n  texture = tex_" +
           name + "\n  rect = 0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "\n}\n\n";
}

std::string AtticPoint(const char* name, float x, float y) {
    auto number = [](float v) {
        std::string text = std::to_string(v);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    };
    return std::string("<") + name + "><x>" + number(x) + "</x><y>" + number(y) + "</y></" + name + ">";
}

// ---- the garden's ladder ----

constexpr int kLadderX = 40, kLadderY = 370, kLadderW = 56, kLadderH = 100;

bool WriteLadderPicture(const std::filesystem::path& path) {
    return WriteAtticPng(path, kLadderW, kLadderH, [](int x, int y, unsigned char* p) {
        const bool rail = x < 8 || x >= kLadderW - 8;
        const bool rung = y % 20 >= 12 && y % 20 < 18;
        if (rail) AtticSet(p, 150, 100, 50);
        else if (rung) AtticSet(p, 190, 140, 80);
    });
}

// ---- the attic room ----

constexpr int kTokenW = 40, kTokenH = 48;
constexpr int kShelfY = 608;
constexpr int kStarX = 640, kStarY = 380;

int TokenX(int n) { return 20 + 80 * n; }

// A wall of dark planks under a sloping roof.
bool WriteAtticBack(const std::filesystem::path& path) {
    return WriteAtticPng(path, 1024, 768, [](int x, int y, unsigned char* p) {
        const int plank = (x / 64) % 2 == 0 ? 0 : 12;
        const bool seam = x % 64 < 2;
        const bool roof = y < 120 - std::abs(x - 512) / 8;
        if (roof) AtticSet(p, 50, 40, 45);
        else if (seam) AtticSet(p, 60, 38, 22);
        else AtticSet(p, 110 + plank, 74 + plank, 44 + plank / 2);
    });
}

bool WriteShelf(const std::filesystem::path& path) {
    return WriteAtticPng(path, 980, 20, [](int x, int y, unsigned char* p) {
        const bool edge = y < 3 || y >= 17;
        AtticSet(p, edge ? 200 : 165, edge ? 150 : 115, edge ? 90 : 60);
        (void)x;
    });
}

// Token n: a coloured plate with n light dots in rows of four.
bool WriteToken(const std::filesystem::path& path, int n) {
    const int r = 60 + (n * 53) % 180, g = 60 + (n * 97) % 180, b = 60 + (n * 31) % 180;
    return WriteAtticPng(path, kTokenW, kTokenH, [&](int x, int y, unsigned char* p) {
        const bool rim = x < 3 || y < 3 || x >= kTokenW - 3 || y >= kTokenH - 3;
        AtticSet(p, rim ? 240 : r, rim ? 220 : g, rim ? 170 : b);
        for (int dot = 0; dot < n; ++dot) {
            const int cx = 8 + (dot % 4) * 8, cy = 10 + (dot / 4) * 12;
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= 6) AtticSet(p, 250, 250, 250);
        }
    });
}

bool WriteStar(const std::filesystem::path& path) {
    return WriteAtticPng(path, 24, 24, [](int x, int y, unsigned char* p) {
        const int dx = std::abs(x - 12), dy = std::abs(y - 12);
        if (dx + dy <= 10 && (dx <= 2 || dy <= 2 || dx + dy <= 6)) AtticSet(p, 250, 230, 90);
    });
}

// A round droid with a red eye.
bool WriteDroid(const std::filesystem::path& path) {
    return WriteAtticPng(path, 40, 40, [](int x, int y, unsigned char* p) {
        const int d2 = (x - 20) * (x - 20) + (y - 20) * (y - 20);
        if (d2 > 400) return;
        const bool eye = (x - 20) * (x - 20) + (y - 16) * (y - 16) <= 16;
        if (eye) AtticSet(p, 230, 40, 40);
        else AtticSet(p, 170, 180, 195);
    });
}

// A film reel: a dark disc with five light holes.
bool WriteReel(const std::filesystem::path& path) {
    return WriteAtticPng(path, 48, 48, [](int x, int y, unsigned char* p) {
        const int d2 = (x - 24) * (x - 24) + (y - 24) * (y - 24);
        if (d2 > 576) return;
        bool hole = false;
        for (int i = 0; i < 5; ++i) {
            const float a = 6.2831855f * i / 5;
            const float hx = 24 + 13 * std::cos(a), hy = 24 + 13 * std::sin(a);
            hole = hole || (x - hx) * (x - hx) + (y - hy) * (y - hy) <= 20;
        }
        if (hole) AtticSet(p, 220, 220, 200);
        else AtticSet(p, 40, 40, 50);
    });
}

bool WriteFlat(const std::filesystem::path& path, int w, int h, int r, int g, int b) {
    return WriteAtticPng(path, w, h, [&](int, int, unsigned char* p) { AtticSet(p, r, g, b); });
}

std::string AtticDescription(const std::string& name, const std::string& states, int layer) {
    return "<Object>\n\t<name>" + name + "</name>\n\t<type>" + name + "</type>\n\t<layer>" + std::to_string(layer) +
           "</layer>\n\t<states>\n" + states + "\t</states>\n</Object>\n";
}

std::string AtticState(const std::string& sprite, const char* mode, const std::string& extra = "") {
    return "\t\t<states><sprite>" + sprite + "</sprite><mode>" + mode + "</mode>" + extra + "</states>\n";
}

std::string AtticPlaced(const std::string& name, int x, int y) {
    return "\t\t\t\t<object><name>" + name + "</name><position><x>" + std::to_string(x) + "</x><y>" +
           std::to_string(y) + "</y></position><visible>1</visible></object>\n";
}

std::string AtticSceneFile(const std::vector<std::string>& placed) {
    std::string objects;
    for (const std::string& line : placed) objects += line;
    return "<Scene>\n\t<fields size=\"1\">\n\t\t<field>\n\t\t\t<index>0</index>\n\t\t\t<objects size=\"" +
           std::to_string(placed.size()) + "\">\n" + objects + "\t\t\t</objects>\n\t\t</field>\n\t</fields>\n</Scene>\n";
}

// A parameter group: its name, text members and the lists "points", "points2", "actions".
struct AtticGroup {
    std::string name;
    std::vector<std::pair<std::string, std::string>> members;
    std::vector<std::pair<float, float>> points, points2;
    std::vector<std::string> actions;
    std::string pointMembers;  // "vec_val1" and the like, written whole

    std::string Xml() const {
        std::string xml = "<param><name>" + name + "</name>";
        for (const auto& [member, text] : members) xml += "<" + member + ">" + text + "</" + member + ">";
        xml += pointMembers;
        auto list = [&xml](const char* element, const std::vector<std::pair<float, float>>& at) {
            if (at.empty()) return;
            xml += std::string("<") + element + " size=\"" + std::to_string(at.size()) + "\">";
            for (const auto& [x, y] : at) xml += AtticPoint("point", x, y);
            xml += std::string("</") + element + ">";
        };
        list("points", points);
        list("points2", points2);
        if (!actions.empty()) {
            xml += "<actions size=\"" + std::to_string(actions.size()) + "\">";
            for (const std::string& action : actions) xml += "<action>" + action + "</action>";
            xml += "</actions>";
        }
        return xml + "</param>";
    }
};

// The game ends when its lamp (the final object) lights: state 0 keeps it playing.
std::string AtticBehavior(const std::string& lamp, const std::vector<std::string>& objects,
                          const std::vector<AtticGroup>& groups) {
    std::string xml = "<Behavior>\n\t<conditions size=\"1\"><condition><object>" + lamp +
                      "</object><min_state>0</min_state><max_state>0</max_state></condition></conditions>\n"
                      "\t<final_object><object>" +
                      lamp + "</object><state>0</state></final_object>\n\t<puzzle_objects size=\"" +
                      std::to_string(objects.size() + 1) + "\">";
    for (const std::string& name : objects) xml += "<name>" + name + "</name>";
    xml += "<name>" + lamp + "</name></puzzle_objects>\n\t<params size=\"" + std::to_string(groups.size()) + "\">";
    for (const AtticGroup& group : groups) xml += group.Xml();
    return xml + "</params>\n</Behavior>\n";
}

// Game 1: droid a flies from (300, 300) to (460, 300) in a second, rests there two seconds and flies
// back in a second; droid b does the same from (660, 300) to (500, 300): resting, they stand R
// apart. Four points a segment; the rest repeats one point.
std::vector<std::pair<float, float>> DroidPath(float fromX, float toX, float y) {
    std::vector<std::pair<float, float>> path;
    auto segment = [&](float a, float b) {
        for (int i = 0; i < 4; ++i) path.emplace_back(a + (b - a) * static_cast<float>(i) / 3.0f, y);
    };
    segment(fromX, toX);
    segment(toX, toX);
    segment(toX, fromX);
    return path;
}

std::string DroidsBehavior() {
    AtticGroup a{"Droid", {{"value", "droid_a"}}, {}, DroidPath(300, 460, 300), {"1", "0.5", "1"}, ""};
    AtticGroup b{"Droid", {{"value", "droid_b"}}, {}, DroidPath(660, 500, 300), {"1", "0.5", "1"}, ""};
    AtticGroup reach{"AddParams", {{"value", "40"}}, {}, {}, {}, ""};
    return AtticBehavior("lamp_droids", {"droid_a", "droid_b"}, {a, b, reach});
}

// Game 2: the reels at three points; the right one at each halt is the next from the left.
constexpr float kReelY = 440;
const float kReelX[] = {330, 476, 622};

std::string StopsBehavior() {
    AtticGroup main{"Main",
                    {{"value", "reel"}, {"value2", "attic_reel"}},
                    {{kReelX[0], kReelY}, {kReelX[1], kReelY}, {kReelX[2], kReelY}},
                    {},
                    {"0", "1", "2", "3"},
                    AtticPoint("vec_val1", 490, 180) + AtticPoint("vec_val2", -12, -12)};
    AtticGroup add{"AddParams", {{"value", "finger"}, {"value2", "400"}, {"value7", "2"}}, {}, {}, {}, ""};
    return AtticBehavior("lamp_stops", {"finger"}, {main, add});
}

// The movie the reels play: a light bar sweeping across the window in three seconds over a dark
// screen, so each halt shows it a third further on.
std::string AtticReelScene() {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Scene><life_time>3.2</life_time><Layers>"
           "<Layer><resource>data/Maps/attic/Textures/reel_screen.png</resource>"
           "<create_position x=\"302\" y=\"190\"/><enable_time>0</enable_time><life_time>3.2</life_time></Layer>"
           "<Layer><resource>data/Maps/attic/Textures/reel_bar.png</resource>"
           "<create_position x=\"310\" y=\"200\"/><enable_time>0</enable_time><life_time>3.2</life_time>"
           "<affine_behavior><action><type>move</type><coeff>0.33</coeff><on_time>0</on_time>"
           "<move_position x=\"690\" y=\"200\"/></action></affine_behavior></Layer>"
           "</Layers></Scene>\n";
}

std::string TokenEntry(int n, const std::string& block) {
    return "<subgame><clk_object>token_" + std::to_string(n) + "</clk_object><game>" + std::to_string(n) +
           "</game><mini_window>1</mini_window>" + block + "</subgame>";
}

std::string AtticGame(int n, int type, const std::string& extra) {
    const std::string sub = "data/Maps/attic/Subs/sub0/game" + std::to_string(n);
    return "\t\t\t\t<Game>\n\t\t\t\t\t<n>" + std::to_string(n) + "</n>\n\t\t\t\t\t<game_type>" + std::to_string(type) +
           "</game_type>\n\t\t\t\t\t<path>" + sub + ".xml</path>\n\t\t\t\t\t<path_behavior>" + sub +
           "_behavior.xml</path_behavior>\n" + extra +
           "\t\t\t\t\t<sub_game>1</sub_game>\n\t\t\t\t\t<game_behavior size=\"1\"><action>game</action></game_behavior>\n"
           "\t\t\t\t</Game>\n";
}

std::string AtticMain(const std::string& windowBlock) {
    const std::string tokens = "<subgames size=\"2\">" + TokenEntry(1, windowBlock) + TokenEntry(2, windowBlock) +
                               "</subgames>";
    return "<Location_Desc>\n"
           "\t<TechName>attic</TechName>\n"
           "\t<Resources>data/Maps/attic/main.res</Resources>\n"
           "\t<Players_Desc_Blocks size=\"1\">\n\t\t<block>\n\t\t\t<Name>gardener</Name>\n"
           "\t\t\t<player_index>0</player_index>\n\t\t\t<Default_SubLocation>0</Default_SubLocation>\n"
           "\t\t\t<start_game>0</start_game>\n\t\t</block>\n\t</Players_Desc_Blocks>\n"
           "\t<Location size=\"1\">\n\t\t<SubLocation>\n\t\t\t<n>0</n>\n\t\t\t<Games size=\"3\">\n"
           "\t\t\t\t<Game>\n\t\t\t\t\t<n>0</n>\n\t\t\t\t\t<game_type>0</game_type>\n"
           "\t\t\t\t\t<game_params size=\"2\"><action>find_count:1</action><action>finds:star#1</action></game_params>\n"
           "\t\t\t\t\t<Location>1</Location>\n\t\t\t\t\t" +
           tokens +
           "\n\t\t\t\t\t<path>data/Maps/attic/Subs/sub0/game0.xml</path>\n"
           "\t\t\t\t\t<Backgrounds size=\"1\"><action>spt_attic_back</action></Backgrounds>\n"
           "\t\t\t\t\t<game_behavior size=\"2\"><action>global_map</action><action>game</action></game_behavior>\n"
           "\t\t\t\t</Game>\n" +
           AtticGame(1, 351, "") + AtticGame(2, 526, "") +
           "\t\t\t</Games>\n\t\t</SubLocation>\n\t</Location>\n</Location_Desc>\n";
}

// Text between `from` and `to` (both kept); empty when either is missing.
std::string AtticCut(const std::string& text, const std::string& from, const std::string& to) {
    const size_t begin = text.find(from);
    if (begin == std::string::npos) return {};
    const size_t end = text.find(to, begin);
    return end == std::string::npos ? std::string() : text.substr(begin, end + to.size() - begin);
}

}  // namespace

DEMO_STEP(garden_up_ladder) {
    const std::filesystem::path garden = root / "data/Maps/garden";
    std::string objectsRes;
    if (!demo::ReadText(garden / "Objects.res", objectsRes)) return false;
    objectsRes += AtticSprite("spt_ladder", "data/Maps/garden/Textures/ladder.png", kLadderW, kLadderH);
    return WriteLadderPicture(garden / "Textures/ladder.png") && demo::WriteText(garden / "Objects.res", objectsRes) &&
           demo::WriteText(garden / "Objects/ladder.xml",
                           AtticDescription("ladder", AtticState("spt_ladder", "NextLocationStart"), 11)) &&
           demo::InsertBeforeLast(garden / "Objects.xml", "</Objects>",
                                  "\t<Object name=\"ladder\" type=\"ladder\">data/Maps/garden/Objects/ladder.xml</Object>\n") &&
           demo::InsertBeforeLast(garden / "Subs/sub0/game0.xml", "\t\t\t</objects>",
                                  AtticPlaced("ladder", kLadderX, kLadderY));
}

DEMO_STEP(room_attic) {
    const std::filesystem::path attic = root / "data/Maps/attic";
    const std::string textures = "data/Maps/attic/Textures/";
    std::string gardenMain, gardenRes;
    if (!demo::ReadText(root / "data/Maps/garden/main.xml", gardenMain) ||
        !demo::ReadText(root / "data/Maps/garden/main.res", gardenRes))
        return false;
    // The garden's mini window: its block and its sprites.
    const std::string windowBlock = AtticCut(gardenMain, "<sub_game_block>", "</sub_game_block>");
    const size_t windowSprites = gardenRes.find("; The mini window of game 1.");
    if (windowBlock.empty() || windowSprites == std::string::npos) return false;
    std::string res = AtticSprite("spt_attic_back", textures + "attic_back.png", 1024, 768) +
                      gardenRes.substr(windowSprites, gardenRes.find("\n; ", windowSprites + 1) - windowSprites);

    struct Picture {
        const char* sprite;
        int w, h;
        std::function<bool(const std::filesystem::path&)> write;
    };
    const std::vector<Picture> pictures = {
        {"shelf", 980, 20, WriteShelf},
        {"star", 24, 24, WriteStar},
        {"droid", 40, 40, WriteDroid},
        {"reel", 48, 48, WriteReel},
        {"finger", 24, 24, [](const auto& p) { return WriteFlat(p, 24, 24, 250, 210, 60); }},
        {"lamp_off", 20, 20, [](const auto& p) { return WriteFlat(p, 20, 20, 70, 70, 60); }},
        {"lamp_on", 20, 20, [](const auto& p) { return WriteFlat(p, 20, 20, 120, 250, 120); }},
        {"reel_screen", 420, 200, [](const auto& p) { return WriteFlat(p, 420, 200, 20, 20, 30); }},
        {"reel_bar", 24, 180, [](const auto& p) { return WriteFlat(p, 24, 180, 230, 230, 210); }},
    };
    if (!WriteAtticBack(root / (textures + "attic_back.png"))) return false;
    // The objects' sprites go with the objects' list.
    std::string objectsRes;
    for (const Picture& picture : pictures) {
        const std::string file = textures + picture.sprite + ".png";
        if (!picture.write(root / file)) return false;
        objectsRes += AtticSprite(std::string("spt_") + picture.sprite, file, picture.w, picture.h);
    }
    for (int n = 1; n <= 2; ++n) {
        const std::string file = textures + "token_" + std::to_string(n) + ".png";
        if (!WriteToken(root / file, n)) return false;
        objectsRes += AtticSprite("spt_token_" + std::to_string(n), file, kTokenW, kTokenH);
    }

    // The descriptions: the room's own objects, then those of the games (drawn over the window).
    const std::string lamp = AtticState("spt_lamp_off", "Wait") + AtticState("spt_lamp_on", "Wait");
    const std::string twoWaits = AtticState("spt_droid", "Wait") + AtticState("spt_droid", "Wait");
    const std::string reel = AtticState("spt_reel", "Wait") + AtticState("spt_reel", "Wait");
    const std::string finger =
        AtticState("spt_finger", "Wait") + AtticState("spt_finger", "Wait") + AtticState("spt_finger", "Wait");
    const std::vector<std::pair<std::string, std::string>> descriptions = {
        {"shelf", AtticDescription("shelf", AtticState("spt_shelf", "Wait"), 9)},
        {"star", AtticDescription("star", AtticState("spt_star", "Click"), 10)},
        {"token_1", AtticDescription("token_1", AtticState("spt_token_1", "Wait"), 11)},
        {"token_2", AtticDescription("token_2", AtticState("spt_token_2", "Wait"), 11)},
        {"droid_a", AtticDescription("droid_a", twoWaits, 1100)},
        {"droid_b", AtticDescription("droid_b", twoWaits, 1100)},
        {"lamp_droids", AtticDescription("lamp_droids", lamp, 1100)},
        {"reel", AtticDescription("reel", reel, 1100)},
        {"finger", AtticDescription("finger", finger, 1101)},
        {"lamp_stops", AtticDescription("lamp_stops", lamp, 1100)},
    };
    std::string objectsList;
    for (const auto& [name, text] : descriptions) {
        const std::string file = "data/Maps/attic/Objects/" + name + ".xml";
        if (!demo::WriteText(root / file, text)) return false;
        objectsList += "\t<Object name=\"" + name + "\" type=\"" + name + "\">" + file + "</Object>\n";
    }
    const std::string room = AtticSceneFile({AtticPlaced("shelf", TokenX(0) + 40, kShelfY),
                                             AtticPlaced("star", kStarX, kStarY),
                                             AtticPlaced("token_1", TokenX(1), 560),
                                             AtticPlaced("token_2", TokenX(2), 560)});
    const std::string droids = AtticSceneFile({AtticPlaced("droid_a", 300, 300), AtticPlaced("droid_b", 660, 300),
                                               AtticPlaced("lamp_droids", 700, 560)});
    const std::string stops = AtticSceneFile({AtticPlaced("reel", 330, 520), AtticPlaced("reel", 476, 520),
                                              AtticPlaced("reel", 622, 520), AtticPlaced("finger", 490, 180),
                                              AtticPlaced("lamp_stops", 700, 560)});
    const std::string sub = "Subs/sub0/";
    return demo::WriteText(attic / "main.xml", AtticMain(windowBlock)) && demo::WriteText(attic / "main.res", res) &&
           demo::WriteText(attic / "Objects.res", objectsRes) &&
           demo::WriteText(attic / "Objects.xml", "<Objects>\n" + objectsList + "</Objects>\n") &&
           demo::WriteText(attic / (sub + "game0.xml"), room) && demo::WriteText(attic / (sub + "game1.xml"), droids) &&
           demo::WriteText(attic / (sub + "game1_behavior.xml"), DroidsBehavior()) &&
           demo::WriteText(attic / (sub + "game2.xml"), stops) &&
           demo::WriteText(attic / (sub + "game2_behavior.xml"), StopsBehavior()) &&
           demo::WriteText(attic / "inventory_tweens.xml",
                           "<tweens size=\"1\">\n\t<tween_queue>\n\t\t<type>0</type>\n\t\t<name>to_inventory</name>\n"
                           "\t</tween_queue>\n</tweens>\n") &&
           demo::WriteText(root / "Data/Scripts/Objects/Tarvex_Movie/attic_reel.xml", AtticReelScene()) &&
           demo::InsertBeforeLast(root / "Data/Scripts/Objects/Tarvex_Movie/Declared.xml", "</Movies_array>",
                                  "<Movie><Name>attic_reel</Name><Dir>Data/Scripts/Objects/Tarvex_Movie/attic_reel.xml"
                                  "</Dir></Movie>");
}
