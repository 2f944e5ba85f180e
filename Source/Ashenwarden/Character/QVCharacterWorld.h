// What a battle character asks of the battle around it: the floating texts of the level's spawner,
// the team manager's hooks and the stage's damage log, and the range searches over the living
// characters of a team.
//
// The battle's owners (the team manager, the spawner) install an implementation while they are up
// (FScopedCharacterWorld); without one the answers below stand: no floating texts, no team hooks,
// and the range searches walk the characters of the character's own world. Game thread only.
#pragma once

#include "Ashenwarden/Core/QVHitRecords.h"
#include "Ashenwarden/Core/QVServices.h"
#include "Engine/Core/CoreMinimal.h"

class AQVCharacter;
class UWorld;

class IQVCharacterWorld
{
public:
	virtual ~IQVCharacterWorld() = default;

	// Floating number and status texts; false when the level has no spawner (nothing spawned).
	virtual bool SpawnFloatingDamage(AActor* Owner, const FTransform& Transform, const QVUnitInt& Value, const FLinearColor& Color,
		EDamageStatusBits Bits)
	{
		return false;
	}
	virtual bool SpawnFloatingStatus(AActor* Owner, const FTransform& Transform, const FLinearColor& Color, EDamageStatusBits Bits)
	{
		return false;
	}
	// Before a non-heal hit lands on Victim: the team passive skill of the victim's team.
	virtual void Character_PrevHit(AQVCharacter* Victim) {}
	// The enemy a character should fight; by default the nearest living character of another team.
	virtual AQVCharacter* FindHighPriorityEnemy(AQVCharacter* Character);
	virtual void AddDamageLog(AQVCharacter* Attacker, const FDamageParam& DamageParam, const QVUnitInt& Damage) {}

	// The living characters of a team in a world (by default: every AQVCharacter actor of the
	// world that is handed out, alive and of the team, in the world's actor order).
	virtual void GetTeamCharacters(UWorld* World, int32 TeamID, TArray<AQVCharacter*>& Out);
	// The living characters of the team inside the shape placed at the transform, Ignore excluded
	// (by default the exact searches of UQVCombatUtil).
	virtual void GetRangeInCharacters(UWorld* World, const FHitCollision& Shape, int32 TeamID, const FTransform& Transform,
		const AActor* Ignore, TArray<AQVCharacter*>& Out);
	// The living characters of the team whose horizontal distance from the location, minus the
	// larger of body and capsule radius, is at most Range.
	virtual void GetRangeInCharacters(UWorld* World, float Range, int32 TeamID, const FTransform& Transform, TArray<AQVCharacter*>& Out);
	// The team a team fights: by default the player's team 1 fights the monsters' 99, every other
	// team fights team 1.
	virtual int32 GetEnemyTeamOf(int32 TeamID) { return TeamID == 1 ? 99 : 1; }
};

inline IQVCharacterWorld& GetCharacterWorld() { return TQVServices<IQVCharacterWorld>::Get(); }
using FScopedCharacterWorld = TScopedQVServices<IQVCharacterWorld>;

// What the shared records ask of a character (its pool id, its stats snapshot, itself as an engine
// object), answered from the character; the live record services and tests forward to these.
int32 GetCharacterCacheUIDOf(const AQVCharacter* Character);
bool ReadCharacterSimpleStatus(AQVCharacter* Character, FSimpleStatus& Out);
UObject* GetCharacterAsObject(AQVCharacter* Character);
