// Writes the rooms (RoomWriter.h): each room's files, then their levels and places on the global map.
#include "RoomWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "DemoStep.h"

namespace demo::rooms {

std::vector<RoomLook>& RoomLooks() {
    static std::vector<RoomLook> looks;
    return looks;
}

std::vector<RoomLook> RoomsInOrder() {
    std::vector<RoomLook> looks = RoomLooks();
    std::sort(looks.begin(), looks.end(), [](const RoomLook& a, const RoomLook& b) { return a.order < b.order; });
    return looks;
}

namespace {

// A state that draws nothing and is hit where its mask is opaque.
std::string RoomMaskState(const char* mask, const char* mode) {
    return std::string("\t\t<states><mask_sprite>") + mask + "</mask_sprite><mode>" + mode + "</mode></states>\n";
}

// A wooden door in a dark frame, a brass knob on its left.
void PaintRoomDoor(int x, int y, unsigned char* p) {
    const bool frame = x < 6 || x >= kRoomDoorW - 6 || y < 6;
    const bool knob = (x - 18) * (x - 18) + (y - 95) * (y - 95) <= 25;
    const bool panel = (x > 16 && x < kRoomDoorW - 16) && ((y > 20 && y < 80) || (y > 110 && y < 158));
    if (frame) Set(p, 60, 38, 24);
    else if (knob) Set(p, 230, 190, 80);
    else if (panel) Set(p, 150, 96, 52);
    else Set(p, 128, 80, 42);
}

void PaintRoomMask(int, int, unsigned char* p) { Set(p, 255, 255, 255); }

// Token n: a plate of its own colour with n light dots in rows of four; once its game is done, a
// green rim and green dots on the same plate.
void PaintRoomToken(int n, bool done, int x, int y, unsigned char* p) {
    const int r = 60 + (n * 53) % 180, g = 60 + (n * 97) % 180, b = 60 + (n * 31) % 180;
    const bool rim = x < 3 || y < 3 || x >= kRoomTokenW - 3 || y >= kRoomTokenH - 3;
    if (rim && done) Set(p, 70, 230, 90);
    else Set(p, rim ? 240 : r, rim ? 220 : g, rim ? 170 : b);
    for (int dot = 0; dot < n; ++dot) {
        const int cx = 8 + (dot % 4) * 8, cy = 10 + (dot / 4) * 12;
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > 6) continue;
        if (done) Set(p, 120, 250, 140);
        else Set(p, 250, 250, 250);
    }
}

// The done look of token n, drawn over its place on the shelf by the token's second state.
Picture RoomDoneToken(int n) {
    return {"token_" + std::to_string(n) + "_done", kRoomTokenW, kRoomTokenH,
            [n](int x, int y, unsigned char* p) { PaintRoomToken(n, true, x, y, p); }};
}

// The shelf as one picture from (kRoomShelfX, kRoomTokenY): the tokens of the room's games above
// the plank, clear where a token place is empty.
Picture RoomShelf(const std::vector<Game>& games) {
    std::vector<bool> taken(kRoomTokens + 1, false);
    for (const Game& game : games)
        if (game.token >= 1 && game.token <= kRoomTokens) taken[static_cast<size_t>(game.token)] = true;
    const int height = kRoomPlankY + kRoomPlankH - kRoomTokenY;
    return {"shelf", kRoomShelfW, height, [taken](int x, int y, unsigned char* p) {
                const int plankTop = kRoomPlankY - kRoomTokenY;
                if (y >= plankTop) {
                    const bool edge = y < plankTop + 3 || y >= plankTop + kRoomPlankH - 3;
                    Set(p, edge ? 200 : 165, edge ? 150 : 115, edge ? 90 : 60);
                    return;
                }
                const int n = (x + kRoomShelfX - 20) / 80;
                const int left = RoomTokenX(n) - kRoomShelfX;
                if (n >= 1 && n <= kRoomTokens && taken[static_cast<size_t>(n)] && x >= left && x < left + kRoomTokenW)
                    PaintRoomToken(n, false, x - left, y, p);
            }};
}

std::string RoomTokenEntry(int n, const std::string& windowBlock) {
    return "<subgame><clk_object>token_" + std::to_string(n) + "</clk_object><game>" + std::to_string(n) +
           "</game><mini_window>1</mini_window>" + windowBlock + "</subgame>";
}

// Game n; its end, however it comes (solved, finished or skipped), moves token n of the room to its
// done state, which opens nothing (the token's sub-game entry takes state 0 only).
std::string RoomGameRecord(const std::string& room, const Game& game) {
    const std::string n = std::to_string(game.token);
    const std::string sub = "data/Maps/" + room + "/Subs/sub0/game" + n;
    // A game described by its scene file alone (the template games) names no behaviour file.
    const std::string behavior =
        game.behavior.empty() ? "" : "\t\t\t\t\t<path_behavior>" + sub + "_behavior.xml</path_behavior>\n";
    return "\t\t\t\t<Game>\n\t\t\t\t\t<n>" + n + "</n>\n\t\t\t\t\t<game_type>" + std::to_string(game.type) +
           "</game_type>\n\t\t\t\t\t<path>" + sub + ".xml</path>\n" + behavior + game.record +
           "\t\t\t\t\t<sub_game>1</sub_game>\n"
           "\t\t\t\t\t<game_behavior size=\"1\"><action>game</action></game_behavior>\n"
           "\t\t\t\t\t<iterated_objects size=\"1\"><object><type>token_" + n +
           "</type><game_n>0</game_n></object></iterated_objects>\n\t\t\t\t</Game>\n";
}

std::string RoomMain(const std::string& room, const std::vector<Game>& games, const std::string& windowBlock) {
    std::string tokens = "<subgames size=\"" + std::to_string(games.size()) + "\">";
    std::string records;
    for (const Game& game : games) {
        tokens += RoomTokenEntry(game.token, windowBlock);
        records += RoomGameRecord(room, game);
    }
    const std::string folder = "data/Maps/" + room;
    return "<Location_Desc>\n"
           "\t<TechName>" + room + "</TechName>\n"
           "\t<Resources>" + folder + "/main.res</Resources>\n"
           "\t<Players_Desc_Blocks size=\"1\">\n\t\t<block>\n\t\t\t<Name>gardener</Name>\n"
           "\t\t\t<player_index>0</player_index>\n\t\t\t<Default_SubLocation>0</Default_SubLocation>\n"
           "\t\t\t<start_game>0</start_game>\n\t\t</block>\n\t</Players_Desc_Blocks>\n"
           "\t<Location size=\"1\">\n\t\t<SubLocation>\n\t\t\t<n>0</n>\n\t\t\t<Games size=\"" +
           std::to_string(games.size() + 1) +
           "\">\n"
           "\t\t\t\t<Game>\n\t\t\t\t\t<n>0</n>\n\t\t\t\t\t<game_type>0</game_type>\n"
           "\t\t\t\t\t<Location>1</Location>\n\t\t\t\t\t" +
           tokens + "</subgames>\n\t\t\t\t\t<path>" + folder +
           "/Subs/sub0/game0.xml</path>\n"
           "\t\t\t\t\t<Backgrounds size=\"1\"><action>spt_" + room + "_back</action></Backgrounds>\n"
           "\t\t\t\t\t<game_behavior size=\"1\"><action>game</action></game_behavior>\n"
           "\t\t\t\t</Game>\n" +
           records + "\t\t\t</Games>\n\t\t</SubLocation>\n\t</Location>\n</Location_Desc>\n";
}

// Text from `from` to the end of `to`; empty when either is missing.
std::string RoomCut(const std::string& text, const std::string& from, const std::string& to) {
    const size_t begin = text.find(from);
    if (begin == std::string::npos) return {};
    const size_t end = text.find(to, begin);
    return end == std::string::npos ? std::string() : text.substr(begin, end + to.size() - begin);
}

// The garden's mini window: its block and its sprites' script.
struct RoomWindow {
    std::string block, sprites;
};

bool ReadRoomWindow(const std::filesystem::path& root, RoomWindow& window) {
    std::string gardenMain, gardenRes;
    if (!demo::ReadText(root / "data/Maps/garden/main.xml", gardenMain) ||
        !demo::ReadText(root / "data/Maps/garden/main.res", gardenRes))
        return false;
    window.block = RoomCut(gardenMain, "<sub_game_block>", "</sub_game_block>");
    const size_t sprites = gardenRes.find("; The mini window of game 1.");
    if (window.block.empty() || sprites == std::string::npos) return false;
    window.sprites = gardenRes.substr(sprites, gardenRes.find("\n; ", sprites + 1) - sprites);
    return true;
}

// The room's own pictures, objects and scene placings, before its games'.
struct RoomParts {
    std::vector<Picture> pictures;
    std::vector<Object> objects;
    std::vector<std::tuple<std::string, int, int>> placed;
};

RoomParts RoomOwnParts(const std::vector<Game>& games) {
    RoomParts parts;
    parts.pictures = {RoomShelf(games)};
    if (!games.empty()) parts.pictures.push_back({"token_mask", kRoomTokenW, kRoomTokenH, PaintRoomMask});
    parts.objects = {{"shelf", State("spt_shelf", "Wait"), 9}};
    parts.placed = {{"shelf", kRoomShelfX, kRoomTokenY}};
    parts.pictures.push_back({"door_mask", kRoomDoorW, kRoomDoorH, PaintRoomMask});
    parts.objects.push_back({"door", RoomMaskState("spt_door_mask", "NextLocationStart"), 9});
    parts.placed.emplace_back("door", kRoomDoorX, kRoomDoorY);
    for (const Game& game : games) {
        const std::string token = "token_" + std::to_string(game.token);
        parts.pictures.push_back(RoomDoneToken(game.token));
        parts.objects.push_back(
            {token, RoomMaskState("spt_token_mask", "Wait") + State("spt_" + token + "_done", "Wait"), 11});
        parts.placed.emplace_back(token, RoomTokenX(game.token), kRoomTokenY);
        parts.pictures.insert(parts.pictures.end(), game.pictures.begin(), game.pictures.end());
        parts.objects.insert(parts.objects.end(), game.objects.begin(), game.objects.end());
    }
    return parts;
}

// Each picture and object once (a picture or object two games share is written once).
bool WriteRoomParts(const std::filesystem::path& root, const std::string& room, const RoomParts& parts) {
    const std::string folder = "data/Maps/" + room + "/";
    std::string objectsRes, objectsList;
    std::set<std::string> written;
    for (const Picture& picture : parts.pictures) {
        if (!written.insert("spt_" + picture.sprite).second) continue;
        const std::string file = folder + "Textures/" + picture.sprite + ".png";
        if (!WritePng(root / file, picture.width, picture.height, picture.paint)) return false;
        std::string script = demo::SpriteScript("spt_" + picture.sprite, file, picture.width, picture.height);
        if (picture.centred)
            script.insert(script.rfind('}'), "  hotspot = " + std::to_string(picture.width / 2) + ", " +
                                                 std::to_string(picture.height / 2) + "\n");
        objectsRes += script;
    }
    for (const Object& object : parts.objects) {
        if (!written.insert(object.name).second) continue;
        const std::string file = folder + "Objects/" + object.name + ".xml";
        if (!demo::WriteText(root / file, ObjectDescription(object))) return false;
        objectsList += "\t<Object name=\"" + object.name + "\" type=\"" + object.name + "\">" + file + "</Object>\n";
    }
    return demo::WriteText(root / (folder + "Objects.res"), objectsRes) &&
           demo::WriteText(root / (folder + "Objects.xml"), "<Objects>\n" + objectsList + "</Objects>\n") &&
           demo::WriteText(root / (folder + "Subs/sub0/game0.xml"), Scene(parts.placed));
}

bool WriteRoomGames(const std::filesystem::path& root, const std::string& room, const std::vector<Game>& games) {
    const std::filesystem::path folder = root / "data/Maps" / room;
    for (const Game& game : games) {
        const std::string sub = "Subs/sub0/game" + std::to_string(game.token);
        if (!demo::WriteText(folder / (sub + ".xml"), game.scene) ||
            (!game.behavior.empty() && !demo::WriteText(folder / (sub + "_behavior.xml"), game.behavior)) ||
            (game.extraFiles && !game.extraFiles(root)))
            return false;
    }
    return true;
}

bool WriteRoom(const std::filesystem::path& root, const RoomLook& look, const RoomWindow& window) {
    const std::filesystem::path folder = root / "data/Maps" / look.name;
    const std::string backFile = "data/Maps/" + look.name + "/Textures/" + look.name + "_back.png";
    const Painter back = look.back;
    auto paint = [back](int x, int y, unsigned char* p) {
        back(x, y, p);
        const int dx = x - kRoomDoorX, dy = y - kRoomDoorY;
        if (dx >= 0 && dy >= 0 && dx < kRoomDoorW && dy < kRoomDoorH) PaintRoomDoor(dx, dy, p);
    };
    if (!WritePng(root / backFile, 1024, 768, paint)) return false;
    const std::vector<Game> games = GamesOf(look.name);
    return WriteRoomParts(root, look.name, RoomOwnParts(games)) && WriteRoomGames(root, look.name, games) &&
           demo::WriteText(folder / "main.xml", RoomMain(look.name, games, window.block)) &&
           demo::WriteText(folder / "main.res",
                           demo::SpriteScript("spt_" + look.name + "_back", backFile, 1024, 768) + window.sprites) &&
           demo::WriteText(folder / "inventory_tweens.xml",
                           "<tweens size=\"1\">\n\t<tween_queue>\n\t\t<type>0</type>\n\t\t<name>to_inventory</name>\n"
                           "\t</tween_queue>\n</tweens>\n");
}

// The room's chapter-map page: the map's backdrop and the room's search (game 0) in the looks of the
// garden's game, labelled "THIS ROOM" (not the garden's name).
std::string RoomMapPage(const std::string& room) {
    std::string sprites;
    for (int look = 0; look < 5; ++look) sprites += "<sprite>spt_map_room_" + std::to_string(look) + "</sprite>";
    return "<Location name=\"" + room +
           "\">\n<Level>\n<ctrl><type>Sprite</type><sprite x=\"0\" y=\"0\">spt_map_back</sprite></ctrl>\n"
           "<ctrl><type>Game</type><game>0</game><text>MapRoomCaption</text><sprites x=\"320\" y=\"240\">" +
           sprites + "</sprites></ctrl>\n</Level>\n</Location>\n";
}

bool WriteRoomMapPages(const std::filesystem::path& root, const std::vector<RoomLook>& looks) {
    std::string pages;
    for (const RoomLook& look : looks) pages += RoomMapPage(look.name);
    return demo::InsertAfterFirst(root / "Data/Gui/Dialogs/Map_Levels/map.xml", "</Location>\n", pages) &&
           demo::InsertBeforeLast(root / "Data/Scripts/System/Localization.xml", "</Localization>",
                                  "\t<Element>\n\t\t<Token>MapRoomCaption</Token>\n\t\t<Text>This room</Text>\n\t</Element>\n");
}

}  // namespace

}  // namespace demo::rooms

// Named to run before the steps that add to one room's files ("room_attic_..."), after the garden's
// and the movie list's.
DEMO_STEP(room_all) {
    demo::rooms::RoomWindow window;
    if (!demo::rooms::ReadRoomWindow(root, window)) return false;
    const std::vector<demo::rooms::RoomLook> looks = demo::rooms::RoomsInOrder();
    for (const demo::rooms::RoomLook& look : looks)
        if (!demo::rooms::WriteRoom(root, look, window)) return false;
    return demo::rooms::WriteRoomMapPages(root, looks);
}

// Named to run after "scenes", which writes the level list and the global map's places: each room
// the list lacks follows it in the rooms' order, with its place on the map.
DEMO_STEP(scenes_rooms) {
    std::string levels, places;
    if (!demo::ReadText(root / "Data/Scripts/Game/Maps.xml", levels) ||
        !demo::ReadText(root / "Data/Maps/Global_Map_Locations.xml", places))
        return false;
    for (const demo::rooms::RoomLook& look : demo::rooms::RoomsInOrder()) {
        if (levels.find("<name>" + look.name + "</name>") != std::string::npos) continue;
        const size_t levelsEnd = levels.rfind("</Levels>"), placesEnd = places.rfind("  </location>");
        if (levelsEnd == std::string::npos || placesEnd == std::string::npos) return false;
        levels.insert(levelsEnd, "  <Level><name>" + look.name + "</name></Level>\n");
        places.insert(placesEnd, "    <sub><name>" + look.name + "</name><sub_location>0</sub_location><position x=\"" +
                                     std::to_string(look.mapX) + "\" y=\"" + std::to_string(look.mapY) + "\"/></sub>\n");
    }
    return demo::WriteText(root / "Data/Scripts/Game/Maps.xml", levels) &&
           demo::WriteText(root / "Data/Maps/Global_Map_Locations.xml", places);
}
