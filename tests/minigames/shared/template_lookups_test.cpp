// The template base's shared look-ups at a field origin of (300, 200) over overlapping, hidden,
// scenery, turned and nested sprites; the image-row selectors at the ends of the image list; a
// sprite's centre; children placed on their parents.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "flow/FlowGlobals.h"
#include "flow/GameCursor.h"
#include "tests/minigames/shared/TemplateProbe.h"

namespace {

using template_probe::DescriptionOf;
using template_probe::SpriteOf;
using template_probe::TemplateProbeGame;
using TemplateLookupsTest = template_probe::TemplateProbeTest;

constexpr float kQuarterTurn = 1.5707964f;

// 32 x 32 squares (the fixture's own pictures) with the hot spot at the top left; the bar 80 x 10.
TWordsDesc LookupScene() {
    TSpriteStates a = SpriteOf(1, 5, {0, 0});
    TSpriteStates b = SpriteOf(2, 7, {20, 0});
    TSpriteStates hidden = SpriteOf(3, 9, {100, 0});
    hidden.visible = false;
    TSpriteStates bar = SpriteOf(4, 120, {200, 0}, {"spt_bar"});
    bar.rotate = kQuarterTurn;
    TSpriteStates nested = SpriteOf(7, 8, {10, 50});  // on the hidden sprite: absolute (110, 50)
    nested.parent = 3;
    nested.rotate = kQuarterTurn;
    TSpriteStates scenery = SpriteOf(6, 0, {0, 0});
    return DescriptionOf({a, b, hidden, bar, nested, scenery});
}

TEST_F(TemplateLookupsTest, EachLookUpFindsTheTopmostSpriteOfItsKindAtAFieldOrigin) {
    MiniGameHarness harness;
    TemplateProbeGame* game = Make(harness, LookupScene(), {{"spt_bar", {80, 10, 0xFF8080FF}}});
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->m_vFieldOrigin, (engVector{300, 200}));
    using Lookup = std::function<TSpriteStates*(const engVector&)>;
    const std::vector<std::pair<const char*, Lookup>> lookups = {
        {"PickSpriteAt", [&](const engVector& p) { return game->PickSpriteAt(p); }},
        {"FindVisibleSpriteAt", [&](const engVector& p) { return game->FindVisibleSpriteAt(p); }},
        {"FindAnySpriteAt", [&](const engVector& p) { return game->FindAnySpriteAt(p); }},
        {"FindRotatedSpriteAt", [&](const engVector& p) { return game->FindRotatedSpriteAt(p); }},
        {"FindRotatedLowMutexSpriteAt", [&](const engVector& p) { return game->FindRotatedLowMutexSpriteAt(p); }},
        {"FindRotatedSpriteAtAny", [&](const engVector& p) { return game->FindRotatedSpriteAtAny(p); }},
        {"FindNestedSpriteAt", [&](const engVector& p) { return game->FindNestedSpriteAt(p); }},
        {"FindRotatedVisibleSpriteAt", [&](const engVector& p) { return game->FindRotatedVisibleSpriteAt(p); }},
        {"FindSpriteAtPixel", [&](const engVector& p) { return game->FindSpriteAtPixel(p); }},
    };
    // Points relative to the field origin; the id each look-up finds there, in the order above
    // (0: none).
    struct Case {
        engVector at;
        int ids[9];
    } cases[] = {
        // A alone under the scenery: only the look-ups of every sprite find the scenery.
        {{10, 10}, {1, 1, 6, 1, 1, 6, 1, 1, 1}},
        // A and B overlap: the later one wins.
        {{30, 10}, {2, 2, 6, 2, 2, 6, 2, 2, 2}},
        // The hidden sprite: found unless "visible" is asked.
        {{110, 10}, {3, 0, 3, 3, 3, 3, 3, 0, 3}},
        // The bar where it would lie unturned: the plain look-ups find it, the turned ones do not.
        {{240, 5}, {4, 4, 4, 0, 0, 0, 0, 0, 0}},
        // The bar as turned a quarter about its place; its "mutex" of 120 is not a low one.
        {{195, 40}, {0, 0, 0, 4, 0, 4, 4, 4, 4}},
        // The nested sprite turned about its absolute place, which the own-place turns miss.
        {{90, 70}, {0, 0, 0, 0, 0, 0, 7, 7, 0}},
        // Nothing there.
        {{500, 500}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        for (size_t i = 0; i < lookups.size(); ++i) {
            const TSpriteStates* found = lookups[i].second(game->m_vFieldOrigin + c.at);
            EXPECT_EQ(found ? found->id : 0, c.ids[i]) << lookups[i].first << " at " << c.at.x << ", " << c.at.y;
        }
}

TEST_F(TemplateLookupsTest, TheLowMutexLookUpTakesOneToNinetyNineOnly) {
    MiniGameHarness harness;
    TemplateProbeGame* game = Make(harness, LookupScene(), {{"spt_bar", {80, 10, 0xFF8080FF}}});
    ASSERT_NE(game, nullptr);
    TSpriteStates* a = game->GetSpriteById(1);
    const struct {
        int mutex;
        bool found;
    } cases[] = {{-1, false}, {0, false}, {1, true}, {99, true}, {100, false}};
    for (const auto& c : cases) {
        a->mutex = c.mutex;
        EXPECT_EQ(game->FindRotatedLowMutexSpriteAt(game->m_vFieldOrigin + engVector{10, 10}), c.found ? a : nullptr)
            << c.mutex;
    }
}

TEST_F(TemplateLookupsTest, AnEmptyListFindsNothing) {
    MiniGameHarness harness;
    TemplateProbeGame* game = Make(harness, DescriptionOf({}));
    ASSERT_NE(game, nullptr);
    const engVector at = game->m_vFieldOrigin;
    EXPECT_EQ(game->PickSpriteAt(at), nullptr);
    EXPECT_EQ(game->FindAnySpriteAt(at), nullptr);
    EXPECT_EQ(game->FindNestedSpriteAt(at), nullptr);
    EXPECT_EQ(game->FindSpriteAtPixel(at), nullptr);
}

TEST_F(TemplateLookupsTest, ImageSelectorsShiftByTheRowOfTheirKindAndRefuseAPlaceOutsideTheList) {
    MiniGameHarness harness;
    TSpriteStates sprite = SpriteOf(1, 100, {0, 0}, {"spt_0", "spt_1", "spt_2", "spt_3", "spt_4", "spt_5", "spt_6"});
    sprite.brush = 2;
    sprite.sequence = 3;
    TemplateProbeGame* game = Make(harness, DescriptionOf({sprite}));
    ASSERT_NE(game, nullptr);
    TSpriteStates* s = game->GetSpriteById(1);
    ASSERT_NE(s, nullptr);
    const std::vector<Sprite*> images = s->m_vImages[TSpriteStates::kStatesList];
    ASSERT_EQ(images.size(), 7u);
    using Selector = TSpriteStates* (CTemplateMiniGame::*)(TSpriteStates*, int);
    struct Case {
        const char* name;
        Selector select;
        int mutex, id, brush, index;
        int place;  // the image drawn afterwards (-1: unchanged)
    } cases[] = {
        {"shifted", &CTemplateMiniGame::SetSpriteImageIndex, 100, 1, 2, 1, 4},
        {"last place", &CTemplateMiniGame::SetSpriteImageIndex, 100, 1, 2, 3, 6},
        {"one past", &CTemplateMiniGame::SetSpriteImageIndex, 100, 1, 2, 4, -1},
        {"other mutex", &CTemplateMiniGame::SetSpriteImageIndex, 50, 1, 2, 1, 1},
        {"row 0 below the list", &CTemplateMiniGame::SetSpriteImageIndex, 100, 1, 0, 2, -1},
        {"negative", &CTemplateMiniGame::SetSpriteImageIndex, 7, 1, 2, -1, -1},
        {"mutex 50", &CTemplateMiniGame::SetSpriteImageIndexMutex50, 50, 1, 2, 2, 5},
        {"mutex 50, other", &CTemplateMiniGame::SetSpriteImageIndexMutex50, 100, 1, 2, 2, 2},
        {"id 1", &CTemplateMiniGame::SetSpriteImageIndexId1, 0, 1, 2, 0, 3},
        {"id 2", &CTemplateMiniGame::SetSpriteImageIndexId1, 0, 2, 2, 0, 0},
        {"mutex 10", &CTemplateMiniGame::SetRowImage, 10, 1, 2, 1, 4},
        {"mutex 10, other", &CTemplateMiniGame::SetRowImage, 100, 1, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s->m_vImages[TSpriteStates::kStatesList] = images;
        s->m_nImage = 9;
        s->mutex = c.mutex;
        s->id = c.id;
        s->brush = c.brush;
        EXPECT_EQ((game->*c.select)(s, c.index), s);
        if (c.place < 0) {
            EXPECT_EQ(s->m_vImages[TSpriteStates::kStatesList][0], images[0]);
            EXPECT_EQ(s->m_nImage, 9);
        } else {
            EXPECT_EQ(s->m_vImages[TSpriteStates::kStatesList][0], images[static_cast<size_t>(c.place)]);
            EXPECT_EQ(s->m_nImage, c.index);  // the index before the shift
        }
        EXPECT_EQ((game->*c.select)(nullptr, c.index), nullptr);
    }
}

TEST_F(TemplateLookupsTest, TheCentreAddsHalfTheShownPictureOnlyForAVisibleSprite) {
    MiniGameHarness harness;
    TemplateProbeGame* game =
        Make(harness, DescriptionOf({SpriteOf(1, 1, {10, 20}), SpriteOf(2, 1, {10, 20}, {"spt_round"})}),
             {{"spt_round", {30, 30, 0xFF00FF00, true}}});
    ASSERT_NE(game, nullptr);
    TSpriteStates* square = game->GetSpriteById(1);
    TSpriteStates* round = game->GetSpriteById(2);
    ASSERT_TRUE(square && round);
    EXPECT_EQ(game->GetSpriteCentre(nullptr), (engVector{0, 0}));
    EXPECT_EQ(game->GetSpriteCentre(square), (engVector{326, 236}));
    // A centred picture's hot spot is added as well.
    const Sprite* picture = round->m_vImages[TSpriteStates::kStatesList][0];
    EXPECT_EQ(game->GetSpriteCentre(round), (engVector{325 + picture->hotX, 235 + picture->hotY}));
    square->visible = false;
    EXPECT_EQ(game->GetSpriteCentre(square), (engVector{310, 220}));
}

TEST_F(TemplateLookupsTest, ChildrenTakeTheirParentsAngleAndAPointTurnedAboutIt) {
    MiniGameHarness harness;
    TSpriteStates parent = SpriteOf(1, 3, {50, 50});
    parent.rotate = 0.28f;
    TSpriteStates child = SpriteOf(2, 100, {0, 0});
    child.sequence = 3;
    TSpriteStates orphan = SpriteOf(3, 150, {0, 0});
    orphan.sequence = 99;
    TSpriteStates low = SpriteOf(4, 99, {0, 0});  // below 100: no child
    low.sequence = 3;
    TWordsDesc description = DescriptionOf({parent, child, orphan, low});
    description.arroy_rotation = 10;
    TemplateProbeGame* game = Make(harness, description);
    ASSERT_NE(game, nullptr);
    TSpriteStates* c = game->GetSpriteById(2);
    TSpriteStates* o = game->GetSpriteById(3);
    TSpriteStates* l = game->GetSpriteById(4);
    c->m_fTargetAngle = 0.5f;
    o->m_fAngle = l->m_fAngle = 2.0f;
    game->UpdateChildSprites(&TSpriteStates::m_fTargetAngle);
    EXPECT_FLOAT_EQ(c->m_fAngle, 0.78f);
    const engVector expected = CTemplateMiniGame::RotatePoint({50, 50}, {40, 50}, 0.78f);
    EXPECT_NEAR(c->need_position2.x, expected.x, 1e-4);
    EXPECT_NEAR(c->need_position2.y, expected.y, 1e-4);
    EXPECT_EQ(o->m_fAngle, 2.0f);
    EXPECT_EQ(l->m_fAngle, 2.0f);

    // Just past a whole turn the angle comes out just below 0, never below -0.01; under
    // "CheckButtonNeed" the parent's own "rotate" (degrees) is added.
    c->m_fTargetAngle = 6.0f;
    game->UpdateChildSprites(&TSpriteStates::m_fTargetAngle);
    EXPECT_NEAR(c->m_fAngle, 6.28f - 6.2831855f, 1e-5);
    EXPECT_GE(c->m_fAngle, -0.01f);
    game->words.CheckButtonNeed = true;
    c->m_fTargetAngle = 0.5f;
    game->UpdateChildSprites(&TSpriteStates::m_fTargetAngle);
    EXPECT_NEAR(c->m_fAngle, 0.78f + 0.28f * 3.1415927f / 180.0f, 1e-5);
}

TEST_F(TemplateLookupsTest, TheCursorOfASpriteGoesToTheGameTheLocationsGameAndTheScreen) {
    MiniGameHarness harness;
    TSpriteStates none = SpriteOf(1, 1, {0, 0});
    none.cursor = "no_cursor_of_that_name";
    TemplateProbeGame* game = Make(harness, DescriptionOf({none, SpriteOf(2, 1, {40, 0})}));
    ASSERT_NE(game, nullptr);
    // The location's running game takes the kind too.
    TemplateProbeGame main;
    CBaseGame* const location = g_pMainGame;
    g_pMainGame = &main;
    game->m_nCursorKind = main.cursor = 3;
    g_GameCursor.SetGameCursor(2);
    game->SetCursorFromSprite(game->GetSpriteById(1));
    g_pMainGame = location;
    EXPECT_EQ(game->m_nCursorKind, -1);
    EXPECT_EQ(main.cursor, -1);
    EXPECT_EQ(g_GameCursor.CurrentKind(), -1);
    // No sprite or no cursor name: nothing changes.
    game->m_nCursorKind = 3;
    game->SetCursorFromSprite(nullptr);
    game->SetCursorFromSprite(game->GetSpriteById(2));
    EXPECT_EQ(game->m_nCursorKind, 3);
}

TEST_F(TemplateLookupsTest, TheParticleServiceMakesEmittersOfTheFixturesDeclaredNamesAlone) {
    TWordsDesc description = DescriptionOf({SpriteOf(1, 1, {0, 0})});
    description.user_particle1 = "fx_declared";
    description.user_particle2 = "fx_unknown";
    MiniGameFixture fixture = template_fixture::Describe(description);
    fixture.emitters = {"fx_declared"};
    MiniGameHarness harness;
    TemplateProbeGame* game = Make(harness, fixture);
    ASSERT_NE(game, nullptr);
    EXPECT_GE(game->m_nUserEmitter1, 0);
    EXPECT_EQ(game->m_nUserEmitter2, -1);
}

}  // namespace
