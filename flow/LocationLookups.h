// The game screen's lookups that need the running games: the main-game forwarders of the match-3
// boards, the side of the scrolled view a scene position lies on, the additional game's objects
// under a point and the move-location button's enabled flag.
#pragma once
#include "engine/util/engVector.h"

// --- main-game forwarders (nothing, or false, without a main game) ---
bool ForwardInventoryDialogTest();
void ForwardRenderSceneLayer();
bool ForwardInventoryInput();
bool ForwardScrollSnap(engVector& point);
// Code 10 of "restart_splash": the board restarts.
void OnRestartSplashClosed();
// A click of "ShowMoveLocation": the location points at where to go next.
void OnShowMoveLocation();

// Where a scene x lies against the visible part of the scrolled scene.
enum class ViewSide { Left, Inside, Right };
// The visible part starts at the scroll offset; its width is the view width, halved when the
// screen is narrower than the view.
ViewSide GetSideOfView(float x, float scrollX, float viewWidth, float screenWidth);
// The same for the location's scroll, view (the design width) and screen.
ViewSide GetSideOfView(float x);

// An additional game is open, its sub-game frame's "window_pos" x is at least 10, and one of its
// registered world objects contains the point.
bool IsOverAdditionalGameObject(const engVector& point);

// "ShowMoveLocation" is enabled when no additional game runs, the main game is no hidden-object
// mode and one of its sub-game entries leads to a "Location" game whose click object, in the
// entry's state, lies in the visible part of the scene.
void UpdateMoveLocationButton();
