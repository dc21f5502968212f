// The spores (358) on the harness: an exchange whose two moved spores both merge and win, the
// exchange's refusals (kind, level, line, reach, a level without reach), a spore exactly at the
// reach that exchanges but does not merge, the parity mode's columns and rows, a target level of
// 0, the overlays drawn at their level's offset, the empty state text and the skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "minigames/set_b/SporeMerge.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

constexpr int kSporeType = 358;
constexpr int kSporePastGate = 45;
const engVector kSporeFirstA{320, 320}, kSporeFirstB{420, 320}, kSporeSecondA{520, 320};

struct SporeEdit {
    std::string from, to;
};

MiniGameFixture SporeFixtureWith(const std::vector<SporeEdit>& edits = {}) {
    MiniGameFixture f = *FindContractFixture(kSporeType);
    std::string& text = f.files[set_fixtures::kBehaviorPath];
    for (const SporeEdit& edit : edits) {
        const size_t at = text.find(edit.from);
        EXPECT_NE(at, std::string::npos) << edit.from;
        if (at != std::string::npos) text.replace(at, edit.from.size(), edit.to);
    }
    return f;
}

const SporeEdit kSporeReach100{"<actions2 size=\"2\"><action>150</action>", "<actions2 size=\"2\"><action>100</action>"};
const SporeEdit kSporeParity{"<value>60</value>", "<value>60</value><value5>1</value5>"};

CSpore* MakeSpores(MiniGameHarness& harness, const MiniGameFixture& fixture) {
    if (!harness.make(kSporeType, fixture)) return nullptr;
    harness.frames(kSporePastGate);
    return dynamic_cast<CSpore*>(harness.game());
}

void SporeClick(MiniGameHarness& harness, engVector at, int settle = 2) {
    harness.click(at.x, at.y);
    harness.frames(settle);
}

class SporeMergeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetB();
    }
};

TEST_F(SporeMergeTest, AnExchangeWhoseMovedSporesBothMergeWinsAndTheOverlaysFollow) {
    MiniGameHarness harness;
    CSpore* game = MakeSpores(harness, SporeFixtureWith());
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->spores.size(), 4u);
    CWorldObject* a1 = game->spores[0]->object;
    CWorldObject* b1 = game->spores[1]->object;
    CWorldObject* a2 = game->spores[2]->object;
    CWorldObject* b2 = game->spores[3]->object;
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), 295, 295, 343, 343)) << "the ring 5 px up and left at level 0";

    SporeClick(harness, kSporeFirstA);
    EXPECT_EQ(a1->GetStateIndex(), 2) << "selected";
    SporeClick(harness, kSporeFirstB);
    EXPECT_EQ(game->phase, CSpore::kExchanging);
    EXPECT_EQ(a1->GetStateIndex(), 1);
    harness.frames(30);
    EXPECT_TRUE(game->phase == CSpore::kSolvedAtStart || game->phase == CSpore::kSolved) << game->phase;
    EXPECT_TRUE(game->solved);
    ASSERT_EQ(game->spores.size(), 2u);
    EXPECT_FALSE(a1->IsVisible());
    EXPECT_FALSE(b1->IsVisible());
    EXPECT_EQ(*a2->GetPosition(), (engVector{450, 300})) << "the midpoint of the row";
    EXPECT_EQ(*b2->GetPosition(), (engVector{300, 350})) << "the midpoint of the column";
    for (CWorldObject* grown : {a2, b2}) EXPECT_EQ(grown->GetStateIndex(), 3) << "two states on";
    EXPECT_EQ(game->spores[0]->level, 1);
    EXPECT_EQ(game->spores[0]->place, (engVector{450, 300}));
    EXPECT_EQ(RawStateText(game->SaveState().value_or("")), kEmptyPointsText);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(SporeMergeTest, AnExchangeNeedsOneLevelAnotherKindAShareOfRowOrColumnAndTheReach) {
    const struct {
        const char* what;
        size_t other;  // the spore tried against the first
        engVector place;
        int level;
        bool levelHasReach;
        bool allowed;
    } cases[] = {
        {"other kind in the row at 100", 1, {400, 300}, 0, true, true},
        {"exactly the reach", 1, {450, 300}, 0, true, true},
        {"past the reach", 1, {450.01f, 300}, 0, true, false},
        {"in the column", 1, {300, 250}, 0, true, true},
        {"neither row nor column", 1, {400, 301}, 0, true, false},
        {"another level", 1, {400, 300}, 1, true, false},
        {"the same kind", 2, {400, 300}, 0, true, false},
        {"a level without reach", 1, {400, 300}, 0, false, false},
    };
    MiniGameHarness harness;
    CSpore* game = MakeSpores(harness, SporeFixtureWith());
    ASSERT_NE(game, nullptr);
    const std::vector<float> reaches = game->reaches;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSpore::Spore other = *game->spores[c.other];
        other.place = c.place;
        other.level = c.level;
        game->reaches = c.levelHasReach ? reaches : std::vector<float>{};
        EXPECT_EQ(game->MayExchange(*game->spores[0], other), c.allowed);
    }
}

TEST_F(SporeMergeTest, ARefusedExchangeDeselectsAndMovesNothing) {
    for (const engVector second : {kSporeSecondA, kSporeFirstA}) {
        MiniGameHarness harness;
        CSpore* game = MakeSpores(harness, SporeFixtureWith());
        ASSERT_NE(game, nullptr);
        CWorldObject* a1 = game->spores[0]->object;
        SporeClick(harness, kSporeFirstA);
        SporeClick(harness, second, 20);
        EXPECT_EQ(game->phase, CSpore::kSelecting);
        EXPECT_EQ(game->first, nullptr);
        EXPECT_EQ(a1->GetStateIndex(), 1);
        EXPECT_EQ(*a1->GetPosition(), (engVector{300, 300}));
        EXPECT_EQ(game->spores.size(), 4u);
    }
}

TEST_F(SporeMergeTest, ASporeExactlyAtTheReachExchangesButDoesNotMerge) {
    MiniGameHarness harness;
    CSpore* game = MakeSpores(harness, SporeFixtureWith({kSporeReach100}));
    ASSERT_NE(game, nullptr);
    SporeClick(harness, kSporeFirstA);
    SporeClick(harness, kSporeFirstB, 20);
    EXPECT_EQ(game->phase, CSpore::kSelecting);
    ASSERT_EQ(game->spores.size(), 4u);
    EXPECT_EQ(game->spores[0]->place, (engVector{400, 300})) << "the places were exchanged";
    EXPECT_EQ(game->spores[1]->place, (engVector{300, 300}));
    EXPECT_EQ(*game->spores[0]->object->GetPosition(), (engVector{400, 300}));
    for (const auto& spore : game->spores) EXPECT_EQ(spore->level, 0);
    EXPECT_FALSE(game->solved);
}

TEST_F(SporeMergeTest, EachMovedSporeMergesOnceWithTheFirstQualifyingSporeInListOrder) {
    // A fifth spore of kind a, listed last, stands nearer the moved a than the listed a does.
    MiniGameFixture f = SporeFixtureWith(
        {{"<actions size=\"4\">", "<actions size=\"5\">"},
         {"<action>spore_b</action></actions>", "<action>spore_b</action><action>spore_a</action></actions>"},
         {"<points size=\"4\">", "<points size=\"5\">"},
         {"<point><x>300</x><y>400</y></point></points>",
          "<point><x>300</x><y>400</y></point><point><x>400</x><y>350</y></point></points>"}});
    std::string& scene = f.files[set_fixtures::kScenePath];
    const std::string objects = "<objects size=\"5\">";
    ASSERT_NE(scene.find(objects), std::string::npos);
    scene.replace(scene.find(objects), objects.size(),
                  "<objects size=\"6\"><object><name>spore_a</name><position><x>0</x><y>0</y></position></object>");
    MiniGameHarness harness;
    CSpore* game = MakeSpores(harness, f);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->spores.size(), 5u);
    CWorldObject* listedA = game->spores[2]->object;
    CWorldObject* nearerA = game->spores[4]->object;
    ASSERT_EQ(*nearerA->GetPosition(), (engVector{400, 350}));
    SporeClick(harness, kSporeFirstA);
    SporeClick(harness, kSporeFirstB, 30);
    EXPECT_EQ(game->phase, CSpore::kSelecting) << "the nearer spore is left at level 0";
    ASSERT_EQ(game->spores.size(), 3u);
    EXPECT_EQ(*listedA->GetPosition(), (engVector{450, 300}));
    EXPECT_EQ(listedA->GetStateIndex(), 3);
    EXPECT_EQ(*nearerA->GetPosition(), (engVector{400, 350})) << "untouched";
    EXPECT_EQ(nearerA->GetStateIndex(), 1);
    EXPECT_EQ(game->spores[2]->level, 0);
}

TEST_F(SporeMergeTest, InParityModeLevel0MergesInAColumnAndLevel1InARow) {
    MiniGameHarness harness;
    CSpore* game = MakeSpores(harness, SporeFixtureWith({kSporeParity}));
    ASSERT_NE(game, nullptr);
    CWorldObject* a1 = game->spores[0]->object;
    SporeClick(harness, kSporeFirstA);
    SporeClick(harness, kSporeFirstB, 30);
    EXPECT_EQ(game->phase, CSpore::kSelecting) << "one spore of level 0 is left";
    ASSERT_EQ(game->spores.size(), 3u) << "only the spores in the column merged";
    EXPECT_TRUE(a1->IsVisible());
    const CSpore::Spore* grown = game->spores[2].get();
    EXPECT_EQ(grown->level, 1);
    EXPECT_EQ(grown->place, (engVector{300, 350}));
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), 290, 340, 346, 396)) << "the odd level's ring";

    const struct {
        int level;
        engVector otherPlace;
        bool merges;
    } cases[] = {{0, {300, 400}, true}, {0, {400, 300}, false}, {1, {400, 300}, true}, {1, {300, 400}, false}};
    CSpore::Spore m = *game->spores[0];
    m.place = {300, 300};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        CSpore::Spore s = m;
        m.level = s.level = c.level;
        s.place = c.otherPlace;
        EXPECT_EQ(game->MayMerge(m, s), c.merges);
    }
    CSpore::Spore inRow = m, other = m;
    inRow.level = other.level = 1;
    other.place = {400, 300};
    game->reaches = {150};
    EXPECT_FALSE(game->MayMerge(inRow, other)) << "level 1 has no reach: no merge";
}

TEST_F(SporeMergeTest, ATargetLevelOf0IsWonOnTheFirstFrameAfterTheGate) {
    MiniGameHarness harness;
    CSpore* game = MakeSpores(harness, SporeFixtureWith({{"<value>1</value>", "<value>0</value>"}}));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->phase, CSpore::kSolvedAtStart);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(SporeMergeTest, AKindNamedTwiceInTheSpawnListMakesNoObjectTwoSpores) {
    MiniGameHarness harness;
    CSpore* game = MakeSpores(
        harness, SporeFixtureWith({{"<spawn_objects>",
                                    "<spawn_objects><object><name>spore_a</name><count>0</count></object>"},
                                   {"<actions size=\"4\">", "<actions size=\"5\"><action>spore_a</action>"}}));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->spores.size(), 4u) << "two objects of kind a, one spore each";
    for (size_t i = 0; i < game->spores.size(); ++i)
        for (size_t j = i + 1; j < game->spores.size(); ++j) EXPECT_NE(game->spores[i]->object, game->spores[j]->object);
    const std::vector<std::string> log = harness.log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("game_behavior.xml") != std::string::npos && line.find("names them twice") != std::string::npos;
    }));
}

TEST_F(SporeMergeTest, TheSkipEndsTheGame) {
    MiniGameHarness harness;
    CSpore* game = MakeSpores(harness, SporeFixtureWith());
    ASSERT_NE(game, nullptr);
    SporeClick(harness, kSporeFirstA);
    const int frames = harness.skip();
    EXPECT_GE(frames, 0);
    EXPECT_LT(frames, 120);
}

}  // namespace
