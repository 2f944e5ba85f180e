// The monster spawn zones on the forest level with the frame loop running: the first wave on the
// first tick, the top-up of exactly the missing count each period, the occupation war's single
// wave (and the sub-zones standing aside), growth zones, and defence zones that stop at the end of
// their list.
#include "EnemySpawnFixture.h"

namespace
{
	constexpr float Frame = 1.0f / 60.0f;
}

class SpawnZoneTest : public EnemySpawnFixture
{
protected:
	template <typename TZone = AMonsterSpawnZone>
	TZone* MakeZone(const FVector& At = FVector(-700.0, 0.0, 0.0))
	{
		return World->SpawnActor<TZone>(TZone::StaticClass(), At, FRotator::ZeroRotator);
	}

	// What a death tells the zone (the death event of the monster, as its state machine sends it).
	static void Die(AQVCharacter* Monster) { Monster->OnDeathEvent_.Broadcast(Monster); }

	void SetClientStage(int32 StageID) { UClientDataManager::_Instance->CurStageID_ = StageID; }
};

TEST_F(SpawnZoneTest, FirstTickFillsTheZoneThenEachPeriodTopsUpTheMissing)
{
	UseStage({Entry(Slime, 3), Entry(Mushroom, 1)});
	SetClientStage(101);
	AMonsterSpawnZone* Zone = MakeZone();
	EXPECT_EQ(Zone->MONSTER_SPAWN_NUM, 25);
	EXPECT_EQ(Zone->SPAWN_RANGE, 500);
	EXPECT_EQ(Zone->RegenDuration_, 5.0f);
	EXPECT_EQ(Zone->MONSTER_SPAWN_INRANGE, 500);
	Zone->InitStage();
	EXPECT_EQ(Zone->RegenTime_, 100.0f);
	EXPECT_EQ(Zone->WantSpawnRange_, 1600.0f) << "stage 101's DT_BattleStage range";
	EXPECT_EQ(Zone->GetSpawnedMonsterNum(), 0);
	Harness.RunFrames(1, Frame);
	ASSERT_EQ(Zone->GetSpawnedMonsterNum(), 25);

	const TArray<AQVCharacter*> Made = Zone->GetSpawnedMonsters();
	for (int32 Index = 0; Index < 3; ++Index)
	{
		Die(Made[Index]);
	}
	EXPECT_EQ(Zone->GetSpawnedMonsterNum(), 22);
	const int32 Before = Teams->GetMonsterNum();
	Harness.AdvanceSeconds(4.5, Frame);
	EXPECT_EQ(Zone->GetSpawnedMonsterNum(), 22) << "not before the period";
	Harness.AdvanceSeconds(0.6, Frame);
	EXPECT_EQ(Zone->GetSpawnedMonsterNum(), 25);
	EXPECT_EQ(Teams->GetMonsterNum(), Before + 3) << "exactly the missing three";
	// A second death event of the same monster changes nothing; a monster recorded again counts once.
	Die(Made[0]);
	EXPECT_EQ(Zone->GetSpawnedMonsterNum(), 25);
	Zone->CreateMonster(Made[5]);
	EXPECT_EQ(Zone->GetSpawnedMonsterNum(), 25);
}

// The story level under its own battle mode: the mode's main zone fills on the first frames of the
// run, with the stage's monsters only.
TEST_F(SpawnZoneTest, StoryLevelsBattleModeBringsMonsters)
{
	Teams->MarkAsGarbage();
	Teams = nullptr;
	Content().LastPlayStageID = 101;
	UClientDataManager::_Instance->CurStageID_ = 101;
	FString Error;
	ASSERT_TRUE(Harness.Loop.LoadMap(TEXT("stage_Forest"), TEXT(""), &Error)) << *Error;
	World = Harness.GetWorld();
	Harness.RunFrames(3, Frame);
	TArray<AMonsterSpawnZone*> Zones;
	for (TActorIterator<AMonsterSpawnZone> It(World); It; ++It)
	{
		Zones.Add(*It);
	}
	ASSERT_EQ(Zones.Num(), 1);
	EXPECT_EQ(Zones[0]->GetClass()->GetName(), TEXT("BP_MonsterSpawnZone_C"));
	EXPECT_EQ(Zones[0]->GetSpawnedMonsterNum(), 25);
	ASSERT_TRUE(UTeamManager::Get());
	EXPECT_EQ(UTeamManager::Get()->GetMonsterNum(), 25);
	for (const AQVCharacter* Monster : Zones[0]->GetSpawnedMonsters())
	{
		const int32 ID = Monster->GetCharacterID();
		EXPECT_TRUE(ID == Slime || ID == Mushroom || ID == Wolf) << ID;
	}
}

TEST_F(SpawnZoneTest, RangeFromTheStageOnlyForTheMainZone)
{
	struct FCase
	{
		const char* Name;
		int32 StageID;
		bool bSub;
		float Expected;
	};
	const FCase Cases[] = {
		{"main zone, stage with a DT_BattleStage row", 101, false, 1600.0f},
		{"main zone, a generated chapter's stage takes its theme's row", 901, false, 1600.0f},
		{"main zone, stage without a row keeps its own (no story reaches step 0)", 100000, false, 500.0f},
		{"a sub-zone keeps its own", 101, true, 500.0f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UseStage({Entry(Slime, 1)}, EBattleKind::StoryStage, Case.StageID);
		SetClientStage(Case.StageID);
		AMonsterSpawnZone* Zone = MakeZone();
		Zone->SetSubSpawnZone(Case.bSub);
		Zone->InitStage();
		EXPECT_EQ(Zone->WantSpawnRange_, Case.Expected);
		Zone->Destroy();
	}
	// A zone reads the record's last played stage when the client holds none, and keeps it.
	SetClientStage(0);
	Content().LastPlayStageID = 101;
	AMonsterSpawnZone* Zone = MakeZone();
	Zone->InitStage();
	EXPECT_EQ(UClientDataManager::_Instance->CurStageID_, 101);
	EXPECT_EQ(Zone->WantSpawnRange_, 1600.0f);
}

TEST_F(SpawnZoneTest, OccupationWarIsOneWaveAndSubZonesStandAside)
{
	Content().OccupationStageID = 101;
	UseStage({Entry(Slime, 60, 3), Entry(Mushroom, 30, 4)}, EBattleKind::StoryStage, 102);
	ASSERT_TRUE(Stages->IsOccupationWar());
	SetClientStage(102);
	AMonsterSpawnZone* Main = MakeZone();
	AMonsterSpawnZone* Sub = MakeZone(FVector(1000.0, 0.0, 0.0));
	Sub->SetSubSpawnZone(true);
	Main->InitStage();
	Sub->InitStage();
	EXPECT_TRUE(Main->bOccupationWar);
	EXPECT_EQ(Main->GetSpawnedMonsterNum(), 12) << "3 + 5 and 4, at once";
	EXPECT_EQ(Sub->GetSpawnedMonsterNum(), 0);
	// Every one within the occupation radius (400 while the player holds a stage up to 300).
	for (const AQVCharacter* Monster : Main->GetSpawnedMonsters())
	{
		EXPECT_LE(FVector::Dist2D(Monster->GetActorLocation(), Main->GetActorLocation()), 400.0 + 1e-3);
	}
	for (AQVCharacter* Monster : Main->GetSpawnedMonsters())
	{
		Die(Monster);
	}
	Harness.AdvanceSeconds(12.0, Frame);
	EXPECT_EQ(Main->GetSpawnedMonsterNum(), 0) << "no regeneration in the occupation war";
	EXPECT_EQ(Sub->GetSpawnedMonsterNum(), 0);
}

TEST_F(SpawnZoneTest, GrowAndAwakenZonesSpawnTheStageOnceAndNeverTick)
{
	UseStage({Entry(Slime, 1, 2), Entry(Mushroom, 1, 1)});
	SetClientStage(101);
	AMonsterSpawnZone_Grow* Grow = MakeZone<AMonsterSpawnZone_Grow>();
	AMonsterSpawnZone_Awaken* Awaken = MakeZone<AMonsterSpawnZone_Awaken>(FVector(700.0, 0.0, 0.0));
	AMonsterSpawnZone_Grow* Empty = MakeZone<AMonsterSpawnZone_Grow>();
	Empty->MONSTER_SPAWN_NUM = 0;
	EXPECT_FALSE(Grow->PrimaryActorTick.bCanEverTick);
	Grow->InitStage();
	Awaken->InitStage();
	Empty->InitStage();
	EXPECT_EQ(Grow->GetSpawnedMonsterNum(), 8) << "2 + 5 and 1";
	EXPECT_EQ(Awaken->GetSpawnedMonsterNum(), 8);
	EXPECT_EQ(Empty->GetSpawnedMonsterNum(), 0);
	EXPECT_FALSE(Grow->bOccupationWar);
	Die(Grow->GetSpawnedMonsters()[0]);
	Harness.AdvanceSeconds(6.0, Frame);
	EXPECT_EQ(Grow->GetSpawnedMonsterNum(), 7);
}

TEST_F(SpawnZoneTest, DefenceZoneStopsWhenTheListIsExhausted)
{
	UseStage({Entry(Slime, 4), Entry(Mushroom, 2)}, EBattleKind::DefenceStage);
	SetClientStage(101);
	AMonsterSpawnZone_Defence* Zone = MakeZone<AMonsterSpawnZone_Defence>(FVector(-800.0, 0.0, 0.0));
	Zone->MONSTER_SPAWN_NUM = 4;
	Zone->MONSTER_SPAWN_INRANGE = 150;
	EXPECT_EQ(Zone->WantSpawnInRange_, 100.0f);
	Zone->InitStage();
	EXPECT_EQ(Zone->WantSpawnInRange_, 150.0f);
	Harness.RunFrames(1, Frame);
	ASSERT_EQ(Zone->GetSpawnedMonsterNum(), 4);
	for (AQVCharacter* Monster : Zone->GetSpawnedMonsters())
	{
		Die(Monster);
	}
	Harness.AdvanceSeconds(5.1, Frame);
	EXPECT_EQ(Zone->GetSpawnedMonsterNum(), 2) << "the last two of the six";
	EXPECT_TRUE(Stages->SpawnComplete());
	for (AQVCharacter* Monster : Zone->GetSpawnedMonsters())
	{
		Die(Monster);
	}
	Harness.AdvanceSeconds(10.2, Frame);
	EXPECT_EQ(Zone->GetSpawnedMonsterNum(), 0);
}

TEST_F(SpawnZoneTest, WithoutTeamManagerOrStageTheZoneWaits)
{
	UseStage({});
	SetClientStage(101);
	AMonsterSpawnZone* Zone = MakeZone();
	Zone->InitStage();
	Harness.RunFrames(2, Frame);
	EXPECT_EQ(Zone->GetSpawnedMonsterNum(), 0) << "an empty list creates nothing";

	UseStage({Entry(Slime, 1)});
	Teams->MarkAsGarbage();
	Teams = nullptr;
	Zone->InitStage();
	Harness.RunFrames(2, Frame);
	EXPECT_EQ(Zone->GetSpawnedMonsterNum(), 0);
}
