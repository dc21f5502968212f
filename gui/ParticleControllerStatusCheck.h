// A status bar or slider whose value drives particle emission: emitters whose description names
// the bar are attached to it, and each value change sets every attached emitter's number factor
// between a minimum and a maximum in proportion to the value.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "gui/StatusCheck.h"

constexpr int kGuiTypeParticleControllerBar = 18;

struct ParticleBarParameter {
    int kind = 0;  // 1 the number factor ("DIAGRAM_NUMBER"), 0 any other name (kept, no effect)
    float minimum = 0;
    float maximum = 1;
};

class CParticleControllerStatusCheck : public CStatusCheck {
public:
    CParticleControllerStatusCheck();
    ~CParticleControllerStatusCheck() override;
    CBaseGui* Clone() override;

    // Called by the particle manager when it creates or destroys an emitter whose description
    // binds it to a control: a control of that name that is no particle bar is ignored, as is -1.
    static void AttachEmitter(int emitter, const std::string& controlName, const std::vector<std::string>& parameters);
    static void DetachEmitter(int emitter, const std::string& controlName);
    // "NAME:min,max": adds an entry for the emitter and applies the current value at once.
    void AddParameter(int emitter, const std::string& text);
    void ApplyValue();

    std::map<int, std::vector<ParticleBarParameter>> bindings;

private:
    void Listen();
    static CParticleControllerStatusCheck* FindBar(const std::string& controlName);
};
