/*
 * Builds a movie's layers from its record, rewinds them for each showing, and handles the click
 * button and the answer movies of choice dialogs. Reset(true) releases what was built, copies the
 * record's switches, builds each layer and fills the matching role record; Reset(false) only
 * rewinds. `layers[i]` and `roles.layers[i]` describe the same layer, so both vectors must keep
 * the same order and length. Layers point into the manager's record, which has to outlive them. An
 * answer movie is a player of its own, made by the manager and listed in `nested` until it is
 * closed.
 */
#include "world/MoviePlayer.h"

#include <cmath>

#include "core/CoreEngine.h"
#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/BitmapFont.h"
#include "engine/system/Engine.h"
#include "engine/text/Localization.h"
#include "engine/text/TextMacros.h"
#include "gui/Button.h"
#include "gui/GuiManager.h"
#include "gui/RichText.h"
#include "gui/TextBox.h"
#include "world/AnimationManager.h"
#include "world/MovieHost.h"
#include "world/MovieManager.h"
#include "world/ParticleManager.h"

namespace {

// A layer whose `param_movie` has this value uses the movie's own `param_movie` instead.
constexpr unsigned kMovieParamUnset = 0xFFFFFFFFu;
// A fade-in coefficient from this value up means no fade: ResetLayer starts the layer at its full
// alpha. With 4999 it still starts at 0.
constexpr float kMovieInstantFade = 5000.0f;

// A size counts as given only when both parts are set: {300, 0} is ignored as a whole.
bool MovieBothNonZero(const engVector& p) { return p.x != 0 && p.y != 0; }

// A sprite over the whole texture of that file; null when it does not load.
std::unique_ptr<Sprite> LoadMovieSprite(const std::string& file) {
    Engine* engine = GetCoreEngine();
    if (file.empty() || !engine) return nullptr;
    // The path comes from the movie's data, so it is checked before the engine opens it.
    if (!IsInsideGameFolder(file)) {
        LogGame("Movie texture %s refused: outside the game folder", file.c_str());
        return nullptr;
    }
    HTEXTURE texture = engine->Texture_Load(file.c_str());
    if (!texture) return nullptr;
    float w = static_cast<float>(engine->Texture_GetWidth(texture));
    float h = static_cast<float>(engine->Texture_GetHeight(texture));
    return std::make_unique<Sprite>(texture, 0.0f, 0.0f, w, h);
}

// The texture handle is read from the sprite, so it is freed before the sprite goes. The pointer
// is null afterwards, and a second call does nothing.
void FreeMovieSprite(std::unique_ptr<Sprite>& sprite) {
    Engine* engine = GetCoreEngine();
    if (sprite && sprite->GetTexture() && engine) engine->Texture_Free(sprite->GetTexture());
    sprite.reset();
}

// The token is looked up first and macros are expanded in the text found, so a translation may
// hold macros of its own.
std::wstring MovieText(const std::string& token) {
    return ExpandTextMacros(GetLocalization().GetText(token.c_str()));
}

// An index past the list gives null, which callers take as "no entry". This also covers a movie
// whose own `param_movie` is unset.
const CMovieParam* MovieParamEntry(unsigned index) {
    const std::vector<CMovieParam>& list = GameParams().param_movie;
    return index < list.size() ? &list[index] : nullptr;
}

// Whichever box the layer got, its own "resource_text_pos_offset", when given, is the offset.
void ApplyMovieLayerTextOffset(CLayer& layer, const TLayerMovie& rec) {
    // One non-zero coordinate is enough here, unlike for sizes: {40, 0} moves the text. {0, 0}
    // keeps the offset chosen earlier.
    if (rec.resource_text_pos_offset.x != 0 || rec.resource_text_pos_offset.y != 0)
        layer.textOffset = rec.resource_text_pos_offset;
}

void MovieClickToContinueCallback(EventSender, uintptr_t data) {
    // `data` is the player's address as given to AddListener. The listener must therefore be gone
    // before the player is, which ReleaseLayers sees to.
    reinterpret_cast<CMoviePlayer*>(data)->OnClickToContinue();
}

}  // namespace

// The control's size and the layout rectangle its text is laid out in.
void SetMovieControlSize(CBaseGui* control, float w, float h) {
    control->SetSize(w, h);
    // The layout rectangle holds whole numbers, so a width of 120.7 is laid out as 120 while the
    // control keeps the fraction.
    control->layoutBounds.right = static_cast<int>(w);
    control->layoutBounds.bottom = static_cast<int>(h);
}

// Takes the pointer by reference and leaves it null, so a control freed here cannot be freed again
// through the same variable.
void FreeMovieControl(CBaseGui*& control) {
    if (!control) return;
    control->Release();
    CBaseGui::DeleteControl(control);
    control = nullptr;
}

CMoviePlayer::CMoviePlayer() : self_(std::make_unique<void*>(this)) {}

CMoviePlayer::~CMoviePlayer() {
    // The layers go first, so DoStop finds none. It is told not to notify, because a deletion is
    // not a stop the game should hear of.
    ReleaseLayers();
    DoStop(false);
    mutedChannels.clear();
}

// Without a record nothing happens, not even the entry among the played movies. With `rebuild`
// false the sprites, text boxes and button are kept, and only times, positions and flags go back
// to the start.
void CMoviePlayer::Reset(bool rebuild) {
    if (!record) return;
    if (!name.empty()) PlayedMovieNames().insert(name);
    alphaLimit = 255;
    finished = false;
    started = false;
    mouseIdle = 0;
    roles.countedLayers = 0;
    roles.currentLayer = nullptr;
    if (rebuild) {
        // The old layers' sprites, boxes, emitters and animations go first; a rebuild that only
        // dropped them would leak them.
        ReleaseLayers();
        roles.endTime = record->life_time;
        fastStop = record->fast_stop;
        hideCloseButton = record->hide_button_close;
        blockScene = record->block_scene;
        blockExit = record->block_exit;
        hideFrame = record->hide_frame;
        layers.reserve(record->Layers.size());
        for (const TLayerMovie& rec : record->Layers) BuildLayer(rec);
        // Sized once, after all layers are built, because other code holds references to these
        // records and LayerOf knows them by address.
        roles.layers.resize(layers.size());
        for (size_t i = 0; i < layers.size(); ++i) {
            MovieLayerRoles& role = roles.layers[i];
            const TLayerMovie& rec = *layers[i]->record;
            role = MovieLayerRoles{};
            role.startTime = rec.enable_time;
            role.duration = rec.life_time;
            // The layer's address stays good when `layers` grows, since the vector holds
            // unique_ptrs and the layers themselves do not move.
            role.trigger = rec.click_to_continue ? layers[i].get() : nullptr;
            role.counted = rec.click_to_continue;
            role.profileSound = rec.stop_global_music;
            role.showsText = !rec.resource_text.empty();
            role.hasTextControl = layers[i]->textBox != nullptr;
        }
        bool anyClick = false;
        for (auto& layer : layers) anyClick = anyClick || layer->clickToContinue;
        // The button needs both a layer that waits for a click and button parameters in the
        // record; with either missing, `clickButton` stays null.
        if (anyClick && !clickButton && !record->btn_click_to_continue.empty()) BuildClickButton();
    }
    // Runs after a rebuild too, because BuildLayer leaves the run-time state to ResetLayer.
    for (size_t i = 0; i < layers.size(); ++i) ResetLayer(i);
    roles.playTime = 0;
    // A negative coefficient starts the movie at full alpha, and zero or above starts it at 0: -2
    // gives 255, 3 gives 0.
    playerAlpha = record->common_alpha_coeff < 0 ? 255.0f : 0.0f;
}

// Silences the layer's sound and takes its description afresh from the record, so that the
// layer's next start plays it from the beginning.
void CMoviePlayer::PrepareLayerSound(size_t i) {
    CLayer& layer = *layers[i];
    CSoundRef& sound = roles.layers[i].sound;
    // Both channels are stopped before the name is replaced, while the sound still carries the
    // description it was playing with.
    sound.Stop(0);
    sound.StopSecondChannel(0);
    sound.started = false;
    layer.soundStarted = false;
    if (!layer.record) return;
    const TLayerMovie& rec = *layer.record;
    sound.soundName = rec.sound.name;
    sound.loop = rec.sound.loop;
    sound.randomMin = rec.sound.period_min;
    sound.randomMax = rec.sound.period_max;
    sound.flags[1] = rec.sound.release_with_fade;
}

// Puts a built layer back to the moment before its start. The sprite, text box and animation are
// reused; the emitter is destroyed.
void CMoviePlayer::ResetLayer(size_t i) {
    CLayer& layer = *layers[i];
    MovieLayerRoles& role = roles.layers[i];
    const TLayerMovie& rec = *layer.record;
    layer.StopAllTweens(false);
    role.elapsed = 0;
    role.offsetTime = 0;
    // LayerStarted reads this flag, so clearing it makes the layer count as not started.
    role.timed = false;
    role.ended = false;
    layer.alpha = 0;
    layer.tweenPosition = {};
    layer.tweenSize = {};
    layer.tweenRotation = 0;
    layer.tweenScale = {1, 1};
    layer.tweenAlpha = 255;
    role.sound.started = false;
    layer.soundStarted = false;
    // Comes after alpha was set to 0 above, and overrides it for layers that do not fade in.
    if (layer.fadeIn >= kMovieInstantFade) layer.alpha = layer.maxAlpha;
    layer.spritePos = rec.create_position;
    layer.emitterPos = layer.loopEmitter;
    layer.animPos = layer.loopAnim;
    layer.scriptRotation = 0;
    layer.scriptScale = 1.0f;
    Engine* engine = GetCoreEngine();
    // Drawn anew at each reset, so replays need not wait equally long before the video. Without an
    // engine the wait is 0.
    layer.videoPauseTimer =
        engine ? engine->Random_Float(rec.movie_avi_wait_min_limit, rec.movie_avi_wait_max_limit) : 0.0f;
    if (layer.animation >= 0) GetAnimationManager().RestartAnimation(layer.animation);
    if (layer.video.IsOpened()) layer.video.Restart();
    for (CLayerBehaviour& b : layer.behaviours) {
        b.started = b.finished = false;
        // Takes the position restored above, so this loop has to follow the `spritePos` line;
        // otherwise a replay would start from where the last run left the sprite.
        b.startSprite = layer.spritePos;
        b.wait = b.elapsed = 0;
        b.baseRotation = 0;
        b.baseScale = 1.0f;
    }
    PrepareLayerSound(i);
    // Handles from 0 up are valid and -1 means none. `particleName` is kept, so the layer still
    // knows which effect it uses.
    if (layer.emitter >= 0) {
        GetParticleManager().StopEmitter(layer.emitter, true);
        GetParticleManager().DestroyEmitter(&layer.emitter);
        layer.emitter = -1;
    }
}

void CMoviePlayer::BuildLayer(const TLayerMovie& rec) {
    auto layer = std::make_unique<CLayer>();
    CLayer& l = *layer;
    // Points into the record's `Layers`, so that vector must not be changed or replaced while the
    // player has layers.
    l.record = &rec;
    // Each position is stored twice: the first copy moves while the movie runs, the `loop` copy
    // keeps the starting place.
    l.spritePos = l.loopSprite = rec.create_position;
    l.emitterPos = l.loopEmitter = rec.create_fx_position;
    l.animPos = l.loopAnim = rec.create_anim_position;
    l.particleName = rec.particle;
    l.animationName = rec.animation;
    l.fadeIn = rec.alpha_enable_coeff;
    l.fadeOut = rec.alpha_disable_coeff;
    l.maxAlpha = rec.max_alpha;
    l.centreHotSpot = rec.hot_spot;
    l.hotSpotPos = rec.hot_spot_position;
    l.emitterHotSpot = rec.hot_spot_position_fx;
    l.videoHotSpot = rec.movie_avi_hot_spot;
    l.clipPos = rec.start_clip_pos;
    l.clipSize = rec.clip_param;
    // Both limits must be given. With 2 and -1 neither is taken, and the layer keeps its default
    // pause range.
    if (rec.movie_avi_wait_min_limit != -1.0f && rec.movie_avi_wait_max_limit != -1.0f) {
        l.videoPauseMin = rec.movie_avi_wait_min_limit;
        l.videoPauseMax = rec.movie_avi_wait_max_limit;
    }
    l.videoName = rec.movie_avi;
    l.loop = rec.loop;
    l.animLoop = rec.anim_loop;
    l.parent = rec.parent;
    l.clickToContinue = rec.click_to_continue;
    l.cursorName = rec.click_to_continue_cursor;
    l.fastAlpha = rec.fast_alpha;
    l.startGlobalMusic = rec.start_global_music;
    l.stopGlobalMusic = rec.stop_global_music;
    l.tweensLoop = rec.tweens_loop;
    l.tweensPlay = rec.tweens_play;
    l.textToken = rec.resource_text;
    l.textFromLastAnswer = rec.resource_text_from_last_answer;
    l.virtualVideoSize = rec.virtual_video_size;
    l.globalSoundName = rec.global_sound;
    l.globalSound.soundName = rec.global_sound;
    l.dialog.Build(this, rec.dialog);
    l.sprite = LoadMovieSprite(rec.resource);
    l.maskSprite = LoadMovieSprite(rec.movie_sprite_mask);
    for (const TAffineBehavior& a : rec.affine_behavior) {
        CLayerBehaviour b;
        b.delay = a.on_time;
        b.type = a.type;
        b.duration = a.coeff;
        b.targetSprite = a.move_position;
        // The record gives a target for the sprite only; emitter and animation are moved by the
        // same distance. With the sprite created at (100, 100), its target (150, 120) and the
        // effect at (110, 90), the emitter's target is (160, 110).
        b.targetEmitter = a.move_position - rec.create_position + rec.create_fx_position;
        b.targetAnim = rec.create_anim_position + (a.move_position - rec.create_position);
        b.targetRotation = a.rotation;
        b.targetScale = a.scale;
        b.targetAlpha = a.alpha;
        b.startAlpha = 255;
        b.baseAlpha = 255;
        l.behaviours.push_back(b);
    }
    // A layer without a text token gets no control at all, so `textBox` stays null and has to be
    // tested wherever it is used.
    if (!rec.resource_text.empty()) BuildLayerText(l, rec);
    layers.push_back(std::move(layer));
}

// Makes a CRichText when the layer has no "textbox" parameters and no bitmap font is found,
// otherwise a CTextBox. Either way settings go from general to particular: the game's parameters
// first, the layer's own last.
void CMoviePlayer::BuildLayerText(CLayer& layer, const TLayerMovie& rec) {
    const TGameParams& params = GameParams();
    unsigned index = rec.param_movie == kMovieParamUnset ? record->param_movie : rec.param_movie;
    const CMovieParam* entry = MovieParamEntry(index);
    BitmapFont* font = GetFont(params.tarvex_movie_resource_text_font.c_str());
    // The entry's font is tried only when the game-wide one is not a bitmap font.
    if (!font && entry) font = GetFont(entry->font.c_str());
    if (rec.textbox.empty() && !font) {
        auto* rich = new CRichText();
        if (!params.tarvex_movie_resource_text_font.empty())
            rich->SetParamValue("font_name", params.tarvex_movie_resource_text_font.c_str());
        if (!params.tarvex_movie_resource_text_align.empty())
            rich->SetParamValue("align", params.tarvex_movie_resource_text_align.c_str());
        if (MovieBothNonZero(params.tarvex_movie_resource_text_size))
            SetMovieControlSize(rich, params.tarvex_movie_resource_text_size.x, params.tarvex_movie_resource_text_size.y);
        if (!rec.resource_text_font.empty()) rich->SetParamValue("font_name", rec.resource_text_font.c_str());
        if (!rec.resource_text_align.empty()) rich->SetParamValue("align", rec.resource_text_align.c_str());
        if (MovieBothNonZero(rec.resource_text_size)) SetMovieControlSize(rich, rec.resource_text_size.x, rec.resource_text_size.y);
        rich->LoadParams();
        rich->SetText(MovieText(rec.resource_text));
        // Lines can be counted only once the text is set, which in turn follows the font,
        // alignment and size.
        size_t lines = rich->lines.size();
        const std::vector<engVector>& offsets = params.tarvex_movie_resource_text_pos_offset;
        // The list holds one offset per line count: a text of two lines takes `offsets[1]`. With
        // three offsets, a text of four lines takes none.
        if (lines >= 1 && lines <= offsets.size()) layer.textOffset = offsets[lines - 1];
        if (MovieBothNonZero(rec.resource_text_pos_offset)) layer.textOffset = rec.resource_text_pos_offset;
        layer.textBox = rich;
        ApplyMovieLayerTextOffset(layer, rec);
        return;
    }
    auto* box = new CTextBox();
    if (!params.tarvex_movie_resource_text_font.empty())
        box->SetParamValue("font", params.tarvex_movie_resource_text_font.c_str());
    box->SetStyleFlags("TS_ALIGNHCENTER | TS_ALIGNVCENTER | TS_MULTILINE");
    // The size is merged from several sources before it is applied. With a game-wide 400 x 200, an
    // entry of width 300 and height 0, and a layer "height" of 80, the box becomes 300 x 80.
    engVector size = box->GetSize();
    if (MovieBothNonZero(params.tarvex_movie_resource_text_size)) size = params.tarvex_movie_resource_text_size;
    if (entry) {
        if (!entry->font.empty()) box->SetParamValue("font", entry->font.c_str());
        if (!entry->align.empty()) box->SetStyleFlags(entry->align);
        if (entry->width != 0) size.x = static_cast<float>(entry->width);
        if (entry->height != 0) size.y = static_cast<float>(entry->height);
        // Taken even when it is zero; the layer's own offset may still replace it at the end.
        layer.textOffset = entry->text_box_position_offset;
    }
    float rotation = 0;
    for (const CParams& p : rec.textbox) {
        // atoi drops fractions and gives 0 for text that is not a number. The angle is in degrees
        // and is turned into radians, so 90 becomes about 1.57.
        if (p.parameter == "width") size.x = static_cast<float>(std::atoi(p.value.c_str()));
        else if (p.parameter == "height") size.y = static_cast<float>(std::atoi(p.value.c_str()));
        else if (p.parameter == "angle") rotation = static_cast<float>(std::atof(p.value.c_str())) * 3.14159265f / 180.0f;
        else if (p.parameter == "style") box->SetStyleFlags(p.value);
        else box->SetParamValue(p.parameter.c_str(), p.value.c_str());
    }
    // Done after the loop, since a "width" or "height" may stand anywhere among the parameters.
    SetMovieControlSize(box, size.x, size.y);
    box->LoadParams();
    box->SetText(MovieText(rec.resource_text));
    box->SetRotation(rotation);
    layer.textBox = box;
    ApplyMovieLayerTextOffset(layer, rec);
}

void CMoviePlayer::BuildClickButton() {
    auto* button = new CButton();
    button->resources = GetMovieHost().Sprites();
    std::vector<std::string> sprites;
    engVector at, size;
    for (const CParams& p : record->btn_click_to_continue) {
        // Sprite names are collected here and added after LoadParams. Their order is the order of
        // the states, so the first "spt" becomes state 0, the one shown at the start.
        if (p.parameter == "spt") sprites.push_back(p.value);
        else if (p.parameter == "x") at.x = static_cast<float>(std::atof(p.value.c_str()));
        else if (p.parameter == "y") at.y = static_cast<float>(std::atof(p.value.c_str()));
        else if (p.parameter == "width") size.x = static_cast<float>(std::atoi(p.value.c_str()));
        else if (p.parameter == "height") size.y = static_cast<float>(std::atoi(p.value.c_str()));
        else button->SetParamValue(p.parameter.c_str(), p.value.c_str());
    }
    button->SetPosition(at.x, at.y);
    if (size.x != 0 || size.y != 0) SetMovieControlSize(button, size.x, size.y);
    button->LoadParams();
    for (const std::string& s : sprites) button->AddStateByName(s);
    // Its bounds are the size of its first sprite: the control's size and the rectangle each
    // update cuts its picture to (left at none, the button would be drawn with no size).
    if (!button->states.empty() && !button->states.front().frames.empty())
        if (const Sprite* first = button->states.front().frames.front()) {
            SetMovieControlSize(button, first->GetWidth(), first->GetHeight());
            button->bounds.right = static_cast<int>(first->GetWidth());
            button->bounds.bottom = static_cast<int>(first->GetHeight());
        }
    button->SetState(0);
    clickButton = button;
    // The button and the player's address together identify this listener; ReleaseLayers must pass
    // the same values to remove it.
    GetEventManager().AddListener(0, 1, reinterpret_cast<EventSender>(button), reinterpret_cast<uintptr_t>(this),
                                  MovieClickToContinueCallback, true);
}

// Can be called repeatedly: it leaves both vectors empty and the button null. Reset(true) and the
// destructor both depend on it.
void CMoviePlayer::ReleaseLayers() {
    for (size_t i = 0; i < layers.size(); ++i) {
        CLayer& layer = *layers[i];
        FreeMovieSprite(layer.sprite);
        FreeMovieSprite(layer.maskSprite);
        // The role records are made after the layers, so there may be fewer of them.
        if (i < roles.layers.size()) {
            roles.layers[i].sound.Stop(0);
            roles.layers[i].sound.StopSecondChannel(0);
        }
        layer.Release();
    }
    roles.currentLayer = nullptr;
    layers.clear();
    roles.layers.clear();
    if (clickButton) {
        // Removed before the button is freed, because the button's address is part of what the
        // listener is found by.
        GetEventManager().RemoveListener(0, 1, reinterpret_cast<EventSender>(clickButton),
                                         reinterpret_cast<uintptr_t>(this), MovieClickToContinueCallback);
        // FreeMovieControl wants a reference to a CBaseGui pointer, which a CButton pointer cannot
        // bind to, hence the copy. The member is cleared first, so it never points to a freed
        // button.
        CBaseGui* button = clickButton;
        clickButton = nullptr;
        FreeMovieControl(button);
    }
}

// A player made without a manager falls back to the global one.
CMovieManager& CMoviePlayer::Manager() { return owner ? *owner : GetMovieManager(); }

// Compares addresses, not contents: a copy of a role record yields null.
CLayer* CMoviePlayer::LayerOf(const MovieLayerRoles& role) {
    for (size_t i = 0; i < roles.layers.size(); ++i)
        if (&roles.layers[i] == &role) return layers[i].get();
    return nullptr;
}

void CMoviePlayer::SetLoop(bool loop) {
    // Only bit 0 is touched, the one IsRepeating reads: 6 becomes 7 and then 6 again.
    if (loop) roles.flagWord |= 1u;
    else roles.flagWord &= ~1u;
}

// ---- answers of the choice dialogs ----

void CMoviePlayer::OnAnswerClicked(CMovieDialogAnswer* answer) {
    PlayAnswerMovie(answer);
    if (Engine* engine = GetCoreEngine()) engine->Input_ClearKeys();
}

// Starts the movie an answer names. If the answer has none or the manager cannot make it, nothing
// changes and the answer stays open to another click.
void CMoviePlayer::PlayAnswerMovie(CMovieDialogAnswer* answer) {
    if (!answer || answer->record.movie.empty()) return;
    CMoviePlayer* movie = Manager().Create(answer->record.movie);
    if (!movie) return;
    currentAnswer = answer;
    // Noted before the answer movie takes its first step, so OnAnswerMovieFinished can bring back
    // the visibility the button had before it.
    if (CBaseGui* skip = GetGuiManager().GetDialog(2, "ButtonSkip")) answer->skipButtonVisible = skip->IsVisible();
    movie->Update(0);
    nested.push_back(movie);
    if (Engine* engine = GetCoreEngine()) engine->Input_ClearKeys();
}

// Closes the oldest nested movie. It leaves `nested` and loses its listeners before it is
// destroyed, since both hold its bare address. The parent moves on only after that.
void CMoviePlayer::CloseNestedMovie() {
    if (nested.empty()) return;
    CMoviePlayer* front = nested.front();
    nested.pop_front();
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(front));
    Manager().Destroy(front);
    if (Engine* engine = GetCoreEngine()) engine->Input_ClearKeys();
    OnAnswerMovieFinished();
}

void CMoviePlayer::OnAnswerMovieFinished() {
    CMovieDialogAnswer* answer = currentAnswer;
    // Cleared before anything else runs, so a repeated call for the same answer returns at once.
    currentAnswer = nullptr;
    if (!answer) return;
    answer->visible = false;
    if (CBaseGui* skip = GetGuiManager().GetDialog(2, "ButtonSkip")) skip->SetVisible(answer->skipButtonVisible);
    // Looks through the answers of all layers, not just this one's. With three answers visible,
    // the first two movies bring the player back to the choice, and the third lets the movie go
    // on.
    bool anyVisible = false;
    for (auto& layer : layers) {
        for (auto& a : layer->dialog.answers) {
            if (a.get() == answer && layer->textBox) layer->textBox->SetText(MovieText(answer->record.last_phrase));
            anyVisible = anyVisible || a->visible;
        }
    }
    if (anyVisible) return;
    // The movie is moved on first, then updated with no time passing, so the new position takes
    // effect in this call.
    StartNextTimedLayer();
    Update(0);
}

void CMoviePlayer::OnClickToContinue() {
    // Set before the move to the next timed layer, so the flag is already up while that step runs.
    roles.skipping = true;
    StartNextTimedLayer();
    GetMovieGlobals().SetClickConsumed();
}
