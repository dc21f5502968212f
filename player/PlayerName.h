// What makes the game speak and write the player's name: the per-frame step of a sound reference,
// whose special name "#player_symbol" plays the voice clip of the profile name's initial, and the
// preparation of a text block whose token may hold "USERNAME".
#pragma once
#include <string>

class CSoundRef;
class CTextBlock;
class ITextFont;

// A sound reference as this step reads it: randomValue is the countdown in seconds, started the
// armed flag (CSoundRef::Start arms it), flags[2] the repeat flag and flags[3] the flag that pauses
// it with mini-games; channel is its looping channel and secondChannel its one-shot channel.
constexpr int kSoundRefRepeatFlag = 2;
constexpr int kSoundRefMiniGamePauseFlag = 3;
constexpr const char* kPlayerSymbolSound = "#player_symbol";

// One frame of a sound reference: pauses or resumes both channels while an additional game is
// open in the mini window (when it pauses with mini-games and the window is active); a non-looping
// reference counts down and, armed at 0, plays its sound once (or the player's initial), draws a
// new countdown from its period and disarms itself unless it repeats.
void PlaySoundRef(CSoundRef& ref, float dt);
// The voice clip of the current profile's initial: "voice_sym_{c}_voc" for the first non-digit of
// the lower-cased name when such a sound is declared, else "voice_sym_n_voc"; empty without a
// current profile.
std::string PlayerSymbolClip();

// Where a text block's own font comes from (the resource manager of the block's owner).
class ITextFontSource {
public:
    virtual ~ITextFontSource() = default;
    virtual ITextFont* GetTextFont(const std::string& name) = 0;
};

// Prepares a text block for drawing: its wide text is the localised text of its token with every
// "USERNAME" replaced by the current profile's name (removed without a profile); the font comes
// from the source when the block has none; failing both a font and a control, a text box of the
// list font of that name is made for a non-empty text.
void ReplaceUserName(CTextBlock& block, ITextFontSource* fonts);
