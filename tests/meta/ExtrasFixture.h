// What the extras tests share: the game folder's extras files, the global extras manager read from
// them with its profile hooks installed, real profiles in a scratch XDG_DATA_HOME, a location layer
// holding the notice dialog, and the scene kind and loaded location that the program reads, set in
// place (a real scene switch would also send the scene-created event).
#pragma once
#include <string>
#include <vector>

#include "data/LocationRecords.h"
#include "engine/text/Localization.h"
#include "flow/GameStateQueries.h"
#include "flow/SceneManager.h"
#include "meta/MetaClasses.h"
#include "meta/extras/ExtrasManager.h"
#include "player/PlayerHost.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/ScratchPlayerData.h"

struct ExtrasFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        RegisterMetaClasses();
        scratch.Enter(root / "home");
        GetExtrasManager().Reset();
        GetPlayerHost().loadExtrasProfileState = [](Profile& p) { GetExtrasManager().LoadFromProfile(p); };
        GetPlayerHost().storeExtrasProfileState = [](Profile& p) { GetExtrasManager().InitProfile(p); };
        const std::string texts = "<Localization><Element><Token>wall2</Token><Text>A new wallpaper</Text></Element>"
                                  "<Element><Token>empty</Token><Text></Text></Element></Localization>";
        GetLocalization().LoadFromMemory(texts.data(), texts.size(), "texts.xml");
    }
    void TearDown() override {
        GetSceneManager().AdoptCreatingScene(nullptr, 0);
        g_pLoadedLocation = nullptr;
        GetExtrasManager().Reset();
        ResetPlayerHost();
        scratch.Leave();
        GuiFixture::TearDown();
    }

    // main.xml listing one file per group text, each written as "Data/Extra/g<n>.xml".
    void WriteGroups(const std::vector<std::string>& groups) {
        std::string main = "<ExtraGroups>";
        for (size_t i = 0; i < groups.size(); ++i) {
            const std::string path = "Data/Extra/g" + std::to_string(i) + ".xml";
            Write(path, groups[i]);
            main += "<Group path=\"" + path + "\"/>";
        }
        Write("Data/Scripts/Extra/main.xml", main + "</ExtraGroups>");
    }
    // Reads the files, enters the garden's location scene and loads the location layer.
    void StartExtras(const std::string& extraLayout = "") {
        ExtrasManager& extras = GetExtrasManager();
        extras.Init();
        SetSceneKind(kLocationSceneKind);
        loadedLocation.TechName = "garden";
        g_pLoadedLocation = &loadedLocation;
        WriteLayout("notice_kids.xml", Ctrl("text_desc", "<type>Text</type><id>1</id>") +
                                           Ctrl("screen_image", "<type>BackGround</type><id>2</id><pos x=\"10\" y=\"10\"/>"
                                                                "<size x=\"40\" y=\"20\"/>"));
        WriteLayout("screen.xml",
                    Ctrl(ExtrasManager::kNoticeDialog, "<type>Dialog</type><visible>0</visible><ext_path>notice_kids.xml</ext_path>",
                         "CExtraContentOpenedDialog") +
                        extraLayout);
        ASSERT_TRUE(Load(2, "screen.xml"));
    }
    // A selected profile of that name (its extras come from the data).
    Profile* Player(const std::wstring& name) {
        ProfileManager& profiles = GetProfileManager();
        Profile* made = profiles.AddProfile(name, "r");
        profiles.SelectProfile(name);
        return made;
    }
    CXDialog* Notice() { return dynamic_cast<CXDialog*>(Top(2, ExtrasManager::kNoticeDialog)); }
    std::wstring NoticeText() { return Notice()->GetControl("text_desc")->GetText(); }
    static bool ListsPending(const Profile& profile) {
        for (const std::string& text : profile.m_SaveLocation.m_vecExtras)
            if (text.find("pending_opening_ids") != std::string::npos) return true;
        return false;
    }

    // The scene manager's current kind (1 the main menu, 3 a location), without a scene behind it.
    static void SetSceneKind(int kind) { GetSceneManager().AdoptCreatingScene(nullptr, kind); }
    static constexpr int kMenuSceneKind = kMainMenuSceneKind;
    static constexpr int kLocationSceneKind = kHidingObjectsSceneKind;

    ScratchPlayerData scratch;
    TLocation loadedLocation;
};
