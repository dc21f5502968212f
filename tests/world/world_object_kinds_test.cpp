// The movie, animated and match-3 kinds of world object over real declared movies and frame
// animations drawn to the recording device: playing and replacing a movie, the modes of the
// animation lists, the start delay, the match-3 piece's mode rules, counter sounds, hover zoom,
// return to its base look, its board hooks and its clipped drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>

#include "flow/FlowGlobals.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "flow/SceneScroll.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeMedia.h"
#include "tests/world/movie_fixture.h"
#include "world/AnimWorldObject.h"
#include "world/AnimationManager.h"
#include "world/Match3WorldObject.h"
#include "world/MovieWorldObject.h"
#include "world/ObjectLoading.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

// The location's answers a piece asks for: the board's deletion flag and the pieces the board was
// told about.
struct KindsPlayHost : NullPlayHost {
    KindsPlayHost() { SetPlayHost(this); }
    ~KindsPlayHost() override { SetPlayHost(nullptr); }
    bool Match3BoardDeletesPieces(CBaseGame*) override { return deletes; }
    void Match3PieceDestroyed(CBaseGame* board, CWorldObject* piece) override { destroyed.push_back(piece); }
    bool deletes = true;
    std::vector<CWorldObject*> destroyed;
};

struct FakeBoard : FakeGame {
    bool IsMatch3Board() override { return true; }
};

struct KindsTest : MovieFixture {
    void SetUp() override {
        MovieFixture::SetUp();
        GetMediaServices().movies = &manager;
        // Each animation on a strip of its own, told apart in the drawing by the strip's width:
        // "a" to "g" loop four frames, "one" plays two once; the frames are 16 x 16.
        std::string res, list = "<Animations>";
        int width = 64;
        for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "one"}) {
            const std::string n = name, frames = n == "one" ? "2" : "4", mode = n == "one" ? "NOLOOP" : "LOOP";
            if (n == "one") width = 48;
            WritePng("Textures/" + n + ".png", width, 16);
            stripNames_[width] = n;
            res += "Texture strip_" + n + " { filename = \"Textures/" + n + ".png\" }\n" + "Animation anim_" + n +
                   " { texture = strip_" + n + " rect = 0, 0, 16, 16 frames = " + frames + " fps = 10 mode = " + mode +
                   " }\n";
            Write(n + ".xml", "<Animation><Resource path=\"anims.res\"><part><name>anim_" + n + "</name></part>"
                              "</Resource></Animation>");
            list += "<Animation><name>" + n + "</name><path>" + n + ".xml</path></Animation>";
            width += 16;
        }
        Write("anims.res", res);
        Write("list.xml", list + "</Animations>");
        ASSERT_TRUE(GetAnimationManager().LoadAnimationList("list.xml"));
    }
    void TearDown() override {
        g_pMainGame = nullptr;
        GetWorldObjectRegistry().ReleaseAll();
        GetAnimationManager().UnloadAll();
        GetMediaServices().movies = nullptr;
        MovieFixture::TearDown();
    }
    static TWorldAnimBind Bind(const std::string& mode, std::vector<std::string> first,
                               std::vector<std::string> second = {}) {
        return {mode, std::move(first), std::move(second)};
    }
    // Draws inside one scene and answers the textured quads as (left, top, right, bottom).
    template <class Fn>
    std::vector<std::array<float, 4>> Quads(Fn&& draw) {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        draw();
        engine->Gfx_EndScene();
        std::vector<std::array<float, 4>> out;
        for (const RecordedDraw& d : device->draws)
            for (size_t i = 0; i + 3 < d.vertices.size(); i += 4) {
                if (d.call.texture == 0) continue;
                std::array<float, 4> q{1e9f, 1e9f, -1e9f, -1e9f};
                for (size_t k = i; k < i + 4; ++k) {
                    q[0] = std::min(q[0], d.vertices[k].x), q[1] = std::min(q[1], d.vertices[k].y);
                    q[2] = std::max(q[2], d.vertices[k].x), q[3] = std::max(q[3], d.vertices[k].y);
                }
                out.push_back(q);
            }
        return out;
    }
    // The animation frames a draw shows, layer by layer in drawing order: the animation's name and
    // its frame.
    struct ShownFrame {
        std::string name;
        int frame = -1;
        bool operator==(const ShownFrame& o) const { return name == o.name && frame == o.frame; }
        friend void PrintTo(const ShownFrame& f, std::ostream* os) { *os << f.name << " frame " << f.frame; }
    };
    template <class Fn>
    std::vector<ShownFrame> ShownDuring(Fn&& draw) {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        draw();
        engine->Gfx_EndScene();
        std::vector<ShownFrame> out;
        for (const RecordedDraw& d : device->draws)
            for (size_t i = 0; i + 3 < d.vertices.size(); i += 4) {
                if (!d.call.handle) continue;
                const int width = engine->Texture_GetWidth(d.call.handle, true);
                auto it = stripNames_.find(width);
                out.push_back({it == stripNames_.end() ? "?" : it->second,
                               static_cast<int>(std::lround(d.vertices[i].tx * static_cast<float>(width) / 16))});
            }
        return out;
    }
    std::vector<ShownFrame> Shown(CWorldObject& object) {
        return ShownDuring([&] { object.Render(); });
    }
    // The names of the animations a draw of the object shows.
    std::vector<std::string> ShownNames(CWorldObject& object) {
        std::vector<std::string> names;
        for (const ShownFrame& f : Shown(object)) names.push_back(f.name);
        return names;
    }
    // Every vertex a draw of the object sends: where it lands and what part of its texture it shows.
    std::vector<std::array<float, 4>> DrawnVertices(CWorldObject& object) {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        object.Render();
        engine->Gfx_EndScene();
        std::vector<std::array<float, 4>> out;
        for (const RecordedDraw& d : device->draws)
            for (const Vertex& v : d.vertices) out.push_back({v.x, v.y, v.tx, v.ty});
        return out;
    }

    std::map<int, std::string> stripNames_;

    THidingObjectDesc desc;
    FakeSoundService sound;
};

// ---------------------------------------------------------------- movie object

TEST_F(KindsTest, AMovieObjectPlaysADeclaredMovieAtItsPositionAndAnUndeclaredOneLeavesNothing) {
    WritePng("pic.png", 4, 4);
    Declare("clip", "<life_time>9</life_time>" +
                        Layers(Layer("<resource>pic.png</resource><alpha_enable_coeff>5000</alpha_enable_coeff>" +
                                     Point("create_position", 10, 20))));
    CMovieWorldObject object;
    object.SetPosition(100, 50);
    EXPECT_FALSE(object.PlayMovie("missing"));
    std::string name;
    object.GetMovieName(name);
    EXPECT_EQ(name, "missing");
    EXPECT_EQ(object.GetPlayer(), nullptr);
    object.Update(0.25f);
    EXPECT_TRUE(Quads([&] { object.Render(); }).empty());
    EXPECT_FALSE(object.InitFromDescription(&desc));

    ASSERT_TRUE(object.PlayMovie("clip"));
    object.Update(0.25f);
    const auto quads = Quads([&] { object.Render(); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0][0], 110);
    EXPECT_FLOAT_EQ(quads[0][1], 70);
    EXPECT_EQ(object.GetMovieParams(), object.GetMovieParams());
    object.ReleaseResources();
    EXPECT_EQ(object.GetPlayer(), nullptr);
    EXPECT_EQ(manager.LiveNames().size(), 0u);
}

TEST_F(KindsTest, ASecondPlayMovieDestroysTheFirstPlayerThroughTheManager) {
    Declare("first", "<life_time>9</life_time>");
    Declare("second", "<life_time>9</life_time>");
    {
        CMovieWorldObject object;
        ASSERT_TRUE(object.PlayMovie("first"));
        ASSERT_TRUE(object.PlayMovie("first"));
        EXPECT_EQ(manager.LiveNames().size(), 1u);
        ASSERT_TRUE(object.PlayMovie("second"));
        EXPECT_EQ(manager.FindMovie("first"), nullptr);
        EXPECT_EQ(manager.FindMovie("second"), object.GetPlayer());
        EXPECT_FALSE(object.PlayMovie("missing"));  // the old player goes even when the new one fails
        EXPECT_EQ(manager.LiveNames().size(), 0u);
        ASSERT_TRUE(object.PlayMovie("second"));
    }
    EXPECT_EQ(manager.LiveNames().size(), 0u);  // the destructor lets go of it too
}

TEST_F(KindsTest, TheRepeatFlagReplaysTheMovieFromARewind) {
    Declare("r", "<life_time>0.5</life_time>");
    CMovieWorldObject object;
    object.loop = true;
    ASSERT_TRUE(object.PlayMovie("r"));
    auto* player = static_cast<CMoviePlayer*>(object.GetPlayer());
    EXPECT_TRUE(player->IsRepeating());
    for (int i = 0; i < 6; ++i) object.Update(0.25f);
    EXPECT_FALSE(player->IsFinished());
    EXPECT_EQ(object.GetPlayer(), player);  // rewound, not rebuilt

    CMovieWorldObject once;
    ASSERT_TRUE(once.PlayMovie("r"));
    for (int i = 0; i < 6; ++i) once.Update(0.25f);
    EXPECT_TRUE(once.GetPlayer()->IsFinished());
}

TEST_F(KindsTest, TheFactoryMakesTheMovieKindWithItsRepeatFlag) {
    ClearWorldObjectKinds();
    RegisterMovieWorldObjectKind();
    RegisterAnimWorldObjectKind();
    RegisterMatch3WorldObjectKind();
    Declare("clip", "<life_time>9</life_time>");
    FakeGame game;
    GameEntry* entry = GetWorldObjectRegistry().RegisterGame(0, 0, 800, 600, &game);
    CWorldObject* object = CreateObject("clip", 3, entry, 2, true);
    ASSERT_NE(dynamic_cast<CMovieWorldObject*>(object), nullptr);
    EXPECT_TRUE(static_cast<CMoviePlayer*>(static_cast<CMovieWorldObject*>(object)->GetPlayer())->IsRepeating());
    GetWorldObjectRegistry().RemoveGame(&game);
    ClearWorldObjectKinds();
}

// ---------------------------------------------------------------- animated object

TEST_F(KindsTest, WithoutAShownModeBothLayersStayEmptyAndNothingIsDrawn) {
    desc.animation_descs = {Bind("fall", {"a"}, {"b"}), Bind("base_default", {"c"})};
    CAnimWorldObject object;
    EXPECT_FALSE(object.InitFromDescription(&desc));
    object.Update(0.1f);
    EXPECT_TRUE(Quads([&] { object.Render(); }).empty());
    EXPECT_FALSE(object.InitFromDescription(nullptr));
}

TEST_F(KindsTest, ModesSharingAnAnimationShareOneInstanceReleasedOnce) {
    desc.animation_descs = {Bind("idle", {"a"}, {"b"}), Bind("over", {"a"}, {"b"}), Bind("selected", {"c"})};
    {
        CAnimWorldObject object;
        ASSERT_TRUE(object.InitFromDescription(&desc));
        ASSERT_FALSE(Shown(object).empty());
        EXPECT_EQ(Shown(object)[0].name, "c") << "the last shown mode wins";
        EXPECT_EQ(GetAnimationManager().InstanceCount(), 3u) << "idle and over share theirs";
        object.BuildAnimations();  // a rebuild releases the old instances first
        EXPECT_EQ(GetAnimationManager().InstanceCount(), 3u);
    }
    EXPECT_EQ(GetAnimationManager().InstanceCount(), 0u);
    for (const char* name : {"a", "b", "c"}) EXPECT_EQ(GetAnimationManager().FindDecl(name)->uses, 0) << name;
}

TEST_F(KindsTest, AStartDelayHoldsTheFirstFrameAndBothLayersDrawAtTheScrolledPosition) {
    GetSceneScroll().offset = {30, 5};
    desc.animation_descs = {Bind("idle", {"a"}, {"b"})};
    CAnimWorldObject object;
    ASSERT_TRUE(object.InitFromDescription(&desc));
    object.SetKindValue2(2);
    object.SetKindValue1(0.5f);
    EXPECT_FLOAT_EQ(object.GetKindValue2(), 2);
    EXPECT_FLOAT_EQ(object.GetKindValue1(), 0.5f);
    for (int i = 0; i < 19; ++i) object.Update(0.1f);
    EXPECT_EQ(Shown(object), (std::vector<ShownFrame>{{"a", 0}, {"b", 0}})) << "held on the first frame";
    EXPECT_EQ(object.Phase(), 0);
    for (int i = 0; i < 4; ++i) object.Update(0.1f);
    EXPECT_EQ(object.Phase(), 1);
    ASSERT_FALSE(Shown(object).empty());
    EXPECT_GT(Shown(object)[0].frame, 0);

    object.SetPosition(100, 50);
    object.animationOffset = {4, 6};
    const auto quads = Quads([&] { object.Render(); });
    ASSERT_EQ(quads.size(), 2u);
    for (const auto& q : quads) {
        EXPECT_FLOAT_EQ(q[0], 100 + 4 - 30);
        EXPECT_FLOAT_EQ(q[1], 50 + 6 + 5);
    }
    ResetSceneScroll();
}

// While the program draws games with their own alpha (the mini window shows), an animated object
// is drawn with at most the current game's alpha; otherwise with its own.
TEST_F(KindsTest, WhileGamesDrawWithTheirOwnAlphaTheObjectTakesAtMostTheCurrentGames) {
    desc.animation_descs = {Bind("idle", {"a"}, {"b"})};
    CAnimWorldObject object;
    ASSERT_TRUE(object.InitFromDescription(&desc));
    object.SetAlpha(200);
    FakeGame game;
    game.SetGameAlpha(90);
    g_pMainGame = &game;
    auto alphas = [&] {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        object.Render();
        engine->Gfx_EndScene();
        std::vector<uint32_t> out;
        for (const RecordedDraw& d : device->draws)
            if (d.call.texture != 0)
                for (const Vertex& v : d.vertices) out.push_back(v.col >> 24);
        return out;
    };
    struct Case {
        bool ownAlpha;
        float gameAlpha;
        uint32_t drawn;
    };
    for (const Case& c : {Case{false, 90, 200}, Case{true, 90, 90}, Case{true, 255, 200}}) {
        CSpriteWorldObject::GamesDrawOwnAlpha() = c.ownAlpha;
        game.SetGameAlpha(c.gameAlpha);
        const std::vector<uint32_t> drawn = alphas();
        ASSERT_EQ(drawn.size(), 8u) << "both layers";
        for (uint32_t a : drawn) EXPECT_EQ(a, c.drawn) << c.ownAlpha << " " << c.gameAlpha;
    }
    CSpriteWorldObject::GamesDrawOwnAlpha() = false;
    g_pMainGame = nullptr;
}

// ---------------------------------------------------------------- match-3 piece

struct Match3Test : KindsTest {
    void SetUp() override {
        KindsTest::SetUp();
        desc.animation_descs = {Bind("base_default", {"a"}, {"b"}), Bind("idle", {"c"}), Bind("over", {"d"}),
                                Bind("selected", {"e", "f"}, {"g"}), Bind("accepted", {"one"}),
                                Bind("fall", {"one"}), Bind("over_artefact", {"f"})};
    }
    std::unique_ptr<CMatch3WorldObject> MakePiece() {
        auto piece = std::make_unique<CMatch3WorldObject>();
        EXPECT_TRUE(piece->InitFromDescription(&desc));
        piece->idleMinimum = piece->idleMaximum = 1000;  // no idle variant unless a test asks
        piece->RollIdleTime();
        return piece;
    }
    int Sounds(const std::string& name) {
        int n = 0;
        for (const auto& c : sound.channels) n += c->name == name;
        return n;
    }
    // The layers of the piece's look (its own drawing, without the board's overlay queue that an
    // accepted or freed piece joins).
    std::vector<ShownFrame> Look(CMatch3WorldObject& p) {
        return ShownDuring([&] { p.CAnimWorldObject::Render(); });
    }
    // The animation the piece's first layer shows ("" for none).
    std::string FirstShown(CMatch3WorldObject& p) {
        const std::vector<ShownFrame> shown = Look(p);
        return shown.empty() ? "" : shown[0].name;
    }
};

TEST_F(Match3Test, ThePieceStartsOnItsBaseLookAndModeNamesMapToNumbers) {
    auto piece = MakePiece();
    EXPECT_EQ(piece->CurrentMode(), 0);
    EXPECT_EQ(ShownNames(*piece), (std::vector<std::string>{"a", "b"})) << "base_default's layers";
    const std::pair<const char*, int> names[] = {{"base_default", 0}, {"blocked_no_image_free", 11}, {"accepted", 12},
                                                 {"Idle", -1}, {"", -1}};
    for (const auto& [name, mode] : names) EXPECT_EQ(CMatch3WorldObject::ModeFromName(name), mode) << name;
}

TEST_F(Match3Test, SelectionPlaysItsCounterOnceAndRefusesIdleAndArtefactButNotHover) {
    auto piece = MakePiece();
    piece->SetMode(7);
    piece->SetMode(7);
    EXPECT_EQ(Sounds("select_counter"), 1);
    EXPECT_EQ(FirstShown(*piece), "e");
    for (int refused : {3, 6}) {
        piece->SetMode(refused);
        EXPECT_EQ(piece->CurrentMode(), 7) << refused;
    }
    EXPECT_EQ(Sounds("select_counter"), 1);
    piece->SetMode(4);
    EXPECT_EQ(piece->CurrentMode(), 4);
    EXPECT_TRUE(piece->IsHovered());
    EXPECT_EQ(Sounds("over_counter"), 1);
    piece->SetMode(4);  // already hovered: nothing changes
    EXPECT_EQ(Sounds("over_counter"), 1);
    piece->SetMode(0);
    EXPECT_FALSE(piece->IsHovered());
    // Mode 0 became the base mode: the next idle variant shows its idle look.
    piece->idleMinimum = piece->idleMaximum = 0.1f;
    piece->RollIdleTime();
    piece->Update(0.15f);
    EXPECT_EQ(FirstShown(*piece), "c");
}

TEST_F(Match3Test, AnAcceptedPieceRefusesEveryLaterModeFallIncluded) {
    auto piece = MakePiece();
    piece->SetMode(12);
    EXPECT_TRUE(piece->AcceptedSeen());
    EXPECT_EQ(Sounds("accepted_counter"), 1);
    EXPECT_EQ(FirstShown(*piece), "one");
    for (int mode : {5, 0, 4, 7, 13, 12}) {
        piece->SetMode(mode);
        EXPECT_EQ(piece->CurrentMode(), 12) << mode;
        EXPECT_EQ(FirstShown(*piece), "one") << mode;
    }
    EXPECT_EQ(Sounds("accepted_counter"), 1);
}

TEST_F(Match3Test, AVariantIndexPastTheListTakesTheLastAnimation) {
    // The index is kept as given (none below 0): the base look's idle variant that follows picks
    // its own look by it, from a list of six.
    for (TWorldAnimBind& bind : desc.animation_descs)
        if (bind.name == "idle") bind.states = {"a", "b", "c", "d", "g", "one"};
    struct Case {
        int index;
        const char* selected;
        const char* idle;
    };
    for (const Case& c : {Case{0, "e", "a"}, Case{1, "f", "b"}, Case{5, "f", "one"}, Case{-3, "e", "a"}}) {
        auto piece = MakePiece();
        piece->idleMinimum = piece->idleMaximum = 0.05f;
        piece->RollIdleTime();
        piece->SetMode(7, c.index);
        EXPECT_EQ(FirstShown(*piece), c.selected) << c.index;
        piece->SetMode(0);
        piece->SetMode(0, c.index);
        piece->Update(0.1f);
        EXPECT_EQ(FirstShown(*piece), c.idle) << c.index;
    }
    auto piece = MakePiece();
    EXPECT_EQ(piece->GetModeAnimation(9, 0, false), -1);  // no entry
    EXPECT_EQ(piece->GetModeAnimation(6, 0, true), -1);   // an empty second list
}

TEST_F(Match3Test, AHoveredPieceZoomsTo1Point1AndBackWhenTheHoverEnds) {
    auto piece = MakePiece();
    piece->SetMode(4);
    for (int i = 0; i < 60; ++i) piece->Update(1.0f / 30);
    EXPECT_FLOAT_EQ(piece->GetDrawScale(), CMatch3WorldObject::kHoverScale);
    const auto quads = Quads([&] { piece->Render(); });
    ASSERT_FALSE(quads.empty());
    EXPECT_NEAR(quads[0][2] - quads[0][0], 16 * 1.1f, 1e-3);
    piece->ClearOver();
    for (int i = 0; i < 60; ++i) piece->Update(1.0f / 30);
    EXPECT_FLOAT_EQ(piece->GetDrawScale(), 1);
    piece->SetScale(2, 2);  // a piece larger than 1 never zooms
    piece->SetMode(0);
    piece->SetMode(4);
    for (int i = 0; i < 60; ++i) piece->Update(1.0f / 30);
    EXPECT_FLOAT_EQ(piece->GetDrawScale(), 2);
}

TEST_F(Match3Test, AFallReturnsToTheBaseLookOnceBothLayersPlayedThrough) {
    auto piece = MakePiece();
    piece->SetMode(0);
    piece->SetMode(5);
    EXPECT_EQ(piece->CurrentMode(), 5);
    EXPECT_EQ(FirstShown(*piece), "one");
    piece->SetMode(4);  // refused while falling
    EXPECT_EQ(piece->CurrentMode(), 5);
    for (int i = 0; i < 10 && piece->CurrentMode() == 5; ++i) piece->Update(0.1f);
    EXPECT_EQ(piece->CurrentMode(), 0);
    EXPECT_EQ(FirstShown(*piece), "a");
}

// A layer counts as played through only on a frame after the start wait: on the frame the wait
// ends neither does, also not a second layer that wraps its loop then. After a fall the base look's
// layers (loops of four frames, 0.4 s) go on where they were left; its second layer, left on its
// last frame, wraps on the frame the wait ends and so counts only when it wraps again, four frames
// later, two after the first layer.
TEST_F(Match3Test, ALayerThatEndsOnTheFrameTheStartWaitEndsIsNotYetPlayedThrough) {
    desc.animation_descs = {Bind("base_default", {"a"}, {"b"}), Bind("fall", {"one"}, {"c"})};
    auto piece = MakePiece();
    piece->SetMode(0);
    for (int frame = 0; frame < 4; ++frame) piece->Update(0.1f);
    const std::vector<ShownFrame> look = Look(*piece);
    ASSERT_EQ(look.size(), 2u);
    ASSERT_EQ(look[1], (ShownFrame{"b", 3})) << "the base look's second layer on its last frame";
    piece->SetMode(5);
    for (int frame = 0; frame < 20 && piece->CurrentMode() == 5; ++frame) piece->Update(0.1f);
    ASSERT_EQ(piece->CurrentMode(), 0) << "the fall played through";
    std::vector<int> phases;  // 0 once both layers played through and the start wait began again
    for (int frame = 0; frame < 5; ++frame) {
        piece->Update(0.1f);
        phases.push_back(piece->Phase());
    }
    EXPECT_EQ(phases, (std::vector<int>{1, 1, 1, 1, 0}));
}

// The idle variant comes round every few seconds: a piece with an idle look shows it and returns to
// its base look; a piece that declares none keeps its base look and stays drawn.
TEST_F(Match3Test, TheIdleVariantShowsTheIdleLookOrKeepsTheBaseLookWhenNoneIsDeclared) {
    for (const bool declared : {true, false}) {
        SCOPED_TRACE(declared ? "idle declared" : "no idle look");
        if (!declared) desc.animation_descs.erase(desc.animation_descs.begin() + 1);
        auto piece = MakePiece();
        piece->idleMinimum = piece->idleMaximum = 0.5f;
        piece->RollIdleTime();
        piece->SetMode(0);
        bool sawIdle = false;
        for (int i = 0; i < 60; ++i) {
            piece->Update(0.1f);
            const std::string first = FirstShown(*piece);
            ASSERT_NE(first, "") << "after " << (i + 1) * 0.1f << " s";
            sawIdle = sawIdle || first != "a";
        }
        EXPECT_EQ(sawIdle, declared);
        EXPECT_FALSE(Quads([&] { piece->Render(); }).empty()) << "the piece is still drawn";
    }
}

TEST_F(Match3Test, AnAcceptedPieceIsQueuedForDeletionUnlessTheBoardKeepsItsPieces) {
    KindsPlayHost host;
    FakeBoard board;
    g_pMainGame = &board;
    for (bool deletes : {true, false}) {
        host.deletes = deletes;
        CMatch3WorldObject* piece = MakePiece().release();
        WorldObjectRef held(piece);
        GameEntry* entry = GetWorldObjectRegistry().RegisterGame(0, 0, 800, 600, &board);
        entry->objects.push_back(WorldObjectRef(piece));
        piece->SetMode(12);
        for (int i = 0; i < 10; ++i) piece->Update(0.1f);
        GetWorldObjectRegistry().UpdateObjects(0);  // the frame deletes what was queued
        EXPECT_EQ(!GetWorldObjectRegistry().ContainsObject(piece), deletes);
        GetWorldObjectRegistry().ReleaseAll();
        GetWorldObjectRegistry().UpdateObjects(0);  // the deletion list lets go too
        host.destroyed.clear();
        held.reset();
        EXPECT_EQ(host.destroyed, (std::vector<CWorldObject*>{piece})) << "the board hears of the piece's end";
    }
}

TEST_F(Match3Test, DrawClippedCutsTheSideOutsideTheBoardAndLeavesEveryRectangleAsItWas) {
    // A piece on a later frame, and its twin drawn before any clipping.
    auto onFrame = [&] {
        auto piece = MakePiece();
        piece->SetPosition(200, 100);
        piece->Update(0.15f);
        piece->Update(0.15f);
        return piece;
    };
    auto piece = onFrame();
    const std::vector<std::array<float, 4>> unclipped = DrawnVertices(*piece);
    ASSERT_EQ(unclipped.size(), 8u) << "both layers";
    struct Case {
        engVector direction;
        std::array<float, 4> quad;
    };
    const Case cases[] = {
        {{1, 0}, {204, 100, 216, 116}},       // moving right: the leading right part shows
        {{-1, 0}, {200, 100, 212, 116}},      // moving left: the left part shows
        {{0, 1}, {200, 108, 216, 116}},       // moving down
        {{0, -1}, {200, 100, 216, 108}},      // moving up
        {{0.005f, -1}, {200, 100, 216, 108}}, // a tiny x component is no direction
    };
    for (const Case& c : cases) {
        const float fy = 50, fx = 25;
        const auto quads = Quads([&] { piece->DrawClipped(fx, fy, c.direction); });
        ASSERT_EQ(quads.size(), 2u);
        for (const auto& q : quads)
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(q[k], c.quad[k], 1e-3) << c.direction.x << "," << c.direction.y;
        EXPECT_EQ(DrawnVertices(*piece), unclipped) << "the frames' rectangles are as they were";
    }
    // The visible strip keeps the texels it had in the whole frame.
    device->draws.clear();
    const auto whole = Quads([&] { piece->Render(); });
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(whole[0], (std::array<float, 4>{200, 100, 216, 116}));
    EXPECT_EQ(DrawnVertices(*onFrame()), unclipped) << "the declarations' rectangles too: a new piece is cut the same";

    // Without a first animation nothing is drawn and nothing changes.
    piece->SetMode(9);
    ASSERT_TRUE(Look(*piece).empty()) << "mode 9 has no animation";
    EXPECT_TRUE(Quads([&] { piece->DrawClipped(50, 50, {1, 1}); }).empty());
}

}  // namespace
