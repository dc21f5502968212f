// The particle manager; see ParticleManager.h.
#include "world/ParticleManager.h"

#include <pugixml.hpp>

#include <cstdlib>

#include "core/MediaServices.h"
#include "core/RenderContext.h"
#include "core/ScreenTransform.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/Sprite.h"
#include "engine/particles/MP_Device_WRAP.h"
#include "engine/particles/SnowSweep.h"
#include "engine/system/Engine.h"
#include "gui/GuiHost.h"
#include "player/ProfileManager.h"

namespace {

// The pointer leads into the current profile's own options, so it is fetched anew for each lookup
// and not stored. Null means no profile, and FindDescription then applies no option filter at all.
const ProfileOptions* ParticleManagerCurrentProfile() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    return profile ? &profile->m_Options : nullptr;
}

// A missing element keeps the TParticleDesc default (loop 1, need_level 2, type 0). An element
// that is present but empty is read as 0, so an empty "loop" turns looping off instead of leaving
// it on.
std::shared_ptr<TParticleDesc> ReadParticleDesc(pugi::xml_node node) {
    auto d = std::make_shared<TParticleDesc>();
    d->path = node.child("dir").text().get();
    if (pugi::xml_node n = node.child("loop")) d->loop = std::atoi(n.text().get()) != 0;
    if (pugi::xml_node n = node.child("need_level")) d->need_level = std::atoi(n.text().get());
    if (pugi::xml_node n = node.child("type")) d->type = std::atoi(n.text().get());
    if (pugi::xml_node n = node.child("hide_on_active_hint")) d->hide_on_active_hint = std::atoi(n.text().get()) != 0;
    d->m_SoundFX = node.child("sound_fx").text().get();
    for (pugi::xml_node check : node.child("param_control").children("status_check")) {
        TParticleDesc::Link link;
        link.control = check.attribute("name").value();
        for (pugi::xml_node param : check.children("param")) {
            // Parameters past the 64th of one status_check are dropped without a log line.
            if (int(link.params.size()) >= CParticleManager::kMaxLinkParams) break;
            link.params.push_back(param.text().get());
        }
        // Each status_check is stored under the same key, so with several of them the last one in
        // the entry wins.
        d->links[TParticleDesc::kStatusCheckLink] = std::move(link);
    }
    return d;
}

}  // namespace

CParticleManager& GetParticleManager() {
    static CParticleManager manager;
    return manager;
}

CParticleManager::CParticleManager() : library_(std::make_unique<MP_Manager>()) {
    GetSnowSweep();  // built first, so it outlives this manager at exit
}

CParticleManager::~CParticleManager() { Shutdown(); }

// The engine pointer is stored first because ReadFile refuses to work without it. The second list
// is tried when the loose one is absent and also when it fails to parse. With a null engine both
// loads fail, and no device is made.
void CParticleManager::Init(Engine* engine, int width, int height) {
    engine_ = engine;
    if (!LoadDescriptions(kLooseListPath)) LoadDescriptions(kListPath);
    if (engine) {
        auto device = std::make_unique<MP_Device_WRAP>(width, height, engine);
        // A particle picture that cannot be loaded is named in the game log in cheat mode.
        device->SetCheatMode([] { return GetGuiHost().CheatMode(); });
        // The library gets only a raw pointer, while device_ owns the adapter. Handing over the
        // new one first means that on a repeated Init the library has already switched when the
        // move destroys the old adapter.
        library_->SetDevice(device.get());
        device_ = std::move(device);
    }
    // The line goes through "%s" so that a percent sign in it, for example in a file name, is not
    // taken as a format.
    library_->SetLog([](const std::string& line) { GetGameLog().Write("%s", line.c_str()); });
    GetSnowSweep().SetManager(library_.get());
}

// The snow sweep has to let go of the handles and of the library before the library is replaced. A
// fresh, empty library is put in place so that library_ is never null and later calls simply find
// no emitter. broken_ is cleared, so bad files are tried again, but unreadable_ stays and those
// paths are not logged a second time.
void CParticleManager::Shutdown() {
    for (auto& [h, d] : emitterDescs_) GetSnowSweep().RemoveEmitter(h);
    GetSnowSweep().SetManager(nullptr);
    emitterDescs_.clear();
    emitterNames_.clear();
    nameCounts_.clear();
    releaseLists_.clear();
    masters_.clear();
    broken_.clear();
    descriptions_.clear();
    library_ = std::make_unique<MP_Manager>();  // the atlases go before the device that made them
    device_.reset();
    engine_ = nullptr;
}

bool CParticleManager::ReadFile(const std::string& path, std::string* bytes) {
    if (!engine_) return false;
    uint32_t size = 0;
    void* data = engine_->Resource_Load(path.c_str(), &size);
    if (!data) return false;
    bytes->assign(static_cast<const char*>(data), size);
    engine_->Resource_Free(data);
    return true;
}

// False covers both an unreadable and an unusable list, but only the second is logged here, so
// Init can probe for the loose list quietly.
bool CParticleManager::LoadDescriptions(const std::string& path) {
    std::string text;
    if (!ReadFile(path, &text)) return false;
    if (LoadDescriptionsFromText(text)) return true;
    GetGameLog().Write("Particle list %s: does not parse or its root is not \"magic_particles\"", path.c_str());
    return false;
}

// The old list is dropped before parsing, so a failure leaves no descriptions at all. Running
// emitters are unaffected because emitterDescs_ shares ownership of theirs.
bool CParticleManager::LoadDescriptionsFromText(const std::string& text) {
    descriptions_.clear();
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return false;
    pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "magic_particles") return false;
    for (pugi::xml_node node : root.child("array").children("particle")) {
        std::string name = node.child("name").text().get();
        if (name.empty() || node.child("dir").text().empty()) continue;
        // At the limit a name already in the list may still be replaced. The first new name ends
        // the reading, so the message is written once and entries after it are not looked at.
        if (int(descriptions_.size()) >= kMaxDescriptions && !descriptions_.count(name)) {
            GetGameLog().Write("Particle list holds more than %d particles; the rest is ignored", kMaxDescriptions);
            break;
        }
        // A repeated name replaces the earlier entry.
        descriptions_[name] = ReadParticleDesc(node);
    }
    return true;
}

// An entry can exist and still be refused by the player's options. Only type 0 looks at the level
// and at force: need_level 1 passes at difficulty 0, 1 and 3 but not at 2, unless forced. Types 1
// to 3 follow their own switch even when forced. The pointer belongs to descriptions_ and dies
// when the list is re-read or shut down.
const TParticleDesc* CParticleManager::FindDescription(const std::string& name, bool force) const {
    auto it = name.empty() ? descriptions_.end() : descriptions_.find(name);
    if (it == descriptions_.end()) return nullptr;
    const TParticleDesc* d = it->second.get();
    const ProfileOptions* options = ParticleManagerCurrentProfile();
    if (!options) return d;
    switch (d->type) {
    case 0:
        return options->m_nDifficulty == 3 || force || d->need_level >= options->m_nDifficulty ? d : nullptr;
    case 1: return options->m_bSparklesOnActiveAreas ? d : nullptr;
    case 2: return options->m_bSparklesOnHiddenObjects ? d : nullptr;
    case 3: return options->m_bSpecialEffects ? d : nullptr;
    default: return d;
    }
}

// -1 also comes back for a listed particle that the current options refuse, not just for an
// unknown name.
int CParticleManager::GetNeedLevel(const std::string& name) const {
    const TParticleDesc* d = FindDescription(name, false);
    return d ? d->need_level : -1;
}

int CParticleManager::CountEmitters(const std::string& name) const {
    auto it = nameCounts_.find(name);
    return it == nameCounts_.end() ? 0 : it->second;
}

// Reads the list directly, so the answer does not depend on the profile's options.
bool CParticleManager::HidesOnActiveHint(const std::string& name) const {
    auto it = descriptions_.find(name);
    return it != descriptions_.end() && it->second->hide_on_active_hint;
}

// Returns the handle of a new master, or -1. An unreadable file is tried again on each call and
// logged only the first time, whereas a file that was read but gave no emitter is remembered in
// broken_ and skipped.
int CParticleManager::LoadParticleFile(const TParticleDesc& d) {
    // A file that gave no emitter is not read again: its failure was logged when it was read.
    if (broken_.count(d.path)) return -1;
    std::string bytes;
    if (!ReadFile(d.path, &bytes)) {
        if (unreadable_.insert(d.path).second) GetGameLog().Write("Can't read particle file %s", d.path.c_str());
        return -1;
    }
    ++fileLoads_;
    int master = library_->LoadEmittersFromMemory(d.path, bytes.data(), bytes.size());
    if (master == -1) broken_.insert(d.path);
    if (MP_Emitter* e = library_->GetEmitter(master)) {
        // Looping is set on the master, since CreateEmitter does not set it on the copies it
        // makes.
        e->SetState(MP_STOPPED);
        e->SetLoopMode(d.loop != 0);
    }
    return master;
}

// The result is -1 for an unknown name, one refused by the options, or a failed load, so callers
// must expect it; the other handle methods accept -1. The new emitter is not started here: that
// takes StartEmitter. Masters are kept by name, so two names that share one file load it twice.
int CParticleManager::CreateEmitter(const std::string& name, bool force) {
    const TParticleDesc* d = FindDescription(name, force);
    if (!d) return -1;
    auto master = masters_.find(name);
    if (master == masters_.end()) {
        int loaded = LoadParticleFile(*d);
        if (loaded == -1) return -1;
        master = masters_.emplace(name, loaded).first;
    }
    int h = library_->DuplicateEmitter(master->second);
    if (h == -1) return -1;
    // Sharing the description lets DestroyEmitter detach with the same control and parameters even
    // after the list has been re-read.
    emitterDescs_[h] = descriptions_.at(name);
    emitterNames_[h] = name;
    ++nameCounts_[name];
    LinkStatusCheck(*d, h, true);
    // The sweep holds the bare handle, and DestroyEmitter takes it out again.
    if (name == kSnowName) GetSnowSweep().AddEmitter(h);
    return h;
}

// Called with attach true on creation and false on destruction. The hook is looked up at that
// moment, so emitters created before it was installed are not attached afterwards.
void CParticleManager::LinkStatusCheck(const TParticleDesc& d, int h, bool attach) {
    auto link = d.links.find(TParticleDesc::kStatusCheckLink);
    if (link == d.links.end() || !hooks_.statusCheck) return;
    hooks_.statusCheck(link->second.control, h, link->second.params, attach);
}

// The sound is played on every call, even if the emitter is already running. Only handles made by
// CreateEmitter have a description and therefore a sound.
void CParticleManager::StartEmitter(int h) {
    if (h == -1) return;
    auto d = emitterDescs_.find(h);
    if (d != emitterDescs_.end() && !d->second->m_SoundFX.empty()) {
        if (ISoundService* sound = GetMediaServices().sound)
            sound->Play(d->second->m_SoundFX, false, "pDesc->m_SoundFX.c_str()");
    }
    if (MP_Emitter* e = library_->GetEmitter(h)) e->SetState(MP_STARTED);
}

// Without immediately the emitter becomes interrupted, which IsEmitterWorking still counts as
// working. The test for MP_STOPPED keeps a finished emitter from being turned back into a working
// one.
void CParticleManager::StopEmitter(int h, bool immediately) {
    MP_Emitter* e = h == -1 ? nullptr : library_->GetEmitter(h);
    if (e && e->GetState() != MP_STOPPED) e->SetState(immediately ? MP_STOPPED : MP_INTERRUPTED);
}

bool CParticleManager::IsEmitterWorking(int h) {
    MP_Emitter* e = h == -1 ? nullptr : library_->GetEmitter(h);
    return e && (e->GetState() == MP_STARTED || e->GetState() == MP_INTERRUPTED);
}

int CParticleManager::LiveParticleCount(int h) {
    MP_Emitter* e = h == -1 ? nullptr : library_->GetEmitter(h);
    return e ? e->ParticleCount() : 0;
}

// The visitor gets a copy of the place, and the particle is then shifted by the difference: from x
// 100 to 103 it moves by 3. Any way out added to the loop must still reach the unlock below.
void CParticleManager::ForEachLiveParticle(int h, int type, const std::function<void(engVector&)>& visit) {
    MP_Emitter* e = h == -1 ? nullptr : library_->GetEmitter(h);
    if (!e || !visit || !e->LockParticlesType(type)) return;
    while (MP_Particle* particle = e->GetNextParticle()) {
        engVector at{particle->x, particle->y};
        visit(at);
        e->MoveParticle(particle, at.x - particle->x, at.y - particle->y);
    }
    e->UnlockParticlesType();
}

// Takes seconds and gives the library milliseconds, so 0.016 becomes 16. Without focus the update
// still runs but with zero time, which freezes the effect.
void CParticleManager::AdvanceEmitter(int h, float dt) {
    MP_Emitter* e = library_->GetEmitter(h);
    if (!e) return;
    const bool focused = hooks_.windowFocused ? hooks_.windowFocused() : true;
    e->Update(focused ? double(dt) * 1000.0 : 0.0);
}

void CParticleManager::UpdateEmitter(float dt, int* h) {
    if (h && *h != -1) AdvanceEmitter(*h, dt);
}

// Advances only emitters on the release lists; all others need UpdateEmitter from their owner.
void CParticleManager::Update(float dt) {
    for (auto& [number, list] : releaseLists_) {
        for (size_t i = 0; i < list.size();) {
            if (list[i] != -1) AdvanceEmitter(list[i], dt);
            if (IsEmitterWorking(list[i])) {
                ++i;
                continue;
            }
            // Erasing shifts the next handle into slot i, so i is not raised here. An entry of -1
            // also ends up here: it is not working, DestroyEmitter ignores it, and it is erased.
            int h = list[i];
            DestroyEmitter(&h);
            list.erase(list.begin() + std::ptrdiff_t(i));
        }
    }
}

// Only the caller's variable is set to -1, so other copies of the handle go stale. A second call
// through the same variable does nothing.
void CParticleManager::DestroyEmitter(int* h) {
    if (!h || *h == -1) return;
    auto d = emitterDescs_.find(*h);
    if (d != emitterDescs_.end()) {
        LinkStatusCheck(*d->second, *h, false);
        GetSnowSweep().RemoveEmitter(*h);
        emitterDescs_.erase(d);
    }
    if (auto named = emitterNames_.find(*h); named != emitterNames_.end()) {
        // The count must be updated before the name entry is erased, because the key string lives
        // in that entry.
        if (--nameCounts_[named->second] <= 0) nameCounts_.erase(named->second);
        emitterNames_.erase(named);
    }
    // A master is spared because later creations of its name still copy it.
    if (!IsMaster(*h) && library_->GetEmitter(*h)) library_->DeleteEmitter(*h);
    *h = -1;
}

bool CParticleManager::IsMaster(int h) const {
    for (const auto& [name, master] : masters_)
        if (master == h) return true;
    return false;
}

// From here on the list owns the handle, and Update destroys it once it has stopped working. An
// emitter that is already stopped, or -1, is dropped at the next Update.
void CParticleManager::ReleaseWhenFinished(int h, int list) {
    if (MP_Emitter* e = h == -1 ? nullptr : library_->GetEmitter(h); e && e->GetState() != MP_STOPPED)
        e->SetState(MP_INTERRUPTED);
    releaseLists_[list].push_back(h);
}

// Null means nothing was ever released to that number. A list whose emitters have all finished
// stays in the map and is returned empty.
const std::vector<int>* CParticleManager::ReleaseList(int list) const {
    auto it = releaseLists_.find(list);
    return it == releaseLists_.end() ? nullptr : &it->second;
}

void CParticleManager::RenderReleaseList(int list) {
    auto it = releaseLists_.find(list);
    if (it == releaseLists_.end()) return;
    const uint8_t cap = 255;
    for (int h : it->second) RenderEmitter(h, &cap, true);
}

// Moves the emitter with its particles to `at` for one drawing and back to where it was.
void CParticleManager::DrawMoved(int h, const engVector& at, const std::function<void()>& draw) {
    // The emitter is used without a null test, so callers must have checked the handle, as both
    // render methods do.
    MP_Emitter* e = library_->GetEmitter(h);
    float x, y, z;
    e->GetPosition(x, y, z);
    e->Move(at.x, at.y, 0);
    draw();
    e->Move(x, y, z);
}

// With toScreen the emitter's position is taken as design coordinates and converted just for the
// drawing. The stored position stays in design units, so GetEmitterPosition is not affected.
void CParticleManager::RenderEmitter(int h, const uint8_t* cap, bool toScreen) {
    MP_Emitter* e = h == -1 ? nullptr : library_->GetEmitter(h);
    if (!e) return;
    float x, y, z;
    e->GetPosition(x, y, z);
    const engVector p{x, y};
    const engVector q = toScreen ? GetScreenTransform().DesignToScreen(p) : p;
    DrawMoved(h, q, [&] { library_->RenderEmitter(h, cap); });
}

// The context's matrix and alpha go to the library as they are, and no design-to-screen conversion
// is applied.
void CParticleManager::RenderEmitterDirect(int h, const CRenderContext& context) {
    MP_Emitter* e = h == -1 ? nullptr : library_->GetEmitter(h);
    if (!e) return;
    float x, y, z;
    e->GetPosition(x, y, z);
    MP_Context c;
    c.a = context.m.a, c.b = context.m.b, c.c = context.m.c, c.d = context.m.d;
    c.tx = context.m.tx, c.ty = context.m.ty, c.alpha = context.alpha;
    DrawMoved(h, {x, y}, [&] { library_->RenderEmitterContext(h, c); });
}

// With moveParticles the living particles travel along with the emitter. All the placing methods
// put it at z 0.
void CParticleManager::SetEmitterPosition(int h, const engVector& p, bool moveParticles) {
    MP_Emitter* e = h == -1 ? nullptr : library_->GetEmitter(h);
    if (!e) return;
    if (moveParticles)
        e->Move(p.x, p.y, 0);
    else
        e->SetPositionWithTail(p.x, p.y, 0);
}

void CParticleManager::PlaceEmitter(int h, const engVector& p) {
    if (MP_Emitter* e = h == -1 ? nullptr : library_->GetEmitter(h)) e->SetPosition(p.x, p.y, 0);
}

bool CParticleManager::GetEmitterPosition(int h, engVector* p) {
    MP_Emitter* e = h == -1 ? nullptr : library_->GetEmitter(h);
    if (!e || !p) return false;
    float z;
    e->GetPosition(p->x, p->y, z);
    return true;
}

void CParticleManager::SetEmitterDirection(int h, float angle) {
    if (MP_Emitter* e = h == -1 ? nullptr : library_->GetEmitter(h)) e->SetDirection(angle);
}

void CParticleManager::SetEmitterDirectionMode(int h, float angle, bool mode) {
    MP_Emitter* e = h == -1 ? nullptr : library_->GetEmitter(h);
    if (!e) return;
    e->SetDirectionMode(mode);
    e->SetDirection(angle);
}

void CParticleManager::SetEmitterLoopMode(int h, bool loop) {
    if (MP_Emitter* e = h == -1 ? nullptr : library_->GetEmitter(h)) e->SetLoopMode(loop);
}

void CParticleManager::SetEmitterScale(int h, float scale) {
    if (MP_Emitter* e = h == -1 ? nullptr : library_->GetEmitter(h)) e->SetScale(scale);
}

// Particle types in which this diagram is not enabled are left alone.
void CParticleManager::SetDiagramFactor(int h, int diagram, float factor) {
    MP_Emitter* e = h == -1 ? nullptr : library_->GetEmitter(h);
    if (!e) return;
    for (int i = 0; i < e->GetParticlesTypeCount(); ++i)
        if (e->IsDiagramEnabled(i, diagram)) e->SetDiagramFactor(i, diagram, factor);
}

bool CParticleManager::ChangeEmitterMask(int h, int width, int height, const uint32_t* pixels) {
    MP_Emitter* e = h == -1 ? nullptr : library_->GetEmitter(h);
    // The product is taken in 64 bits because 70000 by 70000 would overflow an int and could slip
    // under the limit.
    if (!e || !pixels || width <= 0 || height <= 0 || int64_t(width) * height > MP_Emitter::kMaxMaskPixels)
        return false;
    std::vector<uint8_t> mask(size_t(width) * size_t(height));
    // Any alpha above zero counts as solid: 0x01FFFFFF gives 255 and 0x00FFFFFF gives 0.
    for (size_t i = 0; i < mask.size(); ++i) mask[i] = (pixels[i] >> 24) != 0 ? 255 : 0;
    return e->ChangeImage(-1, width, height, mask.data());
}

bool CParticleManager::ChangeEmitterImage(int h, Sprite* sprite) {
    if (h == -1 || !sprite || !sprite->GetTexture() || !engine_) return false;
    HTEXTURE texture = sprite->GetTexture();
    const int w = engine_->Texture_GetWidth(texture, true);
    const int ht = engine_->Texture_GetHeight(texture, true);
    const uint32_t* pixels = engine_->Texture_Lock(texture, true);
    if (!pixels) return false;
    // The result is kept so that the texture is unlocked on failure too. The pixels are needed
    // only during this call, which builds its own mask from them.
    const bool done = ChangeEmitterMask(h, w, ht, pixels);
    engine_->Texture_Unlock(texture);
    return done;
}
