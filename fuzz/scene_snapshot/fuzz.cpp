// A scene snapshot text read through the THOScene binding and placed back over a world that
// makes an object for every name; the placed objects are collected and written again, and that
// text must read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/CoreLog.h"
#include "player/SceneSnapshots.h"
#include "tests/support/FakeSceneObjects.h"
#include "xml/XmlFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        SetCoreLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    THOScene scene;
    if (!LoadObjectFromXmlString(scene, text.c_str(), "Scene")) return 0;
    FakeSceneObjects world;
    world.unmakeable = {"ghost"};
    world.newLoopTweens = size % 2 == 0;
    CBaseGame* game = FakeSceneObjects::Game(1);
    const engVector offset{3, 4};
    RestoreSceneFields(scene.fields, game, size % 3 == 0, size % 5 == 0 ? &offset : nullptr);
    std::string again;
    if (!SaveSceneObjects(game, again)) __builtin_trap();
    THOScene back;
    if (!LoadObjectFromXmlString(back, again.c_str(), "Scene")) __builtin_trap();
    return 0;
}
