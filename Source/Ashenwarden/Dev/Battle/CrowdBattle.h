// FCrowdBattle: one hero against a crowd of monsters on a level of a world of its own, the load a
// story stage puts on the character core and the engine world under it.
//
// Every fighter is a pooled AQVCharacter (the hero of team 1, the monsters of team 99) with its
// own stats, the attack montage of its kind from the content and the game's AI controller running
// the sample trees (the hero seeks "Monster", the monsters seek "Player"). A fighter whose enemy
// is in reach attacks; the montage's "HitRange" notify lands a range hit; a monster that dies goes
// back to its pool after its death timers and the battle hands out another, so that the crowd
// stays full. The hero's health is out of reach: the battle never ends.
//
// The world is ticked by the battle itself (the world, then its timers), at a fixed frame time;
// the caller runs frames with Step. Game thread only.
#pragma once

#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Engine/Core/CoreMinimal.h"

class UGameInstance;
class UObject;
class UWorld;
class AQVCharacter;
class ACrowdBattleSpawner;
class UNavigationSystemV1;

struct FCrowdBattleSettings
{
	FString Level = TEXT("stage_Forest");
	int32 NumMonsters = 50;
	float FrameDelta = 1.0f / 60.0f;
	// The stream of the spawn points.
	int32 Seed = 12345;
};

struct FCrowdBattleStats
{
	int64 Frames = 0;
	// Monsters that died, monsters handed out after the first crowd, range hits landed.
	int64 Kills = 0;
	int64 Respawns = 0;
	int64 HitNotifies = 0;
	double SimSeconds = 0.0;
};

class FCrowdBattle
{
public:
	FCrowdBattle() = default;
	~FCrowdBattle();
	FCrowdBattle(const FCrowdBattle&) = delete;
	FCrowdBattle& operator=(const FCrowdBattle&) = delete;

	// Builds the world under Outer (a game instance or a world of the running game) from the
	// level's file under the content root and hands out the hero and the crowd. False with a
	// message when the level or the montages cannot be read.
	bool Start(UObject* Outer, const FCrowdBattleSettings& Settings, FString* OutError = nullptr);
	// One frame: the crowd is refilled, then the world and its timers tick.
	void Step()
	{
		Refill();
		TickWorld();
	}
	// The frame's two halves: monsters back in their pool are replaced by new ones at random
	// points of the level; the world ticks, then its timers.
	void Refill();
	void TickWorld();
	// Ends the world (the fighters go with it).
	void Stop();

	bool IsRunning() const { return World != nullptr; }
	const FCrowdBattleStats& GetStats() const { return Stats; }
	UWorld* GetWorld() const { return World; }
	AQVCharacter* GetHero() const;
	// Monsters out of their pool and alive.
	int32 GetLiveMonsters() const;

	// Called by the fighters.
	void OnHitNotify() { ++Stats.HitNotifies; }
	void OnMonsterDeath() { ++Stats.Kills; }

private:
	AQVCharacter* HandOut(bool bHero, const FVector& Location);
	FVector MonsterSpot();

	FCrowdBattleSettings Settings;
	FCrowdBattleStats Stats;
	UGameInstance* Instance = nullptr;
	UWorld* World = nullptr;
	ACrowdBattleSpawner* Spawner = nullptr;
	UNavigationSystemV1* Nav = nullptr;
	TArray<AQVCharacter*> Monsters;
	AQVCharacter* Hero = nullptr;
	int64 HandedOut = 0;
	FRandomStream Spots;
	// The crowd is found by scanning its own world: a battle level's team manager knows none of it.
	// The character world served before the battle comes back at its end.
	struct FWorldScan final : IQVCharacterWorld
	{
	};
	FWorldScan Scan;
	IQVCharacterWorld* PreviousCharacterWorld = nullptr;
	bool bServesCharacterWorld = false;
};

namespace AwCrowdBattleDemo
{
	extern const TCHAR* const BattleBenchHelp;
	// qv.Dev.BattleBench [seconds] [monsters]: runs the battle for that many simulated seconds and
	// reports frames, kills, respawns and the CPU time per simulated second.
	void BattleBenchCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report);
}
