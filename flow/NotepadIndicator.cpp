// The notepad indicator; see NotepadIndicator.h.
#include "flow/NotepadIndicator.h"

#include "core/MediaServices.h"
#include "core/TutorialEvents.h"
#include "data/GameParamsGlobal.h"
#include "data/GameParams.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GuiLookup.h"
#include "flow/PlayHost.h"
#include "gui/CheckBox.h"
#include "gui/GuiManager.h"
#include "player/SaveLocation.h"

namespace {
// Runs at most one notebook animation at a time over the journal button; `type` is both the
// running entry's index and its kind, with 0 meaning idle. Start picks the entry, hides the button
// and queues a sound; Update plays that sound, advances the animation and, at its end, lets
// OnEntryEnded settle `flag` and bring the button back through SetFlag. Drawing runs separately,
// from the button's user callback. SetUp must come before Start, which ignores an entry without an
// animation instance.
IAnimationService* IndicatorAnimations() { return GetMediaServices().animations; }

// Null or a control that is no check box reads as unticked, because the cast then yields null.
bool IndicatorButtonTicked(CBaseGui* button) {
    auto* box = dynamic_cast<CCheckBox*>(button);
    return box && box->GetCheck();
}

void IndicatorTickButton(CBaseGui* button) {
    if (auto* box = dynamic_cast<CCheckBox*>(button); box && !box->GetCheck()) box->SetCheck(true);
}

const char* IndicatorSoundOfType(int type) {
    switch (type) {
    case 1:
    case 2: return "add_to_notebook";
    case 3:
    case 4: return "open_notepad";
    case 5:
    case 6: return "add_to_dossier";
    default: return nullptr;
    }
}
}  // namespace

NotepadIndicator::~NotepadIndicator() { Clear(); }

void NotepadIndicator::SetEntry(int index, const CAnimation& item) {
    if (index < 0 || index >= kEntries) return;
    Entry& entry = entries[index];
    entry.name = item.anim_name;
    entry.x = item.anim_pos.x;
    entry.y = item.anim_pos.y;
    entry.flag = item.global_pos;
    entry.numberA = item.anim_rotation;
    entry.numberB = 0;
    entry.text = item.inv_obj;
}

void NotepadIndicator::SetUp() {
    const auto& items = GameParams().animation_notebook;
    // Items shift up by one because index 0 means idle: with three items, items 0 to 2 fill
    // entries 1 to 3 and the rest keep instance -1, which Start refuses.
    for (int i = 1; i < kEntries && i <= static_cast<int>(items.size()); ++i) {
        SetEntry(i, items[i - 1]);
        IAnimationService* animations = IndicatorAnimations();
        entries[i].animation = animations ? animations->CreateAnimation(entries[i].name) : -1;
    }
}

void NotepadIndicator::BindButton() {
    button = FindGuiObject("NotepadBtn");
    if (!button) return;
    // The flag is the inverse of the tick: an unticked button gives true, a ticked one false.
    flag = !IndicatorButtonTicked(button);
    // Drawn through the control centre, so a button that outlives the indicator draws nothing.
    button->SetUserCallback([](CBaseGui*) {
        if (g_pGameControlCenter) g_pGameControlCenter->m_NotepadIndicator.Render();
    });
}

bool NotepadIndicator::HasAnimation(int index) const {
    return index >= 0 && index < kEntries && entries[index].animation != -1;
}

void NotepadIndicator::Start(int startType) {
    if (!HasAnimation(startType)) return;
    // A start during another entry replaces it, and the replaced entry's end step never runs.
    type = startType;
    if (IAnimationService* animations = IndicatorAnimations()) {
        animations->RestartAnimation(entries[type].animation);
        animations->PlayAnimation(entries[type].animation, true);
    }
    HideButton();
    if (const char* sound = IndicatorSoundOfType(type)) {
        m_srPlaySoundName = sound;
        soundPending = true;
    }
}

void NotepadIndicator::SetFlag(bool value) {
    flag = value;
    // While an entry runs, true is only stored and the button stays hidden; OnEntryEnded calls
    // again once `type` is 0. False goes on and shows the button even then.
    if (flag && type != 0) return;
    if (!button) return;
    if (flag == IndicatorButtonTicked(button)) {
        if (auto* box = dynamic_cast<CCheckBox*>(button)) box->SetCheck(true);
    }
    button->SetEnable(true);
    button->SetVisible(true);
}

void NotepadIndicator::Update(float dt) {
    if (soundPending && !m_srPlaySoundName.empty())
        if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(m_srPlaySoundName, false, "m_srPlaySoundName");
    // Cleared even when no sound service exists, so a sound that could not play is dropped instead
    // of being retried on later frames.
    soundPending = false;
    if (type == 0) return;
    IAnimationService* animations = IndicatorAnimations();
    // A missing animation service counts as the end; otherwise the button hidden by Start would
    // never come back.
    const bool ended = !animations || animations->UpdateAnimation(entries[type].animation, dt);
    if (!ended) return;
    OnEntryEnded();
}

void NotepadIndicator::OnEntryEnded() {
    switch (type) {
    case 1:
    case 2:
        flag = true;
        if (CBaseGui* notepad = FindGuiObject("notepad_dialog")) GetPlayHost().OpenNotepadNotes(notepad);
        break;
    case 3:
        if (CBaseGui* notepad = FindGuiObject("notepad_dialog"); notepad && button) {
            if (!GetPlayHost().NotepadSecondButtonByte(notepad))
                flag = true;
            else
                GetPlayHost().SetNotepadButtonFlag(notepad);
        }
        break;
    case 4:
        flag = false;
        if (button) ShowButton(true);
        break;
    case 5:
    case 6: flag = true; break;
    default: break;
    }
    // Must be zeroed before SetFlag, which returns early for a true flag while an entry runs and
    // would leave the button hidden.
    type = 0;
    SetFlag(flag);
}

void NotepadIndicator::Render() {
    if (!g_pGameControlCenter || type == 0 || !HasAnimation(type)) return;
    const Entry& entry = entries[type];
    if (IAnimationService* animations = IndicatorAnimations())
        animations->RenderAnimation(entry.animation, entry.x, entry.y, 0, 1, 255);
}

void NotepadIndicator::StopEntry(int index) {
    if (index == type && type != 0) type = 0;
}

void NotepadIndicator::Reset() {
    type = 0;
    soundPending = false;
    m_srPlaySoundName.clear();
    SetFlag(flag);  // a button hidden by an entry comes back
}

void NotepadIndicator::Clear() {
    IAnimationService* animations = IndicatorAnimations();
    for (Entry& entry : entries) {
        // Released before the entry is overwritten, since the reset to -1 loses the instance
        // number.
        if (entry.animation != -1 && animations) animations->ReleaseAnimation(entry.animation, true);
        entry = Entry{};
    }
    type = 0;
    // The button may have gone with its layout: only a button the lookup still finds is touched.
    if (button && GuiManagerIfAlive() && FindGuiObject("NotepadBtn") == button) button->SetUserCallback(nullptr);
    button = nullptr;
}

void NotepadIndicator::ShowButton(bool tick) {
    if (!button) return;
    if (tick) IndicatorTickButton(button);
    button->SetEnable(true);
    button->SetVisible(true);
}

void NotepadIndicator::HideButton() {
    if (!button) return;
    button->SetEnable(false);
    button->SetVisible(false);
}

void AddNotebookPage(TSaveLocation& save, int pageId) {
    // Measured before the page is added: with two first pages and two ids held, 2 <= 2 still
    // counts the third page as a first write.
    const bool firstPagesOnly = save.GetCurrentIdList().size() <= GameParams().pages_notebook_first.size();
    save.AddCurrentId(pageId);
    if (firstPagesOnly) GetTutorialEvents().notebookFirstWrite = true;
    if (CGameControlCenter* centre = g_pGameControlCenter) {
        // Written directly, so the button is not touched here as it would be by SetFlag.
        if (firstPagesOnly) centre->m_NotepadIndicator.flag = true;
        centre->ToggleNotepadIndicator();
    }
}
