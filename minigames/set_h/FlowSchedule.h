// What the water games of set H keep between a flow's start and the flows it passes the water on
// to: the fields of their "Animations" and "strings" entries, the starts each sprite's flow has
// scheduled, and the emitters of stopped flows whose particles live out.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct TSpriteStates;
class IParticleService;

// The fields of an entry: white space removed, cut at "|", empty fields dropped; an entry of fewer
// than three fields gives none.
std::vector<std::string> FlowEntryFields(const std::string& entry);
// A field read as C atoi reads it, held to the int range (no number: 0).
int FlowEntryInt(const std::string& field);

class FlowSchedule {
public:
    // (seconds left, id of the sprite to start)
    using Starts = std::vector<std::pair<float, int>>;

    void Add(TSpriteStates* from, float delay, int id);
    // The sprite's scheduled starts are dropped.
    void Cancel(TSpriteStates* from);
    void Clear() { pending.clear(); }
    // Every scheduled start loses dt; those no longer above 0 leave their lists and, after the walk,
    // `start` gets their ids in the order of their sprites and lists. A mend: the walk works on what
    // was scheduled when it began, and a start scheduled by `start` is due at the next step at the
    // earliest. Walking the lists as they grow, a flow that starts itself with no delay would start
    // again without end in one step, and the game would hang.
    void Step(float dt, const std::function<void(int id)>& start);

    // A stopped flow's emitter: advanced each step and destroyed once it has ended.
    void AddDying(TSpriteStates* from, int emitter);
    void StepDying(IParticleService& particles, float dt);
    void RenderDying(IParticleService& particles, const TSpriteStates* from, unsigned char alpha) const;
    // Every dying emitter destroyed.
    void DestroyDying(IParticleService* particles);

private:
    std::map<const TSpriteStates*, Starts> pending;
    std::map<const TSpriteStates*, std::vector<int>> dying;
};
