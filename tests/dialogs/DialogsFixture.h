// What the dialog tests share: the interface fixture with the dialog classes registered, a sound
// service that records by name, emitters and movies that do as told, and timer 1 set by the test.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/Stage.h"
#include "data/GameParamsGlobal.h"
#include "dialogs/DialogClasses.h"
#include "gui/XDialog.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeMedia.h"

struct DialogsFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        RegisterDialogClasses();
        savedParams = GameParams();
        GameParams().coeff_speed_dialog_open = 250;
        Timer1(0);
        GameRunning() = true;
    }
    void TearDown() override {
        GameParams() = savedParams;
        GuiFixture::TearDown();
    }
    // Reads a layout of the given controls into layer 2 (the location's) and makes it current.
    void LoadScreen(const std::string& ctrls) {
        WriteLayout("screen.xml", ctrls);
        ASSERT_TRUE(Load(2, "screen.xml"));
    }
    template <class T>
    T* Dialog(const char* dialogName) {
        return dynamic_cast<T*>(Top(2, dialogName));
    }
    void Timer1(float seconds) { engine->Timer_SetDelta(seconds, 1); }
    // One frame of a dialog: the layout's input pass, then its update, `seconds` on both clocks.
    void Frame(CXDialog* dialog, float seconds) {
        Timer1(seconds);
        dialog->UpdateInput(seconds);
        if (dialog->IsVisible() && dialog->IsEnabled()) dialog->Update(seconds);
        Timer1(0);
    }

    TGameParams savedParams;
    guitest::FakeSounds sounds;
    FakeParticles particles;
    FakeMovieService movies;
};
