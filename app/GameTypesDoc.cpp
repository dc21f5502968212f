#include "app/GameTypesDoc.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>

#include <pugixml.hpp>

#include "app/GameClassSets.h"
#include "engine/platform/PathResolver.h"
#include "flow/GameFactory.h"
#include "game/BaseGame.h"
#include "game/FindObject.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/ObjectActionGame.h"
#include "game/minigames/PuzzleBase.h"
#include "game/minigames/TemplateMiniGame.h"

namespace fs = std::filesystem;

namespace {
// A game folder's file named as the data names it (any case).
bool LoadGameFolderXml(pugi::xml_document& doc, const fs::path& gameDir, const std::string& name) {
    const std::string path = platform::GetPathResolver().Resolve((gameDir / name).string());
    return doc.load_file(path.c_str());
}

std::vector<std::string> LevelNames(const fs::path& gameDir) {
    std::vector<std::string> names;
    pugi::xml_document doc;
    if (!LoadGameFolderXml(doc, gameDir, "Data/Scripts/Game/Maps.xml")) return names;
    for (pugi::xml_node level : doc.child("Levels").children("Level"))
        names.push_back(level.child_value("name"));
    return names;
}

// The object of a location's game 0 whose click opens game `game` ("subgames" of the game list).
std::string OpeningObject(pugi::xml_node games, int game) {
    for (pugi::xml_node entry : games.children("Game"))
        for (pugi::xml_node sub : entry.child("subgames").children("subgame"))
            if (sub.child("game").text().as_int(-1) == game) return sub.child_value("clk_object");
    return "";
}

void AddLocationPlaces(const fs::path& gameDir, const std::string& location,
                       std::map<int, std::vector<GameTypePlace>>& places) {
    pugi::xml_document doc;
    if (!LoadGameFolderXml(doc, gameDir, "data/Maps/" + location + "/main.xml")) return;
    for (pugi::xml_node sub : doc.child("Location_Desc").child("Location").children("SubLocation")) {
        pugi::xml_node games = sub.child("Games");
        for (pugi::xml_node game : games.children("Game")) {
            pugi::xml_node type = game.child("game_type");
            if (!type) continue;
            const int n = game.child("n").text().as_int();
            places[type.text().as_int()].push_back({location, n, OpeningObject(games, n)});
        }
    }
}

// The class name a header line defines ("class CName : public ..." or "class CName {"); empty for
// forward declarations and other lines.
std::string DefinedClass(const std::string& line) {
    if (line.rfind("class ", 0) != 0) return "";
    std::size_t end = 6;
    while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_')) ++end;
    const std::string rest = line.substr(end);
    if (rest.find(';') != std::string::npos && rest.find('{') == std::string::npos) return "";
    if (rest.find(':') == std::string::npos && rest.find('{') == std::string::npos) return "";
    return line.substr(6, end - 6);
}

std::string FamilyOf(CBaseGame* game) {
    if (dynamic_cast<CTemplateMiniGame*>(game)) return "template (`CTemplateMiniGame`)";
    if (dynamic_cast<CFieldMiniGame*>(game)) return "second (`CFieldMiniGame`)";
    if (dynamic_cast<PuzzleBase*>(game)) return "first (`PuzzleBase`)";
    if (dynamic_cast<CObjectActionGame*>(game)) return "object actions (`CObjectActionGame`)";
    if (dynamic_cast<CFindObject*>(game)) return "scene (`CFindObject`)";
    return "";
}

std::string PlacesText(const std::vector<GameTypePlace>& places) {
    std::string text;
    for (const GameTypePlace& place : places) {
        if (!text.empty()) text += "; ";
        text += place.location + " game " + std::to_string(place.game);
        if (!place.object.empty()) text += " (\"" + place.object + "\")";
    }
    return text;
}
}  // namespace

std::map<int, std::vector<GameTypePlace>> GameTypePlaces(const fs::path& gameDir) {
    std::map<int, std::vector<GameTypePlace>> places;
    for (const std::string& location : LevelNames(gameDir)) AddLocationPlaces(gameDir, location, places);
    return places;
}

std::vector<fs::path> GameHeaderFiles(const fs::path& sourceDir) {
    std::vector<fs::path> files;
    for (const char* top : {"game", "minigames"}) {
        std::error_code error;
        for (fs::recursive_directory_iterator it(sourceDir / top, error), end; !error && it != end; it.increment(error))
            if (it->is_regular_file() && it->path().extension() == ".h") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::map<std::string, std::string> GameClassHeaders(const fs::path& sourceDir) {
    std::map<std::string, std::string> headers;
    for (const fs::path& file : GameHeaderFiles(sourceDir)) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            const std::string name = DefinedClass(line);
            if (!name.empty()) headers.emplace(name, fs::relative(file, sourceDir).generic_string());
        }
    }
    return headers;
}

std::string GameTypesMarkdown(const fs::path& sourceDir, const fs::path& demoDir) {
    RegisterGameClassSets();
    const auto headers = GameClassHeaders(sourceDir);
    const auto places = GameTypePlaces(demoDir);
    const std::vector<int> registered = RegisteredGameTypes();

    std::ostringstream out;
    out << "# Game types\n\n"
           "Generated by `bash scripts/game-types-doc.sh` from the game factory's type table "
           "(`flow/GameTypeTable.cpp`), the classes the program registers (`app/GameClassSets.cpp`) and the "
           "generated demo game; `tests/app/game_types_doc_test.cpp` fails when this file is stale. Do not edit "
           "it by hand.\n\n"
           "A location's game names its type in `<game_type>`. A type whose class is not built yet makes "
           "nothing: the game log names the class once. A class's data keys (where they go, their format and "
           "their defaults) are described at the top of its header and gathered in "
           "[the reference of every type's keys](game-keys.md); the class column links to its section there. The family is the base "
           "the class derives from: the first family reads its data from a behaviour file (`path_behavior`), "
           "the second family from a field description, the template family from sprites by id. "
           "\"In the demo\" names each location game of the demo of that type and the object whose click "
           "opens it.\n\n";
    out << "Registered: " << registered.size() << " of " << GameTypeTable().size() << " types.\n\n";
    out << "| type | class | header | subsystem | family | in the demo |\n"
           "|---:|---|---|---:|---|---|\n";
    for (const GameTypeRow& row : GameTypeTable()) {
        const bool built = std::find(registered.begin(), registered.end(), row.type) != registered.end();
        std::string family = "not built";
        if (built) {
            std::unique_ptr<CBaseGame> game(CreateGameByType(row.type));
            family = game ? FamilyOf(game.get()) : "";
        }
        auto header = headers.find(row.className);
        auto shown = places.find(row.type);
        const std::string className =
            built ? "[`" + std::string(row.className) + "`](game-keys.md#" + row.className + ")"
                  : "`" + std::string(row.className) + "`";
        out << "| " << row.type << " | " << className << " | "
            << (built && header != headers.end() ? "`" + header->second + "`" : "") << " | " << row.subsystem
            << " | " << family << " | " << (shown != places.end() ? PlacesText(shown->second) : "") << " |\n";
    }
    return out.str();
}
