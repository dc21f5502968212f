// The declared frame animations; see AnimationManager.h.
#include "world/AnimationManager.h"

#include <algorithm>

#include "core/CoreEngine.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/Animation.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "engine/util/SmallUtils.h"
#include "xml/XmlFiles.h"

namespace {

// With no engine running this gives `min`, so the loop pause in NextPart falls back to its
// shortest length.
float AnimManagerRandom(float min, float max) {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Random_Float(min, max) : min;
}

}  // namespace

CAnimationManager::CAnimationManager() = default;

CAnimationManager::~CAnimationManager() = default;

CAnimationManager& GetAnimationManager() {
    static CAnimationManager manager;
    return manager;
}

// The choice rests on the loose file's presence alone: one that exists but cannot be read leaves
// the manager without declarations, as the packed list is not tried after it.
void CAnimationManager::LoadAnimations() {
    LoadAnimationList(FileExistsOnDisk(kLooseListPath) ? kLooseListPath : kListPath);
}

// The clearing comes before any check, so a null path or an unreadable list leaves the manager
// empty. `nextId_` runs on across a reload: an id handed out before it finds nothing afterwards,
// rather than some new instance.
bool CAnimationManager::LoadAnimationList(const char* path) {
    // Instances point into the declarations: they go with them.
    running_.clear();
    selfUpdated_.clear();
    ids_.clear();
    states_.clear();
    decls_.clear();
    pugi::xml_document doc;
    if (!path || !LoadXmlDocument(doc, path)) return false;
    pugi::xml_node root = doc.child("Animations");
    if (!root) {
        LogGame("Animation list %s has no element Animations", path);
        return false;
    }
    for (pugi::xml_node entry : root.children("Animation")) {
        const std::string name = entry.child("name").text().as_string();
        const std::string file = entry.child("path").text().as_string();
        // The first entry of a name wins; a repeated one is dropped before its file is opened.
        if (name.empty() || decls_.count(name)) continue;
        AnimationDecl decl;
        // Read into a local because a failed read may already have filled in the script. One bad
        // file costs only its own entry, and the list still counts as loaded.
        if (!ReadAnimationFile(file, decl)) continue;
        decls_.emplace(name, std::move(decl));
    }
    return true;
}

// Takes only names from the file. The resource script itself is opened by AcquireDecl when the
// first instance is created.
bool CAnimationManager::ReadAnimationFile(const std::string& path, AnimationDecl& decl) {
    if (path.empty() || !AdmitDataPath(path, "Animation file")) return false;
    pugi::xml_document doc;
    if (!LoadXmlDocument(doc, path.c_str())) return false;
    pugi::xml_node resource = doc.child("Animation").child("Resource");
    // pugixml passes null nodes along and ends in an empty string, so a missing Animation,
    // Resource or path attribute all arrive at the one test below.
    decl.script = resource.attribute("path").as_string();
    if (decl.script.empty()) {
        LogGame("Animation file %s names no resource script", path.c_str());
        return false;
    }
    if (!AdmitDataPath(decl.script, "Animation resource script")) return false;
    for (pugi::xml_node part : resource.children("part")) {
        const char* name = part.child("name").text().as_string();
        if (*name) decl.parts.emplace_back(name);
    }
    if (decl.parts.empty()) {
        LogGame("Animation file %s lists no part", path.c_str());
        return false;
    }
    return true;
}

const AnimationDecl* CAnimationManager::FindDecl(const std::string& name) const {
    auto found = decls_.find(name);
    return found == decls_.end() ? nullptr : &found->second;
}

// Counts one use for the caller. A loaded declaration is shared as it stands; one never used, or
// unloaded since, gets its script loaded and its count set to 1. After an unforced last release
// the script is still loaded with the count at 0, and the next call simply raises it to 1.
AnimationDecl* CAnimationManager::AcquireDecl(const char* name) {
    auto found = decls_.find(name);
    if (found == decls_.end()) return nullptr;
    AnimationDecl& decl = found->second;
    if (decl.resources) {
        ++decl.uses;
        return &decl;
    }
    decl.resources = std::make_unique<ResourceManager>(decl.script.c_str());
    decl.partAnimations.clear();
    // Slots of all ids remember looked-up parts, and a slot trusts its pointer while the index
    // matches, so each has to look again once a part list changes.
    ForgetSlotParts();
    // One table per part, index for index with `parts`; the tables stay empty until SetPartFrame
    // fills them.
    decl.frameCaches.assign(decl.parts.size(), {});
    for (const std::string& part : decl.parts) decl.partAnimations.push_back(decl.resources->GetAnimation(part.c_str()));
    // Each part found overwrites the rectangle, so the last one decides: parts 64, 64 and 80 wide
    // leave `rectWidth` at 80, and DrawState then draws all three on that rectangle.
    for (int i = 0; i <= decl.LastPart(); ++i) {
        Animation* part = decl.Part(i);
        if (!part) continue;
        part->Play();
        decl.rectX = part->texX, decl.rectY = part->texY;
        decl.rectWidth = part->width, decl.rectHeight = part->height;
    }
    decl.uses = 1;
    return &decl;
}

// Needs the declaration loaded, since the starting values are read from its first part. An entry
// already running under the key is returned untouched. A new one has `playing` false: it can be
// drawn but does not advance until it is played or restarted.
AnimationInstanceState* CAnimationManager::CreateInstance(const AnimationInstanceKey& key) {
    auto found = running_.find(key);
    if (found != running_.end()) return &found->second;
    AnimationDecl* decl = const_cast<AnimationDecl*>(key.decl);
    AnimationInstanceState state;
    state.decl = decl;
    state.owner = key.owner;
    if (Animation* first = decl->Part(0)) {
        first->Play();
        state.time = first->clock;
        state.frame = first->frame;
        state.delay = first->delay;
        // A sequence whose first part has the reverse bit begins at its far end: index 2 of three
        // parts.
        state.part = (first->mode & ANIM_REV) ? decl->LastPart() : 0;
    }
    return &running_.emplace(key, state).first->second;
}

// Gives -1 for a null, empty or undeclared name. The declaration is acquired first because
// CreateInstance reads its parts; the id is then entered both in `ids_` and in the slot table.
int CAnimationManager::CreateAnimation(const char* name) {
    if (!name || !*name) return -1;
    AnimationDecl* decl = AcquireDecl(name);
    if (!decl) return -1;
    const int id = nextId_++;
    const AnimationInstanceKey key{this, id, decl};
    ids_[id] = key;
    SetIdState(id, CreateInstance(key));
    return id;
}

void CAnimationManager::SetIdState(int id, AnimationInstanceState* state) {
    if (id < 0) return;
    // Id 7 grows the table to 8 slots. Growth can move the slots, so an IdSlot pointer must not be
    // held across a call that may come here; the states they point to are map nodes and stay put.
    if (states_.size() <= size_t(id)) states_.resize(size_t(id) + 1);
    // A fresh slot also drops the remembered part, its index being -1 again.
    states_[size_t(id)] = IdSlot{state};
}

// The slow way of SlotOf. Noting the state in the table lets the next call take the short way, and
// it also makes the table long enough for SlotOf to index it straight after a success.
AnimationInstanceState* CAnimationManager::FindRunningState(int id) {
    const AnimationInstanceKey* key = FindId(id);
    if (!key) return nullptr;
    auto state = running_.find(*key);
    if (state == running_.end()) return nullptr;
    SetIdState(id, &state->second);
    return &state->second;
}

const AnimationInstanceState* CAnimationManager::GetInstanceEntry(int id) const {
    return const_cast<CAnimationManager*>(this)->StateOf(id);
}

// Erases the id everywhere but leaves the declaration's use count alone: callers settle that
// themselves. The slot is emptied because its state pointer would otherwise outlive the map node.
void CAnimationManager::ForgetId(int id) {
    auto found = ids_.find(id);
    if (found == ids_.end()) return;
    running_.erase(found->second);
    selfUpdated_.erase(found->second);
    ids_.erase(found);
    if (size_t(id) < states_.size()) states_[size_t(id)] = IdSlot{};
}

// Sets the caller's id to -1 and answers true even for an id no longer known; only -1 itself gives
// false. The script is unloaded when the last use goes and the release is forced or the location
// is being released; otherwise it stays loaded for the next instance.
bool CAnimationManager::ReleaseAnimation(int& id, bool force) {
    if (id == -1) return false;
    if (const AnimationInstanceKey* key = FindId(id)) {
        AnimationDecl* decl = const_cast<AnimationDecl*>(key->decl);
        std::vector<int> collected;
        if (--decl->uses < 1 && (force || locationReleasing_) && decl->resources) {
            const ResourceManager* resources = decl->resources.get();
            // Gathered before the reset, while the script pointer can still be compared, and
            // forgotten only after it, because ForgetId erases from the very map walked here.
            for (const auto& [other, otherKey] : ids_)
                if (other != id && otherKey.decl->resources.get() == resources) collected.push_back(other);
            decl->partAnimations.clear();
            ForgetSlotParts();
            decl->frameCaches.clear();
            decl->resources.reset();
        }
        // `key` points into the node erased by this call and must not be used after it.
        ForgetId(id);
        for (int other : collected) ForgetId(other);
    }
    id = -1;
    return true;
}

void CAnimationManager::PlayInstance(const AnimationInstanceKey& key, bool first, bool rewind) {
    auto found = running_.find(key);
    if (found == running_.end()) return;
    AnimationInstanceState& state = found->second;
    // Without a rewind, nothing happens when the playing flag already equals `first`: playing a
    // running instance with `first` true does not disturb it.
    if (!rewind && state.playing == first) return;
    if (rewind) state.part = 0, state.frame = 0;
    AnimationDecl& decl = *state.decl;
    decl.currentPart = 0;
    // Resets the shared parts, not the other instances: each of those puts its own frame back in
    // LoadPartState before it is advanced or drawn.
    for (int i = 0; i <= decl.LastPart(); ++i)
        if (Animation* part = decl.Part(i)) part->SetFrame(0);
    if (!decl.Part(state.part)) return;
    state.playing = true;
}

bool CAnimationManager::PlayAnimation(int id, bool first, bool rewind, bool fromStart) {
    if (id == -1 || !StateOf(id)) return false;
    // Without `fromStart` the answer is true for any running id, whether or not PlayInstance
    // changed something.
    const AnimationInstanceKey key = *FindId(id);
    PlayInstance(key, first, rewind);
    if (!fromStart) return true;
    // StateOf has already found this key running, so the subscript cannot insert an empty state
    // with a null declaration.
    AnimationInstanceState& state = running_[key];
    state.part = state.decl->currentPart;
    Animation* firstPart = state.decl->Part(0);
    if (!firstPart) return false;
    state.time = firstPart->clock = 0;
    state.delay = firstPart->delay = 1.0f;
    return true;
}

// A stopped instance can still be drawn: it shows frame 0 of the first part. Its clock and delay
// are kept.
void CAnimationManager::StopAnimation(int id) {
    AnimationInstanceState* state = StateOf(id);
    if (!state) return;
    state->part = 0, state->frame = 0;
    state->playing = false;
}

// Starts over whether or not the instance is playing, forward and with no delay. The clock and
// frame are taken from the shared part after Play has set it going, so they are the part's own
// starting values.
void CAnimationManager::RestartAnimation(int id) {
    AnimationInstanceState* state = StateOf(id);
    if (!state) return;
    state->part = 0, state->frame = 0;
    state->forward = true;
    state->delay = 0;
    if (Animation* first = state->decl->Part(0)) {
        first->Play();
        state->frame = first->frame;
        state->time = first->clock;
    }
    state->playing = true;
}

// The mode sits on the shared parts, so this reaches all instances of the declaration. NextPart
// looks at the first part's loop bit to decide whether the sequence goes round.
void CAnimationManager::SetAnimationLoop(int id, bool loop) {
    AnimationInstanceState* state = StateOf(id);
    if (!state) return;
    for (int i = 0; i <= state->decl->LastPart(); ++i)
        if (Animation* part = state->decl->Part(i)) part->SetMode(loop ? ANIM_LOOP : ANIM_FWD, true);
}

void CAnimationManager::SetPartFrame(AnimationDecl& decl, int index, Animation& part, int n) {
    if (index < 0 || size_t(index) >= decl.frameCaches.size()) return part.SetFrame(n);
    AnimationFrameCache& cache = decl.frameCaches[size_t(index)];
    // An empty table means it was never built; a changed rectangle, texture or flip makes it
    // stale. Either way it is rebuilt for the part as it is now.
    if (!cache.KeyOf(part) || cache.frames.empty()) {
        const AnimationFrameCache::Key key{part.texX,         part.texY,       part.width, part.height,
                                           part.texWidth,     part.texHeight,  part.textureWidth,
                                           part.frameCount,   part.flipX,      part.flipY};
        // Only a rectangle whose frames all lie in its first row maps a frame to its coordinates
        // alone; any other rectangle goes through the part every time.
        cache.key = key;
        // Frames 64 wide from x 0 on a texture 256 wide pass up to a count of 4 (0 + 4 * 64 =
        // 256); a fifth would reach 320 and refuse the table.
        cache.valid = Animation::FrameRectFits(key.texX, key.texY, key.width, key.height) && key.textureWidth >= 0 &&
                      int(key.width) != 0 && int(key.width) <= key.textureWidth && key.frameCount > 0 &&
                      key.frameCount <= 4096 &&
                      key.texX + key.frameCount * key.width <= float(key.textureWidth);
        // A refused rectangle still gets one entry, so the table is not empty and the test is not
        // repeated until the part changes.
        cache.frames.assign(cache.valid ? size_t(key.frameCount) : 1, {});
    }
    if (!cache.valid || n < 0 || n >= cache.key.frameCount) return part.SetFrame(n);
    AnimationFrameCache::Coords& coords = cache.frames[size_t(n)];
    if (!coords.known) {
        part.SetFrame(n);
        for (int i = 0; i < 4; ++i) coords.tx[i] = part.quad.v[i].tx, coords.ty[i] = part.quad.v[i].ty;
        // Kept only if the part really ended on frame n; otherwise the coordinates of another
        // frame would be stored under n.
        coords.known = part.frame == n;
        return;
    }
    part.frame = n;
    CopyFrameCoords(coords, part);
}


// Follows `currentPart`, which NextPart may have moved since the load. When that part is missing,
// the state is left as it was.
void CAnimationManager::SaveState(AnimationInstanceState& state) {
    AnimationDecl& decl = *state.decl;
    Animation* part = decl.Part(decl.currentPart);
    if (!part) return;
    state.part = decl.currentPart;
    state.time = part->clock;
    state.frame = part->frame;
    state.delay = part->delay;
    state.forward = decl.forward;
}


void CAnimationManager::NextPart(AnimationDecl& decl, float dt) {
    // The part that ran out hands its time on: the next one starts that far before its first
    // frame time. The delay a shared part was left with (by another instance) does not hold it.
    // The first part of a loop starts its clock afresh instead: handed the time and advanced by
    // this update's time once more, it would skip its first frame every round (a one-part loop of
    // two frames would stand on its second).
    const Animation* old = decl.Part(decl.currentPart);
    const float handedTime = old ? -old->clock : 0.0f;
    if (decl.currentPart < decl.LastPart()) {
        ++decl.currentPart;
        if (Animation* next = decl.Part(decl.currentPart)) {
            next->mode = DirectedMode(next->mode, decl.forward);
            next->Play();
            next->clock = handedTime;
            next->delay = 0;
        }
        return;
    }
    // The last part has run out. Unless the first part loops, the sequence stays there and
    // SaveState keeps its final frame.
    finished_ = true;
    Animation* first = decl.Part(0);
    if (!first || !(first->mode & ANIM_LOOP)) return;
    decl.currentPart = 0;
    first->mode = DirectedMode(first->mode, decl.forward);
    first->Play();
    // The delay is cleared so that it does not hold back this Update, then drawn anew; SaveState
    // carries it into the instance, and it applies from the next update.
    first->delay = 0;
    first->Update(dt);
    first->delay = AnimManagerRandom(first->delayMin, first->delayMax);
}


void CAnimationManager::UpdateInstance(const AnimationInstanceKey& key, float dt) {
    auto found = running_.find(key);
    if (found == running_.end()) return;
    AnimationInstanceState& state = found->second;
    UpdateState(state, state.decl->Part(state.part), dt);
}


namespace {

// Puts a declaration's texture rectangle on a part for one draw (the current frame recomputed on
// it) and the part's own rectangle and frame coordinates back at the end.
class AnimationRectSwap {
public:
    // The old values are saved before the borrowed rectangle goes in, because SetFrame overwrites
    // the coordinates. The frame number itself does not change.
    AnimationRectSwap(Animation& part, const AnimationDecl& decl)
        : part_(part), x_(part.texX), y_(part.texY), w_(part.width), h_(part.height) {
        for (int i = 0; i < 4; ++i) tx_[i] = part.quad.v[i].tx, ty_[i] = part.quad.v[i].ty;
        part.texX = decl.rectX, part.texY = decl.rectY, part.width = decl.rectWidth, part.height = decl.rectHeight;
        part.SetFrame(part.frame);
    }
    ~AnimationRectSwap() {
        part_.texX = x_, part_.texY = y_, part_.width = w_, part_.height = h_;
        for (int i = 0; i < 4; ++i) part_.quad.v[i].tx = tx_[i], part_.quad.v[i].ty = ty_[i];
    }
    // A copy would put the old values back a second time, at the end of its own life.
    AnimationRectSwap(const AnimationRectSwap&) = delete;
    AnimationRectSwap& operator=(const AnimationRectSwap&) = delete;

private:
    Animation& part_;
    float x_, y_, w_, h_;
    float tx_[4], ty_[4];
};

}  // namespace


void CAnimationManager::DrawPartOnRect(const AnimationDecl& decl, Animation& part, float x, float y, float angle,
                                       float s, const float* crop, bool ownRect) {
    if (ownRect) return DrawPart(part, x, y, angle, s, crop);
    // Lives until the function returns, so a crop works on the coordinates of the borrowed
    // rectangle and the part gets its own back only after the draw.
    AnimationRectSwap swap(part, decl);
    DrawPart(part, x, y, angle, s, crop);
}

void CAnimationManager::DrawPart(Animation& partRef, float x, float y, float angle, float s, const float* crop) {
    Animation* part = &partRef;
    if (!crop) {
        part->RenderEx(x, y, angle, s, s);
        return;
    }
    // The frame's quad corners are TL, TR, BR, BL on screen whatever the flips; the cut moves the
    // texture coordinates along those edges and the hot spot by the part taken off the left and top.
    const float left = std::clamp(crop[0], 0.0f, 1.0f), top = std::clamp(crop[1], 0.0f, 1.0f);
    // The lower bounds keep the edges in order: crops of 0.7 left and 0.6 right give 0.7 for both
    // edges, a width of 0, and nothing is drawn.
    const float right = std::clamp(1.0f - crop[2], left, 1.0f), bottom = std::clamp(1.0f - crop[3], top, 1.0f);
    const float width = part->width, height = part->height, hotX = part->hotX, hotY = part->hotY;
    float tx[4], ty[4];
    for (int i = 0; i < 4; ++i) tx[i] = part->quad.v[i].tx, ty[i] = part->quad.v[i].ty;
    // Blends the four saved corners, u across and v down. It reads the copies because the calls
    // below overwrite the quad one corner at a time.
    auto at = [&](float u, float v, float* outX, float* outY) {
        const float topX = tx[0] + (tx[1] - tx[0]) * u, topY = ty[0] + (ty[1] - ty[0]) * u;
        const float bottomX = tx[3] + (tx[2] - tx[3]) * u, bottomY = ty[3] + (ty[2] - ty[3]) * u;
        *outX = topX + (bottomX - topX) * v, *outY = topY + (bottomY - topY) * v;
    };
    at(left, top, &part->quad.v[0].tx, &part->quad.v[0].ty);
    at(right, top, &part->quad.v[1].tx, &part->quad.v[1].ty);
    at(right, bottom, &part->quad.v[2].tx, &part->quad.v[2].ty);
    at(left, bottom, &part->quad.v[3].tx, &part->quad.v[3].ty);
    part->width = width * (right - left), part->height = height * (bottom - top);
    // With width 100, hot spot 50 and a quarter cut from each side, the width becomes 50 and the
    // hot spot 25: the left edge lands at x - 25, where that column lies in the whole frame.
    part->hotX = hotX - width * left, part->hotY = hotY - height * top;
    if (part->width > 0 && part->height > 0) part->RenderEx(x, y, angle, s, s);
    // The part is shared, and LoadPartState leaves coordinates alone when the frame number already
    // matches, so a cut left here would show in the next draw.
    part->width = width, part->height = height, part->hotX = hotX, part->hotY = hotY;
    for (int i = 0; i < 4; ++i) part->quad.v[i].tx = tx[i], part->quad.v[i].ty = ty[i];
}

void CAnimationManager::RenderAnimationCropped(int id, float x, float y, float angle, const float* scale,
                                               const unsigned char* alpha, const float crop[4]) {
    // A null alpha draws opaque; only a given zero skips the draw.
    if (alpha && *alpha == 0) return;
    if (IdSlot* slot = SlotOf(id)) DrawState(*slot->state, SlotPart(*slot), x, y, angle, scale, alpha, crop);
}


bool CAnimationManager::IsAnimationPlaying(int id) {
    AnimationInstanceState* state = StateOf(id);
    Animation* part = state ? state->decl->Part(state->part) : nullptr;
    return part && part->IsPlaying();
}

// An id that is not running counts as finished, and so does a stopped instance standing on the
// last part. In a three-part sequence, parts 0 and 1 are never finished; in the last part, 10
// frames end at frame 9.
bool CAnimationManager::IsAnimationFinished(int id) {
    AnimationInstanceState* state = StateOf(id);
    if (!state) return true;
    if (state->part != state->decl->LastPart()) return false;
    Animation* part = state->decl->Part(state->part);
    // The instance's own frame counts, not the frame another instance left in the shared part.
    return !part || !state->playing || state->frame == part->frameCount - 1;
}

// Changes only the instance's state; the shared part takes the frame at the next load. A stopped
// instance is left alone.
void CAnimationManager::JumpToEnd(int id) {
    AnimationInstanceState* state = StateOf(id);
    if (!state || !state->playing) return;
    state->part = state->decl->LastPart();
    Animation* last = state->decl->Part(state->part);
    state->frame = last && last->frameCount > 0 ? last->frameCount - 1 : 0;
}

// The part comes back as the last load left it, so its frame may be another instance's; the
// instance's own is in its state. `decl` is set to null for an id that is not running.
Animation* CAnimationManager::GetCurrentFrameAnimation(int id, AnimationDecl** decl) {
    AnimationInstanceState* state = StateOf(id);
    if (decl) *decl = state ? state->decl : nullptr;
    return state ? state->decl->Part(state->part) : nullptr;
}

// Does not load the script: a declaration with no use so far gives null, like an unknown name.
Animation* CAnimationManager::FindFrameAnimation(const std::string& name, int part) {
    auto found = decls_.find(name);
    return found == decls_.end() ? nullptr : found->second.Part(part);
}

// The new instance is not playing yet, so PlayAnimation starts it without a rewind. The place is
// written before the state is copied into the queue, since UpdateAll and RenderAll go by the
// queue's copy.
int CAnimationManager::AddSelfUpdated(const char* name, float x, float y, float angle) {
    const int id = CreateAnimation(name);
    if (id == -1) return -1;
    PlayAnimation(id, true, false, false);
    const AnimationInstanceKey key = *FindId(id);
    AnimationInstanceState& state = running_[key];
    state.x = x, state.y = y, state.angle = angle;
    selfUpdated_[key] = state;
    return id;
}

void CAnimationManager::UpdateAll(float dt) {
    for (auto& [key, state] : selfUpdated_) {
        // The subscript brings back a running entry removed by DropSelfUpdatedInstances, and its
        // slot is noted again. The queued copy goes in first and the advanced state comes back
        // out, so a change made to the running state by id in between is overwritten.
        AnimationInstanceState& running = running_[key];
        running = state;
        if (FindId(key.id)) SetIdState(key.id, &running);
        UpdateInstance(key, dt);
        state = running;
    }
    PurgeStoppedInstances();
}

// The ids are gathered first because ForgetId erases from the queue being walked.
void CAnimationManager::PurgeStoppedInstances() {
    std::vector<int> stopped;
    for (const auto& [key, state] : selfUpdated_) {
        Animation* part = state.decl->Part(state.part);
        // A state left on its last frame by a stopped part has ended; a missing part never plays.
        if (!part || !state.playing || (!part->IsPlaying() && state.part == state.decl->LastPart()))
            stopped.push_back(key.id);
    }
    for (int id : stopped) {
        // Gives back the use taken by CreateAnimation, before the key is erased. The script stays
        // loaded even when the count reaches 0.
        if (const AnimationInstanceKey* key = FindId(id)) --const_cast<AnimationDecl*>(key->decl)->uses;
        ForgetId(id);
    }
}

void CAnimationManager::RenderAll() {
    for (auto& [key, state] : selfUpdated_) {
        // The queued state is the one drawn: it replaces the running state of the same key (an
        // instance whose running state was dropped gets none back by being drawn).
        if (auto running = running_.find(key); running != running_.end()) running->second = state;
        DrawState(state, state.decl->Part(state.part), state.x, state.y, state.angle, nullptr, nullptr);
    }
}

// Only the running states go; the queue and the ids remain, and the next UpdateAll sets the
// instances running again.
void CAnimationManager::DropSelfUpdatedInstances() {
    for (const auto& entry : selfUpdated_) {
        running_.erase(entry.first);
        if (FindId(entry.first.id)) SetIdState(entry.first.id, nullptr);  // looked up again while it is not running
    }
}

// Instances go first, as their keys and states point into the declarations. Within each
// declaration the part pointers and frame tables are emptied before the script they were taken
// from is released.
void CAnimationManager::UnloadAll() {
    running_.clear();
    selfUpdated_.clear();
    ids_.clear();
    states_.clear();
    for (auto& entry : decls_) {
        entry.second.partAnimations.clear();
        entry.second.frameCaches.clear();
        entry.second.resources.reset();
    }
    decls_.clear();
}
