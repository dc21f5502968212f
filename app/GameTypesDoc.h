// The list of game types for data authors (docs/game-types.md): every number of the factory's type
// table with its class, the class's header, subsystem and family, and where the demo game shows it.
// The program game_types_doc writes it; a test compares the committed file with a fresh one.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// One place where a game folder plays a game type: a location's game and the object that opens it
// (empty for a location's own game or a game started by the flow).
struct GameTypePlace {
    std::string location;
    int game = 0;
    std::string object;
};

// The places of the games of a game folder's locations by type number: the locations in the order
// of "Data/Scripts/Game/Maps.xml", each location's games in the order of its "main.xml". Unreadable
// or missing files give no places.
std::map<int, std::vector<GameTypePlace>> GameTypePlaces(const std::filesystem::path& gameDir);

// Every header under game/ and minigames/ of `sourceDir`, in name order.
std::vector<std::filesystem::path> GameHeaderFiles(const std::filesystem::path& sourceDir);

// The headers under game/ and minigames/ of `sourceDir` by the classes they define (paths from
// `sourceDir`, with "/" between folders).
std::map<std::string, std::string> GameClassHeaders(const std::filesystem::path& sourceDir);

// The whole text of the game-type list. Registers the program's game classes first (as the
// start-up does), makes one object of each registered type to name its family, and reads the
// demo's locations from `demoDir`.
std::string GameTypesMarkdown(const std::filesystem::path& sourceDir, const std::filesystem::path& demoDir);
