// libopenmpt's C interface with the "interactive" extension for channel volumes and mutes; the
// library is opened at the first module (DecoderLibraries.h).
#include "engine/sound/TrackerModule.h"

#include <algorithm>
#include <cmath>

#include <libopenmpt/libopenmpt.h>
#include <libopenmpt/libopenmpt_ext.h>

#include "engine/util/DecoderLibraries.h"

namespace {

// The library's functions this file calls: member, library name.
#define CORVANE_TRACKER_CALLS(F)                                        \
    F(create, openmpt_module_ext_create_from_memory)                    \
    F(destroy, openmpt_module_ext_destroy)                              \
    F(module, openmpt_module_ext_get_module)                            \
    F(interface, openmpt_module_ext_get_interface)                      \
    F(read, openmpt_module_read_interleaved_float_stereo)               \
    F(setRepeatCount, openmpt_module_set_repeat_count)                  \
    F(setRenderParam, openmpt_module_set_render_param)                  \
    F(orders, openmpt_module_get_num_orders)                            \
    F(channels, openmpt_module_get_num_channels)                        \
    F(instruments, openmpt_module_get_num_instruments)                  \
    F(samples, openmpt_module_get_num_samples)                          \
    F(currentOrder, openmpt_module_get_current_order)                   \
    F(currentRow, openmpt_module_get_current_row)                       \
    F(setOrderRow, openmpt_module_set_position_order_row)               \
    F(duration, openmpt_module_get_duration_seconds)                    \
    F(position, openmpt_module_get_position_seconds)                    \
    F(setPosition, openmpt_module_set_position_seconds)

// One typed pointer for each entry of the list above. The types come from the library's own
// declarations, so calls through them are checked by the compiler.
struct TrackerCalls {
#define CORVANE_TRACKER_MEMBER(member, name) decltype(&::name) member = nullptr;
    CORVANE_TRACKER_CALLS(CORVANE_TRACKER_MEMBER)
#undef CORVANE_TRACKER_MEMBER
};

// The library's functions, opened at the first call; null when it cannot be.
const TrackerCalls* Openmpt() {
    // The table and the library set are static, so they are built once and shared by all modules.
    // The names requested and the members filled both expand from the same list, which is why a
    // running index is enough to pair them. The methods below use the result unchecked, because
    // Load makes a module only after it was found non-null.
    static TrackerCalls calls;
#define CORVANE_TRACKER_NAME(member, name) #name,
    static DecoderLibrarySet library(
        "tracker music decoder", {CORVANE_SONAME("libopenmpt", OPENMPT_API_VERSION_MAJOR)},
        {CORVANE_TRACKER_CALLS(CORVANE_TRACKER_NAME)}, DecoderLibrarySet::LogToGameLog, [](DecoderLibrarySet& loaded) {
            size_t index = 0;
#define CORVANE_TRACKER_FILL(member, name) calls.member = reinterpret_cast<decltype(&::name)>(loaded.Function(index++));
            CORVANE_TRACKER_CALLS(CORVANE_TRACKER_FILL)
#undef CORVANE_TRACKER_FILL
        });
#undef CORVANE_TRACKER_NAME
    return library.Load() ? &calls : nullptr;
}

// libopenmpt's load messages and errors are not wanted on the console.
void TrackerQuietLog(const char*, void*) {}
// NONE tells libopenmpt neither to log the error nor to store it; Load sees a failure from the
// null module alone.
int TrackerQuietError(int, void*) { return OPENMPT_ERROR_FUNC_RESULT_NONE; }

// The "interactive" extension's functions of a module; false when the library does not offer it.
bool TrackerInteractive(openmpt_module_ext* ext, openmpt_module_ext_interface_interactive* out) {
    // The size of the struct goes along so that the library can check it against the interface it
    // is asked for. On success the struct holds the function pointers to call with ext.
    return Openmpt()->interface(ext, LIBOPENMPT_EXT_C_INTERFACE_INTERACTIVE, out, sizeof *out) != 0;
}

}  // namespace

std::unique_ptr<TrackerModule> TrackerModule::Load(const void* data, size_t size) {
    const TrackerCalls* mpt = Openmpt();
    if (!data || size == 0 || !mpt) return nullptr;
    openmpt_module_ext* ext =
        mpt->create(data, size, TrackerQuietLog, nullptr, TrackerQuietError, nullptr, nullptr, nullptr, nullptr);
    if (!ext) return nullptr;
    // Once ext_ is set the object owns the handle, so the early return below releases it through
    // the destructor.
    std::unique_ptr<TrackerModule> result(new TrackerModule());
    result->ext_ = ext;
    result->module_ = mpt->module(ext);
    if (!result->module_) return nullptr;
    // Volumes start at 100, and the size fixed here is the range that the instrument methods check
    // against.
    result->instrumentVolumes_.assign(static_cast<size_t>(std::max(0, result->InstrumentCount())), 100);
    return result;
}

TrackerModule::~TrackerModule() {
    // Only the ext handle is destroyed; module_ belongs to it and must not be freed on its own.
    if (ext_) Openmpt()->destroy(ext_);
}

// Takes no lock, as Load calls it before the module is handed to anyone. Formats without
// instruments, such as MOD, report 0, and their samples are counted instead.
int TrackerModule::InstrumentCount() {
    int n = Openmpt()->instruments(module_);
    return n > 0 ? n : Openmpt()->samples(module_);
}

size_t TrackerModule::Render(int rate, float* out, size_t frames) {
    std::lock_guard lock(mutex_);
    // A rate outside the range is rendered at the nearest bound: 4000 becomes 8000.
    rate = std::clamp(rate, 8000, 192000);
    return Openmpt()->read(module_, rate, frames, out);
}

void TrackerModule::SetLoop(bool loop) {
    std::lock_guard lock(mutex_);
    // For libopenmpt, -1 repeats without end and 0 plays the song once.
    Openmpt()->setRepeatCount(module_, loop ? -1 : 0);
}

int TrackerModule::Orders() {
    std::lock_guard lock(mutex_);
    return Openmpt()->orders(module_);
}

// Both values are read under one lock, so no render can move the song between them. On failure the
// outputs are left untouched, and either pointer may be null.
bool TrackerModule::Position(int* order, int* row) {
    std::lock_guard lock(mutex_);
    int o = Openmpt()->currentOrder(module_);
    int r = Openmpt()->currentRow(module_);
    if (o < 0 || r < 0) return false;
    if (order) *order = o;
    if (row) *row = r;
    return true;
}

void TrackerModule::SetPosition(int order, int row) {
    std::lock_guard lock(mutex_);
    // The current place is read under the same lock as the jump, so a kept order or row cannot go
    // stale. The lower bound of 0 covers a negative answer from the library.
    if (order < 0) order = std::max(0, Openmpt()->currentOrder(module_));
    if (row < 0) row = std::max(0, Openmpt()->currentRow(module_));
    Openmpt()->setOrderRow(module_, order, row);
}

double TrackerModule::LengthSeconds() {
    std::lock_guard lock(mutex_);
    return Openmpt()->duration(module_);
}

double TrackerModule::PositionSeconds() {
    std::lock_guard lock(mutex_);
    return Openmpt()->position(module_);
}

void TrackerModule::SetPositionSeconds(double seconds) {
    std::lock_guard lock(mutex_);
    Openmpt()->setPosition(module_, std::max(0.0, seconds));
}

void TrackerModule::SetAmplification(int value) {
    std::lock_guard lock(mutex_);
    amplification_ = std::clamp(value, 0, 100);
    // 50 is unity gain; the gain is given to libopenmpt in millibels.
    double gain = amplification_ / 50.0;
    // 100 is a gain of 2 and gives 602 millibels, 50 gives 0 and 25 gives -602. A gain of 0 has no
    // logarithm, so it gets a fixed -10000, which is -100 dB.
    int millibel = gain <= 0.0 ? -10000 : static_cast<int>(std::lround(2000.0 * std::log10(gain)));
    Openmpt()->setRenderParam(module_, OPENMPT_MODULE_RENDER_MASTERGAIN_MILLIBEL, millibel);
}

int TrackerModule::Amplification() {
    std::lock_guard lock(mutex_);
    return amplification_;
}

void TrackerModule::SetChannelVolume(int channel, int volume) {
    std::lock_guard lock(mutex_);
    if (channel < 0 || channel >= Openmpt()->channels(module_)) return;
    volume = std::clamp(volume, 0, 100);
    // Kept even when the extension is not offered, so ChannelVolume answers the number that was
    // set.
    channelVolumes_[channel] = volume;
    if (openmpt_module_ext_interface_interactive ia{}; TrackerInteractive(ext_, &ia))
        ia.set_channel_volume(ext_, channel, volume / 100.0);
}

int TrackerModule::ChannelVolume(int channel) {
    std::lock_guard lock(mutex_);
    if (channel < 0 || channel >= Openmpt()->channels(module_)) return -1;
    // A volume set earlier comes back exactly. Otherwise the library's own value is scaled, 0.5
    // becoming 50, and -1 also stands for a library without the extension.
    if (auto it = channelVolumes_.find(channel); it != channelVolumes_.end()) return it->second;
    openmpt_module_ext_interface_interactive ia{};
    return TrackerInteractive(ext_, &ia) ? static_cast<int>(std::lround(ia.get_channel_volume(ext_, channel) * 100.0)) : -1;
}

void TrackerModule::SetInstrumentVolume(int instrument, int volume) {
    std::lock_guard lock(mutex_);
    if (instrument < 0 || instrument >= static_cast<int>(instrumentVolumes_.size())) return;
    // The stored value is clamped while the mute test below uses the raw one; both agree, as -5 is
    // stored as 0 and mutes.
    instrumentVolumes_[static_cast<size_t>(instrument)] = std::clamp(volume, 0, 100);
    // libopenmpt offers instrument mutes only: a volume of 0 mutes, anything else plays.
    if (openmpt_module_ext_interface_interactive ia{}; TrackerInteractive(ext_, &ia))
        ia.set_instrument_mute_status(ext_, instrument, volume <= 0 ? 1 : 0);
}

int TrackerModule::InstrumentVolume(int instrument) {
    std::lock_guard lock(mutex_);
    if (instrument < 0 || instrument >= static_cast<int>(instrumentVolumes_.size())) return -1;
    // Answers the stored number, not what is heard: after setting 40 this gives 40, although the
    // library was only told not to mute.
    return instrumentVolumes_[static_cast<size_t>(instrument)];
}
