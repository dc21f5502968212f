/*
 * Stores sprite positions and angles as one flat vector array in XML. Entries are matched to
 * sprites by index alone, so the list must have the same order when saving and loading.
 */
#include "minigames/shared/CentreSwapState.h"

#include <cmath>
#include <vector>

#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "game/minigames/SavedStateText.h"
#include "xml/XmlFiles.h"

namespace {
bool CentreSwapUsable(float value) { return std::isfinite(value) && std::fabs(value) <= 1.0e7f; }
}  // namespace

std::string SaveSpritePositionsSwapValuesAndTurns(const std::vector<TSpriteStates>& sprites) {
    TSerializeEngVectorArray state;
    state.eng_vec_array.reserve(2 * sprites.size());
    for (const TSpriteStates& sprite : sprites) {
        state.eng_vec_array.push_back(sprite.position);
        state.eng_vec_array.push_back({sprite.m_fSavedAngle, sprite.m_fAngle});
    }
    return SaveObjectToXmlString(state, "Serialize");
}

bool LoadSpritePositionsSwapValuesAndTurns(const char* text, std::vector<TSpriteStates>& sprites) {
    TSerializeEngVectorArray state;
    if (!ReadSavedState(state, text)) return false;
    const std::vector<engVector>& values = state.eng_vec_array;
    for (size_t i = 0; i < sprites.size() && 2 * i < values.size(); ++i) {
        // Sprite 2 reads vectors 4 and 5; with only five vectors it takes its position and the
        // loop ends before the angles.
        const engVector& position = values[2 * i];
        // A position is taken whole or not at all, while the two angles below are checked
        // separately.
        if (CentreSwapUsable(position.x) && CentreSwapUsable(position.y)) sprites[i].position = position;
        if (2 * i + 1 >= values.size()) break;
        const engVector& angles = values[2 * i + 1];
        if (CentreSwapUsable(angles.x)) sprites[i].m_fSavedAngle = angles.x;
        if (CentreSwapUsable(angles.y)) sprites[i].m_fAngle = angles.y;
    }
    return true;
}
