// A small world for match-3 board tests: a fresh folder with one strip of piece pictures and its
// animations, real match-3 pieces (world-object kind 2) made in a fake game's registry entry, a
// current player whose difficulty the test sets, and a board built from rows of kind digits and
// rows of piece letters, with its new pieces recorded, its random numbers scripted and layer 2 of the
// interface loadable for the splashes and controls it looks for.
#pragma once
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CoreEngine.h"
#include "engine/gfx/RecordingDevice.h"
#include "hud/hints/TutorialDialog.h"
#include "minigames/match3/Match3Board.h"
#include "tests/support/Match3BoardFrame.h"
#include "flow/GuiLookup.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/media/res_test_fixture.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/FakeProfiles.h"
#include "world/AnimationManager.h"
#include "world/Match3WorldObject.h"
#include "world/ObjectLoading.h"
#include "world/WorldObjectRegistry.h"

// The board with the new pieces it makes recorded, its random numbers scripted (each draw takes
// the next scripted value, clamped into its range; the engine's once the script runs out) and
// what it gives its game recorded.
class RecordingBoard : public CMatch3Board {
public:
    using CMatch3Board::CMatch3Board;
    using CMatch3Board::RemoveCell;

    CMatch3WorldObject* SpawnPiece(int cell, const std::string& type) override {
        spawns.emplace_back(cell, type);
        return CMatch3Board::SpawnPiece(cell, type);
    }
    void GiveInventoryObject(const std::string& name, const engVector& from) override {
        given.emplace_back(name, from);
    }
    int RandomInt(int low, int high) const override {
        if (scriptedInts.empty()) return CMatch3Board::RandomInt(low, high);
        const int value = scriptedInts.front();
        scriptedInts.erase(scriptedInts.begin());
        return std::clamp(value, low, high);
    }
    float RandomFloat(float low, float high) const override {
        if (scriptedFloats.empty()) return CMatch3Board::RandomFloat(low, high);
        const float value = scriptedFloats.front();
        scriptedFloats.erase(scriptedFloats.begin());
        return std::clamp(value, std::min(low, high), std::max(low, high));
    }
    void ShowTutorialPage(CXDialog& dialog, int modeNumber) override {
        tutorialPages.push_back(modeNumber);
        CMatch3Board::ShowTutorialPage(dialog, modeNumber);
    }

    std::vector<std::pair<int, std::string>> spawns;
    std::vector<std::pair<std::string, engVector>> given;
    std::vector<int> tutorialPages;
    mutable std::vector<int> scriptedInts;
    mutable std::vector<float> scriptedFloats;
};

// A dialog that counts how often it was asked to show.
struct CountingDialog : CXDialog {
    void Show() override {
        ++shows;
        CXDialog::Show();
    }
    int shows = 0;
};
inline CBaseGui* Match3TestControlByClass(const char* className) {
    if (className && std::string(className) == "CountingDialog") return new CountingDialog();
    if (className && std::string(className) == "CTutorialDialog") return new CTutorialDialog();
    return guitest::MakeTestByClass(className);
}

struct Match3BoardFixture : ResFixture {
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kCell = 40.0f;
    static constexpr float kLeft = 100.0f, kTop = 100.0f;

    void SetUp() override {
        ResFixture::SetUp();
        SetCoreEngine(engine);
        device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
        // One strip, one 16-pixel frame per look, so a drawn piece tells its look by its texture.
        WritePng("Textures/pieces.png", 64, 16);
        Write("pieces.res",
              "Texture strip { filename = \"Textures/pieces.png\" }\n"
              "Animation base { texture = strip rect = 0, 0, 16, 16 frames = 1 fps = 10 mode = LOOP }\n"
              "Animation sel { texture = strip rect = 16, 0, 16, 16 frames = 1 fps = 10 mode = LOOP }\n"
              "Animation over { texture = strip rect = 32, 0, 16, 16 frames = 1 fps = 10 mode = LOOP }\n"
              "Animation gone { texture = strip rect = 48, 0, 16, 16 frames = 1 fps = 10 mode = NOLOOP }\n");
        std::string list = "<Animations>";
        for (const char* name : {"base", "sel", "over", "gone"}) {
            Write(std::string(name) + ".xml", std::string("<Animation><Resource path=\"pieces.res\"><part><name>") +
                                                  name + "</name></part></Resource></Animation>");
            list += std::string("<Animation><name>") + name + "</name><path>" + name + ".xml</path></Animation>";
        }
        Write("list.xml", list + "</Animations>");
        ASSERT_TRUE(GetAnimationManager().LoadAnimationList("list.xml"));
        ClearWorldObjectKinds();
        RegisterMatch3WorldObjectKind();
        registry.RegisterGame(0, 0, 1024, 768, &game);
        for (const char* type : {"red", "green", "blue", "yellow", "purple"}) Declare(type);
        Declare("stone").wall = true;
        Declare("faller").fallen_down = true;
        Declare("relic").artefact = true;
        Declare("twin").mutex = 3;
        profiles.current = &player;
        board = std::make_unique<RecordingBoard>(&game);
    }
    void TearDown() override {
        if (screenLoaded) ResetGuiManagerForTest();
        board.reset();
        registry.ReleaseAll();
        registry.ReleaseLocationData();
        registry.descriptionsByName.clear();
        GetAnimationManager().UnloadAll();
        ClearWorldObjectKinds();
        SetCoreEngine(nullptr);
        ResFixture::TearDown();
    }

    // Layer 2 of the interface (the location's) with the "ctrl" entries (tests/gui/GuiTestSupport.h
    // makes "TestControl" and "TestDialog"; "CountingDialog" counts its showings).
    void LoadScreen(const std::string& ctrls) {
        GetGuiManager().SetControlMaker({Match3TestControlByClass, guitest::MakeTestByType});
        Write("gui.res", "; nothing declared\n");
        Write("screen.xml", "<gui name=\"t\"><Resources>gui.res</Resources><pos x=\"0\" y=\"0\"/><ctrls>" + ctrls +
                                "</ctrls></gui>");
        GetGuiManager().currentLayer = 2;
        ASSERT_TRUE(GetGuiManager().LoadInterfaceFile(2, "screen.xml"));
        ClearGuiObjectCache();
        screenLoaded = true;
    }
    template <class T>
    T* Control(const char* name) {
        return dynamic_cast<T*>(GetGuiManager().FindControl(2, name));
    }

    // A piece type known to the registry, with a look per mode the board uses.
    THidingObjectDesc& Declare(const std::string& type) {
        auto entry = std::make_shared<WorldObjectDescEntry>();
        entry->description = std::make_unique<THidingObjectDesc>();
        THidingObjectDesc& desc = *entry->description;
        desc.name = desc.type = type;
        desc.animation_descs = {{"base_default", {"base"}, {}}, {"base_block", {"base"}, {}},
                                {"base_block_no_image", {"base"}, {}}, {"selected", {"sel"}, {}},
                                {"over", {"over"}, {}}, {"blocked_free", {"base"}, {}},
                                {"blocked_no_image_free", {"base"}, {}}, {"accepted", {"gone"}, {}}};
        registry.descriptionsByName.emplace(type, entry);
        return desc;
    }

    // A description of rows of kind digits (each digit a cell); the other matrices, when given,
    // are rows of the same shape.
    static TWordsDesc Words(const std::vector<std::string>& kinds, const std::vector<std::string>& hits = {}) {
        TWordsDesc words;
        words.height = static_cast<int>(kinds.size());
        words.width = kinds.empty() ? 0 : static_cast<int>(kinds[0].size());
        words.width_segment = words.height_segment = static_cast<int>(kCell);
        words.Puzzle.field_data.position = {kLeft, kTop};
        words.words = Spaced(kinds);
        words.iterations_matrix = Spaced(hits);
        words.min_time_limit = words.max_time_limit = 1000;  // no idle looks while a test runs
        // No divider, hint, timed spawn or reload unless a test asks for one.
        words.divide_min_lim = words.divide_max_lim = 1000;
        words.prompt_time_min_limit = words.prompt_time_max_limit = 1000;
        words.time_spawn_period = 1000;
        words.random_objects = {"red", "green", "blue", "yellow", "purple", "stone", "faller", "relic", "twin"};
        return words;
    }
    // The rows' characters, one blank between two.
    static std::string Spaced(const std::vector<std::string>& rows) {
        std::string text;
        for (const std::string& row : rows)
            for (char c : row) {
                if (!text.empty()) text += ' ';
                text += c;
            }
        return text;
    }

    // Places pieces by letter: R G B Y P the five colours, S stone, F faller, A relic, T twin,
    // '.' no piece.
    void Fill(const std::vector<std::string>& rows) {
        static const std::pair<char, const char*> kTypes[] = {{'R', "red"},   {'G', "green"},  {'B', "blue"},
                                                              {'Y', "yellow"}, {'P', "purple"}, {'S', "stone"},
                                                              {'F', "faller"}, {'A', "relic"},  {'T', "twin"}};
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
                for (const auto& [letter, type] : kTypes)
                    if (rows[r][c] == letter) ASSERT_NE(board->PlacePiece(type, board->IndexOf(c, r)), nullptr) << type;
    }
    // A fresh board of those kinds and pieces.
    void Build(const std::vector<std::string>& kinds, const std::vector<std::string>& pieces,
               const std::vector<std::string>& hits = {}) {
        board = std::make_unique<RecordingBoard>(&game);
        board->InitFromWords(Words(kinds, hits));
        Fill(pieces);
    }

    // The letters of the board's pieces, row by row ('.' for none).
    std::vector<std::string> Pieces() const {
        static const char kLetters[] = "RGBYPSFAT";
        std::vector<std::string> rows;
        for (int r = 0; r < board->Height(); ++r) {
            std::string row;
            for (int c = 0; c < board->Width(); ++c) {
                CMatch3WorldObject* piece = board->GetPieceAt(board->IndexOf(c, r));
                row += !piece ? '.' : piece->colour >= 0 && piece->colour < 9 ? kLetters[piece->colour] : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
    CMatch3WorldObject* At(int c, int r) const { return board->GetPieceAt(board->IndexOf(c, r)); }
    // The centre of a cell on screen, in design coordinates.
    engVector Centre(int c, int r) const { return board->CellCentre(board->IndexOf(c, r)); }

    // One frame of the board with the mouse at the point.
    void Frame(const engVector& mouse, bool down) { RunMatch3BoardFrame(*board, kFrame, {mouse, down}); }
    void Frames(int n, const engVector& mouse, bool down) {
        for (int i = 0; i < n; ++i) Frame(mouse, down);
    }
    // A press and release on one cell, with a frame of rest before and after.
    void Click(int c, int r) {
        Frame(Centre(c, r), false);
        Frame(Centre(c, r), true);
        Frame(Centre(c, r), true);
        Frame(Centre(c, r), false);
    }
    // A swap by click, click, then frames until the swap (and a return) has ended.
    void ClickSwap(int c1, int r1, int c2, int r2) {
        Click(c1, r1);
        Click(c2, r2);
        for (int i = 0; i < 600 && !board->IsBoardIdle(); ++i) Frame(Centre(c2, r2), false);
    }
    int Sounds(const std::string& name) const {
        int n = 0;
        for (const auto& channel : sound.channels) n += channel->name == name;
        return n;
    }

    // The texture x of the one textured quad a piece draws (its look's frame).
    float DrawnFrameX(CMatch3WorldObject* piece) {
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        piece->Render();
        engine->Gfx_EndScene();
        for (const RecordedDraw& draw : device->draws)
            if (draw.call.texture != 0 && draw.vertices.size() >= 4) {
                float left = 1.0f;
                for (size_t k = 0; k < 4; ++k) left = std::min(left, draw.vertices[k].tx);
                return left * 64.0f;
            }
        return -1.0f;
    }

    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    RecordingDevice* device = nullptr;
    FakeGame game;
    FakeSoundService sound;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner player;
    std::unique_ptr<RecordingBoard> board;
    bool screenLoaded = false;
};
