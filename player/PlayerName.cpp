/*
 * Brings the current profile's name into sounds and texts. The sound step picks the player's clip
 * anew at each play, so a change of profile is heard from the next play on. The text step rebuilds
 * a keyed block's text on every call, but makes a text box only while the block has neither font
 * nor control, so an existing box is not updated here.
 */
#include "player/PlayerName.h"

#include <cmath>
#include <cwctype>

#include "core/CoreEngine.h"
#include "core/HandleRecords.h"
#include "engine/media/SoundManager.h"
#include "engine/resources/BitmapFont.h"
#include "engine/system/Engine.h"
#include "engine/text/Localization.h"
#include "engine/text/Utf8.h"
#include "gui/TextBox.h"
#include "player/PlayerHost.h"
#include "player/ProfileManager.h"

namespace {

// Pauses (an additional game is open) or resumes one channel, each only once.
void FollowMiniWindow(ISoundService& sound, SoundChannelHandle& channel, bool gameOpen) {
    if (!channel) return;
    const bool paused = sound.IsPaused(channel.get());
    if (gameOpen && !paused)
        sound.Pause(channel.get());
    else if (!gameOpen && paused)
        sound.Resume(channel.get());
}

float DrawSoundRefPeriod(const CSoundRef& ref) {
    Engine* engine = GetCoreEngine();
    // Without an engine there is no random source, so the lower bound serves as the period.
    return engine ? engine->Random_Float(ref.randomMin, ref.randomMax) : ref.randomMin;
}

constexpr const char* kUserNameToken = "USERNAME";

}  // namespace

std::string PlayerSymbolClip() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (!profile) return {};
    // The 'n' stays for an empty name or one of digits only; "7Anna" skips the 7 and gives
    // "voice_sym_a_voc".
    wchar_t initial = L'n';
    for (wchar_t c : profile->m_wsName) {
        if (c >= L'0' && c <= L'9') continue;
        initial = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
        break;
    }
    const std::string clip = "voice_sym_" + ToNarrow(std::wstring(1, initial)) + "_voc";
    return GetSoundManager().HasSound(clip) ? clip : "voice_sym_n_voc";
}

void PlaySoundRef(CSoundRef& ref, float dt) {
    PlayerHost& host = GetPlayerHost();
    ISoundService* sound = GetMediaServices().sound;
    // While the window is inactive both channels are left as they are, paused or playing.
    if (sound && ref.flags[kSoundRefMiniGamePauseFlag] && host.windowActive()) {
        const bool gameOpen = host.additionalGameInMiniWindow();
        FollowMiniWindow(*sound, ref.channel, gameOpen);
        FollowMiniWindow(*sound, ref.secondChannel, gameOpen);
    }
    if (ref.loop) return;  // its looping channel is started and stopped elsewhere
    // The countdown also runs while the reference is disarmed, so it can already be below 0 when
    // it is armed.
    ref.randomValue -= dt;
    if (ref.randomValue > 0.0f || ref.soundName.empty() || !ref.started) return;
    std::string clip = ref.soundName;
    if (clip == kPlayerSymbolSound) clip = PlayerSymbolClip();
    ref.secondChannel = SoundChannelHandle();
    if (!clip.empty() && sound) ref.secondChannel = sound->Play(clip, false, "m_srSoundName.c_str()");
    // Drawn even when nothing could be played, so a missing sound service costs one period and is
    // not retried every frame.
    ref.randomValue = DrawSoundRefPeriod(ref);
    if (!ref.flags[kSoundRefRepeatFlag]) ref.started = false;
}

void ReplaceUserName(CTextBlock& block, ITextFontSource* fonts) {
    if (!block.key.empty()) {
        std::string token = block.key;
        if (token.find(kUserNameToken) != std::string::npos) {
            Profile* profile = GetProfileManager().GetCurrentProfile();
            const std::string name = profile ? ToNarrow(profile->m_wsName) : std::string();
            const size_t tokenLength = std::char_traits<char>::length(kUserNameToken);
            // The search goes on behind the inserted name, otherwise a name containing "USERNAME"
            // would be replaced forever. With "Ann", a token found at 3 is followed by a search
            // from 6.
            for (size_t at = token.find(kUserNameToken); at != std::string::npos;
                 at = token.find(kUserNameToken, at + name.size()))
                token.replace(at, tokenLength, name);
        }
        // The name is already in the token when it is looked up. A block without a key keeps the
        // text it has.
        block.text = GetLocalization().GetText(token.c_str());
    }
    if (fonts && !block.font) block.font = fonts->GetTextFont(block.fontName);
    if (block.font || block.control) return;
    if (block.text.empty() || !GetFont(block.fontName.c_str())) return;
    auto* box = new CTextBox();
    // The block must take its reference before the box's own count is given up, or that count
    // would be the last one.
    block.control = intrusive_ptr<BaseObject>(box);
    // A control holds a count on itself; the block's reference becomes its one owner, so the box
    // goes (and cleans up after itself) with the block.
    CBaseGui::DeleteControl(box);
    box->SetParamValue("font", block.fontName.c_str());
    box->SetTextEffect(block.layoutInt);
    box->effectTime = block.layoutFloat;
    box->SetStyleFlags(block.alignText);
    // Truncated so that the size agrees with the integer bounds below: a width of 120.7 gives 120
    // in both.
    box->SetSize(std::trunc(block.width), std::trunc(block.height));
    // The box lays its lines out in its layout rectangle: without one nothing would be drawn.
    box->bounds.right = box->layoutBounds.right = static_cast<int32_t>(block.width);
    box->bounds.bottom = box->layoutBounds.bottom = static_cast<int32_t>(block.height);
    box->SetUniformScale(block.scale);
    box->LoadParams();
    box->SetText(block.text);
}
