// The light beams reflected by turning mirrors onto targets (type 183): sources ("mutex" 30) send
// beams that mirrors ("mutex" 10) reflect, traced anew every update; targets ("mutex" 20) of the
// beam's colour light up. Mirrors turn by dragging, by click steps or slide along curved paths;
// held rotation buttons ("mutex" 50) turn other sprites. Solved when every target is lit (or exactly
// the listed ones); the field is drawn in the interface pass. The state text holds every angle.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;

class CLaser_2 : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kDragging = 2, kSliding = 5, kStepping = 6, kSolvedWait = 9, kSolved = 10,
                         kSkipping = 11;
    static constexpr int kDecorMutex = 0, kMirrorMutex = 10, kTargetMutex = 20, kSourceMutex = 30,
                         kButtonMutex = 50;
    // Pieces traced per source before the last, untraced one; the length of every piece as sent.
    static constexpr int kTracedPieces = 10;
    static constexpr float kBeamLength = 1000.0f;
    static constexpr float kSolveDelay = 2.0f;
    // Slide paths longer than this are not evaluated (their weights overflow).
    static constexpr size_t kMostPathPoints = 32;

    // One straight piece of a beam; `from` is never hit by the piece.
    struct BeamSegment {
        engVector start, end;
        float angle = 0.0f;
        TSpriteStates* from = nullptr;
        int colour = 0;
    };

    ~CLaser_2() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;

    // The mirror's reflecting line (ends in field plus origin) and its normal; false for a sprite
    // that is not a mirror.
    bool GetMirrorLine(const TSpriteStates& sprite, engVector& p1, engVector& p2, engVector& normal) const;
    bool IntersectBorder(const BeamSegment& segment, engVector& hit) const;
    TSpriteStates* FindSpriteUnderMouse(const engVector& point);
    void TraceBeams();
    void TraceSegment(BeamSegment segment, int& depth, std::vector<BeamSegment>& list);
    // Lights and unlights the targets; true when solved.
    bool CheckTargets();

    int m_iState = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::vector<TSpriteStates*> m_Sources;
    std::vector<std::vector<BeamSegment>> m_BeamPaths;
    TSpriteStates* m_pRotationSpt = nullptr;
    engVector m_vGrab;
    float m_fGrabAngle = 0.0f;
    float m_fSolveDelay = kSolveDelay;
    std::vector<TSpriteStates*> m_SkipMirrors;
    bool m_bSkipStarted = false;
    int m_iLitCount = 0;
    IMoviePlayer* m_pFireMovie = nullptr;
    IMoviePlayer* m_pWinMovie = nullptr;
    std::string m_sMirrorPath;
    std::string m_sPrevMirrorPath;
    engVector m_vLastMouse;

private:
    void DestroyTargetMovies();
    void PlaceAtFirstAngles();
    void StepPointer(const engVector& mouse, float dt);
    void StepPlaying(TSpriteStates* hovered, const engVector& mouse, bool held, bool pressed);
    void StepDrag(const engVector& mouse, bool held);
    void StepSlide(const engVector& mouse, bool held);
    // One sprite a path step of `dy` along its "Points"; a path of no height does not move.
    void SlideAlongPath(TSpriteStates& sprite, float dy);
    void StepTurn();
    void StepSkip(float dt);
    void StepMirrorPathSound();
    void UpdateMovies(float dt);
    void RenderTargetMovies();
    void DrawBeams();
    void DrawSpriteOverlay(const TSpriteStates& sprite);
    static bool SwitchOn(const std::string& text) { return !text.empty(); }
};
