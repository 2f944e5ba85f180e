// The stage manager's enemy spawning on the forest level: the weighted spawn list and the defence
// waves, the three routines (random picks, the whole stage, the ring), the navigation search with
// its fallback, the boss, and that a seeded run spawns the same monsters at the same places.
#include "EnemySpawnFixture.h"

#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Engine/Physics/PrimitiveComponent.h"

namespace
{
	// A linear tally, so an ID that is absent gives 0 and the checks can assert that a monster
	// never came.
	int32 CountOf(const TArray<int32>& IDs, int32 ID)
	{
		int32 Count = 0;
		for (int32 Each : IDs)
		{
			Count += Each == ID ? 1 : 0;
		}
		return Count;
	}

	// Keeps the order of the characters passed in, which lets a test compare spawn order with list
	// order and not just totals.
	TArray<int32> IDsOf(const TArray<AQVCharacter*>& Characters)
	{
		TArray<int32> IDs;
		for (const AQVCharacter* Character : Characters)
		{
			IDs.Add(Character->GetCharacterID());
		}
		return IDs;
	}
}

using EnemySpawnTest = EnemySpawnFixture;

TEST_F(EnemySpawnTest, SpawnListRepeatsEachEntryByItsChance)
{
	struct FCase
	{
		const char* Name;
		TArray<FStageMonster> Entries;
		EBattleKind Kind;
		TArray<int32> Expected;
	};
	// The expected arrays are compared item by item, so these kinds must keep entry order: weights
	// 3 and 1 give three Slimes and then one Mushroom, unshuffled.
	const FCase Cases[] = {
		{"weights 3 and 1 in entry order", {Entry(Slime, 3), Entry(Mushroom, 1)}, EBattleKind::StoryStage, {Slime, Slime, Slime, Mushroom}},
		{"an unknown monster is left out", {Entry(UnknownMonster, 4), Entry(Wolf, 2)}, EBattleKind::StoryStage, {Wolf, Wolf}},
		{"a weight of 0 adds nothing", {Entry(Slime, 0), Entry(Mushroom, 1)}, EBattleKind::StoryStage, {Mushroom}},
		{"a treasure stage has no list", {Entry(Slime, 3)}, EBattleKind::Treasure, {}},
		{"no entries", {}, EBattleKind::StoryStage, {}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The boss is written to the row before the stage is applied. It must come through in each
		// case below, even where the monster list ends up empty.
		Row(101).BossMonster = Entry(KingSlime, 1);
		UseStage(Case.Entries, Case.Kind);
		EXPECT_EQ(ListIDs(), Case.Expected);
		EXPECT_EQ(Stages->BossMonsterID_, KingSlime);
		EXPECT_EQ(Stages->RegenTime_, 100.0f);
		for (const FSpawnEnemyInfo& Info : Stages->SpawnEnemyList_)
		{
			// A weight shows up as repeated items, not as a number in Count, which starts at 0 for
			// each of them.
			EXPECT_EQ(Info.Count, 0);
		}
	}
	// The entry's factor goes with every copy.
	UseStage({Entry(Slime, 2, 1, 1.5f)});
	// Stops here if the size is wrong, because the next check reads index 1.
	ASSERT_EQ(Stages->SpawnEnemyList_.Num(), 2);
	EXPECT_FLOAT_EQ(Stages->SpawnEnemyList_[1].Factor, 1.5f);
}

TEST_F(EnemySpawnTest, DefenceListComesInShuffledBlocksThenTheRest)
{
	// The unknown monster's 5 counts for nothing: the list holds 6 + 4 = 10 items, not 15, and the
	// block count is the smaller known weight, min(6, 4) = 4.
	UseStage({Entry(Slime, 6), Entry(Mushroom, 4), Entry(UnknownMonster, 5)}, EBattleKind::DefenceStage);
	const TArray<int32> IDs = ListIDs();
	ASSERT_EQ(IDs.Num(), 10);
	EXPECT_EQ(CountOf(IDs, Slime), 6);
	EXPECT_EQ(CountOf(IDs, Mushroom), 4);
	// Min 4: four blocks of {Slime, Mushroom}, then the rest {Slime, Slime}.
	for (int32 Block = 0; Block < 4; ++Block)
	{
		SCOPED_TRACE(Block);
		// The order inside a block is random, so the pair is checked by its contents and not by
		// position.
		const TArray<int32> Pair = {IDs[Block * 2], IDs[Block * 2 + 1]};
		EXPECT_EQ(CountOf(Pair, Slime), 1);
		EXPECT_EQ(CountOf(Pair, Mushroom), 1);
	}
	// Four blocks of two fill indices 0 to 7. The Slimes left over, 6 - 4 = 2, take 8 and 9.
	EXPECT_EQ(IDs[8], Slime);
	EXPECT_EQ(IDs[9], Slime);
	for (const FSpawnEnemyInfo& Info : Stages->SpawnEnemyList_)
	{
		EXPECT_EQ(Info.Factor, 1.0f);
	}

	// A single entry of weight 0: no list, and the stage never counts as fully spawned.
	UseStage({Entry(Slime, 0)}, EBattleKind::DefenceStage);
	EXPECT_TRUE(Stages->SpawnEnemyList_.IsEmpty());
	// With an empty list the spawn index has already reached the list's length, so a bare
	// comparison of the two would report completion. The empty case has to be told apart.
	EXPECT_FALSE(Stages->SpawnComplete());
}

TEST_F(EnemySpawnTest, ShuffleFollowsTheSeededStream)
{
	// Builds the same ordered list of 12 each time and seeds directly before the shuffle, so the
	// seed is the one thing that can change the result.
	auto Shuffled = [](int32 Seed) {
		TArray<FSpawnEnemyInfo> List;
		for (int32 ID = 1; ID <= 12; ++ID)
		{
			List.Add({ID, 0, 1.0f});
		}
		FMath::RandInit(Seed);
		UBattleStageManager::ShuffleSpawnList(List);
		return List;
	};
	const TArray<FSpawnEnemyInfo> A = Shuffled(5);
	EXPECT_EQ(A, Shuffled(5));
	// Different seeds may in principle give the same order, but 12 distinct items have 479,001,600
	// orders, and the two seeds are fixed, so the outcome does not vary between runs.
	EXPECT_NE(A, Shuffled(6));
	// Sorting the shuffled IDs back to 1 to 12 shows that none was lost or doubled on the way.
	TArray<int32> Sorted;
	for (const FSpawnEnemyInfo& Info : A)
	{
		Sorted.Add(Info.CharacterTableID);
	}
	Sorted.Sort();
	EXPECT_EQ(Sorted, (TArray<int32>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})) << "a permutation";
}

TEST_F(EnemySpawnTest, RandomPicksStandOnTheNavigationFacingTheZone)
{
	UseStage({Entry(Slime, 3), Entry(Wolf, 1, 1, 1.5f)});
	const FVector Centre(-700.0, 0.0, 0.0);
	AMonsterSpawnZone* Zone = World->SpawnActor<AMonsterSpawnZone>(Centre, FRotator::ZeroRotator);
	// The list has only 3 + 1 = 4 items, yet 25 monsters are asked for: this routine draws from
	// the list again and again and does not use it up.
	Stages->EnemySpawn(25, FTransform(Centre), 600.0f, Zone);
	const TArray<AQVCharacter*> Made = Monsters();
	ASSERT_EQ(Made.Num(), 25);
	EXPECT_EQ(Zone->GetSpawnedMonsterNum(), 25);
	for (const AQVCharacter* Monster : Made)
	{
		const FVector At = Monster->GetActorLocation();
		SCOPED_TRACE(*At.ToString());
		EXPECT_TRUE(Monster->GetCharacterID() == Slime || Monster->GetCharacterID() == Wolf);
		EXPECT_EQ(Monster->GetTeamID(), 99);
		EXPECT_LE(FVector::Dist2D(At, Centre), 600.0 + 1e-3);
		EXPECT_TRUE(OnNavigation(World, At));
		EXPECT_NEAR(At.Z, Lift(*Monster), 1e-3) << "raised above the floor by its capsule";
		EXPECT_EQ(Monster->SpawnZoneLocation_, Centre);
		const FVector Facing = Monster->GetActorForwardVector();
		// Compared in the horizontal plane, because the monster's centre is raised above the
		// zone's point. A dot product above 0.99 allows roughly 8 degrees of error.
		const FVector ToZone = (Centre - At).GetSafeNormal2D();
		EXPECT_GT(FVector::DotProduct(Facing, ToZone), 0.99);
	}
	// Nothing for a count below one or an empty list.
	Stages->EnemySpawn(0, FTransform(Centre), 600.0f, Zone);
	// The same total after both calls shows that neither added anything, and also that applying
	// another stage leaves the monsters already standing.
	UseStage({});
	Stages->EnemySpawn(5, FTransform(Centre), 600.0f, Zone);
	EXPECT_EQ(Monsters().Num(), 25);
}

TEST_F(EnemySpawnTest, WithoutNavigationEveryMonsterStandsAtTheZone)
{
	UseStage({Entry(Slime, 1), Entry(Wolf, 1, 1, 1.5f)});
	RemoveNavigation();
	// The height of 10 is deliberately not 0: the result must keep the zone's own height and add
	// the lift to it, not drop to the floor.
	const FVector Centre(300.0, 200.0, 10.0);
	Stages->EnemySpawn(6, FTransform(Centre), 500.0f, nullptr);
	const TArray<AQVCharacter*> Made = Monsters();
	ASSERT_EQ(Made.Num(), 6);
	for (const AQVCharacter* Monster : Made)
	{
		const FVector At = Monster->GetActorLocation();
		EXPECT_NEAR(At.X, Centre.X, 1e-3);
		EXPECT_NEAR(At.Y, Centre.Y, 1e-3);
		EXPECT_NEAR(At.Z, Centre.Z + Lift(*Monster), 1e-3) << "each raised by its own capsule only, never piled up";
	}
}

TEST_F(EnemySpawnTest, OccupationWarSpawnsTheWholeStageWithFiveMoreOfTheFirst)
{
	// This routine goes by each entry's third value, the count, and not by its weight: Slime 3 + 5
	// = 8, the unknown monster's 4 are skipped, Mushroom 4, Wolf 0, which makes 12.
	UseStage({Entry(Slime, 60, 3), Entry(UnknownMonster, 10, 4), Entry(Mushroom, 30, 4), Entry(Wolf, 10, 0)}, EBattleKind::StoryStage);
	Stages->EnemySpawn_OccupationWar(FTransform(FVector(-700.0, 0.0, 0.0)), 400.0f, nullptr);
	const TArray<int32> IDs = IDsOf(Monsters());
	EXPECT_EQ(IDs.Num(), 12);
	EXPECT_EQ(CountOf(IDs, Slime), 8);
	EXPECT_EQ(CountOf(IDs, Mushroom), 4);
	EXPECT_EQ(CountOf(IDs, Wolf), 0);
	// The first entry's bonus holds even when its own count is 0.
	UseStage({Entry(Wolf, 1, 0)});
	Stages->EnemySpawn_OccupationWar(FTransform(FVector(-700.0, 0.0, 0.0)), 400.0f, nullptr);
	// The 12 monsters of the first call are still there, so only the Wolves are counted: 0 + 5.
	EXPECT_EQ(CountOf(IDsOf(Monsters()), Wolf), 5);
}

TEST_F(EnemySpawnTest, DefenceModeWalksTheListOnARingAndStopsAtItsEnd)
{
	UseStage({Entry(Slime, 3), Entry(Mushroom, 2)}, EBattleKind::DefenceStage);
	// Taken after the stage has shuffled its list and before anything spawns, so it is the order
	// the waves must follow.
	const TArray<int32> Order = ListIDs();
	ASSERT_EQ(Order.Num(), 5);
	const FVector Centre(-800.0, 0.0, 0.0);
	Stages->EnemySpawn_DefenceMode(3, FTransform(Centre), 150.0f, 400.0f, nullptr);
	EXPECT_EQ(Stages->StepByStepSpawnIndex_, 3);
	EXPECT_FALSE(Stages->SpawnComplete());
	// Ten are asked for but only 5 - 3 = 2 are left. The index stops at 5, and this second call
	// carries on where the first one ended.
	Stages->EnemySpawn_DefenceMode(10, FTransform(Centre), 150.0f, 400.0f, nullptr);
	EXPECT_EQ(Stages->StepByStepSpawnIndex_, 5);
	EXPECT_TRUE(Stages->SpawnComplete());
	const TArray<AQVCharacter*> Made = Monsters();
	ASSERT_EQ(Made.Num(), 5);
	TArray<int32> Spawned = IDsOf(Made);
	EXPECT_EQ(Spawned, Order) << "in list order";
	for (const AQVCharacter* Monster : Made)
	{
		const double Distance = FVector::Dist2D(Monster->GetActorLocation(), Centre);
		// The ring has an inner and an outer radius, measured without height; the small margin
		// absorbs rounding.
		EXPECT_GE(Distance, 150.0 - 1e-3);
		EXPECT_LE(Distance, 400.0 + 1e-3);
	}
	Stages->EnemySpawn_DefenceMode(4, FTransform(Centre), 150.0f, 400.0f, nullptr);
	EXPECT_EQ(Monsters().Num(), 5) << "past the end nothing more comes";
}

TEST_F(EnemySpawnTest, SpawnCompleteByKind)
{
	// Both halves use the same list with nothing spawned, so the kind alone makes the difference:
	// a raid counts as complete at once, a story stage does not.
	UseStage({Entry(Slime, 1)}, EBattleKind::RaidStage);
	EXPECT_TRUE(Stages->SpawnComplete());
	UseStage({Entry(Slime, 1)}, EBattleKind::StoryStage);
	EXPECT_FALSE(Stages->SpawnComplete());
}

TEST_F(EnemySpawnTest, SameSeedSameMonstersAtTheSamePlaces)
{
	UseStage({Entry(Slime, 3), Entry(Mushroom, 2), Entry(Wolf, 1)});
	auto Run = [this](int32 Seed) {
		// The previous run's monsters go first, so that the list read below holds this run's only.
		// Seeding comes after it, right before the spawn, so the random stream starts at the same
		// point each time.
		Teams->ResetMonsters();
		FMath::RandInit(Seed);
		Stages->EnemySpawn(10, FTransform(FVector(-600.0, 0.0, 0.0)), 800.0f, nullptr);
		TArray<FString> Placed;
		for (const AQVCharacter* Monster : Monsters())
		{
			// ID and position go into one string, so a single array comparison covers both which
			// monster came and where.
			Placed.Add(FString::Printf(TEXT("%d %s"), Monster->GetCharacterID(), *Monster->GetActorLocation().ToString()));
		}
		return Placed;
	};
	const TArray<FString> First = Run(77);
	// Without this, two empty runs would compare as equal and prove nothing.
	ASSERT_EQ(First.Num(), 10);
	EXPECT_EQ(Run(77), First);
	EXPECT_NE(Run(78), First);
}

TEST_F(EnemySpawnTest, BossComesWithItsClassAndLift)
{
	UseStage({Entry(Slime, 1)});
	Stages->BossMonsterID_ = 0;
	EXPECT_EQ(Stages->BossSpawn(FTransform::Identity), nullptr);
	EXPECT_TRUE(Monsters().IsEmpty());

	Stages->BossMonsterID_ = UnknownMonster;
	EXPECT_EQ(Stages->BossSpawn(FTransform::Identity), nullptr) << "no character row: nothing";

	Stages->BossMonsterID_ = KingSlime;
	AQVCharacter* Boss = Stages->BossSpawn(FTransform(FVector(500.0, 0.0, 0.0)));
	ASSERT_TRUE(Boss);
	EXPECT_EQ(Boss->GetClass()->GetName(), TEXT("BP_Boss_C"));
	EXPECT_EQ(Boss->GetTeamID(), 99);
	EXPECT_EQ(Boss->GetCharacterID(), KingSlime);
	// DT_Characters: KingSlime's capsule half height 150, its character scale 1.8.
	EXPECT_NEAR(Boss->GetActorLocation().Z, 150.0 * 1.8 + 5.0, 1e-3);

	// Boss and symbol read the same BossMonsterID_; they differ in team, 99 for the boss and 1 for
	// the symbol.
	AQVCharacter* Symbol = Stages->DefenceSymbolSpawn(FTransform(FVector(-500.0, 0.0, 0.0)));
	ASSERT_TRUE(Symbol);
	EXPECT_EQ(Symbol->GetTeamID(), 1);
	EXPECT_EQ(Symbol->GetCharacterID(), KingSlime) << "the stage's boss id, as the defence stages name their symbol";

	// A boss whose DT_Characters row names no class comes from the monsters' pool, lifted by its row.
	FCharacterDTRow* Looks = UTableManager::_Instance->CharacterDataTable_Find(FName(TEXT("KingSlime")));
	ASSERT_TRUE(Looks);
	// This edits the loaded table row itself, so each later lookup sees the empty class. The
	// checks that need the boss's own class have to come before it.
	Looks->CharacterBPTemplate.Empty();
	AQVCharacter* Pooled = Stages->BossSpawn(FTransform(FVector(-500.0, 300.0, 0.0)));
	ASSERT_TRUE(Pooled);
	EXPECT_EQ(Pooled->GetClass()->GetName(), TEXT("BP_Monster_C"));
	EXPECT_EQ(Pooled->GetCharacterID(), KingSlime);
	// 150 * 1.8 = 270, plus 5 gives 275, the same height as the boss made from its own class.
	EXPECT_NEAR(Pooled->GetActorLocation().Z, 150.0 * 1.8 + 5.0, 1e-3);

	EXPECT_EQ(Stages->DefenceSymbolSpawn(FTransform::Identity), nullptr) << "a symbol has no pool to come from";
}

TEST_F(EnemySpawnTest, NoTeamManagerNoStageNoCrash)
{
	UseStage({Entry(Slime, 1)});
	Teams->MarkAsGarbage();
	Teams = nullptr;
	// Confirms that the manager is really gone; otherwise the calls below would run the ordinary
	// path.
	ASSERT_EQ(UTeamManager::Get(), nullptr);
	// The three spawn calls return nothing to check, so they pass by coming back without a crash.
	Stages->EnemySpawn(5, FTransform::Identity, 500.0f, nullptr);
	Stages->EnemySpawn_OccupationWar(FTransform::Identity, 500.0f, nullptr);
	Stages->EnemySpawn_DefenceMode(5, FTransform::Identity, 100.0f, 500.0f, nullptr);
	EXPECT_EQ(Stages->BossSpawn(FTransform::Identity), nullptr);
}
