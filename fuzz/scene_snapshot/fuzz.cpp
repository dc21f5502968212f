// A scene text read through the THOScene binding, checked as a scene file is, and placed back over
// the world: world objects made through the registry for every name but "ghost" (each with a few
// states: a loop sound, looping tweens, a trigger), placed in file or restore mode, then written
// again; that text must read back.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "core/CoreLog.h"
#include "fuzz/FuzzTarget.h"
#include "player/SceneSnapshots.h"
#include "world/ObjectLoading.h"
#include "world/SceneFileCheck.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "world/WorldSceneObjects.h"
#include "xml/XmlFiles.h"

namespace {

THidingObjectDesc SceneFuzzDescription(const std::string& name) {
    THidingObjectDesc desc;
    desc.name = desc.type = name;
    desc.anchor = {2, 3};
    desc.states.resize(3);
    desc.states[0].event = "ITERATE_OBJECT";
    desc.states[0].event_parameters = "lamp|1;door|2";
    desc.states[1].loop_sound = true;
    desc.states[1].sound_fx = "hum|buzz";
    TweenTransform step;
    step.type = "rotation";
    step.param1 = "1";
    step.param3 = "1";
    desc.states[2].tweens_loop = {{step}};
    return desc;
}

// The kinds a scene file check knows (it never makes an object).
CWorldObject* NoSceneFuzzObject(CBaseGame*) { return nullptr; }

}  // namespace

CORVANE_FUZZ_TARGET(scene_snapshot) {
    static bool quiet = [] {
        SetCoreLogSink([](const std::string&) {});
        for (int kind : {0, 1, 3}) RegisterWorldObjectKind(kind, NoSceneFuzzObject);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    THOScene scene;
    if (!LoadObjectFromXmlString(scene, text.c_str(), "Scene")) return 0;
    pugi::xml_document document;
    if (document.load_buffer(text.data(), text.size())) CheckSceneFile("fuzz.xml", document, scene);

    std::map<std::string, THidingObjectDesc> descriptions;
    CWorldSceneObjects world([&](int kind, const std::string& name, GameEntry& entry, int, bool) -> CWorldObject* {
        if (name == "ghost" || kind < 0 || kind > 2) return nullptr;
        auto found = descriptions.try_emplace(name, SceneFuzzDescription(name)).first;
        auto* object = new CWorldObject(entry.game);
        entry.objects.push_back(WorldObjectRef(object));
        object->InitFromDescription(&found->second);
        return object;
    });
    SetSceneObjects(&world);
    CBaseGame* game = nullptr;
    const engVector offset{3, 4};
    RestoreSceneFields(scene.fields, game, size % 3 == 0, size % 5 == 0 ? &offset : nullptr);
    std::string again;
    if (!SaveSceneObjects(game, again)) __builtin_trap();
    THOScene back;
    if (!LoadObjectFromXmlString(back, again.c_str(), "Scene")) __builtin_trap();
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    registry.ReleaseAll();
    registry.ReleaseLocationData();
    registry.UpdateObjects(0);
    SetSceneObjects(nullptr);
    return 0;
}
