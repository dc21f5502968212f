/*
 * Keeps emitters under number handles, packs the frames of their particle types into shared
 * atlases and draws the particles through those. Loading places a definition's frames first and
 * then makes an emitter that counts in the common budget. Frame slots are looked up by the address
 * of the type, so copies of an emitter find the same slots through their shared definition.
 * Drawing writes vertices straight into an atlas where it can, and otherwise builds quads in a
 * reused buffer and sends them in runs of one atlas.
 */
#include "engine/particles/MP_Manager.h"

#include <algorithm>
#include <vector>

MP_Manager::MP_Manager() {
    budget_.limit = kMaxLiveParticles;
    // The callback holds this object's address, so it is valid only while the manager stays in
    // place.
    budget_.onFull = [this](const MP_Emitter&) { ReportBudgetFull(); };
}

MP_Manager::~MP_Manager() {
    // Emitters go first because their destructors still subtract from budget_.
    emitters_.clear();
    for (auto& atlas : atlases_) atlas->Destroy();
}

// Returns the handle of the last emitter made, or -1 when the file gave none; the full list goes
// to handles when given.
int MP_Manager::LoadEmittersFromMemory(const std::string& fileName, const void* data, size_t size,
                                       std::vector<int>* handles) {
    auto defs = ReadEmitterFile(fileName, data, size, log_);
    int last = -1;
    for (auto& def : defs) {
        // Keeps the definition alive after its emitters are deleted, so that the type addresses
        // used as keys in typeFrames_ are not reused by another type.
        loaded_.push_back(def);
        PlaceFrames(*def);
        last = nextHandle_++;
        emitters_[last] = std::make_unique<MP_Emitter>(def, seeds_.Next());
        emitters_[last]->SetBudget(&budget_);
        if (handles) handles->push_back(last);
    }
    return last;
}

int MP_Manager::DuplicateEmitter(int handle) {
    MP_Emitter* master = GetEmitter(handle);
    if (!master) return -1;
    int h = nextHandle_++;
    // The copy takes the budget from its master and needs no new frames. Adding to emitters_
    // cannot move the master, which lives behind its own pointer.
    emitters_[h] = std::make_unique<MP_Emitter>(*master, seeds_.Next());
    return h;
}

// The emitter's destructor gives its particles back to the budget; an unknown handle does nothing.
void MP_Manager::DeleteEmitter(int handle) { emitters_.erase(handle); }

// Names the emitter holding the most particles, which need not be the one that was refused.
void MP_Manager::ReportBudgetFull() {
    const MP_Emitter* most = nullptr;
    for (const auto& [handle, emitter] : emitters_)
        if (!most || emitter->ParticleCount() > most->ParticleCount()) most = emitter.get();
    // The insert fails for a file already reported, so each file is logged once at most.
    if (!most || !reportedFiles_.insert(most->Def().file).second || !log_) return;
    log_("Particle file '" + most->Def().file + "': emitter '" + most->Def().name + "' holds " +
         std::to_string(most->ParticleCount()) + " of the " + std::to_string(budget_.limit) +
         " live particles all emitters may have together; new particles wait until some die");
}

MP_Emitter* MP_Manager::GetEmitter(int handle) {
    auto it = emitters_.find(handle);
    return it == emitters_.end() ? nullptr : it->second.get();
}

// An unknown type gets an empty list, which makes its particles untextured quads.
const std::vector<MP_FrameSlot>& MP_Manager::Frames(const MP_TypeDef* type) const {
    static const std::vector<MP_FrameSlot> none;
    auto it = typeFrames_.find(type);
    return it == typeFrames_.end() ? none : it->second;
}

bool MP_Manager::NewAtlas() {
    std::unique_ptr<MP_Atlas> atlas = device_->NewAtlas(kAtlasSize, kAtlasSize, "");
    if (!atlas) return false;
    atlases_.push_back(std::move(atlas));
    // The shelf position belongs to the newest atlas only; space left in earlier ones is not used
    // again.
    shelfX_ = shelfY_ = shelfH_ = 0;
    return true;
}

// Frames go into the atlases on shelves, left to right and top to bottom; a frame already placed
// for the same image, frame count and cell is shared. An untextured type still draws through the
// first atlas (with no texture).
void MP_Manager::PlaceFrames(const MP_EmitterDef& def) {
    if (!device_) return;
    if (atlases_.empty() && !NewAtlas()) return;
    for (const auto& type : def.types) {
        std::vector<MP_FrameSlot>& slots = typeFrames_[type.get()];
        if (type->image.empty()) {
            // One slot in atlas 0 lets such a type use the direct path in RenderEmitter as well.
            slots.assign(1, MP_FrameSlot{0, 0, 0, 0, 0});
            continue;
        }
        // The separators keep different types apart: image "a" with 12 frames and "a1" with 2
        // would otherwise run together alike.
        std::string key = type->image + '\n' + std::to_string(type->frames) + '\n' + std::to_string(type->cell);
        auto found = placed_.find(key);
        if (found != placed_.end()) {
            slots = found->second;
            continue;
        }
        const int cell = type->cell;
        const float k = 1.0f / float(kAtlasSize);
        // The frames bound for one atlas are handed over together, so that the image is read once
        // for them (once more only where the frames run on into a new atlas).
        std::vector<MP_FrameLoad> pending;
        auto handOver = [this, &pending] {
            if (!pending.empty()) atlases_.back()->LoadFrames(pending.data(), int(pending.size()));
            pending.clear();
        };
        for (int f = 0; f < type->frames; ++f) {
            // In an atlas 100 wide, cells of 40 go to x = 0 and 40; the third would end at 120, so
            // it starts a new shelf below the tallest cell of this one.
            if (shelfX_ + cell > kAtlasSize) shelfX_ = 0, shelfY_ += shelfH_, shelfH_ = 0;
            if (shelfY_ + cell > kAtlasSize) {
                // Must come before NewAtlas, since handOver writes to the last atlas and these
                // frames were placed in the current one.
                handOver();
                // Frames already placed keep their slots; the remaining ones have none and draw
                // untextured.
                if (!NewAtlas()) break;
            }
            int index = int(atlases_.size()) - 1;
            MP_FrameLoad change;
            change.x = shelfX_, change.y = shelfY_, change.w = cell, change.h = cell;
            change.file = type->image;
            change.frame = f;
            change.frames = type->frames;
            pending.push_back(change);
            // Pixels become shares of the atlas size: in an atlas of 1024, a cell of 64 at x = 128
            // spans 0.125 to 0.1875.
            slots.push_back({index, shelfX_ * k, shelfY_ * k, (shelfX_ + cell) * k, (shelfY_ + cell) * k});
            shelfX_ += cell;
            shelfH_ = std::max(shelfH_, cell);
        }
        handOver();
        placed_[key] = slots;
    }
}

// The quad path shared by both render methods; draw receives an atlas and a run of quads for it.
// The result tells whether the handle exists, not whether anything was drawn.
template <class Draw>
bool MP_Manager::Render(int handle, Draw& draw) {
    MP_Emitter* e = GetEmitter(handle);
    if (!e) return false;
    if (atlases_.empty()) return true;
    // Quads are made and handed over in runs; the buffer stays for the next draw.
    if (runQuads_.empty()) runQuads_.resize(kQuadRun), runAtlases_.resize(kQuadRun);
    MP_Quad* quads = runQuads_.data();
    int* atlasOf = runAtlases_.data();
    for (int t = 0; t < e->GetParticlesTypeCount(); ++t) {
        const int live = int(e->Particles(t).size());
        if (live == 0) continue;
        // Set on every atlas, because the frames of one type may be spread over several.
        for (auto& atlas : atlases_) atlas->SetIntense(e->IsIntense(t));
        const auto& slots = Frames(e->Def().types[t].get());
        for (int first = 0; first < live; first += kQuadRun) {
            const int n = std::min(kQuadRun, live - first);
            e->BuildQuads(t, slots, first, n, quads, atlasOf);
            // Consecutive quads of one atlas go together.
            for (int i = 0; i < n;) {
                int j = i + 1;
                while (j < n && atlasOf[j] == atlasOf[i]) ++j;
                // Quads without a slot go through the first atlas. Atlas numbers 0, 0, 1, -1 make
                // three calls, of 2, 1 and 1 quads.
                draw(*atlases_[atlasOf[i] < 0 ? 0 : atlasOf[i]], quads + i, j - i);
                i = j;
            }
        }
    }
    return true;
}

namespace {

// The atlas every frame of a type sits in, or -1 when its frames are spread or some have no slot.
int MpUniformAtlas(const MP_TypeDef& type, const std::vector<MP_FrameSlot>& slots) {
    const int frames = std::max(type.frames, 1);
    // Also makes sure slots[0] exists, as frames is at least 1.
    if (int(slots.size()) < frames) return -1;
    const int atlas = slots[0].atlas;
    for (int f = 1; f < frames; ++f)
        if (slots[f].atlas != atlas) return -1;
    return atlas;
}

}  // namespace

bool MP_Manager::RenderEmitter(int handle, const uint8_t* cap) {
    MP_Emitter* e = GetEmitter(handle);
    if (!e) return false;
    if (atlases_.empty()) return true;
    auto draw = [cap](MP_Atlas& atlas, const MP_Quad* quads, int n) { atlas.DrawParticles(quads, n, cap); };
    // A type whose frames share one atlas writes its vertices straight into the atlas's drawing
    // memory when the atlas offers it; anything else goes as quads.
    bool direct = true;
    // Decided for the whole emitter before anything is drawn: a single type with spread or missing
    // slots sends all types through Render.
    for (int t = 0; t < e->GetParticlesTypeCount() && direct; ++t) {
        const MP_TypeDef& type = *e->Def().types[t];
        direct = MpUniformAtlas(type, Frames(&type)) >= 0;
    }
    if (!direct) return Render(handle, draw);
    for (int t = 0; t < e->GetParticlesTypeCount(); ++t) {
        const int live = int(e->Particles(t).size());
        if (live == 0) continue;
        for (auto& atlas : atlases_) atlas->SetIntense(e->IsIntense(t));
        const MP_TypeDef& type = *e->Def().types[t];
        const auto& slots = Frames(&type);
        // The check above found an atlas for every type, so the index is not negative.
        MP_Atlas& atlas = *atlases_[MpUniformAtlas(type, slots)];
        const bool textured = !type.image.empty();
        int first = 0;
        while (first < live) {
            int room = 0;
            // The atlas may grant less than asked: 5000 particles with room for 2000 at a time
            // take runs of 2000, 2000 and 1000.
            Vertex* out = atlas.BeginQuadRun(textured, live - first, &room);
            if (!out || room <= 0) break;
            // The atlas may also offer more than is left; writing past live would read beyond the
            // particle list.
            room = std::min(room, live - first);
            e->WriteQuadVertices(t, slots, first, room, cap, out);
            atlas.EndQuadRun(room);
            first += room;
        }
        // An atlas without vertex memory takes the rest as quads.
        if (first < live && runQuads_.empty()) runQuads_.resize(kQuadRun), runAtlases_.resize(kQuadRun);
        // Continues from first, so particles already written as vertices are not drawn twice.
        for (; first < live; first += kQuadRun) {
            const int n = std::min(kQuadRun, live - first);
            e->BuildQuads(t, slots, first, n, runQuads_.data(), runAtlases_.data());
            // The atlas numbers are not looked at, since all frames of this type sit in this
            // atlas.
            atlas.DrawParticles(runQuads_.data(), n, cap);
        }
    }
    return true;
}

bool MP_Manager::RenderEmitterContext(int handle, const MP_Context& context) {
    auto draw = [&context](MP_Atlas& atlas, const MP_Quad* quads, int n) {
        // Context drawing has no run form here, so quads go one by one, and it stays on the quad
        // path even for a type in a single atlas.
        for (int i = 0; i < n; ++i) atlas.DrawParticleContext(quads[i], context);
    };
    return Render(handle, draw);
}
