// The per-frame input the engine GUI container and the developer editors poll: mouse, buttons,
// keys. EngineInput forwards to the engine; tests give their own.
#pragma once

class Engine;

// Windows virtual-key numbers these tools compare against.
namespace vk {
constexpr int LButton = 1, RButton = 2, Shift = 0x10, Alt = 0x12;
constexpr int Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28;
constexpr int Numpad0 = 0x60, Numpad3 = 0x63, Numpad4 = 0x64, Numpad5 = 0x65, Numpad6 = 0x66, Numpad8 = 0x68,
              Numpad9 = 0x69;
constexpr int B = 'B', K = 'K', L = 'L', T = 'T';
}  // namespace vk

class PolledInput {
public:
    virtual ~PolledInput() = default;
    virtual void GetMousePos(float* x, float* y) = 0;
    virtual int GetMouseWheel() = 0;
    virtual bool IsMouseOver() = 0;
    virtual bool KeyDown(int key) = 0;   // went down this frame
    virtual bool KeyUp(int key) = 0;     // went up this frame
    virtual bool KeyState(int key) = 0;  // held
    virtual int GetKey() = 0;
    virtual int GetChar() = 0;
};

// The engine's input; the engine interface is taken on construction and released with the object.
class EngineInput : public PolledInput {
public:
    EngineInput();
    ~EngineInput() override;
    EngineInput(const EngineInput&) = delete;
    EngineInput& operator=(const EngineInput&) = delete;

    void GetMousePos(float* x, float* y) override;
    int GetMouseWheel() override;
    bool IsMouseOver() override;
    bool KeyDown(int key) override;
    bool KeyUp(int key) override;
    bool KeyState(int key) override;
    int GetKey() override;
    int GetChar() override;

private:
    Engine* engine_ = nullptr;
};
