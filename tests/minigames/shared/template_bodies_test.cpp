// The template games' shared bodies: the sprite draws (which sprites, where, at which scale and
// alpha), the darkness rectangle, the set-ups and the restore that refreshes the completion flag,
// the skips that play a solution out, the resetting dialog listener and the pointer's place tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/gfx/RecordingDevice.h"
#include "flow/GameStateQueries.h"
#include "game/minigames/EmptyState.h"
#include "player/SaveRecords.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/shared/TemplateProbe.h"

namespace {

using template_probe::CountLines;
using template_probe::DescriptionOf;
using template_probe::SpriteOf;
using template_probe::TemplateProbeGame;
using TemplateBodiesTest = template_probe::TemplateProbeTest;

// Quads drawn with their corners, as (left, top, right, bottom), and the colour of each.
struct DrawnQuad {
    // The extremes of the four vertices, so their order does not matter; a turned quad would give
    // its bounding box.
    float left, top, right, bottom;
    // Taken from the quad's first vertex alone.
    uint32_t colour;
};
// Flattens the draws into one list in drawing order, four vertices to a quad; fewer than four left
// over at the end of a draw are passed over.
std::vector<DrawnQuad> QuadsOf(const std::vector<RecordedDraw>& draws) {
    std::vector<DrawnQuad> quads;
    for (const RecordedDraw& draw : draws)
        for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) {
            // The sides start far outside the screen and the wrong way round, so the first vertex
            // replaces all four.
            DrawnQuad quad{1e9f, 1e9f, -1e9f, -1e9f, draw.vertices[q].col};
            for (size_t i = q; i < q + 4; ++i) {
                quad.left = std::min(quad.left, draw.vertices[i].x), quad.right = std::max(quad.right, draw.vertices[i].x);
                quad.top = std::min(quad.top, draw.vertices[i].y), quad.bottom = std::max(quad.bottom, draw.vertices[i].y);
            }
            quads.push_back(quad);
        }
    return quads;
}
// Counts the matches instead of answering yes or no, so that a sprite drawn twice is told from one
// drawn once. The tolerance of 0.6 lets a shift of half a pixel pass.
int QuadsAt(const std::vector<DrawnQuad>& quads, float left, float top, float right, float bottom) {
    int n = 0;
    for (const DrawnQuad& q : quads)
        n += std::fabs(q.left - left) < 0.6f && std::fabs(q.top - top) < 0.6f && std::fabs(q.right - right) < 0.6f &&
             std::fabs(q.bottom - bottom) < 0.6f;
    return n;
}

// A parent at (40, 0), its child 50 below it, a hidden sprite and one drawn at double scale, with
// 32 x 32 pictures at the field origin (300, 200).
TWordsDesc DrawScene() {
    TSpriteStates parent = SpriteOf(1, 1, {40, 0});
    TSpriteStates child = SpriteOf(2, 1, {0, 50});
    // The link is the parent's id, not its index. The child's own place is then (300, 250) on the
    // screen and its absolute place (340, 250), which is how the draws are told apart.
    child.parent = 1;
    TSpriteStates hidden = SpriteOf(3, 1, {100, 0});
    hidden.visible = false;
    TSpriteStates big = SpriteOf(4, 1, {200, 0});
    return DescriptionOf({parent, child, hidden, big});
}

TEST_F(TemplateBodiesTest, TheSpriteDrawsTakeTheirSpritesPlacesAndScales) {
    MiniGameHarness harness;
    TemplateProbeGame* game = Make(harness, DrawScene());
    ASSERT_NE(game, nullptr);
    game->GetSpriteById(4)->m_fScale = 2.0f;
    // The fraction is cut, not rounded: 100.7 becomes 100, which is 0x64, the alpha byte expected
    // of each quad below.
    game->alphaOverride = 100.7f;
    struct Case {
        const char* name;
        std::function<void()> draw;
        // The number of quads expected at each spot. The big sprite has two columns, since 32
        // units from x 500 end at 532 when its scale is ignored and at 564 when it is used. A 2
        // for the parent means that the sprite passed as the top one is drawn once more.
        int parent, childOwn, childAbsolute, hidden, bigPlain, bigScaled;
    } cases[] = {
        {"RenderSpriteImages", [&] { RenderSpriteImages(*game); }, 1, 1, 0, 0, 1, 0},
        {"RenderAllSpriteImages", [&] { RenderAllSpriteImages(*game); }, 1, 1, 0, 1, 1, 0},
        {"RenderSpriteImagesScaled", [&] { RenderSpriteImagesScaled(*game, game->GetSpriteById(1)); }, 2, 1, 0, 1, 0, 1},
        {"RenderSpriteImagesScaled, no top", [&] { RenderSpriteImagesScaled(*game, nullptr); }, 1, 1, 0, 1, 0, 1},
        {"RenderVisibleSprites", [&] { RenderVisibleSprites(*game); }, 1, 0, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<DrawnQuad> quads = QuadsOf(harness.drawn(c.draw));
        EXPECT_EQ(QuadsAt(quads, 340, 200, 372, 232), c.parent);
        EXPECT_EQ(QuadsAt(quads, 300, 250, 332, 282), c.childOwn);
        EXPECT_EQ(QuadsAt(quads, 340, 250, 372, 282), c.childAbsolute);
        EXPECT_EQ(QuadsAt(quads, 400, 200, 432, 232), c.hidden);
        EXPECT_EQ(QuadsAt(quads, 500, 200, 532, 232), c.bigPlain);
        EXPECT_EQ(QuadsAt(quads, 500, 200, 564, 264), c.bigScaled);
        for (const DrawnQuad& q : quads) EXPECT_EQ(q.colour, 0x64FFFFFFu);
    }
    // No sprites, no draws.
    game->words.Sprites_Desc_States.clear();
    EXPECT_TRUE(QuadsOf(harness.drawn([&] { RenderAllSpriteImages(*game); })).empty());
}

// A movie that notes where it was drawn, and with which scale.
class TemplateNotedMovie : public IMoviePlayer {
public:
    void Reset(bool) override {}
    void Update(float) override {}
    void RenderWithContext(const CRenderContext*) override {}
    bool IsFinished() override { return false; }
    void SetInUse(bool) override {}
    void RenderAt(const engVector& position, const float* scale) override {
        places.push_back(position);
        // Once a scale has been passed this stays true, so one check after the draw covers all the
        // calls.
        scaled = scaled || scale != nullptr;
    }
    // One entry for each draw in order, so comparing the whole list also proves how often the
    // movie was drawn.
    std::vector<engVector> places;
    bool scaled = false;
};

TEST_F(TemplateBodiesTest, SpritesAndMoviesDrawEachSpriteThenItsMovieAtItsAbsolutePlace) {
    MiniGameHarness harness;
    TemplateProbeGame* game = Make(harness, DrawScene());
    ASSERT_NE(game, nullptr);
    game->GetSpriteById(4)->m_fScale = 2.0f;
    TemplateNotedMovie childMovie, hiddenMovie;
    const std::vector<DrawnQuad> quads = QuadsOf(harness.drawn([&] {
        // Sprites 1 and 4 get a null movie and must still be drawn themselves.
        RenderSpritesAndMovies(*game, [&](const TSpriteStates& s) -> IMoviePlayer* {
            return s.id == 2 ? &childMovie : s.id == 3 ? &hiddenMovie : nullptr;
        });
    }));
    EXPECT_EQ(QuadsAt(quads, 340, 250, 372, 282), 1);  // the child at its absolute place
    EXPECT_EQ(QuadsAt(quads, 400, 200, 432, 232), 0);  // the hidden sprite is not drawn ...
    EXPECT_EQ(QuadsAt(quads, 500, 200, 564, 264), 1);
    EXPECT_EQ(childMovie.places, (std::vector<engVector>{{340, 250}}));
    EXPECT_EQ(hiddenMovie.places, (std::vector<engVector>{{400, 200}}));  // ... but its movie is
    EXPECT_FALSE(childMovie.scaled || hiddenMovie.scaled);
    // Without movies: the sprites alone.
    EXPECT_EQ(QuadsOf(harness.drawn([&] { RenderSpritesAndMovies(*game, nullptr); })).size(), 3u);
}

TEST_F(TemplateBodiesTest, TheDarkRectangleIsBlackWithItsAlphaCut) {
    MiniGameHarness harness;
    ASSERT_NE(Make(harness, DrawScene()), nullptr);
    // The arguments are left, top, width and height: 10 + 100 gives the right side 110 and 20 + 50
    // the bottom 70. The alpha 127.9 is cut to 127, or 0x7F.
    const std::vector<DrawnQuad> quads = QuadsOf(harness.drawn([] { DrawDarkRect(10, 20, 100, 50, 127.9f); }));
    ASSERT_EQ(QuadsAt(quads, 10, 20, 110, 70), 1);
    EXPECT_EQ(quads.front().colour, 0x7F000000u);
    // An alpha far above the byte's range is held at 255 and does not wrap round.
    const std::vector<DrawnQuad> wild = QuadsOf(harness.drawn([] { DrawDarkRect(0, 0, 8, 8, 1.0e9f); }));
    ASSERT_EQ(wild.size(), 1u);
    EXPECT_EQ(wild.front().colour, 0xFF000000u);
}

TEST_F(TemplateBodiesTest, SetUpsResetOrStampAndTheRestoreRefreshesTheCompletionFlag) {
    MiniGameHarness harness;
    TemplateProbeGame* game = Make(harness, DrawScene());
    ASSERT_NE(game, nullptr);
    // A copy of its own, so that setting the game up again cannot change the text passed in.
    const std::string path = game->GetDescription()->path;

    // Counted from here, so that resets made while the game was being built do not matter.
    const int resets = game->resets;
    EXPECT_TRUE(InitFromDescriptionAndReset(*game, path));
    EXPECT_EQ(game->resets, resets + 1);
    EXPECT_FALSE(InitFromDescriptionAndReset(*game, "data/none.xml"));
    // The reset comes even when the description cannot be read; only the answer tells of the
    // failure.
    EXPECT_EQ(game->resets, resets + 2);

    // The gate has to be open first, or the closed gate after the stamp would prove nothing.
    harness.frame(1.0f);
    ASSERT_TRUE(game->InputGateOpen());
    EXPECT_TRUE(InitFromDescriptionAndStamp(*game, path));
    EXPECT_FALSE(game->InputGateOpen());
    EXPECT_TRUE(ForwardInitFromDescription(*game, path));
    EXPECT_EQ(game->GetSpriteById(4), &game->words.Sprites_Desc_States[3]);

    // The restore: no record, or a description that cannot be read, answers false and leaves the
    // flag; else the state's answer, with the completion flag from the game's solved test.
    game->solvedAnswer = 1;
    EXPECT_FALSE(ApplyDescriptionFieldsAndComplete(*game, nullptr));
    GameStateRecord record;
    record.m_srNameDescGlobal = "data/none.xml";
    EXPECT_FALSE(ApplyDescriptionFieldsAndComplete(*game, &record));
    // The solved test would have answered 1, so a flag still false shows that neither failed
    // restore got as far as refreshing it.
    EXPECT_FALSE(game->GetIsComplete());
    record.m_srNameDescGlobal = path;
    record.m_srText3 = SaveEmptyState();
    // The answer and the flag are independent: with a load answer of 0 the restore returns false,
    // yet the flag still becomes true.
    for (const int load : {0, 1}) {
        game->loadAnswer = load;
        game->SetComplete(false);
        EXPECT_EQ(ApplyDescriptionFieldsAndComplete(*game, &record), load == 1);
        EXPECT_TRUE(game->GetIsComplete());
    }
    // The flag is still true from the loop, so this shows that a restore can also take completion
    // back.
    game->solvedAnswer = 0;
    EXPECT_TRUE(ApplyDescriptionFieldsAndComplete(*game, &record));
    EXPECT_FALSE(game->GetIsComplete());
}

TEST_F(TemplateBodiesTest, SkipsPlayTheSolutionOutOnlyWithShowSkip) {
    MiniGameHarness harness;
    TemplateProbeGame* game = Make(harness, DrawScene());
    ASSERT_NE(game, nullptr);
    for (const bool show : {false, true}) {
        SCOPED_TRACE(show);
        game->words.show_skip = show;
        // A state that is neither 9 nor 11, so any change is seen. It is set again before the
        // second skip because the first may have left 11.
        game->m_nState = 3;
        const int resets = game->resets;
        // True means that nothing was left to play: the state stays 3. With show_skip the answer
        // is false and the state goes to 11.
        EXPECT_EQ(SkipWithSolution(*game), !show);
        EXPECT_EQ(game->m_nState, show ? 11 : 3);
        EXPECT_EQ(game->resets, resets);
        game->m_nState = 3;
        EXPECT_EQ(ResetAndStartSkip(*game), !show);
        EXPECT_EQ(game->m_nState, show ? 9 : 3);
        // Only this skip resets, and only when it starts the solution; without show_skip the game
        // is left as it was.
        EXPECT_EQ(game->resets, resets + (show ? 1 : 0));
    }
    const int resets = game->resets;
    // The game travels as an integer in the second argument.
    CallListenerReset(0, reinterpret_cast<uintptr_t>(game));
    EXPECT_EQ(game->resets, resets + 1);
}

TEST_F(TemplateBodiesTest, GroupsAndThePointersPlacesAreTestedStrictly) {
    MiniGameHarness harness;
    TemplateProbeGame* game = Make(harness, DrawScene());
    ASSERT_NE(game, nullptr);
    std::vector<TSpriteStates>& sprites = game->words.Sprites_Desc_States;
    // Every sprite starts solved, its paint equal to its need_state, so each true below comes from
    // a change made here.
    for (TSpriteStates& s : sprites) s.paint = s.need_state = 2;
    sprites[1].mutex = sprites[2].mutex = 6;
    EXPECT_FALSE(HasUnsolvedSpriteOfMutex(*game, 6));
    // One sprite off its need_state, 3 against 2, makes the whole group unsolved, even though this
    // sprite is hidden.
    sprites[2].paint = 3;
    EXPECT_TRUE(HasUnsolvedSpriteOfMutex(*game, 6));
    EXPECT_FALSE(HasUnsolvedSpriteOfMutex(*game, 1));
    sprites[0].mutex = 0;
    // Sprite 0 is now clearly unsolved, 5 against 2, yet a mutex of 0 does not count as a group
    // and the answer stays false.
    sprites[0].paint = 5;
    EXPECT_FALSE(HasUnsolvedSpriteOfMutex(*game, 0));

    // The play area: origin (300, 200) + (10, 20), 100 x 50, edges outside.
    game->words.gun_delta_pos = {10, 20};
    game->words.arroy_pos = {100, 50};
    struct Case {
        engVector at;
        bool inside;
    } cases[] = {{{311, 221}, true}, {{310, 230}, false}, {{410, 230}, false}, {{409.9f, 269.9f}, true},
                 {{350, 270}, false}};
    // The sides lie at x 310 and 410 and at y 220 and 270. A point at x 310 is on the edge and so
    // outside, while 409.9 is still inside.
    for (const Case& c : cases) EXPECT_EQ(IsInPlayArea(*game, c.at), c.inside) << c.at.x << ", " << c.at.y;

    // The block rectangle counts only in progress state 1 and with "fire_position" x above 0.
    const int number = game->GetGameNumber();
    game->words.fire_position = {100, 100};
    game->words.back_fx_up_pos = {200, 150};
    // At most four tries, so the test cannot hang if the progress does not move; the assertion
    // after it then reports the state reached.
    for (int guard = 0; GetGameState(number) < 1 && guard < 4; ++guard) IncrementGameState(number, true);
    ASSERT_EQ(GetGameState(number), 1);
    harness.move(150, 120);
    EXPECT_TRUE(IsPointerInBlockRect(*game));
    // x 100 lies on the left side itself, which counts as outside.
    harness.move(100, 120);
    EXPECT_FALSE(IsPointerInBlockRect(*game));
    // Back to a place that was inside, so the next false can come only from the x of 0.
    harness.move(150, 120);
    game->words.fire_position.x = 0;
    EXPECT_FALSE(IsPointerInBlockRect(*game));
    // The rectangle is made valid again, so that the further progress step alone explains the last
    // false.
    game->words.fire_position.x = 100;
    IncrementGameState(number, true);
    EXPECT_FALSE(IsPointerInBlockRect(*game));
}

TEST_F(TemplateBodiesTest, TheHoverLooksLightTheRecordUnderThePointerAndPutBackTheOneLeftBelowImageThree) {
    MiniGameHarness harness;
    TemplateProbeGame* game = Make(harness, DescriptionOf({SpriteOf(1, 1, {0, 0}, {"spt_a", "spt_a", "spt_b", "spt_c"}),
                                                           SpriteOf(2, 0, {40, 0}, {"spt_a", "spt_a", "spt_b", "spt_c"})}));
    ASSERT_NE(game, nullptr);
    // References into the game's list, good only while no record is added or removed.
    TSpriteStates& piece = game->words.Sprites_Desc_States[0];
    TSpriteStates& scenery = game->words.Sprites_Desc_States[1];
    // The caller keeps this between steps; the helper reads it to find the record just left and
    // writes the new one.
    TSpriteStates* last = nullptr;
    // The answer is true only when a left record is put back, so lighting one up gives false.
    EXPECT_FALSE(StepHoverImages(*game, &piece, last));
    EXPECT_EQ(piece.m_nImage, 2);
    EXPECT_EQ(last, &piece);
    EXPECT_FALSE(StepHoverImages(*game, &piece, last)) << "still under the pointer";
    EXPECT_TRUE(StepHoverImages(*game, nullptr, last));
    EXPECT_EQ(piece.m_nImage, 1);
    EXPECT_EQ(last, nullptr);
    // Image 3 and above stay when the pointer leaves; a record without a "mutex" takes no look.
    game->SetSpriteImage(&piece, 3);
    // Set by hand, as if the step before had ended on the piece.
    last = &piece;
    EXPECT_FALSE(StepHoverImages(*game, &scenery, last));
    EXPECT_EQ(piece.m_nImage, 3);
    EXPECT_EQ(scenery.m_nImage, 0);
    // The scenery is remembered although it took no look.
    EXPECT_EQ(last, &scenery);
}

}  // namespace
