/*
 * Builds, lays out, draws and frees a movie layer's choice dialog, and releases what the layer
 * itself holds. Build makes a text box, a button and an optional icon for each answer and
 * registers a click listener on the button; a click travels through the event manager to the
 * callback and on to the player. Layout must run again after an answer's visibility changes,
 * because Render draws at the positions it stored.
 */
#include "world/MovieLayer.h"

#include <cstring>

#include "data/GameParamsGlobal.h"
#include "engine/gfx/Sprite.h"
#include "engine/text/Localization.h"
#include "engine/text/TextMacros.h"
#include "gui/Button.h"
#include "gui/TextBox.h"
#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "world/AnimationManager.h"
#include "world/MovieHost.h"
#include "world/MoviePlayer.h"
#include "world/ParticleManager.h"

void FreeMovieControl(CBaseGui*& control);
void SetMovieControlSize(CBaseGui* control, float w, float h);

namespace {

// Zero-based, so the answers are styled by the third param_movie entry; with a shorter list they
// keep the controls' defaults.
constexpr size_t kMovieAnswerParamEntry = 2;

void MovieAnswerClickCallback(EventSender sender, uintptr_t data) {
    auto* answer = reinterpret_cast<CMovieDialogAnswer*>(data);
    if (answer->owner) answer->owner->OnAnswerClicked(answer);
}

Sprite* MovieResourceSprite(const std::string& name) {
    // An empty name gives null without asking the host, and Render skips a null icon.
    ISpriteSource* sprites = name.empty() ? nullptr : GetMovieHost().Sprites();
    return sprites ? sprites->GetSprite(name) : nullptr;
}

}  // namespace

// Estimates the root from the float's bits, then refines it with one Newton step: for 4 the
// estimate 0.4831 becomes 0.4992 (exact 0.5). Zero gives a huge finite number, not infinity;
// negative input has no meaningful result.
float MovieInvSqrt(float x) {
    float half = 0.5f * x;
    int32_t i;
    std::memcpy(&i, &x, sizeof i);
    i = 0x5f3759df - (i >> 1);
    std::memcpy(&x, &i, sizeof x);
    return x * (1.5f - half * x * x);
}

void CLayer::Release() {
    StopAllTweens(false);
    globalSound.Stop(0);
    globalSound.StopSecondChannel(0);
    // The handles go back to -1, so a second Release skips them.
    if (emitter >= 0) GetParticleManager().DestroyEmitter(&emitter);
    emitter = -1;
    if (animation >= 0) GetAnimationManager().ReleaseAnimation(animation, true);
    animation = -1;
    video.Release();
    dialog.Clear();
    FreeMovieControl(textBox);
}

bool CLayer::IsTyping() const {
    auto* box = dynamic_cast<CTextBox*>(textBox);
    // The cast fails for a missing box or a rich text, and both count as not typing.
    return box && box->runningEffect >= 2 && box->visibleCharacters < box->CountCharacters();
}

void CMovieDialog::Build(CMoviePlayer* player, const TLayerMovieDialog& record) {
    Clear();
    owner = player;
    position = record.pos;
    size = record.size;
    const std::vector<CMovieParam>& list = GameParams().param_movie;
    const CMovieParam* entry = list.size() > kMovieAnswerParamEntry ? &list[kMovieAnswerParamEntry] : nullptr;
    for (const TLayerMovieDialogAnswer& rec : record.answers) {
        auto answer = std::make_unique<CMovieDialogAnswer>();
        answer->owner = player;
        answer->record = rec;
        auto* box = new CTextBox();
        auto* button = new CButton();
        button->resources = GetMovieHost().Sprites();
        if (entry) {
            if (!entry->font.empty()) box->SetParamValue("font", entry->font.c_str());
            if (!entry->align.empty()) box->SetStyleFlags(entry->align);
            engVector boxSize = box->GetSize();
            if (entry->width != 0) boxSize.x = static_cast<float>(entry->width);
            if (entry->height != 0) boxSize.y = static_cast<float>(entry->height);
            SetMovieControlSize(box, boxSize.x, boxSize.y);
            answer->textOffset = entry->text_ctrl_offset;
            answer->buttonOffset = entry->btn_offset;
            // Empty names add no state, so the states after a missing one move down by one number.
            for (const std::string* s : {&entry->btn_sprite, &entry->btn_sprite_over, &entry->btn_sprite_pressed})
                if (!s->empty()) button->AddStateByName(*s);
            SetMovieControlSize(button, entry->btn_offset.x, entry->btn_offset.y);
        }
        box->LoadParams();
        box->SetText(ExpandTextMacros(GetLocalization().GetText(rec.text.c_str())));
        button->SetState(0);
        answer->textBox = box;
        answer->button = button;
        answer->icon = MovieResourceSprite(rec.icon_spt_name);
        // The listener holds the raw address of the answer. It stays valid when the vector grows
        // because each answer is allocated separately, but the listener must be removed before the
        // answer is freed.
        GetEventManager().AddListener(0, 1, reinterpret_cast<EventSender>(button),
                                      reinterpret_cast<uintptr_t>(answer.get()), MovieAnswerClickCallback, true);
        answers.push_back(std::move(answer));
    }
    Layout(0);
}

void CMovieDialog::Layout(float dt) {
    float total = 0;
    for (auto& a : answers)
        if (a->visible && a->textBox) total += a->textOffset.y + a->textBox->GetHeight();
    // Centres the stack vertically: with y 100, height 300 and two answers of offset 10 and text
    // height 40, the total is 100, so they start at 200 and 250. A stack taller than the rectangle
    // begins above it.
    float y = position.y + size.y / 2 - total / 2;
    for (auto& a : answers) {
        if (!a->visible) continue;
        a->position = {position.x, y};
        if (a->textBox) a->textBox->SetPosition(position.x, y);
        if (a->button) {
            a->button->SetPosition(a->position.x + a->buttonOffset.x, a->position.y + a->buttonOffset.y);
            // Buttons advance just here, so hidden answers' buttons stand still.
            a->button->Update(dt);
        }
        y += a->textOffset.y + (a->textBox ? a->textBox->GetHeight() : 0.0f);
    }
}

void CMovieDialog::Render(const engVector& drawOffset) {
    for (auto& a : answers) {
        if (!a->visible) continue;
        if (a->textBox) a->textBox->Render();
        if (a->button) a->button->Render();
        if (a->icon) {
            engVector at = drawOffset + a->position;
            RenderSprite(a->icon, at.x, at.y, 0, 1, 1, nullptr);
        }
    }
}

void CMovieDialog::Clear() {
    for (auto& a : answers) {
        if (a->button) {
            // Removal repeats the arguments used in Build, so it has to come while the button and
            // the answer still exist.
            GetEventManager().RemoveListener(0, 1, reinterpret_cast<EventSender>(a->button),
                                             reinterpret_cast<uintptr_t>(a.get()), MovieAnswerClickCallback);
            // FreeMovieControl takes a reference to a CBaseGui pointer, which a CButton pointer
            // cannot bind to, hence the copy.
            CBaseGui* button = a->button;
            a->button = nullptr;
            FreeMovieControl(button);
        }
        FreeMovieControl(a->textBox);
    }
    answers.clear();
}
