/*
 * Checks the animated node and the sound, particle, movie and text records that go with it,
 * without a window or a sound device. Sprites are built directly from numbers, and drawing, sound
 * and particle services are replaced by fakes that log or count the calls they get. The fixture
 * for the media records plugs its fakes into the shared media services before each test and resets
 * them afterwards, so a record started in a test reaches the fake. The closing tests cover a text
 * block that draws through a control and the lookup of items by name.
 */
#include <gtest/gtest.h>

#include "core/AnimObject.h"
#include "core/HandleRecords.h"
#include "core/LayoutRect.h"
#include "engine/gfx/Sprite.h"

namespace {

// Owns the sprites and hands out bare pointers, or null for an unknown name. The test declares it
// before the node, so it is destroyed after the node.
struct Sprites : ISpriteSource {
    Sprite* GetSprite(const std::string& name) override {
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : it->second.get();
    }
    std::map<std::string, std::unique_ptr<Sprite>> byName;
};

TEST(AnimObject, ASpriteStateGoesLastAndTakesTheSpritesRectangle) {
    Sprite first(nullptr, 0, 0, 16, 16), step(nullptr, 8, 4, 6, 3);
    intrusive_ptr<CAnimObject> node(new CAnimObject(nullptr));
    EXPECT_EQ(node->AddSpriteState(nullptr), -1);
    EXPECT_TRUE(node->states.empty());
    // The result is the number of states after the addition, one more than the new state's index:
    // the second call returns 2 while stateIndex becomes 1. A null sprite gives -1 and adds
    // nothing.
    EXPECT_EQ(node->AddSpriteState(&first), 1);
    EXPECT_EQ(node->AddSpriteState(&step), 2);
    EXPECT_EQ(node->stateIndex, 1);
    EXPECT_EQ(node->GetCurrentFrameSprite(), &step);
    // The sprite's four numbers are taken over unchanged, so right is 6 although left is 8: the
    // last two hold width and height, not edges.
    EXPECT_EQ(node->bounds.left, 8);
    EXPECT_EQ(node->bounds.top, 4);
    EXPECT_EQ(node->bounds.right, 6);
    EXPECT_EQ(node->bounds.bottom, 3);
}

TEST(AnimObject, StatesFramesAndBoundsCrop) {
    Sprites sprites;
    sprites.byName["door"] = std::make_unique<Sprite>(nullptr, 0, 0, 64, 64);
    intrusive_ptr<CAnimObject> node(new CAnimObject(&sprites));
    EXPECT_EQ(node->GetCurrentFrameSprite(), nullptr);
    EXPECT_EQ(node->AddStateByName("missing"), -1);
    EXPECT_TRUE(node->states.empty());
    EXPECT_EQ(node->AddStateByName("door"), 1);
    EXPECT_EQ(node->size, (engVector{64, 64}));
    node->frameIndex = 0;
    node->SetState(0);  // the current state: frame index unchanged
    EXPECT_EQ(node->frameIndex, 0);
    node->bounds = {0, 0, 50, 20};
    // Update carries the extent of the bounds to the current frame, which shrinks from 64 by 64 to
    // 50 by 20.
    node->Update(0);
    Sprite* frame = node->GetCurrentFrameSprite();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, 50);
    EXPECT_EQ(frame->height, 20);
    node->ClearStates();
    EXPECT_EQ(node->stateIndex, 0);
    EXPECT_EQ(node->GetCurrentFrameSprite(), nullptr);
}

// A material that records what it is asked to draw and the sprite's colours at that moment.
struct DrawLog : IMaterial {
    void DrawSprite(Sprite* sprite, const CRenderContext*) override { Log("sprite", sprite); }
    void DrawSpriteAt(Sprite* sprite, const CRenderContext*, const float* offsets, float ox, float oy) override {
        // Plain "sprite_at" is logged only with null offsets and both shifts zero, so the expected
        // list also proves that the fitted form draws unshifted.
        Log(offsets || ox != 0 || oy != 0 ? "sprite_at offset" : "sprite_at", sprite);
    }
    void Log(const std::string& what, Sprite* sprite) {
        calls.push_back(what);
        // The values are copied because the same sprite is drawn again with another alpha.
        for (int i = 0; i < 4; ++i) colours[i] = sprite->GetColor(i);
        width = sprite->width, height = sprite->height;
    }
    std::vector<std::string> calls;
    uint32_t colours[4] = {};
    float width = 0, height = 0;
};

TEST(AnimObject, TheLayoutRectStaysTheLayoutsWhenASpriteOfAnotherSizeReplacesTheFrames) {
    Sprite picture(nullptr, 0, 0, 90, 70);
    intrusive_ptr<CAnimObject> node(new CAnimObject(nullptr));
    // Both rectangles start equal, so a difference afterwards can only come from SetSprite.
    node->bounds = node->layoutBounds = {0, 0, 40, 30};
    node->SetSprite(&picture);
    EXPECT_EQ(node->bounds.right, 90) << "the bounds follow the sprite";
    // The 7s would show any field that was left unwritten. The returned reference must be this
    // rectangle and not one inside the node.
    IntRect out{7, 7, 7, 7};
    IntRect& answer = GetLayoutRect(*node, out);
    EXPECT_EQ(&answer, &out);
    EXPECT_EQ(std::vector<int>({out.left, out.top, out.right, out.bottom}), std::vector<int>({0, 0, 40, 30}));
}

TEST(AnimObject, FrameDrawingHelpersTakeTheContextAlpha) {
    Sprite frame(nullptr, 0, 0, 64, 64);
    // The corners start with different alphas to show that the context's alpha replaces them
    // instead of being multiplied in: 0x00405060 becomes 0x40405060, where a product would keep
    // alpha 0.
    frame.SetColor(0xFF102030, 0);
    frame.SetColor(0x00405060, 1);
    frame.SetColor(0x80708090, 2);
    frame.SetColor(0xFFA0B0C0, 3);
    DrawLog material;
    CRenderContext ctx;
    ctx.alpha = 0x40;
    ctx.material = &material;
    intrusive_ptr<CAnimObject> node(new CAnimObject);
    node->SetSize(30, 20);

    node->DrawSpriteWithContext(&ctx, &frame);
    const uint32_t expected[4] = {0x40102030, 0x40405060, 0x40708090, 0x40A0B0C0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(material.colours[i], expected[i]) << i;
    EXPECT_EQ(material.width, 64);  // the plain form leaves the texture rectangle alone

    // A second alpha shows that each draw applies the context's current value: corner 1 was drawn
    // with 0x40 and must now carry 0xFF.
    ctx.alpha = 0xFF;
    node->DrawSpriteFitted(&ctx, &frame);
    EXPECT_EQ(material.calls, (std::vector<std::string>{"sprite", "sprite_at"}));
    EXPECT_EQ(material.colours[1], 0xFF405060u);
    EXPECT_EQ(material.width, 30);  // the node's size, as the texture rectangle
    EXPECT_EQ(material.height, 20);
    node->DrawSpriteWithContext(&ctx, nullptr);  // nothing to draw
    EXPECT_EQ(material.calls.size(), 2u);
}

struct FakeSound : ISoundService {
    SoundChannelHandle Play(const std::string& name, bool loop, const char*) override {
        calls.push_back("play " + name + (loop ? " loop" : ""));
        // Each call returns a new counter object as the channel, so the caller's handle is never
        // null.
        return SoundChannelHandle(new ref_counter);
    }
    void SetChannelVolume(ref_counter*, int v) override { calls.push_back("volume " + std::to_string(v)); }
    void Stop(ref_counter*) override { calls.push_back("stop"); }
    void FadeOutAndStop(ref_counter*) override { calls.push_back("fade"); }
    bool IsPlaying(ref_counter*) override { return true; }
    bool IsPaused(ref_counter*) override { return false; }
    void Pause(ref_counter*) override { calls.push_back("pause"); }
    void Resume(ref_counter*) override {}
    std::vector<std::string> calls;
};

struct FakeParticles : IParticleService {
    int CreateEmitter(const std::string&) override { ++creates; return 3; }
    void StartEmitter(int) override { ++starts; working = true; }
    void SetEmitterLoopMode(int, int) override {}
    void StopEmitter(int, bool) override { working = false; }
    // The id comes in by reference and is set to -1, the value the particle test expects in
    // p.emitter after the release.
    void DestroyEmitter(int& e) override { e = -1; }
    bool IsWorking(int) override { return working; }
    int creates = 0, starts = 0;
    bool working = false;
};

struct Records : ::testing::Test {
    void SetUp() override {
        GetMediaServices().sound = &sound;
        GetMediaServices().particles = &particles;
    }
    // The media services are shared between tests and point at members of this fixture, so they
    // are reset before those members go away.
    void TearDown() override { GetMediaServices() = MediaServices{}; }
    FakeSound sound;
    FakeParticles particles;
};

TEST_F(Records, SoundStopModes) {
    struct Case {
        int mode;
        bool fadeFlag;
        std::vector<std::string> calls;
    };
    // Mode 0 silences the channel before stopping it, mode 1 fades it out, and mode 2 fades only
    // when flags[1] is set. The record gives up its channel in all four cases.
    const Case cases[] = {
        {0, false, {"volume 0", "stop"}},
        {1, false, {"fade"}},
        {2, false, {}},  // only let go: the sound plays on
        {2, true, {"fade"}},
    };
    for (const Case& c : cases) {
        // The fake is shared by the whole loop, so calls from the previous case have to be dropped
        // first.
        sound.calls.clear();
        CSoundRef ref;
        ref.channel = SoundChannelHandle(new ref_counter);
        ref.flags[1] = c.fadeFlag;
        ref.Stop(c.mode);
        EXPECT_EQ(sound.calls, c.calls) << c.mode << " " << c.fadeFlag;
        EXPECT_FALSE(ref.channel);
    }
}

TEST_F(Records, LoopingStartMakesOneChannel) {
    CSoundRef ref;
    ref.soundName = "rain";
    ref.loop = true;
    ref.Start();
    // A second start of a looping sound that is already running must not ask for another channel,
    // or two copies would play at once.
    ref.Start();
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"play rain loop"}));
    EXPECT_TRUE(ref.started);
}

// Creations and starts are counted apart, so a second emitter and a second start of the same
// emitter would both be noticed.
TEST_F(Records, ParticleStartTwiceFiresOnce) {
    CParticleRef p;
    p.emitterName = "smoke";
    p.Start();
    p.Start();
    EXPECT_EQ(particles.creates, 1);
    EXPECT_EQ(particles.starts, 1);
    EXPECT_TRUE(p.IsPlaying());
    p.Release();
    EXPECT_EQ(p.emitter, -1);
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(Records, MovieRefWithoutPlayerDoesNothing) {
    CMovieRef ref{std::string()};
    EXPECT_EQ(ref.player, nullptr);
    EXPECT_FALSE(ref.IsPlaying());
    // With no player, Update and Render have to return without using one, even with a null first
    // argument, and Detach has nothing to hand over.
    ref.Update(1);
    ref.Render(nullptr, false);
    EXPECT_EQ(ref.Detach(), nullptr);
}

}  // namespace

namespace {

// Being a node as well as a colour target lets the block place, colour and draw it; the two fields
// show which of these happened.
struct ColourControl : BaseObject, ITextColourTarget {
    void SetTextColour(uint32_t argb) override { colour = argb; }
    void Render() override { ++renders; }
    uint32_t colour = 0;
    int renders = 0;
};

TEST(TextBlock, AControlTakesTheBlocksColour) {
    CTextBlock block;
    intrusive_ptr<ColourControl> control(new ColourControl);
    block.control = control;
    block.offset = {10, 0};
    block.scale = 2;
    // The block's offset is scaled and added to this point: 100 + 10 * 2 = 120, and 50 + 0 * 2 =
    // 50.
    const engVector at{100, 50};
    const uint8_t alpha = 128;
    block.Render(&at, nullptr, &alpha);
    EXPECT_EQ(control->colour, 0u) << "no colour text: the control keeps its colour";
    EXPECT_EQ(control->renders, 1);
    EXPECT_EQ(control->position, (engVector{120, 50}));
    block.colourText = "FF00FF80";
    block.Render(&at, nullptr, &alpha);
    // The alpha of 128 passed to Render is not mixed in: the control gets the FF written in the
    // text.
    EXPECT_EQ(control->colour, 0xFF00FF80u);
    block.colourText = "0x80112233";
    // The text may start with 0x, and its colour is applied even when position and alpha are null.
    block.Render(nullptr, nullptr, nullptr);
    EXPECT_EQ(control->colour, 0x80112233u);
}

TEST(NamedItems, FindItemMatchesTheWholeNameExactly) {
    struct Item {
        std::string name;
        int value = 0;
    };
    // "key" is the start of "key_gold", and "Key" differs from it only in case, so a prefix match
    // or a match ignoring case would pick the wrong item.
    std::vector<Item> items = {{"key", 1}, {"key_gold", 2}, {"Key", 3}};
    EXPECT_EQ(FindItem(items, "key_gold")->value, 2);
    EXPECT_EQ(FindItem(items, "Key")->value, 3);
    EXPECT_EQ(FindItem(items, "ke"), nullptr);
    EXPECT_EQ(FindItem(items, ""), nullptr);
}

}  // namespace
