// The slot rotation (288) on the harness: the rotation and the pair swaps of the listed slots, the
// start and target lists, the win tested in the change frame, the cross-fade of the pieces as
// drawn, no record or handle for a missing piece or particle, the particle phases, the hover
// highlights, the indicators, the skip's end places and speeds, and the slot values kept across a
// restore.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "minigames/set_d/TwistRubik.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/TwistRubikFixture.h"
#include "world/StateRuntime.h"
#include "world/WorldObject.h"

namespace {

namespace tr = twist_rubik_fixture;
constexpr int kTwistRubikType = 288;

// The alphas of the quads of the sprite's picture drawn last frame with their left edge at x.
std::vector<int> TwistRubikAlphas(MiniGameHarness& harness, Sprite* sprite, float x) {
    std::vector<int> alphas;
    for (const RecordedDraw& draw : harness.lastFrameDraws()) {
        if (!sprite || draw.call.handle != sprite->GetTexture()) continue;
        for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) {
            float u0 = draw.vertices[q].tx;
            for (size_t i = q; i < q + 4; ++i) u0 = std::min(u0, draw.vertices[i].tx);
            float left = draw.vertices[q].x;
            for (size_t i = q; i < q + 4; ++i) left = std::min(left, draw.vertices[i].x);
            if (std::fabs(u0 - sprite->texX / sprite->texWidth) > 1e-4f || std::fabs(left - x) > 0.5f) continue;
            alphas.push_back(static_cast<int>(draw.vertices[q].col >> 24));
        }
    }
    return alphas;
}

class TwistRubikTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetD();
    }
    CTwistRubik* Make(const tr::Layout& layout = {}) { return Make(tr::Fixture(layout)); }
    CTwistRubik* Make(const MiniGameFixture& fixture) {
        harness.forgetSavedGame();
        if (!harness.make(kTwistRubikType, fixture)) return nullptr;
        harness.frames(45);  // past the input gate
        return dynamic_cast<CTwistRubik*>(harness.game());
    }
    CTwistRubik* Game() { return dynamic_cast<CTwistRubik*>(harness.game()); }
    int StateOf(const char* name) {
        CWorldObject* object = Game() ? Game()->FindObject(name) : nullptr;
        return object ? object->GetStateIndex() : -1;
    }
    Sprite* PieceSprite(const char* name, bool mask) {
        CWorldObject* piece = Game()->FindObject(name);
        const TStateRuntime* rt = piece ? piece->GetCurrentStateRuntime() : nullptr;
        return rt ? (mask ? rt->maskSprite : rt->sprite) : nullptr;
    }
    void Lever() { harness.click(tr::kLeverAt.x, tr::kLeverAt.y); }
    MiniGameHarness harness;
};

TEST_F(TwistRubikTest, TheLeverRotatesTheSlotsOneClickSolvesAndAShorterRotationDoesNot) {
    struct Case {
        std::vector<std::string> lever;
        std::vector<int> values;
        bool solved;
    };
    for (const Case& c : std::vector<Case>{{{"1", "2", "3"}, {1, 2, 3}, true},
                                           {{"1", "2"}, {3, 2, 1}, false},
                                           {{"3", "2", "1"}, {3, 1, 2}, false},
                                           // a slot outside the list moves nothing
                                           {{"1", "9"}, {2, 3, 1}, false}}) {
        SCOPED_TRACE(testing::PrintToString(c.lever));
        tr::Layout layout;
        layout.lever = c.lever;
        CTwistRubik* game = Make(layout);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->values, (std::vector<int>{2, 3, 1}));
        Lever();
        EXPECT_EQ(game->values, c.values);
        harness.frames(40);
        ASSERT_EQ(Game(), game);
        // A solving move ends the game: its fade is not stepped on.
        if (!c.solved) EXPECT_EQ(game->phase, CTwistRubik::kWaiting);
        EXPECT_EQ(game->solved, c.solved);
        EXPECT_EQ(StateOf("tr_ind"), c.values[0] == 1 ? 1 : 0) << "the indicator wants 1 in slot 0";
        if (c.solved) EXPECT_GE(FramesUntilClosed(harness), 0);
    }
}

TEST_F(TwistRubikTest, PairSwapsExchangeInIncreasingOrderAndAnOddMiddleReusesASlot) {
    CTwistRubik* game = Make();
    ASSERT_NE(game, nullptr);
    game->swapPairs = true;
    struct Case {
        std::vector<std::string> slots;
        std::vector<int> before, after;
    };
    for (const Case& c : std::vector<Case>{{{"1", "2", "3", "4", "5"}, {1, 2, 3, 4, 5}, {3, 4, 5, 2, 1}},
                                           {{"1", "2", "3", "4"}, {1, 2, 3, 4, 5}, {3, 4, 1, 2, 5}},
                                           {{"2"}, {1, 2, 3}, {1, 2, 3}}}) {
        game->values = c.before;
        game->MoveValues(c.slots);
        EXPECT_EQ(game->values, c.after) << testing::PrintToString(c.slots);
        EXPECT_EQ(game->changed.size(), c.slots.size());
    }
}

TEST_F(TwistRubikTest, StartListsOfTheWrongLengthAndEmptyTargetsLeaveTheGameUnsolved) {
    struct Case {
        std::vector<std::string> starts, targets;
        std::vector<int> values;
    };
    for (const Case& c : std::vector<Case>{{{"2", "3"}, {"1", "2", "3"}, {}},
                                           {{"2", "3", "1", "1"}, {"1", "2", "3"}, {}},
                                           {{"2", "3", "1"}, {}, {2, 3, 1}}}) {
        tr::Layout layout;
        layout.starts = c.starts;
        layout.targets = c.targets;
        CTwistRubik* game = Make(layout);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->values, c.values);
        Lever();
        harness.frames(40);
        ASSERT_EQ(Game(), game);
        EXPECT_FALSE(game->solved) << testing::PrintToString(c.starts) << " / " << testing::PrintToString(c.targets);
        EXPECT_FALSE(game->CheckSolved());
    }
}

// The change frame ends with the win test: the solving click solves while its cross-fade runs.
TEST_F(TwistRubikTest, TheSolvingClickSolvesInItsChangeFrame) {
    CTwistRubik* game = Make();
    ASSERT_NE(game, nullptr);
    Lever();
    ASSERT_EQ(game->phase, CTwistRubik::kSpritesFade);
    EXPECT_NE(game->spriteSlots[1].incoming, nullptr) << "the fade has begun";
    EXPECT_TRUE(game->solved);
}

// Slots 0 and 1 change places (values 3, 2, 1: not the targets), so the fade plays out.
TEST_F(TwistRubikTest, TheCrossFadeDrawsTheOutgoingPieceFadingAt500PerSecondUnderTheIncoming) {
    tr::Layout layout;
    layout.lever = {"1", "2"};
    CTwistRubik* game = Make(layout);
    ASSERT_NE(game, nullptr);
    // At the start slot 0 shows piece 2, slot 1 piece 3, slot 2 piece 1 (not masked: the mask value is slot 0's).
    harness.frame();
    EXPECT_EQ(TwistRubikAlphas(harness, PieceSprite("tr_p2", false), tr::kSlot0.x), std::vector<int>{255});
    EXPECT_EQ(TwistRubikAlphas(harness, PieceSprite("tr_p2", false), tr::kSlot1.x), std::vector<int>{});
    Lever();  // the change frame: the incoming pieces are chosen
    ASSERT_EQ(game->phase, CTwistRubik::kSpritesFade);
    EXPECT_EQ(game->spriteSlots[0].incoming, PieceSprite("tr_p3", false)) << "slot 0 shows value 3 unmasked";
    EXPECT_EQ(game->spriteSlots[1].incoming, PieceSprite("tr_p2", false));
    harness.frames(15);  // 15 frames at 500 per second: 125 down
    const float alpha = game->spriteSlots[1].alpha;
    EXPECT_NEAR(alpha, 255.0f - 500.0f * 15.0f / 60.0f, 1.0f);
    // Slot 1: the outgoing piece 3 at the record's alpha, the incoming piece 2 at the rest.
    EXPECT_EQ(TwistRubikAlphas(harness, PieceSprite("tr_p3", false), tr::kSlot1.x), std::vector<int>{static_cast<int>(alpha)});
    EXPECT_EQ(TwistRubikAlphas(harness, PieceSprite("tr_p2", false), tr::kSlot1.x),
              std::vector<int>{255 - static_cast<int>(alpha)});
    harness.frames(20);
    EXPECT_EQ(game->phase, CTwistRubik::kWaiting);
    EXPECT_EQ(game->spriteSlots[1].current, PieceSprite("tr_p2", false));
    EXPECT_EQ(game->spriteSlots[1].incoming, nullptr);
    EXPECT_EQ(game->spriteSlots[1].alpha, 255.0f);
    EXPECT_FALSE(game->solved);
}

// A slot whose piece is missing gets no record, a slot whose particle cannot be made keeps no
// handle: the later ones move down a place, and the game plays on.
TEST_F(TwistRubikTest, MissingPiecesAndParticlesLeaveNoRecordsAndTheGamePlaysOn) {
    tr::Layout spriteLayout;
    spriteLayout.lever = {"1", "2"};  // a move that does not solve
    MiniGameFixture sprites = tr::Fixture(spriteLayout);
    ASSERT_TRUE(LeaveOutOfBehavior(sprites, "<action>tr_p3</action>", "<action>tr_p9</action>"));
    CTwistRubik* game = Make(sprites);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->values, (std::vector<int>{2, 3, 1}));
    ASSERT_EQ(game->spriteSlots.size(), 2u) << "slot 1's value 3 has no piece";
    EXPECT_EQ(game->spriteSlots[1].at, tr::kSlot2) << "slot 2's record is the second";
    Lever();
    harness.frames(40);
    ASSERT_EQ(Game(), game);
    EXPECT_EQ(game->phase, CTwistRubik::kWaiting);

    tr::Layout layout;
    layout.particleMode = true;
    layout.lever = {"1", "2"};
    MiniGameFixture particles = tr::Fixture(layout);
    particles.emitters.erase("tr_fx3");
    game = Make(particles);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->emitters.size(), 2u) << "slot 1's value 3 has no particle";
    for (int emitter : game->emitters) EXPECT_GE(emitter, 0);
    Lever();
    harness.frames(20);
    ASSERT_EQ(Game(), game);
    EXPECT_EQ(game->phase, CTwistRubik::kWaiting);
}

TEST_F(TwistRubikTest, ParticleModeShowsTheTwoTransitionPhasesThenTheNewValues) {
    tr::Layout layout;
    layout.particleMode = true;
    CTwistRubik* game = Make(layout);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->emitters.size(), 3u);
    for (int emitter : game->emitters) EXPECT_GE(emitter, 0);
    // The slots' emitter names asked for since `from` of them.
    const auto slotEmitters = [&] {
        std::vector<std::string> names;
        for (const std::string& name : harness.mediaAsked())
            if (name.rfind("tr_fx", 0) == 0) names.push_back(name);
        return names;
    };
    const auto askedSince = [&](size_t from) {
        const std::vector<std::string> asked = slotEmitters();
        return std::vector<std::string>(asked.begin() + static_cast<long>(std::min(from, asked.size())), asked.end());
    };
    size_t from = slotEmitters().size();
    Lever();
    EXPECT_EQ(game->phase, CTwistRubik::kParticlesFirst);
    // The first phase shows each slot's old value: 2, 3, 1.
    EXPECT_EQ(askedSince(from), (std::vector<std::string>{"tr_fxa2", "tr_fxa3", "tr_fxa1"}));
    from = slotEmitters().size();
    harness.frames(7);  // past 0.1 s
    EXPECT_EQ(game->phase, CTwistRubik::kParticlesSecond);
    EXPECT_EQ(askedSince(from), (std::vector<std::string>{"tr_fxb1", "tr_fxb2", "tr_fxb3"}));
    EXPECT_FALSE(game->solved) << "solved only at the end of the second phase";
    from = slotEmitters().size();
    harness.frames(7);
    EXPECT_EQ(askedSince(from), (std::vector<std::string>{"tr_fx1", "tr_fx2", "tr_fx3"}));
    EXPECT_TRUE(game->solved);
}

TEST_F(TwistRubikTest, HoverLightsOnlyTheEntriesWithinTheHighlightList) {
    struct Case {
        std::vector<std::string> entries;
        int glow;
    };
    for (const Case& c : std::vector<Case>{{{"1"}, 1}, {{"0"}, 0}, {{"2"}, 0}, {{"-1", "2"}, 0}}) {
        tr::Layout layout;
        layout.hover = c.entries;
        ASSERT_NE(Make(layout), nullptr);
        harness.move(tr::kHoverAt.x, tr::kHoverAt.y);
        harness.frames(2);
        EXPECT_EQ(StateOf("tr_glow"), c.glow) << testing::PrintToString(c.entries);
        EXPECT_EQ(StateOf("tr_glow2"), 0) << "not in the highlight list";
        harness.move(100, 100);
        harness.frames(2);
        EXPECT_EQ(StateOf("tr_glow"), 0) << "the pointer left";
    }
}

TEST_F(TwistRubikTest, TheSkipGlidesThePiecesToTheirEndPlacesOrToTheOriginWhenTheListsDiffer) {
    struct Case {
        std::vector<engVector> points;
        engVector end0;
        float angle2;
    };
    const float pi = CTwistRubik::kPi;
    for (const Case& c : std::vector<Case>{{{{350, 300}, {400, 300}, {450, 300}}, {350, 300}, pi},
                                           {{{350, 300}, {400, 300}}, {0, 0}, 0.0f}}) {
        tr::Layout layout;
        layout.skipPoints = c.points;
        CTwistRubik* game = Make(layout);
        ASSERT_NE(game, nullptr);
        EXPECT_FALSE(game->Skip()) << "the skip ends by itself";
        EXPECT_EQ(game->phase, CTwistRubik::kSkipping);
        EXPECT_EQ(game->spriteSlots[0].target, c.end0);
        EXPECT_NEAR(game->spriteSlots[2].targetAngle, c.angle2, 1e-5f);
        // A glide speed of 2 covers 666 px a second: slot 0 from (300, 250) moves 11.1 px a frame.
        harness.frame();
        const float moved = (game->spriteSlots[0].at - engVector{300, 250}).Length();
        EXPECT_NEAR(moved, 2.0f * 333.0f / 60.0f, 0.5f);
        EXPECT_FALSE(game->solved) << "still gliding";
        int frames = 0;
        while (Game() == game && !game->solved && frames < 200) harness.frame(), ++frames;
        ASSERT_EQ(Game(), game);
        EXPECT_TRUE(game->solved);
        EXPECT_EQ(game->phase, CTwistRubik::kFinished);
        EXPECT_EQ(game->spriteSlots[0].at, c.end0);
        EXPECT_NEAR(game->spriteSlots[2].angle, c.angle2, 1e-5f);
        EXPECT_GE(FramesUntilClosed(harness), 0);
    }
}

// The skip's turn approaches its end angle as the engine's angle step does: an end angle two whole
// turns away is reached after one, sooner than a turn through 720 degrees takes.
TEST_F(TwistRubikTest, TheSkipTurnsAPieceTwoWholeTurnsAwayThroughOneOnly) {
    tr::Layout layout;
    layout.skipAngles = {"0", "90", "720"};
    CTwistRubik* game = Make(layout);
    ASSERT_NE(game, nullptr);
    game->Skip();
    int frames = 0;
    while (Game() == game && !game->solved && frames < 400) harness.frame(), ++frames;
    ASSERT_EQ(Game(), game);
    EXPECT_TRUE(game->solved);
    EXPECT_NEAR(game->spriteSlots[2].angle, 4.0f * CTwistRubik::kPi, 1e-4f);
    // At 5 radians a second two whole turns take 151 frames; one whole turn, 76.
    EXPECT_LT(frames, 100) << frames;
}

TEST_F(TwistRubikTest, SkipSpeedsOfZeroOrBelowPlaceThePiecesAtOnce) {
    for (const char* speed : {"0", "-3", ""}) {
        tr::Layout layout;
        layout.skipGlide = layout.skipTurn = speed;
        CTwistRubik* game = Make(layout);
        ASSERT_NE(game, nullptr);
        game->Skip();
        harness.frame();
        EXPECT_EQ(game->spriteSlots[1].at, (engVector{400, 300})) << speed;
        EXPECT_NEAR(game->spriteSlots[1].angle, CTwistRubik::kPi / 2, 1e-5f);
        EXPECT_EQ(game->phase, CTwistRubik::kFinished);
        EXPECT_TRUE(game->solved);
    }
}

TEST_F(TwistRubikTest, TheSlotValuesAreTheStateTextAndComeBackOnARestore) {
    CTwistRubik* game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->SaveState(), "<?xml version=\"1.0\"?>\n<Serialize>\n\t<int_array size=\"3\">\n\t\t<param>2</param>\n"
                                 "\t\t<param>3</param>\n\t\t<param>1</param>\n\t</int_array>\n</Serialize>\n");
    tr::Layout layout;
    layout.lever = {"1", "2"};
    game = Make(layout);
    ASSERT_NE(game, nullptr);
    Lever();
    harness.frames(40);
    const MiniGameTexts saved = harness.save();
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(2);
    ASSERT_NE(Game(), nullptr);
    EXPECT_EQ(Game()->values, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(Game()->spriteSlots[0].current, PieceSprite("tr_p3", false));
    // A reset lays the start values out again.
    harness.reset();
    harness.frames(2);
    EXPECT_EQ(Game()->values, (std::vector<int>{2, 3, 1}));
}

}  // namespace
