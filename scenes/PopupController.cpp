// Popup dialogs; see PopupController.h.
#include "scenes/PopupController.h"

#include <cstring>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "engine/text/Localization.h"
#include "engine/text/Utf8.h"
#include "gui/GuiHost.h"
#include "xml/XmlFiles.h"

namespace {

// Loads the kinds of popup box from XML and draws the one asked for, growing it out of its anchor
// point. A request only stores a kind name, a position and a text; Render passes them to the
// matching PopupKind, which lays out its nine quads and draws frame, text and decorations. The
// position and text are used up by each Render, so callers must ask again every frame. One static
// slot holds the shared controller and the resources that the next one is made with.
constexpr float kPopupGrowSpeed = 5.0f;  // the grow-in takes 0.2 s
constexpr uint32_t kPopupWhite = 0xFFFFFFFF;
constexpr int kPopupBlend = 2;

// Empty text counts as one line, and "a\nb" gives 2.
int PopupLineCount(const std::wstring& text) {
    int lines = 1;
    for (wchar_t c : text) lines += c == L'\r' || c == L'\n';
    return lines;
}

// One side's offset of a decoration sprite: from the start, the middle or the end of the frame.
float PopupDecorOffset(int flag, float value, float extent) {
    // With extent 200 and value 10 the flags 0, 1 and 2 give 10, 110 and 210; another flag gives 0
    // and ignores the value.
    switch (flag) {
    case 0: return value;
    case 1: return extent / 2 + value;
    case 2: return extent + value;
    default: return 0;
    }
}

// k runs 0 to 8 row by row, so k = 5 is column 2, row 1. Corners go clockwise from the top left
// for texture and screen coordinates alike, which keeps the two in step.
void FillPopupQuad(Quad& quad, const float xs[4], const float ys[4], int k, bool texture) {
    const int col = k % 3, row = k / 3;
    const float x[4] = {xs[col], xs[col + 1], xs[col + 1], xs[col]};
    const float y[4] = {ys[row], ys[row], ys[row + 1], ys[row + 1]};
    for (int i = 0; i < 4; ++i) {
        if (texture) {
            quad.v[i].tx = x[i];
            quad.v[i].ty = y[i];
        } else {
            quad.v[i].x = x[i];
            quad.v[i].y = y[i];
        }
    }
}

bool ReadPopupFileQuietly(const char* path, std::string* bytes) {
    Engine* engine = GetCoreEngine();
    if (!engine) return false;
    uint32_t size = 0;
    void* data = engine->Resource_Load(path, &size);
    if (!data) return false;
    // The bytes are copied out by size before the engine's buffer is freed.
    bytes->assign(static_cast<const char*>(data), size);
    engine->Resource_Free(data);
    return true;
}

PopupResources DefaultPopupResources() {
    PopupResources resources;
    resources.readFile = ReadPopupFileQuietly;
    resources.mousePos = [](float* x, float* y) { GetGuiHost().GetMousePos(x, y); };
    resources.localize = [](const std::string& token) { return GetLocalization().GetText(token.c_str()); };
    return resources;
}

// The resources and the last logged failure outlive the controller, so a destroyed one can be made
// again from the same setup.
struct PopupSlot {
    std::unique_ptr<PopupController> controller;
    PopupResources resources = DefaultPopupResources();
    std::string loggedFailure;
};

PopupSlot& ThePopupSlot() {
    static PopupSlot slot;
    return slot;
}

}  // namespace

void PopupKind::BuildFrame(HTEXTURE texture, float width, float height) {
    const engRect& tl = desc_.rect_top_left;
    const engRect& br = desc_.rect_bottom_right;
    // In these rectangles x2 and y2 are sizes, not far edges. With tl.x1 = 0, tl.x2 = 16, br.x1 =
    // 48, br.x2 = 16 and width 64 the cuts are 0, 0.25, 0.75 and 1. Width and height must not be
    // 0; Load checks that.
    const float us[4] = {tl.x1 / width, (tl.x1 + tl.x2) / width, br.x1 / width, (br.x1 + br.x2) / width};
    const float vs[4] = {tl.y1 / height, (tl.y1 + tl.y2) / height, br.y1 / height, (br.y1 + br.y2) / height};
    for (int k = 0; k < 9; ++k) {
        Quad& quad = quads_[k];
        FillPopupQuad(quad, us, vs, k, true);
        for (Vertex& v : quad.v) {
            v.z = 0.5f;
            v.col = kPopupWhite;
        }
        quad.tex = texture;
        quad.blend = kPopupBlend;
    }
}

void PopupKind::Layout(const std::wstring& t, const PopupResources& resources) {
    shown_ = t;
    // Without a font there is no text size to measure, so the quads keep the positions they had.
    if (!font_) return;
    const float width = font_->TextWidth(t);
    const float height = static_cast<float>(PopupLineCount(t)) * font_->LineHeight();
    Place(width, height, resources);
}

void PopupKind::Place(float textWidth, float textHeight, const PopupResources& resources) {
    const engRect& tl = desc_.rect_top_left;
    const engRect& br = desc_.rect_bottom_right;
    const float dx = desc_.delta_text.x, dy = desc_.delta_text.y, o = desc_.offset, g = grow_;
    float sw = 1024, sh = 768;
    if (resources.designSize) resources.designSize(&sw, &sh);
    const float w = 2 * dx + tl.x1 + textWidth;
    const float h = 2 * dy + tl.y1 + textHeight;
    if (anchor_.x + w > sw) anchor_.x = sw - w / 2;
    if (anchor_.x - w < 0) anchor_.x = w / 2;
    if (anchor_.y + h + o > sh) anchor_.y = sh - h;
    if (anchor_.y - h + o < 0) anchor_.y = h / 2 - o;
    // Offsets are scaled by g, so the box opens out of the anchor: with w = 200 and g = 0.5 it
    // reaches from 50 left to 50 right of anchor_.x.
    position_ = anchor_ + engVector{-w / 2, o - h / 2} * g;
    textPosition_ = position_ + engVector{dx, dy} * g;
    frameRect_ = engRect(0, 0, g * (w - tl.x1), g * (h - tl.y1));
    // The corner pieces keep their own size times g, and the middle column and row take up the
    // rest.
    const float xs[4] = {position_.x + g * tl.x1, position_.x + g * (tl.x1 + tl.x2), position_.x + g * (w - br.x2),
                         position_.x + g * w};
    const float ys[4] = {position_.y + g * tl.y1, position_.y + g * (tl.y1 + tl.y2), position_.y + g * (h - br.y2),
                         position_.y + g * h};
    for (int k = 0; k < 9; ++k) FillPopupQuad(quads_[k], xs, ys, k, false);
}

void PopupKind::Draw(const engVector& p, const std::wstring& t, float dt, const PopupResources& resources) {
    // The anchor is taken only when the text changes, so a box that stays up does not follow the
    // pointer.
    if (t != shown_) {
        anchor_ = p;
        grow_ = 0;
        shown_.clear();
    }
    if (t.empty()) return;
    if (grow_ < 1) {
        // At dt = 0.02 each frame adds 0.1, so the box is full size after about ten frames.
        grow_ += kPopupGrowSpeed * dt;
        if (grow_ >= 1) grow_ = 1;
        // Every growing frame needs a new layout, because all positions depend on grow_.
        Layout(t, resources);
    } else if (t != shown_) {
        Layout(t, resources);
    }
    for (const Quad& quad : quads_) RenderQuadScreen(quad);
    if (font_) font_->Render(textPosition_.x, textPosition_.y, shown_, grow_);
    for (size_t i = 0; i < desc_.additional_sprites.size(); ++i) {
        const CAdditionalSprite& decor = desc_.additional_sprites[i];
        Sprite*& handle = decorHandles_[i];
        // A sprite that is not found is looked up again on the next draw; a found one is kept.
        if (!handle && resources.decorSprite) handle = resources.decorSprite(decor.sprite);
        if (!handle) continue;
        const float x = position_.x + PopupDecorOffset(decor.x_flag, decor.x, frameRect_.x2 - frameRect_.x1);
        const float y = position_.y + PopupDecorOffset(decor.y_flag, decor.y, frameRect_.y2 - frameRect_.y1);
        handle->RenderEx(x, y, 0, grow_, grow_);
    }
}

std::unique_ptr<PopupFont> PopupController::MakeKindFont(const CPopupDialog& d) {
    std::unique_ptr<PopupFont> font = resources_.font(d.font);
    // An empty font name means a kind without text drawing and is not logged.
    if (font || d.font.empty()) return font;
    LogGameOnce(std::string("Popup dialogs ") + kFile + ": popup " + d.name + ": font " + d.font +
                " is neither in the font list nor among the resource fonts");
    return font;
}

bool PopupController::Load(std::string* failure) {
    std::string bytes;
    if (!resources_.readFile || !resources_.readFile(kFile, &bytes)) {
        *failure = "not found";
        return false;
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.data(), bytes.size())) {
        *failure = "does not parse";
        return false;
    }
    pugi::xml_node root = doc.child("PopupDialogs");
    std::vector<CPopupDialog> descs;
    if (!root || !ReadXmlValue(root, descs)) {
        *failure = root ? "has an unreadable kind" : "has no PopupDialogs element";
        return false;
    }
    // Old kinds are dropped only once the new file has been read, so a failed load leaves them in
    // place.
    kinds_.clear();
    for (CPopupDialog& desc : descs) {
        auto kind = std::make_unique<PopupKind>(std::move(desc));
        HTEXTURE texture = nullptr;
        float width = 0, height = 0;
        const CPopupDialog& d = kind->Desc();
        // A kind whose frame sprite is missing gets neither font nor frame, but it is still kept
        // and can be found by name.
        if (resources_.frameSprite && resources_.frameSprite(d.sprite, &texture, &width, &height)) {
            if (resources_.font) kind->SetFont(MakeKindFont(d));
            if (width > 0 && height > 0) kind->BuildFrame(texture, width, height);
        }
        kinds_.push_back(std::move(kind));
    }
    return true;
}

engVector PopupController::Mouse() const {
    engVector at;
    if (resources_.mousePos) resources_.mousePos(&at.x, &at.y);
    return at;
}

void PopupController::SetText(const std::string& name, const std::string& token) {
    SetTextWithOffset(name, token, 0, 0);
}

void PopupController::Show(const std::string& name, const std::wstring& token) { SetText(name, ToNarrow(token)); }

void PopupController::SetTextWithOffset(const std::string& name, const std::string& token, float dx, float dy) {
    requestName_ = name;
    // The mouse is read at the time of the request, not when the box is drawn. A later request in
    // the same frame replaces this one.
    requestPosition_ = Mouse() + engVector{dx, dy};
    // Without a localizer the token itself is shown.
    requestText_ = resources_.localize ? resources_.localize(token) : ToWide(token);
}

void PopupController::ShowWithOffset(const std::string& name, const std::wstring& token, float dx, float dy) {
    SetTextWithOffset(name, ToNarrow(token), dx, dy);
}

void PopupController::RequestPopup(const std::string& request, const engVector& at) {
    requestPosition_ = at;
    requestName_ = request;
    requestText_.clear();
    // The first bar splits the request: "tip|HELLO" gives kind "tip" and token "HELLO". Without a
    // bar the text stays empty and no box is drawn.
    const size_t bar = request.find('|');
    if (bar == std::string::npos) return;
    requestName_ = request.substr(0, bar);
    const std::string token = request.substr(bar + 1);
    requestText_ = resources_.localize ? resources_.localize(token) : ToWide(token);
}

void PopupController::ShowAt(const std::string& request) { RequestPopup(request, Mouse()); }

void PopupController::ShowAtPosition(const std::string& request, float x, float y) { RequestPopup(request, {x, y}); }

PopupKind* PopupController::FindKind(const std::string& name) {
    // If two kinds share a name, the first in file order is found.
    for (auto& kind : kinds_)
        if (kind->Desc().name == name) return kind.get();
    return nullptr;
}

void PopupController::Render() { Render(CoreFrameTime()); }

void PopupController::Render(float dt) {
    // requestName_ is kept after a render. A frame without a new request therefore reaches the
    // same kind with empty text, which draws nothing and forgets the shown text, so asking again
    // starts a new grow-in.
    if (requestName_.empty()) {
        for (auto& kind : kinds_) kind->ClearShownText();
    } else if (PopupKind* kind = FindKind(requestName_)) {
        kind->Draw(requestPosition_, requestText_, dt, resources_);
    }
    requestPosition_ = {};
    requestText_.clear();
}

PopupController* GetPopupController() {
    PopupSlot& slot = ThePopupSlot();
    if (slot.controller) return slot.controller.get();
    auto controller = std::make_unique<PopupController>(slot.resources);
    std::string failure;
    // The controller enters the slot only after a full load, so callers get a loaded one or null.
    if (!controller->Load(&failure)) {
        // Only a reason that differs from the last one is logged; a successful load clears it.
        if (failure != slot.loggedFailure) LogGame("Popup dialogs %s %s", PopupController::kFile, failure.c_str());
        slot.loggedFailure = failure;
        return nullptr;
    }
    slot.loggedFailure.clear();
    slot.controller = std::move(controller);
    return slot.controller.get();
}

// Pointers handed out by GetPopupController are invalid after this; the next call there loads the
// file again.
void DestroyPopupController() { ThePopupSlot().controller.reset(); }

// A controller that already exists keeps its own copy of the old resources until it is destroyed
// and made again.
void SetPopupResources(const PopupResources& resources) { ThePopupSlot().resources = resources; }
