// A player's options: sound volumes, screen and play switches, the difficulty and the switches of
// the custom difficulty. Copied as a whole; the profile file carries all but m_bMapExtras.
#pragma once

struct ProfileOptions {
    int m_nMusicVolume = 0;  // 0-100
    int m_nSoundVolume = 0;
    int m_nEffectsVolume = 0;
    int m_nEnvironmentVolume = 0;
    int m_nVoiceVolume = 0;
    bool m_bFullScreen = false;
    bool m_bCustomCursor = true;
    bool m_bRelaxMode = false;
    bool m_bPlayBack = false;
    int m_nReserved = 0;  // carried by the file, read by nothing else
    bool m_abReserved[4] = {true, true, true, true};
    int m_nMatch3Mode = 0;  // 0-2
    bool m_bFirstInventoryDone = false;
    bool m_bWideScreen = false;
    int m_nDifficulty = 0;  // 0 easy, 1 normal, 2 hard, 3 custom
    bool m_bSparklesOnActiveAreas = true;
    bool m_bSparklesOnHiddenObjects = true;
    bool m_bSpecialEffects = true;
    bool m_bSkipEnabled = true;
    float m_fSkipRechargeTime = 60.0f;  // seconds
    bool m_bHintEnabled = true;
    float m_fHintRechargeTime = 0.0f;  // seconds; a new profile takes "hint_charge_time"
    bool m_bTutorial = true;
    bool m_bTutorialOnlySpecial = false;
    bool m_bActiveTaskIndication = true;
    bool m_bMapHints = true;
    bool m_bMapExtras = true;  // not in the profile file
    bool m_bActiveMorphIndication = true;
    bool m_bChangeCursorOnActiveZone = true;
    bool m_bShowHelpOnActiveZone = true;

    // Brings values read from outside into range: volumes 0-100, difficulty 0-3, mode 0-2.
    void Clamp();
};
