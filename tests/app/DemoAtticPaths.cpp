#include "tests/app/DemoAtticPaths.h"

#include "data/LocationRecords.h"
#include "flow/TextUtils.h"
#include "player/SaveGameFile.h"
#include "player/SaveLocation.h"
#include "player/SaveRecords.h"

namespace {

// Token n stands at (20 + 80 n, 560), 40 x 48.
int AtticTokenX(int token) { return 40 + 80 * token; }

// The attic's record in the player's saved game; false when there is none.
bool AtticRecord(const DemoPlayerData& player, TSaveLocation& save, const GameStateRecord*& record) {
    SaveFileStatus status = SaveFileStatus::kFailed;
    if (!SaveLoadTSaveLocation(player.ProfileFolder() + "/Player.save", save, true, status) ||
        status != SaveFileStatus::kDone || save.m_srLevel != "attic")
        return false;
    record = save.FindObjectEntry(save.m_nGame);
    return record != nullptr;
}

int StateIn(const std::vector<THOObject>& objects, const std::string& name) {
    for (const THOObject& object : objects) {
        if (object.name == name) return object.current_state;
        if (const int nested = StateIn(object.objects, name); nested >= 0) return nested;
    }
    return -1;
}

}  // namespace

const std::vector<AtticToken>& AtticTokens() {
    // Each list: frames after the token's click and the point clicked (design coordinates).
    static const std::vector<AtticToken> tokens = {
        // The droids rest side by side from 1 s to 3 s after the window opened; a click on one wins.
        {"droids", 1, {{130, 478, 318}}, {}, {{130, 478, 318}}, 260},
        // The movie halts at 1, 2 and 3 s: each time the next reel from the left is the right one.
        {"movie_stops", 2, {{100, 354, 464}, {180, 500, 464}, {260, 646, 464}}, {{100, 354, 464}},
         {{100, 354, 464}, {180, 500, 464}, {260, 646, 464}}, 260},
        // The switch turned toward the final node, then "Play"; left, the game starts over.
        {"railway", 3, {{100, 480, 300}, {140, 372, 460}}, {{100, 480, 300}}, {{100, 480, 300}, {140, 372, 460}}, 300},
        // Right, right, down, down; left, the game starts over.
        {"labyrinth", 4, {{100, 452, 252}, {150, 552, 252}, {200, 612, 292}, {250, 612, 392}}, {{100, 452, 252}},
         {{100, 452, 252}, {150, 552, 252}, {200, 612, 292}, {250, 612, 392}}, 260},
        // Knob a once, knob b twice, the key; the pins' states are kept.
        {"pin_lock", 5, {{100, 445, 435}, {130, 485, 435}, {160, 485, 435}, {190, 610, 435}}, {{100, 445, 435}},
         {{100, 485, 435}, {130, 485, 435}, {160, 610, 435}}, 300},
        // The first two arrows exchange their angles, then "Play"; left, the game starts over.
        {"angle_lock", 6, {{100, 380, 292}, {140, 500, 292}, {210, 500, 500}}, {{100, 380, 292}, {140, 500, 292}},
         {{100, 380, 292}, {140, 500, 292}, {210, 500, 500}}, 300},
        // Red onto the left shelf, blue onto the right one, the lever; left, the game starts over.
        {"carry_unlock", 7, {{100, 380, 324}, {150, 410, 492}, {200, 460, 324}, {250, 550, 492}, {320, 652, 340}},
         {{100, 380, 324}, {150, 410, 492}},
         {{100, 380, 324}, {150, 410, 492}, {200, 460, 324}, {250, 550, 492}, {320, 652, 340}}, 300},
        // Grab, right, right, grab; left with the crate on the hook one step along, right and grab.
        {"crane", 8, {{100, 474, 496}, {170, 544, 496}, {210, 544, 496}, {260, 474, 496}},
         {{100, 474, 496}, {170, 544, 496}}, {{100, 544, 496}, {150, 474, 496}}, 300},
        // The far token onto the middle cell traps the king; the lamp 1.5 s later.
        {"king", 9, {{100, 592, 432}, {160, 512, 352}}, {{100, 592, 432}}, {{100, 592, 432}, {160, 512, 352}}, 400},
        // The tile right of the cursor; the window closes 1.5 s after the win.
        {"swap_tiles", 10, {{100, 566, 374}}, {}, {{100, 566, 374}}, 400},
        // The second point.
        {"good_guy", 11, {{100, 464, 324}}, {}, {{100, 464, 324}}, 300},
        // "+", "*", "-", "Enter"; left, the game starts over at 0. The skip's presses wait while
        // the pointer stands over the interface.
        {"calculator", 12, {{100, 362, 392}, {140, 462, 392}, {180, 562, 392}, {220, 662, 392}}, {{100, 362, 392}},
         {{100, 362, 392}, {140, 462, 392}, {180, 562, 392}, {220, 662, 392}}, 300, true},
    };
    return tokens;
}

std::vector<std::string> AtticFirstStart() { return {"70:click:512,322", "190:click:802,510", "210:click:68,425"}; }
std::vector<std::string> AtticLaterStart() { return {"70:click:512,322"}; }

std::string AtticTokenClick(int frame, int token) {
    return std::to_string(frame) + ":click:" + std::to_string(AtticTokenX(token)) + ",584";
}

void AddAtticMoves(std::vector<std::string>& events, int tokenFrame, const std::vector<AtticMove>& moves) {
    for (const AtticMove& move : moves)
        events.push_back(std::to_string(tokenFrame + move.after) + ":click:" + std::to_string(move.x) + "," +
                         std::to_string(move.y));
}

int AtticLastMove(int tokenFrame, const std::vector<AtticMove>& moves) {
    return moves.empty() ? tokenFrame : tokenFrame + moves.back().after;
}

int AtticSavedGameState(const DemoPlayerData& player, int game) {
    TSaveLocation save;
    const GameStateRecord* record = nullptr;
    if (!AtticRecord(player, save, record)) return -1;
    const auto it = record->m_mapGameInts.find(game);
    return it == record->m_mapGameInts.end() ? -1 : it->second;
}

int AtticSavedObjectState(const DemoPlayerData& player, const std::string& object) {
    TSaveLocation save;
    const GameStateRecord* record = nullptr;
    if (!AtticRecord(player, save, record)) return -1;
    for (const std::string* text : {&record->m_srText1, &record->m_srText3}) {
        THOScene scene;
        if (text->empty() || !LoadHOSceneFromXmlString(scene, text->c_str(), "Scene")) continue;
        for (const TWorldField& field : scene.fields)
            if (const int state = StateIn(field.objects, object); state >= 0) return state;
    }
    return -1;
}
