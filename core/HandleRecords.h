// Small value records by which game objects refer to their media: a sound with one or two
// channels, a particle emitter with its sound, a movie player and a positioned text.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseObject.h"
#include "core/MediaServices.h"
#include "engine/util/engVector.h"

class CSoundRef {
public:
    void Start();
    // 0 silence and stop at once, 1 fade out and stop, 2 like 1 when the fade flag is set; the
    // record lets go of the channel in every case.
    void Stop(int mode);
    void StopSecondChannel(int mode);
    bool IsPlaying() const;
    void PauseAll();
    void ResumeAll();
    void PlayOnce(bool loop = false);
    // Stops the channel through the sound manager and drops it.
    void ReleaseChannel();

    std::string soundName;
    bool loop = false;
    float randomMin = 0, randomMax = 0;
    SoundChannelHandle channel;
    float randomValue = 0;
    bool started = false;
    SoundChannelHandle secondChannel;
    bool flags[4] = {false, false, false, false};  // [0] a start was made, [1] stop with a fade

private:
    static void StopChannel(SoundChannelHandle& ch, int mode, bool fadeFlag);
};

class CParticleRef {
public:
    void Start();
    void Stop();
    void Release();
    bool IsPlaying() const;

    std::string emitterName;
    int emitter = -1;
    int loopMode = 1;
    CSoundRef sound;
    // The layout instance's settings (an interface control's "instance" element).
    engVector position;
    float periodMin = 0, periodMax = 0;  // "period_time_min_limit", "period_time_max_limit"
    bool skipRenderInMini = true;        // "skip_render_in_xo_and_mini"
    bool autoPlayOnParentVisible = false;  // "auto_play_on_parent_ctrl_visible"
    bool releaseWhenFinished = false;    // the emitter is destroyed once it has finished

private:
    void SilenceSound();
};

class CMovieRef {
public:
    CMovieRef() = default;
    explicit CMovieRef(const std::string& movieName);
    explicit CMovieRef(IMoviePlayer* p);
    CMovieRef(const CMovieRef&) = delete;
    CMovieRef& operator=(const CMovieRef&) = delete;

    void SetPlayer(IMoviePlayer* p);
    void SetOffset(const engVector& v) { offset = v; }
    void SetScale(float s) { scale = s; }
    void SetLayer(bool l) { layer = l; }
    bool IsPlaying() const { return player && !player->IsFinished(); }
    void Update(float dt);
    IMoviePlayer* Detach();
    void Render(const engVector* extraOffset, bool whichLayer);

    IMoviePlayer* player = nullptr;  // owned by the movie manager
    engVector offset;
    float scale = 1;
    int updateDepth = 0;
    bool layer = false;
};

// The interface text control a text block may own answers this: its text colour (ARGB).
class ITextColourTarget {
public:
    virtual ~ITextColourTarget() = default;
    virtual void SetTextColour(uint32_t argb) = 0;
};

class CTextBlock {
public:
    CTextBlock() = default;
    CTextBlock(const CTextBlock&) = default;
    CTextBlock& operator=(const CTextBlock&) = default;
    ~CTextBlock();

    const std::wstring& GetText() const { return text; }
    void Render(const engVector* position, const float* rotationArg, const uint8_t* alphaArg);
    void RenderWithContext(const CRenderContext* ctx);

    // GUI text style flags in their text form, handed to the text box as its style
    std::string alignText = "TS_ALIGNLEFT | TS_ALIGNTOP";
    std::string key;       // the text token, looked up in the localisation table
    std::string fontName;  // the list font the text box is made with
    engVector offset;      // x and y
    float width = 400.0f;
    float height = 16.0f;
    float rotation = 0;
    float scale = 1;
    int layoutInt = 0;        // handed to the text box as its text effect
    float layoutFloat = 0.0f;  // handed to the text box as its effect time
    int spare = 0;
    std::string colourText;  // hexadecimal, empty for none
    ITextFont* font = nullptr;
    std::wstring text;
    intrusive_ptr<BaseObject> control;  // an interface text control, owned
};

// The developer tool that nudges text blocks (cheat mode), filled by the program every frame: a
// block drawn through its control becomes the edited one when the right button is let go over that
// control, and the edited block's offset takes this frame's move.
struct TextBlockNudging {
    bool on = false;             // cheat mode
    bool rightButtonUp = false;  // the right mouse button went up this frame
    engVector mouse;             // the mouse in design coordinates
    engVector move;              // this frame's arrow-key move
    const CTextBlock* edited = nullptr;
};
TextBlockNudging& GetTextBlockNudging();

// The item of a named list whose name equals `name` exactly; null when none.
template <class Item>
Item* FindItem(std::vector<Item>& items, const std::string& name) {
    for (Item& item : items)
        if (item.name == name) return &item;
    return nullptr;
}
