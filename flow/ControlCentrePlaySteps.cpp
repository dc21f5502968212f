// The kept scene scroll of a game and the type record of hidden-object
// games; see ControlCentrePlaySteps.h.
#include "flow/ControlCentrePlaySteps.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "data/LocationRecords.h"
#include "engine/util/EngineState.h"
#include "flow/FlowGlobals.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/SceneScroll.h"
#include "game/BaseGame.h"
#include "gui/BaseGui.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr const char* kPlayStepsScrollKey = "SCENE_SCROLL";
constexpr int kPlayStepsHiddenTypeA = 43;
constexpr int kPlayStepsHiddenTypeB = 157;

TSaveLocation* PlayStepsSave() {
    SaveLocationOwner* owner = GetProfileQueries().CurrentProfile();
    return owner ? &owner->GetActiveSaveLocation() : nullptr;
}

bool PlayStepsHiddenType(int type) { return type == kPlayStepsHiddenTypeA || type == kPlayStepsHiddenTypeB; }
}  // namespace

bool ReadSceneScrollRecord(int game, engVector* at) {
    TSaveLocation* save = PlayStepsSave();
    auto* values = save ? save->FindGameValues(save->m_srLevel, game) : nullptr;
    if (!values) return false;
    auto found = values->find(kPlayStepsScrollKey);
    if (found == values->end()) return false;
    float x = 0, y = 0;
    // The text comes from the saved game: anything but two finite numbers keeps the scroll at rest.
    if (std::sscanf(found->second.c_str(), "%f|%f", &x, &y) != 2) return false;
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    *at = engVector{x, y};
    return true;
}

void StoreSceneScrollRecord(CBaseGame& game) {
    TSaveLocation* save = PlayStepsSave();
    const int number = game.GetGameNumber();
    if (!save || number < 0 || game.UsesInventoryDialog()) return;
    const engVector offset = GetSceneScroll().offset;
    char text[64];
    std::snprintf(text, sizeof text, "%g|%g", offset.x, offset.y);
    save->m_mapGameValues[save->m_srLevel][number][kPlayStepsScrollKey] = text;
}

void RecordHiddenGameType(GameStateRecord& entry, const TSubLocation& sub, const TGame& game) {
    if (!PlayStepsHiddenType(game.game_type)) return;
    // At the first hidden-object game of the entry's finished set, the record stays as it is unless
    // it names the new game for that game's type.
    for (int number : entry.m_setDescriptionNumbers) {
        const TGame* finished = sub.FindGame(number);
        if (!finished || !PlayStepsHiddenType(finished->game_type)) continue;
        auto kept = entry.m_mapGameIdLists.find(finished->game_type);
        if (kept == entry.m_mapGameIdLists.end() || kept->second.empty() || kept->second.front() != game.n) return;
        break;
    }
    std::vector<int>& record = entry.m_mapGameIdLists[game.game_type];
    if (record.empty()) record.push_back(game.n);
}
