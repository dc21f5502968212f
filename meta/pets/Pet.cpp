// A pet and its states: media, frame step, drawing, pointer test and the moves between states;
// see Pet.h.
#include "meta/pets/Pet.h"

#include <algorithm>
#include <cmath>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "meta/pets/BuyPetsDialogEx.h"
#include "meta/pets/PetsDialog.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "xml/XmlFiles.h"

namespace {
// Plays a pet as an ordered list of states, of which the one at index is stepped, drawn and
// hit-tested. A state owns its movies, animation and emitters but only borrows its sprites:
// LoadResources obtains them, Start rewinds the media and ReleaseResources lets go of them all.
// CPet::Update moves the pet on when states 2, 4 and 5 finish, while OnClick leads to the shop
// from states 1 and 2 and to a reaction from state 3. A click gate shared by all pets keeps clicks
// from starting a second reaction while one runs. The progress functions at the end carry the
// index to and from a saved counter.
constexpr int kPetFound = 1;
constexpr int kPetReviving = 2;
constexpr int kPetResting = 3;
constexpr int kPetReacting = 4;
constexpr int kPetOutsideReaction = 5;
constexpr int kPetInfoPriority = 60;

Sprite* PetSprite(ResourceManager* resources, const std::string& spriteName) {
    // The manager is used untested when the name is not empty, so callers have to check it first,
    // as LoadResources does.
    return spriteName.empty() ? nullptr : resources->GetSprite(spriteName.c_str());
}

IMoviePlayer* PetCreateMovie(const std::string& movieName) {
    IMovieService* movies = GetMediaServices().movies;
    return movies && !movieName.empty() ? movies->CreateMovie(movieName) : nullptr;
}

// Takes the pointer by reference and clears it even when the service is gone, so releasing twice
// does nothing the second time.
void PetDestroyMovie(IMoviePlayer*& player) {
    if (player)
        if (IMovieService* movies = GetMediaServices().movies) movies->DestroyMovie(player);
    player = nullptr;
}

int PetCreateEmitter(const std::string& particleName) {
    IParticleService* particles = GetMediaServices().particles;
    // The value -1 stands for no emitter everywhere here, whether the name is empty or the service
    // is absent.
    return particles && !particleName.empty() ? particles->CreateEmitter(particleName) : -1;
}

void PetDestroyEmitter(int& emitter) {
    if (emitter != -1)
        if (IParticleService* particles = GetMediaServices().particles) particles->DestroyEmitter(emitter);
    emitter = -1;
}

bool PetEmitterWorking(int emitter) {
    IParticleService* particles = GetMediaServices().particles;
    return emitter != -1 && particles && particles->IsWorking(emitter);
}

void PetStepEmitter(int emitter, float dt) {
    // A working emitter implies that the particle service exists, so it is not tested again.
    if (PetEmitterWorking(emitter)) GetMediaServices().particles->UpdateEmitter(emitter, dt);
}

void PetRenderEmitter(int emitter, uint8_t alpha) {
    if (PetEmitterWorking(emitter)) GetMediaServices().particles->RenderEmitterCapped(emitter, alpha);
}

int PairedCounter(const TSaveLocation& save, const std::string& counterName) {
    const TSaveLocation* paired = GetProfileQueries().PairedRecordOf(save);
    // Without a paired record the result is 0, which leaves the subtraction in WritePetProgress
    // without effect.
    return paired ? paired->GetCounter(counterName, false) : 0;
}
}  // namespace

SoundChannelHandle PlayPetSound(const std::string& sound) {
    if (sound.empty()) return {};
    ISoundService* sounds = GetMediaServices().sound;
    return sounds ? sounds->Play(sound, false, "pets") : SoundChannelHandle{};
}

float PetRandomFloat(float low, float high) {
    Engine* engine = GetCoreEngine();
    // Without an engine the result is the lower bound, so it still lies in the asked range.
    return engine ? engine->Random_Float(low, high) : low;
}

int PetRandomInt(int low, int high) {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Random_Int(low, high) : low;
}

bool ReadPetsDataText(const std::string& path, const char* what, std::string* bytes) {
    // An empty or refused path fails before any reading. Callers must not use bytes after a false
    // result.
    if (path.empty() || !AdmitDataPath(path, what)) return false;
    if (ReadGameFileText(path.c_str(), bytes)) return true;
    LogGame("%s %s is missing", what, path.c_str());
    return false;
}

bool& PetClickGate() {
    // One flag for all pets, returned by reference so that callers both test it and assign to it.
    static bool open = true;
    return open;
}

// ---- CPetState ----

CPetState::~CPetState() { ReleaseResources(); }

void CPetState::LoadResources(ResourceManager* resources) {
    // Only the sprites need the manager. Movies, animation and emitter come from the media
    // services and are created even when it is null.
    if (resources) {
        spritePicture = PetSprite(resources, sprite);
        topSprite = PetSprite(resources, spriteTop);
        maskSprite = PetSprite(resources, mask);
        intersectSprite = PetSprite(resources, spriteIntersect);
        backgroundDialogSprite = PetSprite(resources, backgroundDialog);
        backgroundSprite = PetSprite(resources, spriteBackground);
        lightPointSprite = PetSprite(resources, spriteLightPoint);
    }
    // The tests for -1 here and below, and for null players, let this run again without creating a
    // second set of media.
    if (IAnimationService* animations = GetMediaServices().animations; animations && animationId == -1 && !animation.empty())
        animationId = animations->CreateAnimation(animation);
    if (!moviePlayer) moviePlayer = PetCreateMovie(movie);
    if (!randomMoviePlayer) randomMoviePlayer = PetCreateMovie(randomMovie);
    randomWait = PetRandomFloat(randomMovieWaitMin, randomMovieWaitMax);
    if (emitter == -1) emitter = PetCreateEmitter(particle);
}

void CPetState::ReleaseResources() {
    PetDestroyMovie(moviePlayer);
    PetDestroyMovie(clickMoviePlayer);
    PetDestroyMovie(randomMoviePlayer);
    PetDestroyEmitter(emitter);
    PetDestroyEmitter(buyEmitter);
    if (animationId != -1) {
        if (IAnimationService* animations = GetMediaServices().animations) animations->ReleaseAnimation(animationId, true);
        animationId = -1;
    }
    // Sprites belong to the resource manager, so they are only forgotten, not destroyed.
    backgroundDialogSprite = spritePicture = intersectSprite = maskSprite = nullptr;
    topSprite = backgroundSprite = lightPointSprite = nullptr;
}

void CPetState::Start() {
    if (IAnimationService* animations = GetMediaServices().animations; animations && animationId != -1) {
        animations->RestartAnimation(animationId);
        animations->PlayAnimation(animationId, true);
    }
    // The random movie is rewound but its wait is left alone. Code that returns to a state whose
    // wait has run out calls RearmRandomMovie itself.
    if (moviePlayer) moviePlayer->Reset(false);
    if (randomMoviePlayer) randomMoviePlayer->Reset(false);
    if (emitter != -1)
        if (IParticleService* particles = GetMediaServices().particles) {
            // Stopping first makes the particles begin anew even if the emitter was already
            // running.
            particles->StopEmitter(emitter, true);
            particles->StartEmitter(emitter);
        }
}

void CPetState::RearmRandomMovie() {
    randomWait = PetRandomFloat(randomMovieWaitMin, randomMovieWaitMax);
    if (randomMoviePlayer) randomMoviePlayer->Reset(false);
}

void CPetState::Update(float dt) {
    if (randomMoviePlayer) {
        // Counts down to the random movie, which begins on the step that reaches 0: a wait of 2
        // with steps of 0.5 starts it on the fourth. Once it has finished, a new wait is drawn and
        // the other media resume in that same step.
        if (randomWait > 0) randomWait -= dt;
        if (randomWait <= 0) {
            if (randomMoviePlayer->IsFinished()) {
                RearmRandomMovie();
            } else {
                // The random movie covers the state: the rest stands still meanwhile.
                randomMoviePlayer->Update(dt);
                return;
            }
        }
    }
    if (IAnimationService* animations = GetMediaServices().animations; animations && animationId != -1)
        animations->UpdateAnimation(animationId, dt);
    // A click movie takes the place of the main one, which stands still and goes on from the same
    // point once the click movie is destroyed below.
    if (moviePlayer && !clickMoviePlayer) moviePlayer->Update(dt);
    if (clickMoviePlayer) {
        clickMoviePlayer->Update(dt);
        if (clickMoviePlayer->IsFinished()) PetDestroyMovie(clickMoviePlayer);
    }
    PetStepEmitter(emitter, dt);
    PetStepEmitter(buyEmitter, dt);
}

uint8_t CPetState::DrawAlpha(std::optional<uint8_t> alphaByte) const {
    // Clamped before the cast to a byte. The smaller level wins, they are not multiplied: a cap of
    // 128 on a state at 200 gives 128, and no cap gives 200.
    const float own = std::clamp(alpha, 0.0f, 255.0f);
    return static_cast<uint8_t>(std::min(static_cast<float>(alphaByte.value_or(255)), own));
}

// Such a state leaves its picture to RenderInStrip. A state without an owner is drawn in the
// normal pass.
bool CPetState::DrawnInStripPass() const { return inventory && owner && !owner->stripStatesInNormalPass; }

void CPetState::RenderPicture(Sprite* picture, float px, float py, uint8_t drawAlpha) {
    if (!picture) return;
    // The level goes into the top byte over plain white, so 128 gives 0x80FFFFFF: the picture
    // fades but keeps its colours.
    const uint32_t colour = (static_cast<uint32_t>(drawAlpha) << 24) | 0xFFFFFFu;
    RenderSpriteScreen(picture, px, py, 0, 1, 1, &colour);
}

void CPetState::Render(const engVector& dialogPos, std::optional<uint8_t> alphaByte) {
    const uint8_t drawAlpha = DrawAlpha(alphaByte);
    const engVector p{dialogPos.x + x, dialogPos.y + y};
    // The background's position is used as it stands, while the picture and the light point are
    // offset by the dialog's position.
    RenderPicture(backgroundSprite, backgroundPos.x, backgroundPos.y, drawAlpha);
    if (!DrawnInStripPass()) {
        // The movie is also unfinished while it waits for its turn, so the wait is tested as well.
        // Once it plays, it replaces everything below, matching the early return in Update.
        if (randomMoviePlayer && !randomMoviePlayer->IsFinished() && randomWait <= 0) {
            randomMoviePlayer->SetAlpha(drawAlpha);
            randomMoviePlayer->RenderAt(p, nullptr);
            return;
        }
        RenderPicture(hovered && intersectSprite ? intersectSprite : spritePicture, p.x, p.y, drawAlpha);
    }
    if (hovered) RenderPicture(lightPointSprite, dialogPos.x + lightPos.x, dialogPos.y + lightPos.y, drawAlpha);
    if (IAnimationService* animations = GetMediaServices().animations; animations && animationId != -1)
        animations->RenderAnimation(animationId, p.x, p.y, 0, 1, drawAlpha);
    if (moviePlayer && !clickMoviePlayer) {
        moviePlayer->SetAlpha(drawAlpha);
        moviePlayer->RenderAt(p, nullptr);
    }
    if (clickMoviePlayer) {
        clickMoviePlayer->SetAlpha(drawAlpha);
        clickMoviePlayer->RenderAt(p, nullptr);
    }
    RenderPicture(topSprite, p.x, p.y, drawAlpha);
    if (PetEmitterWorking(emitter)) {
        // A local position is an offset from the state: 20 with the state at 300 gives 320.
        // Otherwise 20 is used directly.
        const engVector at = particleLocal ? engVector{p.x + particlePos.x, p.y + particlePos.y} : particlePos;
        GetMediaServices().particles->SetEmitterPosition(emitter, at.x, at.y);
        PetRenderEmitter(emitter, drawAlpha);
    }
    PetRenderEmitter(buyEmitter, drawAlpha);
}

void CPetState::RenderInStrip(const engVector& dialogPos, uint8_t alphaByte) {
    if (inventory) RenderPicture(hovered && intersectSprite ? intersectSprite : spritePicture, dialogPos.x + x, dialogPos.y + y, alphaByte);
    // The mark lasts for one strip draw, so the pointer test has to set it again before the next.
    hovered = false;
}

bool CPetState::HitTest(const engVector& point, const engVector& dialogPos) {
    // The mask, if there is one, decides the shape. With neither sprite the result is false and
    // hovered keeps its old value.
    Sprite* test = maskSprite ? maskSprite : spritePicture;
    if (!test) return false;
    const engVector local{point.x - (dialogPos.x + x) + test->hotX, point.y - (dialogPos.y + y) + test->hotY};
    // The result is stored as well as returned, so a test also decides whether the next Render
    // shows the hover picture.
    hovered = TestSpritePixelHit(test, local, 0, 0, false, 0, 0);
    return hovered;
}

bool CPetState::IsFinished() {
    // A buy emitter alone decides the end, whatever the animation and the movie are doing. Without
    // one, a state with neither animation nor movie counts as finished at once.
    if (buyEmitter != -1) return !PetEmitterWorking(buyEmitter);
    IAnimationService* animations = GetMediaServices().animations;
    const bool animationPlaying = animationId != -1 && animations && !animations->IsAnimationFinished(animationId);
    return !animationPlaying && (!moviePlayer || moviePlayer->IsFinished());
}

void CPetState::PlayClickMovie() {
    if (clickMovie.empty()) return;
    // A repeated click drops the running movie and starts a new one from its beginning.
    PetDestroyMovie(clickMoviePlayer);
    clickMoviePlayer = PetCreateMovie(clickMovie);
    if (!clickMoviePlayer) return;
    clickMoviePlayer->Reset(false);
    clickMoviePlayer->Update(0);
}

// ---- CPet ----

CPet::~CPet() {
    states.clear();
    PetDestroyEmitter(buyEmitter);
}

void CPet::LoadResources(ResourceManager* resources) {
    // States before the current one are not loaded: a pet restored to 3 before this call loads 3
    // and onwards and skips 0 to 2.
    for (size_t i = index; i < states.size(); ++i) {
        CPetState& state = *states[i];
        state.LoadResources(resources);
        if (!infoDialogName.empty()) {
            CGuiManager& gui = GetGuiManager();
            if (CBaseGui* info = gui.FindControl(gui.currentLayer, infoDialogName.c_str())) state.infoDialog = info;
        }
        state.Start();
    }
    if (buyEmitter == -1) buyEmitter = PetCreateEmitter(buyParticle);
}

void CPet::ReleaseStates(bool deleteStates) {
    for (auto& state : states) state->ReleaseResources();
    // When the states are kept, their settings and the pet's index survive, and LoadResources can
    // obtain the media again.
    if (deleteStates) states.clear();
    PetDestroyEmitter(buyEmitter);
}

// Null when the index lies past the end, as with a pet that has no states, so callers have to test
// the result.
CPetState* CPet::GetCurrentState() { return index < states.size() ? states[index].get() : nullptr; }

std::wstring CPet::GetPopupText() {
    CPetState* state = GetCurrentState();
    return state ? state->textPopup : std::wstring();
}

std::string CPet::GetCursorName() {
    CPetState* state = GetCurrentState();
    return state ? state->cursor : std::string();
}

void CPet::SetState(int newIndex) {
    // An index out of range leaves the pet in its present state. Passing the current index is
    // allowed and restarts that state.
    if (newIndex < 0 || static_cast<size_t>(newIndex) >= states.size()) return;
    index = static_cast<uint32_t>(newIndex);
    states[index]->Start();
    states[index]->Update(0);
}

void CPet::Advance() {
    CPetState* state = GetCurrentState();
    // Done before the index moves, because the request to the other pet belongs to the state being
    // left.
    if (state && !state->iterateName.empty() && owner) owner->SetPetState(state->iterateName, state->iterateState);
    if (buyEmitter != -1)
        if (IParticleService* particles = GetMediaServices().particles) {
            particles->SetEmitterPosition(buyEmitter, buyParticlePos.x, buyParticlePos.y, true);
            particles->StartEmitter(buyEmitter);
            // Sits inside the emitter's branch, so a pet without a buy emitter also makes no buy
            // sound.
            PlayPetSound(m_srSoundBuy);
        }
    // In the last state the index stays where it is and nothing is restarted.
    if (index + 1 < states.size()) {
        ++index;
        states[index]->Start();
        states[index]->Update(0);
    }
}

void CPet::FinishClickReaction() {
    // Taken before SetState, since the texts and the picture for the info dialog belong to the
    // reaction, not to the resting state.
    CPetState* finished = GetCurrentState();
    SetState(kPetResting);
    if (CBaseGui* info = finished ? finished->infoDialog : nullptr) {
        if (CBaseGui* title = info->GetControl("info_dialog")) title->SetText(finished->textInfoDialog);
        if (CBaseGui* desc = info->GetControl("info_dialog_desc")) desc->SetText(finished->textInfoDialogDesc);
        if (CBaseGui* image = info->GetControl("InfoImage")) image->SetSprite(finished->backgroundDialogSprite);
        info->SetRenderPriority(kPetInfoPriority);
        if (auto* dialog = dynamic_cast<CXDialog*>(info))
            dialog->Show();
        else
            info->SetVisible(true);
    }
    // The click may have come when the wait had already run out. A new wait keeps the random movie
    // from starting straight after the reaction.
    if (CPetState* rest = GetCurrentState(); rest && rest->randomWait <= 0) rest->RearmRandomMovie();
    PetClickGate() = true;
}

void CPet::Update(float dt) {
    if (CPetState* state = GetCurrentState()) {
        state->Update(dt);
        switch (index) {
            case kPetReviving:
                if (state->alpha > 0 && !state->blockChangeAlpha) ApproachValue(state->alpha, 0.0f, kPetFadeSpeed, &dt);
                if (state->IsFinished()) {
                    Advance();
                    // Advance has changed the current state, so it is fetched again. The new state
                    // starts at 0 and the resting case below fades it in to 255; with
                    // blockChangeAlpha it is fully visible at once.
                    if (CPetState* next = GetCurrentState()) next->alpha = next->blockChangeAlpha ? 255.0f : 0.0f;
                }
                break;
            case kPetResting:
                if (state->alpha < 255) ApproachValue(state->alpha, 255.0f, kPetFadeSpeed, &dt);
                break;
            case kPetReacting:
                // Set on each step, so the gate is closed even when the reaction was entered
                // through SetState and not by a click.
                PetClickGate() = false;
                if (state->IsFinished()) FinishClickReaction();
                break;
            // Ends in the resting state like a click reaction, but opens no info dialog and leaves
            // the gate alone.
            case kPetOutsideReaction:
                if (state->IsFinished()) {
                    SetState(kPetResting);
                    if (CPetState* rest = GetCurrentState(); rest && rest->randomWait <= 0) rest->RearmRandomMovie();
                }
                break;
            // States 0 and 1 do not move on by themselves; a call from elsewhere has to change
            // them.
            default:
                break;
        }
    }
    PetStepEmitter(buyEmitter, dt);
}

void CPet::OnClick(CPetsDialog* dialog) {
    CPetState* state = GetCurrentState();
    if (!state) return;
    PlayPetSound(state->m_srSoundClick);
    if (index == kPetFound || index == kPetReviving) {
        OpenBuyDialog(dialog);
    } else if (index == kPetResting && PetClickGate()) {
        Advance();
        // Closed right here and not at the next Update, so a click on another pet in between is
        // refused.
        PetClickGate() = false;
    }
}

void CPet::OpenBuyDialog(CPetsDialog* dialog) {
    CPetState* state = GetCurrentState();
    if (!dialog || !state) return;
    std::string dialogName = dialog->GetParamValue("dlg_buy_pet");
    // A reviving pet opens the shop only if its state is an inventory one; a found pet has no such
    // condition.
    if (index == kPetReviving && !state->inventory) dialogName.clear();
    if (dialogName.empty()) return;
    CGuiManager& gui = GetGuiManager();
    auto* buy = dynamic_cast<CXDialog*>(gui.GetDialog(gui.currentLayer, dialogName));
    if (!buy) return;
    if (CBaseGui* back = buy->GetControl("MainBackGround")) back->SetSprite(state->backgroundDialogSprite);
    // The shop page needs the pet itself to find its record, while a plain dialog gets just the
    // price as text.
    if (auto* page = dynamic_cast<CBuyPetsDialogEx*>(buy))
        page->ShowForPet(dialog, this);
    else
        buy->ShowByCommand(std::to_string(price));
}

void CPet::Render(const engVector& dialogPos, std::optional<uint8_t> alphaByte) {
    if (CPetState* state = GetCurrentState()) state->Render(dialogPos, alphaByte);
    // Belongs to the pet, not to a state, so the burst goes on across the change of state that
    // started it.
    PetRenderEmitter(buyEmitter, alphaByte.value_or(255));
}

// ---- progress ----

void ReadPetProgress(CPet& pet, const TSaveLocation& save) {
    int value = save.GetCounter(pet.name, true);
    // Reactions are passing states: a saved 4 or 5 comes back as 3, so a pet does not load in the
    // middle of one.
    if (value == kPetReacting || value == kPetOutsideReaction) value = kPetResting;
    // The range comes from the pet's own states, so they must exist before progress is read. A
    // value outside it leaves the pet unchanged.
    if (value < 0 || static_cast<size_t>(value) >= pet.states.size()) return;
    pet.SetState(value);
}

void WritePetProgress(const CPet& pet, TSaveLocation& save) {
    // Stores only what the paired record does not already hold: index 3 with 1 there is written as
    // 2, and without a paired record as 3.
    save.EnsureCounter(pet.name, static_cast<int>(pet.index) - PairedCounter(save, pet.name), true);
}
