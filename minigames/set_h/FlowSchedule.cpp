#include "minigames/set_h/FlowSchedule.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "core/MediaServices.h"

namespace {

// A sprite's list of scheduled starts is held to this many: a flow whose entries keep adding
// starts faster than they fall due cannot grow it without end.
constexpr size_t kMostScheduledStarts = 4096;

}  // namespace

std::vector<std::string> FlowEntryFields(const std::string& entry) {
    std::vector<std::string> fields;
    std::string field;
    for (const char c : entry) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        if (c != '|') {
            field += c;
            continue;
        }
        if (!field.empty()) fields.push_back(field);
        field.clear();
    }
    if (!field.empty()) fields.push_back(field);
    if (fields.size() < 3) fields.clear();
    return fields;
}

int FlowEntryInt(const std::string& field) {
    const long long value = std::strtoll(field.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

void FlowSchedule::Add(TSpriteStates* from, float delay, int id) {
    Starts& starts = pending[from];
    if (starts.size() < kMostScheduledStarts) starts.emplace_back(delay, id);
}

void FlowSchedule::Cancel(TSpriteStates* from) { pending.erase(from); }

// A mend: the starts that fall due are made once every list has been walked, so the starts they
// schedule wait for the next frame. Made during the walk, a flow that names itself (or a ring of
// flows) with no delay would start itself again and again within one frame and never end it.
void FlowSchedule::Step(float dt, const std::function<void(int id)>& start) {
    std::vector<int> due;
    for (auto& [from, starts] : pending) {
        Starts kept;
        for (auto& [delay, id] : starts) {
            delay -= dt;
            if (delay > 0.0f) {
                kept.emplace_back(delay, id);
            } else {
                due.push_back(id);
            }
        }
        starts.swap(kept);
    }
    for (auto it = pending.begin(); it != pending.end();) it = it->second.empty() ? pending.erase(it) : std::next(it);
    for (const int id : due) start(id);
}

void FlowSchedule::AddDying(TSpriteStates* from, int emitter) {
    if (emitter >= 0) dying[from].push_back(emitter);
}

void FlowSchedule::StepDying(IParticleService& particles, float dt) {
    for (auto it = dying.begin(); it != dying.end();) {
        std::vector<int>& emitters = it->second;
        for (size_t i = 0; i < emitters.size();) {
            particles.UpdateEmitter(emitters[i], dt);
            if (particles.IsWorking(emitters[i])) {
                ++i;
                continue;
            }
            particles.DestroyEmitter(emitters[i]);
            emitters.erase(emitters.begin() + static_cast<std::ptrdiff_t>(i));
        }
        it = emitters.empty() ? dying.erase(it) : std::next(it);
    }
}

void FlowSchedule::RenderDying(IParticleService& particles, const TSpriteStates* from, unsigned char alpha) const {
    const auto it = dying.find(from);
    if (it == dying.end()) return;
    for (const int emitter : it->second) particles.RenderEmitterCapped(emitter, alpha);
}

void FlowSchedule::DestroyDying(IParticleService* particles) {
    if (particles)
        for (auto& [from, emitters] : dying)
            for (int& emitter : emitters) particles->DestroyEmitter(emitter);
    dying.clear();
}
