#include "engine/media/SoundManagerSetup.h"

#include <memory>

#include "engine/media/SoundEngineDevice.h"
#include "engine/media/SoundManager.h"

namespace {
// The device lives as long as the SoundManager may use it: until the stop.
std::unique_ptr<EngineSoundDevice>& Device() {
    static std::unique_ptr<EngineSoundDevice> device;
    return device;
}
}  // namespace

void StartSoundManager(Engine* engine, SoundHost host) {
    Device() = std::make_unique<EngineSoundDevice>(engine);
    SoundManager& manager = GetSoundManager();
    manager.SetHost(std::move(host));
    manager.SetDevice(Device().get());
    manager.LoadSettings();
}

void StopSoundManager() {
    SoundManager& manager = GetSoundManager();
    manager.Shutdown();
    manager.SetDevice(nullptr);
    Device().reset();
}
