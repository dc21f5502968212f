// The memory game of card pairs (172) on the harness: a found pair and the solved game, a wrong pair
// and what the description makes of it (a restart, a reshuffle, every card down, the dialog whose
// close re-arms the input gate), the card the game opens itself, the cards that need not be found,
// the turning fade and its speeds, the saved found cards and their restore, the drawing, the movies
// that run on before the gate and under a dialog, and a game derived from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "gui/TextBox.h"
#include "gui/XDialog.h"
#include "minigames/bases/MiniGameBases.h"
#include "minigames/bases/ShowDoubleImage.h"
#include "tests/minigames/bases/BaseStateTexts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/ShowDoubleImageFixture.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"

namespace {

using Edit = std::function<void(TWordsDesc&)>;
constexpr int kShowDoubleImageType = 172;
// Twenty frames of 1/60 s make 0.333 s, so a pair opened just before them has been judged when
// they end.
constexpr int kPauseFrames = 20;  // past the 0.3 s pause

// Cards 5 and 6 of a third pair at (160, 40) and (160, 100).
void AddThirdPair(TWordsDesc& description) {
    for (float y : {40.0f, 100.0f}) {
        // This has to be a copy: push_back may move the vector's storage, and a reference to its
        // front would then dangle. The copy also brings along the pictures and settings that the
        // next lines do not change.
        TSpriteStates card = description.Sprites_Desc_States.front();
        // Cards with the same sequence number form a pair, so both new cards get 3.
        card.sequence = 3;
        card.position = {160, y};
        // Index 3 is the open face, the same number that m_nImage holds while a card lies open.
        card.States[3] = "card_face3";
        description.Sprites_Desc_States.push_back(card);
    }
}

// Every Make builds a fresh harness, so one test can run several differently described games in
// turn. Cards 0 and 2 are a pair, as are 1 and 3; index 4 is scenery, and AddThirdPair appends 5
// and 6.
class ShowDoubleImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGameBases();
    }

    // A game in a harness of its own, past its input gate.
    CShowDoubleImage* Make(const Edit& edit = {}) {
        // Cleared first, so that a failed make does not leave the pointer of the previous game
        // behind.
        game = nullptr;
        // The old harness has to be gone before the new one is built. Assigning alone would
        // construct the new one first and let the old one's destructor run after it.
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kShowDoubleImageType, show_double_image_fixture::Fixture(edit))) return nullptr;
        game = dynamic_cast<CShowDoubleImage*>(harness->game());
        // Forty frames are 0.667 s, past the half second in which the game takes no clicks.
        harness->frames(40);
        return game;
    }
    // at() throws on a bad index, so a wrong card number ends in a failed test and not in a stray
    // read.
    TSpriteStates& Card(int i) { return game->words.Sprites_Desc_States.at(static_cast<size_t>(i)); }
    // The middle of a card: half of its 32 units is added to its corner. With the field at (300,
    // 200), card 0 at (40, 40) is clicked at (356, 256).
    engVector OnScreen(int i) { return game->m_vFieldOrigin + Card(i).position + engVector{16, 16}; }
    void Click(int i) {
        const engVector at = OnScreen(i);
        harness->click(at.x, at.y);
    }
    // Returns once the pause has run out, so callers see the judged pair and never the open one.
    void OpenPair(int a, int b) {
        Click(a);
        Click(b);
        harness->frames(kPauseFrames);
    }
    int Count(const std::string& sound) { return CountSound(*harness, sound); }
    // Gathers the raw image numbers, which the tests compare directly: 1 is face down, 3 open and
    // 4 found.
    std::vector<int> Images(std::initializer_list<int> cards) {
        std::vector<int> images;
        for (int i : cards) images.push_back(Card(i).m_nImage);
        return images;
    }

    std::unique_ptr<MiniGameHarness> harness = std::make_unique<MiniGameHarness>();
    CShowDoubleImage* game = nullptr;
};

TEST_F(ShowDoubleImageTest, APairStaysFoundAfterThePauseAndTheLastPairSolves) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(Count("cards_loop"), 1) << "the loop starts with the first open frame";
    Click(0);
    EXPECT_EQ(Card(0).m_nImage, CShowDoubleImage::kImageOpen);
    // The image number changes with the click itself, while the drawing still has the back to fade
    // out; the two must not be taken for the same moment.
    EXPECT_EQ(Card(0).paint, CShowDoubleImage::kTurnFadeOut);
    EXPECT_EQ(game->m_pFirstCard, &Card(0));
    Click(2);
    EXPECT_EQ(game->m_iState, CShowDoubleImage::kPairOpen);
    EXPECT_EQ(Count("card_press"), 2);
    // Five frames are 0.083 s, well inside the pause: the sound has been played, but the cards are
    // not yet judged.
    harness->frames(5);
    EXPECT_EQ(Images({0, 2}), (std::vector<int>{3, 3})) << "open for the pause";
    EXPECT_EQ(Count("pair_right"), 1);
    harness->frames(kPauseFrames);
    EXPECT_EQ(Images({0, 2}), (std::vector<int>{4, 4}));
    EXPECT_EQ(game->m_iState, CShowDoubleImage::kPlaying);
    // The first card has to be forgotten after judging, or the next click would be taken as the
    // second of a pair.
    EXPECT_EQ(game->m_pFirstCard, nullptr);
    for (int i : {0, 2}) {
        ASSERT_TRUE(Card(i).m_pMovie) << "each found card plays its movie";
        EXPECT_EQ(Card(i).m_pMovie->GetMovieName(), "card_movie");
    }
    EXPECT_FALSE(game->completeFlag);
    Click(0);
    EXPECT_EQ(game->m_pFirstCard, nullptr) << "a found card takes no click";

    OpenPair(1, 3);
    harness->frames(1);
    // A solved game may already have been let go by the harness. The pointers are compared first,
    // so the flag is read only while this game is still the current one.
    EXPECT_TRUE(harness->game() != game || game->completeFlag);
    harness->frames(5);
    // Counted after five more frames, to show that the winning sound is not started again on each
    // of them.
    EXPECT_EQ(Count("cards_win"), 1);
}

TEST_F(ShowDoubleImageTest, AWrongPairTurnsBothBackAndASecondClickClosesTheOnlyOpenCard) {
    ASSERT_TRUE(Make());
    Click(0);
    Click(1);
    harness->frames(5);
    // The verdict is heard while both cards still lie open, before the pause has turned them back.
    EXPECT_EQ(Count("pair_wrong"), 1);
    EXPECT_EQ(Count("pair_right"), 0);
    Click(3);
    EXPECT_EQ(Card(3).m_nImage, CShowDoubleImage::kImageHover) << "no click while the pair is open, hover still";
    harness->frames(kPauseFrames);
    EXPECT_EQ(Images({0, 1}), (std::vector<int>{1, 1}));
    EXPECT_EQ(Card(0).paint, 0);
    EXPECT_EQ(game->m_iState, CShowDoubleImage::kPlaying);

    Click(2);
    // The second click lands on the card that is open already, so it closes it instead of
    // completing a pair: no first card, no fade left and full alpha again.
    Click(2);
    EXPECT_EQ(game->m_pFirstCard, nullptr);
    EXPECT_EQ(game->m_iState, CShowDoubleImage::kPlaying);
    EXPECT_EQ(Card(2).paint, 0);
    EXPECT_EQ(Card(2).drawAlpha, 255.0f);
}

TEST_F(ShowDoubleImageTest, APauseWithoutANumberJudgesThePairAtOnce) {
    // NaN gets its own case because every ordering comparison with it is false, so a countdown
    // tested the wrong way round would never end.
    for (float pause : {std::nanf(""), -1.0f, 0.0f}) {
        ASSERT_TRUE(Make([&](TWordsDesc& d) { d.pause_time = pause; }));
        Click(0);
        Click(2);
        // One frame is enough here, where the normal pause needs about eighteen.
        harness->frame();
        EXPECT_EQ(Images({0, 2}), (std::vector<int>{4, 4})) << pause;
        EXPECT_EQ(game->m_iState, CShowDoubleImage::kPlaying) << pause;
    }
}

TEST_F(ShowDoubleImageTest, TheDescriptionDecidesWhatAWrongPairDoes) {
    struct Case {
        const char* what;
        Edit edit;
        // A 4 means the earlier pair survives the wrong one, a 1 that it was turned down with the
        // rest.
        std::vector<int> foundPairImages;  // cards 0 and 2, found before the wrong pair
        int state;
    };
    const Case cases[] = {
        {"a restart", [](TWordsDesc& d) { d.back_translate_1 = "again"; }, {1, 1}, CShowDoubleImage::kPlaying},
        {"every card down", [](TWordsDesc& d) { d.type_no_demo = true; }, {1, 1}, CShowDoubleImage::kPlaying},
        {"a reshuffle", [](TWordsDesc& d) { d.CheckButtonNeed = true; }, {4, 4}, CShowDoubleImage::kReshuffling},
        {"nothing more", {}, {4, 4}, CShowDoubleImage::kPlaying},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Make([&](TWordsDesc& d) {
            // The third pair is needed to make a mistake at all: with two pairs, once 0 and 2 are
            // found, the cards left over match each other.
            AddThirdPair(d);
            // The last row has an empty function, and calling an empty std::function throws.
            if (c.edit) c.edit(d);
        }));
        OpenPair(0, 2);
        ASSERT_EQ(Images({0, 2}), (std::vector<int>{4, 4})) << c.what;
        Click(1);
        Click(5);
        harness->frames(kPauseFrames);
        // The last click left the pointer on card 5, which would show its hover picture. Moving it
        // off the cards lets the image be compared with plain face down.
        harness->move(10, 10);
        EXPECT_EQ(Images({0, 2}), c.foundPairImages) << c.what;
        EXPECT_EQ(Images({1, 5}), (std::vector<int>{1, 1})) << c.what;
        EXPECT_EQ(game->m_iState, c.state) << c.what;
    }
}

TEST_F(ShowDoubleImageTest, AReshuffleMovesTheUnfoundCardsAmongTheirPlaces) {
    // No speed, or one too small to move a card in a frame: the cards land at once.
    for (float speed : {1.0f, 0.0f, 1e-9f}) {
        ASSERT_TRUE(Make([&](TWordsDesc& d) {
            AddThirdPair(d);
            d.CheckButtonNeed = true;
            d.steam_time = speed;
            // Keeps card 6 out of the shuffle. With 0 and 2 found, cards 1, 3 and 5 are left to
            // trade places.
            d.Sprites_Desc_States[6].accept_good_state = true;
        }));
        OpenPair(0, 2);
        Click(1);
        Click(5);
        harness->frames(2);
        // "steam_time" 1: MoveTowards at 333 units a second, a card 5.55 nearer its place a frame.
        for (int i = 0; i < 20 && speed == 1.0f && game->m_iState != CShowDoubleImage::kReshuffling; ++i)
            harness->frame();
        if (speed == 1.0f && !game->m_vShuffleCards.empty()) {
            ASSERT_EQ(game->m_iState, CShowDoubleImage::kReshuffling);
            size_t far = 0;
            // The way a shuffled card still has to go; cards and targets are matched by index.
            const auto left = [&](size_t i) { return (game->m_vShuffleTargets[i] - game->m_vShuffleCards[i]->position).Length(); };
            // Picks the card farthest from its target, because one that stays put or lands within
            // the frame would move less than a full step.
            for (size_t i = 1; i < game->m_vShuffleCards.size(); ++i)
                if (left(i) > left(far)) far = i;
            const float from = left(far);
            // A full step is 5.55 units, so more than 6 ensures that the card does not arrive
            // during the measured frame.
            ASSERT_GT(from, 6.0f);
            harness->frame();
            EXPECT_NEAR(from - left(far), 333.0f / 60, 0.05f);
        }
        // The longest way, from (160, 40) to (100, 100), is about 85 units or 16 frames at 5.55
        // each, so 200 is a generous limit that just keeps a stuck shuffle from hanging the run.
        for (int i = 0; i < 200 && game->m_iState != CShowDoubleImage::kPlaying; ++i) harness->frame();
        ASSERT_EQ(game->m_iState, CShowDoubleImage::kPlaying) << "speed " << speed;
        EXPECT_TRUE(game->m_vShuffleCards.empty());
        std::vector<engVector> places;
        for (int i : {1, 3, 5}) places.push_back(Card(i).position);
        std::vector<engVector> before = {{100, 40}, {100, 100}, {160, 40}};
        auto less = [](const engVector& a, const engVector& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
        // Which card lands where is up to the shuffle, so the places are put in order and compared
        // as a set: the same three, none lost and none taken twice.
        std::sort(places.begin(), places.end(), less);
        EXPECT_EQ(places, before) << "speed " << speed;
        EXPECT_EQ(Card(0).position, (engVector{40, 40})) << "found cards stay";
        EXPECT_EQ(Card(6).position, (engVector{160, 100})) << "a card kept in place";
    }
    // Read after the loop, so this is the harness of the last speed, 1e-9. The line has to name
    // both the field and the description file.
    const std::vector<std::string> log = harness->log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("steam_time") != std::string::npos && line.find("described.xml") != std::string::npos;
    })) << "no speed: the cards land at once, with one line";
}

TEST_F(ShowDoubleImageTest, TheDialogsCloseResetsAndReArmsTheHalfSecondGate) {
    ASSERT_TRUE(Make([](TWordsDesc& d) {
        AddThirdPair(d);
        // The number in height selects a group, and need_delta_first_angle says which group a card
        // belongs to. Here every card is in group 1, so any wrong pair concerns it.
        d.height = 1;
        d.spec_obj_matrix = "harness_modal";
        for (TSpriteStates& card : d.Sprites_Desc_States) card.need_delta_first_angle = 1;
    }));
    ASSERT_TRUE(game->m_pDialog);
    // A pair is found first, so that the reset after the dialog has something visible to undo.
    OpenPair(0, 2);
    OpenPair(1, 5);
    auto* dialog = dynamic_cast<CXDialog*>(game->m_pDialog);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->IsVisible()) << "a wrong pair with a group shows the dialog";
    harness->frames(30);
    dialog->Close(1);
    // Closing may take some frames, so the dialog is given up to 120 of them, which is 2 s. The
    // loop stops at the first frame that finds it hidden.
    for (int i = 0; i < 120 && dialog->IsVisible(); ++i) harness->frame();
    // This state lasts for a single frame: the next one resets the cards and returns to play.
    EXPECT_EQ(game->m_iState, CShowDoubleImage::kAfterDialog);
    harness->frame();
    EXPECT_EQ(game->m_iState, CShowDoubleImage::kPlaying);
    EXPECT_EQ(Images({0, 2}), (std::vector<int>{1, 1})) << "the close resets the game";
    const uint32_t closedAt = harness->milliseconds();
    // 40 ms allows for about two frames, so the gate must have been restarted with the close and
    // cannot be the one from the game's start.
    EXPECT_LE(harness->milliseconds() - game->gateStart, 40u) << "the gate starts again";
    Click(1);
    EXPECT_EQ(game->m_pFirstCard, nullptr) << "shut for half a second";
    while (harness->milliseconds() - closedAt < 560) harness->frame();
    // At least 560 ms have passed since the close, so the same click that was ignored above now
    // opens the card.
    Click(1);
    EXPECT_EQ(game->m_pFirstCard, &Card(1));
}

TEST_F(ShowDoubleImageTest, TheGameOpensACardOfTheGroupWhichAClickCannotClose) {
    ASSERT_TRUE(Make([](TWordsDesc& d) {
        d.blink_mg_objects_particle = true;
        d.height = 2;
        // Just one card carries the group's number, which makes the game's own choice predictable.
        d.Sprites_Desc_States[1].need_delta_first_angle = 2;
    }));
    ASSERT_EQ(game->m_pFirstCard, &Card(1)) << "the only card of group 2";
    EXPECT_EQ(Card(1).m_nImage, CShowDoubleImage::kImageOpen);
    Click(1);
    EXPECT_EQ(game->m_pSecondCard, nullptr);
    // Shows that card 1 is still open: had the click above closed it, card 3 would be a first card
    // and the state would still be kPlaying.
    Click(3);
    EXPECT_EQ(game->m_iState, CShowDoubleImage::kPairOpen);
}

TEST_F(ShowDoubleImageTest, CardsThatNeedNotBeFoundLeaveTheGameSolved) {
    ASSERT_TRUE(Make());
    struct Case {
        float minHeight;
        bool activeFactor;
        bool solvedWithoutIt;
    };
    // A card may stay unfound when its min_height is at least 1 or its active_factor is set. So
    // 1.0 passes and 0.99 does not, while with the factor set even 0.0 passes.
    for (const Case& c : {Case{1.0f, false, true}, Case{0.99f, false, false}, Case{0.0f, true, true}, Case{5.0f, true, true}}) {
        // Three cards are found in every round, so the answer hangs on card 3 alone.
        for (int i : {0, 1, 2}) game->SetSpriteImage(&Card(i), CShowDoubleImage::kImageFound);
        game->SetSpriteImage(&Card(3), CShowDoubleImage::kImageDown);
        Card(3).min_height = c.minHeight;
        Card(3).active_factor = c.activeFactor;
        EXPECT_EQ(game->CheckSolved(), c.solvedWithoutIt) << c.minHeight << " " << c.activeFactor;
    }
}

// The alpha bytes of the quads drawn with the picture in the last frame.
std::vector<int> CardAlphas(MiniGameHarness& harness, Sprite* picture) {
    std::vector<int> alphas;
    for (const RecordedDraw& draw : harness.lastFrameDraws())
        if (draw.call.handle == picture->quad.tex && !draw.vertices.empty())
            alphas.push_back(static_cast<int>(draw.vertices.front().col >> 24));
    return alphas;
}

TEST_F(ShowDoubleImageTest, ACardTurnsThroughItsTwoFades) {
    struct Case {
        float step;
        bool fades;  // the back fades out and the face in; else the face shows at once in full
    };
    // At 2000 a second an alpha of 255 lasts about 7.7 frames, enough to watch. At 400000 one
    // frame takes off more than 6600, so each fade is over in a single drawing.
    for (const Case& c : {Case{2000.0f, true}, Case{400000.0f, false}}) {
        ASSERT_TRUE(Make([&](TWordsDesc& d) { d.step = c.step; }));
        Sprite* hover = game->GetResourceSprite("card_hover");
        Sprite* face = game->GetResourceSprite("card_face1");
        Click(0);
        if (c.step == 2000.0f) {
            // The fade steps as the card is drawn, by the frame's time: one drawing of 1/60 s.
            const float from = Card(0).drawAlpha;
            // One drawing takes off 33.3, so there must be more than that left; otherwise the fade
            // would reach its end and the difference would come out smaller.
            ASSERT_GT(from, 2000.0f / 60);
            // An extra drawing outside the frame loop also moves the fade on, so the alphas
            // collected below begin one step further down.
            game->Render();
            EXPECT_NEAR(from - Card(0).drawAlpha, 2000.0f / 60, 0.05f) << "\"step\" alpha units a second";
        }
        std::vector<int> out, in;
        // Ends as soon as no fade is left on the card; the limit of 60 frames stops a fade that
        // never finishes.
        for (int i = 0; i < 60 && Card(0).paint != 0; ++i) {
            harness->frame();
            for (int alpha : CardAlphas(*harness, hover)) out.push_back(alpha);
            for (int alpha : CardAlphas(*harness, face)) in.push_back(alpha);
        }
        EXPECT_EQ(Card(0).paint, 0) << "step " << c.step;
        EXPECT_EQ(Card(0).drawAlpha, 255.0f) << "step " << c.step;
        if (!c.fades) {
            EXPECT_TRUE(out.empty()) << "step " << c.step;
            EXPECT_TRUE(std::all_of(in.begin(), in.end(), [](int a) { return a == 255; })) << "step " << c.step;
            continue;
        }
        ASSERT_GE(out.size(), 2u);
        ASSERT_GE(in.size(), 2u);
        // Read from back to front the values must rise, which means that they fall in the order of
        // drawing.
        EXPECT_TRUE(std::is_sorted(out.rbegin(), out.rend())) << "the back fades out";
        // Together with the order, this shows that the fade really went most of the way down and
        // did not stop near its start.
        EXPECT_LT(out.back(), 128);
        EXPECT_TRUE(std::is_sorted(in.begin(), in.end())) << "the face fades in";
        EXPECT_LT(in.front(), 128);
    }
}

// Nothing waits on the turning fade: without a "step" (none given, or 0) the turning card holds its
// back picture, below 0 the fade runs the other way (the back only grows firmer), and either way the
// pair is judged after its pause and found.
TEST_F(ShowDoubleImageTest, WithoutAStepTheTurningCardHoldsItsBackAndBelow0ItFadesTheOtherWay) {
    for (float step : {0.0f, -2000.0f}) {
        ASSERT_TRUE(Make([&](TWordsDesc& d) { d.step = step; }));
        Sprite* hover = game->GetResourceSprite("card_hover");
        Sprite* face = game->GetResourceSprite("card_face1");
        Click(0);
        std::vector<int> back;
        bool faceShown = false;
        for (int i = 0; i < 30; ++i) {
            harness->frame();
            for (int alpha : CardAlphas(*harness, hover)) back.push_back(alpha);
            faceShown = faceShown || !CardAlphas(*harness, face).empty();
        }
        EXPECT_EQ(Card(0).paint, CShowDoubleImage::kTurnFadeOut) << "step " << step;
        // Thirty entries from thirty frames: the back is drawn exactly once in each, with no gap
        // and no double.
        EXPECT_EQ(back.size(), 30u) << "step " << step << ": the back is drawn in every frame";
        // With a step of -2000 drawAlpha climbs past 255, to about 288 after one drawing, yet the
        // alpha sent to the device stays at 255.
        EXPECT_TRUE(std::all_of(back.begin(), back.end(), [](int a) { return a == 255; })) << "step " << step;
        EXPECT_FALSE(faceShown) << "step " << step;
        if (step < 0.0f) EXPECT_GT(Card(0).drawAlpha, 255.0f) << "below 0 the alpha moves away from 0";
        else EXPECT_EQ(Card(0).drawAlpha, 255.0f) << "at 0 the alpha holds";
        // Card 0 is still in its first fade here, and the second click is accepted all the same.
        Click(2);
        harness->frames(kPauseFrames);
        EXPECT_EQ(Images({0, 2}), (std::vector<int>{4, 4})) << "step " << step << ": the pair is found all the same";
    }
}

TEST_F(ShowDoubleImageTest, FoundCardsShrinkAwayWhenTheDescriptionSaysSoAndBothLoopsPlay) {
    ASSERT_TRUE(Make([](TWordsDesc& d) {
        d.words = "shrink";
        d.bonus_matrix = "cards_bonus_loop";
    }));
    EXPECT_EQ(Count("cards_loop"), 1);
    EXPECT_EQ(Count("cards_bonus_loop"), 1);
    Click(0);
    Click(2);
    // Stops at the frame in which the card is found, so that the scale is measured from near the
    // start of the shrinking.
    for (int i = 0; i < 60 && Card(0).m_nImage != CShowDoubleImage::kImageFound; ++i) harness->frame();
    ASSERT_EQ(Card(0).m_nImage, CShowDoubleImage::kImageFound);
    const float first = Card(0).m_fScale;
    harness->frames(6);
    // Six frames are 0.1 s, so at one unit a second the scale drops by 0.1.
    EXPECT_NEAR(Card(0).m_fScale, first - 0.1f, 0.01f) << "one unit of scale a second";
    EXPECT_EQ(Card(1).m_fScale, 1.0f) << "an unfound card keeps its size";
    harness->frames(90);
    EXPECT_LT(Card(0).m_fScale, 0.0f);
    // One frame takes off 1/60, about 0.017. The first value below 0 therefore lies above -0.017,
    // and a lower one would mean that the shrinking had gone on.
    EXPECT_GT(Card(0).m_fScale, -0.02f) << "it stops at the first value below 0";
    EXPECT_EQ(Count("cards_loop"), 1) << "a loop is started once";
}

TEST_F(ShowDoubleImageTest, TheCaptionShowsInTheTurnOfItsSprite) {
    ASSERT_TRUE(Make([](TWordsDesc& d) {
        d.divide_anim_arroy = "caption_font";
        d.iterations_matrix = "caption_token";
        // The caption's size; the fractions are cut off and not rounded, so 120.7 becomes 120.
        d.fire_position = {120.7f, 30.2f};
        d.arroy_pos = {500, 100};
        // A velocity_angle of 1 ties the caption to this sprite's turn in the drawing, and its
        // max_height of 2 returns below as the caption's scale.
        d.Sprites_Desc_States[4].velocity_angle = 1;
        d.Sprites_Desc_States[4].max_height = 2;
    }));
    CTextBox* caption = game->m_pCaptionBox.get();
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->bounds.right, 120);
    EXPECT_EQ(caption->bounds.bottom, 30);
    EXPECT_EQ(*caption->GetPosition(), (engVector{500, 100}));
    harness->drawn([&] { game->Render(); });
    EXPECT_EQ(caption->GetText(), L"caption_token") << "the token's text (an unknown token reads as itself)";
    EXPECT_EQ(caption->guiScale, (engVector{2, 2}));
}

// The state text holds nothing: a pair found before a save is face down again in the restored game,
// which plays from its first cards to its end.
TEST_F(ShowDoubleImageTest, TheEmptyStateIsSavedAndARestoredGameStartsFromItsFirstCards) {
    ASSERT_TRUE(Make());
    // The pictures at the start are remembered and compared after the restore, instead of assuming
    // what they are.
    const std::vector<int> start = Images({0, 1, 2, 3});
    OpenPair(0, 2);
    ASSERT_EQ(Images({0, 2}), (std::vector<int>{4, 4}));
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"0\"/></Serialize>");
    const MiniGameTexts saved = harness->save();
    // Card and Click work through this pointer, so it must be set to the restored game before
    // either is used.
    game = dynamic_cast<CShowDoubleImage*>(harness->restore(saved));
    ASSERT_TRUE(game);
    EXPECT_EQ(Images({0, 1, 2, 3}), start) << "every card face down as at a start";
    EXPECT_FALSE(game->completeFlag);
    harness->frame();
    EXPECT_EQ(harness->save(), saved);
    // The restored game has its own input gate, so the clicks have to wait for it again.
    harness->frames(40);
    OpenPair(0, 2);
    OpenPair(1, 3);
    harness->frames(2);
    EXPECT_TRUE(harness->game() != game || game->completeFlag) << "the restored game plays on to its end";
}

// Whatever the text, a restore keeps no card and takes the completion flag from the cards.
TEST_F(ShowDoubleImageTest, ARestoreSetsTheFlagFromTheCardsWhateverTheText) {
    ASSERT_TRUE(Make());
    // A well-formed text that speaks of found cards: two points for each of four cards make the
    // announced size of 8.
    std::string all = "<Serialize><eng_vec_array size=\"8\">";
    for (int i = 0; i < 4; ++i) all += PointXml("1", "1") + PointXml("1", "0");
    all += "</eng_vec_array></Serialize>";
    const std::vector<int> start = Images({0, 1, 2, 3});
    // The flag says whether the text parses. Null, garbage and a document whose root is never
    // closed do not; the empty array does.
    const std::pair<const char*, bool> texts[] = {{nullptr, false},
                                                  {"garbage", false},
                                                  {"<Serialize><int_array size=\"1\"/>", false},
                                                  {"<Serialize><eng_vec_array size=\"0\"/></Serialize>", true},
                                                  {all.c_str(), true}};
    for (const auto& [text, parses] : texts) {
        // Raised before each restore, so that finding it down proves that the restore wrote it,
        // even when the text was refused.
        game->completeFlag = true;
        EXPECT_EQ(game->LoadState(text), parses) << (text ? text : "no text");
        EXPECT_FALSE(game->completeFlag) << "no card is found";
        EXPECT_EQ(Images({0, 1, 2, 3}), start) << "a text of found cards finds none";
    }
}

TEST_F(ShowDoubleImageTest, FoundCardsAndTheirMoviesAreDrawnAtTheirPlaces) {
    // The offset must not move the found picture: card 0 is still expected at (300, 200) + (40,
    // 40) = (340, 240).
    ASSERT_TRUE(Make([](TWordsDesc& d) { d.Sprites_Desc_States[0].icon_position = {5, 6}; }));
    OpenPair(0, 2);
    Sprite* found = game->GetResourceSprite("card_found");
    Sprite* back = game->GetResourceSprite("card_back");
    ASSERT_TRUE(found && back);
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    std::vector<RecordedDraw> foundDraws, backDraws;
    for (const RecordedDraw& draw : draws) {
        if (draw.call.handle == found->quad.tex) foundDraws.push_back(draw);
        if (draw.call.handle == back->quad.tex) backDraws.push_back(draw);
    }
    // A quad's far corner lies 32 units on, the size of a card, so this one runs from (340, 240)
    // to (372, 272).
    EXPECT_TRUE(DrawnQuadAt(foundDraws, 340, 240, 372, 272));
    EXPECT_TRUE(DrawnQuadAt(foundDraws, 340, 300, 372, 332));
    // Card 1 was not found and still shows its back, at (300, 200) + (100, 40).
    EXPECT_TRUE(DrawnQuadAt(backDraws, 400, 240, 432, 272));
    ASSERT_TRUE(Card(0).m_pMovie);
    EXPECT_FALSE(Card(0).m_pMovie->IsFinished());
    ASSERT_TRUE(Card(4).m_pMovie2) << "the scenery's running movie";
}

// Before the half-second gate and under a modal dialog the frame still reaches the movies: the
// scenery's running movie plays on.
TEST_F(ShowDoubleImageTest, TheMoviesRunOnBeforeTheGateAndUnderAModalDialog) {
    // Built here by hand, because Make runs forty frames and would already be past the gate.
    harness.reset();
    harness = std::make_unique<MiniGameHarness>();
    ASSERT_TRUE(harness->make(kShowDoubleImageType, show_double_image_fixture::Fixture()));
    game = dynamic_cast<CShowDoubleImage*>(harness->game());
    ASSERT_TRUE(game);
    ASSERT_TRUE(Card(4).m_pMovie2);
    // Measures by how much the movie's remaining time shrinks over the given frames, which is the
    // time it actually played.
    auto played = [&](int frames) {
        const float left = Card(4).m_pMovie2->TimeLeft();
        harness->frames(frames);
        return left - Card(4).m_pMovie2->TimeLeft();
    };
    EXPECT_NEAR(played(10), 10.0f / 60, 0.02f) << "the first 10 frames, within the gate";
    // With the ten frames before, this makes 0.667 s. The gate is then open, and the second
    // measurement depends on the dialog alone.
    harness->frames(30);
    harness->showModal();
    EXPECT_NEAR(played(10), 10.0f / 60, 0.02f) << "under the dialog";
    harness->closeModal();
}

// A pair game built on this one, as the derived games are: its own update looks cards up with the
// base's search and judges with the base's solved test; it reaches the members the base keeps.
class PairOnTrackGame : public CShowDoubleImage {
public:
    // A public way in to the base's search, so that the test can call it from outside the class.
    TSpriteStates* CardAt(const engVector& point) { return FindRotatedVisibleSpriteAt(point); }
    bool Solved() { return CheckSolved(); }
};

TEST_F(ShowDoubleImageTest, ADerivedGameReachesTheSearchTheSolvedTestAndTheReset) {
    // Given in degrees in the description and held in radians by the card: 90 becomes pi / 2.
    ASSERT_TRUE(Make([](TWordsDesc& d) { d.Sprites_Desc_States[1].first_angle = 90; }));
    // This game lives outside the harness, but it reads the description file that the fixture in
    // Make has put in place, so Make must come first.
    PairOnTrackGame derived;
    ASSERT_TRUE(derived.InitFromDescription(template_fixture::kDescribedPath));
    std::vector<TSpriteStates>& cards = derived.words.Sprites_Desc_States;
    EXPECT_FLOAT_EQ(cards[1].m_fAngle, 3.1415927f / 2);
    // (56, 56) is the middle of card 0, whose corner is at (40, 40); (10, 10) below lies on no
    // card and must give null, not the nearest one.
    EXPECT_EQ(derived.CardAt(derived.m_vFieldOrigin + engVector{56, 56}), &cards[0]);
    EXPECT_EQ(derived.CardAt(derived.m_vFieldOrigin + engVector{10, 10}), nullptr);
    EXPECT_FALSE(derived.Solved());
    for (TSpriteStates& card : cards) derived.SetSpriteImage(&card, CShowDoubleImage::kImageFound);
    EXPECT_TRUE(derived.Solved());
    // Sets up by hand a game stopped in the middle of a pair, so that the reset has a pointer, a
    // state and found cards to clear.
    derived.m_pFirstCard = &cards[0];
    derived.m_iState = CShowDoubleImage::kPairOpen;
    derived.Reset();
    EXPECT_EQ(derived.m_pFirstCard, nullptr);
    EXPECT_EQ(derived.m_iState, CShowDoubleImage::kPlaying);
    EXPECT_EQ(cards[0].m_nImage, CShowDoubleImage::kImageDown);
    // Asked again after the reset: the solved test follows the cards' present images and does not
    // remember its earlier answer.
    EXPECT_FALSE(derived.Solved());
}

}  // namespace
