// What monsters and bosses ask of the battle above them: the player's hero and the forced target
// the game instance keeps, the floating health bar class it loaded, the current stage's boss id and
// whether its spawning is done, and the world boss mode's phase (its row, the boss's health and the
// phase-change event).
//
// The game instance installs an implementation while it is up; the stage and the content modes
// answer through it as they come. Without one the neutral answers below stand: no hero, no forced
// target, no health bar, no boss, spawning not complete, no world boss mode. Game thread only.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVServices.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"

class AQVCharacter;
class UClass;
struct FWorldBossStageInfoRow;

// The world boss mode's phase change, with the new phase.
using FQVWorldBossPhaseChangeEvent = TMulticastDelegate<void(int32 Phase)>;

class IQVMonsterBattleServices
{
public:
	virtual ~IQVMonsterBattleServices() = default;

	// The player's own hero of the running battle, or null.
	virtual AQVCharacter* GetPlayerCharacter() const { return nullptr; }
	// The character every monster must target while it is set (the defence mode's symbol), or null.
	virtual AQVCharacter* GetForceTargetCharacter() const { return nullptr; }
	// The floating health bar widget class, or null.
	virtual UClass* GetHpBarWidgetTemplate() const { return nullptr; }

	// The character id of the current stage's boss; 0 without one.
	virtual int32 GetBossMonsterID() const { return 0; }
	// Whether the current stage has spawned everything it will.
	virtual bool IsSpawnComplete() const { return false; }

	// Whether the world's game mode is the world boss mode; its current phase row (null when it has
	// none), the boss's maximum health and its current health (that maximum minus the damage the mode
	// counted), and its phase-change event (null without the mode).
	virtual bool IsWorldBossMode() const { return false; }
	virtual const FWorldBossStageInfoRow* GetWorldBossPhaseRow() const { return nullptr; }
	virtual FBigInteger GetBoss_MaxHp() const { return FBigInteger(); }
	virtual FBigInteger GetBoss_CurHpCalc() const { return FBigInteger(); }
	virtual FQVWorldBossPhaseChangeEvent* GetWorldBossPhaseChangeEvent() { return nullptr; }
};

inline IQVMonsterBattleServices& GetMonsterBattleServices() { return TQVServices<IQVMonsterBattleServices>::Get(); }
using FScopedMonsterBattleServices = TScopedQVServices<IQVMonsterBattleServices>;
