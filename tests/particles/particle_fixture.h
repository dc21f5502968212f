// Shared set-up of the particle tests: emitter files written inline and a manager drawing through
// the engine adapter onto the recording device.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particles/MP_Device_WRAP.h"
#include "engine/particles/MP_Manager.h"
#include "tests/support/RecordingEngine.h"

// An emitter file of one emitter with one type.
inline std::string OneTypeFile(const std::string& emitterAttrs, const std::string& typeAttrs,
                               const std::string& typeBody = "") {
    return "<emitters><emitter name=\"e\" " + emitterAttrs + "><type name=\"t\" " + typeAttrs + ">" + typeBody +
           "</type></emitter></emitters>";
}

struct ParticleFixture : ::testing::Test, RecordingEngine {
    void SetUp() override {
        ASSERT_TRUE(Open());
        wrapDevice = std::make_unique<MP_Device_WRAP>(800, 600, engine);
        manager = std::make_unique<MP_Manager>();
        manager->SetDevice(wrapDevice.get());
        manager->SetSeed(1234);
        manager->SetLog([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        manager.reset();
        wrapDevice.reset();
        engine->Release();
    }
    // Loads a file and answers a started copy of its master.
    int Started(const std::string& text, float x = 100, float y = 100) {
        int master = manager->LoadEmittersFromMemory("test.xml", text.data(), text.size());
        EXPECT_GE(master, 0);
        int h = manager->DuplicateEmitter(master);
        MP_Emitter* e = manager->GetEmitter(h);
        e->SetPosition(x, y);
        e->SetState(MP_STARTED);
        return h;
    }
    // Draws through the capped path and answers what the device recorded.
    std::vector<RecordedDraw> Render(int h, const uint8_t* cap = nullptr) {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        manager->RenderEmitter(h, cap);
        engine->Gfx_EndScene();
        return device->draws;
    }

    std::unique_ptr<MP_Device_WRAP> wrapDevice;
    std::unique_ptr<MP_Manager> manager;
    std::vector<std::string> log;
};
