/*
 * Stateless helpers for text, layout parameters, sound and movie drawing.
 */
#include "gui/ScreenControlUtil.h"

#include <cstdlib>
#include <sstream>

#include "core/MediaServices.h"
#include "core/RenderContext.h"
#include "engine/media/SoundManager.h"
#include "engine/util/StringSplit.h"

std::wstring WStringReplaceAll(const std::wstring& text, const std::wstring& search, const std::wstring& replacement) {
    // An empty search text would match at every position without moving `start` forward, so the
    // loop would never end.
    if (search.empty()) return text;
    std::wstring out;
    size_t start = 0;
    for (size_t at = text.find(search); at != std::wstring::npos; at = text.find(search, start)) {
        out.append(text, start, at - start);
        out += replacement;
        // The search goes on behind the match in the source text, so inserted text is never
        // searched: replacing "aa" by "b" in "aaa" gives "ba".
        start = at + search.size();
    }
    out.append(text, start, std::wstring::npos);
    return out;
}

std::wstring IntToWString(int value) {
    std::wostringstream out;
    out << value;
    return out.str();
}

// atoi gives 0 for "true", hence the second test; "2" and "TRUE" both count as off.
bool ScreenParamSwitch(const std::string& text) { return std::atoi(text.c_str()) == 1 || text == "true"; }

std::vector<std::string> ScreenParamList(const std::string& text) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    SplitAndTrimString(pieces, text, "|", true);
    return pieces;
}

std::vector<int> ScreenParamInts(const std::string& text) {
    std::vector<int> numbers;
    if (text.empty()) return numbers;
    std::vector<std::string> pieces;
    SplitString(pieces, text, "|");
    // A piece that does not start with a number becomes 0 and keeps its place in the list.
    for (const std::string& piece : pieces) numbers.push_back(std::atoi(piece.c_str()));
    return numbers;
}

void ScreenPlaySound(const std::string& sound) {
    if (!sound.empty()) GetSoundManager().Play(sound, false, "");
}

void ScreenRenderMovie(IMoviePlayer* player) {
    if (!player) return;
    CRenderContext ctx;
    // The context is built anew for each call, so nothing carries over from one movie to the next.
    ctx.material = GetMediaServices().appMaterial;
    player->RenderWithContext(&ctx);
}
