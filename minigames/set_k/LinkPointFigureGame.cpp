/*
 * Turns sprite records into a puzzle of points and links, where a point's progress is its sprite's
 * image index and a link's is its sprite's visible flag. InitFromDescription sorts the records
 * into m_Points and m_Links, which hold pointers into words.Sprites_Desc_States, so that list must
 * stay in place while they are used. On each frame Update finds the point under the pointer, gives
 * it the hover look and hands a click to OnPointClicked, which shows links and sets completeFlag.
 * SaveState writes the points alone, and LoadState works the links out again from them.
 */
#include "minigames/set_k/LinkPointFigureGame.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "core/SpriteHitTest.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "xml/XmlFiles.h"

namespace {
const char* const kLinkPointFigureRoot = "Serialize";
constexpr size_t kLinkPointFigureOpenPrefix = 16;  // the length of "open_next_point="

// atoi of a piece, held to the int range.
int LinkPointFigureAtoi(const std::string& piece) {
    // strtoll gives 0 for text that does not start with a number, the empty string included, so
    // such a piece reads as id 0.
    const long long value = std::strtoll(piece.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}
}  // namespace

CLinkPointFigureGame::~CLinkPointFigureGame() { SetHintButtonState(0); }

bool CLinkPointFigureGame::Init() { return TemplateGameInit(*this); }

bool CLinkPointFigureGame::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// Cuts at each bar, with the end of the text as the last one: "1| 2||3" gives "1", "2" and "3". A
// piece of spaces alone stays in the list as an empty string, and reading stops at kMostListItems
// pieces.
std::vector<std::string> CLinkPointFigureGame::ReadPieces(const std::string& text) {
    std::vector<std::string> pieces;
    size_t from = 0;
    while (from <= text.size() && pieces.size() < kMostListItems) {
        size_t bar = text.find('|', from);
        if (bar == std::string::npos) bar = text.size();
        if (bar > from) {
            std::string piece;
            for (size_t i = from; i < bar; ++i)
                if (!std::isspace(static_cast<unsigned char>(text[i]))) piece += text[i];
            pieces.push_back(piece);
        }
        from = bar + 1;
    }
    return pieces;
}

bool CLinkPointFigureGame::InitFromDescription(const std::string& fileName) {
    // The old entries point into the sprite list that the base class is about to read, so they go
    // first.
    m_Points.clear();
    m_Links.clear();
    m_pHoverPoint = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<std::string> pieces = ReadPieces(sprite.neighbors);
        if (sprite.mutex == kPointMutex) {
            bool hasId = false, start = false;
            int id = 0;
            for (const std::string& piece : pieces) {
                if (piece.rfind("id=", 0) == 0) {
                    hasId = true;
                    id = LinkPointFigureAtoi(piece.substr(3));
                } else if (piece == "start_point") {
                    start = true;
                }
            }
            if (!hasId) continue;
            // When two points share an id, the later record takes the entry, and the earlier
            // sprite is then neither hit nor drawn.
            m_Points[id] = TLinkPoint{&sprite, id, 0.0f, start};
            SetSpriteImage(&sprite, start ? kImageLit : kImageNormal);
        } else if (sprite.mutex == kLinkMutex && pieces.size() >= 2) {
            TLinkLine link{&sprite, LinkPointFigureAtoi(pieces[0]), LinkPointFigureAtoi(pieces[1]), -1};
            // "3|4|open_next_point=7" cut after 16 characters leaves "7", so opens is 7. A third
            // piece of 16 characters or fewer leaves the empty string and opens is 0, which still
            // makes this an opening link, since only -1 means none.
            if (pieces.size() >= 3)
                link.opens = LinkPointFigureAtoi(pieces[2].size() > kLinkPointFigureOpenPrefix
                                                     ? pieces[2].substr(kLinkPointFigureOpenPrefix)
                                                     : std::string());
            sprite.visible = false;
            m_Links.push_back(link);
        }
    }
    return read;
}

// The -1 for an unknown id equals none of the looks, so a link that names a missing point fails
// the tests in OnPointClicked and stays hidden.
int CLinkPointFigureGame::ImageOf(int id) const {
    const auto point = m_Points.find(id);
    return point == m_Points.end() ? -1 : point->second.sprite->m_nImage;
}

CLinkPointFigureGame::TLinkPoint* CLinkPointFigureGame::GetPointAt(const engVector& point) {
    for (auto& [id, entry] : m_Points) {
        Sprite* image = ShownSpriteImage(entry.sprite);
        if (!image) continue;
        // The sprite's position marks its hot spot, so taking that off gives the image's corner on
        // the screen. With no field origin, position x 100 and hotX 20 put the corner at 80, and a
        // pointer at 90 tests column 10.
        const engVector corner = entry.sprite->position + m_vFieldOrigin - engVector{image->hotX, image->hotY};
        if (TestSpritePixelHit(image, point - corner, 0.0f, 0.1f, true, 0, 0)) return &entry;
    }
    return nullptr;
}

// Expects the clicked point to have the lit look already, as Update gives it, because the first
// pass counts it as an end by that look. Each link adds to the count once: when found visible, or
// when made in one of the two passes.
void CLinkPointFigureGame::OnPointClicked(TLinkPoint& clicked) {
    size_t shown = 0;
    bool made = false;
    auto litOrLinked = [this](int id) {
        const int image = ImageOf(id);
        return image == kImageLit || image == kImageLinked;
    };
    for (TLinkLine& link : m_Links) {
        if (link.sprite->visible) {
            ++shown;
            continue;
        }
        if (link.opens != -1 || !litOrLinked(link.first) || !litOrLinked(link.second)) continue;
        ++shown;
        link.sprite->visible = true;
        // Indexing the map would add an entry with a null sprite for an unknown id; the look tests
        // above have already ruled that out.
        TSpriteStates* first = m_Points[link.first].sprite;
        PlayDataSound(first->user_sound1, "pPoint1->pSptStates->m_srUserSound1.c_str()");
        SetSpriteImage(first, kImageLinked);
        SetSpriteImage(m_Points[link.second].sprite, kImageLinked);
        made = true;
    }
    // Runs after the plain links, so ends that became linked by this same click count. If the
    // click makes link "1|2", then "1|2|open_next_point=3" also shows and point 3 is lit. Plain
    // links from point 3 wait for the next click, as their pass is over.
    for (TLinkLine& link : m_Links) {
        if (link.opens == -1 || link.sprite->visible) continue;
        if (ImageOf(link.first) != kImageLinked || ImageOf(link.second) != kImageLinked) continue;
        ++shown;
        link.sprite->visible = true;
        if (const auto opened = m_Points.find(link.opens); opened != m_Points.end())
            SetSpriteImage(opened->second.sprite, kImageLit);
    }
    if (shown == m_Links.size()) completeFlag = true;
    if (!made) {
        // The timer still holds the time of an earlier wrong click, which would end the new wrong
        // look on the next frame.
        clicked.timer = 0.0f;
        SetSpriteImage(clicked.sprite, kImageWrong);
        PlayDataSound(clicked.sprite->user_sound2, "pPoint->pSptStates->m_srUserSound2.c_str()");
    }
}

void CLinkPointFigureGame::Update(float dt) {
    // No gate of its own; input waits only behind an open modal dialog (a mend, house rule (A): the
    // click that closes the dialog would otherwise light or mark the point beneath it).
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TLinkPoint* entry = GetPointAt(pointer);
    TSpriteStates* p = entry ? entry->sprite : nullptr;
    // Only the normal and hover looks react to the pointer; lit, wrong and linked points keep
    // their look and cannot be clicked.
    if (p && p->m_nImage <= kImageHover) {
        SetCursorFromSprite(p);
        SetSpriteImage(p, kImageHover);
        // m_pHoverPoint still holds the point of an earlier frame here, so the sound starts on
        // entering a point and not on each frame spent over it.
        if (p != m_pHoverPoint) KeepDataSoundPlaying(p->user_sound3, "pIntersectSprite->m_srUserSound3.c_str()");
        m_pHoverPoint = p;
    }
    if (m_pHoverPoint && m_pHoverPoint != p && m_pHoverPoint->m_nImage == kImageHover) {
        SetSpriteImage(m_pHoverPoint, kImageNormal);
        m_pHoverPoint = nullptr;
    }
    // At 0.25 s a frame the timer reaches 0.75 on the third frame and the point can be hovered
    // again. This stands before the click handling, so a new wrong look starts counting on the
    // next frame.
    for (auto& [id, point] : m_Points) {
        if (!point.sprite->visible || point.sprite->m_nImage != kImageWrong) continue;
        point.timer += dt;
        if (point.timer >= kWrongSeconds) SetSpriteImage(point.sprite, kImageNormal);
    }
    if (host.KeyWentDown(CFieldMiniGame::kLeftButton) && entry && p->m_nImage == kImageHover) {
        SetSpriteImage(p, kImageLit);
        OnPointClicked(*entry);
    }
    StepHintButton();
}

void CLinkPointFigureGame::Render() {
    const uint32_t colour = DrawColour();
    auto draw = [&](const TSpriteStates& sprite) {
        Sprite* image = ShownSpriteImage(&sprite);
        if (!sprite.visible || !image) return;
        const engVector at = sprite.position + m_vFieldOrigin;
        RenderSprite(image, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    };
    // Links are drawn first so that the points cover their ends.
    for (const TLinkLine& link : m_Links) draw(*link.sprite);
    for (const auto& [id, point] : m_Points) draw(*point.sprite);
}

void CLinkPointFigureGame::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        SetSpriteImage(&sprite, kImageNormal);
    }
    // Must follow the loop above, which gives the start points the normal look as well.
    for (auto& [id, point] : m_Points) {
        point.timer = 0.0f;
        if (point.start) SetSpriteImage(point.sprite, kImageLit);
    }
    for (TLinkLine& link : m_Links) link.sprite->visible = false;
    m_pHoverPoint = nullptr;
}

std::optional<std::string> CLinkPointFigureGame::SaveState() {
    TSerializeEngVectorArray state;
    // The id travels as a float, which holds whole numbers exactly only up to 16777216.
    for (const auto& [id, point] : m_Points)
        state.eng_vec_array.push_back({static_cast<float>(id), static_cast<float>(point.sprite->m_nImage)});
    return SaveObjectToXmlString(state, kLinkPointFigureRoot);
}

bool CLinkPointFigureGame::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    for (const engVector& pair : state.eng_vec_array) {
        // The bound of 2.0e9 lies below INT_MAX, so the casts to int that follow are defined; NaN
        // and infinities are dropped for the same reason.
        if (!std::isfinite(pair.x) || !std::isfinite(pair.y) || std::fabs(pair.x) > 2.0e9f || std::fabs(pair.y) > 2.0e9f)
            continue;
        const auto point = m_Points.find(static_cast<int>(pair.x));
        if (point == m_Points.end()) continue;
        const int index = static_cast<int>(pair.y);
        const size_t images = point->second.sprite->m_vImages[TSpriteStates::kStatesList].size();
        if (index >= 0 && static_cast<size_t>(index) < images) SetSpriteImage(point->second.sprite, index);
    }
    // Needs the images restored above. With points 1 and 2 linked, 3 lit and 4 normal, link "1|2"
    // shows and "3|4" stays hidden. Links are only shown here, not hidden, so the game should be
    // freshly read or reset.
    for (TLinkLine& link : m_Links) {
        const int first = ImageOf(link.first), second = ImageOf(link.second);
        if (first < 0 || second < 0) continue;
        const bool show = link.opens != -1 ? first == kImageLinked && second == kImageLinked
                                           : (first == kImageLit || first == kImageLinked) &&
                                                 (second == kImageLit || second == kImageLinked);
        if (show) link.sprite->visible = true;
    }
    return true;
}
