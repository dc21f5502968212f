// The real program on the demo data, headless, in the attic: the mini window draws a game's own
// field inside its frame (the pin lock of the first family, the shifting tiles of the template
// family); the window's skip button charges below the window and skips the game it is clicked in;
// a game ends solved (the droids), by its finished flag (the one-stroke labyrinth) or skipped (the
// movie stops), and each token then turns green and opens nothing more, in the same run and after a
// restart; a game solved just before the program ends counts as done on the next start, whether
// the program ends at once, through the exit dialog, by the window's close or while the window fades.
// The window's close button wears the look of its other buttons and shrinks with the window; a
// click outside the window closes it too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play", the tutorial's "Skip", the ladder's rung at (68, 425); the attic shows from about frame
// 260. Token n stands at (20 + 80 n, 560), 40 x 48.
const std::vector<std::string> kToAttic = {"70:click:512,322", "190:click:802,510", "210:click:68,425"};
// Started again on the same player data, "Play" goes straight back into the attic.
const std::vector<std::string> kBackToAttic = {"70:click:512,322"};

std::string TokenClick(int frame, int token) {
    return std::to_string(frame) + ":click:" + std::to_string(40 + 80 * token) + ",584";
}

std::vector<std::string> Events(std::vector<std::string> first, const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return DemoEvents(first);
}

bool MiniNear(const unsigned char* p, int r, int g, int b, int tolerance = 16) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}
// The window's parts: the frame's light rim and brown band round the blue back.
bool MiniFrameRim(const DemoShot& shot) { return MiniNear(shot.At(253, 400), 240, 220, 160); }
bool MiniFrameBand(const DemoShot& shot) { return MiniNear(shot.At(258, 400), 120, 90, 60); }
bool MiniBack(const DemoShot& shot, int x, int y) { return MiniNear(shot.At(x, y), 60, 70, 110); }
bool MiniLampLit(const DemoShot& shot) {
    const unsigned char* p = shot.At(710, 570);
    return p[1] > p[0] + 30 && p[1] > 120;
}
// The droids resting side by side.
bool DroidAt(const DemoShot& shot) { return MiniNear(shot.At(470, 322), 170, 180, 195); }

TEST(DemoMiniWindow, AGamesOwnFieldShowsInsideTheWindowsFrame) {
    DemoPlayerData player("mini_window_frame");
    // Token 5 (the pin lock), its window closed by its close button (716, 166), then token 10 (the
    // shifting tiles).
    const std::vector<DemoShot> shots = player.Run(
        "frame", {390, 470, 570},
        Events(kToAttic, {TokenClick(300, 5), "400:click:716,166", TokenClick(480, 10)}));
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);

    // The pin lock draws its housing in its own Render, under the window's frame.
    const DemoShot& lock = shots[0];
    EXPECT_TRUE(MiniNear(lock.At(365, 255), 80, 70, 70)) << "the housing the game draws itself";
    EXPECT_TRUE(MiniFrameRim(lock) && MiniFrameBand(lock)) << "the frame round the window";
    EXPECT_TRUE(MiniBack(lock, 300, 600)) << "the window's back shows through the frame";
    EXPECT_TRUE(DemoAtticRoomOnly(shots[1])) << "closed";
    // The template game's tiles, in the same frame (no plain window).
    const DemoShot& tiles = shots[2];
    EXPECT_TRUE(MiniNear(tiles.At(438, 310), 200, 60, 60)) << "tile 1's front";
    EXPECT_TRUE(MiniNear(tiles.At(566, 438), 230, 120, 170)) << "tile 9's front";
    EXPECT_TRUE(MiniFrameRim(tiles) && MiniFrameBand(tiles));
    EXPECT_TRUE(MiniBack(tiles, 300, 600));
}

// A click outside the window (on the room at its upper right) closes it as its close button does:
// the token still waits and opens the game again, in the same run and after a restart.
TEST(DemoMiniWindow, AClickOutsideTheWindowClosesItAndItsTokenOpensItAgain) {
    DemoPlayerData player("mini_window_outside");
    const auto housing = [](const DemoShot& shot) { return MiniNear(shot.At(365, 255), 80, 70, 70); };
    const std::vector<DemoShot> shots = player.Run(
        "outside", {390, 520, 630}, Events(kToAttic, {TokenClick(300, 5), "420:click:900,120", TokenClick(540, 5)}));
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    EXPECT_TRUE(housing(shots[0]) && MiniFrameRim(shots[0])) << "the pin lock's window is open";
    EXPECT_TRUE(DemoAtticRoomOnly(shots[1])) << "the click outside closed it";
    EXPECT_TRUE(DemoAtticTokenWaiting(shots[1], 5)) << "not done";
    EXPECT_TRUE(housing(shots[2]) && MiniFrameRim(shots[2])) << "its token opens it again";

    const std::vector<DemoShot> again =
        player.Run("outside_again", {290, 400}, Events(kBackToAttic, {TokenClick(200, 5), "300:click:900,120"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(housing(again[0]) && MiniFrameRim(again[0])) << "after the restart";
    EXPECT_TRUE(DemoAtticRoomOnly(again[1])) << "closed by a click outside after the restart";
    EXPECT_TRUE(DemoAtticTokenWaiting(again[1], 5));
}

// The close button (32 x 32 at (700, 150)) looks like the window's other buttons: a light rim round
// its face and a cross in the captions' colour. While the window shrinks after a solve (the droids,
// token 1) and after a skip (the movie stops, token 2, skipped once its skip has charged), the
// button shrinks with it: nothing of it stays at its full-size place, and its face shows nearer
// the point the window shrinks to.
TEST(DemoMiniWindow, TheCloseButtonShrinksWithTheWindowOnASolveAndASkip) {
    DemoPlayerData player("mini_window_close");
    const std::vector<DemoShot> shots =
        player.Run("close", {380, 488, 1076, 1150},
                   Events(kToAttic, {TokenClick(300, 1), "430:click:478,318", TokenClick(600, 2), "900:click:502,654"}));
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const auto face = [](const unsigned char* p) { return MiniNear(p, 170, 60, 60, 40); };
    const auto cross = [](const unsigned char* p) { return MiniNear(p, 242, 234, 210, 40); };
    // Pixels of a close button's red face, also faded over the room's blackout (the room's brown
    // planks have red only 20 above green), inside the box (every second pixel).
    const auto faceIn = [](const DemoShot& shot, int left, int top, int right, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; y += 2)
            for (int x = left; x < right; x += 2) {
                const unsigned char* p = shot.At(x, y);
                count += p[0] > 70 && p[0] > p[1] + 40 && p[0] > p[2] + 40;
            }
        return count;
    };

    const DemoShot& open = shots[0];
    EXPECT_TRUE(MiniNear(open.At(701, 151), 240, 220, 160)) << "the close button's rim";
    EXPECT_TRUE(face(open.At(716, 155))) << "its face";
    EXPECT_TRUE(cross(open.At(716, 166)) && cross(open.At(711, 161)) && cross(open.At(721, 161)))
        << "its cross, through its middle";
    for (int i = 1; i <= 2; ++i) {
        const DemoShot& shrinking = shots[i];
        const char* const why = i == 1 ? "after the solve" : "after the skip";
        EXPECT_FALSE(DemoAtticRoomOnly(shrinking)) << "the window still shrinking " << why;
        EXPECT_EQ(faceIn(shrinking, 700, 150, 732, 182), 0) << "nothing of the button at its full-size place " << why;
        EXPECT_FALSE(cross(shrinking.At(716, 166))) << why;
        EXPECT_GT(faceIn(shrinking, 560, 150, 700, 260), 20) << "the button gone with the window " << why;
    }
    EXPECT_TRUE(DemoAtticRoomOnly(shots[3])) << "the skipped game's window closed";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 1) && DemoAtticTokenDone(shots[3], 2));
}

// Solved (token 1, the droids: a click while they rest together), finished (token 4, the
// labyrinth: right, right, down, down) and skipped (token 2, the movie stops: the skip button below
// the window at (502, 654), clicked once while it charges and once after its 4 s); then each token
// clicked again.
TEST(DemoMiniWindow, SolvedFinishedAndSkippedGamesLeaveTheirTokensDoneInTheRunAndAfterARestart) {
    DemoPlayerData player("mini_window_ends");
    const std::vector<std::string> play = {
        TokenClick(300, 1), "430:click:478,318",
        TokenClick(570, 4), "670:click:452,252", "720:click:552,252", "770:click:612,292", "820:click:612,392",
        TokenClick(1000, 2), "1140:click:502,654", "1270:click:502,654",
        TokenClick(1520, 1), TokenClick(1540, 4), TokenClick(1560, 2)};
    const std::vector<DemoShot> shots =
        player.Run("ends", {560, 990, 1130, 1260, 1510, 1620}, Events(kToAttic, play));
    ASSERT_EQ(shots.size(), 6u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);

    EXPECT_TRUE(DemoAtticRoomOnly(shots[0])) << "the droids' window closed";
    EXPECT_TRUE(DemoAtticTokenDone(shots[0], 1)) << "token 1 done";
    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 4));
    EXPECT_TRUE(DemoAtticRoomOnly(shots[1])) << "the labyrinth's window closed";
    EXPECT_TRUE(DemoAtticTokenDone(shots[1], 4)) << "a game ended by its finished flag is done too";
    // The movie stops: the skip button's active face fills its disabled one from the left (both
    // under the window's blackout); a click before it is full skips nothing.
    const DemoShot& charging = shots[2];
    EXPECT_FALSE(DemoAtticRoomOnly(charging)) << "the movie stops' window is open";
    EXPECT_TRUE(MiniNear(charging.At(460, 654), 30, 85, 30, 10)) << "the filled part";
    EXPECT_TRUE(MiniNear(charging.At(540, 654), 55, 55, 55, 10)) << "the part still to fill";
    const DemoShot& charged = shots[3];
    EXPECT_FALSE(DemoAtticRoomOnly(charged)) << "a click on a charging skip button skips nothing";
    // Full, its active face (hovered: the pointer stayed on it) all along.
    const unsigned char* full = charged.At(540, 654);
    EXPECT_TRUE(MiniNear(full, 45, 105, 45, 10) || MiniNear(full, 30, 85, 30, 10))
        << "the full skip button: " << int(full[0]) << "," << int(full[1]) << "," << int(full[2]);
    EXPECT_TRUE(DemoAtticRoomOnly(shots[4])) << "the skipped game's window closed";
    EXPECT_TRUE(DemoAtticTokenDone(shots[4], 2)) << "a skipped game is done";
    // The three done tokens open nothing.
    EXPECT_TRUE(DemoAtticRoomOnly(shots[5]));
    for (int token : {1, 2, 4}) EXPECT_TRUE(DemoAtticTokenDone(shots[5], token)) << token;

    const std::vector<DemoShot> again = player.Run(
        "ends_again", {190, 300}, Events(kBackToAttic, {TokenClick(200, 1), TokenClick(220, 4), TokenClick(240, 2)}));
    ASSERT_EQ(again.size(), 2u);
    for (int token : {1, 2, 4}) EXPECT_TRUE(DemoAtticTokenDone(again[0], token)) << "after the restart: " << token;
    EXPECT_TRUE(DemoAtticTokenWaiting(again[0], 3)) << "a token never played still waits";
    EXPECT_TRUE(DemoAtticRoomOnly(again[1])) << "the done tokens open nothing after the restart";
}

// Token 1 solved by its click at frame 430; the program ends right after the win, through the
// exit dialog ("Menu", "MainMenu", Escape, "Leave"), by the window's close request, or while the
// window fades; the next start finds token 1 done, opening nothing.
TEST(DemoMiniWindow, AGameSolvedJustBeforeTheProgramEndsIsDoneOnTheNextStart) {
    struct Way {
        const char* name;
        int frames;  // the run's last frame, or 0 when the player ends it
        std::vector<std::string> after;
    };
    const std::vector<Way> ways = {
        {"at once", 433, {}},
        {"exit dialog", 0, {"440:click:84,724", "480:click:512,416", "580:key:27", "620:click:512,424"}},
        {"window close", 0, {"440:close"}},
        {"while the window fades", 500, {}},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        DemoPlayerData player("mini_window_quit");
        const std::vector<std::string> solve = {TokenClick(300, 1), "430:click:478,318"};
        std::vector<std::string> events = solve;
        events.insert(events.end(), way.after.begin(), way.after.end());
        if (way.frames > 0) {
            const std::vector<DemoShot> last = player.Run("solve", {way.frames}, Events(kToAttic, events));
            ASSERT_EQ(last.size(), 1u);
            EXPECT_FALSE(DemoAtticRoomOnly(last[0])) << "the window still stands when the program ends";
        } else {
            const int frames = player.RunUntilItEnds("solve", 2000, Events(kToAttic, events));
            EXPECT_GT(frames, 430) << "ended after the win";
            EXPECT_LT(frames, 2000) << "the player ended the run";
        }
        const std::vector<DemoShot> again =
            player.Run("again", {190, 260}, Events(kBackToAttic, {TokenClick(200, 1)}));
        ASSERT_EQ(again.size(), 2u);
        EXPECT_TRUE(DemoAtticTokenDone(again[0], 1));
        EXPECT_TRUE(DemoAtticRoomOnly(again[1])) << "token 1 opens nothing";
        EXPECT_FALSE(DroidAt(again[1]));
        EXPECT_FALSE(MiniLampLit(again[1]));
    }
}

}  // namespace
