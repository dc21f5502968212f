// What the notepad tests share: the dialog fixture with a real profile (its saved game gives the
// found pages and entries), a resource script of small pictures, the notepad files written by the
// test, and the notepad and dossier pop-up read from a location layout.
#pragma once
#include <string>
#include <vector>

#include "dialogs/DossierDialog.h"
#include "dialogs/GlobalHelpDialog.h"
#include "engine/resources/ResourceManager.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "tests/dialogs/PlayerDialogsFixture.h"
#include "tests/support/FakeMedia.h"

struct NotepadFixture : PlayerDialogsFixture {
    void SetUp() override {
        PlayerDialogsFixture::SetUp();
        WritePng("note/pic.png", 8, 8);
        std::string script = "Texture tex_pic { filename = \"note/pic.png\" }\n";
        for (const char* name : {"page_a", "page_b", "page_c", "blocked", "active", "dlg_a", "dlg_b", "seen", "unseen"})
            script += std::string("Sprite ") + name + " { texture = tex_pic rect = 0, 0, 8, 8 }\n";
        Write("note/note.res", script);
        profile = GetProfileManager().AddProfile(L"Anna", "Recruit");
        ASSERT_NE(profile, nullptr);
        GetProfileManager().SelectProfile(L"Anna");
    }
    TSaveLocation& Save() { return profile->GetActiveSaveLocation(); }
    std::vector<int>& Ids() { return Save().GetCurrentIdList(); }

    // A pages file of `count` pages, page k showing the sprite "page_a", "page_b", ...
    void WritePages(int count, const std::string& extra = "") {
        std::string body = "<pages><resources>note/note.res</resources>" + extra;
        for (int k = 0; k < count; ++k)
            body += std::string("<page><name>page_") + static_cast<char>('a' + k % 3) + "</name><title>T" +
                    std::to_string(k) + "</title><text>X" + std::to_string(k) + "</text></page>";
        Write("Data/Scripts/Notepad/pages.xml", body + "</pages>");
    }
    // A dossier file of the names, each with "blocked" and "active" pictures.
    void WriteDossiers(const std::vector<std::string>& names, const std::string& extra = "") {
        std::string body = "<Dossiers><resources>note/note.res</resources>" + extra;
        for (const std::string& name : names)
            body += "<Dossier><name>" + name + "</name><sprite_block>blocked</sprite_block><sprite_active>active"
                    "</sprite_active><title>title_" + name + "</title></Dossier>";
        Write("Data/Scripts/Notepad/dossier.xml", body + "</Dossiers>");
    }
    // The notepad with the usual children and the dialog's own keys, in the location's layout.
    CGlobalHelpDialog* LoadNotepad(const std::string& keys = "", const std::string& extraKids = "") {
        WriteLayout("notepad_kids.xml",
                    Ctrl("BgBackGround", "<type>BackGround</type><id>1</id>", "CBackGround") +
                        Ctrl("MainBackGround", "<type>BackGround</type><id>2</id><pos x=\"10\" y=\"20\"/>", "CBackGround") +
                        Ctrl("button_next", "<type>Button</type><id>3</id>", "CButton") +
                        Ctrl("button_prev", "<type>Button</type><id>4</id>", "CButton") +
                        Ctrl("button_ok", "<type>Button</type><id>5</id>", "CButton") +
                        Ctrl("Text_Field", "<type>Text</type><id>6</id><default_text>%d / %d</default_text>", "CText") +
                        Ctrl("title", "<type>Text</type><id>7</id>", "CText") +
                        Ctrl("dossier_title", "<type>Text</type><id>8</id>", "CText") + extraKids);
        LoadScreen(Ctrl("notepad_dialog",
                        "<type>Dialog</type><visible>0</visible><pos x=\"100\" y=\"50\"/><blackout>0</blackout>"
                        "<title_notepad>title</title_notepad><title_dossier>dossier_title</title_dossier>" +
                            keys + "<ext_path>notepad_kids.xml</ext_path>",
                        "CGlobalHelpDialog") +
                   extraScreen);
        return Dialog<CGlobalHelpDialog>("notepad_dialog");
    }
    void Click(CXDialog* dialog, const char* control) {
        GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(dialog->GetControl(control)));
    }
    // One frame on both the dialog's clock and the frame clock the page turn lock falls with.
    void Step(CXDialog* dialog, float seconds) {
        engine->Timer_SetDelta(seconds, 0);
        Frame(dialog, seconds);
        engine->Timer_SetDelta(0, 0);
    }
    std::wstring TextOf(CXDialog* dialog, const char* control) { return dialog->GetControl(control)->text; }
    Sprite* Picture(CXDialog* dialog) { return dialog->GetControl("MainBackGround")->GetCurrentFrameSprite(); }

    Profile* profile = nullptr;
    FakeAnimations animations;
    std::string extraScreen;  // more controls of the location layout
};
