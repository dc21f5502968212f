// The developer displays; see DeveloperDisplays.h.
#include "app/DeveloperDisplays.h"

#include <vector>

#include "engine/media/Bezier.h"
#include "engine/media/SoundManager.h"
#include "engine/resources/BitmapFont.h"
#include "app/AppGlobals.h"
#include "app/AppServices.h"
#include "app/DeveloperMode.h"
#include "engine/text/Utf8.h"

namespace {

// Draws the cheat-mode text lists through a DeveloperTextOut, so the same list code serves the
// system font and a caller's own sink. RenderDeveloperDisplays picks the sink and runs the lists
// in a fixed order; each list checks its own switch and returns without drawing when it is off.
// Colour is state kept by the sink, so whatever one list sets last carries over into the next.
constexpr uint32_t kDevWhite = 0xFFFFFFFF;
constexpr uint32_t kDevRed = 0xFFFF0000;
constexpr uint32_t kDevGreen = 0xFF00FF00;
constexpr uint32_t kDevPlayColour = 0xFF66FF33;
constexpr float kDevLineStep = 30;

// A heading and the names under it, each 30 lower, in white.
void DevNameColumn(DeveloperTextOut& out, const wchar_t* heading, const std::vector<std::string>& names, float x) {
    out.SetColour(kDevWhite);
    out.Text(heading, x, 50);
    float y = 50;
    // y moves before each draw, so the first name lands at 80 and the second at 110, clear of the
    // heading at 50.
    for (const std::string& name : names) out.Text(ToWide(name), x, y += kDevLineStep);
}

void DevLocationMessages(DeveloperTextOut& out, AppServices& services) {
    if (!g_bDebugInfo || !services.HasLocationController()) return;
    out.SetColour(kDevRed);
    float y = 80;
    for (const std::wstring& message : services.AgeLocationDebugMessages()) {
        out.Text(message, 30, y);
        y += kDevLineStep;
    }
}

void DevTutorialStep(DeveloperTextOut& out, AppServices& services) {
    if (!g_bDebugInfo) return;
    const std::vector<std::wstring> texts = services.TutorialDebugTexts();
    if (texts.empty()) return;  // no active tutorial step
    out.SetColour(kDevGreen);
    float y = 70;
    for (const std::wstring& text : texts) {
        out.Text(text, 30, y);
        y += kDevLineStep;
    }
}

void DevFrameList(DeveloperTextOut& out, AppServices& services) {
    if (!g_bShowFrameList || !services.HasLocationController()) return;
    const std::vector<std::wstring> names = services.FrameListNames();
    if (names.empty()) return;
    float x = 900, y = 50;
    // 900 and 50 are the starting values handed to the service, which can replace them; the names
    // then follow below the title.
    services.FrameListTitlePos(&x, &y);
    out.Text(L"::Frame List Iterate::", x, y);  // in the font's current colour
    out.SetColour(kDevWhite);
    for (const std::wstring& name : names) out.Text(name, x, y += kDevLineStep);
}

void DevSoundLists(DeveloperTextOut& out, AppServices& services) {
    if (!g_bShowSoundList) return;
    SoundManager& sounds = GetSoundManager();
    out.SetColour(kDevWhite);
    out.Text(L"Sounds List:", 100, 50);
    float y = 50;
    for (const SoundLogEntry& entry : sounds.LogEntries()) {
        y += kDevLineStep;
        // An entry with its own text shows it in its own colour; one without falls back to Play or
        // Stop.
        if (!entry.text.empty()) {
            out.SetColour(entry.colour);
            out.Text(entry.text, 100, y);
        } else {
            out.SetColour(entry.played ? kDevPlayColour : kDevRed);
            out.Text(entry.played ? L"Play" : L"Stop", 100, y);
        }
        // Back to white, or the name would take the colour of the status word to its left.
        out.SetColour(kDevWhite);
        out.Text(ToWide(entry.name), 140, y);
    }
    DevNameColumn(out, L"Active Sounds List:", sounds.ActiveSoundNames(), 750);
    DevNameColumn(out, L"Active Video List:", services.PlayingMovieNames(), 950);
}

}  // namespace

void FontTextOut::SetColour(uint32_t argb) { font_->SetDrawColor(argb); }

void FontTextOut::Text(const std::wstring& text, float x, float y) { font_->RenderText(text, x, y); }

void RenderDeveloperDisplays(DeveloperTextOut* out) {
    AppServices& services = GetAppServices();
    // Stands before the cheat-mode test, so the object state is drawn with debug info alone.
    if (g_bDebugInfo) services.RenderGameObjState();
    if (!g_bCheatMode) return;
    GetBezierManager().Draw();
    BitmapFont* font = out ? nullptr : GetFont("fnt_system");
    // The curves are already drawn by now; a missing font drops only the text lists.
    if (!out && !font) return;
    FontTextOut font_out(font);
    // When the caller gives a sink, font_out holds a null font and must stay unused.
    DeveloperTextOut& lines = out ? *out : font_out;
    DevLocationMessages(lines, services);
    DevTutorialStep(lines, services);
    DevFrameList(lines, services);
    DevSoundLists(lines, services);
}
