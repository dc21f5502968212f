// The template base on a small test game: the sprites by id, the saved record, the state machine
// driven by the pointer, the hit tests, the drawing on the recording device and the emitters it
// makes and frees.
#include <cmath>

#include "player/SaveRecords.h"
#include "tests/minigames/template/TemplateTesting.h"
#include "tests/support/FakeMedia.h"

namespace {

using namespace template_testing;

FakeParticles& TemplateParticles() { return *dynamic_cast<FakeParticles*>(GetMediaServices().particles); }

TEST(TemplateBase, SpritesAreFoundByIdMutexAndImage) {
    TemplateBed bed(Description({{7, 0, 0}, {7, 40, 0, 0, 0, 0, true, {"spt_sq_b", "spt_sq_c"}}, {3, 80, 0}}));
    ASSERT_TRUE(bed.read);
    TestTemplateGame& game = *bed.game;
    EXPECT_EQ(game.GetSpriteById(7), &bed.Sprite(1)) << "the index keeps the later record of an id";
    EXPECT_EQ(game.FindSpriteByIdLinear(7), &bed.Sprite(0)) << "the list keeps the earlier";
    EXPECT_EQ(game.GetSpriteById(4), nullptr);
    EXPECT_EQ(bed.Sprite(1).m_vImages[TSpriteStates::kStatesList].size(), 2u);
    ::Sprite* second = bed.Sprite(1).m_vImages[TSpriteStates::kStatesList][1];
    // Index 2 is the count of "States" images: nothing changes; index 1 is the last one.
    game.SetSpriteImage(&bed.Sprite(1), 2);
    EXPECT_NE(bed.Sprite(1).m_vImages[TSpriteStates::kStatesList][0], second);
    EXPECT_EQ(bed.Sprite(1).m_nImage, 0);
    game.SetSpriteImage(&bed.Sprite(1), 1);
    EXPECT_EQ(bed.Sprite(1).m_vImages[TSpriteStates::kStatesList][0], second);
    EXPECT_EQ(game.GetSpriteImage(&bed.Sprite(1)), second);
    EXPECT_EQ(game.CollectSpritesByMutex(0).size(), 3u);
    EXPECT_EQ(game.FindSpriteByMutex(0), &bed.Sprite(0));
    EXPECT_EQ(game.FindSpriteByMutex(9), nullptr);
}

TEST(TemplateBase, RotatePointAndAngleOfVector) {
    const engVector centre{10, 10};
    const engVector same = CTemplateMiniGame::RotatePoint(centre, {3, 4}, 0.0f);
    EXPECT_EQ(same.x, 3.0f);
    EXPECT_EQ(same.y, 4.0f);
    const engVector turned = CTemplateMiniGame::RotatePoint(centre, {11, 10}, 3.14159265f / 2);
    EXPECT_NEAR(turned.x, 10.0f, 1e-5);
    EXPECT_NEAR(turned.y, 9.0f, 1e-5) << "a quarter turn takes a point right of the centre above it";
    EXPECT_NEAR(CTemplateMiniGame::AngleOfVector({0, -1}), 3 * 3.14159265f / 2, 1e-5);
    std::vector<int> ids = {9};
    CTemplateMiniGame::SplitIds("1|22|x|3", ids);
    EXPECT_EQ(ids, (std::vector<int>{1, 22, 0, 3}));
}

TEST(TemplateBase, TheRecordKeepsFakeInThePuzzlePhaseAndTheSaveSeesADeltaWhilePaused) {
    TemplateBed bed(Description({{1, 0, 0}}));
    TestTemplateGame& game = *bed.game;
    Engine* engine = GetCoreEngine();
    ASSERT_NE(engine, nullptr);
    engine->Timer_SetDelta(0.0f, 0);
    GameStateRecord record;
    record.m_srText3 = "old";
    EXPECT_FALSE(game.SetDescriptionFields(record));
    EXPECT_EQ(record.m_srText3, "fake") << "a game without a description plays in its puzzle phase";
    EXPECT_FLOAT_EQ(game.savedDelta, 0.01f);
    EXPECT_EQ(engine->Timer_GetDelta(0), 0.0f) << "the paused timer stays paused";
    game.state = "<Serialize/>";
    game.SetDescriptionFields(record);
    EXPECT_EQ(record.m_srText3, "<Serialize/>");

    // Restores: "fake" answers true, an empty text false; either way the flag follows IsSolved.
    record.m_srNameDescGlobal = kDescriptionPath;
    for (const auto& [text, answer] : {std::pair{"fake", true}, std::pair{"", false}}) {
        record.m_srText3 = text;
        game.completeFlag = true;
        EXPECT_EQ(game.ApplyDescriptionFields(record, true), answer) << text;
        EXPECT_FALSE(game.completeFlag) << text;
    }
    record.m_srNameDescGlobal = "../outside.xml";
    EXPECT_FALSE(game.ApplyDescriptionFields(record, true));
}

TEST(TemplateBase, WithCheckButtonNeedOnlyTheGameSetsTheFlag) {
    for (const bool check : {false, true}) {
        TemplateBed bed(Description({{1, 0, 0}}, check ? "<CheckButtonNeed>1</CheckButtonNeed>" : ""));
        TestTemplateGame& game = *bed.game;
        bed.Sprite(0).m_nLook = CTemplateMiniGame::kLookFinished;
        game.Update(MiniGameHarness::kFrame);
        EXPECT_EQ(game.GetGameFlag(), check);
        EXPECT_EQ(game.completeFlag, !check) << "CheckButtonNeed " << check;
        game.completeFlag = false;
        game.RefreshComplete();
        EXPECT_EQ(game.completeFlag, check) << "a refresh takes the solved position only with CheckButtonNeed";
    }
}

TEST(TemplateBase, AFadeAtSpeedZeroTakesAQuarterSecondAndBlocksTheNextHighlight) {
    TemplateBed bed(Description({{1, 0, 0}}));
    TestTemplateGame& game = *bed.game;
    TSpriteStates& sprite = bed.Sprite(0);
    bed.PointAt(0, false);
    game.HandleInput(0.0f);
    ASSERT_EQ(sprite.m_nLook, CTemplateMiniGame::kLookOver);
    EXPECT_EQ(sprite.m_fBlend, 0.0f);
    game.HandleInput(0.254f);
    EXPECT_LT(sprite.m_fBlend, 255.0f) << "0.254 s of 1000 per second";
    // The pointer leaves while the fade runs: the sprite stays over until it has faded in.
    bed.PointAway(false);
    game.HandleInput(0.0f);
    EXPECT_EQ(sprite.m_nLook, CTemplateMiniGame::kLookOver);
    game.HandleInput(0.001f);
    EXPECT_EQ(sprite.m_nLook, CTemplateMiniGame::kLookNormal) << "faded in after 0.255 s, the pointer gone";
    EXPECT_EQ(sprite.m_nFromLook, CTemplateMiniGame::kLookOver);
    // Back on it at once: no highlight while the fade back runs.
    bed.PointAt(0, false);
    game.HandleInput(0.1f);
    EXPECT_EQ(sprite.m_nLook, CTemplateMiniGame::kLookNormal);
}

TEST(TemplateBase, APressCompletesOnTheFirstFrameTheButtonIsUpAndAnAcceptedSpriteFinishes) {
    TemplateBed bed(Description({{1, 0, 0}, {2, 40, 0}}));
    TestTemplateGame& game = *bed.game;
    TSpriteStates& sprite = bed.Sprite(0);
    game.accepted = {0};
    bed.PointAt(0, false);
    game.HandleInput(1.0f);
    game.HandleInput(1.0f);
    bed.PointAt(0, true);
    game.HandleInput(0.0f);
    ASSERT_EQ(sprite.m_nLook, CTemplateMiniGame::kLookPressed);
    sprite.m_fPressTime = 0.5f;
    for (int frame = 0; frame < 3; ++frame) {
        bed.PointAt(0, true);
        game.HandleInput(0.5f);
        EXPECT_EQ(sprite.m_nLook, CTemplateMiniGame::kLookPressed) << "held, frame " << frame;
    }
    EXPECT_TRUE(game.pressed.empty());
    bed.PointAt(0, false);
    game.HandleInput(0.0f);
    EXPECT_EQ(sprite.m_nLook, CTemplateMiniGame::kLookFinished);
    EXPECT_EQ(sprite.m_nFromLook, CTemplateMiniGame::kLookPressed);
    EXPECT_EQ(game.pressed, std::vector<int>{0});
    EXPECT_FALSE(game.IsSolved());
}

// A click meant for a modal dialog over the game never reaches the sprites beneath it; once the
// dialog closes the same pointer works the sprite again.
TEST(TemplateBase, UnderAModalDialogTheFrameLeavesTheSpritesAlone) {
    TemplateBed bed(Description({{1, 0, 0}}));
    TestTemplateGame& game = *bed.game;
    TSpriteStates& sprite = bed.Sprite(0);
    bed.harness.showModal();
    for (const bool down : {false, true, false, true}) {
        bed.PointAt(0, down);
        game.Update(0.5f);
        EXPECT_EQ(sprite.m_nLook, CTemplateMiniGame::kLookNormal) << "button down " << down;
    }
    bed.harness.closeModal();
    bed.PointAt(0, false);
    game.Update(0.5f);
    EXPECT_EQ(sprite.m_nLook, CTemplateMiniGame::kLookOver);
}

TEST(TemplateBase, ASingleActiveSpriteKeepsTheOthersFromGoingOver) {
    for (const bool single : {false, true}) {
        TemplateBed bed(Description({{1, 0, 0}, {2, 40, 0}}));
        TestTemplateGame& game = *bed.game;
        game.single = single;
        bed.Sprite(0).m_nLook = CTemplateMiniGame::kLookPressed;
        bed.Sprite(0).m_fPressTime = 10.0f;
        bed.PointAt(1, false);
        game.HandleInput(0.0f);
        EXPECT_EQ(bed.Sprite(1).m_nLook, single ? CTemplateMiniGame::kLookNormal : CTemplateMiniGame::kLookOver)
            << "single " << single;
    }
}

TEST(TemplateBase, ATimedEmitterStopsOnTheFrameItsTimeEqualsTheFrame) {
    TemplateBed bed(Description({{1, 0, 0}}, "<particle_effect_time>0.25</particle_effect_time>"));
    TestTemplateGame& game = *bed.game;
    FakeParticles& particles = TemplateParticles();
    particles.known.insert("fx_done");
    ASSERT_TRUE(game.PlaceSpriteParticle({10, 10}, &bed.Sprite(0)));
    const int emitter = bed.Sprite(0).particleFxEmitter;
    ASSERT_EQ(game.m_vTimedEmitters.size(), 1u);
    bed.PointAway(false);
    game.HandleInput(0.1f);
    EXPECT_EQ(particles.stops[emitter], 0) << "0.15 s left of 0.25";
    game.HandleInput(0.075f);
    EXPECT_EQ(particles.stops[emitter], 1) << "0.075 s left, one frame of 0.075 s";
    game.HandleInput(0.075f);
    EXPECT_TRUE(game.m_vTimedEmitters.empty()) << "a stopped emitter leaves the list";
}

TEST(TemplateBase, HitTestPrefersASpriteAwayFromItsPlaceAndLaterEntries) {
    // Sprites 0 and 1 rest on their places; 2 stands away from it; all three on the same square.
    TemplateBed bed(Description({{1, 0, 0, 0, 0, 5}, {2, 0, 0, 0, 0, 5}, {3, 0, 0, 60, 0, 5}}));
    TestTemplateGame& game = *bed.game;
    const engVector middle = game.m_vFieldOrigin + engVector{16, 16};
    EXPECT_EQ(game.HitTestSprite(middle, nullptr, nullptr), &bed.Sprite(2));
    EXPECT_EQ(game.m_vLastHit.x, middle.x);
    EXPECT_EQ(game.HitTestSprite(middle, nullptr, &bed.Sprite(2)), &bed.Sprite(1));
    EXPECT_EQ(game.HitTestSprite(middle, &bed.Sprite(0), nullptr), &bed.Sprite(0));
    EXPECT_EQ(game.HitTestSprite(game.m_vFieldOrigin + engVector{40, 40}, nullptr, nullptr), nullptr);
    EXPECT_EQ(game.FindSpriteIndexUnderPointer(0.0f), -1);
    bed.PointAt(1, false);
    EXPECT_EQ(game.FindSpriteIndexUnderPointer(0.0f), 2);
    // The rotated test: inside the box the pixel test answers; outside it the point is turned away.
    EXPECT_TRUE(game.HitTestRotatedSprite(bed.Sprite(0).position + engVector{8, 8}, &bed.Sprite(0)));
    EXPECT_FALSE(game.HitTestRotatedSprite(bed.Sprite(0).position + engVector{20, 8}, &bed.Sprite(0)));
    EXPECT_FALSE(game.HitTestRotatedSprite(bed.Sprite(0).position, nullptr));
}

TEST(TemplateBase, AnImageIndexBeyondTheListReadsAsNoImage) {
    TemplateBed bed(Description({{1, 0, 0}}));
    TestTemplateGame& game = *bed.game;
    TSpriteStates& sprite = bed.Sprite(0);
    sprite.m_nStateIndex = 4;
    bed.PointAt(0, false);
    game.HandleInput(0.0f);
    EXPECT_EQ(sprite.m_nLook, CTemplateMiniGame::kLookNormal) << "a sprite without its image is never over";
    EXPECT_EQ(CTemplateMiniGame::StateImage(sprite), nullptr);
    EXPECT_EQ(game.HitTestSprite(game.m_vFieldOrigin + engVector{16, 16}, &sprite, nullptr), nullptr);
}

TEST(TemplateBase, EachBuildOfTheSpritesFreesTheUserEmittersItMadeBefore) {
    TemplateBed bed(Description({{1, 0, 0}}, "<user_particle1>fx_one</user_particle1><user_particle2>fx_two"
                                             "</user_particle2>"));
    TestTemplateGame& game = *bed.game;
    FakeParticles& particles = TemplateParticles();
    particles.known.insert({"fx_one", "fx_two"});
    game.BuildSprites(game.words.Sprites_Desc_States);
    const int first = game.m_nUserEmitter1, second = game.m_nUserEmitter2;
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    const size_t destroyedBefore = particles.destroyed.size();
    game.BuildSprites(game.words.Sprites_Desc_States);
    EXPECT_EQ(particles.destroyed.size(), destroyedBefore + 2);
    EXPECT_EQ(particles.working.count(first), 0u);
    EXPECT_EQ(particles.working.count(second), 0u);
    std::vector<TSpriteStates> none;
    game.BuildSprites(none);
    EXPECT_GE(game.m_nUserEmitter1, 0) << "an empty list makes no emitters and frees none";
    game.BuildSprites(game.words.Sprites_Desc_States);
}

}  // namespace

namespace {

TEST(TemplateBase, ADescriptionWithoutAFieldPlaceDrawsAndHitTestsFromTheGamesOwnPlace) {
    // The game stands at (200, 120); its sprite lies at (10, 20) of the field.
    const std::string withField = Description({{1, 10, 20}});
    std::string withoutField = withField;
    const size_t puzzle = withoutField.find("<Puzzle>"), end = withoutField.find("</Puzzle>");
    ASSERT_NE(end, std::string::npos);
    withoutField.erase(puzzle, end + std::string("</Puzzle>").size() - puzzle);
    struct Case {
        const std::string* description;
        engVector origin;
    };
    for (const Case& c : {Case{&withoutField, {200, 120}}, Case{&withField, {100, 50}}}) {
        TemplateBed bed(*c.description);
        TestTemplateGame& game = *bed.game;
        game.x = 200;
        game.y = 120;
        ASSERT_TRUE(game.InitFromDescription(kDescriptionPath));
        EXPECT_EQ(game.m_vFieldOrigin, c.origin);
        const engVector middle = c.origin + engVector{10 + 16, 20 + 16};
        EXPECT_EQ(game.HitTestSprite(middle, nullptr, nullptr), &bed.Sprite(0)) << c.origin.x;
        EXPECT_EQ(game.HitTestSprite(engVector{10 + 16, 20 + 16}, nullptr, nullptr), nullptr) << "not from the corner";
        EXPECT_EQ(game.x, 200.0f) << "the game keeps its place";
    }
}

TEST(TemplateBase, AHitPictureStandsForTheSpritesOwnPicturesInEveryHitTest) {
    RegisterGameClassSets();
    MiniGameHarness harness;
    MiniGameFixture fixture = WithDescription(Description({{1, 0, 0}}));
    fixture.Sprite("spt_hit_wide", 64, 8, 0xFFFFFFFF);
    harness.make(3000, fixture);
    harness.frames(2);
    TestTemplateGame game;
    ASSERT_TRUE(game.InitFromDescription(kDescriptionPath));
    TSpriteStates& sprite = game.words.Sprites_Desc_States.at(0);
    const engVector beside = game.m_vFieldOrigin + engVector{48, 4};  // in the wide picture only
    const engVector below = game.m_vFieldOrigin + engVector{16, 20};  // in the square only
    auto pointer = [&](const engVector& at) {
        harness.input().NextFrame();
        harness.input().MoveTo(at.x, at.y);
    };
    struct Case {
        Sprite* hitPicture;
        bool beside, below;
    };
    for (const Case& c : {Case{nullptr, false, true}, Case{game.GetResourceSprite("spt_hit_wide"), true, false}}) {
        ASSERT_TRUE(c.hitPicture || !c.beside);
        sprite.m_pHitPicture = c.hitPicture;
        EXPECT_EQ(game.HitTestSprite(beside, &sprite, nullptr) != nullptr, c.beside);
        EXPECT_EQ(game.HitTestSprite(below, &sprite, nullptr) != nullptr, c.below);
        EXPECT_EQ(game.HitTestSprite(beside, nullptr, nullptr) != nullptr, c.beside);
        EXPECT_EQ(game.HitTestSprite(below, nullptr, nullptr) != nullptr, c.below);
        EXPECT_EQ(game.HitTestRotatedSprite(sprite.position + engVector{30, 2}, &sprite), c.beside);
        pointer(beside);
        EXPECT_EQ(game.FindSpriteIndexUnderPointer(0.0f) == 0, c.beside);
        pointer(below);
        EXPECT_EQ(game.FindSpriteIndexUnderPointer(0.0f) == 0, c.below);
    }
}

}  // namespace

namespace {

TEST(TemplateBase, AnImageGroupIsCopiedOverTheWorkingImagesOnlyWhenTheListHoldsItWhole) {
    using template_testing::Description;
    // Two working images, then group 0 (b, c) and group 1 (c, b).
    template_testing::TemplateBed bed(
        Description({{1, 0, 0, 0, 0, 0, true, {"spt_sq_a", "spt_sq_a", "spt_sq_b", "spt_sq_c", "spt_sq_c", "spt_sq_b"}}}));
    ASSERT_TRUE(bed.read);
    CTemplateMiniGame& game = *bed.game;
    TSpriteStates& piece = bed.Sprite(0);
    piece.sequence = 2;
    const std::vector<::Sprite*> images = piece.m_vImages[TSpriteStates::kStatesList];
    ASSERT_EQ(images.size(), 6u);
    ::Sprite *b = images[2], *c = images[3];
    game.SetSpriteImageGroup(1, &piece);
    EXPECT_EQ(piece.paint, 1);
    EXPECT_EQ(piece.m_nImage, 1);
    EXPECT_EQ(piece.m_vImages[TSpriteStates::kStatesList][1], b) << "group 1's second image is the working one";
    EXPECT_EQ(piece.m_vImages[TSpriteStates::kStatesList][0], b) << "and shown";
    game.SetSpriteImageGroup(0, &piece);
    EXPECT_EQ(piece.paint, 0);
    EXPECT_EQ(piece.m_vImages[TSpriteStates::kStatesList][0], c);
    // Group 2 would need places 6 and 7; a negative group none: nothing changes.
    game.SetSpriteImage(&piece, 0);
    for (int group : {2, -1}) {
        game.SetSpriteImageGroup(group, &piece);
        EXPECT_EQ(piece.paint, 0) << group;
        EXPECT_EQ(piece.m_nImage, 0) << group;
    }
    // No working images: only image 1 is shown, "paint" kept.
    piece.sequence = 0;
    piece.paint = 5;
    game.SetSpriteImageGroup(3, &piece);
    EXPECT_EQ(piece.paint, 5);
    EXPECT_EQ(piece.m_nImage, 1);
    game.SetSpriteImageGroup(1, nullptr);
}

}  // namespace
