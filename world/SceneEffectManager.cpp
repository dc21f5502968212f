// The scene-effect manager; see SceneEffectManager.h.
#include "world/SceneEffectManager.h"

#include <pugixml.hpp>

#include <algorithm>

#include "core/DebugDraw.h"
#include "data/LocationRecords.h"
#include "engine/files/GameLog.h"
#include "engine/resources/ResourceManager.h"
#include "engine/util/StringSplit.h"
#include "flow/FlowGlobals.h"
#include "flow/GameCursor.h"
#include "game/BaseGame.h"
#include "game/FindObject.h"
#include "gui/GuiManager.h"
#include "world/ParticleManager.h"
#include "xml/XmlFiles.h"

namespace {

// Loads named scene effects from an XML list and runs the ones switched on. effects_ owns them by
// name, while active_, stopped_ and pendingRemoval_ hold plain pointers into it, so an effect must
// leave those lists before it is deleted. ActivateEffect lists an effect, Update advances it,
// RenderLayer draws those of one layer, and DeactivateEffect leaves the unlisting to the next
// Update. Effects reach the program through hooks_, set up in the constructor; its shade hook
// draws a black quad with the alpha in the top byte, so alpha 128 gives 0x80000000.
void SceneEffectShadeQuad(float x, float y, float w, float h, uint8_t alpha) {
    Quad quad;
    const float xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y + h, y + h};
    for (int i = 0; i < 4; ++i) {
        quad.v[i].x = xs[i], quad.v[i].y = ys[i];
        quad.v[i].col = uint32_t(alpha) << 24;
    }
    quad.blend = BLEND_DEFAULT;
    RenderQuadScreen(quad);
}

}  // namespace

CSceneEffectManager& GetSceneEffectManager() {
    static CSceneEffectManager manager;
    return manager;
}

CSceneEffectManager::CSceneEffectManager() {
    hooks_.modalDialogOpen = [] {
        CGuiManager* gui = GuiManagerIfAlive();
        return gui && gui->IsModalDialogOpen() != 0;
    };
    // The games' own cursor choices go too, or their next draw would bring the pointer back.
    hooks_.clearGameCursors = [] {
        // dynamic_cast of a null game gives null, so an absent game is passed over like one of
        // another class.
        for (CBaseGame* game : {g_pMainGame, g_pAdditionalGame})
            if (auto* find = dynamic_cast<CFindObject*>(game)) find->cursor = -1;
        SetGameCursor(-1);
    };
    hooks_.additionalGameType = [] {
        const TGame* record = g_pAdditionalGame ? g_pAdditionalGame->GetDescription() : nullptr;
        return record ? record->game_type : 0;
    };
    hooks_.drawSprite = [](Sprite* sprite, float x, float y) { RenderSprite(sprite, x, y, 0, 1, 1, nullptr); };
    hooks_.shadeQuad = SceneEffectShadeQuad;
    hooks_.setClip = SetClipRectXYWH;
    hooks_.resetClip = ResetClipping;
    hooks_.particles = &GetParticleManager();
    readFile_ = [](const std::string& path, std::string* bytes) { return ReadGameFileText(path.c_str(), bytes); };
}

CSceneEffectManager::~CSceneEffectManager() { Clear(); }

bool CSceneEffectManager::Init() {
    if (loaded_) return false;
    effectTypes_ = {{"FLASHLIGHT", CSceneEffectFlashlight::kType}};
    renderLayers_ = {{"RENDER_AFTER_SCENE_OBJECTS", 1},
                     {"RENDER_BEFORE_SCENE_OBJECTS", 2},
                     {"RENDER_BEFORE_FRAME_COVER", 3}};
    std::string text;
    // A failed read leaves loaded_ false, so a later Init tries the file again.
    if (!readFile_ || !readFile_(kListPath, &text)) {
        GetGameLog().Write("Can't read scene effects: %s", kListPath);
        return false;
    }
    loaded_ = LoadFromText(text);
    return loaded_;
}

bool CSceneEffectManager::LoadFromText(const std::string& text) {
    // A damaged list is reported; what was read before the damage still counts.
    pugi::xml_document doc;
    ParseXmlText(doc, text, kListPath);
    pugi::xml_node root = doc.child("SceneEffects");
    if (!root) return false;
    // Filled here too because LoadFromText can be called without Init, and ReadEffect drops an
    // effect whose type is not in the table.
    if (effectTypes_.empty()) effectTypes_ = {{"FLASHLIGHT", CSceneEffectFlashlight::kType}};
    if (renderLayers_.empty())
        renderLayers_ = {{"RENDER_AFTER_SCENE_OBJECTS", 1},
                         {"RENDER_BEFORE_SCENE_OBJECTS", 2},
                         {"RENDER_BEFORE_FRAME_COVER", 3}};
    for (pugi::xml_node child : root.children()) {
        const std::string name = child.name();
        // The resources element has to stand before the effects in the file: ReadEffect copies the
        // pointer as it is at that moment, and an effect with a null one gets no sprite in Start.
        // The first non-empty element wins.
        if (name == "resources" && !resources_ && !child.text().empty())
            resources_ = std::make_unique<ResourceManager>(child.text().get());
        else if (name == "scene_effect")
            ReadEffect(child);
    }
    return true;
}

void CSceneEffectManager::ReadEffect(const pugi::xml_node& node) {
    const std::string name = node.child("name").text().get();
    const std::string type = node.child("type").text().get();
    const std::string layer = node.child("render_layer").text().get();
    if (name.empty() || type.empty() || layer.empty()) return;
    auto typeIt = effectTypes_.find(type);
    if (typeIt == effectTypes_.end() || typeIt->second != CSceneEffectFlashlight::kType) return;
    auto layerIt = renderLayers_.find(layer);
    // An unknown layer name does not drop the effect; it gets layer 0, which none of the table's
    // names stand for.
    auto effect = std::make_unique<CSceneEffectFlashlight>(name, typeIt->second,
                                                           layerIt == renderLayers_.end() ? 0 : layerIt->second);
    SplitToInts(effect->clipNumbers, node.child("clipping_points").text().get(), "|");
    // Any text switches this on, "0" included.
    effect->cursorActive = !node.child("cursor_active").text().empty();
    effect->resources = resources_.get();
    effect->hooks = &hooks_;
    effect->LoadParams(node.child("params"));
    // A repeated name replaces the earlier effect; it leaves every list first.
    if (auto old = effects_.find(name); old != effects_.end()) {
        for (auto* list : {&active_, &stopped_, &pendingRemoval_}) list->remove(old->second.get());
    }
    // This assignment deletes the earlier effect, hence the unlisting above. The new one starts
    // inactive even if the old one was active.
    effects_[name] = std::move(effect);
}

CSceneEffect* CSceneEffectManager::FindEffect(const std::string& name) {
    auto it = effects_.find(name);
    return it == effects_.end() ? nullptr : it->second.get();
}

CSceneEffect* CSceneEffectManager::ActivateEffect(const std::string& name) {
    CSceneEffect* effect = FindEffect(name);
    if (!effect || effect->active) return effect;
    effect->Start();
    active_.push_back(effect);
    return effect;
}

void CSceneEffectManager::DeactivateEffect(const std::string& name) {
    CSceneEffect* effect = FindEffect(name);
    if (!effect || !effect->active) return;
    effect->Stop();
    // The effect stays in active_ until the next Update, so the list is not changed under a loop
    // that is walking it; RenderLayer can still draw the effect until then.
    pendingRemoval_.push_back(effect);
}

void CSceneEffectManager::Update(float dt) {
    for (CSceneEffect* effect : pendingRemoval_) {
        // One entry goes per request, the earliest. An effect deactivated and activated again
        // before this pass is listed twice, and the entry left keeps it running.
        auto it = std::find(active_.begin(), active_.end(), effect);
        if (it != active_.end()) active_.erase(it);
    }
    pendingRemoval_.clear();
    // Checked after the removals, which therefore happen under a modal dialog as well; advancing
    // the effects and clearing the cursors wait until it closes.
    const bool modal = hooks_.modalDialogOpen && hooks_.modalDialogOpen();
    if (modal || active_.empty()) return;
    for (CSceneEffect* effect : active_) {
        effect->Update(dt);
        if (effect->cursorActive && hooks_.clearGameCursors) hooks_.clearGameCursors();
    }
}

void CSceneEffectManager::RenderLayer(int layer) {
    for (CSceneEffect* effect : active_) {
        if (effect->renderLayer != layer) continue;
        if (hooks_.additionalGameType && hooks_.additionalGameType() == kGameTypeWithoutEffects) continue;
        const std::vector<int>& clip = effect->clipNumbers;
        // Exactly four numbers clip: 10, 20, 300, 200 limits drawing to 300 by 200 from (10, 20).
        // With another count the effect is drawn unclipped. resetClip must exist too, or the clip
        // would stay on for later drawing.
        const bool clipped = clip.size() == 4 && hooks_.setClip && hooks_.resetClip;
        if (clipped) hooks_.setClip(clip[0], clip[1], clip[2], clip[3]);
        effect->Render();
        if (clipped) hooks_.resetClip();
    }
}

void CSceneEffectManager::StopAll() {
    for (CSceneEffect* effect : active_) {
        effect->Stop();
        stopped_.push_back(effect);
    }
    active_.clear();
}

void CSceneEffectManager::Clear() {
    for (CSceneEffect* effect : active_) effect->Stop();
    active_.clear();
    stopped_.clear();
    pendingRemoval_.clear();
    // Last, because the three lists above point at what this deletes. loaded_ is not reset, so
    // after a successful Init another one does not read the list again.
    effects_.clear();
}
