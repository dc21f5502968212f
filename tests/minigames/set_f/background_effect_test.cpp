// The background effects of the swapping and turning pieces (247), the layered flights (244) and
// the pairs on a carousel (236): the update that makes the effect advances it in the same frame.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "core/MediaServices.h"
#include "minigames/set_f/CollectLayers6.h"
#include "minigames/set_f/FindPair.h"
#include "minigames/set_f/SwapRotation.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/set_f/SetFTestSupport.h"
#include "tests/support/FakeMedia.h"

namespace {

namespace f = set_f_fixture;

struct BackEffectCountingParticles : FakeParticles {
    void UpdateEmitter(int emitter, float dt) override { advanced[emitter] += dt; }
    std::map<int, float> advanced;
};

class BackEffectTest : public SetFTest<CTemplateMiniGame> {};

TEST_F(BackEffectTest, TheEffectIsAdvancedInTheFrameItIsMade) {
    struct Case {
        int type;
        TWordsDesc description;
        // The game's handle of the effect.
        std::function<int&(CBaseGame&)> handle;
    };
    const Case cases[] = {
        {247, f::SwapTurnDescription(), [](CBaseGame& g) -> int& { return dynamic_cast<CSwapRotation&>(g).m_hBackEmitter; }},
        {244, f::LayeredFlightsDescription(),
         [](CBaseGame& g) -> int& { return dynamic_cast<CCollectLayers6&>(g).m_hBackEmitter; }},
        {236, f::PairsDescription(), [](CBaseGame& g) -> int& { return dynamic_cast<CFindPair&>(g).m_nBackParticle; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TWordsDesc description = c.description;
        description.back_fx = "f_sparkle";
        ASSERT_TRUE(Make(c.type, description));
        IParticleService* harnessParticles = GetMediaServices().particles;
        int& handle = c.handle(*harness->game());
        // The effect made anew by the next update, with particles that count its steps.
        if (handle >= 0) harnessParticles->DestroyEmitter(handle);
        {
            BackEffectCountingParticles counting;
            counting.known = {"f_sparkle"};
            harness->game()->Update(MiniGameHarness::kFrame);
            ASSERT_GE(handle, 0);
            EXPECT_GT(counting.advanced[handle], 0.0f) << "advanced by the frame that made it";
            counting.DestroyEmitter(handle);
        }
        GetMediaServices().particles = harnessParticles;
    }
}

}  // namespace
