// The box: a drawer or case of the game screen that opens and closes with movies; while it is
// closed the controls it holds (its objects) stay out of the interface's update and draw passes.
// It opens by "BXM_OPEN", by a click of its "button" or, with "BXS_OPENINTERSECTMOUSE", when the
// mouse rests on it. The hint box opens by itself when a world object waits for one of its objects
// and shows a hint particle over that object.
#pragma once
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "gui/BaseGui.h"

class CBaseGame;
class IMoviePlayer;
class Sprite;

class CBox : public CBaseGui {
public:
    enum BoxState { Closed = 0, Opening = 1, Open = 2, Closing = 3 };
    enum OpenMode { ByClick = 0, Automatically = 1, ByHover = 2 };

    struct BoxMovie {
        std::string name;
        IMoviePlayer* player = nullptr;  // owned through the movie service
        bool under = false;              // drawn before the box
    };
    struct HintParticle {
        int reserved = 0;
        int emitter = -1;
        engVector position;
    };

    CBox();
    ~CBox() override;

    bool ContainsPoint(const engVector& p) override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    CBaseGui* Clone() override;
    bool IsMouseOver() override;
    void LoadChildElement(const pugi::xml_node& element) override;
    bool OnMessage(const Msg& message) override;
    // The control the hint particle belongs to now; none for a plain box.
    virtual CBaseGui* GetHintTarget() { return nullptr; }
    // The base exchange, then the box state, mask and movies; objects of a box that is not open
    // are handed back to it.
    bool SwapStateWith(CBaseGui* other, int state) override;

    void OpenBox(int mode, CBaseGui* target);
    void CloseBox();
    // No object is being carried.
    bool CanClose();
    void OnButtonClick();

    bool hovered = false;
    int boxState = Closed;
    Sprite* boxMask = nullptr;           // "mask_sprite", not owned
    bool mouseTested = false;
    engVector lastMouse;
    std::vector<std::string> objectNames;  // "box_objects"
    std::vector<CBaseGui*> objects;        // not owned
    BoxMovie openingMovie;               // "box_movies" / "movie_open"
    BoxMovie closingMovie;               // "box_movies" / "movie_close"
    float pause = 0;                     // "pause_action", seconds
    float hoverTime = 0;
    int openMode = ByClick;
    std::vector<HintParticle> hintParticles;
    CBaseGui* hintTarget = nullptr;      // not owned
    float hintCountdown = 0.5f;
    float hintInterval = 0.5f;

protected:
    void CopyBoxSettings(const CBox& source);

private:
    static void OnButtonNote(EventSender sender, uintptr_t self);
    void StartHintParticle(CBaseGui* control);
    void UpdateHintParticles(float dt);
    void StopHintParticles();
    void SetObjectsHidden(bool hidden);
    bool HoverOpens() const { return (styleFlags & kGuiStyleEdit) != 0; }
};

class CHintBox : public CBox {
public:
    CHintBox();
    void Update(float dt) override;
    CBaseGui* Clone() override;
    CBaseGui* GetHintTarget() override;
    // The first of the box's objects that a world object of the game waits for now, visible and
    // enabled; null for no game.
    virtual CBaseGui* FindHintTarget(CBaseGame* game);

    bool automatic = true;
    float checkCountdown = 0.5f;
    float checkInterval = 0.5f;
    bool acting = false;  // the box opens or closes itself
};
