// The calls a world object makes to its neighbours in play: the world-object registry and its
// triggers, the game control centre, the games, the location logic and the subsystems above play
// (tutorial, achievements, extras, popups). Gathered here so the object's own files read as its
// state machine.
#pragma once
#include <string>
#include <vector>

#include "engine/util/engVector.h"

struct Msg;
struct THidingObjectDesc;
class CBaseGame;
class CWorldObject;
class ILocationGame;
class Sprite;

struct WorldObjectLinks {
    // ---- registry ----
    static void DeclareTrigger(CWorldObject* object, const std::string& event, const std::string& conditions,
                               bool any);
    static void DisarmTriggers(CWorldObject* object);
    static void ForgetTriggerTarget(CWorldObject* object);
    // Trigger kinds: 2 "ITERATE_OBJECT", 3 "ITERATE_OBJECT_IN_STATES", 4 "OBJECT_FLY_END".
    static void FireTriggerInt(int kind, const THidingObjectDesc* desc, int value);
    static void FireTriggerText(int kind, const THidingObjectDesc* desc, const std::string& text);
    static void FireTriggerNamed(int kind, const std::string& name, int value);
    static void OnObjectFound(CWorldObject* object);
    static void KillObject(CWorldObject* object);
    // The game of the registry entry that holds the object; null when none.
    static CBaseGame* EntryGameOf(CWorldObject* object);
    // The registry holds the object for a running game: an entry that is no running game's companion
    // (the playable list of its last update).
    static bool IsPlayable(CWorldObject* object);
    static CWorldObject* FindObjectInGame(CBaseGame* game, const std::string& name);
    static CWorldObject* FindObjectInAnyGame(const std::string& name);
    // The first object of the game whose description "type" is the type.
    static CWorldObject* FindObjectOfType(CBaseGame* game, const std::string& type);
    static std::vector<CWorldObject*> ObjectsOfGame(CBaseGame* game);
    static Sprite* LocationSprite(const std::string& name);

    // ---- control centre ----
    static bool HasControlCentre();
    static void RefreshMoveLocationIndicator();
    static bool StartScreenShake(float seconds);
    static void ProcessControlCentreMessage(const Msg& msg);
    static void TakeTransitionBlock(CWorldObject* object);
    static void ReleaseTransitionBlock(CWorldObject* object);
    static void SetBlackout(float value);
    static void SaveGameNow();
    static void StartNextLevelMove(int kind);
    static void ChangePlayer(int player);
    // A switch to the other player character is pending (set by the switch and by a set-up on the
    // second player, cleared when the game starts).
    static bool PlayerSwitchPending();
    static void RemoveFromStages(CWorldObject* object);
    static void CloseToolbarInventory();
    static bool MovieHidesFrame(const std::string& movieName);
    // The game cursor shows no sprite (kind -1).
    static void ClearGameCursor();

    // ---- pointer ----
    // The mouse in game coordinates, as the program maps the window's pointer to them; the
    // engine's pointer where no program answers.
    static engVector GameMousePos();

    // ---- games ----
    static CBaseGame* MainGame();
    static CBaseGame* AdditionalGame();
    // The additional game, else the main game.
    static CBaseGame* RunningGame();
    static int GameType(CBaseGame* game);
    static ILocationGame* LocationOf(CBaseGame* game);
    static void ActionForObjects(CBaseGame* game, CWorldObject* object);
    static bool NamesToFindHold(CBaseGame* game, const std::string& name);
    static bool IsHiddenObjectMode(CBaseGame* game);
    // Refills the game's find-list box, keeping the done flags of its elements.
    static void RefreshFindListBox(CBaseGame* game);
    static void FadeOutHintParticles(CBaseGame* game);
    static void LandFlyingObject(CBaseGame* game, const std::string& name);
    static void FinishPendingInventory(CBaseGame* game, const std::string& name, CBaseGame* ownGame);
    static void ClearLocationReferences(CWorldObject* object);

    // ---- above play ----
    // "group|task" added to or removed from the active save location's task table.
    // The object's name joins the active save location's saved-resource list.
    static void AddSavedResource(const std::string& name);
    static void ChangeGameTask(const std::string& text, bool add);
    // A state's "achievement_get": awarded while a main game runs and a profile is current.
    static void AwardStateAchievement(const std::string& name);
    static void SetTutorialLastIterated(const std::string& type);
    static void RecordTutorialMoveFinished(const std::string& name);
    static void CountAchievementResource(const std::string& text);
    static void OpenExtra(const std::string& name, int count);
    static void AnnounceObtainedResource(const std::string& name, int count);
};
