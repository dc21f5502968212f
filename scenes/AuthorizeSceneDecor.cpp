// The main menu's own files and what they drive: the history pages, the control graph, the start
// animations that play before the menu is left, and the first movie; see AuthorizeScene.h.
#include <algorithm>
#include <string>

#include "core/MediaServices.h"
#include "core/Tween.h"
#include "data/GameParamsGlobal.h"
#include "data/HintRecords.h"
#include "data/InterfaceRecords.h"
#include "data/ParamRecords.h"
#include "engine/files/NameReport.h"
#include "engine/media/SoundManager.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "scenes/AuthorizeScene.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kAuthorizeDecorLayer = 1;
constexpr int kAuthorizeStepEasing = 4;
// The graph is data: a file nested deeper than this is cut off there.
constexpr int kAuthorizeGraphDepth = 64;

CBaseGui* AuthorizeTopControl(const std::string& name) {
    CInterface* layer = GetGuiManager().GetLayer(kAuthorizeDecorLayer);
    if (!layer) return nullptr;
    for (CBaseGui* control : layer->controls)
        if (control->name == name) return control;
    return nullptr;
}

float AuthorizeParamFloat(const std::string& text) { return static_cast<float>(std::atof(text.c_str())); }

// One step of a start animation added to the queue; other types add nothing.
void AuthorizeAddStep(TweenQueue& queue, CBaseGui* control, const TweenTransform& step) {
    const int duration = static_cast<int>(step.duration);
    const int delay = static_cast<int>(step.delay);
    const bool relative = std::atoi(step.param3.c_str()) != 0;
    const float a = AuthorizeParamFloat(step.param1), b = AuthorizeParamFloat(step.param2);
    if (step.type == "scale") {
        const engVector base = relative ? control->scale : engVector{0, 0};
        queue.ScaleTo({base.x + a, base.y + b}, duration, 1, false, delay, kAuthorizeStepEasing);
    } else if (step.type == "position") {
        const engVector base = relative ? control->position : engVector{0, 0};
        queue.MoveTo({base.x + a, base.y + b}, duration, 1, false, delay, kAuthorizeStepEasing);
    } else if (step.type == "rotation") {
        queue.RotateTo((relative ? control->rotation : 0.0f) + a, duration, 1, false, delay, kAuthorizeStepEasing);
    } else if (step.type == "alpha") {
        queue.FadeTo(static_cast<uint8_t>(std::clamp(a, 0.0f, 255.0f)), duration, 1, false, delay, kAuthorizeStepEasing);
    }
}
}  // namespace

bool CAuthorizeScene::LoadHistoryPages(const std::string& path) {
    historyPages_.clear();
    THistoryCommics pages;
    if (!LoadXmlRecord(pages, path.c_str())) return false;
    historyPages_ = std::move(pages.vector);
    return true;
}

void CAuthorizeScene::BuildControlGraph(const std::string& path) {
    ReleaseControlGraph();
    SceneGraphNode graph;
    // Both menu files are optional: without them the menu has no graph and no start animations.
    if (!LoadOptionalXmlRecord(graph, path.c_str(), "graph")) return;
    if (graph.name.empty() && graph.nodes.empty()) return;
    graphRoot_ = new BaseObject();
    AttachGraphNode(graph, graphRoot_.get());
}

void CAuthorizeScene::AttachGraphNode(const SceneGraphNode& root, BaseObject* rootParent) {
    // Iterative walk (the file decides the depth): each entry is a node and the object it goes under.
    struct Pending {
        const SceneGraphNode* node;
        BaseObject* parent;
        int depth;
    };
    std::vector<Pending> stack{{&root, rootParent, 0}};
    while (!stack.empty()) {
        const Pending at = stack.back();
        stack.pop_back();
        BaseObject* under = at.parent;
        if (CBaseGui* control = AuthorizeTopControl(at.node->name)) {
            const bool known = std::any_of(graphMembers_.begin(), graphMembers_.end(),
                                           [&](const GraphMember& m) { return m.control == control; });
            // A control named twice, or under itself, stays where it was first placed.
            if (!known && control != at.parent) {
                // The link holds a reference of its own, given back when the graph lets go.
                graphMembers_.push_back({control, control->manualRender});
                control->manualRender = true;
                at.parent->AddChild(control);
                under = control;
            }
        }
        if (at.depth >= kAuthorizeGraphDepth) continue;
        for (auto it = at.node->nodes.rbegin(); it != at.node->nodes.rend(); ++it)
            stack.push_back({&*it, under, at.depth + 1});
    }
}

void CAuthorizeScene::ReleaseControlGraph() {
    // Every linked control gets its flag back and leaves its parent, deepest first (the last
    // reference may go with it); the root keeps nothing.
    for (const GraphMember& m : graphMembers_) m.control->manualRender = m.manualRender;
    for (auto it = graphMembers_.rbegin(); it != graphMembers_.rend(); ++it) it->control->RemoveFromParent();
    graphMembers_.clear();
    graphRoot_ = nullptr;
}

void CAuthorizeScene::LoadStartAnimations(const std::string& path) {
    startAnimations_.clear();
    std::vector<GuiObjectTween> read;
    if (!LoadOptionalXmlRecord(read, path.c_str(), "ctrls")) return;
    const NamingFile namedIn(path);
    for (GuiObjectTween& item : read) {
        GetSoundManager().CheckNamedSound(item.sound);
        MenuStartAnimation entry;
        entry.control = GetGuiManager().FindControl(kAuthorizeDecorLayer, item.name.c_str());
        if (entry.control) entry.position = entry.control->position;
        entry.defaultAlpha = item.default_alpha;
        entry.sound = std::move(item.sound);
        entry.queues = std::move(item.tweens_translate);
        startAnimations_.push_back(std::move(entry));
    }
}

void CAuthorizeScene::PlayStartAnimations() {
    for (MenuStartAnimation& entry : startAnimations_) {
        CBaseGui* control = entry.control;
        if (!control) continue;
        control->SetAlpha(static_cast<uint8_t>(std::clamp(std::min<int>(control->alpha, entry.defaultAlpha), 0, 255)));
        control->SetVisible(true);
        control->SetEnable(true);
        if (!entry.sound.empty() && !GetSoundManager().IsPlaying(entry.sound))
            GetSoundManager().Play(entry.sound, false, "");
        for (const TweenTransformList& steps : entry.queues) {
            intrusive_ptr<TweenQueue> queue(new TweenQueue());
            for (const TweenTransform& step : steps) AuthorizeAddStep(*queue, control, step);
            control->AddTween(queue.get());
        }
    }
}

bool CAuthorizeScene::CanLeaveMenu() {
    if (s_freePlay_) return true;
    if (firstMovie_ && !firstMovie_->IsFinished() && firstMovieTime_ > 0) return false;
    if (startAnimations_.empty()) return true;
    for (const MenuStartAnimation& entry : startAnimations_)
        if (entry.control && entry.control->GetFirstTween()) return false;
    return true;
}

bool CAuthorizeScene::FirstMovieWanted() const {
    if (GameParams().first_movie.empty()) return false;
    Profile* profile = GetProfileManager().GetCurrentProfile();
    return !profile || profile->GetActiveSaveLocation().m_mapLocations.empty();
}

void CAuthorizeScene::PlayFirstMovie() {
    IMovieService* movies = GetMediaServices().movies;
    const TGameParams& params = GameParams();
    IMoviePlayer* movie = movies ? movies->CreateMovie(params.first_movie) : nullptr;
    if (!movie) return;
    DestroyFirstMovie();
    firstMovie_ = movie;
    if (CBaseGui* place = GetGuiManager().FindControl(kAuthorizeDecorLayer, params.first_movie_gui_controller.c_str())) {
        place->SetVisible(false);
        firstMovie_->SetPosition(place->position);
    }
    firstMovieTime_ = params.first_movie_max_time;
    firstMovie_->Reset(true);
}

void CAuthorizeScene::DestroyFirstMovie() {
    if (firstMovie_ && GetMediaServices().movies) GetMediaServices().movies->DestroyMovie(firstMovie_);
    firstMovie_ = nullptr;
    firstMovieTime_ = 0;
}
