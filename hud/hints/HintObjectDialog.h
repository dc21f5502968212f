// The sliding hint message "hint_obj_dialog": each use reads a small file (picture, the place
// outside the view it comes from, the place it rests at, the speed, the texts), slides in, rests
// for a time that grows with the length of the text picked at random, and slides out again.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/HintRecords.h"
#include "gui/XDialog.h"

class ResourceManager;
class Sprite;

class CHintObjectDialog : public CXDialog {
public:
    enum SlideState { Idle = 0, SlidingIn = 1, Resting = 2, SlidingOut = 3 };

    // The record of the last file read, with what it brings at run time.
    struct Desc {
        TDialogHintObj record;
        std::unique_ptr<ResourceManager> resources;
        Sprite* backSprite = nullptr;           // "Sprite_Back", not owned
        std::vector<std::string> secondParts;   // the text after "|" of each text (read, unused)
    };

    CHintObjectDialog();
    ~CHintObjectDialog() override;

    bool LoadParams() override;
    void UpdateTransition(float dt) override;
    void Show() override;
    bool IsModeless() override { return true; }
    bool PlaysSplashSound() override { return false; }

    // Reads the message file and prepares the message; false (nothing changed but the text lists)
    // when the file cannot be read or has no "Desc".
    bool LoadFromFile(const std::string& file);
    // "time_view" from the length of a non-empty text.
    void SetTimeByText(const std::wstring& text);
    // The custom text places of a "data_file" (inside the game folder); a missing file leaves none.
    void ReadCustomTextPositions(const std::string& file);

    Desc m_Desc;
    int m_nSlideState = Idle;
    float m_fViewTimer = 0.0f;
    bool m_bMouseWasDown = false;
    std::map<int, engVector> m_mapCustomTextPositions;  // by line count (read, unused)
    engVector m_vPositionOffset;

private:
    void PlaceText();
    // One slide step toward the point; true on arrival (at once for a speed of 0 or less).
    bool SlideTowards(const engVector& target, float dt);
};
