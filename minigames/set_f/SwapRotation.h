// Pieces exchanged two at a time with their angles (type 247): a click swaps a piece with its
// partner ("type_no_demo"), or two picked pieces swap, with their linked pieces too; a turning step
// may follow, turning the numbered pieces and moving each to the place of its number. Completed
// groups show their message; solved when every sprite stands home at its angle, or by the clock
// check of the groups' pointers. The game keeps no state text.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/MediaServices.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CSwapRotation : public SetFGame {
public:
    static constexpr int kPhaseTurning = 2, kPhasePartner = 3, kPhaseSelect = 4;
    static constexpr int kImageSelected = 3, kImagePlaced = 4;

    CSwapRotation();
    ~CSwapRotation() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;

    TSpriteStates* FindSpriteUnderPointer(const engVector& pointer);
    void SwapPieces(TSpriteStates* a, TSpriteStates* b);
    bool IsGroupDone(const TSpriteStates* piece);
    engVector FindPlaceOfPaint(int paint, float angle);
    void UpdateMessages();
    bool AllPlaced();
    static bool IsHome(const TSpriteStates& sprite);

    SoundChannelHandle m_CorrectSoundChannel;
    int m_iSelected = 0;
    TSpriteStates* m_pFirst = nullptr;
    TSpriteStates* m_pSecond = nullptr;
    TSpriteStates* m_pLinkedFirst = nullptr;
    TSpriteStates* m_pLinkedSecond = nullptr;
    bool m_bClickDone = false;
    int m_hBackEmitter = -1;
    std::unique_ptr<CTextBox> m_pTextBox;
    std::string m_srMessage;

private:
    void StopCorrectSound();
    void DestroyBackEmitter();
    void StepPartner(TSpriteStates* pointed, bool held, bool pressed);
    void StepSelect(TSpriteStates* pointed, bool held, bool pressed);
    void StepTurning(float dt);
    void StepHoverPlain(TSpriteStates* pointed);
};
