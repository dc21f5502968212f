// The parts of the weighing puzzle (type 354): the beam balance with its two pans, the scoop that
// carries material and the vat that collects it.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/engVector.h"

class CWorldObject;

// a + b, held within the range of int (weights and amounts come from the data).
int AddWeights(int a, int b);

// One pan of the balance: what lies on it and what it accepts.
struct Pan {
    explicit Pan(CWorldObject* object = nullptr, int weight = 0);

    // An empty pan forgets its level flag and takes the flags of its tag again.
    void UpdateContent();

    CWorldObject* object = nullptr;
    int weight = 0;
    engVector origin;
    bool hasBob = false, matched = false, hasDust = false, hasTag = false;
    std::string tag = "0";  // "bob" or "dust" when the data gives one
    std::string dustName;
};

// The beam and its pans: the weight difference sets the beam's target, which it swings to with a
// wobble that halves and turns round each swing until it dies out.
class Balance {
public:
    static constexpr float kKick = 0.17453294f;  // 10 degrees
    static constexpr float kWobbleEnd = 0.01f;
    static constexpr int kBalancedSwingMs = 1000;
    static constexpr int kSwingEasing = 21;  // ease_outInSin
    static constexpr float kFullLimitDifference = 20.0f;

    Balance(CWorldObject* leftPan, CWorldObject* rightPan, CWorldObject* beam, int leftWeight, int rightWeight);

    // One frame: the pans' flags, then, unless the beam is swinging (the pans then follow it), the
    // target and the next swing; `kick` starts the wobble afresh.
    void Step(bool kick);
    void ComputeTarget();
    // The pans follow the beam: turned about the pivot, or straight up and down when vertical.
    void ApplyPositions();
    // A load put on a pan: the next step starts a fresh swing with this wobble.
    void Kick(float wobbleNow);

    Pan left, right;
    CWorldObject* beam = nullptr;
    float target = 0.0f;
    float upperLimit = 0.0f, lowerLimit = 0.0f;
    float kick = kKick;
    float wobble = 0.0f;
    engVector leftOffset, rightOffset, pivot;
    bool vertical = false;
    // The last swing started: its end angle and duration (for the eye and the tests).
    float lastSwingTo = 0.0f;
    int lastSwingMs = 0;

private:
    void Swing(float to, int durationMs);
};

// The scoop: filled from a source weight or a pan, poured onto a pan or into the vat.
class Grabber {
public:
    explicit Grabber(CWorldObject* object = nullptr) : object(object) {}

    // Entries "name:state:step" (cut at ":" and "|"); others are passed over.
    void ReadEntries(const std::vector<std::string>& entries);
    // The position of the name among the map's names in sorted order; -1 when absent.
    int MapIndex(const std::string& name) const;
    // The step of a content (the step list's entry at MapIndex); 0 when none.
    int StepOf(const std::string& name) const;
    int FirstStep() const { return steps.empty() ? 0 : steps.front(); }
    bool HasState(const std::string& name) const { return stateMap.count(name) != 0; }
    int StateOf(const std::string& name) const;

    void Take(const std::string& name, int amount);
    void Clear();
    void UpdateState();

    CWorldObject* object = nullptr;
    bool held = false, empty = true;
    engVector home;
    std::string content;
    int amount = 0;
    std::map<std::string, int> stateMap;
    std::vector<int> steps;
};

// The vat: the amount of each material and its target.
class Chan {
public:
    explicit Chan(CWorldObject* object = nullptr) : object(object) {}

    // Entries "name:target"; others are passed over.
    void ReadEntries(const std::vector<std::string>& entries);
    bool AllReached() const;
    bool AnyOver() const;
    // The share of the targets in the vat; 0 when the targets sum to 0.
    float FillRatio() const;
    void Add(const std::string& name, int amount);

    CWorldObject* object = nullptr;
    std::vector<std::pair<std::string, int>> current, targets;
};
