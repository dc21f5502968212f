// The exhibits placed into slots stage by stage (121) on the harness: the solving script through
// both stages with the decorations' glide at a known time, the slot choice (the earlier of two at
// one distance, the reach's boundary, a foreign slot), an object on its place not picked, the return
// areas, a slot that moves with the stages and holds its object on its place, the label's attribute
// text and its drawing, the drawing order kept apart from the records, the state with its golden
// text, a restore of a damaged order, and reset.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "engine/text/Localization.h"
#include "minigames/set_i/ExhibitsInStages.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetIPlacingFixtures.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using ExhibitsLayout = set_i_fixture::exhibits::Layout;
constexpr int kExhibitsType = 121;
const engVector kFirstAt{0, 0}, kFirstPlace{100, 0}, kForeignSlot{200, 0}, kSecondAt{0, 60}, kSecondPlace{200, 100};
// Drops a little off the places: an object let go exactly on a slot holds that slot itself.
const engVector kNearFirstPlace{98, 1}, kNearSecondPlace{199, 101};

class ExhibitsInStagesTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CExposition* Make(const ExhibitsLayout& layout = {}) {
        return play.Make(kExhibitsType, set_i_fixture::exhibits::Fixture(layout));
    }
    // A release of the left button over the field point (a piece's corner), on the game alone.
    void Release(const engVector& at) { play.StepWithButton(at, false); }
    // Picks the object at `from` and drops it at `to`.
    void Carry(const engVector& from, const engVector& to) {
        Release(from);
        Release(to);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) play.game->Update(MiniGameHarness::kFrame);
    }
    TSpriteStates& SlotA() { return play.Sprite(0); }
    TSpriteStates& SlotB() { return play.Sprite(1); }
    TSpriteStates& First() { return play.Sprite(3); }
    TSpriteStates& Second() { return play.Sprite(4); }
    TSpriteStates& Decoration() { return play.Sprite(5); }
    set_i_test::SetIGame<CExposition> play;
};

TEST_F(ExhibitsInStagesTest, BothStagesSolvedInTurnWithTheDecorationGlidingOnAtItsSpeed) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(Decoration().position, (engVector{400, 0})) << "before its stage: entry 0";
    EXPECT_EQ(play.game->m_nLastStage, 2);
    play.StepWithButton(kFirstAt, true);
    EXPECT_EQ(play.game->m_nGameState, CExposition::kIdle) << "a press alone does not pick";
    Release(kFirstAt);
    ASSERT_EQ(play.game->m_nGameState, CExposition::kCarrying);
    EXPECT_EQ(First().m_nImage, CExposition::kLookCarried);
    EXPECT_EQ(CountSound(*play.harness, "exhibit_take"), 1);
    play.StepWithButton({50, 0}, true);
    EXPECT_EQ(First().position, (engVector{50, 0})) << "it follows the pointer";
    EXPECT_EQ(SlotA().m_nImage, CExposition::kLookCarried) << "free slots of the stage light";
    Release(kNearFirstPlace);
    EXPECT_EQ(First().position, kFirstPlace);
    EXPECT_EQ(First().m_nImage, CExposition::kLookInSlot);
    EXPECT_EQ(SlotA().m_nImage, CExposition::kLookNormal);
    EXPECT_EQ(CountSound(*play.harness, "exhibit_snap"), 1);
    ASSERT_EQ(play.game->m_nGameState, CExposition::kStageChange);
    EXPECT_EQ(play.game->m_nStage, 2);
    EXPECT_EQ(CountSound(*play.harness, "exhibit_stage"), 1);

    // 2.5 x 333 units a second: after 0.06 s the decoration is 50 of its 100 units on.
    play.game->Update(0.06f);
    EXPECT_NEAR(Decoration().position.y, 49.95f, 0.01f);
    EXPECT_EQ(play.game->m_nGameState, CExposition::kStageChange);
    Frames(4);  // the rest of its way
    EXPECT_EQ(play.game->m_nGameState, CExposition::kIdle) << "the glide's end";
    EXPECT_EQ(Decoration().position, (engVector{400, 100}));
    EXPECT_FALSE(play.game->GetIsComplete());

    Carry(kSecondAt, kNearSecondPlace);
    EXPECT_EQ(play.game->m_nGameState, CExposition::kSolved);
    Frames(3);
    EXPECT_TRUE(play.game->GetIsComplete());
    EXPECT_EQ(CountSound(*play.harness, "exhibit_win"), 1);
    EXPECT_EQ(CountSound(*play.harness, "exhibit_stage"), 1) << "no stage sound at the last stage";
}

TEST_F(ExhibitsInStagesTest, ASlotThatMovesWithTheStagesHoldsItsObjectOnTheObjectsPlace) {
    ExhibitsLayout layout;
    layout.records[0].points = {{100, -100}, {100, 0}, {100, 100}};  // stage 1's slot, at entry 1 now
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(SlotA().position, kFirstPlace) << "its entry, from the field origin like every position";
    Carry(kFirstAt, kNearFirstPlace);
    EXPECT_EQ(First().position, kFirstPlace);
    EXPECT_EQ(play.game->m_nGameState, CExposition::kStageChange) << "the object is on its place: stage 1 ends";
    Frames(30);
    EXPECT_EQ(SlotA().position, (engVector{100, 100})) << "to entry 2 after its stage";
}

TEST_F(ExhibitsInStagesTest, ADropSnapsIntoTheNearestFreeSlotWithinItsReachElseGoesHome) {
    struct Case {
        const char* what;
        float reach;
        engVector drop;
        engVector lands;
        int state;
    };
    const Case cases[] = {
        {"the object's own slot", 30, {90, 0}, kFirstPlace, CExposition::kStageChange},
        {"exactly at the reach", 30, {130, 0}, kFirstPlace, CExposition::kStageChange},
        {"one past the reach", 30, {131, 0}, kFirstAt, CExposition::kGlidingBack},
        {"midway: the earlier slot of two", 50, {150, 0}, kFirstPlace, CExposition::kStageChange},
        {"a foreign slot", 30, {195, 0}, kForeignSlot, CExposition::kIdle},
        {"a slot of the next stage is not free", 30, {198, 100}, kFirstAt, CExposition::kGlidingBack},
        {"exactly on a free slot: the carried object holds it", 30, kForeignSlot, kFirstAt,
         CExposition::kGlidingBack},
    };
    for (const Case& c : cases) {
        ExhibitsLayout layout;
        layout.reach = c.reach;
        ASSERT_TRUE(Make(layout)) << c.what;
        Carry(kFirstAt, c.drop);
        EXPECT_EQ(play.game->m_nGameState, c.state) << c.what;
        Frames(30);
        EXPECT_EQ(First().position, c.lands) << c.what;
    }

    // In a foreign slot it keeps look 4, the stage goes on and it is picked again.
    ASSERT_TRUE(Make());
    Carry(kFirstAt, {195, 0});
    EXPECT_EQ(First().position, kForeignSlot);
    EXPECT_EQ(First().m_nImage, CExposition::kLookInSlot);
    EXPECT_EQ(play.game->m_nStage, 1);
    Release(kForeignSlot);
    EXPECT_EQ(play.game->m_nGameState, CExposition::kCarrying);
    EXPECT_EQ(play.game->m_pDragObject, &First());
    // An object on its own place is no longer picked: a click there does nothing.
    Release(kNearFirstPlace);
    ASSERT_EQ(First().position, kFirstPlace);
    Frames(30);
    Release(kFirstPlace);
    EXPECT_NE(play.game->m_nGameState, CExposition::kCarrying);
    EXPECT_EQ(play.game->m_pDragObject, nullptr);
}

TEST_F(ExhibitsInStagesTest, ADropInsideAReturnAreaSendsTheObjectToItsIconPlace) {
    const engVector screenDrop = set_i_fixture::OnScreen({500, 300});  // no slot within reach
    // The first object without a stage keeps its "icon_position" (0, 300); a staged one returns to
    // its start place from an area too.
    struct Case {
        const char* what;
        std::vector<engVector> areas;
        engVector lands;
        int backSounds;
        int stage = 0;
    };
    const Case cases[] = {
        {"no area", {}, kFirstAt, 0},
        {"one point is no area", {{0, 0}}, kFirstAt, 0},
        {"the first area", {{screenDrop.x - 1, screenDrop.y - 1}, {screenDrop.x + 1, screenDrop.y + 1}}, {0, 300}, 1},
        {"its right edge is outside", {{0, 0}, {screenDrop.x, 768}}, kFirstAt, 0},
        {"the second area", {{0, 0}, {1, 1}, {screenDrop.x, screenDrop.y}, {1024, 768}}, {0, 300}, 1},
        {"three points: one area", {{0, 0}, {1, 1}, {screenDrop.x, screenDrop.y}}, kFirstAt, 0},
        {"a staged object's icon place is its start", {{0, 0}, {1024, 768}}, kFirstAt, 1, 1},
    };
    for (const Case& c : cases) {
        ExhibitsLayout layout;
        layout.areas = c.areas;
        layout.records[3].stage = c.stage;
        ASSERT_TRUE(Make(layout)) << c.what;
        Carry(kFirstAt, {500, 300});
        EXPECT_EQ(play.game->m_nGameState, CExposition::kGlidingBack) << c.what;
        EXPECT_EQ(First().m_nImage, CExposition::kLookNormal) << c.what;
        Frames(40);
        EXPECT_EQ(First().position, c.lands) << c.what << ": the glide ends on the point, from the field origin as positions are";
        EXPECT_EQ(play.game->m_nGameState, CExposition::kIdle) << c.what;
        EXPECT_EQ(CountSound(*play.harness, "exhibit_back"), c.backSounds) << c.what;
    }
}

TEST_F(ExhibitsInStagesTest, TheLabelTextIsCutAtItsFirstSpaceAndReadItemByItem) {
    struct Case {
        const char* text;
        ExhibitLabelLayout layout;
    };
    const Case cases[] = {
        {"x=4;y=2;width=180;height=40", {4, 2, 180, 40, 0, "", "", ""}},
        {"x=10", {10, 0, 0, 0, 0, "", "", ""}},
        {"width=abc;height=7x", {0, 0, 0, 7, 0, "", "", ""}},
        {"x=1;x=3;;delta_h=5;align=TS_ALIGNHCENTER", {3, 0, 0, 0, 5, "TS_ALIGNHCENTER", "", ""}},
        {"font=fnt_a b;x=9", {0, 0, 0, 0, 0, "", "fnt_a", ""}},
        {"localized_token=tok;width=-20\twidth=99", {0, 0, -20, 0, 0, "", "", "tok"}},
        {"X=3;xx=4;size=2", ExhibitLabelLayout{}},
        {"", ExhibitLabelLayout{}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadExhibitLabelLayout(c.text), c.layout) << c.text;
}

// The font of the label tests: the two letters "a" and "b", 8 x 8 each, side by side on its picture.
void ExhibitLabelFont(MiniGameFixture& f) {
    f.PictureFile("data/Maps/harness/exhibit_glyphs.png", 16, 8, 0xFFFFFFFF);
    f.File("data/Maps/harness/exhibit_glyphs.fnt",
           "[ENGFONT]\nBitmap = exhibit_glyphs.png\nChar = \"a\", 0, 0, 8, 8, 0, 0\nChar = \"b\", 8, 0, 8, 8, 0, 0\n");
    f.resources += "Font fnt_exhibit\n{\n  filename = \"data/Maps/harness/exhibit_glyphs.fnt\"\n}\n";
}

// The letter quads drawn, as (left, top, left texture coordinate), in the order drawn.
std::vector<std::array<float, 3>> ExhibitLetters(const std::vector<RecordedDraw>& drawn) {
    std::vector<std::array<float, 3>> letters;
    for (const RecordedDraw& draw : drawn)
        for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) {
            const Vertex& v = draw.vertices[q];
            const float width = std::fabs(draw.vertices[q + 1].x - v.x) + std::fabs(draw.vertices[q + 2].x - v.x);
            if (v.x >= 690.0f && v.x < 900.0f && v.y >= 190.0f && v.y < 260.0f && width > 7.5f && width < 16.5f)
                letters.push_back({std::round(v.x), std::round(v.y), v.tx});
        }
    return letters;
}

TEST_F(ExhibitsInStagesTest, TheLabelIsMadeOnTheFirstDrawAndItsTextDrawnAtTheSprite) {
    TWordsDesc description = set_i_fixture::exhibits::Description({});
    description.Sprites_Desc_States[5].dialog += ";font=fnt_exhibit";
    MiniGameFixture f = template_fixture::Describe(description);
    ExhibitLabelFont(f);
    ASSERT_TRUE(play.Make(kExhibitsType, f, 2));
    // The decoration's position holds its entry (400, 200), drawn from the field origin (300, 0);
    // its letters "a" then "b" stand at that place plus the text offset (4, 2). The first exhibit
    // has no dialog and draws no text.
    using Letters = std::vector<std::array<float, 3>>;
    EXPECT_EQ(ExhibitLetters(play.Drawn()), (Letters{{704, 202, 0.0f}, {712, 202, 0.5f}}));

    // Its text was read on the first draw: a token given another text later leaves the label as it is.
    static constexpr const char* kLaterStrings =
        "<Localization><Element><Token>ab</Token><Text>ba</Text></Element></Localization>";
    GetLocalization().LoadFromMemory(kLaterStrings, std::strlen(kLaterStrings), "strings.xml");
    play.harness->frames(2);
    EXPECT_EQ(ExhibitLetters(play.Drawn()), (Letters{{704, 202, 0.0f}, {712, 202, 0.5f}})) << "kept";
    GetLocalization().LoadFromMemory("", 0, "none");
}

TEST_F(ExhibitsInStagesTest, TheLabelsTextIsBrokenIntoLinesOfItsWidthAndShowsTheLinesItsHeightHolds) {
    // Seven words of 16 px in a label 40 wide and 16 high: two words a line (a third runs past 40),
    // the 8 px lines stacked, two of the four shown.
    static constexpr const char* kLabelStrings =
        "<Localization><Element><Token>lbl</Token><Text>ab ab ab ab ab ab ab</Text></Element></Localization>";
    GetLocalization().LoadFromMemory(kLabelStrings, std::strlen(kLabelStrings), "strings.xml");
    TWordsDesc description = set_i_fixture::exhibits::Description({});
    description.Sprites_Desc_States[5].dialog = "x=4;y=2;width=40;height=16;font=fnt_exhibit;localized_token=lbl";
    MiniGameFixture f = template_fixture::Describe(description);
    ExhibitLabelFont(f);
    ASSERT_TRUE(play.Make(kExhibitsType, f, 2));
    std::vector<std::array<float, 3>> letters = ExhibitLetters(play.Drawn());
    GetLocalization().LoadFromMemory("", 0, "none");
    std::vector<float> rows;
    for (const auto& letter : letters) rows.push_back(letter[1]);
    EXPECT_EQ(rows, (std::vector<float>{202, 202, 202, 202, 210, 210, 210, 210}));
    ASSERT_EQ(letters.size(), 8u);
    EXPECT_EQ(letters[0][0], 704);
    EXPECT_EQ(letters[4][0], 704) << "the second line starts at the label's left";
}

TEST_F(ExhibitsInStagesTest, AnObjectOnItsPlaceIsDrawnAfterItsPaintedMutexWhileTheRecordsStayPut) {
    ExhibitsLayout layout;
    layout.records[3].paint = 50;  // after the decoration, the list's last record
    ASSERT_TRUE(Make(layout));
    TSpriteStates* first = &First();
    Carry(kFirstAt, kNearFirstPlace);
    EXPECT_EQ(play.game->m_vOrder, (std::vector<size_t>{0, 1, 2, 4, 5, 3}));
    EXPECT_EQ(&First(), first) << "the record itself did not move";
    EXPECT_EQ(play.game->GetSpriteById(4), first);
    Frames(20);
    const std::vector<RecordedDraw> drawn = play.Drawn();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().call.handle, play.game->GetResourceSprite("exhibit_placed")->GetTexture());

    // The saved order comes back; a reset puts it back into the description's.
    const std::optional<std::string> text = play.game->SaveState();
    ASSERT_TRUE(text);
    ASSERT_TRUE(Make(layout));
    ASSERT_TRUE(play.game->LoadState(text->c_str()));
    EXPECT_EQ(play.game->m_vOrder, (std::vector<size_t>{0, 1, 2, 4, 5, 3}));
    EXPECT_EQ(play.game->SaveState(), text);
    play.game->Reset();
    EXPECT_EQ(play.game->m_vOrder, (std::vector<size_t>{0, 1, 2, 3, 4, 5}));
}

TEST_F(ExhibitsInStagesTest, TheStateIsTheStageThenEachRecordsPlaceAndPosition) {
    ASSERT_TRUE(Make());
    const std::optional<std::string> fresh = play.game->SaveState();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(RawStateText(*fresh), set_i_test::VectorsText({{1, 0},
                                                             {0, 0}, {100, 0},
                                                             {1, 1}, {200, 0},
                                                             {2, 2}, {200, 100},
                                                             {3, 3}, {0, 0},
                                                             {4, 4}, {0, 60},
                                                             {5, 5}, {400, 0}}));
    // While carrying, the carried object saves its home; during the stage change the glide's target.
    Release(kFirstAt);
    play.StepWithButton({60, 40}, true);
    EXPECT_EQ(play.game->SaveState(), fresh);
    Release(kNearFirstPlace);
    ASSERT_EQ(play.game->m_nGameState, CExposition::kStageChange);
    const std::optional<std::string> changing = play.game->SaveState();
    ASSERT_TRUE(changing);
    EXPECT_EQ(RawStateText(*changing), set_i_test::VectorsText({{2, 0},
                                                                {0, 0}, {100, 0},
                                                                {1, 1}, {200, 0},
                                                                {2, 2}, {200, 100},
                                                                {3, 3}, {100, 0},
                                                                {4, 4}, {0, 60},
                                                                {5, 5}, {400, 100}}));
    ASSERT_TRUE(Make());
    ASSERT_TRUE(play.game->LoadState(changing->c_str()));
    EXPECT_EQ(play.game->m_nStage, 2);
    EXPECT_EQ(First().m_nImage, CExposition::kLookInSlot) << "on its place";
    EXPECT_EQ(play.game->SaveState(), changing);
    Carry(kSecondAt, kNearSecondPlace);
    EXPECT_EQ(play.game->m_nGameState, CExposition::kSolved) << "the restored stage plays on";

    // A damaged order: places outside the list, twice or missing are filled in description order;
    // a stage outside 1 to the last is held to it; an object off home and place shows look 3.
    ASSERT_TRUE(Make());
    ASSERT_TRUE(play.game->LoadState(
        set_i_test::VectorsText({{9, 0}, {5, 0}, {400, 0}, {4, 0}, {0, 60}, {3, 40}, {50, 50}, {77, 1}, {1, 1}}).c_str()));
    EXPECT_EQ(play.game->m_vOrder, (std::vector<size_t>{5, 0, 1, 2, 3, 4}));
    EXPECT_EQ(play.game->m_nStage, 2);
    EXPECT_EQ(First().position, (engVector{50, 50}));
    EXPECT_EQ(First().m_nImage, CExposition::kLookCarried);
    EXPECT_FALSE(play.game->LoadState("<Serialize><eng"));
    EXPECT_FALSE(play.game->LoadState(nullptr));

    play.game->Reset();
    EXPECT_EQ(First().position, kFirstAt);
    EXPECT_EQ(First().m_nImage, CExposition::kLookNormal);
    EXPECT_EQ(play.game->m_nStage, 1);
    EXPECT_EQ(play.game->m_nGameState, CExposition::kIdle);
    EXPECT_EQ(Decoration().position, (engVector{400, 0}));
}

}  // namespace
