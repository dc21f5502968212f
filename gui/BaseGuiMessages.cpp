// A control's skin switch, its default handling of the named messages and the record of those
// changes that the saved game keeps for the controls listed in "save_gui_objects".
#include <algorithm>

#include "core/Action.h"
#include "core/MediaServices.h"
#include "data/GameParamsGlobal.h"
#include "data/InterfaceRecords.h"
#include "engine/text/Localization.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "gui/Interface.h"

namespace {
constexpr int kGuiMsgVisible = 13;
constexpr int kGuiMsgHide = 14;
constexpr int kGuiMsgEnable = 15;
constexpr int kGuiMsgDisable = 16;
constexpr int kGuiMsgSetSkin = 29;
constexpr int kGuiMsgSetNextSkin = 30;
constexpr int kGuiMsgSetText = 33;
constexpr int kGuiMsgSetActionParam = 35;
constexpr int kGuiMsgPlayMovie = 36;
constexpr int kGuiMsgStopMovie = 37;
constexpr int kGuiMsgSetSecondPos = 39;
constexpr int kGuiMsgPlayParticle = 40;
constexpr int kGuiMsgStopParticle = 41;
constexpr const char* kGuiParticleCommand = "particle_instance_manual:";
}  // namespace

// Children are told first, before the control looks up its own skin, so they switch even when this
// one lacks the index. In that case the result is false and currentSkin stays as it was.
bool CBaseGui::SetSubState(int skin, bool withChildren) {
    if (withChildren && childInterface) childInterface->BroadcastSubState(skin, withChildren ? 1 : 0);
    auto found = skins.find(skin);
    if (found == skins.end()) return false;
    const GuiSkin look = found->second;  // a copy: the look may be replaced while it is applied
    if (!look.spriteNames.empty()) {
        ClearStates();
        for (const std::string& sprite : look.spriteNames) AddStateFromSprites({sprite}, -1, 0.5f);
        SetState(0);
        SetEnable(enabled);
    }
    if (!look.maskSprite.empty()) BindResources(look.maskSprite);
    // Stored before the trigger fires, so whatever reads currentSkin in response sees the new
    // index.
    currentSkin = skin;
    FireTrigger(TriggerSkinChanged);
    return true;
}

// The result does not tell whether anything happened: the movie stop, second position and particle
// cases act and still return false.
bool CBaseGui::OnMessage(const Msg& message) {
    switch (message.code) {
    case kGuiMsgVisible: {
        // Must be read before SetVisible, since only a change from hidden to visible starts the
        // auto-play particles; a repeated message is recorded again but starts nothing.
        bool wasHidden = !IsVisible();
        SetVisible(true);
        SaveGuiState(message.code, &message);
        if (wasHidden) {
            // The names are collected first, so the walk over particlesManual is over before an
            // entry is started. OnMessage then records each start like a requested one.
            std::vector<std::string> autoPlay;
            for (const CParticleRef& p : particlesManual)
                if (p.autoPlayOnParentVisible) autoPlay.push_back(p.emitterName);
            for (const std::string& particleName : autoPlay)
                OnMessage(Msg::InitWithStrings(kGuiMsgPlayParticle, particleName, ""));
        }
        return true;
    }
    case kGuiMsgHide:
    case kGuiMsgEnable:
    case kGuiMsgDisable:
        if (message.code == kGuiMsgHide)
            SetVisible(false);
        else
            SetEnable(message.code == kGuiMsgEnable);
        SaveGuiState(message.code, &message);
        return true;
    case kGuiMsgSetSkin:
        if (message.int1 < 0 || message.int1 >= GetSkinCount()) return false;
        SetSubState(message.int1, false);
        SaveGuiState(message.code, &message);
        return true;
    case kGuiMsgSetNextSkin:
        // Wraps after the last skin: with three skins, 1 leads to 2 and 2 back to 0. Children keep
        // their own skins.
        SetSubState(currentSkin + 1 < GetSkinCount() ? currentSkin + 1 : 0, false);
        SaveGuiState(message.code, &message);
        return true;
    case kGuiMsgSetText:
        SetText(GetLocalization().GetText(message.str1.c_str()));
        return true;
    case kGuiMsgSetActionParam:
        SetActionParam(message.str1, message.str2, message.str3);
        SaveGuiState(message.code, &message);
        return true;
    case kGuiMsgPlayMovie:
        return PlayMessageMovie(message);
    case kGuiMsgStopMovie:
        StopMessageMovie(message.str1);
        return false;
    case kGuiMsgSetSecondPos:
        SwitchPosition(message.float1 > 0, message.float2 > 0);
        return false;
    case kGuiMsgPlayParticle:
    case kGuiMsgStopParticle: {
        if (message.str1.empty()) return false;
        bool play = message.code == kGuiMsgPlayParticle;
        auto particle = std::find_if(particlesManual.begin(), particlesManual.end(), [&](const CParticleRef& p) {
            // A play takes the first entry with the name, whereas a stop passes over entries whose
            // emitter handle is negative.
            return p.emitterName == message.str1 && (play || p.emitter >= 0);
        });
        if (particle == particlesManual.end()) return false;
        if (play) {
            particle->Start();
        } else {
            particle->Stop();
            particle->releaseWhenFinished = true;
        }
        SaveGuiState(message.code, &message);
        return false;
    }
    default:
        return false;
    }
}

// Call it after the change has been applied, because the skin is read from the control and not
// from the message. Controls whose name is not listed, or that get no entry from the host, are
// passed over silently.
void CBaseGui::SaveGuiState(int code, const Msg* message) {
    const std::vector<std::string>& listed = GameParams().save_gui_objects;
    if (std::find(listed.begin(), listed.end(), name) == listed.end()) return;
    CPropertyGuiControl* entry = GetGuiHost().GuiStateEntry(name);
    if (!entry) return;
    switch (code) {
    case kGuiMsgVisible: entry->visible = true; break;
    case kGuiMsgHide: entry->visible = false; break;
    case kGuiMsgEnable: entry->enable = true; break;
    case kGuiMsgDisable: entry->enable = false; break;
    case kGuiMsgSetSkin:
    case kGuiMsgSetNextSkin: entry->skin = currentSkin; break;
    case kGuiMsgSetActionParam:
        // Commands are appended and keep their order: a, b and c become action_param:a|b|c.
        // Repeated settings add up rather than replace each other.
        if (message) entry->commands.push_back("action_param:" + message->str1 + "|" + message->str2 + "|" + message->str3);
        break;
    case kGuiMsgPlayParticle:
        if (message) entry->commands.push_back(kGuiParticleCommand + message->str1);
        break;
    case kGuiMsgStopParticle:
        if (message) {
            // The search text must equal the recorded play command exactly. The first match is
            // erased and the stop adds no command of its own, so a particle played once and then
            // stopped leaves no trace.
            auto found = std::find(entry->commands.begin(), entry->commands.end(), kGuiParticleCommand + message->str1);
            if (found != entry->commands.end()) entry->commands.erase(found);
        }
        break;
    default: break;
    }
}

// The message carries the movie name in str1, the offset in float1 and float2, and the handling of
// the control's own movies in str2 and str3. An entry is added and true returned even when no
// player could be made, so loops over playedMovies must test for null.
bool CBaseGui::PlayMessageMovie(const Msg& message) {
    if (message.str1.empty()) return false;
    auto entry = std::make_unique<GuiMovieEntry>();
    IMovieService* movies = GetMediaServices().movies;
    entry->ref.SetPlayer(movies ? movies->CreateMovie(message.str1) : nullptr);
    entry->ref.SetOffset(engVector{message.float1, message.float2});
    entry->ref.Update(0);
    entry->beforeDraw = message.int1 == 1;
    entry->ref.SetLayer(entry->beforeDraw);
    // Taken now because the entry is empty after the move below.
    IMoviePlayer* player = entry->ref.player;
    playedMovies.push_back(std::move(entry));
    // Without a player nothing is hidden, since StopMessageMovie brings the own movies back only
    // through the player kept in hidingMovie.
    if (message.str2 == "hide_all" && player) {
        for (auto& own : ownMovies) {
            if (!own->ref.player) continue;
            if (message.str3 == "stop") {
                own->ref.player->Reset(false);
                own->ref.Update(0);
            }
            own->ref.player->SetEnabled(false);
        }
        hidingMovie = player;
    }
    return true;
}

// Asks the first player of that name to stop; its entry stays in playedMovies and still counts in
// CountOwnerMovies until the player reports that it has finished.
void CBaseGui::StopMessageMovie(const std::string& movieName) {
    if (movieName.empty()) return;
    for (auto& entry : playedMovies) {
        IMoviePlayer* player = entry->ref.player;
        if (!player || player->GetMovieName() != movieName) continue;
        player->RequestStop();
        if (player == hidingMovie) {
            hidingMovie = nullptr;
            for (auto& own : ownMovies)
                if (own->ref.player) own->ref.player->SetEnabled(true);
        }
        return;
    }
}

int CBaseGui::CountOwnerMovies(const std::string& movieName) const {
    int running = 0;
    for (const auto& entry : playedMovies) {
        IMoviePlayer* player = entry->ref.player;
        if (player && !player->IsFinished() && player->GetMovieName() == movieName) ++running;
    }
    return running;
}

// Goes through OnMessage so that requests and messages share one path. hideOtherMovies takes
// effect only as the exact text "hide_all", and stopOthers only together with it.
void CBaseGui::OwnerPlayMovie(const ActionMovieRequest& request) {
    Msg message = Msg::InitWithFloats(kGuiMsgPlayMovie, request.x, request.y);
    message.str1 = request.movieName;
    message.str2 = request.hideOtherMovies;
    message.int1 = request.beforeDraw ? 1 : 0;
    if (request.stopOthers) message.str3 = "stop";
    OnMessage(message);
}

void CBaseGui::OwnerStopMovie(const std::string& movieName) {
    Msg message = Msg::InitWithCode(kGuiMsgStopMovie);
    message.str1 = movieName;
    OnMessage(message);
}
