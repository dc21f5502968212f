// The attic of mini-games: a ladder in the garden (state mode "NextLocationStart") takes the
// player to the next level, "attic", a room with a hidden star to find and a shelf holding one
// token per registered attic game (AtticGames.h): token n at (20 + 80 n, 560) opens the room's
// game n in the mini window, with the garden's window look, until the game is done (solved,
// finished or skipped): then the token turns green and opens nothing more. Runs after the garden's steps and the
// movie list, whose files it extends or reads.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "AtticGames.h"
#include "DemoStep.h"

namespace demo::attic {
namespace {

std::string AtticSprite(const std::string& name, const std::string& file, int w, int h) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite " + name + "\n{\n  texture = tex_" +
           name + "\n  rect = 0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "\n}\n\n";
}

std::string AtticDescription(const Object& object) {
    return "<Object>\n\t<name>" + object.name + "</name>\n\t<type>" + object.name + "</type>\n\t<layer>" +
           std::to_string(object.layer) + "</layer>\n\t<states>\n" + object.states + "\t</states>\n" + object.extra +
           "</Object>\n";
}

// ---- the garden's ladder: two rails and rungs, clear between them ----

constexpr int kLadderX = 40, kLadderY = 370, kLadderW = 56, kLadderH = 100;

void PaintLadder(int x, int y, unsigned char* p) {
    const bool rail = x < 8 || x >= kLadderW - 8;
    const bool rung = y % 20 >= 12 && y % 20 < 18;
    if (rail) Set(p, 150, 100, 50);
    else if (rung) Set(p, 190, 140, 80);
}

// ---- the room ----

constexpr int kTokenW = 40, kTokenH = 48, kTokenY = 560;
constexpr int kShelfX = 60, kShelfY = 608;
constexpr int kStarX = 640, kStarY = 380;

int TokenX(int n) { return 20 + 80 * n; }

// A wall of planks under a sloping roof.
void PaintAtticBack(int x, int y, unsigned char* p) {
    const int plank = (x / 64) % 2 == 0 ? 0 : 12;
    if (y < 120 - std::abs(x - 512) / 8) Set(p, 50, 40, 45);
    else if (x % 64 < 2) Set(p, 60, 38, 22);
    else Set(p, 110 + plank, 74 + plank, 44 + plank / 2);
}

void PaintShelf(int, int y, unsigned char* p) {
    const bool edge = y < 3 || y >= 17;
    Set(p, edge ? 200 : 165, edge ? 150 : 115, edge ? 90 : 60);
}

void PaintStar(int x, int y, unsigned char* p) {
    const int dx = std::abs(x - 12), dy = std::abs(y - 12);
    if (dx + dy <= 10 && (dx <= 2 || dy <= 2 || dx + dy <= 6)) Set(p, 250, 230, 90);
}

// Token n: a plate of its own colour with n light dots in rows of four; once its game is done, a
// green rim and green dots on the same plate.
Picture Token(int n, bool done = false) {
    const int r = 60 + (n * 53) % 180, g = 60 + (n * 97) % 180, b = 60 + (n * 31) % 180;
    const std::string name = "token_" + std::to_string(n) + (done ? "_done" : "");
    return {name, kTokenW, kTokenH, [n, r, g, b, done](int x, int y, unsigned char* p) {
                const bool rim = x < 3 || y < 3 || x >= kTokenW - 3 || y >= kTokenH - 3;
                if (rim && done) Set(p, 70, 230, 90);
                else Set(p, rim ? 240 : r, rim ? 220 : g, rim ? 170 : b);
                for (int dot = 0; dot < n; ++dot) {
                    const int cx = 8 + (dot % 4) * 8, cy = 10 + (dot / 4) * 12;
                    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > 6) continue;
                    if (done) Set(p, 120, 250, 140);
                    else Set(p, 250, 250, 250);
                }
            }};
}

std::string TokenEntry(int n, const std::string& windowBlock) {
    return "<subgame><clk_object>token_" + std::to_string(n) + "</clk_object><game>" + std::to_string(n) +
           "</game><mini_window>1</mini_window>" + windowBlock + "</subgame>";
}

// Game n; its end, however it comes (solved, finished or skipped), moves token n of the room to its
// done state, which opens nothing (the token's sub-game entry takes state 0 only).
std::string GameRecord(const Game& game) {
    const std::string n = std::to_string(game.token);
    const std::string sub = "data/Maps/attic/Subs/sub0/game" + n;
    return "\t\t\t\t<Game>\n\t\t\t\t\t<n>" + n + "</n>\n\t\t\t\t\t<game_type>" + std::to_string(game.type) +
           "</game_type>\n\t\t\t\t\t<path>" + sub + ".xml</path>\n\t\t\t\t\t<path_behavior>" + sub +
           "_behavior.xml</path_behavior>\n\t\t\t\t\t<sub_game>1</sub_game>\n"
           "\t\t\t\t\t<game_behavior size=\"1\"><action>game</action></game_behavior>\n"
           "\t\t\t\t\t<iterated_objects size=\"1\"><object><type>token_" + n +
           "</type><game_n>0</game_n></object></iterated_objects>\n\t\t\t\t</Game>\n";
}

std::string AtticMain(const std::vector<Game>& games, const std::string& windowBlock) {
    std::string tokens = "<subgames size=\"" + std::to_string(games.size()) + "\">";
    std::string records;
    for (const Game& game : games) {
        tokens += TokenEntry(game.token, windowBlock);
        records += GameRecord(game);
    }
    return "<Location_Desc>\n"
           "\t<TechName>attic</TechName>\n"
           "\t<Resources>data/Maps/attic/main.res</Resources>\n"
           "\t<Players_Desc_Blocks size=\"1\">\n\t\t<block>\n\t\t\t<Name>gardener</Name>\n"
           "\t\t\t<player_index>0</player_index>\n\t\t\t<Default_SubLocation>0</Default_SubLocation>\n"
           "\t\t\t<start_game>0</start_game>\n\t\t</block>\n\t</Players_Desc_Blocks>\n"
           "\t<Location size=\"1\">\n\t\t<SubLocation>\n\t\t\t<n>0</n>\n\t\t\t<Games size=\"" +
           std::to_string(games.size() + 1) +
           "\">\n"
           "\t\t\t\t<Game>\n\t\t\t\t\t<n>0</n>\n\t\t\t\t\t<game_type>0</game_type>\n"
           "\t\t\t\t\t<game_params size=\"2\"><action>find_count:1</action><action>finds:star#1</action></game_params>\n"
           "\t\t\t\t\t<Location>1</Location>\n\t\t\t\t\t" +
           tokens +
           "</subgames>\n\t\t\t\t\t<path>data/Maps/attic/Subs/sub0/game0.xml</path>\n"
           "\t\t\t\t\t<Backgrounds size=\"1\"><action>spt_attic_back</action></Backgrounds>\n"
           "\t\t\t\t\t<game_behavior size=\"2\"><action>global_map</action><action>game</action></game_behavior>\n"
           "\t\t\t\t</Game>\n" +
           records + "\t\t\t</Games>\n\t\t</SubLocation>\n\t</Location>\n</Location_Desc>\n";
}

// Text from `from` to the end of `to`; empty when either is missing.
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
    return WritePng(garden / "Textures/ladder.png", kLadderW, kLadderH, PaintLadder) &&
           demo::WriteText(garden / "Objects.res", objectsRes) &&
           demo::WriteText(garden / "Objects/ladder.xml",
                           AtticDescription({"ladder", State("spt_ladder", "NextLocationStart"), 11})) &&
           demo::InsertBeforeLast(garden / "Objects.xml", "</Objects>",
                                  "\t<Object name=\"ladder\" type=\"ladder\">data/Maps/garden/Objects/ladder.xml</Object>\n") &&
           demo::InsertBeforeLast(garden / "Subs/sub0/game0.xml", "\t\t\t</objects>",
                                  "\t\t\t\t<object><name>ladder</name><position><x>" + std::to_string(kLadderX) +
                                      "</x><y>" + std::to_string(kLadderY) +
                                      "</y></position><visible>1</visible></object>\n");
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
    const std::string mainRes = AtticSprite("spt_attic_back", textures + "attic_back.png", 1024, 768) +
                                gardenRes.substr(windowSprites, gardenRes.find("\n; ", windowSprites + 1) - windowSprites);
    if (!WritePng(root / (textures + "attic_back.png"), 1024, 768, PaintAtticBack)) return false;

    std::vector<Game> games = Games();
    std::sort(games.begin(), games.end(), [](const Game& a, const Game& b) { return a.token < b.token; });
    // The room's own pictures and objects, then each game's (a picture or object two games share
    // is written once).
    std::vector<Picture> pictures = {{"shelf", 980, 20, PaintShelf}, {"star", 24, 24, PaintStar}};
    std::vector<Object> objects = {{"shelf", State("spt_shelf", "Wait"), 9}, {"star", State("spt_star", "Click"), 10}};
    std::vector<std::tuple<std::string, int, int>> room = {{"shelf", kShelfX, kShelfY}, {"star", kStarX, kStarY}};
    for (const Game& game : games) {
        const std::string token = "token_" + std::to_string(game.token);
        pictures.push_back(Token(game.token));
        pictures.push_back(Token(game.token, true));
        objects.push_back({token, State("spt_" + token, "Wait") + State("spt_" + token + "_done", "Wait"), 11});
        room.emplace_back(token, TokenX(game.token), kTokenY);
        pictures.insert(pictures.end(), game.pictures.begin(), game.pictures.end());
        objects.insert(objects.end(), game.objects.begin(), game.objects.end());
    }
    std::string objectsRes, objectsList;
    std::set<std::string> written;
    for (const Picture& picture : pictures) {
        if (!written.insert("spt_" + picture.sprite).second) continue;
        const std::string file = textures + picture.sprite + ".png";
        if (!WritePng(root / file, picture.width, picture.height, picture.paint)) return false;
        objectsRes += AtticSprite("spt_" + picture.sprite, file, picture.width, picture.height);
    }
    for (const Object& object : objects) {
        if (!written.insert(object.name).second) continue;
        const std::string file = "data/Maps/attic/Objects/" + object.name + ".xml";
        if (!demo::WriteText(root / file, AtticDescription(object))) return false;
        objectsList += "\t<Object name=\"" + object.name + "\" type=\"" + object.name + "\">" + file + "</Object>\n";
    }
    for (const Game& game : games) {
        const std::string sub = "Subs/sub0/game" + std::to_string(game.token);
        if (!demo::WriteText(attic / (sub + ".xml"), game.scene) ||
            !demo::WriteText(attic / (sub + "_behavior.xml"), game.behavior) ||
            (game.extraFiles && !game.extraFiles(root)))
            return false;
    }
    return demo::WriteText(attic / "main.xml", AtticMain(games, windowBlock)) &&
           demo::WriteText(attic / "main.res", mainRes) && demo::WriteText(attic / "Objects.res", objectsRes) &&
           demo::WriteText(attic / "Objects.xml", "<Objects>\n" + objectsList + "</Objects>\n") &&
           demo::WriteText(attic / "Subs/sub0/game0.xml", Scene(room)) &&
           demo::WriteText(attic / "inventory_tweens.xml",
                           "<tweens size=\"1\">\n\t<tween_queue>\n\t\t<type>0</type>\n\t\t<name>to_inventory</name>\n"
                           "\t</tween_queue>\n</tweens>\n");
}

}  // namespace demo::attic
