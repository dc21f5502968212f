// The animation list, an animation file and its resource script from one input (three sections
// split at "\n--\n"), then instances of every declared animation created, played, advanced, drawn
// and released.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "core/CoreEngine.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/system/Engine_Impl.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileEngine.h"
#include "world/AnimationManager.h"
#include "xml/XmlFiles.h"

namespace {

// Section 0: "fuzz.list"; 1: names starting "fuzz.anim"; 2: names starting "fuzz.res".
std::string_view AnimFuzzSection(const char* name) {
    if (!name || std::strncmp(name, "fuzz.", 5) != 0) return {};
    // Names outside the two tests below stay at section 0, "fuzz.list" among them; "fuzz.anim1"
    // reads section 1 and "fuzz.res1" section 2.
    int index = 0;
    if (std::strncmp(name, "fuzz.anim", 9) == 0) index = 1;
    if (std::strncmp(name, "fuzz.res", 8) == 0) index = 2;
    return fuzzing::InputSection(index);
}

std::unique_ptr<char[]> ServeAnimFuzzXml(const char* path, std::size_t* size) {
    // Null reports a missing file, whereas a section the input lacks is served as an empty file.
    if (!path || std::strncmp(path, "fuzz.", 5) != 0) return nullptr;
    return fuzzing::ServeSectionFile(AnimFuzzSection(path), size);
}

void* LoadAnimFuzzScript(const char* name, uint32_t* size) {
    if (!name || std::strncmp(name, "fuzz.", 5) != 0) return nullptr;
    return fuzzing::LoadSectionFile(AnimFuzzSection(name), size);
}

// Pairs with the new[] in LoadSectionFile, so the two hooks must be changed together.
void FreeAnimFuzzScript(void* buffer) { delete[] static_cast<char*>(buffer); }

}  // namespace

CORVANE_FUZZ_TARGET(animation_file) {
    // Runs once per process, as the engine is shared by all inputs. These hooks replace the ones
    // MemoryFileEngine installed, which would serve the whole input under every name.
    static bool ready = [] {
        Engine* engine = fuzzing::MemoryFileEngine();
        engine->System_SetStateLoadFunc(LoadAnimFuzzScript);
        engine->System_SetStateFreeFunc(FreeAnimFuzzScript);
        static_cast<Engine_Impl*>(engine)->GfxRenderer()->Init(320, 240);
        SetCoreEngine(engine);
        SetXmlPackReader(ServeAnimFuzzXml);
        return true;
    }();
    (void)ready;
    // The hooks read this buffer when a file is opened, so it must be filled before the list
    // loads.
    fuzzing::Input().assign(reinterpret_cast<const char*>(data), size);
    CAnimationManager manager;
    manager.LoadAnimationList("fuzz.list");
    // The names are fixed whatever the list declares, and the returned ids are not checked, so the
    // calls below also run for names the input does not define.
    for (const char* name : {"a", "b", "coin"}) {
        int first = manager.CreateAnimation(name), second = manager.CreateAnimation(name);
        manager.PlayAnimation(first, true, false, false);
        manager.PlayAnimation(second, true, true, true);
        manager.SetAnimationLoop(second, true);
        const float scale = 2;
        const unsigned char alpha = 0x80;
        // The steps run from no time at all to one far beyond a usual animation's length.
        for (float dt : {0.0f, 0.05f, 0.3f, 1.5f, 1e9f}) {
            manager.UpdateAnimation(first, dt);
            manager.UpdateAnimation(second, dt);
            // One instance is drawn with scale and alpha and the other with null for both, so both
            // forms of the call are exercised.
            manager.RenderAnimation(first, 10, 10, 0.5f, &scale, &alpha);
            manager.RenderAnimation(second, 10, 10, 0, nullptr, nullptr);
            manager.IsAnimationFinished(first);
        }
        manager.JumpToEnd(first);
        // Restarting straight after the jump to the end takes the instance from its last state
        // back to playing before UpdateAll.
        manager.RestartAnimation(first);
        manager.AddSelfUpdated(name, 5, 5, 0);
        manager.UpdateAll(0.2f);
        manager.RenderAll();
        manager.ReleaseAnimation(first, false);
        manager.ReleaseAnimation(second, true);
    }
    manager.UnloadAll();
    // The recording device keeps every draw: forget this input's.
    auto* device = dynamic_cast<RecordingDevice*>(&static_cast<Engine_Impl*>(fuzzing::MemoryFileEngine())->GfxRenderer()->Device());
    // The engine and its device outlive this input, so the list would otherwise grow with each
    // run.
    if (device) device->draws.clear();
    return 0;
}
