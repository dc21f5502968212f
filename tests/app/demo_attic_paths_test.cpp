// The real program on the demo data, headless: every game of the attic's shelf played the ways a
// player goes through it. Solved from a fresh start; left half-played by the window's close button
// and opened again, then solved; half-played when the program ends, then solved after the next
// start; skipped with the window's own skip button once it has charged. Each way ends with the
// window closed, the token showing its game done, and the saved game keeping the token's done look.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "tests/app/DemoAtticPaths.h"
#include "tests/support/DemoAttic.h"
#include "tests/support/DemoScreenshot.h"

namespace {

enum class AtticPath { kSolve, kLeaveAndReturn, kRestart, kSkip };

const char* PathName(AtticPath path) {
    switch (path) {
        case AtticPath::kSolve: return "solve";
        case AtticPath::kLeaveAndReturn: return "leave_and_return";
        case AtticPath::kRestart: return "restart";
        case AtticPath::kSkip: return "skip";
    }
    return "";
}

// The window opened over the room (it stands from about 40 frames after the token's click).
constexpr int kOpenAfter = 60;
// Frames after a skip's click until its window has closed.
constexpr int kSkipSettle = 300;
// A point inside the mini window, on none of its controls.
constexpr const char* kAtticWindowPoint = "512,300";

std::vector<std::string> Started(bool first) { return first ? AtticFirstStart() : AtticLaterStart(); }

// What the player sees and the saved game keeps once the game has ended.
void ExpectDone(const DemoPlayerData& player, const DemoShot& shot, int token) {
    ASSERT_EQ(shot.width, 1024);
    EXPECT_TRUE(DemoAtticRoomOnly(shot)) << "the window has closed";
    EXPECT_TRUE(DemoAtticTokenDone(shot, token)) << "the token shows its game done";
    EXPECT_EQ(AtticSavedObjectState(player, "token_" + std::to_string(token)), 1)
        << "the saved game keeps the token's done look";
}

void ExpectOpen(const DemoShot& shot, const char* when) {
    ASSERT_EQ(shot.width, 1024);
    EXPECT_FALSE(DemoAtticRoomOnly(shot)) << when << ": the window stands over the room";
}

class DemoAtticPaths : public testing::TestWithParam<std::tuple<size_t, AtticPath>> {
protected:
    const AtticToken& Token() const { return AtticTokens()[std::get<0>(GetParam())]; }
    AtticPath Path() const { return std::get<1>(GetParam()); }
};

TEST_P(DemoAtticPaths, EndsWithTheWindowClosedAndTheTokenDone) {
    const AtticToken& game = Token();
    DemoPlayerData player(std::string("attic_paths_") + game.name + "_" + PathName(Path()));
    const int open = kAtticFirstTokenFrame;
    std::vector<std::string> events = Started(true);
    events.push_back(AtticTokenClick(open, game.token));

    switch (Path()) {
        case AtticPath::kSolve: {
            AddAtticMoves(events, open, game.solve);
            const int end = AtticLastMove(open, game.solve) + game.settle;
            const std::vector<DemoShot> shots = player.Run("solve", {open + kOpenAfter, end}, DemoEvents(events));
            ASSERT_EQ(shots.size(), 2u);
            ExpectOpen(shots[0], "opened");
            ExpectDone(player, shots[1], game.token);
            break;
        }
        case AtticPath::kLeaveAndReturn: {
            // Closed by its button after the partial moves, the token waits; opened again, it is won.
            AddAtticMoves(events, open, game.partial);
            // The close button takes clicks once the window has opened (a game without partial
            // moves is left as soon as that is so).
            const int close = std::max(AtticLastMove(open, game.partial), open + 100) + 60;
            const int again = close + 100;
            events.push_back(std::to_string(close) + ":click:" + std::to_string(kAtticCloseX) + "," +
                             std::to_string(kAtticCloseY));
            events.push_back(AtticTokenClick(again, game.token));
            AddAtticMoves(events, again, game.resume);
            const int end = AtticLastMove(again, game.resume) + game.settle;
            const std::vector<DemoShot> shots =
                player.Run("leave", {close - 10, again - 10, again + kOpenAfter, end}, DemoEvents(events));
            ASSERT_EQ(shots.size(), 4u);
            ExpectOpen(shots[0], "before the close");
            ASSERT_EQ(shots[1].width, 1024);
            EXPECT_TRUE(DemoAtticRoomOnly(shots[1])) << "closed by its button";
            EXPECT_TRUE(DemoAtticTokenWaiting(shots[1], game.token)) << "a game left is not done";
            ExpectOpen(shots[2], "opened again");
            ExpectDone(player, shots[3], game.token);
            break;
        }
        case AtticPath::kRestart: {
            // The program ends while the game stands half-played; the next start wins it.
            AddAtticMoves(events, open, game.partial);
            const int end = AtticLastMove(open, game.partial) + 40;
            const std::vector<DemoShot> last = player.Run("before", {end}, DemoEvents(events));
            ASSERT_EQ(last.size(), 1u);
            ExpectOpen(last[0], "when the program ends");
            EXPECT_NE(AtticSavedObjectState(player, "token_" + std::to_string(game.token)), 1);

            const int reopen = kAtticLaterTokenFrame;
            std::vector<std::string> next = Started(false);
            next.push_back(AtticTokenClick(reopen, game.token));
            AddAtticMoves(next, reopen, game.resume);
            const int finish = AtticLastMove(reopen, game.resume) + game.settle;
            const std::vector<DemoShot> shots =
                player.Run("after", {reopen - 10, reopen + kOpenAfter, finish}, DemoEvents(next));
            ASSERT_EQ(shots.size(), 3u);
            ASSERT_EQ(shots[0].width, 1024);
            EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], game.token)) << "after the restart the game still waits";
            ExpectOpen(shots[1], "opened after the restart");
            ExpectDone(player, shots[2], game.token);
            break;
        }
        case AtticPath::kSkip: {
            // The skip button below the window, once it has charged.
            const int skip = open + kAtticSkipChargedAfter;
            events.push_back(std::to_string(skip) + ":click:" + std::to_string(kAtticSkipX) + "," +
                             std::to_string(kAtticSkipY));
            // A game whose skip presses like the player waits until the pointer leaves the button,
            // as it does when a player clicks the skip and watches the replay.
            if (game.skipWaitsOffInterface) events.push_back(std::to_string(skip + 20) + ":move:" + kAtticWindowPoint);
            const std::vector<DemoShot> shots = player.Run("skip", {skip - 10, skip + kSkipSettle}, DemoEvents(events));
            ASSERT_EQ(shots.size(), 2u);
            ExpectOpen(shots[0], "before the skip");
            ExpectDone(player, shots[1], game.token);
            break;
        }
    }
}

std::string CaseName(const testing::TestParamInfo<DemoAtticPaths::ParamType>& info) {
    return std::string(AtticTokens()[std::get<0>(info.param)].name) + "_" + PathName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Tokens, DemoAtticPaths,
                         testing::Combine(testing::Range<size_t>(0, AtticTokens().size()),
                                          testing::Values(AtticPath::kSolve, AtticPath::kLeaveAndReturn,
                                                          AtticPath::kRestart, AtticPath::kSkip)),
                         CaseName);

}  // namespace
