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

#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/BattleContentEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class AQVCharacter;
class AQVSpawnObject;

// What a battle game mode (or the stage manager) hears when the team manager has created a
// character; implemented by whoever wants to know.
class IQVCharacterSpawnListener
{
public:
	virtual ~IQVCharacterSpawnListener() = default;
	virtual void CharacterSpawnComplete(AQVCharacter* Character) = 0;
};

// The passive skills a character lends its team (the least of them: an id list; applying them
// belongs to the skill system).
struct FPassiveSkillContainer
{
	TArray<int32> PassiveSkillIDs;
};

struct FTeamPassiveSkill
{
	TMap<AQVCharacter*, FPassiveSkillContainer> TeamPassiveMap_;
	// The world time at which the entry last fired.
	float ActiveTick = -1.0f;

	void RemovePassiveContainer(AQVCharacter* Character) { TeamPassiveMap_.Remove(Character); }
	// Fires at most once per distinct world time: the passives of every living lender apply. Returns
	// whether it fired.
	bool ActivePassiveSkill(float WorldTime);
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

class UTeamManager : public UObject, public IQVCharacterWorld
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
	AQVCharacter* SpawnPlayerCharacter(const FTransform& Transform);
	AQVCharacter* GetPlayerCharacter(int32 TeamID) const;
	void SetPlayerCharacter(int32 TeamID, AQVCharacter* Character);

	// ---- Team lists ----
	TArray<AQVCharacter*> GetCharacters(int32 TeamID) const;
	// 0 without a stage; for team 1: 2 on Pvp and Advancement stages, else 99; any other team: 1.
	int32 GetEnemyTeamID(int32 TeamID) const;
	int32 GetMonsterNum() const { return Monsters_.Num(); }
	TArray<AQVCharacter*> GetBosses() const;
	AQVCharacter* Pet_Get(int32 TeamID) const;
	AQVCharacter* Soul_Get(int32 TeamID, int32 Kind) const;

	// ---- The hero's companions ----
	// The team's pet: kept when the id is unchanged, else the old one goes back to its pool and the
	// new one (none for 0) is created beside the team's hero.
	AQVCharacter* PetSpawn(int32 TeamID, int32 PetID);
	// The soul of its slot ((SoulID - 2000) / 100): kept when identical, else replaced.
	AQVCharacter* Soul_Spawn(int32 TeamID, int32 SoulID);
	// The player's pet and souls follow the hero to a stage's start.
	void Pet_TeleportStage(const FTransform& Transform);
	void Soul_TeleportStage(const FTransform& Transform);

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

	// The soul's slot (1 to 4) that keys the soul maps: its character id's last digit here, until
	// souls have a kind of their own.
	static int32 GetSoulKind(const AQVCharacter* Soul);

	int32 SpawnPointTries = 10;
	int32 SpawnPointRadius = 100;
	bool LogTest = false;

private:
	AQVSpawnObject* GetSpawnObject();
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
	bool bServesCharacterWorld = false;
};
