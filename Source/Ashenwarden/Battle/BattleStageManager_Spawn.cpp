// The battle stage manager's enemy spawning: the stage's spawn list (weighted picks, or the defence
// waves in order) and the routines the spawn zones and the game modes call to put monsters, the
// boss and the defence symbol into the battle through the team manager. Every random draw comes
// from the engine's C-library style stream, so a seeded run spawns the same monsters at the same
// places.
#include "Ashenwarden/Battle/BattleStageManager.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/MonsterSpawnZone.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Battle/ObjectPool/ObjectPool.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVMonsterCharacter.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Core/RandomPoints.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/LevelLoader.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/World.h"
#include "Engine/Navigation/NavigationSystem.h"
#include "Engine/Object/Enum.h"
#include "Engine/Physics/PrimitiveComponent.h"

namespace
{
	constexpr int32 MonsterTeamID = 99;
	constexpr int32 PlayerTeamID = 1;
	constexpr float SpawnLift = 5.0f;
	constexpr int32 OccupationFirstEntryBonus = 5;

	// Id 0 is turned away before the table is asked, and a table manager that is not up also gives
	// false. Every monster then counts as having no row, so the list builders leave it out.
	bool HasCharacterRow(int32 CharacterID)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		return Tables && CharacterID != 0 && Tables->CharacterTable_Find(CharacterID) != nullptr;
	}

	// A uniform index over n entries: min(int(U * n), n - 1).
	int32 PickIndex(int32 N)
	{
		// N must be at least 1, since N = 0 would give -1; callers check for an empty list first.
		// With N = 4, a draw of 0.8 gives int(3.2) = 3, and a draw that reaches 1.0 gives 4, which
		// the minimum brings back to 3.
		return FMath::Min(int32(FMath::FRand() * float(N)), N - 1);
	}

	// The height a character is raised by above the point it was placed at: its capsule's half
	// height at the capsule's vertical world scale, and a margin.
	float CapsuleLift(const AQVCharacter& Character)
	{
		const UCapsuleComponent* Capsule = Character.GetCapsuleComponent();
		// The unscaled half height is multiplied by the world scale here, so an enlarged character
		// is not sunk into the floor: a half height of 88 at scale 1.5 gives 132 + 5 = 137. A
		// character without a capsule gets the margin alone.
		return Capsule ? Capsule->GetUnscaledCapsuleHalfHeight() * float(Capsule->GetComponentScale().Z) + SpawnLift : SpawnLift;
	}

	void PlaceAt(AQVCharacter& Character, const FTransform& Transform)
	{
		// The last argument turns sweeping off, so the character is put straight at the target and
		// is not stopped by something standing between its old place and the new one.
		Character.SetActorLocationAndRotation(Transform.GetLocation(), Transform.Rotator(), false);
	}

	// The content's monster blueprint, which the monsters' pool holds when the level's spawn object
	// names no character class for it (as the battle mode does for the heroes' pool).
	constexpr const TCHAR* MonsterBlueprintPath = TEXT("/Game/Tavik/Character/BP_Monster.BP_Monster_C");
	constexpr int32 MonsterPoolSize = 30;

	// Called before monsters are requested from the pool. It leaves the pool alone when a
	// character class is already set, so a class named by the level wins over the default
	// blueprint.
	void PrepareMonsterPool(const UTeamManager& Teams)
	{
		AQVSpawnObject* SpawnObject = AQVSpawnObject::Find(&Teams);
		UCharacterPool* Monsters = SpawnObject ? SpawnObject->GetMonstersPool() : nullptr;
		if (!Monsters || (Monsters->TemplateClass && Monsters->TemplateClass->IsChildOf(AQVCharacter::StaticClass())))
		{
			return;
		}
		UClass* Class = StaticLoadClass(AQVCharacter::StaticClass(), nullptr, MonsterBlueprintPath);
		// If the blueprint cannot be loaded, the native monster class fills the pool instead.
		Monsters->InitializeObjectPoolWithNewTemplateClass(Class ? Class : AQVMonsterCharacter::StaticClass(), MonsterPoolSize);
	}
}

// ---- The spawn list ------------------------------------------------------------------------------

void UBattleStageManager::SetMonsters()
{
	// The previous stage's list, wave position and boss are dropped before the row is looked up,
	// so a stage without a row ends with an empty list and no boss rather than the old stage's
	// monsters.
	BossMonsterID_ = 0;
	SpawnEnemyList_.Empty();
	StepByStepSpawnIndex_ = 0;
	const FStageRow* Row = StageID_ != 0 ? GetStageRow() : nullptr;
	if (!Row)
	{
		return;
	}
	// The branch reads the row's own type, not StageType_. A story stage fought as an occupation
	// war therefore still gets a weighted list here, although EnemySpawn_OccupationWar reads the
	// row and does not use it.
	if (Row->StageType == EBattleKind::DefenceStage)
	{
		DefenceStage_SetMonster(Row->StageMonsters.Num());
	}
	else if (Row->StageType != EBattleKind::Treasure)
	{
		for (const FStageMonster& Entry : Row->StageMonsters)
		{
			if (!HasCharacterRow(Entry.MonsterID))
			{
				UE_LOG(LogAshenwarden, Warning, TEXT("spawn: stage %d names monster %d (%s), which has no character row; left out"), StageID_,
					Entry.MonsterID, *Entry.MonsterName.ToString());
				continue;
			}
			// Repeating an entry turns a uniform pick into a weighted one: chances 3 and 1 make a
			// list of four, so the first monster is picked three times in four. A chance of 0 or
			// less adds nothing.
			for (int32 Copy = 0; Copy < Entry.Chance; ++Copy)
			{
				SpawnEnemyList_.Add({Entry.MonsterID, 0, Entry.Factor});
			}
		}
	}
	RegenTime_ = 100.0f;
	// Set whatever the list came out as, so a treasure stage keeps its boss id too. Whether that
	// id has a character row is checked only when SpawnStageCharacter uses it.
	BossMonsterID_ = Row->BossMonster.MonsterID;
}

void UBattleStageManager::ShuffleSpawnList(TArray<FSpawnEnemyInfo>& List)
{
	const int32 N = List.Num();
	for (int32 Index = 0; Index < N; ++Index)
	{
		// The partner is drawn from the whole list, not from the part still ahead, and an entry
		// may swap with itself. Each call uses exactly N random draws, so changing this changes
		// what a seeded run spawns.
		List.Swap(Index, PickIndex(N));
	}
}

// Works in two passes: it collects the usable entries with their smallest weight, then builds the
// list from them. It does not touch StepByStepSpawnIndex_; SetMonsters sets that to 0 before
// calling.
void UBattleStageManager::DefenceStage_SetMonster(int32 EntryCount)
{
	const FStageRow* Row = GetStageRow();
	if (!Row)
	{
		return;
	}
	struct FKept
	{
		int32 CharacterID = 0;
		int32 Weight = 0;
	};
	TArray<FKept> Kept;
	int64 Sum = 0;
	int32 Min = 0;
	const int32 Count = FMath::Min(EntryCount, Row->StageMonsters.Num());
	for (int32 Index = 0; Index < Count; ++Index)
	{
		const FStageMonster& Entry = Row->StageMonsters[Index];
		if (!HasCharacterRow(Entry.MonsterID))
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("spawn: defence stage %d names monster %d (%s), which has no character row; left out"), StageID_,
				Entry.MonsterID, *Entry.MonsterName.ToString());
			continue;
		}
		// Weights of 0 or less must not get in: they would make Min 0 or negative, and Min is the
		// divisor and the number of blocks below.
		if (Entry.Chance <= 0)
		{
			continue;
		}
		Kept.Add({Entry.MonsterID, Entry.Chance});
		Sum += Entry.Chance;
		// Min starts at 0, so the first kept entry has to seed it; a plain minimum would stay at
		// 0.
		Min = Kept.Num() == 1 ? Entry.Chance : FMath::Min(Min, Entry.Chance);
	}
	// With nothing kept the function leaves before emptying the list, so a direct call keeps the
	// list it found. Through SetMonsters the list is already empty.
	if (Sum == 0)
	{
		return;
	}
	SpawnEnemyList_.Empty();
	SpawnEnemyList_.Reserve(int32(FMath::Min<int64>(Sum, MAX_int32)));
	TArray<FSpawnEnemyInfo> Block;
	TArray<FSpawnEnemyInfo> Rest;
	for (const FKept& Entry : Kept)
	{
		// Example: weights 5, 2 and 3 give Min = 2, with Q = 2, 1, 1 and R = 1, 0, 1. A block
		// holds 4 monsters and is added twice, then the 2 left over follow, which makes 10, the
		// sum of the weights.
		const int32 Q = Entry.Weight / Min;
		const int32 R = Entry.Weight - Min * Q;
		for (int32 Copy = 0; Copy < Q; ++Copy)
		{
			Block.Add({Entry.CharacterID, 0, 1.0f});
		}
		for (int32 Copy = 0; Copy < R; ++Copy)
		{
			Rest.Add({Entry.CharacterID, 0, 1.0f});
		}
	}
	for (int32 Pass = 0; Pass < Min; ++Pass)
	{
		// The same block is shuffled again on each pass, so the mix stays even along the waves
		// while the order differs from block to block.
		ShuffleSpawnList(Block);
		SpawnEnemyList_.Append(Block);
	}
	if (Rest.Num() > 1)
	{
		ShuffleSpawnList(Rest);
	}
	SpawnEnemyList_.Append(Rest);
}

bool UBattleStageManager::SpawnComplete() const
{
	switch (StageType_)
	{
	// Counts monsters taken from the list, not monsters killed. Without the empty check, a list
	// that was never built would compare 0 >= 0 and report a finished defence.
	case EBattleKind::DefenceStage: return !SpawnEnemyList_.IsEmpty() && StepByStepSpawnIndex_ >= SpawnEnemyList_.Num();
	case EBattleKind::RaidStage: return true;
	default: return false;
	}
}

// ---- Placing one monster -------------------------------------------------------------------------

bool UBattleStageManager::FindSpawnPoint(UWorld* World, const FTransform& ZoneTransform, float InnerRadius, float OuterRadius, bool bRing,
	FTransform& InOutPoint) const
{
	UNavigationSystemV1* Nav = World ? UNavigationSystemV1::GetCurrent(World) : nullptr;
	if (!Nav)
	{
		return false;
	}
	const FVector Centre = ZoneTransform.GetLocation();
	// Each try draws new random numbers, so both the number of tries and the navigation mesh
	// affect the later draws of a seeded run.
	for (int32 Try = 0; Try < SPAWN_RESEARCH_COUNT; ++Try)
	{
		FVector Offset;
		if (bRing)
		{
			FVector Direction = FRandomPoints::VRand();
			Direction.Z = 0.0;
			// Flattening shortens the direction, so it is normalised again. Without this, a
			// direction left at length 0.6 with radii 400 to 500 would land at 240 to 300, inside
			// the ring.
			Direction = Direction.GetSafeNormal();
			Offset = Direction * double(FMath::FRandRange(InnerRadius, OuterRadius));
		}
		else
		{
			// The disc form ignores InnerRadius; its callers pass 0.
			const FVector2D Disc = FRandomPoints::RandPointInCircle(OuterRadius);
			Offset = FVector(Disc.X, Disc.Y, 0.0);
		}
		FNavLocation Projected;
		if (Nav->ProjectPointToNavigation(Centre + Offset, Projected, FVector::ZeroVector))
		{
			InOutPoint.SetLocation(Projected.Location);
			FVector Facing = Centre - Projected.Location;
			// Height is removed so that the monster turns towards the zone's centre without
			// tilting when the ground is higher or lower there.
			Facing.Z = 0.0;
			if (Facing.SizeSquared() > 1e-8)
			{
				Facing = Facing.GetSafeNormal();
			}
			InOutPoint.SetRotation(Facing.ToOrientationRotator());
			return true;
		}
	}
	return false;
}

AQVCharacter* UBattleStageManager::SpawnOne(UTeamManager& Teams, int32 CharacterID, float Factor, const FTransform& Point, AMonsterSpawnZone* Zone) const
{
	// The character is created first and placed afterwards, because its capsule height is known
	// only once it exists.
	AQVCharacter* Monster = Teams.CreateCharacter(MonsterTeamID, ECharacterCategory::Monster, CharacterID, Factor, Point, nullptr);
	if (!Monster)
	{
		return nullptr;
	}
	// Each monster stands on the point it was given, raised by its own capsule: a search that found
	// nothing reuses the last point, not the last monster's raised one, so that monsters never pile up
	// into the air.
	FTransform Lifted = Point;
	Lifted.SetLocation(Point.GetLocation() + FVector(0.0, 0.0, double(CapsuleLift(*Monster))));
	PlaceAt(*Monster, Lifted);
	if (Zone)
	{
		// Recorded only after it stands at its final place; a null zone is allowed and simply
		// records nothing.
		Zone->CreateMonster(Monster);
	}
	return Monster;
}

// ---- The three routines --------------------------------------------------------------------------

void UBattleStageManager::EnemySpawn(int32 Num, const FTransform& ZoneTransform, float Radius, AMonsterSpawnZone* Zone)
{
	UTeamManager* Teams = UTeamManager::Get();
	if (Num < 1 || !Teams)
	{
		return;
	}
	UWorld* World = Zone ? Zone->GetWorld() : Teams->GetWorld();
	PrepareMonsterPool(*Teams);
	FTransform Point = ZoneTransform;
	for (int32 Index = 0; Index < Num; ++Index)
	{
		// The result is ignored on purpose: Point starts at the zone and keeps the last point
		// found, so a failed search still gives a place to spawn.
		FindSpawnPoint(World, ZoneTransform, 0.0f, Radius, false, Point);
		if (SpawnEnemyList_.IsEmpty())
		{
			continue;
		}
		const FSpawnEnemyInfo& Entry = SpawnEnemyList_[PickIndex(SpawnEnemyList_.Num())];
		if (!SpawnOne(*Teams, Entry.CharacterTableID, Entry.Factor, Point, Zone))
		{
			// When the team manager makes no monster, the rest of the group is given up rather
			// than tried one by one.
			return;
		}
	}
}

void UBattleStageManager::EnemySpawn_OccupationWar(const FTransform& ZoneTransform, float Radius, AMonsterSpawnZone* Zone)
{
	UTeamManager* Teams = UTeamManager::Get();
	const FStageRow* Row = StageID_ != 0 ? GetStageRow() : nullptr;
	if (!Teams || !Row)
	{
		return;
	}
	UWorld* World = Zone ? Zone->GetWorld() : Teams->GetWorld();
	PrepareMonsterPool(*Teams);
	FTransform Point = ZoneTransform;
	for (int32 EntryIndex = 0; EntryIndex < Row->StageMonsters.Num(); ++EntryIndex)
	{
		const FStageMonster& Entry = Row->StageMonsters[EntryIndex];
		// The bonus belongs to position 0 in the row: a Count of 10 there spawns 15, and a Count
		// of 0 still spawns 5. If that entry has no character row, its bonus is lost with it and
		// does not move to the next one.
		const int32 Count = Entry.Count + (EntryIndex == 0 ? OccupationFirstEntryBonus : 0);
		if (Count <= 0 || !HasCharacterRow(Entry.MonsterID))
		{
			continue;
		}
		for (int32 Copy = 0; Copy < Count; ++Copy)
		{
			FindSpawnPoint(World, ZoneTransform, 0.0f, Radius, false, Point);
			if (!SpawnOne(*Teams, Entry.MonsterID, Entry.Factor, Point, Zone))
			{
				return;
			}
		}
	}
}

void UBattleStageManager::EnemySpawn_DefenceMode(int32 Num, const FTransform& ZoneTransform, float InnerRadius, float OuterRadius, AMonsterSpawnZone* Zone)
{
	UTeamManager* Teams = UTeamManager::Get();
	if (Num < 1 || !Teams)
	{
		return;
	}
	UWorld* World = Zone ? Zone->GetWorld() : Teams->GetWorld();
	PrepareMonsterPool(*Teams);
	FTransform Point = ZoneTransform;
	for (int32 Index = 0; Index < Num; ++Index)
	{
		FindSpawnPoint(World, ZoneTransform, InnerRadius, OuterRadius, true, Point);
		// Num may be more than what is left: with 3 entries remaining and Num = 5, three monsters
		// appear and the fourth round returns here.
		if (!SpawnEnemyList_.IsValidIndex(StepByStepSpawnIndex_))
		{
			return;
		}
		// The index moves on before the spawn, so an entry whose spawn fails is used up and still
		// counts towards SpawnComplete.
		const FSpawnEnemyInfo Entry = SpawnEnemyList_[StepByStepSpawnIndex_++];
		if (!SpawnOne(*Teams, Entry.CharacterTableID, 1.0f, Point, Zone))
		{
			return;
		}
	}
}

// ---- The boss and the defence symbol -------------------------------------------------------------

AQVCharacter* UBattleStageManager::SpawnStageCharacter(int32 TeamID, ECharacterCategory Category, const FTransform& Transform) const
{
	UTeamManager* Teams = UTeamManager::Get();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (BossMonsterID_ == 0 || !Teams || !Tables)
	{
		return nullptr;
	}
	const FCharacterRow* Row = Tables->CharacterTable_Find(BossMonsterID_);
	if (!Row)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("spawn: stage %d names boss %d, which has no character row"), StageID_, BossMonsterID_);
		return nullptr;
	}
	// The looks table is searched by the row's KeyName, or by its Name when no KeyName is given.
	const FName Key = Row->KeyName.IsNone() ? Row->Name : Row->KeyName;
	const FCharacterDTRow* Looks = Tables->CharacterDataTable_Find(Key);
	UClass* Class = nullptr;
	if (Looks && !Looks->CharacterBPTemplate.IsEmpty())
	{
		Class = StaticLoadClass(AQVCharacter::StaticClass(), nullptr, Looks->CharacterBPTemplate);
	}
	if (!Class)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("spawn: %d (%s) has no character class in DT_Characters; it comes from the pool"), BossMonsterID_,
			*Key.ToString());
	}
	// Only a monster without its own class needs the monsters' pool filled; a loaded class is
	// handed to the team manager directly.
	if (!Class && Category == ECharacterCategory::Monster)
	{
		PrepareMonsterPool(*Teams);
	}
	AQVCharacter* Character = Teams->CreateCharacter(TeamID, Category, BossMonsterID_, 1.0f, Transform, Class);
	if (!Character)
	{
		return nullptr;
	}
	// With a looks row the lift comes from table values, even if its class failed to load;
	// otherwise the spawned character's own capsule is measured.
	const float Lift = Looks ? Looks->CapsuleHalfHeight * Row->Scale + SpawnLift : CapsuleLift(*Character);
	FTransform Lifted = Transform;
	Lifted.SetLocation(Transform.GetLocation() + FVector(0.0, 0.0, double(Lift)));
	PlaceAt(*Character, Lifted);
	return Character;
}

AQVCharacter* UBattleStageManager::BossSpawn(const FTransform& Transform) const
{
	return SpawnStageCharacter(MonsterTeamID, ECharacterCategory::Monster, Transform);
}

AQVCharacter* UBattleStageManager::DefenceSymbolSpawn(const FTransform& Transform) const
{
	return SpawnStageCharacter(PlayerTeamID, ECharacterCategory::DefenceSymbol, Transform);
}

// ---- The served stage ----------------------------------------------------------------------------

UBattleStageManager::FServedStage UBattleStageManager::GetServedStage() const
{
	// The values follow the declaration order of FServedStage. Several neighbours are int32, so
	// reordering the fields in only one place would compile and silently mix them up.
	return FServedStage{StageID_, StageName_, StageType_, BattleStageDTRow_, StartPlayerTag_, StageRank, MONSTER_SPAWN_RANGE,
		MONSTER_PATROL_RANGE, StepByStepSpawnIndex_, BossMonsterID_, RegenTime_, SpawnEnemyList_};
}

void UBattleStageManager::RestoreServedStage(const FServedStage& Served)
{
	// The screens hear the kind of the stage that was current again.
	if (const FStageRow* Row = FindRow(Served.StageID))
	{
		// This must come before the assignments below, so that the saved values have the last word
		// over anything it writes. A saved id without a row, such as 0, skips it and still gets
		// its fields back.
		SetStageRow(Row);
	}
	StageID_ = Served.StageID;
	StageName_ = Served.StageName;
	StageType_ = Served.StageType;
	BattleStageDTRow_ = Served.DTRow;
	StartPlayerTag_ = Served.StartTag;
	StageRank = Served.Rank;
	MONSTER_SPAWN_RANGE = Served.SpawnRange;
	MONSTER_PATROL_RANGE = Served.PatrolRange;
	// The wave position and the list are restored together, as the index means nothing against
	// another stage's list.
	StepByStepSpawnIndex_ = Served.StepIndex;
	BossMonsterID_ = Served.BossID;
	RegenTime_ = Served.RegenTime;
	SpawnEnemyList_ = Served.List;
}
