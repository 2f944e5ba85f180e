// UTeamManager: the registry of everyone who fights in the current battle level. Every battle
// character is created through it (CreateCharacter takes it from the spawn object's pool of its
// category), it files characters by team (1 the player's side, 2 the opponent player's, 99 the
// monsters; any other id counts as the opponent side) and answers which enemy a character should
// attack. One lives per battle level (outer: the game mode); Get() answers the live one.
//
// While it is up it also serves the characters' seam to the battle (IQVCharacterWorld): the enemy
// choice, the team passive before a hit, and the team lists.
//
// Game thread only. The lists hold weak entries: a character destroyed with its level reads null.
#pragma once

#include "Ashenwarden/Character/PassiveSkillContainer.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Core/QVCompanionServices.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/BattleContentEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class AQVCharacter;
class AQVPlayerCharacter;
class AQVSpawnObject;

// What a battle game mode (or the stage manager) hears when the team manager has created a
// character; implemented by whoever wants to know.
class IQVCharacterSpawnListener
{
public:
	virtual ~IQVCharacterSpawnListener() = default;
	virtual void CharacterSpawnComplete(AQVCharacter* Character) = 0;
};

namespace QVSort
{
	// A before B when A is alive and either B is dead or A is nearer the location (squared XY
	// distances in double, compared in single precision). Dead characters last.
	struct FCharacterAggroSortPredicate
	{
		explicit FCharacterAggroSortPredicate(const FVector& InLocation) : Location(InLocation) {}
		bool operator()(const AQVCharacter& A, const AQVCharacter& B) const;
		FVector Location;
	};

	// A character with the predicate's inputs computed once: sorting these with the same rule gives
	// the order the predicate gives (the engine's sort sees the same comparisons).
	struct FCharacterAggroKey
	{
		AQVCharacter* Character = nullptr;
		float DistanceSquared = 0.0f;
		bool bDead = false;

		bool operator<(const FCharacterAggroKey& Other) const
		{
			return !bDead && (Other.bDead || DistanceSquared < Other.DistanceSquared);
		}
	};

	// Sorts the (non-null) characters with FCharacterAggroSortPredicate, each one's location and
	// death read once; Scratch is working room kept by the caller.
	void SortByAggro(TArray<AQVCharacter*>& Characters, const FVector& Location, TArray<FCharacterAggroKey>& Scratch);
}

class UTeamManager : public UObject, public IQVCharacterWorld, public IQVCompanionServices
{
	AW_CLASS(UTeamManager, UObject)

public:
	UTeamManager();
	~UTeamManager() override;
	void PostInitProperties() override;
	void BeginDestroy() override;
	// The class default object never counts as the live instance.
	void PostCDOContruct();

	static UTeamManager* Get();
	// Caches the level's spawn object.
	void Init();

	// ---- Player slots ----
	// A hero from the players' pool; it is filed nowhere.
	AQVPlayerCharacter* SpawnPlayerCharacter(const FTransform& Transform);
	AQVCharacter* GetPlayerCharacter(int32 TeamID) const;
	void SetPlayerCharacter(int32 TeamID, AQVCharacter* Character);

	// ---- Team lists ----
	TArray<AQVCharacter*> GetCharacters(int32 TeamID) const;
	// The monster team as kept, in GetCharacters(99)'s order, without a copy (an entry whose
	// monster is gone reads null). Not to be held across a spawn or a removal.
	const TArray<TWeakObjectPtr<AQVCharacter>>& GetMonsterEntries() const { return Monsters_; }
	// 0 without a stage; for team 1: 2 on Pvp and Advancement stages, else 99; any other team: 1.
	int32 GetEnemyTeamID(int32 TeamID) const;
	int32 GetMonsterNum() const { return Monsters_.Num(); }
	TArray<AQVCharacter*> GetBosses() const;
	AQVCharacter* Pet_Get(int32 TeamID) const;
	AQVCharacter* Soul_Get(int32 TeamID, int32 Kind) const;

	// ---- The hero's companions (TeamManager_Companions.cpp) ----
	// The team's pet: kept when the id is unchanged, else the old one goes back to its pool and the
	// new one (none for 0) is created beside the team's hero. Nothing without the team's hero.
	AQVCharacter* PetSpawn(int32 TeamID, int32 PetID);
	// The soul of its slot ((SoulID - 2000) / 100): kept when identical, else replaced; a soul without
	// a table row leaves the slot empty. Nothing without the team's hero.
	AQVCharacter* Soul_Spawn(int32 TeamID, int32 SoulID);
	// Removes the slot's entry and returns its soul to its pool.
	void Soul_Unspawn(int32 TeamID, int32 Kind);
	// The player's pet and souls follow the hero to a stage's start: each to the first of
	// SpawnPointTries random points within SpawnPointRadius that lies on the navigation, raised by 30;
	// without one the companion stays where it is.
	void Pet_TeleportStage(const FTransform& SpawnCenterTr);
	void Soul_TeleportStage(const FTransform& SpawnCenterTr);
	// IQVCompanionServices: the client equipped another pet (the pet out is swapped or removed).
	void PetEquipChanged(int32 Side, int32 PetID) override;
	// Every frame: souls (both sides), the player's hero, the opponent players and the bosses push
	// each other apart (bosses are never pushed, souls never push a hero).
	void Souls_Push_Tick(float DeltaSeconds);
	// One push step over the list: each overlapping pair (XY distance squared below the product of
	// the push radii) moves B away from A by DeltaSeconds x 200.
	static void Soul_Push_Tick(const TArray<AQVCharacter*>& Characters, float DeltaSeconds);

	// ---- Creation and removal ----
	AQVCharacter* CreateCharacter(int32 TeamID, ECharacterCategory Category, int32 CharacterID, float SizeFactor,
		const FTransform& Transform, UClass* CharacterClass = nullptr);
	void SetCharacter(AQVCharacter* Character);
	void RemoveMonsterCharacter(AQVCharacter* Character);
	void RemoveTeamPassiveSkill(AQVCharacter* Character);
	void ResetMonsters();

	// ---- Enemy choice ----
	AQVCharacter* FindHighPriorityEnemy(AQVCharacter* Character) override;
	AQVCharacter* FindHighestPriorityEnemy(int32 TeamID, const FVector& Location);

	// ---- Team passives ----
	void Character_PrevHit(AQVCharacter* pCharacter) override;
	TMap<EPassiveActiveConditionType, FTeamPassiveSkill>& GetTeamPassiveSkills(int32 TeamID)
	{
		return TeamID == 1 ? PlayerTeamPassiveSkill_ : EnemyTeamPassiveSkill_;
	}

	// IQVCharacterWorld: every resolved hit goes to the battle stage manager's damage log.
	void AddDamageLog(AQVCharacter* Attacker, const FDamageParam& DamageParam, const QVUnitInt& Damage) override;
	// IQVCharacterWorld: the living characters of a team from the lists.
	void GetTeamCharacters(UWorld* World, int32 TeamID, TArray<AQVCharacter*>& Out) override;
	// IQVCharacterWorld: the enemy team by the stage kind.
	int32 GetEnemyTeamOf(int32 TeamID) override { return GetEnemyTeamID(TeamID); }
	// IQVCharacterWorld: the floating texts come from the spawn object.
	bool SpawnFloatingDamage(AActor* Owner, const FTransform& Transform, const QVUnitInt& Value, const FLinearColor& Color,
		EDamageStatusBits Bits) override;
	bool SpawnFloatingStatus(AActor* Owner, const FTransform& Transform, const FLinearColor& Color, EDamageStatusBits Bits) override;

	// The soul's slot (1 to 4 in the data) that keys the soul maps: (soul id - 2000) / 100.
	static int32 GetSoulKind(const AQVCharacter* Soul);

	int32 SpawnPointTries = 10;
	int32 SpawnPointRadius = 100;
	bool LogTest = false;

private:
	AQVSpawnObject* GetSpawnObject();
	// Beside the owner: the first of SpawnPointTries random points within SpawnPointRadius that
	// projects onto the navigation (raised by the lift), facing the owner; else the owner's transform.
	FTransform CompanionSpawnTransform(const AQVCharacter& Owner, float ProjectedLift) const;
	bool TeleportCompanion(AQVCharacter& Companion, const FTransform& SpawnCenterTr);
	void AnnounceSpawn(AQVCharacter* Character);
	static TArray<AQVCharacter*> Live(const TArray<TWeakObjectPtr<AQVCharacter>>& List);

	static TWeakObjectPtr<UTeamManager> Instance;

	TWeakObjectPtr<AQVCharacter> PlayerCharacter_;
	TWeakObjectPtr<AQVCharacter> OpponentCharacter_;
	TArray<TWeakObjectPtr<AQVCharacter>> Monsters_;
	TArray<TWeakObjectPtr<AQVCharacter>> Players_;
	TWeakObjectPtr<AQVCharacter> Pet_;
	TMap<int32, TWeakObjectPtr<AQVCharacter>> Souls_;
	TArray<TWeakObjectPtr<AQVCharacter>> OpponentPlayers_;
	TWeakObjectPtr<AQVCharacter> OpponentPet_;
	TMap<int32, TWeakObjectPtr<AQVCharacter>> OpponentSouls_;
	TArray<TWeakObjectPtr<AQVCharacter>> Bosses_;
	TWeakObjectPtr<AQVSpawnObject> SpawnObj_;
	TWeakObjectPtr<AQVCharacter> LeaderCharacter_;
	TMap<EPassiveActiveConditionType, FTeamPassiveSkill> PlayerTeamPassiveSkill_;
	TMap<EPassiveActiveConditionType, FTeamPassiveSkill> EnemyTeamPassiveSkill_;
	// The enemy searches' candidate list, kept between calls so that a search allocates nothing.
	TArray<AQVCharacter*> Candidates_;
	TArray<QVSort::FCharacterAggroKey> SortKeys_;
	// The push-apart step's list, kept between frames.
	TArray<AQVCharacter*> PushList_;
	bool bServesCharacterWorld = false;
};
