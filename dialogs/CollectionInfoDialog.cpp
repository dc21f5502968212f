/*
 * Turns the XML records into entries tied to the dialog's buttons and runs them. LoadParams reads
 * the data and registers the listeners, Show calls RefreshItems to enable buttons from the saved
 * counters, and Update handles hovering, clicks and idle movies. A movie cycles between countdown
 * and playing: StepIdleMovies starts it, and the stopped event comes back through OnMovieEnded,
 * which sets the next countdown. openPanel marks an open detail panel; while it is set, Update
 * skips HandleClicks and OnOk closes the panel instead of the dialog.
 */
#include "dialogs/CollectionInfoDialog.h"

#include <algorithm>
#include <cstdlib>

#include "core/CoreEngine.h"
#include "core/EventManager.h"
#include "dialogs/DialogDataFiles.h"
#include "dialogs/DialogHelpers.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "engine/text/Localization.h"
#include "gui/Button.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/GuiMessages.h"
#include "gui/Interface.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"

namespace {
constexpr int kInfoClickNote = 1;
constexpr int kInfoMovieStoppedEvent = 25;
constexpr int kInfoPlainType = 0;

std::string InfoText(const pugi::xml_node& parent, const char* name) { return parent.child(name).child_value(); }

// A null name becomes an empty string, which matches nothing in OnMovieEnded, since StepIdleMovies
// never marks an entry without a movie as playing.
void InfoMovieStopped(EventSender, uintptr_t dialog) {
    const char* movie = GetEventManager().GetMessageParam(0);
    ListenerOf<CCollectionInfoDialog>(dialog)->OnMovieEnded(movie ? movie : "");
}

void InfoOkClicked(EventSender, uintptr_t dialog) { ListenerOf<CCollectionInfoDialog>(dialog)->OnOk(); }

// A detail panel back at its base position is hidden.
void InfoPanelAtBase(EventSender sender, uintptr_t) {
    auto* panel = reinterpret_cast<CBaseGui*>(sender);
    if (panel->IsVisible()) panel->SetVisible(false);
}

void InfoSendMovie(CBaseGui* button, const char* message, const std::string& movie) {
    if (!button) return;
    Msg msg = Msg::InitWithCode(GetGuiMessageCode(message));
    msg.str1 = movie;
    SendGuiMessage(button, msg);
}
}  // namespace

std::vector<CollectionInfoRecord> ReadCollectionInfoObjects(const pugi::xml_document& doc) {
    std::vector<CollectionInfoRecord> records;
    const pugi::xml_node objects = doc.child("objects");
    for (pugi::xml_node object : objects.children("object")) {
        const pugi::xml_attribute name = object.attribute("name");
        if (!name) continue;
        CollectionInfoRecord r;
        r.name = name.value();
        r.parentButtonName = InfoText(object, "parent_button_name");
        if (pugi::xml_node open = object.child("open_dialog_on_click")) {
            r.dialogName = InfoText(open, "dialog_name");
            r.textCtrl = InfoText(open, "text_ctrl");
            r.textToken = InfoText(open, "text_token");
            r.textCtrl2 = InfoText(open, "text_ctrl2");
            r.textToken2 = InfoText(open, "text_token2");
            r.imageCtrl = InfoText(open, "image_ctrl");
            r.imageName = InfoText(open, "image_name");
            r.tooltip = InfoText(open, "tooltip");
        }
        if (pugi::xml_node movie = object.child("idle_movie")) {
            r.idleMovie = movie.attribute("name").value();
            r.stateAnim = std::atoi(movie.attribute("state_anim").value());
            r.delayMin = static_cast<float>(std::atof(movie.attribute("start_delay_min").value()));
            r.delayMax = static_cast<float>(std::atof(movie.attribute("start_delay_max").value()));
        }
        r.envSound = object.child("env_sound").attribute("name").value();
        records.push_back(std::move(r));
    }
    return records;
}

// The registrations hold this object as a bare address, so they must go before it does, or a later
// event would call into freed memory.
CCollectionInfoDialog::~CCollectionInfoDialog() { GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this)); }

CBaseGui* CCollectionInfoDialog::Clone() { return CloneDialogAs(this); }

// Has to run before CXDialog::LoadParams, while the key is still there to be taken. On a reload
// the key is already empty, so the click is not registered twice; if the id finds no control, the
// key is left for the base.
void CCollectionInfoDialog::TakeOkButton() {
    const std::string okKey = GetParamValue("ok_id");
    if (okKey.empty()) return;
    CBaseGui* ok = GetControlById(std::atoi(okKey.c_str()));
    if (!ok) return;
    GetEventManager().AddListener(0, kInfoClickNote, reinterpret_cast<EventSender>(ok), reinterpret_cast<uintptr_t>(this),
                                  &InfoOkClicked, true);
    SetParamValue("ok_id", "");
}

bool CCollectionInfoDialog::LoadParams() {
    TakeOkButton();
    CXDialog::LoadParams();
    CInterface* layout = GetChildInterface();
    pictures = layout && layout->resources ? layout->resources->Manager() : nullptr;
    ReadObjects();
    // The flag keeps a repeated LoadParams from registering again; Release clears it.
    if (!listeningForMovies) {
        listeningForMovies = true;
        GetEventManager().AddListener(1, kInfoMovieStoppedEvent, kAnySender, reinterpret_cast<uintptr_t>(this),
                                      &InfoMovieStopped, true);
    }
    return true;
}

float CCollectionInfoDialog::NewCountdown(const CollectionInfoRecord& data) {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Random_Float(data.delayMin, data.delayMax) : data.delayMin;
}

void CCollectionInfoDialog::ReadObjects() {
    entries.clear();
    pugi::xml_document doc;
    // The old entries are gone by this point, so a missing or unreadable file leaves the page with
    // no items.
    if (dataFile.empty() || !ReadDialogXml(dataFile, "Collection info file", doc)) return;
    std::vector<CollectionInfoEntry> read;
    for (CollectionInfoRecord& record : ReadCollectionInfoObjects(doc)) {
        CollectionInfoEntry entry;
        entry.data = std::move(record);
        const CollectionInfoRecord& d = entry.data;
        entry.button = d.parentButtonName.empty() ? nullptr : GetControl(d.parentButtonName.c_str());
        if (!d.dialogName.empty()) {
            // A control of this dialog takes precedence over a dialog of the same name in the
            // current layer, and only such a control gets the listener that hides it at its base
            // position.
            if (CBaseGui* own = GetControl(d.dialogName.c_str())) {
                entry.panel = own;
                GetEventManager().AddListener(0, kGuiNoteAtBasePosition, reinterpret_cast<EventSender>(own),
                                              reinterpret_cast<uintptr_t>(this), &InfoPanelAtBase, true);
            } else {
                CGuiManager& gui = GetGuiManager();
                entry.panel = gui.GetDialog(gui.currentLayer, d.dialogName);
            }
        }
        if (entry.panel) {
            auto lookup = [&](const std::string& name) { return name.empty() ? nullptr : entry.panel->GetControl(name.c_str()); };
            entry.textCtrl = lookup(d.textCtrl);
            entry.textCtrl2 = lookup(d.textCtrl2);
            entry.imageCtrl = lookup(d.imageCtrl);
        }
        if (!d.idleMovie.empty()) entry.countdown = NewCountdown(d);
        read.push_back(std::move(entry));
    }
    // The dialog's own controls give the order; the first entry naming a control keeps it.
    CInterface* layout = GetChildInterface();
    if (!layout) return;
    // With controls B, A and records for A, B, A, the result is B's record and then A's first; the
    // second record for A is dropped, as is a record whose button is not among these controls.
    for (CBaseGui* control : layout->controls) {
        auto match = std::find_if(read.begin(), read.end(),
                                  [&](const CollectionInfoEntry& e) { return e.data.parentButtonName == control->name; });
        if (match != read.end()) entries.push_back(*match);
    }
}

bool CCollectionInfoDialog::HasItem(const std::string& name) const {
    return std::any_of(entries.begin(), entries.end(), [&](const CollectionInfoEntry& e) { return e.data.name == name; });
}

void CCollectionInfoDialog::Show() {
    CXDialog::Show();
    RefreshItems();
}

void CCollectionInfoDialog::RefreshItems() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (!profile) return;
    ISoundService* sounds = GetMediaServices().sound;
    for (CollectionInfoEntry& entry : entries) {
        if (!entry.button) continue;
        const int count = profile->GetActiveSaveLocation().GetCounter(entry.data.name, true);
        if (count < 1) {
            entry.button->SetEnable(false);
        } else {
            entry.button->SetEnable(true);
            // Showing the page again must not lay a second loop over one still running, so the
            // sound starts only when the kept channel is no longer playing.
            const bool playing = entry.envChannel && sounds && sounds->IsPlaying(entry.envChannel.get());
            if (!entry.data.envSound.empty() && !playing && sounds)
                entry.envChannel = sounds->Play(entry.data.envSound, true, nullptr);
        }
        // Taken after SetEnable so that it holds the state the button is left in; OnMovieEnded
        // goes back to it when an idle movie stops.
        entry.savedState = entry.button->stateIndex;
    }
}

void CCollectionInfoDialog::StopItems() {
    ISoundService* sounds = GetMediaServices().sound;
    IMovieService* movies = GetMediaServices().movies;
    for (CollectionInfoEntry& entry : entries) {
        if (entry.envChannel) {
            if (sounds) sounds->Stop(entry.envChannel.get());
            entry.envChannel = nullptr;
        }
        if (entry.button) entry.button->SetEnable(false);
        if (movies && !entry.data.idleMovie.empty())
            if (IMoviePlayer* player = movies->FindMovie(entry.data.idleMovie)) player->Reset(false);
    }
}

bool CCollectionInfoDialog::MouseOver(CBaseGui* button) {
    if (!button) return false;
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    return ChildHoldsPoint(*button, mouse - position);
}

// Goes from the last entry to the first, so where buttons overlap the one later in the control
// order wins, and the search ends at the first hit. A disabled button gives its tooltip but takes
// no click; an enabled one without a panel gives neither.
void CCollectionInfoDialog::HandleClicks() {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        CollectionInfoEntry& entry = *it;
        if (!MouseOver(entry.button)) continue;
        if (!entry.button->IsEnabled()) {
            GetGuiHost().ShowPopupAt(entry.data.tooltip, entry.button);
            return;
        }
        if (!entry.panel) return;
        GetGuiHost().ShowPopupAt(entry.data.tooltip, entry.button);
        if (GetGuiHost().LeftButtonPressed()) OpenEntry(entry);
        return;
    }
}

void CCollectionInfoDialog::OpenEntry(CollectionInfoEntry& entry) {
    const Localization& texts = GetLocalization();
    if (entry.textCtrl) entry.textCtrl->SetText(texts.GetText(entry.data.textToken.c_str()));
    if (entry.textCtrl2) entry.textCtrl2->SetText(texts.GetText(entry.data.textToken2.c_str()));
    // Only a plain control has its picture swapped. A missing sprite clears the states, so the
    // picture of an item opened earlier does not stay in a shared panel, and both indices return
    // to 0 to suit the new content.
    if (entry.imageCtrl && entry.imageCtrl->guiType == kInfoPlainType) {
        Sprite* sprite = pictures ? pictures->GetSprite(entry.data.imageName.c_str()) : nullptr;
        if (sprite)
            entry.imageCtrl->SetSprite(sprite);
        else
            entry.imageCtrl->ClearStates();
        entry.imageCtrl->stateIndex = 0;
        entry.imageCtrl->frameIndex = 0;
    }
    CBaseGui* panel = entry.panel;
    // openPanel stays null for a dialog, so clicks on the page are still handled and ClosePanel
    // leaves that dialog alone.
    if (panel->guiType != kInfoPlainType) {
        if (auto* dialog = dynamic_cast<CXDialog*>(panel)) dialog->Show();
        return;
    }
    if (panel->IsVisible()) return;
    panel->SetVisible(true);
    panel->SwitchPosition(true, false);
    openPanel = panel;
}

void CCollectionInfoDialog::StepIdleMovies(float dt) {
    for (CollectionInfoEntry& entry : entries) {
        if (entry.button && !entry.button->IsEnabled()) continue;
        if (entry.data.idleMovie.empty()) continue;
        if (!entry.playing) {
            // With 0.05 left and steps of 0.02 the countdown goes 0.03, 0.01, -0.01, so the movie
            // starts on the third step; exactly 0 still waits for another one.
            entry.countdown -= dt;
            if (entry.countdown < 0) {
                entry.playing = true;
                InfoSendMovie(entry.button, "GBM_PLAYMOVIE", entry.data.idleMovie);
            }
        } else if (!MouseOver(entry.button)) {
            if (auto* button = dynamic_cast<CButton*>(entry.button)) button->SetButtonState(entry.data.stateAnim);
        }
    }
}

// The listener takes stops from any sender, so an entry reacts only if it is playing and the name
// is its own. Entries sharing a movie are all reset, each with its own new countdown.
void CCollectionInfoDialog::OnMovieEnded(const std::string& movieName) {
    for (CollectionInfoEntry& entry : entries) {
        if (!entry.playing || entry.data.idleMovie != movieName) continue;
        entry.playing = false;
        if (auto* button = dynamic_cast<CButton*>(entry.button)) button->SetButtonState(entry.savedState);
        entry.countdown = NewCountdown(entry.data);
    }
}

void CCollectionInfoDialog::Update(float dt) {
    CXDialog::Update(dt);
    if (!openPanel) HandleClicks();
    StepIdleMovies(dt);
    // Hovering cuts an idle movie short. playing is left set here, so the message is repeated on
    // each update until OnMovieEnded clears it.
    for (CollectionInfoEntry& entry : entries)
        if (entry.button && entry.button->IsEnabled() && entry.playing && !entry.data.idleMovie.empty() &&
            MouseOver(entry.button))
            InfoSendMovie(entry.button, "GBM_STOPMOVIE", entry.data.idleMovie);
}

void CCollectionInfoDialog::ClosePanel() {
    if (openPanel && openPanel->IsVisibleInTree(true)) {
        openPanel->SwitchPosition(false, false);
        openPanel->SetVisible(false);
    }
    // Cleared even if the panel was already hidden by other means, or HandleClicks would stay
    // switched off.
    openPanel = nullptr;
}

void CCollectionInfoDialog::OnOk() {
    if (openPanel) {
        ClosePanel();
        return;
    }
    // The dialog's own close, so the ambient sounds stop with it.
    Close(1);
}

void CCollectionInfoDialog::Close(int) {
    StopItems();
    ClosePanel();
    CXDialog::Close(1);
}

// These arguments match the AddListener call in LoadParams, and clearing the flag lets a later
// LoadParams register again.
void CCollectionInfoDialog::Release() {
    GetEventManager().RemoveListener(1, kInfoMovieStoppedEvent, kAnySender, reinterpret_cast<uintptr_t>(this), &InfoMovieStopped);
    listeningForMovies = false;
    CXDialog::Release();
}
