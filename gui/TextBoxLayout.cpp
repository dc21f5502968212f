#include "gui/TextBoxLayout.h"

#include <cmath>
#include <cstddef>
#include <string_view>

#include "engine/resources/BitmapFont.h"

namespace {

constexpr wchar_t kTextBoxBreak = 0x2665;
constexpr wchar_t kTextBoxTagMark = 0x00AE;

std::wstring TextBoxTrim(const std::wstring& s) {
    size_t a = s.find_first_not_of(L' ');
    if (a == std::wstring::npos) return {};
    size_t b = s.find_last_not_of(L' ');
    return s.substr(a, b - a + 1);
}

int TextBoxHexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// The walk's state and its steps; one per layout.
class TextBoxWalk {
public:
    explicit TextBoxWalk(const TextBoxLayoutInput& in) : in_(in) {}

    std::vector<TextBoxLaidLine> Run() {
        W = in_.right * in_.scaleX;
        H = in_.bottom * in_.scaleY;
        if (!in_.font || in_.text.empty() || W == 0) return {};
        Walk();
        if (!stopped_) Finish();
        Place();
        return std::move(lines_);
    }

private:
    float Width(const std::wstring& s) const { return Scaled(in_.font->GetTextWidth(s, 1)); }
    float Scaled(float fontWidth) const { return fontWidth * in_.scaleX * in_.textScale; }
    bool Fits(const std::wstring& s) const { return Width(s) < W; }
    bool CurFits() const { return Scaled(curWidth_) < W; }

    // The font width of the current line followed by c, from the kept width of the line: only
    // c's advance and the kerning between the line's last character and c are new, so the walk
    // never measures a whole line again.
    float CurWidthWith(wchar_t c) const {
        if (cur_.empty()) return in_.font->GetTextWidth(std::wstring_view(&c, 1), 1);
        const wchar_t pair[2] = {cur_.back(), c};
        const std::wstring_view both(pair, 2);
        return curWidth_ + in_.font->GetTextWidth(both, 1) - in_.font->GetTextWidth(both.substr(0, 1), 1);
    }
    void Append(wchar_t c) {
        curWidth_ = CurWidthWith(c);
        cur_ += c;
    }
    // Starts a new line: the current line and its last fitting prefix are gone.
    void ClearLine() {
        cur_.clear();
        curWidth_ = 0;
        fitLen_ = 0;
    }

    // Adds a line coloured by the finished spans; an open span continues at 0 on the next line.
    void AddLine(const std::wstring& text, int closeAt) {
        if (open_ && span_.start >= 0) {  // a run with no character here yet starts later
            TextColorSpan closed = span_;
            closed.end = closeAt;
            closed.tag = tag_;
            spans_.push_back(closed);
            span_.start = 0;
            span_.end = -1;
        }
        TextBoxLaidLine line;
        std::wstring trimmed = TextBoxTrim(text);
        size_t lead = text.find_first_not_of(L' ');
        int shift = lead == std::wstring::npos ? 0 : static_cast<int>(lead);
        line.text = trimmed;
        for (TextColorSpan s : spans_) {
            s.start -= shift;
            s.end -= shift;
            line.spans.push_back(s);
        }
        lines_.push_back(std::move(line));
        spans_.clear();
        if (!in_.multiline) stopped_ = true;
    }

    void Walk() {
        const std::wstring& t = in_.text;
        size_t i = 0;
        while (i < t.size() && !stopped_) {
            wchar_t c = t[i];
            if (c == kTextBoxTagMark) {
                raw_ = !raw_;
                ++i;
                continue;
            }
            if (raw_) {
                tag_ += c;
                ++i;
                continue;
            }
            if (pendingBreak_) {
                pendingBreak_ = false;
                AddLine(cur_, static_cast<int>(cur_.size()));
                ClearLine();
                continue;
            }
            if (c == kTextBoxBreak) {
                AddLine(cur_, static_cast<int>(cur_.size()));
                ClearLine();
                ++i;
                continue;
            }
            if (c == L' ') {
                if (cur_.empty()) {
                    ++i;
                } else if (CurFits()) {
                    Append(c);
                    fitLen_ = cur_.size();
                    fitAt_ = i;
                    ++i;
                } else {
                    i = Wrap(i);
                }
                continue;
            }
            if (c == L'#' && i + 9 < t.size() && t[i + 9] == L'*') {
                uint32_t colour = 0;
                for (size_t k = i + 1; k < i + 9; ++k) {
                    int d = TextBoxHexDigit(t[k]);
                    if (d < 0) break;
                    colour = colour * 16 + static_cast<uint32_t>(d);
                }
                span_ = TextColorSpan{};
                span_.colour = colour;
                open_ = true;
                tag_.clear();
                i += 10;
                continue;
            }
            if (c == L'*' && open_) {
                if (CurFits()) {
                    TextColorSpan closed = span_;
                    if (closed.start < 0) closed.start = static_cast<int>(cur_.size());
                    closed.end = static_cast<int>(cur_.size());
                    closed.tag = tag_;
                    spans_.push_back(closed);
                    tag_.clear();
                    span_ = TextColorSpan{};
                    open_ = false;
                    ++i;
                } else {
                    i = Wrap(i);
                }
                continue;
            }
            if (in_.wrapBySymbol && !(Scaled(CurWidthWith(c)) < W)) {
                if (!cur_.empty()) {
                    pendingBreak_ = true;
                    continue;
                }
                // Wider than the whole box: it goes alone on its own line.
            }
            if (open_ && span_.start < 0) span_.start = static_cast<int>(cur_.size());
            Append(c);
            ++i;
        }
    }

    // Ends the line at the last fitting space (or here) and answers where the walk goes on.
    size_t Wrap(size_t i) {
        const bool haveFit = fitLen_ > 0;
        AddLine(haveFit ? cur_.substr(0, fitLen_) : cur_, static_cast<int>(cur_.size()));
        const size_t next = haveFit ? fitAt_ + 1 : i + 1;
        ClearLine();
        return next;
    }

    void Finish() {
        std::wstring rest = TextBoxTrim(cur_);
        if (rest.empty()) return;
        size_t space = rest.rfind(L' ');
        if (!Fits(rest) && space != std::wstring::npos) {
            AddLine(rest.substr(0, space), static_cast<int>(space));
            if (stopped_) return;
            rest = rest.substr(space + 1);
        }
        AddLine(rest, static_cast<int>(rest.size()));
    }

    void Place() {
        const float S = in_.scaleY * (in_.lineHeight > 1 ? in_.lineHeight : in_.font->ScaleValue(1, false));
        const float T = static_cast<float>(lines_.size()) * S;
        float V = 0;
        if (T <= H && in_.verticalAlign == 1) V = std::floor((H - T) / 2);
        else if (T <= H && in_.verticalAlign == 2) V = H - T;
        const float c = std::cos(in_.rotation), s = std::sin(in_.rotation);
        for (size_t i = 0; i < lines_.size(); ++i) {
            TextBoxLaidLine& line = lines_[i];
            float y = static_cast<float>(i) * S + V;
            float w = in_.font->GetTextWidth(line.text, 1) / (in_.font->scaleX + 0.001f) * in_.scaleX * in_.textScale;
            float x = 0;
            if (in_.horizontalAlign == 1) x = std::floor((W - w) / 2);
            else if (in_.horizontalAlign == 2) x = W - w;
            if (in_.rotation != 0) {
                line.x = x * c - y * s;
                line.y = x * s + y * c;
            } else {
                line.x = x;
                line.y = y;
            }
        }
    }

    const TextBoxLayoutInput& in_;
    float W = 0, H = 0;
    std::vector<TextBoxLaidLine> lines_;
    std::wstring cur_, tag_;   // the line being built and the tag text
    float curWidth_ = 0;       // font width of cur_ at factor 1
    size_t fitLen_ = 0;        // the last fitting prefix of cur_ (0: none)
    size_t fitAt_ = 0;         // the text position of the space that ended it
    bool raw_ = false, pendingBreak_ = false, open_ = false, stopped_ = false;
    TextColorSpan span_;
    std::vector<TextColorSpan> spans_;
};

}  // namespace

std::vector<TextBoxLaidLine> LayOutTextBox(const TextBoxLayoutInput& in) { return TextBoxWalk(in).Run(); }
