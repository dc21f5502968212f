// The common ground of the template games of the later sets, and the rules they share (cited by
// letter in the games' own files). Each rule says which games keep it and why: a step of the game's
// own description, or a mend of a plain fault, named where the game keeps it.
// (A) The gate, the dialog and the hint button, each as the game's own update gives them:
//     - the gate starts where the game's set-up reads its clock (StampGate), and again where its
//       reset or a dialog's close starts it again; "until N ms have passed" takes input at N ms
//       (InputGateOpen(N)), "more than N ms" at N + 1 (kInputGateMs + 1, or the game's own
//       kGateMs of 101 to 1001). 700 ms unless the game waits otherwise (its own kGateMs, from
//       100 to 1000 ms; "coeff_swap" ms in CLockScreenGame); a gate kept open once passed through
//       the game's resets: LatchedInputAllowed. A game whose clicks alone wait (CEnergyChain_3,
//       COneTouchDraw) runs the rest of its frame, its hint button included, during the gate.
//     - games without a gate never stamp one and take input from their first frame: most of the
//       games of set L, CColorWeb, CHexagonPuzzle, CLinkPointFigureGame, CCircleCombinationGame,
//       CColorGun, CRainbow, CHelperPuzzle, the games of set I without a start time (CClickInOrder,
//       CExposition, CFindSameObjects, CMemory, CPutSpriteInPoint, CRotateObjects, CStateRelation,
//       CControlledMaze, CTransformSprite), CPutSpriteInPoint_2, CFlashlight, CMatchAndClick, the
//       slaloms, CCollectLayers6, CIntersecRaysInPoint, CQuizMinigame_01, CSnakes_2,
//       CTransformSprite_2 (CMakeTheKey and the slaloms wait by their own start delays).
//     - a game's update under an open modal dialog does what it says there: nothing (most games),
//       only the hint button (ModalDialogStops, then StepHintButton; BeginPointerStep does both),
//       or its timed steps first. CLinkPointFigureGame stops there though its update does not say
//       so, and CMaze_3 takes no click there and runs the rest of its update (a mend: the click
//       that closes the dialog would act on the game).
//     - StepHintButton shows 4 while unsolved and 0 once solved, and only where the game's update
//       sets the button: a game whose update does nothing before its gate or under a dialog leaves
//       the button alone in those frames. Every game's end sets 0, whatever its frames did: the
//       family's base end (~CFindWords) sets it, as the games' destructors give it.
//     - sets I to K: the button steps where each game's update sets it (the family's last step in
//       sets I and J runs in gated frames too; an update that ends a gated frame at once, as
//       CPuzzleDisc's, leaves it alone there); CTransformSprite leaves it alone and does nothing
//       under a dialog, CSynonymObject runs only its flight back and match pause there and before
//       the gate, and a CLinkedObjects frame that ends at its state step turns nothing, the button
//       included (each as its update says). A gate kept open through resets
//       (LatchedInputAllowed) is the own "input ready" flag of CCollectLayers, CGatherColumn2,
//       CGatherObjectInCircle and CGameBoxRotate.
// (B) An entry the data lacks reads as none, 0, (0, 0) or empty, and a name resolving to nothing
//     makes its step do nothing, each fault logged once naming the description: the games'
//     failure handling where they give it, else a mend (an index beyond a list or a missing
//     sprite would read outside the data).
// (C) Numbers of the data finite within +-1e7, else the game's default; grids of at most 64 x 64,
//     lists of at most 4096 entries: a mend in every game (the data may hold any text). A grid side
//     valid data reaches is no bound: the grid games of set E (CBubblesSwap, CDragInSlots,
//     CEnergyChain_4, CKnightsMove_3, CSlidePuzzle, CSnakes_2) take 256 a side (kLargestGridSide),
//     CColorflood 4096 cells, and CTagRotate's path grid is as large as its list of ids; and so do
//     the boards whose size the level gives in the other sets (CMoveInPath_7's grid walk,
//     CKnightsMove, the hidden trail's 16384 places, CStateRelation_3's 40 x 30 deal, CRainbow's
//     lattice of 128 rows, the tetris pallets' 65536-cell walks). Each game's own bound is named in
//     its header.
//     In sets I to K the bounds against absurd data, each named where it stands: CBishopsMove's
//     board of 1000 cells a side, CThimbles' 4096 swaps, CCommunicationLink's 16 links a node,
//     CCircleCombinationGame's 1000 shuffles, CCollectLayers' 100 draws of a place,
//     CCollectLayers2's minute of final effect, CLaser's 1024 beams and 1024 corners a beam,
//     CVacuumGun's 4096 items a ring, CVentilators' 1024 streams and minute of steps a frame,
//     CGamePuzzle's 100,000 shuffle pairs, CGameBoxRotate's slowest "step" of 0.001 and
//     CGameRotateDisc's skip turn of 600 s; CGatherColumn2's and CGameMatch3FromHidden's boards keep
//     the 64 a side above.
// (D) A speed, rate or step below 0 or no number reads as 0, and a motion the game waits for with
//     no speed ends at once on its target with one log line: a mend wherever a game waits on a
//     motion (a speed of 0 would hold it for ever). A speed a game hands on times dt to a step that
//     takes the frame time again moves by speed x dt x frame time (TimesFrame): the games' own
//     steps (CSynonymObject, CGatherObjectInCircle, CWeigher, CTetrisFromFigure, CFillingPot,
//     CGamePuzzle, CGameNewTag, CGameCombinationLock, CLaser_2). Where a negative value is no speed
//     the game waits on but a step, the step is taken as the game's own words give it (CShield's
//     "pause_time", CMaze's slider "speed", CTable's "step"); kept as a mend where a motion waited
//     on would go away for ever (CDoorAdel, CDoorGarden, CLift, COpenDoorGame, CGears' skip,
//     CShield's settle and skip, CSwapCounters, CStrangePuzzleGame). In set G and H a speed below 0
//     runs backwards as the words give it where nothing waits on the motion (CMatchAndClick's belt,
//     CPopBubbles' cat, the walkers of CDarklabyrinth and Clabyrinth, CTabletop's ball, COwl's fade
//     and edge area, CSpriteOnTheWay's drag, CSlalom's obstacles, CRotationAround_11's obstacles,
//     CRotationAround_12's parts, CRotationAround7's pushers); kept as a mend where the game waits
//     on it (the turns, flights, slides and scrolls of CCollectSprites, CCollectSprites_2,
//     CRotationAround15, CFindStep, CSetCombinations, COwl's lens, CFlashlight, CClock2,
//     CPopBubbles' scroll, CSlalom_2's scroll, CRotationAround7, EnergyChain2 and the sliding pieces
//     of CMovingLocks and CLockpick).
//     In set E kept as mends where the game waits on the motion (each named where it stands):
//     CAlchemy's shift and page fade, CClickOnSprite's fade, CCollectFlower_5's turn, petals and
//     curve, CColorflood's, CMoveHexagon's and CZenCheckers_2's "steam_time", CDragInSlots' flight,
//     EnergyChain_5's turn, CFindPair2's growth, the hexagon boards' turns and pieces, CJackFind's
//     shuffle, CKnightsMove_3's knight, CSlidePuzzle's closing, CZenCheckers_2's slide and skip;
//     CBubblesSwap's shot of a negative "speed" flies backwards as its words give it, and only one
//     of no speed misses at once.
//     In set D kept as a mend: CMoveInPath_7's piece (the buttons wait on its move).
//     In set I kept as mends where the game waits on the motion (each named where it stands): the
//     moves and returns of CBishopsMove and CKnightsMove_2, CControlledMaze_2's tokens,
//     CStrangePuzzleGame_3's and CFindSameObjects' flights, CFresco's tiles, CLenses' lenses,
//     CGameCombinationLock4's parts, CGameCombinationLock_3's bolts, the turns of CRotationAround5,
//     CRotateObject and CTransformSprite, the swaps of CSwapObject_5 and CSwapObject_4 (and the
//     latter's solving), CMoveInPath's moves and skip, CControlledMaze's skip, CHanoiTower's
//     solving, CHeightControl2's skip, CRotationAround4's sockets, CAbacus' rods, CMemory's fade
//     (at 800 below 0), the "step" read as 1 of CThimbles, CHalfSwap, CRotationAround2 and
//     CRotationAround3, CSwapObject_3's turn and swap, and the flower discs' turns and exchanges
//     (CCollectFlower_2, CCollectFlower_3, through the flower base). Below 0 as the words give it,
//     nothing waiting: CRotationAround4's run, CCatchNumber's runner, CMoveWind's fans, the
//     pieces CSwapObject_4 turns with the selected one ("pause_time" as it is) and
//     CGameCombinationLock_5's hover fade (away from its "min_length", which is not clamped).
//     In set J kept as mends where the game waits (named where they stand): the glides, flights and
//     swaps of CGatherColumn2, CLinkedObjects, CCollectorPuzzle2, CCollectLayers, CSwapObject_2,
//     CLabirint, CCommunicationLink, CSynonymObject and CWeigher, CFillingPot's exchange and fill,
//     CEqualDiameters' turns and balls, CGatherObjectInCircle's ring and radii, CVacuumGun's
//     flights, CTetrisFromFigure's fall and pallets, and the settles of CPuzzleDisc,
//     CTurnGeneralParts, CFoldSumOnDisc and CCircleCombinationGame, and CBasRelief2's turn, skip
//     and step beyond a turn (each would run round for ever). Below 0 as the words give it:
//     CVacuumGun's rings, CColorGun's shots, CVentilators' streams, CLaser's beams and CRainbow's
//     ball waits.
//     In set K kept as mends where the game waits (named where they stand): CStrangePuzzleGame_2's
//     glide back, CGameRotateDisc's settle, button turns and skip, CGameRotationAround's moves and
//     auto-play, CardTableGame's exchange, card phases and moves (CGameCard, CGameCard_2), the tiles
//     of CGamePuzzle and CGameNewTag, CGameBoxRotate's lift, CGameGatherColumn's swap, handle
//     turn and skip move, CGameCombinationLock's fade, CGameSprings' swap and release,
//     CGameSwapObject's flight that no longer moves, CGamePutInPlace's walk, CMotionElement's
//     moves, curves and turns, and CGameCombinationLock_2's buttons below 0 and handle return. Below 0 as the words give it: CGameMirror's beam, CGameSwapObject's slower flight and
//     CGameSprings' "min_length".
//     The bases that carry other games: CShowDoubleImage's turning fade runs at its "step" as given
//     (nothing waits on it: at 0 the card holds its back, below 0 it fades the other way), while its
//     reshuffle, the flower base's turns, exchanges and curve progress (CCollectFlower) and
//     CStrangePuzzleGame's return and skip keep their landings as mends (the game waits on each);
//     CPressButtonsGame's flash steps run at their own 500 a second, so never land.
//     The shared bodies: SlideSpriteToTarget's landing of a slide with no speed is a mend (every
//     caller waits on the slide), its slowest speed of a thousandth a guard against absurd data;
//     StepTowards takes a step of 0 as a frame of no time (nothing moves) and one below 0 as
//     arrived (a mend: the angle would move away for ever while the settle waits on it).
// (E) A skip that cannot play itself out sets the completion flag, with one log line
//     (SolveForMissingData): a mend where the data lacks what the skip waits for (a
//     demonstration that runs out, a skip naming no object), the skip would never end.
//     In sets I to K: CThimbles' skip without a ball, and CMotionElement's demonstration that runs
//     out, names no element or finds no free cell.
// (F) A save that first finishes a move: the games whose SaveState steps a running move to its
//     end (the convention of sets F and G, and each later game that says so). The settle ends
//     within 6000 steps of 0.01 s and passes the gate and an open dialog: the bound the games
//     leave to the implementer, and a mend where a settle runs an update that does nothing under
//     a dialog or before the gate (CGameRotationAround: its loop would never end). Kept as mends
//     where the save says nothing of a move: CRotationAround3 and CRotationAround5 (pieces saved
//     mid-turn would stand off their places for good), and CGameGatherColumn's running swap saved
//     on its targets (a target of (0, 0) would save a piece half way).
//     In set I as the saves say: CControlledMaze_2 (a walking token on its path's end),
//     CRotateObject, CSwapObject_4, CAbacus, CFresco, CGameCombinationLock_3 (its bolts on their
//     targets) and the flower discs (CCollectFlower_2, CCollectFlower_3). In set K as the saves say:
//     CGamePutInPlace's walk and CGameMatch3FromHidden's board; kept as a mend in CGameCard_2's
//     shuffle (cards saved on their way would stay between places for good).
// (G) A restored text is read up to the game's own counts, and one that does not parse changes
//     nothing: the games' LoadState steps, and a mend where a text holds more than the game.
// (H) Dialogs are found once by name in the game screen's layout, and their close (GUI message 9)
//     is heard by a listener that goes with the game: the games' own look-ups and listeners.
// (I) Emitters, movies, channels and listeners die with the game, and time and chance come from
//     the engine's clock and generator: the games' destructors, and the engine's services.
//     CExchangeMirror's end leaves its tiles' running movies to the movie manager, as its end says;
//     CTrueClick's item movies go by their players (a mend: gone by name, another item of that movie
//     would keep a freed player).
// (J) Drawing in white at the game's alpha (DrawColour) unless the game gives another colour: the
//     games' own draws. CLocker's count and COpenSafeGame's over images take their own colours.
//     In sets I to K every game draws so (the family's drawing of sets I and J, and each set K
//     game's own draw), but for CPuzzleAround's glow ("color_cast"), CEnterCode's display text (its
//     font's colour at the game's alpha) and CColorGun's sprites and shots (the lower of their own
//     alpha and the game's), and CHanoiTower's move counter (its font's own colour at full alpha).
//     The shared move counter (DrawCountText) takes each caller's colour and scale, and puts the
//     font's scale back after it (a mend: the font is shared with every later text).
// (K) A game without a state text of its own gives no state text and refuses every restore: the
//     games whose SaveState gives none (none in sets I to K: each writes a text, as its save says).
// (L) A game's file-local names carry its name, and bodies several games share live in this
//     folder: how the sets are built, no game's rule.
// (M) The field's mini-window step (CFieldMiniGame::Update: the skip offer, the flights, the object
//     phase, the carried object sent back) runs only where the game's update gives it: in the games
//     whose updates begin with the template's own update (the snakes 524, the crystal lattice 84
//     (CRainbow), the number discs 86 (CCircleCombinationGame), the helper puzzle (CHelperPuzzle)
//     and the set L games that call
//     CTemplateMiniGame::Update). The template games whose updates replace the base update
//     leave it out (each set's window_step_test lists them): the control centre shows the window's
//     close and skip buttons at the start, charges the skip and closes the window on the
//     completion flag.
//     A field game reopened once completed runs the field set-up alone (CFieldMiniGame::Reinit),
//     not its own set-up again.
//     Kept as a mend in CGamePuzzle: its completion test reads the deal, so a deal complete at
//     set-up (one tile, or a solved deal restored) makes the restore open the object phase, and
//     without the step that closes it the window would never close.
// (N) A look-up of the pointer less the field origin (the screen-point look-ups) hands the pointer
//     to the hit test as it is: a mend in every game whose update names one (CCombinationLock_8,
//     CAssembleFigure, CClickSameSprites, CAssembleWords, CRotationAroud_10, CWaterFlow,
//     CSwapSprites_1, CSpeedControl_1, CAssembleWords_2, CCasket, CScheduleFilm, CAccordion,
//     CPuzzleDisc, CTurnGeneralParts). The hit test places each picture at the field origin plus its
//     place, so the pointer less the origin would miss every sprite by one origin: in a field of an
//     origin nothing could be clicked where it is drawn.
//     The same mend in set E: CBubblesSwap, CEnergyChain_4, CKnightsMove_3, CStateRelation5,
//     COneTouchDraw_2, CRotationAround_20.
// (O) The field origin (m_vFieldOrigin) is added where a game's own steps add it: the games of set L
//     draw their sprites at their places plus the origin, and take it off the pointer in their
//     look-ups, drags and locks, as each step says (CLocker's count, CStrangePuzzleGame's names and
//     CShield's labels stand without it). Kept as mends in CShield: the dial's turn is measured about
//     the dial plus the origin, and the handle movies are drawn plus the origin, where their bar is
//     drawn (without it the dial would turn about another centre and the movies stand one origin
//     away from their bars). In set G the roads and obstacles of the slaloms stand at the tracks'
//     own points. Kept as mends where the game's steps put one thing in two frames (the thing drawn
//     plus the origin, its effect or its input without): CPopBubbles' cat movie, CSpriteOnTheWay's
//     drag and hit tests, CSlalom's click and CSlalom_2's hit movie, CLockpick's lever, COwl's edge
//     area, CDarklabyrinth's click, CRotationAround_13's drag centre, CRotationAround_11's dial and
//     CSteamControl_2's puffs (each would act or stand one origin away from the thing it belongs to).
//     In set E, on the screen as their steps say: the boards of CColorflood ("arroy_pos"),
//     CKnightsMove_3, CEnergyChain_4 and CDragInSlots ("border_local_position"), EnergyChain_5's
//     movies ("particle_fx_delta"), CLockScreenGame's pointer sprite, CDragInSequence's sprites (its
//     hit test takes the pointer plus the origin), CSlidePuzzle's movies of removed tiles,
//     COneTouchDraw_2's points; in field terms CMoveHexagon's stored skip clicks ("final_cells") and
//     CSnakes_2's grid ("gun_delta_pos_kernel"). Kept as mends where the steps put one thing in two
//     frames: CCollectFlower_5's movies and CQuicklyPress's beams (laid about sprites placed in field
//     terms, they would stand one origin away from them) and CTransformSprite_2's turn of a target
//     (about its drawn place, or it could not be clicked where it is drawn).
//     The template games of sets B to D add it as their steps say: CSwapTiles (sprites, movie and
//     clip), CTrueClick3 (places and their marks), CParticlesSwitch and CMoveInPath_7 (sprites);
//     kept as mends in CSwapTiles' debug dot and CMaskConnect's pointer sprite and link hint (each
//     would stand one origin away from what it marks).
//     In sets I and J the family's draw places every sprite at the origin plus its place, and its
//     shared hit tests take the pointer as it is against the origin plus each place; beyond that,
//     as each game's steps say. Set I: the carried piece at the pointer less the origin in
//     CRotateObjects, CStrangePuzzleGame_3, CHanoiTower and CControlledMaze, CBishopsMove's cells
//     in field terms, CControlledMaze's nodes on the screen (the data's points plus the origin) and
//     its ball drawn without it, CEnterCode's "steam_position" and loop movie without it,
//     CGameConnectRope_2's play rectangle and CHeightControl2's clip rectangle plus it
//     (CHeightControl2's texts without), CFindSameObjects' trails and hint points in field terms,
//     CThimbles' movie at "fire_position" itself, CTransformSprite's working area ("points" plus
//     the origin, tested against the pointer less it), the effects of CMemory, CLenses, CMoveWind
//     and CKnightsMove_2 at the origin plus the place and "particle_fx_delta", those of
//     CGameCombinationLock4 and CTrueClick at the origin plus "back_fx_pos", CStateRelation's total
//     at the origin plus "fire_position", and the movies of CPuzzleAround and CSwapObject_4 plus
//     the origin. Kept as mends: CRotationAround4's failure effect at the origin plus the spinner's
//     place (the spinner is drawn there), and CExposition's stage places and return point in the
//     frame of the positions (with the origin added the object would stand one origin off and its
//     stage never end).
//     Set J: the cells of CGatherColumn2 and the grid of CLaser found from the pointer less the
//     origin and their corners, CKnightsMove's board at the origin plus "border_local_position",
//     the field rectangles of CVentilators and CLaser plus the origin, CLinkedObjects' counts at
//     "final_cells" plus it, CCollectLayers2's final effect at "back_fx_pos" plus it, and plus it
//     CSynonymObject's effect, CFillingPot's liquid and movies, CVacuumGun's aim and rings,
//     CColorGun's shots, hit tests and countdown, CVentilators' streams, CLaser's beams and
//     CRainbow's lattice, sticks and start movie; CBasRelief2's sprite 123 is drawn last without it.
//     In set K, as each game's steps say, plus the origin: CHelperPuzzle's tray clip and border
//     sprite, CGameMatch3FromHidden's board and lamps, CGamePuzzle's grid ("back_position"),
//     CGameMirror's beam field and head, CGameRotateDisc's drag centre, CLinkPointGame's figures
//     (saved less it) and CGameGatherColumn's debug points; CHexagonPuzzle adds it to its chips, the
//     chip in flight and its conversion movies, not to its board, counts and emitters. Kept as
//     mends where the steps put one thing in two frames: CMotionElement's labels and
//     CGamePutInPlace's walk-end effect and labels (their pieces are drawn plus the origin), and
//     CColorWeb's slot points and the pointer that carries a piece, kept in field terms with its
//     pieces (with the origin added, as its steps read them, every piece would stand one origin
//     away from its slot).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "game/minigames/TemplateMiniGame.h"

class CBaseGui;
class CParticleHint;

class SetTemplateGame : public CTemplateMiniGame {
public:
    SetTemplateGame();
    ~SetTemplateGame() override;

    // (K): no state text and a restore that answers false; solved is the completion flag.
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool IsSolved() override { return GetIsComplete(); }
    // Whether the game's own match-3 board has ended: true for every game without such a board (the
    // games' own hints run only while it holds).
    virtual bool IsMatch3Finished() const { return true; }

    // ---- (A) the gate, the modal stop and the hint button ----
    static constexpr uint32_t kInputGateMs = 700;
    // No gate: the games whose input waits for nothing but a modal dialog.
    static constexpr uint32_t kNoInputGate = 0;
    // The gate's start: the engine clock now.
    void StampGate();
    // True once `gateMs` have passed since StampGate (at once when it never ran), and always while
    // a save settles the game.
    bool InputGateOpen(uint32_t gateMs = kInputGateMs) const;
    // The gate open and no modal dialog over the game (always while settling).
    bool InputAllowed(uint32_t gateMs = kInputGateMs) const;
    // True while a modal dialog is open and the game is not settling.
    bool ModalDialogStops() const;
    // The hint button: 0 when the completion flag is set, else 4 (every game's end sets 0 through
    // the family's base end).
    void StepHintButton();
    // The start of an update that reads the pointer: under a modal dialog only the hint button
    // steps, before the gate opens nothing (both answer false); else `pointer` is the pointer's
    // place and the answer true.
    bool BeginPointerStep(engVector& pointer, uint32_t gateMs = kInputGateMs);

    // ---- (B) and (C): the data ----
    static constexpr double kLargestNumber = 1.0e7;
    static constexpr int kMostGridSide = 64;
    // A side far above any board a game's data sizes (256 cells across a 1024-pixel field would be
    // 4 pixels each): the bound against absurd sizes, where each frame walks the cells once.
    static constexpr int kLargestGridSide = 256;
    static constexpr size_t kMostListItems = 4096;
    // One log line naming the description and the fault; the same fault is logged once per game.
    void NoteBadData(const std::string& what);
    // A number of the data as C atof reads it; no finite number within +-1e7 reads as `fallback`.
    static float NumberOf(const std::string& text, float fallback = 0.0f);
    // A float of the data: itself when finite within +-1e7, else `fallback`.
    static float Finite(float value, float fallback = 0.0f);
    // A count of the data held to [0, most].
    static int CountOf(long value, long most);
    static const std::string& TextAt(const std::vector<std::string>& list, long index);
    static engVector PointAt(const std::vector<engVector>& list, long index);
    static int IntAt(const std::vector<int>& list, long index);
    static float FloatAt(const std::vector<float>& list, long index);

    // ---- (D): speeds ----
    // A speed, rate or step of the data: below 0 or no finite number reads as 0.
    static float SpeedOf(float value);
    // A speed the game hands on multiplied by the frame's dt to a step that multiplies by the frame
    // time again: the data's speed (as SpeedOf reads it) times dt (0 for no or a negative dt).
    static float TimesFrame(float speed, float dt);
    // Moves `value` toward `target` by speed x dt and answers true once it is there. With no speed
    // (0, below 0 or no number) the value lands on its target at once, and the first time a log line
    // names `what`.
    bool GlideTowards(float& value, float target, float speed, float dt, const char* what);
    // The same for a point, along the straight line.
    bool GlideTowards(engVector& value, const engVector& target, float speed, float dt, const char* what);
    // One MoveTowards step of the point over `dt` (a speed of 1 moves 333 units a second); true once
    // it is there. With no speed it lands at once, and the first time a log line names `what`.
    // `timesFrame`: the step's speed is the speed times dt (TimesFrame).
    bool MoveTowardsOrLand(engVector& value, const engVector& target, float speed, float dt, const char* what,
                           bool timesFrame = false);
    // One ApproachValueLinear step of the number over `dt` (speed units a second, landing once closer
    // than 1); true once it is there. With no speed it lands at once, logged as above.
    bool ApproachValueOrLand(float& value, float target, float speed, float dt, const char* what,
                             bool timesFrame = false);
    // One ApproachAngle step of the angle over `dt`; true once it is there. With no speed it lands at
    // once, logged as above. A gap of a whole turn or more glides at the speed instead (a mend: the
    // approach brings such an angle back by a turn in its steps, and some of those turns, as from 0
    // to -360 degrees, never end).
    bool ApproachAngleOrLand(float& angle, float target, float speed, float dt, const char* what);

    // ---- (E) and (F): skip and save ----
    // One log line with the reason, then the completion flag.
    void SolveForMissingData(const char* reason);
    static constexpr int kMostSettleSteps = 6000;
    static constexpr float kSettleStep = 0.01f;
    // Calls `step` with 0.01 s while it answers true (still moving), at most 6000 times, with the
    // gate and the modal stop passed; when it still moves after that, one log line. True when it
    // came to rest.
    bool SettleForSave(const std::function<bool(float)>& step);
    bool Settling() const { return settling; }

    // ---- (H): dialogs ----
    // While `held` is empty and the name is given, looks the dialog up once in the game screen's
    // layout and keeps it in `held`; its close (GUI message 9) calls `callback` with this game as
    // data. A name the layout lacks: one log line. Answers `held`.
    CBaseGui* FindDialogOnce(CBaseGui*& held, const std::string& name,
                             void (*callback)(uintptr_t sender, uintptr_t data));
    // Shows the dialog FindDialogOnce found; false without one (its name missing from the layout,
    // already logged).
    bool ShowFoundDialog(CBaseGui* dialog);
    // The same; without a dialog the game resets where the dialog would have shown.
    void ShowFoundDialogOrReset(CBaseGui* dialog);
    // Registers `callback` (data: this game) for GUI message 9 of the dialog, scene-scoped.
    void ListenToDialogClose(CBaseGui* dialog, void (*callback)(uintptr_t sender, uintptr_t data));
    // A token tween end listeners hold: empty once the game is gone.
    std::weak_ptr<SetTemplateGame*> AliveToken() const { return alive; }

    // ---- the games' own hints ----
    static constexpr float kOwnHintSeconds = 3.0f;
    // The start of a game's own hint, as the location's hint starts: both hint particles idle with
    // their owner flag cleared, the hint-given flag cleared, the hint time 3 s and the hint
    // particles running (they move on in the game's effects step).
    void BeginOwnHint();
    // The hint-given flag set, and the hint particle (when there is one) sent to the point and set
    // travelling.
    void ShowOwnHint(CParticleHint* hint, const engVector& at);

    // ---- (I) and (J) ----
    // Plays a sound of the data (nothing for an empty name), without looping, under the label.
    void PlayDataSound(const std::string& name, const char* label);
    // White at the game's alpha.
    uint32_t DrawColour() const;
    // The description's file, for log lines.
    std::string DescriptionName() const;

    uint32_t gateStart = 0;  // the engine clock at the last StampGate; 0 before

private:
    std::shared_ptr<SetTemplateGame*> alive;
    std::set<std::string> notedFaults;
    bool settling = false;
};
