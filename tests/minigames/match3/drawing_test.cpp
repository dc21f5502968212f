// The board's drawing through the recording device: one frame's order (the effect under the board,
// cell backs with layer animations and the hint, pieces, frame, arrows, the effect over it), the
// arrows' looks, the gun and the divider, the piece alpha of a dragged line and of alpha cells, a
// piece drawn on both sides of the edge it crosses, and the find counters' fill.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/DebugDraw.h"
#include "engine/gfx/Sprite.h"
#include "flow/SceneScroll.h"
#include "tests/minigames/match3/Match3BoardFixture.h"

namespace {

using Rows = std::vector<std::string>;

// Every picture of these tests has its own texture width, which names it in the recorded draws.
enum DrawnWidth {
    kBack = 8, kCheck1 = 10, kCheck5 = 12, kBorder = 14, kDynamicBorder = 16, kArrow = 18, kArrowPressed = 20, kFill = 22,
    kCounterBack = 24, kFxUnder = 26, kFxOver = 28, kHint = 30, kLayer = 32, kGun = 34, kDivider = 36,
    kPiece = 64,
};

// Particles that draw a marker picture of their own, so they take their place among the draws.
struct MarkerParticles : FakeParticles {
    void RenderEmitter(int emitter) override {
        FakeParticles::RenderEmitter(emitter);
        if (auto marker = markers.find(emitter); marker != markers.end())
            RenderSprite(marker->second, 0, 0, 0, 1, 1, nullptr);
    }
    std::map<int, Sprite*> markers;
};

struct DrawnQuad {
    int width = 0;  // the texture's width
    float left = 0, top = 0, right = 0, bottom = 0;
    float texLeft = 0, texRight = 0, texTop = 0;
    uint32_t alpha = 0;
};

struct DrawingTest : Match3BoardFixture {
    void SetUp() override {
        Match3BoardFixture::SetUp();
        const std::pair<const char*, int> pictures[] = {
            {"back", kBack},       {"check1", kCheck1}, {"check5", kCheck5}, {"border", kBorder},   {"dynamic", kDynamicBorder},
            {"arrow", kArrow},     {"pressed", kArrowPressed}, {"fill", kFill}, {"counter", kCounterBack},
            {"under", kFxUnder},   {"over", kFxOver}};
        for (const auto& [name, width] : pictures) {
            const std::string path = std::string("Textures/") + name + ".png";
            WritePng(path, width, 20);
            HTEXTURE texture = engine->Texture_Load(path.c_str());
            ASSERT_NE(texture, nullptr) << name;
            sprites[name] = std::make_unique<Sprite>(texture, 0, 0, static_cast<float>(width), 20);
        }
        // The board's animations, beside the pieces' strip.
        std::string res = "Texture strip { filename = \"Textures/pieces.png\" }\n";
        for (const char* look : {"base", "sel", "over", "gone"}) {
            const int x = look[0] == 'b' ? 0 : look[0] == 's' ? 16 : look[0] == 'o' ? 32 : 48;
            // A piece's picture is centred on its position.
            res += std::string("Animation ") + look + " { texture = strip rect = " + std::to_string(x) +
                   ", 0, 16, 16 hotspot = 8, 8 frames = 1 fps = 10 mode = " + (look[0] == 'g' ? "NOLOOP" : "LOOP") +
                   " }\n";
        }
        std::string list = "<Animations>";
        const std::pair<const char*, int> animated[] = {{"hint", kHint}, {"layer", kLayer}, {"gun", kGun}, {"divider", kDivider}};
        for (const auto& [name, width] : animated) {
            WritePng(std::string("Textures/") + name + ".png", width, 20);
            res += std::string("Texture ") + name + "T { filename = \"Textures/" + name + ".png\" }\n";
            res += std::string("Animation ") + name + "A { texture = " + name + "T rect = 0, 0, " + std::to_string(width) +
                   ", 20 frames = 1 fps = 10 mode = LOOP }\n";
        }
        Write("board.res", res);
        for (const char* name : {"base", "sel", "over", "gone", "hintA", "layerA", "gunA", "divA"}) {
            const std::string part = std::string(name) == "divA" ? "dividerA" : name;
            Write(std::string(name) + ".xml", "<Animation><Resource path=\"board.res\"><part><name>" + part +
                                                  "</name></part></Resource></Animation>");
            list += std::string("<Animation><name>") + name + "</name><path>" + name + ".xml</path></Animation>";
        }
        Write("list.xml", list + "</Animations>");
        ASSERT_TRUE(GetAnimationManager().LoadAnimationList("list.xml"));
        particles.known = {"under", "over"};
    }
    void TearDown() override {
        ResetSceneScroll();
        Match3BoardFixture::TearDown();
    }
    // A board of those kinds and pieces with its pictures in place.
    void BuildDrawn(const Rows& kinds, const Rows& pieces, const Rows& hits = {},
                    const std::function<void(TWordsDesc&)>& change = {}) {
        TWordsDesc words = Words(kinds, hits);
        words.hint_anim = "hintA";
        words.back_translate_1 = "layerA";
        words.gun_anim = "gunA";
        words.divide_anim_arroy = "divA";
        words.back_fx = "under";
        words.back_fx_up = "over";
        if (change) change(words);
        board = std::make_unique<RecordingBoard>(&game);
        board->InitFromWords(words);
        board->backCounterSprite = sprites["back"].get();
        board->checkSprites[0] = sprites["check1"].get();
        board->borderSprite = sprites["border"].get();
        board->dynamicBorderSprite = sprites["dynamic"].get();
        board->CreateBackEffects();
        particles.markers = {{board->backFx, sprites["under"].get()}, {board->backFxUp, sprites["over"].get()}};
        Fill(pieces);
    }
    // The textured quads of one drawing of the board, in order.
    std::vector<DrawnQuad> Draw(bool interfacePass = false) {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        if (interfacePass) board->RenderInterface();
        else board->Render();
        engine->Gfx_EndScene();
        std::vector<DrawnQuad> quads;
        for (const RecordedDraw& draw : device->draws) {
            if (!draw.call.handle || draw.call.prim != PRIM_QUADS) continue;
            const int width = engine->Texture_GetWidth(draw.call.handle, true);
            for (size_t q = 0; q + 3 < draw.vertices.size(); q += 4) {
                DrawnQuad quad{width, 1e9f, 1e9f, -1e9f, -1e9f, 1e9f, -1e9f, 1e9f, draw.vertices[q].col >> 24};
                for (size_t k = q; k < q + 4; ++k) {
                    const Vertex& v = draw.vertices[k];
                    quad.left = std::min(quad.left, v.x), quad.right = std::max(quad.right, v.x);
                    quad.top = std::min(quad.top, v.y), quad.bottom = std::max(quad.bottom, v.y);
                    quad.texLeft = std::min(quad.texLeft, v.tx), quad.texRight = std::max(quad.texRight, v.tx);
                    quad.texTop = std::min(quad.texTop, v.ty);
                }
                quads.push_back(quad);
            }
        }
        return quads;
    }
    static std::vector<size_t> Where(const std::vector<DrawnQuad>& quads, int width) {
        std::vector<size_t> at;
        for (size_t k = 0; k < quads.size(); ++k)
            if (quads[k].width == width) at.push_back(k);
        return at;
    }

    MarkerParticles particles;
    std::map<std::string, std::unique_ptr<Sprite>> sprites;
};

TEST_F(DrawingTest, OneFrameDrawsBacksLayersAndHintBeforeThePiecesWithTheEffectsUnderAndOverTheBoard) {
    BuildDrawn({"141", "121", "111"}, {"RGB", "GBR", "BRG"}, {"010", "020", "000"});
    board->PlayLayerAnimation(board->IndexOf(1, 0));
    board->hintPair[0] = board->IndexOf(0, 0), board->hintPair[1] = board->IndexOf(2, 2);
    board->scrollArrows[0] = {sprites["arrow"].get(), sprites["pressed"].get(), {10, 300}};
    board->scrollArrows[1] = {sprites["arrow"].get(), sprites["pressed"].get(), {500, 10}};
    GetSceneScroll().offset = {0, -10};  // the scene can scroll up, not left
    board->UpdateBackEffects(1);
    const std::vector<DrawnQuad> quads = Draw();
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads.front().width, kFxUnder);
    EXPECT_EQ(quads.back().width, kFxOver);
    const auto backs = Where(quads, kBack), checks = Where(quads, kCheck1), layers = Where(quads, kLayer),
               hints = Where(quads, kHint), pieces = Where(quads, kPiece), borders = Where(quads, kBorder),
               dynamic = Where(quads, kDynamicBorder), arrows = Where(quads, kArrow);
    EXPECT_EQ(backs.size(), 8u);   // plain and covered cells
    EXPECT_EQ(checks.size(), 1u);  // the layer under a free piece, one hit left
    EXPECT_EQ(layers.size(), 1u);
    EXPECT_EQ(hints.size(), 2u);
    ASSERT_EQ(pieces.size(), 9u);
    for (const auto* group : {&backs, &checks, &layers, &hints}) EXPECT_LT(group->back(), pieces.front());
    ASSERT_EQ(dynamic.size(), 1u);
    ASSERT_EQ(borders.size(), 1u);
    EXPECT_GT(dynamic[0], pieces.back());
    EXPECT_GT(borders[0], dynamic[0]);
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_GT(arrows[0], borders[0]);
    // The arrow toward a side that cannot scroll is drawn at half alpha.
    EXPECT_EQ(quads[arrows[0]].alpha, 0x80u);
    EXPECT_EQ(quads[arrows[1]].alpha, 0xFFu);
    // Each hint picture stands on its cell's corner.
    EXPECT_FLOAT_EQ(quads[hints[0]].left, kLeft);
    EXPECT_FLOAT_EQ(quads[hints[1]].left, kLeft + 2 * kCell);
}

TEST_F(DrawingTest, ALayerUnderAFreePieceShowsItsHitsUpToFiveTurnedWithTheBoardAndItsPlainBackUnturnedOnceSpent) {
    // Hits left: 5, 6, 0 and 1, on a board a quarter turn round.
    BuildDrawn({"4444"}, {"RGBY"}, {"5601"});
    board->checkSprites[4] = sprites["check5"].get();
    board->angle = board->targetAngle = 1.5707964f;
    const auto quads = Draw();
    const auto backs = Where(quads, kBack), fives = Where(quads, kCheck5), ones = Where(quads, kCheck1);
    ASSERT_EQ(fives.size(), 1u);
    ASSERT_EQ(ones.size(), 1u);
    ASSERT_EQ(backs.size(), 1u);  // six hits left show no back at all
    // Every picture is 20 high: turned it lies 20 wide; the back, 8 wide, stands unturned.
    EXPECT_NEAR(quads[fives[0]].right - quads[fives[0]].left, 20, 0.01f);
    EXPECT_NEAR(quads[ones[0]].right - quads[ones[0]].left, 20, 0.01f);
    EXPECT_NEAR(quads[backs[0]].right - quads[backs[0]].left, 8, 0.01f);
    EXPECT_NEAR(quads[backs[0]].bottom - quads[backs[0]].top, 20, 0.01f);
}

TEST_F(DrawingTest, AnArrowShowsPressedOnlyWhileHeldOverItAndItsSideCanScroll) {
    BuildDrawn({"11"}, {"RG"});
    board->scrollArrows[0] = {sprites["arrow"].get(), sprites["pressed"].get(), {10, 300}};
    board->scrollArrows[1] = {sprites["arrow"].get(), sprites["pressed"].get(), {500, 10}};
    GetSceneScroll().offset = {0, -10};
    struct Case {
        engVector mouse;
        bool down;
        int leftWidth, upWidth;
        bool held;
    };
    const Case cases[] = {
        {{505, 15}, true, kArrow, kArrowPressed, true},
        {{505, 15}, false, kArrow, kArrow, false},
        {{15, 305}, true, kArrow, kArrow, true},  // held over the blocked arrow: it stays plain
        {{300, 300}, true, kArrow, kArrow, false},
    };
    for (const Case& c : cases) {
        board->SetInput({c.mouse, c.down, false, false});
        const auto quads = Draw();
        std::vector<int> arrows;
        for (const DrawnQuad& quad : quads)
            if (quad.width == kArrow || quad.width == kArrowPressed) arrows.push_back(quad.width);
        EXPECT_EQ(arrows, (std::vector<int>{c.leftWidth, c.upWidth})) << c.mouse.x;
        EXPECT_EQ(board->IsInputHeld(), c.held) << c.mouse.x;
    }
}

TEST_F(DrawingTest, TheGunAndItsShotAndTheDividerAreDrawnOverThePieces) {
    BuildDrawn({"11", "11"}, {"RG", ".."}, {}, [](TWordsDesc& w) {
        w.gun_delta_pos = {0, 50};
        w.arroy_pos = {300, 400};
    });
    board->mode = kModeGun;
    board->refillPasses = 0;
    for (int i = 0; i < 120 && !board->shot; ++i) Frame(Centre(1, 1), false);
    ASSERT_NE(board->shot, nullptr);
    board->dividerAlpha = 100;
    board->scroll = {20, 0};  // the board's scroll moves the gun's drawing
    const auto quads = Draw();
    const auto pieces = Where(quads, kPiece), guns = Where(quads, kGun), dividers = Where(quads, kDivider);
    ASSERT_EQ(pieces.size(), 3u);  // two on the board and the loaded shot
    ASSERT_EQ(guns.size(), 1u);
    ASSERT_EQ(dividers.size(), 1u);
    EXPECT_GT(dividers[0], pieces[1]);
    EXPECT_GT(guns[0], dividers[0]);
    EXPECT_GT(pieces[2], guns[0]);
    EXPECT_EQ(quads[dividers[0]].alpha, 100u);
    EXPECT_FLOAT_EQ(quads[dividers[0]].left, 300);
    EXPECT_FLOAT_EQ(board->gunPosition.x, Centre(1, 1).x);
    EXPECT_FLOAT_EQ(board->gunPosition.y, Centre(1, 1).y + 50);
    EXPECT_FLOAT_EQ(quads[guns[0]].left, Centre(1, 1).x - 20);
    // Without the divider's alpha it is not drawn.
    board->dividerAlpha = 0;
    EXPECT_TRUE(Where(Draw(), kDivider).empty());
}

TEST_F(DrawingTest, ADraggedLineLeavesTheRestDimmedAndItsPieceOverTheEdgeIsDrawnOnBothSides) {
    BuildDrawn({"111", "111"}, {"RGB", "GBR"});
    board->mode = kModeStretch;
    board->noSpawn = true;
    const engVector from = Centre(0, 0);
    Frame(from, false);
    Frame(from, true);
    Frame(from + engVector{9, 0}, true);
    Frames(30, from + engVector{29, 0}, true);  // 20 pixels on: the last piece wraps to the left edge
    ASSERT_EQ(board->lineState, 1);
    ASSERT_LT(board->pieceAlpha, 230);
    const auto quads = Draw();
    std::vector<DrawnQuad> rowPieces, restPieces;
    for (const DrawnQuad& quad : quads) {
        if (quad.width != kPiece) continue;
        (quad.top < kTop + kCell - 1 ? rowPieces : restPieces).push_back(quad);
    }
    ASSERT_EQ(rowPieces.size(), 4u);
    ASSERT_EQ(restPieces.size(), 3u);
    for (const DrawnQuad& quad : rowPieces) EXPECT_EQ(quad.alpha, 255u);
    for (const DrawnQuad& quad : restPieces) EXPECT_EQ(quad.alpha, static_cast<uint32_t>(board->pieceAlpha));
    // Two halves of one frame: one inside the left edge, one inside the right edge.
    std::vector<DrawnQuad> halves;
    for (const DrawnQuad& quad : rowPieces)
        if (quad.texRight - quad.texLeft < 0.2f) halves.push_back(quad);
    ASSERT_EQ(halves.size(), 2u);
    for (const DrawnQuad& half : halves) EXPECT_NEAR(half.texRight - half.texLeft, 8.0f / 64, 1e-4f);
    std::sort(halves.begin(), halves.end(), [](const DrawnQuad& a, const DrawnQuad& b) { return a.left < b.left; });
    EXPECT_GE(halves[0].left, kLeft - 0.5f);
    EXPECT_LE(halves[1].right, kLeft + 3 * kCell + 0.5f);
    EXPECT_GT(halves[1].left, kLeft + 2 * kCell);
}

TEST_F(DrawingTest, PiecesOnAlphaCellsShowAtHalfAlphaUnlessCtrlIsHeld) {
    BuildDrawn({"11"}, {"RG"}, {}, [](TWordsDesc& w) { w.alpha_matrix = "1 0"; });
    for (bool ctrl : {false, true}) {
        board->SetInput({{900, 700}, false, false, ctrl});
        const auto pieces = Where(Draw(), kPiece);
        ASSERT_EQ(pieces.size(), 2u);
        const auto quads = Draw();
        std::vector<uint32_t> alphas;
        for (const DrawnQuad& quad : quads)
            if (quad.width == kPiece) alphas.push_back(quad.alpha);
        EXPECT_EQ(alphas, (std::vector<uint32_t>{ctrl ? 255u : 128u, 255u})) << ctrl;
        EXPECT_EQ(At(0, 0)->GetAlpha(), 255);  // the piece's own alpha is left as it was
    }
}

TEST_F(DrawingTest, AFindCounterFillsFromTheBottomByFoundOverNeededAndFullWhenNothingIsNeeded) {
    BuildDrawn({"11"}, {"RG"}, {}, [](TWordsDesc& w) {
        w.find_counters_interface_pos = {{{600, 50}, -1, "red", 0}, {{700, 50}, -1, "nothing", 1}};
    });
    board->findCounterViews = {{sprites["counter"].get(), sprites["fill"].get()},
                               {sprites["counter"].get(), sprites["fill"].get()}};
    struct Case {
        int found, needed;
        float height;  // of the fill drawn; 0 none
    };
    const Case cases[] = {{1, 4, 5}, {2, 4, 10}, {4, 4, 20}, {6, 4, 20}, {0, 4, 0}, {0, 0, 20}, {3, 0, 20}};
    for (const Case& c : cases) {
        board->findCounters = {{"red", {c.found, c.needed}}};
        const auto quads = Draw(true);
        const auto backs = Where(quads, kCounterBack), fills = Where(quads, kFill);
        ASSERT_EQ(backs.size(), 1u);  // the second item names no counter
        EXPECT_FLOAT_EQ(quads[backs[0]].top, 50);
        ASSERT_EQ(fills.size(), c.height > 0 ? 1u : 0u) << c.found << "/" << c.needed;
        if (fills.empty()) continue;
        const DrawnQuad& fill = quads[fills[0]];
        EXPECT_FLOAT_EQ(fill.bottom, 70) << c.found << "/" << c.needed;
        EXPECT_FLOAT_EQ(fill.bottom - fill.top, c.height) << c.found << "/" << c.needed;
        EXPECT_NEAR(fill.texTop, (20 - c.height) / 20, 1e-4f);
    }
    // The sprite's own rectangle is back afterwards.
    EXPECT_FLOAT_EQ(sprites["fill"]->height, 20);
    EXPECT_FLOAT_EQ(sprites["fill"]->texY, 0);
}

}  // namespace
