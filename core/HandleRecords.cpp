#include "core/HandleRecords.h"

#include <cstdlib>

#include "core/Angles.h"
#include "core/CoreEngine.h"
#include "engine/system/Engine.h"

namespace {
ISoundService* Sound() { return GetMediaServices().sound; }
}  // namespace

// ---- CSoundRef ----

void CSoundRef::Start() {
    if (loop && !channel && Sound()) channel = Sound()->Play(soundName, true, "m_srSoundName.c_str()");
    flags[0] = true;
    Engine* e = GetCoreEngine();
    randomValue = e ? e->Random_Float(randomMin, randomMax) : randomMin;
    started = true;
}

void CSoundRef::StopChannel(SoundChannelHandle& ch, int mode, bool fadeFlag) {
    if (!ch) return;
    if (mode == 2 && fadeFlag) mode = 1;
    if (ISoundService* s = Sound()) {
        if (mode == 0) {
            s->SetChannelVolume(ch.get(), 0);
            s->Stop(ch.get());
        } else if (mode == 1) {
            s->FadeOutAndStop(ch.get());
        }
    }
    ch.reset();
}

void CSoundRef::Stop(int mode) { StopChannel(channel, mode, flags[1]); }
void CSoundRef::StopSecondChannel(int mode) { StopChannel(secondChannel, mode, flags[1]); }

bool CSoundRef::IsPlaying() const {
    ISoundService* s = Sound();
    return secondChannel && s && (s->IsPlaying(secondChannel.get()) || s->IsPaused(secondChannel.get()));
}

void CSoundRef::PauseAll() {
    ISoundService* s = Sound();
    if (!s) return;
    for (SoundChannelHandle* ch : {&channel, &secondChannel})
        if (*ch && s->IsPlaying(ch->get())) s->Pause(ch->get());
}

void CSoundRef::ResumeAll() {
    ISoundService* s = Sound();
    if (!s) return;
    for (SoundChannelHandle* ch : {&channel, &secondChannel})
        if (*ch && s->IsPaused(ch->get())) s->Resume(ch->get());
}

void CSoundRef::PlayOnce(bool loopIt) {
    ISoundService* s = Sound();
    if (!s || (channel && s->IsPlaying(channel.get()))) return;
    channel = s->Play(soundName, loopIt, "m_srSoundName.c_str()");
}

void CSoundRef::ReleaseChannel() {
    if (channel && Sound()) Sound()->Stop(channel.get());
    channel.reset();
}

// ---- CParticleRef ----

void CParticleRef::Start() {
    IParticleService* p = GetMediaServices().particles;
    if (p) {
        if (emitter == -1) emitter = p->CreateEmitter(emitterName);
        if (emitter != -1 && !p->IsWorking(emitter)) {
            p->StartEmitter(emitter);
            p->SetEmitterLoopMode(emitter, loopMode);
        }
    }
    sound.Start();
}

void CParticleRef::SilenceSound() {
    sound.Stop(0);
    sound.StopSecondChannel(0);
}

void CParticleRef::Stop() {
    if (IParticleService* p = GetMediaServices().particles; p && emitter != -1) p->StopEmitter(emitter, false);
    SilenceSound();
}

void CParticleRef::Release() {
    if (IParticleService* p = GetMediaServices().particles; p && emitter != -1) p->DestroyEmitter(emitter);
    emitter = -1;
    SilenceSound();
}

bool CParticleRef::IsPlaying() const {
    IParticleService* p = GetMediaServices().particles;
    return emitter != -1 && p && p->IsWorking(emitter);
}

// ---- CMovieRef ----

CMovieRef::CMovieRef(const std::string& movieName) {
    IMovieService* m = GetMediaServices().movies;
    if (movieName.empty() || !m) return;
    player = m->CreateMovie(movieName);
    if (!player) return;
    player->Reset(false);
    player->SetInUse(true);
}

CMovieRef::CMovieRef(IMoviePlayer* p) : player(p) {
    if (player) player->SetInUse(true);
}

void CMovieRef::SetPlayer(IMoviePlayer* p) {
    IMovieService* m = GetMediaServices().movies;
    if (player && player != p && m) m->DestroyMovie(player);
    player = p;
    if (!player) return;
    player->Reset(false);
    player->SetInUse(true);
}

void CMovieRef::Update(float dt) {
    ++updateDepth;
    if (player) player->Update(dt);
    --updateDepth;
}

IMoviePlayer* CMovieRef::Detach() {
    IMoviePlayer* p = player;
    if (p && GetMediaServices().movies) GetMediaServices().movies->ReleaseLater(p);
    player = nullptr;
    return p;
}

void CMovieRef::Render(const engVector* extraOffset, bool whichLayer) {
    if (!player || whichLayer != layer) return;
    engVector extra = extraOffset ? *extraOffset : engVector{};
    CRenderContext ctx;
    ctx.m = {scale, 0, 0, scale, offset.x + extra.x, offset.y + extra.y};
    ctx.material = GetMediaServices().appMaterial;
    player->RenderWithContext(&ctx);
}

// ---- CTextBlock ----

TextBlockNudging& GetTextBlockNudging() {
    static TextBlockNudging nudging;
    return nudging;
}

CTextBlock::~CTextBlock() {
    if (GetTextBlockNudging().edited == this) GetTextBlockNudging().edited = nullptr;
}

void CTextBlock::Render(const engVector* position, const float* rotationArg, const uint8_t* alphaArg) {
    engVector pos = position ? *position : engVector{};
    float rot = rotationArg ? *rotationArg : 0.0f;
    uint8_t a = alphaArg ? *alphaArg : 255;
    engVector at = RotatePoint(pos + offset * scale, pos, -rot);
    if (font) {
        uint32_t oldColour = font->GetColor();
        float oldScale = font->GetScale(), oldRotation = font->GetRotation();
        font->SetColor((static_cast<uint32_t>(a) << 24) | 0x00FFFFFFu);
        font->SetScale(scale);
        font->SetRotation(rot + rotation);
        font->Render(at.x, at.y, text);
        font->SetScale(oldScale);
        font->SetRotation(oldRotation);
        font->SetColor(oldColour);
        return;
    }
    if (!control) return;
    control->SetPositionV(at);
    if (TextBlockNudging& nudging = GetTextBlockNudging(); nudging.on) {
        if (nudging.rightButtonUp && control->ContainsPoint(nudging.mouse)) nudging.edited = this;
        if (nudging.edited == this) offset += nudging.move;
    }
    control->SetAppearanceAlpha(a);
    control->SetRotation(rot + rotation);
    control->SetUniformScale(scale);
    if (!colourText.empty())
        if (auto* target = dynamic_cast<ITextColourTarget*>(control.get()))
            target->SetTextColour(static_cast<uint32_t>(std::strtoul(colourText.c_str(), nullptr, 16)));
    control->Render();
}

void CTextBlock::RenderWithContext(const CRenderContext* ctx) {
    if (!control || !ctx) return;
    CRenderContext local = *ctx;
    local.m.TranslateLocal(offset);
    local.m.a *= scale;
    local.m.b *= scale;
    local.m.c *= scale;
    local.m.d *= scale;
    local.m.Rotate(rotation);
    control->DrawSelf(&local);
}
