/*
 * Keeps a spawn area stocked with monsters. InitStage resets the tracking list and derives the
 * wanted count, period and radius for the run, then lets OnInitStage do any spawning due at the
 * start. From then on each tick adds to a clock, and when the period is over the zone asks the
 * stage manager for as many monsters as are missing. CreateMonster adds a monster to the list and
 * binds its death, which RemoveMonster uses to free the place again. The Want values are only
 * meaningful after InitStage, as the spawn calls read those and not the designer settings.
 */
#include "Ashenwarden/Battle/MonsterSpawnZone.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/BattleDataTableRows_Stage.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	UBattleStageManager* StageManager() { return UBattleStageManager::_Instance.Get(); }

	// The occupation war's whole-stage radius: wide once the player holds a stage beyond the first
	// chapters.
	float OccupationSpawnRadius()
	{
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		// The limit itself is still narrow: stage 300 gives 400, stage 301 gives 1000. No player
		// data also gives 400.
		return PlayerData && PlayerData->GetOccupationStageID() > 300 ? 1000.0f : 400.0f;
	}

	// One line per wave: how many monsters this call brought and how many the zone holds now.
	void LogWave(const AMonsterSpawnZone& Zone, const TCHAR* Kind, int32 Before)
	{
		// Before has to be read ahead of the spawn call, as the number logged is the growth of the
		// list since then.
		const UBattleStageManager* Stages = StageManager();
		UE_LOG(LogAshenwarden, Display, TEXT("spawn: zone %s %d monsters (%s, stage %d, %d held)"), *Zone.GetName(), Zone.GetSpawnedMonsterNum() - Before,
			Kind, Stages ? Stages->GetCurrentStageID() : 0, Zone.GetSpawnedMonsterNum());
	}
}

AMonsterSpawnZone::AMonsterSpawnZone()
{
	PrimaryActorTick.bCanEverTick = true;
}

void AMonsterSpawnZone::PostInitProperties()
{
	Super::PostInitProperties();
	// Templates are skipped, and a root that already exists is kept. Without any root,
	// GetZoneTransform would place the zone's monsters around the world origin.
	if (!IsTemplate() && !GetRootComponent())
	{
		CreateDefaultSubobject<UDefaultSceneRootComponent>(TEXT("Root"));
	}
}

void AMonsterSpawnZone::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	OnSpawnTick(DeltaSeconds);
}

FTransform AMonsterSpawnZone::GetZoneTransform() const
{
	const USceneComponent* Root = GetRootComponent();
	if (!Root)
	{
		return FTransform::Identity;
	}
	const FTransform World = Root->GetComponentTransform();
	// Rebuilt without the scale, so scaling a zone in the level does not reach the spawn
	// transform.
	return FTransform(World.GetRotation(), World.GetLocation());
}

TArray<AQVCharacter*> AMonsterSpawnZone::GetSpawnedMonsters() const
{
	TArray<AQVCharacter*> Out;
	for (const TWeakObjectPtr<AQVCharacter>& Entry : SpawnedMonsterList_)
	{
		if (AQVCharacter* Monster = Entry.Get())
		{
			Out.Add(Monster);
		}
	}
	return Out;
}

void AMonsterSpawnZone::InitStage()
{
	// Counted before any early return, so it tells how often the zone was asked, not how often it
	// was set up.
	++InitStageCount;
	UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables)
	{
		return;
	}
	UBattleStageManager* Stages = StageManager();
	if (bSubMonsterSpawnZone_ && Stages && Stages->IsOccupationWar())
	{
		// Mends monsters the occupation war does not hold: a side zone that only returned went on
		// regenerating from the story run before. The occupation war is the main zone's alone.
		bOccupationWar = true;
		return;
	}
	SpawnedMonsterList_.Reset();
	WantSpawnNum_ = MONSTER_SPAWN_NUM;
	WantRegenDuration_ = RegenDuration_;
	WantSpawnRange_ = float(SPAWN_RANGE);
	if (!bSubMonsterSpawnZone_)
	{
		int32 StageID = 0;
		if (UClientDataManager* Client = UClientDataManager::_Instance.Get())
		{
			StageID = Client->CurStageID_;
			// Stage 0 stands for none chosen yet: the last played stage of the saved record is
			// used and written back to the client data, where later readers find it.
			if (StageID == 0)
			{
				const FGameData* Record = UClientDataManager::GetGameData();
				StageID = Record ? Record->ContentInfo_.LastPlayStageID : 0;
				Client->CurStageID_ = StageID;
			}
		}
		// Only a main zone takes its radius from the stage table. A sub-zone, or a stage without a
		// row, keeps SPAWN_RANGE from above.
		if (const FBattleStageDTRow* Row = Tables->BattleStageDataTable_Find(StageID))
		{
			WantSpawnRange_ = float(Row->MONSTER_SPAWN_RANGE);
		}
	}
	// Starts the clock far past the period: with the default of 5 seconds the first tick already
	// spawns. This holds for periods up to 100 seconds.
	RegenTime_ = 100.0f;
	// Comes last because overrides spawn with the radius worked out above.
	OnInitStage();
}

void AMonsterSpawnZone::OnInitStage()
{
	UBattleStageManager* Stages = StageManager();
	// Decided anew for each run, so a flag left from an occupation war is cleared when a story run
	// follows.
	bOccupationWar = Stages && Stages->IsOccupationWar();
	if (bOccupationWar && !bSubMonsterSpawnZone_)
	{
		const int32 Before = GetSpawnedMonsterNum();
		Stages->EnemySpawn_OccupationWar(GetZoneTransform(), OccupationSpawnRadius(), this);
		LogWave(*this, TEXT("the whole stage"), Before);
	}
}

// Drops entries whose monster no longer exists, then counts. The result can be negative: 25 wanted
// with 27 held gives -2, which is why the caller asks for at least 1.
int32 AMonsterSpawnZone::GetMissingNum()
{
	SpawnedMonsterList_.RemoveAll([](const TWeakObjectPtr<AQVCharacter>& Entry) { return !Entry.IsValid(); });
	return WantSpawnNum_ - SpawnedMonsterList_.Num();
}

// The body stands in this .cpp, so only code here can instantiate it; the two OnSpawnTick versions
// do.
template <typename FSpawn>
void AMonsterSpawnZone::SpawnMissingWhenDue(float DeltaSeconds, const TCHAR* Kind, FSpawn&& Spawn)
{
	RegenTime_ += DeltaSeconds;
	if (RegenTime_ < WantRegenDuration_)
	{
		return;
	}
	// Restarted before the managers are checked, so a failed attempt waits a whole period again.
	// The excess is dropped: a clock at 5.2 goes to 0, not to 0.2.
	RegenTime_ = 0.0f;
	UBattleStageManager* Stages = StageManager();
	if (!UTeamManager::Get() || !Stages)
	{
		return;
	}
	const int32 Missing = GetMissingNum();
	if (Missing >= 1)
	{
		// Taken after GetMissingNum has removed the dead entries, so that clean-up does not look
		// like a change made by the wave.
		const int32 Before = GetSpawnedMonsterNum();
		Spawn(*Stages, Missing);
		if (GetSpawnedMonsterNum() != Before)
		{
			LogWave(*this, Kind, Before);
		}
	}
}

void AMonsterSpawnZone::OnSpawnTick(float DeltaSeconds)
{
	if (bOccupationWar)
	{
		return;
	}
	SpawnMissingWhenDue(DeltaSeconds, TEXT("top-up"),
		[this](UBattleStageManager& Stages, int32 Missing) { Stages.EnemySpawn(Missing, GetZoneTransform(), WantSpawnRange_, this); });
}

void AMonsterSpawnZone::CreateMonster(AQVCharacter* Monster)
{
	if (!Monster)
	{
		return;
	}
	Monster->SpawnZoneLocation_ = GetZoneTransform().GetLocation();
	// A monster handed back to its pool without dying and handed out to this zone again counts once.
	SpawnedMonsterList_.RemoveAll([Monster](const TWeakObjectPtr<AQVCharacter>& Entry) { return Entry.Get() == Monster; });
	// Appended after the removal above, so a monster that is handed out again moves to the end of
	// the list.
	SpawnedMonsterList_.Add(Monster);
	// A pooled monster may come back to this zone without having died: one binding per zone.
	Monster->OnDeathEvent_.RemoveAll(this);
	Monster->OnDeathEvent_.AddUObject(this, &AMonsterSpawnZone::RemoveMonster);
}

void AMonsterSpawnZone::RemoveMonster(AQVCharacter* Monster)
{
	if (!Monster || SpawnedMonsterList_.IsEmpty())
	{
		return;
	}
	SpawnedMonsterList_.RemoveAll([Monster](const TWeakObjectPtr<AQVCharacter>& Entry) { return Entry.Get() == Monster; });
}

// ---- Growth and awaken zones ---------------------------------------------------------------------

AMonsterSpawnZone_Grow::AMonsterSpawnZone_Grow()
{
	PrimaryActorTick.bCanEverTick = false;
}

void AMonsterSpawnZone_Grow::OnInitStage()
{
	// MONSTER_SPAWN_NUM works here only as a switch: zero or less spawns nothing, while any
	// positive number spawns the whole stage, as the number is not passed on.
	if (MONSTER_SPAWN_NUM > 0)
	{
		if (UBattleStageManager* Stages = StageManager())
		{
			const int32 Before = GetSpawnedMonsterNum();
			Stages->EnemySpawn_OccupationWar(GetZoneTransform(), WantSpawnRange_, this);
			LogWave(*this, TEXT("the whole stage"), Before);
		}
	}
}

AMonsterSpawnZone_Awaken::AMonsterSpawnZone_Awaken()
{
	PrimaryActorTick.bCanEverTick = false;
}

void AMonsterSpawnZone_Awaken::OnInitStage()
{
	if (MONSTER_SPAWN_NUM > 0)
	{
		if (UBattleStageManager* Stages = StageManager())
		{
			const int32 Before = GetSpawnedMonsterNum();
			// The same single spawn as in the growth zone. The base OnInitStage is not called, so
			// bOccupationWar is left as it was.
			Stages->EnemySpawn_OccupationWar(GetZoneTransform(), WantSpawnRange_, this);
			LogWave(*this, TEXT("the whole stage"), Before);
		}
	}
}

// ---- Defence zone --------------------------------------------------------------------------------

void AMonsterSpawnZone_Defence::OnInitStage()
{
	AMonsterSpawnZone::OnInitStage();
	WantSpawnInRange_ = float(MONSTER_SPAWN_INRANGE);
}

void AMonsterSpawnZone_Defence::OnSpawnTick(float DeltaSeconds)
{
	SpawnMissingWhenDue(DeltaSeconds, TEXT("defence wave"), [this](UBattleStageManager& Stages, int32 Missing) {
		// The inner radius goes before the outer one. Both were set when the run started, so a
		// changed designer setting takes effect at the next InitStage.
		Stages.EnemySpawn_DefenceMode(Missing, GetZoneTransform(), WantSpawnInRange_, WantSpawnRange_, this);
	});
}
