/*
 * Runs a board of quads whose line counts are kept nowhere but in the state index of their world
 * objects, starting at 1 for no lines. Each frame tests for a win, lets the newest line decay,
 * finds the quad under the pointer, checks for a stuck board and then handles a press. A press on
 * a linked quad adds a line and moves both objects one state on; decay takes the line away and
 * moves them back. Lines remember their quads by name, and drawing puts lines under quads and
 * highlights on top.
 */
#include "minigames/set_c/QuadsAndLines.h"

#include <algorithm>
#include <cmath>

#include "core/CoreLog.h"
#include "core/MediaServices.h"
#include "core/PlaneGeometry.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "gui/XDialog.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr float kQuadsAndLinesHalfTurn = 3.1415927f;

bool QuadsAndLinesLinks(const std::vector<std::string>& links, const std::string& name) {
    return std::find(links.begin(), links.end(), name) != links.end();
}

void QuadsAndLinesPlace(CWorldObject* object, const engVector& at) {
    if (object) object->SetPosition(at.x, at.y);
}

}  // namespace

// With required 2, state 3 satisfies. The sum is made in long long so that a very large required
// cannot overflow.
bool CQuadsAndLines::QuadEntry::Satisfied() const {
    return object && static_cast<long long>(object->GetStateIndex()) == static_cast<long long>(required) + 1;
}

// True from the satisfied state onward: with required 2, states 1 and 2 are open, 3 and above
// full. A satisfied quad therefore takes no further click.
bool CQuadsAndLines::QuadEntry::Full() const {
    return object && static_cast<long long>(object->GetStateIndex()) > static_cast<long long>(required);
}

CQuadsAndLines::~CQuadsAndLines() { ClearBoard(); }

void CQuadsAndLines::ClearBoard() {
    lines.clear();
    quads.clear();
    // Points into quads, so it must be cleared together with them.
    selectedQuad = nullptr;
    decayTimer = 0.0f;
}

void CQuadsAndLines::InitGame() {
    BeginSetUp();
    phase = kPlaying;
    ClearBoard();
    // Emptied first, so that a group absent from the file leaves blanks and not the values of an
    // earlier set-up.
    addParams = m_SoundParam = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", m_SoundParam);
    TParam quadParam;
    FindParamGroup(behavior.params, "QuadParam", quadParam);
    // An empty name gives null, which the code using the highlights takes as no highlight.
    hoverHighlight = quadParam.value.empty() ? nullptr : FindObject(quadParam.value);
    selectionHighlight = quadParam.value2.empty() ? nullptr : FindObject(quadParam.value2);
    candidateHighlight = quadParam.value3.empty() ? nullptr : FindObject(quadParam.value3);
    for (CWorldObject* highlight : {hoverHighlight, selectionHighlight, candidateHighlight})
        if (highlight) highlight->SetState(1, false);
    KeepLoseDialog(restartDialog, addParams.value3, RestartAfterLoseDialog);
    for (const TParam& group : behavior.params) {
        if (group.name != "Quad") continue;
        CWorldObject* object = group.value.empty() ? nullptr : FindObject(group.value);
        if (!object) continue;
        // Entries live on the heap, so selectedQuad stays valid whatever the vector does with its
        // own storage.
        auto quad = std::make_unique<QuadEntry>();
        quad->object = object;
        quad->required = static_cast<int>(NumberOf(group.value2));
        quad->links = group.actions;
        object->SetState(1, false);
        quads.push_back(std::move(quad));
    }
}

CQuadsAndLines::QuadEntry* CQuadsAndLines::QuadNamed(const std::string& name) {
    for (const auto& quad : quads)
        if (quad->object && quad->object->GetName() == name) return quad.get();
    return nullptr;
}

void CQuadsAndLines::PlaySound(const std::string& name, const char* label) const {
    if (name.empty()) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(name, false, label);
}

void CQuadsAndLines::UpdateGame(float dt) {
    const PointerFrame pointer = ReadPointer();
    if (!InputGateOpen()) return;
    // Also true for an empty list, so a board without quads is solved at once. Solving does not
    // leave the method; the changed phase is what stops clicks below.
    if (std::all_of(quads.begin(), quads.end(), [](const auto& quad) { return quad->Satisfied(); })) {
        Solve();
        phase = kSolved;
    }
    if (!addParams.value2.empty() && !solved) RemoveLastLine(dt);
    QuadEntry* hovered = pointer.under ? QuadNamed(pointer.under->GetName()) : nullptr;
    // A full quad counts as not hovered, which denies it both the highlight and the click.
    if (hovered && hovered->Full()) hovered = nullptr;
    Hover(hovered, pointer.under);
    if (IsStuck()) {
        if (loseDialog) {
            loseDialog->Show();
        } else {
            // The board is built anew: this frame's quads are gone.
            InitGameAgain();
            return;
        }
    }
    if (phase == kPlaying && pointer.pressed && !pointer.overInterface && hovered) Click(*hovered);
}

// Over a candidate neither branch runs, so the highlight keeps its last place and visibility. When
// hovered is set, under is too, as UpdateGame finds the one through the other.
void CQuadsAndLines::Hover(QuadEntry* hovered, CWorldObject* under) {
    if (!hoverHighlight) return;
    if (!hovered) {
        hoverHighlight->SetVisible(false);
    } else if (!hovered->candidate) {
        QuadsAndLinesPlace(hoverHighlight, *under->GetPosition());
        hoverHighlight->SetVisible(true);
    }
}

// Four outcomes: with nothing selected the quad is selected; the selected quad itself is
// deselected; a quad the earlier one links to gets a line and nothing stays selected; any other
// quad takes over the selection.
void CQuadsAndLines::Click(QuadEntry& hovered) {
    hovered.selected = !hovered.selected;
    QuadEntry* earlier = selectedQuad;
    // Links are one-way here: the name must be in the list of the quad selected first.
    if (earlier && hovered.selected && earlier != &hovered && QuadsAndLinesLinks(earlier->links, hovered.object->GetName())) {
        hovered.selected = false;
        ConnectQuads(*earlier, hovered);
        PlaySound(m_SoundParam.value2, "m_SoundParam.m_Value2.c_str()");
    }
    selectedQuad = hovered.selected ? &hovered : nullptr;
    if (selectionHighlight) {
        QuadsAndLinesPlace(selectionHighlight, *hovered.object->GetPosition());
        selectionHighlight->SetVisible(hovered.selected);
    }
    // Comes after the selection is settled, because it reads hovered.selected; when that is false
    // it clears all candidate flags.
    FlagCandidates(hovered);
    if (selectedQuad) PlaySound(m_SoundParam.value, "m_SoundParam.m_Value.c_str()");
}

void CQuadsAndLines::ConnectQuads(QuadEntry& first, QuadEntry& second) {
    Sprite* sprite = addParams.value.empty() ? nullptr : GetWorldObjectRegistry().GetLocationSprite(addParams.value);
    if (!sprite) {
        if (!missingSpriteLogged) {
            const TGame* game = GetDescription();
            CoreLog("Mini-game %s: the line sprite \"%s\" is not among the location's sprites; no line is drawn",
                    game ? game->path.c_str() : "?", addParams.value.c_str());
            missingSpriteLogged = true;
        }
        // Returning here leaves both states untouched, so without a sprite the link does not
        // count.
        return;
    }
    if (!first.object || !second.object) return;
    const std::string firstName = first.object->GetName(), secondName = second.object->GetName();
    // Counts the lines already between the two, whichever way they were drawn; the count picks the
    // next entry of "points".
    long n = 0;
    bool sameWay = false;
    for (const auto& line : lines) {
        const bool forward = line->first == firstName && line->second == secondName;
        const bool backward = line->first == secondName && line->second == firstName;
        n += forward || backward;
        sameWay = sameWay || forward;
    }
    if (first.required == 1 || second.required == 1) n = static_cast<long>(addParams.points.size()) - 1;
    // The offset turns with the line, so a line drawn the opposite way has it mirrored. With
    // points 0,5 and 0,-5, a second line drawn back would land on the first with entry 1; entry 0
    // puts it on the other side.
    if (!sameWay && n == 1) n = 0;
    // A pair of one-line quads without "points" gives n = -1: the offset reads as none.
    const engVector offset = PointAt(addParams.points, n);
    const engVector from = *first.object->GetPosition(), to = *second.object->GetPosition();
    const engVector d = from - to;
    // d runs from the second quad back to the first; the half turn reverses that direction.
    const float angle = DirectedAngle(d, {1.0f, 0.0f}) + kQuadsAndLinesHalfTurn;
    const float c = std::cos(angle), s = std::sin(angle);
    auto line = std::make_unique<LineEntry>();
    line->sprite = sprite;
    // Only the "points" offset is rotated; vec_val5 is added as it stands. At a half turn an
    // offset of 0,5 becomes 0,-5.
    line->x = from.x + addParams.vec_val5.x + (offset.x * c - offset.y * s);
    line->y = from.y + addParams.vec_val5.y + (offset.x * s + offset.y * c);
    line->angle = angle;
    line->length = std::sqrt(d.x * d.x + d.y * d.y);
    line->first = firstName;
    line->second = secondName;
    lines.push_back(std::move(line));
    for (QuadEntry* quad : {&first, &second}) {
        const int next = quad->object->GetStateIndex() + 1;
        // The last state is never passed, so an object needs at least required + 2 states to be
        // satisfied: four for two lines, as index 3 must exist.
        if (next < quad->object->GetStateCount()) quad->object->SetState(next, false);
    }
}

void CQuadsAndLines::RemoveLastLine(float dt) {
    decayTimer += dt;
    // The timer runs on whether or not lines are drawn: with a limit of 10, a line drawn when it
    // stands at 9 goes about one second later.
    if (!(decayTimer > NumberOf(addParams.value2))) return;
    decayTimer = 0.0f;
    if (lines.empty()) return;
    const LineEntry& newest = *lines.back();
    for (const std::string& name : {newest.first, newest.second})
        if (QuadEntry* quad = QuadNamed(name)) {
            const int previous = quad->object->GetStateIndex() - 1;
            if (previous >= 0 && previous < quad->object->GetStateCount()) quad->object->SetState(previous, false);
        }
    // Removed last, since newest refers to the entry this frees.
    lines.pop_back();
}

// One unfinished quad without an unfinished partner in its own list is enough, even if others
// could still be joined. If A needs a line and links only to B, and B is full, the board is stuck.
bool CQuadsAndLines::IsStuck() const {
    for (const auto& quad : quads) {
        if (quad->Satisfied() || quad->Full()) continue;
        bool open = false;
        for (const std::string& link : quad->links)
            for (const auto& other : quads)
                if (other->object && other->object->GetName() == link && !other->Satisfied() && !other->Full())
                    open = true;
        if (!open) return true;
    }
    return false;
}

void CQuadsAndLines::FlagCandidates(QuadEntry& quad) {
    const bool selecting = quad.selected;
    for (const auto& other : quads) {
        if (other.get() == &quad) continue;
        // Keeps at most one quad selected; after a link this also deselects the quad chosen first.
        other->selected = false;
        other->candidate = selecting && QuadsAndLinesLinks(quad.links, other->object->GetName()) && !other->Full();
    }
    quad.candidate = false;
}

void CQuadsAndLines::RenderInterface() {
    CFindObject::RenderInterface();
    if (!AreConditionsMet()) return;
    // Alpha goes in the top byte over white: 128 gives 0x80FFFFFF. The clamp keeps other values
    // from spilling out of that byte.
    const uint32_t colour = (static_cast<uint32_t>(std::clamp(GetGameAlpha(), 0, 255)) << 24) | 0x00FFFFFFu;
    for (const auto& line : lines) {
        Sprite* sprite = line->sprite;
        if (!sprite) continue;
        // The lines share one sprite, so its width is set to the line's length before each draw.
        sprite->SetTextureRect(sprite->texX, sprite->texY, line->length, sprite->height);
        sprite->SetColor(colour);
        sprite->RenderEx(line->x, line->y, line->angle, 1.0f);
    }
    for (const auto& quad : quads) {
        quad->object->Render();
        if (quad->candidate && candidateHighlight) {
            // One highlight object serves all candidates: it is moved and drawn at each in turn,
            // then hidden after the loop.
            candidateHighlight->SetVisible(true);
            QuadsAndLinesPlace(candidateHighlight, *quad->object->GetPosition());
            candidateHighlight->Render();
        }
    }
    if (candidateHighlight) candidateHighlight->SetVisible(false);
    if (selectionHighlight) selectionHighlight->Render();
    if (hoverHighlight) hoverHighlight->Render();
}
