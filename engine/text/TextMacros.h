// Substitutions applied to texts shown to the player: the macros that put the current profile's
// name and volume settings into a text, and the caret that stands for the player's initial.
// The profile and the sound table live in higher tiers; they answer through ITextMacroSource,
// which the player-data code installs at start-up. Until then there is no current profile.
#pragma once
#include <string>
#include <string_view>

// What the macros need of the current profile.
struct TextMacroProfile {
    std::wstring name;
    float musicVolume = 0;        // music_volume
    float soundVolume = 0;        // sound_effects_volume
    float environmentVolume = 0;  // sound_envirinment_volume
    float voiceVolume = 0;        // sound_voice_volume
};

class ITextMacroSource {
public:
    virtual ~ITextMacroSource() = default;
    // Fills the current profile; false when there is none.
    virtual bool GetCurrentProfile(TextMacroProfile& out) const = 0;
    // Whether the sound manager declares a sound of this name.
    virtual bool HasSound(const std::string& name) const = 0;
};

// Installs the source (null restores the default: no profile, no sounds). Not owned.
void SetTextMacroSource(const ITextMacroSource* source);

// Replaces "__PROFILE_NAME__", then "__MUS__", "__SOUND__", "__ENV__" and "__VOC__" (each over the
// result of the one before); without a current profile the text comes back unchanged.
std::wstring ExpandTextMacros(std::wstring_view text);

// Replaces the first '^' by the player's initial: the first non-digit of the profile name in upper
// case, else 'N'. With requireVoice the initial is used only when the clip "voice_sym_<c>_voc"
// exists, since movie texts speak it.
std::wstring ReplacePlayerInitial(std::wstring_view text, bool requireVoice);

// Every occurrence of what, found left to right, replaced by with; inserted text is not searched.
std::wstring ReplaceAllWide(std::wstring_view text, std::wstring_view what, std::wstring_view with);
