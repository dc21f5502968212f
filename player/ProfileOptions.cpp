/*
 * Moves option values to the nearest bound in place: a volume of 130 becomes 100, a difficulty of
 * -1 becomes 0.
 */
#include "player/ProfileOptions.h"

#include <algorithm>

void ProfileOptions::Clamp() {
    for (int* volume : {&m_nMusicVolume, &m_nSoundVolume, &m_nEffectsVolume, &m_nEnvironmentVolume, &m_nVoiceVolume})
        *volume = std::clamp(*volume, 0, 100);
    m_nDifficulty = std::clamp(m_nDifficulty, 0, 3);
    m_nMatch3Mode = std::clamp(m_nMatch3Mode, 0, 2);
}
