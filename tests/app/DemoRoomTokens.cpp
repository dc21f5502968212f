/*
 * Finds a room's tokens from the file names in its objects folder and turns their numbers into a
 * timed list of clicks. The tour takes the numbers in the order given, so the sorted result of the
 * first function opens the shelf in token order.
 */
#include "tests/app/DemoRoomTokens.h"

#include <algorithm>
#include <regex>

#include "tests/support/DemoScreenshot.h"

std::vector<int> RoomTokens(const std::filesystem::path& game, const std::string& room) {
    std::vector<int> tokens;
    const std::filesystem::path objects = game / "data/Maps" / room / "Objects";
    if (!std::filesystem::is_directory(objects)) return tokens;
    const std::regex token("token_([0-9]+)\\.xml");
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(objects)) {
        std::smatch match;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, match, token)) tokens.push_back(std::stoi(match[1]));
    }
    // Directory iteration has no fixed order; sorting the numbers also puts 2 before 10.
    std::sort(tokens.begin(), tokens.end());
    return tokens;
}

// Tokens 1 and 3 with 300 frames each are clicked at frames 190 (x 120) and 490 (x 280), closed at
// 290 and 590, and the limit is 850. framesPerToken must exceed 100 for a close to come before the
// next token's click, and frames must not be null.
std::vector<std::string> RoomTokenTour(const std::vector<int>& tokens, int framesPerToken, int* frames) {
    constexpr int kFirstTokenFrame = 190;
    std::vector<std::string> presses = {"70:click:512,322"};
    int frame = kFirstTokenFrame;
    for (int token : tokens) {
        presses.push_back(std::to_string(frame) + ":click:" + std::to_string(40 + 80 * token) + ",584");
        presses.push_back(std::to_string(frame + 100) + ":click:716,166");
        frame += framesPerToken;
    }
    *frames = frame + 60;
    return DemoEvents(presses);
}
