// libopenmpt's C++ interface with the "interactive" extension for channel volumes and mutes.
#include "engine/sound/TrackerModule.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <libopenmpt/libopenmpt.hpp>
#include <libopenmpt/libopenmpt_ext.hpp>

namespace {
openmpt::ext::interactive* Interactive(openmpt::module_ext& m) {
    return static_cast<openmpt::ext::interactive*>(m.get_interface(openmpt::ext::interactive_id));
}
}  // namespace

std::unique_ptr<TrackerModule> TrackerModule::Load(const void* data, size_t size) {
    if (!data || size == 0) return nullptr;
    std::unique_ptr<TrackerModule> result(new TrackerModule());
    try {
        std::ostringstream quiet;  // libopenmpt's load messages are not wanted on the console
        result->module_ = std::make_unique<openmpt::module_ext>(static_cast<const std::uint8_t*>(data), size, quiet);
    } catch (...) {
        return nullptr;
    }
    result->instrumentVolumes_.assign(static_cast<size_t>(result->InstrumentCount()), 100);
    return result;
}

TrackerModule::~TrackerModule() = default;

int TrackerModule::InstrumentCount() {
    int n = module_->get_num_instruments();
    return n > 0 ? n : module_->get_num_samples();
}

size_t TrackerModule::Render(int rate, float* out, size_t frames) {
    std::lock_guard lock(mutex_);
    rate = std::clamp(rate, 8000, 192000);
    try {
        return module_->read_interleaved_stereo(rate, frames, out);
    } catch (...) {
        return 0;
    }
}

void TrackerModule::SetLoop(bool loop) {
    std::lock_guard lock(mutex_);
    module_->set_repeat_count(loop ? -1 : 0);
}

int TrackerModule::Orders() {
    std::lock_guard lock(mutex_);
    return module_->get_num_orders();
}

bool TrackerModule::Position(int* order, int* row) {
    std::lock_guard lock(mutex_);
    int o = module_->get_current_order();
    int r = module_->get_current_row();
    if (o < 0 || r < 0) return false;
    if (order) *order = o;
    if (row) *row = r;
    return true;
}

void TrackerModule::SetPosition(int order, int row) {
    std::lock_guard lock(mutex_);
    if (order < 0) order = std::max(0, module_->get_current_order());
    if (row < 0) row = std::max(0, module_->get_current_row());
    module_->set_position_order_row(order, row);
}

double TrackerModule::LengthSeconds() {
    std::lock_guard lock(mutex_);
    return module_->get_duration_seconds();
}

double TrackerModule::PositionSeconds() {
    std::lock_guard lock(mutex_);
    return module_->get_position_seconds();
}

void TrackerModule::SetPositionSeconds(double seconds) {
    std::lock_guard lock(mutex_);
    module_->set_position_seconds(std::max(0.0, seconds));
}

void TrackerModule::SetAmplification(int value) {
    std::lock_guard lock(mutex_);
    amplification_ = std::clamp(value, 0, 100);
    // 50 is unity gain; the gain is given to libopenmpt in millibels.
    double gain = amplification_ / 50.0;
    int millibel = gain <= 0.0 ? -10000 : static_cast<int>(std::lround(2000.0 * std::log10(gain)));
    module_->set_render_param(openmpt::module::RENDER_MASTERGAIN_MILLIBEL, millibel);
}

int TrackerModule::Amplification() {
    std::lock_guard lock(mutex_);
    return amplification_;
}

void TrackerModule::SetChannelVolume(int channel, int volume) {
    std::lock_guard lock(mutex_);
    if (channel < 0 || channel >= module_->get_num_channels()) return;
    volume = std::clamp(volume, 0, 100);
    channelVolumes_[channel] = volume;
    if (auto* ia = Interactive(*module_)) ia->set_channel_volume(channel, volume / 100.0);
}

int TrackerModule::ChannelVolume(int channel) {
    std::lock_guard lock(mutex_);
    if (channel < 0 || channel >= module_->get_num_channels()) return -1;
    if (auto it = channelVolumes_.find(channel); it != channelVolumes_.end()) return it->second;
    auto* ia = Interactive(*module_);
    return ia ? static_cast<int>(std::lround(ia->get_channel_volume(channel) * 100.0)) : -1;
}

void TrackerModule::SetInstrumentVolume(int instrument, int volume) {
    std::lock_guard lock(mutex_);
    if (instrument < 0 || instrument >= static_cast<int>(instrumentVolumes_.size())) return;
    instrumentVolumes_[static_cast<size_t>(instrument)] = std::clamp(volume, 0, 100);
    // libopenmpt offers instrument mutes only: a volume of 0 mutes, anything else plays.
    if (auto* ia = Interactive(*module_)) {
        try {
            ia->set_instrument_mute_status(instrument, volume <= 0);
        } catch (...) {
        }
    }
}

int TrackerModule::InstrumentVolume(int instrument) {
    std::lock_guard lock(mutex_);
    if (instrument < 0 || instrument >= static_cast<int>(instrumentVolumes_.size())) return -1;
    return instrumentVolumes_[static_cast<size_t>(instrument)];
}
