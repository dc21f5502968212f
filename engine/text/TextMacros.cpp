/*
 * Fills profile details into display texts, asking one shared source pointer for the current
 * profile. That pointer starts at a built-in source that answers false to everything and is never
 * null, so the functions use it unchecked. ExpandTextMacros chains whole-text replacements, while
 * ReplacePlayerInitial swaps a single character.
 */
#include "engine/text/TextMacros.h"

#include "engine/text/Utf8.h"
#include "engine/util/Format.h"

namespace {

class NoProfileSource final : public ITextMacroSource {
public:
    bool GetCurrentProfile(TextMacroProfile&) const override { return false; }
    bool HasSound(const std::string&) const override { return false; }
};

const NoProfileSource g_noProfile;
const ITextMacroSource* g_source = &g_noProfile;

// The bonus-chapter twin profile is stored as "<name>.extra"; the player sees only "<name>".
std::wstring DisplayedProfileName(const std::wstring& name)
{
    constexpr std::wstring_view kExtra = L".extra";
    // The length is tested first; a shorter name would make the subtraction wrap around.
    const bool isTwin = name.size() >= kExtra.size() &&
                        name.compare(name.size() - kExtra.size(), kExtra.size(), kExtra) == 0;
    if (!isTwin)
        return name;
    return name.substr(0, name.find(L'.'));
}

std::wstring VolumeText(float volume)
{
    // Rounds to a whole number, so 49.6 shows as "50".
    return FormatWide(L"%1.0f", static_cast<double>(volume));
}

// Only the 26 ASCII letters change case, whatever the locale; other characters pass through
// unchanged.
wchar_t AsciiUpper(wchar_t c) { return (c >= L'a' && c <= L'z') ? c - L'a' + L'A' : c; }
wchar_t AsciiLower(wchar_t c) { return (c >= L'A' && c <= L'Z') ? c - L'A' + L'a' : c; }

}  // namespace

void SetTextMacroSource(const ITextMacroSource* source)
{
    // Only the pointer is kept, so the source must stay alive until another one or null is
    // installed.
    g_source = source ? source : &g_noProfile;
}

std::wstring ReplaceAllWide(std::wstring_view text, std::wstring_view what, std::wstring_view with)
{
    // An empty pattern matches at every position without moving from forward, so the loop would
    // never end.
    if (what.empty())
        return std::wstring(text);
    std::wstring result;
    size_t from = 0;
    for (size_t at = text.find(what); at != std::wstring_view::npos; at = text.find(what, from)) {
        result.append(text.substr(from, at - from));
        result.append(with);
        // Continues behind the match, so matches never overlap: replacing "aa" by "b" in "aaa"
        // gives "ba".
        from = at + what.size();
    }
    result.append(text.substr(from));
    return result;
}

std::wstring ExpandTextMacros(std::wstring_view text)
{
    TextMacroProfile profile;
    if (!g_source->GetCurrentProfile(profile))
        return std::wstring(text);
    std::wstring result = ReplaceAllWide(text, L"__PROFILE_NAME__", DisplayedProfileName(profile.name));
    result = ReplaceAllWide(result, L"__MUS__", VolumeText(profile.musicVolume));
    result = ReplaceAllWide(result, L"__SOUND__", VolumeText(profile.soundVolume));
    result = ReplaceAllWide(result, L"__ENV__", VolumeText(profile.environmentVolume));
    result = ReplaceAllWide(result, L"__VOC__", VolumeText(profile.voiceVolume));
    return result;
}

std::wstring ReplacePlayerInitial(std::wstring_view text, bool requireVoice)
{
    std::wstring result(text);
    const size_t caret = result.find(L'^');
    if (caret == std::wstring::npos)
        return result;

    // Stays 'N' without a profile, for a name of digits only, or when the required clip is not
    // declared.
    wchar_t initial = L'N';
    TextMacroProfile profile;
    if (g_source->GetCurrentProfile(profile)) {
        // Leading digits are skipped: "12anna" yields 'a', shown as 'A'.
        const size_t at = profile.name.find_first_not_of(L"0123456789");
        if (at != std::wstring::npos) {
            const wchar_t c = profile.name[at];
            if (!requireVoice) {
                initial = AsciiUpper(c);
            } else {
                // Clip names carry the lower-case letter, so "Anna" asks for "voice_sym_a_voc"
                // though the text shows 'A'.
                const std::string clip = ToNarrow(FormatWide(L"voice_sym_%lc_voc", static_cast<wint_t>(AsciiLower(c))));
                if (g_source->HasSound(clip))
                    initial = AsciiUpper(c);
            }
        }
    }
    // One character replaces one, so the length stays the same and later carets remain.
    result[caret] = initial;
    return result;
}
