// The mini-games on the rooms' shelves: each registers one entry for one room (ROOM_GAME in a file
// of its own); the room's step (RoomWriter.h) gives entry n its token n on that room's shelf, its
// game n (the mini window's sub-game), its scene, behaviour, object descriptions and pictures.
// Helpers below write the usual parts.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace demo::rooms {

// Paints pixel (x, y) as RGBA bytes (left at 0: clear).
using Painter = std::function<void(int x, int y, unsigned char* rgba)>;

struct Picture {
    std::string sprite;  // "spt_" + sprite, from "data/Maps/<room>/Textures/<sprite>.png"
    int width = 0, height = 0;
    Painter paint;
    bool centred = false;  // its hot spot at its centre (a piece that turns about its middle)
};

// An object description of the game: its name (also its type) and its "states" items.
struct Object {
    std::string name;
    std::string states;
    int layer = 1100;  // over the mini window
    // Further elements of the description (after its states), such as "<decorate>1</decorate>".
    std::string extra;
};

struct Game {
    std::string room;  // the room whose shelf holds it (set by ROOM_GAME)
    int token = 0;     // the shelf's token n and the room's game n
    int type = 0;   // the game type
    std::vector<Picture> pictures;
    std::vector<Object> objects;
    std::string scene;     // the game's scene file
    std::string behavior;  // its "Behavior" file; empty for a game that reads none
    // Further elements of the game's record in the room's main.xml (one per line); may be empty.
    std::string record;
    // Further files of the game (declared movies and the like); may be empty.
    std::function<bool(const std::filesystem::path& root)> extraFiles;
};

// Every registered game of every room.
std::vector<Game>& Games();
// The games of one room, by token.
std::vector<Game> GamesOf(const std::string& room);
struct GameRegistrar {
    GameRegistrar(const char* room, Game (*make)());
};

// ---- the usual parts ----
bool WritePng(const std::filesystem::path& path, int width, int height, const Painter& paint);
void Set(unsigned char* rgba, int r, int g, int b, int a = 255);
Picture Flat(const std::string& sprite, int width, int height, int r, int g, int b);
// A round piece of the given colour filling a clear square of the size.
Picture Disc(const std::string& sprite, int size, int r, int g, int b);
// The object's description file.
std::string ObjectDescription(const Object& object);
// One "states" item: its sprite ("spt_..."), its mode and further elements.
std::string State(const std::string& sprite, const char* mode, const std::string& extra = "");
// A point element: <name><x>..</x><y>..</y></name>.
std::string Point(const char* name, float x, float y);
// A sprite's "States" list of the images, in order.
std::string StatesList(const std::vector<std::string>& images);
// A scene file of one field placing the objects: (name, x, y). The objects named in `hidden` are
// placed without showing (the game shows them when it needs them).
std::string Scene(const std::vector<std::tuple<std::string, int, int>>& placed,
                  const std::vector<std::string>& hidden = {});

// One parameter group of a behaviour.
struct Group {
    std::string name;
    std::vector<std::pair<std::string, std::string>> texts;  // "value", "value2", ...
    std::vector<std::pair<float, float>> points, points2;
    std::vector<std::string> actions;
    std::string pointMembers;  // "vec_val1" and the like, as Point writes them
    std::vector<std::string> actions2;
    std::vector<std::string> actions3;
    std::vector<Group> params;  // nested groups
    std::string Xml() const;
};
// The behaviour of a game that ends when its lamp (the final object, two states) lights: the
// lamp's state 0 keeps it playing. The lamp is added to the puzzle objects.
std::string LampBehavior(const std::string& lamp, const std::vector<std::string>& objects,
                         const std::vector<Group>& groups);
// The lamp's description (dark, then lit) and its pictures "lamp_off" and "lamp_on" (one set is
// enough for every game; duplicates are written once).
Object Lamp(const std::string& name);
std::vector<Picture> LampPictures();
// LampBehavior with a "params2" list of further entries (one per token of a board and the like).
std::string LampBehavior(const std::string& lamp, const std::vector<std::string>& objects,
                         const std::vector<Group>& groups, const std::vector<Group>& params2);

}  // namespace demo::rooms

#define ROOM_GAME_ID2(kind, place, name) room_##kind##_##place##_##name
#define ROOM_GAME_ID(kind, place, name) ROOM_GAME_ID2(kind, place, name)
// ROOM_GAME(workshop, symbols) { demo::rooms::Game game; ...; return game; } registers the entry
// the body makes as a game of the room "workshop".
#define ROOM_GAME(place, name)                                                                     \
    static demo::rooms::Game ROOM_GAME_ID(game, place, name)();                                   \
    static demo::rooms::GameRegistrar ROOM_GAME_ID(reg, place, name)(#place,                      \
                                                                     ROOM_GAME_ID(game, place, name)); \
    static demo::rooms::Game ROOM_GAME_ID(game, place, name)()
