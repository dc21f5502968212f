/*
 * Forwards each poll to the engine interface, or answers zero or false when the constructor got
 * none, so callers need no check of their own.
 */
#include "engine/media/EngineGuiInput.h"

#include "engine/system/Engine.h"

EngineInput::EngineInput() : engine_(CreateEngine(ENGINE_VERSION)) {}

EngineInput::~EngineInput() {
    // Balances the CreateEngine call in the constructor.
    if (engine_) engine_->Release();
}

// Both outputs are written without an engine too, so neither pointer may be null.
void EngineInput::GetMousePos(float* x, float* y) {
    if (engine_) {
        engine_->Input_GetMousePos(x, y);
        return;
    }
    *x = *y = 0;
}
int EngineInput::GetMouseWheel() { return engine_ ? engine_->Input_GetMouseWheel() : 0; }
bool EngineInput::IsMouseOver() { return engine_ && engine_->Input_IsMouseOver(); }
bool EngineInput::KeyDown(int key) { return engine_ && engine_->Input_KeyDown(key); }
bool EngineInput::KeyUp(int key) { return engine_ && engine_->Input_KeyUp(key); }
bool EngineInput::KeyState(int key) { return engine_ && engine_->Input_GetKeyState(key); }
int EngineInput::GetKey() { return engine_ ? engine_->Input_GetKey() : 0; }
int EngineInput::GetChar() { return engine_ ? engine_->Input_GetChar() : 0; }
