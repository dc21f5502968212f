// One loaded layout, or the child list of one control: its position, resources, controls, layout
// states (a base state 0 and an alternative state 1), child interfaces by id and mouse-move
// parallax, with the per-frame passes that hand input to, update and draw its controls.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/AnimObject.h"
#include "engine/util/engVector.h"

class CBaseGui;
class ResourceManager;

// A layout's resource manager as the controls' sprite source.
class GuiResources : public ISpriteSource {
public:
    explicit GuiResources(const char* script);
    ~GuiResources() override;
    Sprite* GetSprite(const std::string& name) override;
    // The script declares a sprite of that name (it need not be loaded yet).
    bool DeclaresSprite(const std::string& name);
    ResourceManager* Manager() { return manager_.get(); }

private:
    std::unique_ptr<ResourceManager> manager_;
};

class CInterface {
public:
    CInterface() = default;
    explicit CInterface(int layerNumber) : layer(layerNumber) {}
    virtual ~CInterface() = default;
    // Copies every member, the lists and maps included (the same control objects).
    CInterface(const CInterface&) = default;
    CInterface& operator=(const CInterface&) = default;

    void Update(float dt);
    void UpdateInput(float dt);
    void UpdateMouseParallax(float dt);
    void Render();
    void OnChar(int character);
    void OnKeyDown(int key);
    void SetAlpha(uint8_t alpha);
    void SetScale(float sx, float sy);
    engVector GetOffset() const;
    void SetState(int n);
    void InitAfterLoad();
    // Releases and deletes every control, state copy and child interface; deletes the resources
    // unless they are shared.
    void ReleaseControls();
    // Drops one control from the control list and every state list (it is not released).
    void ForgetControl(CBaseGui* control);

    CBaseGui* FindControl(const std::string& controlName) const;
    int GetControlIdByName(const char* controlName) const;
    CBaseGui* GetControlById(int controlId) const;
    int IndexOf(const CBaseGui* control) const;
    void SwapControls(CBaseGui* a, CBaseGui* b);
    void BroadcastSubState(int skin, int flag);

    int layer = -1;  // 0-5 a layer, 7 a control's child interface, -1 empty
    std::string name;
    std::map<int, CInterface*> childInterfaces;  // a layer's registered child interfaces, by id
    std::vector<CBaseGui*> controls;
    engVector position;
    CInterface* parent = nullptr;
    bool initialised = false;
    bool sharesResources = false;
    GuiResources* resources = nullptr;
    CBaseGui* owner = nullptr;
    std::map<int, std::vector<CBaseGui*>> states;
    // State copies that another copy of the same name replaced: in no list, released with the rest.
    std::vector<CBaseGui*> unlisted;
    int currentState = -1;
    engVector scale{1, 1};
    engVector parallaxOffset;
    engVector parallaxVelocity;
    engVector parallaxLimit;
    engVector lastMouse{9999, 9999};

private:
    bool SkippedOutsideCheatMode(CBaseGui* control) const;
    void RenderControl(CBaseGui* control);
    static void ReleaseAndDelete(CBaseGui* control);
};
