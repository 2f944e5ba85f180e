// The stage table, the story stage curve, the monster pools, the raid portals and the story stages
// the table manager generates.
#include "Support/TableTestFixture.h"

#include <set>

#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/RaidPortalsTable.h"
#include "Ashenwarden/Table/StagesHPTable.h"
#include "Ashenwarden/Table/StagesMonsterTable.h"
#include "Ashenwarden/Table/StagesTable.h"

namespace
{
	// Stage and pool rows name their monsters, and the import turns the names into these ids.
	// Ordinary monsters are 101 to 105 and bosses 201 and 202, so an expected id shows which kind
	// was picked.
	const char* FixtureCharacters = R"(
		{"nID": 1, "szName": "Hero"},
		{"nID": 101, "szName": "Slime"}, {"nID": 102, "szName": "Wolf"}, {"nID": 103, "szName": "Bat"},
		{"nID": 104, "szName": "Ghoul"}, {"nID": 105, "szName": "Nobody0"},
		{"nID": 201, "szName": "KingSlime"}, {"nID": 202, "szName": "Treant"})";

	class FStageTablesTest : public FTableTestBase
	{
	protected:
		void WriteCharacters() { WriteTable("Characters", "CharactersTable", FixtureCharacters); }

		UStagesTable* ImportStages(const std::string& Rows, FTableImportReport* Report = nullptr)
		{
			// Must come before the import, which resolves monster names through the characters
			// table; without it the spawn slots stay empty.
			WriteCharacters();
			return Import<UStagesTable>(Rows, Report);
		}

		// Stage row JSON with the given extra columns.
		static std::string StageRow(int32 ID, const std::string& Extra = "")
		{
			return "{\"nID\": " + std::to_string(ID) + (Extra.empty() ? "" : ", " + Extra) + "}";
		}

		// The fixture world of the generator: authored chapter 1 (steps 1 to 3 and 33, 35), the
		// curve of chapters 12, 16, 70, 80 and 777, and pools for chapter levels 1, 4 and 6, and a
		// short one for level 2 (two monsters, no boss); level 8 has none.
		void WriteGeneratorWorld(bool bWithCurve = true, bool bWithPools = true)
		{
			WriteCharacters();
			// Each booty id is the stage id plus 8000, so a generated stage that shows 8133 must
			// have taken it from stage 133. Stages 102 and 103 carry no booty.
			WriteTable("Stages", "StagesTable", StageRow(101, "\"szReward_BootyItemID\": 8101") + "," + StageRow(102) + "," + StageRow(103) + ","
				+ StageRow(133, "\"szReward_BootyItemID\": 8133") + "," + StageRow(135, "\"szReward_BootyItemID\": 8135") + ","
				+ StageRow(150, "\"szReward_BootyItemID\": 8150"));
			if (bWithCurve)
			{
				// A curve row is keyed by the first stage of its chapter, so 1201 serves all of
				// chapter 12. The values of chapter 777 do not fit in 64 bits for HP and attack,
				// nor in 32 bits for experience, so a narrower type along the way would show up.
				WriteTable("StagesHP", "StagesHPTable", R"(
					{"nID": 1201, "HP": "1000", "HP_MulStep": 1.1, "EXP": 500, "EXP_AddStep": 20, "Attack": "100", "Attack_MulStep": 1.1},
					{"nID": 1601, "HP": "2000", "HP_MulStep": 1.1, "EXP": 600, "EXP_AddStep": 20, "Attack": "200", "Attack_MulStep": 1.1},
					{"nID": 7001, "HP": "3000", "HP_MulStep": 1.1, "EXP": 700, "EXP_AddStep": 20, "Attack": "300", "Attack_MulStep": 1.1},
					{"nID": 8001, "HP": "4000", "HP_MulStep": 1.1, "EXP": 800, "EXP_AddStep": 20, "Attack": "400", "Attack_MulStep": 1.1},
					{"nID": 77701, "HP": "123456789012345678901234567890", "HP_MulStep": 1.15, "EXP": 5000000000, "EXP_AddStep": 123,
					 "Attack": "98765432109876543210", "Attack_MulStep": 1.1})");
			}
			if (bWithPools)
			{
				// Rows of the same chapter level add up to one pool. Level 4 lists a single boss,
				// which makes the boss of chapter 12 predictable whatever the random draw.
				WriteTable("StageMonster", "StagesMonsterTable", R"(
					{"Chapter": 1, "Boss": "KingSlime", "Monster": "Slime"},
					{"Chapter": 1, "Boss": "Treant", "Monster": "Wolf"},
					{"Chapter": 1, "Boss": "KingSlime", "Monster": "Bat"},
					{"Chapter": 4, "Boss": "Treant", "Monster": "Ghoul"},
					{"Chapter": 4, "Boss": "", "Monster": "Slime"},
					{"Chapter": 4, "Boss": "", "Monster": "Wolf"},
					{"Chapter": 6, "Boss": "KingSlime", "Monster": "Bat"},
					{"Chapter": 6, "Boss": "", "Monster": "Wolf"},
					{"Chapter": 6, "Boss": "", "Monster": "Ghoul"},
					{"Chapter": 2, "Boss": "", "Monster": "Ghoul"},
					{"Chapter": 2, "Boss": "", "Monster": "Bat"})");
			}
		}
	};
}

TEST_F(FStageTablesTest, StageRowsReadTheirColumns)
{
	FTableImportReport Report;
	// The values are picked to show conversions: 90.7 loses its fraction, 1.5E+3 and 2E2 are
	// accepted as whole numbers, and the item lists hold alternating ids and counts.
	UStagesTable* Table = ImportStages(StageRow(101, R"("szName": "Forest_1", "szLevelName": "Stage_Forest", "szStageType": "StoryStage",
		"BGM": "BGM_Story02", "nTimeLimit": 90.7, "HuntCount": 30, "HP": "1.5E+3", "AttackDamage": "25", "MagicDamage": "7",
		"Armor": 12, "fAttackSpeed": 1.25, "nReward_EquipID": 5, "nReward_ArmorGrade": 3, "nReward_AbrasivePerMonster": 7,
		"Reward_GoldPerMonster": "2E2", "Reward_ExpPerMonster": 40, "szReward_BootyItemID": 8001,
		"szReward_ClearItems": "6001#500#6002#3", "Reward_DefeatItems": "6001#500#6002")") + "," + StageRow(102), &Report);
	ASSERT_NE(Table, nullptr);
	const FStageRow* Row = Table->FindRow(101);
	ASSERT_NE(Row, nullptr);
	// FName compares without regard to case, so this does not test the spelling. The next two
	// checks compare text: the level name comes back in lower case, while the BGM name keeps its
	// capitals.
	EXPECT_EQ(Row->Name, FName("forest_1"));
	EXPECT_STREQ(*Row->LevelName.ToString(), "stage_forest");
	EXPECT_STREQ(*Row->BGM.ToString(), "BGM_Story02");
	EXPECT_EQ(Row->StageType, EBattleKind::StoryStage);
	EXPECT_EQ(Row->TimeLimit, 90.0f);
	EXPECT_EQ(Row->HuntCount, 30.0f);
	EXPECT_EQ(Row->HP, FBigInteger(1500));
	EXPECT_STREQ(*Row->HPString, "1500");
	EXPECT_STREQ(*Row->HPString2, "1500");
	EXPECT_EQ(Row->AttackDamage, FBigInteger(25));
	EXPECT_EQ(Row->MagicDamage, FBigInteger(7));
	EXPECT_EQ(Row->Armor, 12);
	EXPECT_EQ(Row->AttackSpeed, 1.25f);
	// Reward columns hold offsets that are added to a base per item kind: 5 gives weapon 1005 and
	// accessory 11005, and armor grade 3 gives 7003.
	EXPECT_EQ(Row->Reward_WeaponItemID, 1005);
	EXPECT_EQ(Row->Reward_AccessoryItemID, 11005);
	EXPECT_EQ(Row->Reward_ArmorItemID, 7003);
	// One column fills two amounts, the second double the first.
	EXPECT_EQ(Row->Reward_AbrasivePerMonster, (TArray<int64>{7, 14}));
	EXPECT_STREQ(*Row->Reward_GoldPerMonsterString, "200");
	EXPECT_EQ(Row->Reward_ExpPerMonster, 40);
	EXPECT_EQ(Row->Reward_BootyItemID, 8001);
	ASSERT_EQ(Row->Clear_RewardItems.Num(), 2);
	EXPECT_EQ(Row->Clear_RewardItems[0].ItemID, 6001);
	EXPECT_EQ(Row->Clear_RewardItems[0].ItemCount, 500);
	EXPECT_EQ(Row->Clear_RewardItems[1].ItemID, 6002);
	EXPECT_EQ(Row->Clear_RewardItems[1].ItemCount, 3);
	// An odd list gives no items; nothing is reported.
	EXPECT_EQ(Row->Defeat_RewardItems.Num(), 0);
	EXPECT_FALSE(Report.HasProblems());

	// Missing columns read 0: the rewards still add their bases; the abrasive pair is [0, 0].
	const FStageRow* Bare = Table->FindRow(102);
	ASSERT_NE(Bare, nullptr);
	EXPECT_EQ(Bare->Reward_WeaponItemID, 1000);
	EXPECT_EQ(Bare->Reward_AccessoryItemID, 11000);
	EXPECT_EQ(Bare->Reward_AbrasivePerMonster, (TArray<int64>{0, 0}));
	EXPECT_EQ(Bare->StageType, EBattleKind::None);
	EXPECT_TRUE(Bare->HP.isZero());
	// A row without a boss name keeps a default boss entry, unlike a row whose boss name is
	// unknown.
	EXPECT_EQ(Bare->BossMonster, FStageMonster());
	EXPECT_EQ(Bare->Reward_GrowthStonePerMonster, 0);
	EXPECT_EQ(Bare->Reward_GloveItemID, 0);
}

TEST_F(FStageTablesTest, SpawnSlotsAndBoss)
{
	// Slot 2 is written in capitals and slot 1 in lower case to test name matching. Slot 3 names a
	// character that does not exist, which moves slot 4 up to index 2.
	UStagesTable* Table = ImportStages(StageRow(105, R"(
		"szMonster01": "slime", "nSpawnChance01": 60, "nSpawnCount01": 8, "nMonsterFactor01": 150,
		"szMonster02": "WOLF", "nSpawnChance02": 30, "nSpawnCount02": 4, "nMonsterFactor02": 99.9,
		"szMonster03": "NoSuchMonster", "nSpawnChance03": 10, "nSpawnCount03": 2, "nMonsterFactor03": 100,
		"szMonster04": "Bat", "nSpawnChance04": 5, "nSpawnCount04": 1, "nMonsterFactor04": 165,
		"szBossName": "KingSlime")") + "," + StageRow(106, R"("szBossName": "NoSuchBoss")"));
	ASSERT_NE(Table, nullptr);
	const FStageRow* Row = Table->FindRow(105);
	ASSERT_NE(Row, nullptr);
	// Slot 3 names no character: skipped, the others keep their order; names match in any case.
	ASSERT_EQ(Row->StageMonsters.Num(), 3);
	EXPECT_EQ(Row->StageMonsters[0].MonsterID, 101);
	EXPECT_EQ(Row->StageMonsters[0].Factor, 1.5f);
	EXPECT_EQ(Row->StageMonsters[0].Count, 8);
	EXPECT_EQ(Row->StageMonsters[1].MonsterID, 102);
	// The factor column is a percentage that is truncated before the division: 99.9 becomes 99 and
	// then 0.99.
	EXPECT_EQ(Row->StageMonsters[1].Factor, 0.99f);
	EXPECT_EQ(Row->StageMonsters[2].MonsterID, 103);
	EXPECT_EQ(Row->StageMonsters[2].Chance, 5);
	EXPECT_EQ(Row->BossMonster.MonsterID, 201);
	EXPECT_EQ(Row->BossMonster.MonsterName, FName("kingslime"));

	const FStageRow* Unknown = Table->FindRow(106);
	ASSERT_NE(Unknown, nullptr);
	// An unknown boss keeps its name with id 0 and still gets chance, count and factor 1, so
	// callers must test the id and not the name to learn whether there is a boss.
	EXPECT_STREQ(*Unknown->BossMonster.MonsterName.ToString(), "nosuchboss");
	EXPECT_EQ(Unknown->BossMonster.MonsterID, 0);
	EXPECT_EQ(Unknown->BossMonster.Chance, 1);
	EXPECT_EQ(Unknown->BossMonster.Count, 1);
	EXPECT_EQ(Unknown->BossMonster.Factor, 1.0f);
}

TEST_F(FStageTablesTest, ListsByKindFollowFileOrderAndReplacedRowsKeepTheirPlace)
{
	UStagesTable* Table = ImportStages(StageRow(101, R"("szStageType": "StoryStage", "szName": "first")") + ","
		+ StageRow(300101, R"("szStageType": "DefenceStage")") + "," + StageRow(102, R"("szStageType": "StoryStage")") + ","
		+ StageRow(101, R"("szStageType": "StoryStage", "szName": "second")") + "," + StageRow(7, R"("szStageType": "NoSuchKind")"));
	ASSERT_NE(Table, nullptr);
	// Five rows go in, but the second 101 replaces the first. It takes over the first position
	// instead of moving to the end.
	ASSERT_EQ(Table->GetTableList().Num(), 4);
	EXPECT_EQ(Table->GetTableList()[0]->ID, 101);
	EXPECT_EQ(Table->GetTableList()[0]->Name, FName("second"));
	const TArray<FStageRow*>* Story = Table->GetListByStageType(EBattleKind::StoryStage);
	ASSERT_NE(Story, nullptr);
	// The replaced row must appear once in the list of its kind. A stale or doubled entry from the
	// first 101 would make this 3.
	ASSERT_EQ(Story->Num(), 2);
	EXPECT_EQ((*Story)[0]->ID, 101);
	EXPECT_EQ((*Story)[1]->ID, 102);
	// Stage 7 names an unknown kind and is filed under None. A kind with no rows gives a null
	// pointer, not an empty list, so callers must check before they iterate.
	ASSERT_NE(Table->GetListByStageType(EBattleKind::None), nullptr);
	EXPECT_EQ(Table->GetListByStageType(EBattleKind::GoldStage), nullptr);
}

TEST_F(FStageTablesTest, WithoutTheCharactersTableNoSlotIsFilled)
{
	FTableImportReport Report;
	UStagesTable* Table = Import<UStagesTable>(StageRow(101, R"("szMonster01": "Slime", "szBossName": "KingSlime")"), &Report);
	ASSERT_NE(Table, nullptr);
	// A missing characters table is not an import error. The stage row is still kept, with its
	// slots empty and boss id 0.
	EXPECT_EQ(Table->CharactersTable_, nullptr);
	EXPECT_FALSE(Report.HasProblems());
	const FStageRow* Row = Table->FindRow(101);
	ASSERT_NE(Row, nullptr);
	EXPECT_EQ(Row->StageMonsters.Num(), 0);
	EXPECT_EQ(Row->BossMonster.MonsterID, 0);
}

TEST_F(FStageTablesTest, CurveGrowsStepByStepInHundredths)
{
	// The multiplier is turned into whole hundredths and the result is truncated after each step.
	// HP at stage 105 runs 1000, 1100, 1210, 1331, 1464. Experience grows by plain addition
	// instead.
	UStagesHPTable* Table = Import<UStagesHPTable>(R"(
		{"nID": 101, "HP": "1000", "HP_MulStep": 1.1, "EXP": 500, "EXP_AddStep": 20, "Attack": "1000", "Attack_MulStep": 1.15},
		{"nID": 201, "HP": "1000", "HP_MulStep": 1.01, "EXP": 12.5, "EXP_AddStep": -20, "Attack": "1000", "Attack_MulStep": 1.3},
		{"nID": 301, "HP": "1E3", "EXP": -12.5},
		{"nID": 1201, "HP": "777", "HP_MulStep": 2.0, "EXP": 9, "EXP_AddStep": 1, "Attack": "5", "Attack_MulStep": 2.0})");
	ASSERT_NE(Table, nullptr);
	struct FCase
	{
		int32 Stage;
		const char* HP;
		const char* Attack;
		int64 Exp;
	};
	// The last two digits of the stage, minus one, give the number of growth steps. A fractional
	// base experience is rounded away from zero at one half: 12.5 becomes 13 and -12.5 becomes
	// -13, and four steps of -20 then take stage 205 to -67.
	const FCase Cases[] = {
		{101, "1000", "1000", 500},
		{102, "1100", "1140", 520},
		// 1.15 is stored as the float just below it: 1140, then 1140 x 114 / 100 = 1299.
		{103, "1210", "1299", 540},
		{105, "1464", "1687", 580},
		// 1.01 multiplies by 1.00; 1.3 by 1.29. A negative step lowers the experience.
		{205, "1000", "2768", int64(13) - 80},
		// Digits with an exponent are no decimal text: read as 0.
		{301, "0", "0", -13},
		// A multiple of 100 reads the chapter's row with no growth.
		{1200, "777", "5", 9},
		{1299, "", "", 9 + 98},
		// No row for chapter 5.
		{501, "0", "0", 0},
	};
	for (const FCase& Case : Cases)
	{
		// An empty HP text marks a case whose HP and attack are not compared here; the HP of stage
		// 1299 is checked after the loop.
		if (*Case.HP)
		{
			EXPECT_STREQ(*Table->GetHP(Case.Stage).ToString(), Case.HP) << Case.Stage;
			EXPECT_STREQ(*Table->GetAttack(Case.Stage).ToString(), Case.Attack) << Case.Stage;
		}
		EXPECT_EQ(Table->GetExp(Case.Stage), Case.Exp) << Case.Stage;
	}
	// 98 doublings of 777.
	FBigInteger Expected(777);
	// The doubling is done in big integers because 777 x 2^98 is far beyond 64 bits.
	for (int32 Step = 0; Step < 98; ++Step)
	{
		Expected = Expected * FBigInteger(2);
	}
	EXPECT_EQ(Table->GetHP(1299), Expected);
}

TEST_F(FStageTablesTest, MonsterPoolsKeepFirstAppearanceOrder)
{
	WriteCharacters();
	FTableImportReport Report;
	UStagesMonsterTable* Table = Import<UStagesMonsterTable>(R"(
		{"Chapter": 1, "Boss": "KingSlime", "Monster": "Slime"},
		{"Chapter": 1, "Boss": "KingSlime", "Monster": "Wolf"},
		{"Chapter": 1, "Boss": "Treant", "Monster": "slime"},
		{"Chapter": 2, "Boss": "NoSuchBoss", "Monster": "Bat"})", &Report);
	ASSERT_NE(Table, nullptr);
	const FStageMonsterRow* One = static_cast<const FStageMonsterRow*>(Table->Find(1));
	ASSERT_NE(One, nullptr);
	// Repeated names enter a pool once, also when they differ in case: the third row's slime adds
	// nothing, while its Treant adds a second boss.
	EXPECT_EQ(One->BossIDs, (TArray<int32>{201, 202}));
	EXPECT_EQ(One->MonsterIDs, (TArray<int32>{101, 102}));
	const FStageMonsterRow* Two = static_cast<const FStageMonsterRow*>(Table->Find(2));
	ASSERT_NE(Two, nullptr);
	EXPECT_EQ(Two->BossIDs.Num(), 0);
	EXPECT_EQ(Two->MonsterIDs, (TArray<int32>{103}));
	EXPECT_FALSE(Report.HasProblems()) << "an unknown boss is skipped, not reported";

	// A pool of one: returned without drawing.
	EXPECT_EQ(Table->RandMonster(2), (TArray<int32>{103}));

	// An empty pool never indexes: no boss (0), no monsters; the chapter level gets an empty row.
	EXPECT_EQ(Table->RandBoss(9), 0);
	// Asking for a boss of level 9 has just added this row. It is default-made, so its Chapter is
	// 0 and not 9. Code that walks the table can meet such rows.
	const FStageMonsterRow* Nine = static_cast<const FStageMonsterRow*>(Table->Find(9));
	ASSERT_NE(Nine, nullptr);
	EXPECT_EQ(Nine->Chapter, 0);
	EXPECT_EQ(Table->RandMonster(9).Num(), 0);
	// Level 2 has a row and a monster, but its one boss name was unknown, so its boss pool is
	// empty too.
	EXPECT_EQ(Table->RandBoss(2), 0);
}

TEST_F(FStageTablesTest, DrawsAndShuffles)
{
	// The results fit the low 24 bits of the draw read as a fraction of 2^24 and scaled by the
	// count. 0xFFFFFF stays just below 3 and gives 2, 0x7F000000 has no low bits set and gives 0,
	// and 0x800000 is exactly half, so it gives 1 of 2.
	EXPECT_EQ(UStagesMonsterTable::DrawIndexFrom(0xFFFFFF, 3), 2);
	EXPECT_EQ(UStagesMonsterTable::DrawIndexFrom(0x7F000000, 3), 0);
	EXPECT_EQ(UStagesMonsterTable::DrawIndexFrom(0x800000, 2), 1);
	EXPECT_EQ(UStagesMonsterTable::DrawIndexFrom(0x7FFFFF, 2), 0);
	// Levels repeat in a cycle of eight that starts at 1, so chapter 8 x n has level 8 and not 0.
	EXPECT_EQ(UStagesMonsterTable::ChapterLevel(16), 8);
	EXPECT_EQ(UStagesMonsterTable::ChapterLevel(9), 1);
	EXPECT_EQ(UStagesMonsterTable::ChapterLevel(777), 1);

	UStagesMonsterTable* Table = NewObject<UStagesMonsterTable>();
	FStageMonsterRow Pool;
	Pool.Chapter = 3;
	Pool.MonsterIDs = {7, 8, 9};
	Table->Tables.Add(3, Pool);
	std::set<std::vector<int32>> Orders;
	for (int32 Seed = 1; Seed <= 40; ++Seed)
	{
		FMath::RandInit(Seed);
		TArray<int32> Result = Table->RandMonster(3);
		// Three draws, one per position: always a permutation.
		const int32 After = FMath::Rand();
		// Replays the same seed with three plain draws. The next number matches the one taken
		// after the shuffle if the shuffle used up exactly three, so a change in the number of
		// draws is noticed here.
		FMath::RandInit(Seed);
		for (int32 Draw = 0; Draw < 3; ++Draw)
		{
			FMath::Rand();
		}
		EXPECT_EQ(After, FMath::Rand());
		TArray<int32> Sorted = Result;
		std::sort(Sorted.begin(), Sorted.end());
		EXPECT_EQ(Sorted, (TArray<int32>{7, 8, 9}));
		Orders.insert(std::vector<int32>(Result.begin(), Result.end()));
	}
	// A shuffle that kept the order would pass the permutation check, so the 40 seeds must produce
	// at least two different orders.
	EXPECT_GT(Orders.size(), 1u);
	// The shuffle must work on a copy; the stored pool keeps its order for later draws.
	EXPECT_EQ(Table->Tables.Find(3)->MonsterIDs, (TArray<int32>{7, 8, 9}));
}

TEST_F(FStageTablesTest, RaidPortalsFollowTheRaidStages)
{
	WriteCharacters();
	// A raid stage id is 100000, plus 10000 per difficulty, plus 100 per chapter, plus the step:
	// 110101 is difficulty 1, chapter 1, step 1.
	UStagesTable* Stages = Import<UStagesTable>(StageRow(100101, R"("szMonster01": "Slime", "szBossName": "KingSlime")") + "," + StageRow(100102) + ","
		+ StageRow(100103) + "," + StageRow(110101) + "," + StageRow(100201) + "," + StageRow(100203) + "," + StageRow(110202));
	ASSERT_NE(Stages, nullptr);
	// The ids 9 and 3 are out of order on purpose. The chapter number follows the row's position
	// in the file, so the row with id 3 becomes chapter 2.
	URaidPortalsTable* Portals = Import<URaidPortalsTable>(R"({"nID": 9, "SpritePath": "/Game/Raid/T_One.T_One"}, {"nID": 3, "SpritePath": "/Game/Raid/T_Two.T_Two"})");
	ASSERT_NE(Portals, nullptr);
	// The file's stage table is not there; build from the imported one.
	EXPECT_EQ(Portals->Tables_.Num(), 0);
	Portals->BuildPortals(Stages);
	struct FExpect
	{
		int32 ID;
		EBattleKind Kind;
		int32 Chapter;
		int32 Difficult;
		int32 StageID;
	};
	// Portal ids are handed out in one running count over chapter and stage portals. A chapter
	// portal comes first and carries 100000 plus its zero-based index as stage id, followed by its
	// stages, difficulty by difficulty.
	const FExpect Expected[] = {
		{1, EBattleKind::RaidChapter, 1, 0, 100000},
		{2, EBattleKind::RaidStage, 1, 0, 100101},
		{3, EBattleKind::RaidStage, 1, 0, 100102},
		{4, EBattleKind::RaidStage, 1, 0, 100103},
		{5, EBattleKind::RaidStage, 1, 1, 110101},
		{6, EBattleKind::RaidChapter, 2, 0, 100001},
		// 100202 is missing: the gap ends difficulty 0; difficulty 1 has no step 1.
		{7, EBattleKind::RaidStage, 2, 0, 100201},
	};
	ASSERT_EQ(Portals->Tables_.Num(), int32(std::size(Expected)));
	int32 Index = 0;
	// The expectations are matched by position, so this also checks that the map is walked in the
	// order the portals were built.
	for (const TPair<int32, FRaidPortalRow>& Pair : Portals->Tables_)
	{
		const FExpect& E = Expected[Index++];
		EXPECT_EQ(Pair.Key, E.ID);
		EXPECT_EQ(Pair.Value.PortalKind, E.Kind) << E.ID;
		EXPECT_EQ(Pair.Value.ChapterIndex, E.Chapter) << E.ID;
		EXPECT_EQ(Pair.Value.Difficult, E.Difficult) << E.ID;
		EXPECT_EQ(Pair.Value.StageID, E.StageID) << E.ID;
	}
	EXPECT_STREQ(*Portals->Tables_.Find(7)->Sprite, "/Game/Raid/T_Two.T_Two");
	// Five of the seven portals are stages; the two chapter portals are not in this lookup.
	EXPECT_EQ(Portals->TablesStageID_.Num(), 5);
	EXPECT_EQ(Portals->TablesStageID_.Find(100101)->BossCharacterID, 201);
	EXPECT_EQ(Portals->TablesStageID_.Find(100101)->Monster.MonsterID, 101);
	EXPECT_EQ(Portals->TablesStageID_.Find(100102)->Monster, FStageMonster());
	EXPECT_EQ(static_cast<const URaidPortalsTable*>(Portals)->Find(2), Portals->Tables_.Find(2));
	// Through its base type the same object answers from a different lookup, in which portal id 2
	// is not found. Code that wants portals must call Find on the derived type.
	EXPECT_EQ(static_cast<UQVTableBase*>(Portals)->Find(2), nullptr);
}

TEST_F(FStageTablesTest, RaidPortalsLoadTheStageTableAndLimitChapters)
{
	WriteCharacters();
	WriteTable("Stages", "StagesTable", StageRow(100101) + "," + StageRow(100102));
	std::string Rows;
	for (int32 Index = 0; Index < 100; ++Index)
	{
		Rows += Index ? ",{\"nID\": " : "{\"nID\": ";
		Rows += std::to_string(Index + 1);
		Rows += "}";
	}
	WriteTable("RaidPortals", "RaidPortalsTable", Rows);
	StartManager();
	// A hundredth chapter would look up chapter 1's stages again: refused.
	EXPECT_EQ(Manager->BattleRaid_All().Num(), 99 + 2);
	ASSERT_NE(Manager->BattleRaid_FindByStageID(100102), nullptr);
	// Chapter 1's own portal is 1 and stage 100101 is 2, so stage 100102 gets 3.
	EXPECT_EQ(Manager->BattleRaid_FindByStageID(100102)->ID, 3);
	EXPECT_EQ(Manager->BattleRaid_FindByStageID(100103), nullptr);
}

TEST_F(FStageTablesTest, FindOrAddAnswersAuthoredRowsFirstAndRefusesOutsideTheRange)
{
	WriteGeneratorWorld();
	// Replaces the stage file written just before. Chapter 12 still has its curve and pool, so
	// stage 1203 could be generated, and getting the authored name proves that the table is asked
	// first.
	WriteTable("Stages", "StagesTable", StageRow(101) + "," + StageRow(1203, R"("szName": "authored")") + "," + StageRow(100101));
	StartManager();
	EXPECT_EQ(Manager->StageTable_FindOrAdd(99), nullptr);
	EXPECT_EQ(Manager->StageTable_FindOrAdd(-5), nullptr);
	EXPECT_EQ(Manager->StageTable_FindOrAdd(100001), nullptr);
	// Same range as the refused 100001, but this id is authored. The range limits what may be
	// generated, not what may be found.
	ASSERT_NE(Manager->StageTable_FindOrAdd(100101), nullptr);
	ASSERT_NE(Manager->StageTable_FindOrAdd(1203), nullptr);
	EXPECT_EQ(Manager->StageTable_FindOrAdd(1203)->Name, FName("authored"));
	EXPECT_EQ(Manager->GetNumGeneratedStages(), 0);
	ASSERT_NE(Manager->StageTable_GetList_ByStageType(EBattleKind::None), nullptr);
	// None of the three authored rows names a kind, so all of them are listed under None.
	EXPECT_EQ(Manager->StageTable_GetList_ByStageType(EBattleKind::StoryStage), nullptr);
}

TEST_F(FStageTablesTest, GeneratedStagesFollowTheChapterRules)
{
	WriteGeneratorWorld();
	StartManager();
	// Seeded after the manager has started, so that the pool draws below are repeatable.
	FMath::RandInit(7);
	struct FCase
	{
		int32 Stage;
		int32 Next;
		int32 Pre;
		int32 Rank;
		float Hunt;
		const char* Level;
		const char* BGM;
	};
	// A generated chapter has 50 steps: 1250 leads to 1301, and 1601 goes back to 1550. Ranks run
	// from 1 to 5 and start over, with a boss at rank 5. The hunt count adds up the group sizes
	// plus one for the boss, so it is 18 at 1203 and 19 at 1205. Chapter 16 has level 8, which has
	// no pool, hence 0.
	const FCase Cases[] = {
		{1250, 1301, 1249, 5, 10 + 5 + 3 + 1, "stage_DarkWood", "BGM_Story05"},
		{1203, 1204, 1202, 3, 18, "stage_DarkWood", "BGM_Story05"},
		{1205, 1206, 1204, 5, 19, "stage_DarkWood", "BGM_Story05"},
		{1601, 1602, 1550, 1, 0, "stage_deathValley", "BGM_Story01"},
		{7010, 7011, 7009, 5, 56 + 5 + 3 + 1, "stage_Desert", "BGM_Story07"},
		{1200, 1201, 1199, 5, 19, "stage_DarkWood", "BGM_Story05"},
	};
	for (const FCase& Case : Cases)
	{
		const FStageRow* Row = Manager->StageTable_FindOrAdd(Case.Stage);
		ASSERT_NE(Row, nullptr) << Case.Stage;
		EXPECT_EQ(Row->ID, Case.Stage);
		EXPECT_EQ(Row->StageType, EBattleKind::StoryStage);
		EXPECT_EQ(Row->NextStageID, Case.Next) << Case.Stage;
		EXPECT_EQ(Row->PreStageID, Case.Pre) << Case.Stage;
		EXPECT_EQ(Row->StageRank, Case.Rank) << Case.Stage;
		EXPECT_EQ(Row->HuntCount, Case.Hunt) << Case.Stage;
		EXPECT_EQ(Row->LevelName, FName(Case.Level)) << Case.Stage;
		EXPECT_EQ(Row->BGM, FName(Case.BGM)) << Case.Stage;
		EXPECT_EQ(Row->TimeLimit, 25.0f);
	}
	// Chapter 10 (level 2) draws from a pool of two monsters and no boss: two groups, boss 0.
	const FStageRow* Short = Manager->StageTable_FindOrAdd(1005);
	ASSERT_NE(Short, nullptr);
	ASSERT_EQ(Short->StageMonsters.Num(), 2);
	EXPECT_EQ(Short->HuntCount, 8 + 5 + 1);
	EXPECT_EQ(Short->BossMonster.MonsterID, 0);
	EXPECT_EQ(Short->BossMonster.Chance, 0);
	const FStageRow* Boss = Manager->StageTable_FindOrAdd(1205);
	EXPECT_EQ(Boss->BossMonster.MonsterID, 202);
	EXPECT_EQ(Boss->BossMonster.Count, 1);
	EXPECT_EQ(Boss->HP, FBigInteger(1464));
	// Chapters below 101 give the boss gold (item 6002): ten monsters' gold.
	ASSERT_EQ(Boss->Clear_RewardItems.Num(), 1);
	EXPECT_EQ(Boss->Clear_RewardItems[0].ItemID, 6002);
	// A third of the HP, taken as 33 hundredths: 1464 x 33 / 100 truncates to 483.
	EXPECT_EQ(Boss->Reward_GoldPerMonster, FBigInteger(483));
	EXPECT_EQ(Boss->Clear_RewardItems[0].ItemCount, 4830);
	const FStageRow* Normal = Manager->StageTable_FindOrAdd(1203);
	ASSERT_EQ(Normal->Clear_RewardItems.Num(), 1);
	EXPECT_EQ(Normal->Clear_RewardItems[0].ItemID, 6001);
	// Gems are 100 per chapter plus 300, here 1200 + 300.
	EXPECT_EQ(Normal->Clear_RewardItems[0].ItemCount, 1500);

	const FStageRow* Eighty = Manager->StageTable_FindOrAdd(8003);
	ASSERT_NE(Eighty, nullptr);
	// Chapter 777 is expected to give the same item ids and soul grade further down, so these
	// rewards have stopped rising by chapter 80.
	EXPECT_EQ(Eighty->Reward_WeaponItemID, 1016);
	EXPECT_EQ(Eighty->Reward_AccessoryItemID, 11016);
	EXPECT_EQ(Eighty->Reward_ArmorItemID, 7008);
	EXPECT_EQ(Eighty->Reward_SoulGrade, 3);
	// Level 8 has no pool row at all: no monsters, no crash.
	EXPECT_EQ(Eighty->StageMonsters.Num(), 0);
	EXPECT_EQ(Eighty->HuntCount, 0.0f);

	const FStageRow* TwelveTwentyFive = Manager->StageTable_FindOrAdd(1225);
	ASSERT_NE(TwelveTwentyFive, nullptr);
	EXPECT_EQ(TwelveTwentyFive->Reward_GrowthStonePerMonster, 1388);

	// Asking again gives the same row.
	EXPECT_EQ(Manager->StageTable_FindOrAdd(1205), Boss);
	// No booty without the authored stage of the same theme and step.
	EXPECT_EQ(Boss->Reward_BootyItemID, 0);
}

TEST_F(FStageTablesTest, AGeneratedHighChapterStageEqualsTheFormulas)
{
	WriteGeneratorWorld();
	StartManager();
	FMath::RandInit(11);
	// One ordinary and one boss step of the same chapter, both with a matching authored step in
	// chapter 1 that supplies the booty.
	for (const int32 StageID : {77733, 77735})
	{
		const FStageRow* Row = Manager->StageTable_FindOrAdd(StageID);
		ASSERT_NE(Row, nullptr);
		const int32 Step = StageID % 100;
		// 34 or 32 steps of x1.14 (1.15 as a float) and x1.10, each truncated.
		const int64 HPFactor = int64(double(1.15f) * 100.0);
		const int64 AttackFactor = int64(double(1.1f) * 100.0);
		ASSERT_EQ(HPFactor, 114);
		ASSERT_EQ(AttackFactor, 110);
		FBigInteger HP(FString(TEXT("123456789012345678901234567890")));
		FBigInteger Attack(FString(TEXT("98765432109876543210")));
		// Has to repeat the truncation at each step. A single power of the multiplier would drift
		// away from the curve's result.
		for (int32 Index = 1; Index < Step; ++Index)
		{
			HP = HP * FBigInteger(HPFactor) / FBigInteger(100);
			Attack = Attack * FBigInteger(AttackFactor) / FBigInteger(100);
		}
		EXPECT_EQ(Row->HP, HP) << StageID;
		EXPECT_EQ(Row->AttackDamage, Attack);
		EXPECT_EQ(Row->MagicDamage, Attack);
		// 0.333 taken in hundredths.
		EXPECT_EQ(Row->Reward_GoldPerMonster, HP * FBigInteger(33) / FBigInteger(100));
		EXPECT_EQ(Row->Reward_ExpPerMonster, 5000000000LL + 123 * (Step - 1));
		EXPECT_EQ(Row->AttackSpeed, float(777 - 8) * 0.03f + 1.0f);
		EXPECT_EQ(Row->Reward_AbrasivePerMonster, (TArray<int64>{2332, 4664}));
		EXPECT_EQ(Row->Reward_WeaponItemID, 1016);
		EXPECT_EQ(Row->Reward_AccessoryItemID, 11016);
		EXPECT_EQ(Row->Reward_ArmorItemID, 7008);
		EXPECT_EQ(Row->Reward_SoulGrade, 3);
		// No contents query is set in this test, and gloves and belts then stay at 0.
		EXPECT_EQ(Row->Reward_GloveItemID, 0);
		EXPECT_EQ(Row->Reward_BeltItemID, 0);
		EXPECT_EQ(Row->LevelName, FName("stage_Forest"));
		EXPECT_EQ(Row->BGM, FName("BGM_Story02"));
		EXPECT_EQ(Row->NextStageID, StageID + 1);
		EXPECT_EQ(Row->PreStageID, StageID - 1);
		// Three groups from the level-1 pool of three, whatever their order.
		ASSERT_EQ(Row->StageMonsters.Num(), 3);
		std::set<int32> Ids;
		for (const FStageMonster& Monster : Row->StageMonsters)
		{
			Ids.insert(Monster.MonsterID);
			// Generated groups carry ids from the pool and leave the name unset, so code that
			// handles them must go by MonsterID.
			EXPECT_TRUE(Monster.MonsterName.IsNone());
		}
		EXPECT_EQ(Ids, (std::set<int32>{101, 102, 103}));
		// Chance, count and factor belong to the position in the shuffled order and not to a
		// certain monster, so they can be checked whatever was drawn.
		EXPECT_EQ(Row->StageMonsters[0].Chance, 60);
		EXPECT_EQ(Row->StageMonsters[0].Count, 56);
		EXPECT_EQ(Row->StageMonsters[0].Factor, 1.0f);
		EXPECT_EQ(Row->StageMonsters[1].Chance, 30);
		EXPECT_EQ(Row->StageMonsters[1].Count, 5);
		EXPECT_EQ(Row->StageMonsters[1].Factor, 1.5f);
		EXPECT_EQ(Row->StageMonsters[2].Chance, 10);
		EXPECT_EQ(Row->StageMonsters[2].Count, 3);
		EXPECT_EQ(Row->StageMonsters[2].Factor, 1.65f);
		// Chapters from 101 on give gems for every clear.
		ASSERT_EQ(Row->Clear_RewardItems.Num(), 1);
		EXPECT_EQ(Row->Clear_RewardItems[0].ItemID, 6001);
		EXPECT_EQ(Row->Clear_RewardItems[0].ItemCount, 77700 + 300);
	}
	const FStageRow* Normal = Manager->StageTable_FindOrAdd(77733);
	EXPECT_EQ(Normal->StageRank, 3);
	// 56 + 5 + 3 from the three groups; the boss step below adds one more.
	EXPECT_EQ(Normal->HuntCount, 64.0f);
	EXPECT_EQ(Normal->BossMonster, FStageMonster());
	EXPECT_EQ(Normal->Reward_BootyItemID, 8133);
	// trunc(89929 x 0.001 x 33 / 50 + 89929).
	EXPECT_EQ(Normal->Reward_GrowthStonePerMonster, 89988);
	const FStageRow* Boss = Manager->StageTable_FindOrAdd(77735);
	EXPECT_EQ(Boss->StageRank, 5);
	EXPECT_EQ(Boss->HuntCount, 65.0f);
	// The level 1 pool holds two bosses, and which of them comes up depends on the draw.
	EXPECT_TRUE(Boss->BossMonster.MonsterID == 201 || Boss->BossMonster.MonsterID == 202);
	EXPECT_EQ(Boss->BossMonster.Chance, 0);
	EXPECT_EQ(Boss->BossMonster.Count, 1);
	EXPECT_EQ(Boss->Reward_BootyItemID, 8135);
}

TEST_F(FStageTablesTest, GlovesAndBeltsFollowTheOpenedContents)
{
	WriteGeneratorWorld();
	WriteTable("OpenContents", "ContentsControlTable", R"(
		{"nID": 1, "szOpenContentType": "EquipEnable", "szSubCategoryName": "Glove", "nLimitValue": 40001})");
	StartManager();
	// The query accepts EquipEnable for any subcategory, so belts count as open too although the
	// table has a row for gloves alone.
	Manager->SetOpenContentsQuery([](EOpenContent Content, FName Sub) { return Content == EOpenContent::EquipEnable; });
	const FStageRow* Row = Manager->StageTable_FindOrAdd(8003);
	ASSERT_NE(Row, nullptr);
	// Gloves: K = -(40001 / 1000) = -40, G = (80 - 40) / 8 = 5. Belts have no row: K = -1, G = 9.
	EXPECT_EQ(Row->Reward_GloveItemID, 12006);
	EXPECT_EQ(Row->Reward_BeltItemID, 13010);
	// Before the opening chapter the first glove, never an id below the range.
	const FStageRow* Early = Manager->StageTable_FindOrAdd(1203);
	ASSERT_NE(Early, nullptr);
	// Chapter 12 gives (12 - 40) / 8 = -3, which would lead to 11998; the offset is held at 0,
	// which leaves 12001.
	EXPECT_EQ(Early->Reward_GloveItemID, 12001);
}

TEST_F(FStageTablesTest, WithoutTheCurveOrThePoolsNothingIsGenerated)
{
	for (const bool bCurve : {false, true})
	{
		FTableAssetLoader::UnloadAll();
		// The first pass writes the pools without the curve and the second the curve without the
		// pools. A pool file left behind would give the second pass both, and the stage would be
		// generated.
		std::filesystem::remove_all(Root / "Content" / "Tavik" / "Table" / "jsons");
		WriteGeneratorWorld(bCurve, !bCurve);
		StartManager();
		EXPECT_EQ(Manager->StageTable_FindOrAdd(1205), nullptr);
		EXPECT_EQ(Manager->GetNumGeneratedStages(), 0);
		// Authored stages do not depend on the curve or the pools and are still answered.
		ASSERT_NE(Manager->StageTable_FindOrAdd(101), nullptr);
	}
}

TEST_F(FStageTablesTest, GeneratedRowsKeepTheirAddresses)
{
	WriteGeneratorWorld();
	StartManager();
	TArray<const FStageRow*> Rows;
	TArray<int32> Ids;
	// Starts past the authored chapter 1, so each request has to generate a row. The limit is
	// tested once per chapter: 50 chapters of 50 steps reach 2500 and the loop stops after chapter
	// 58.
	for (int32 Chapter = 9; Chapter <= 60 && Rows.Num() < 2500; ++Chapter)
	{
		for (int32 Step = 1; Step <= 50; ++Step)
		{
			const int32 ID = Chapter * 100 + Step;
			const FStageRow* Row = Manager->StageTable_FindOrAdd(ID);
			ASSERT_NE(Row, nullptr);
			// Keeps the bare pointers across all later insertions. A store that moves its rows
			// when it grows would leave these dangling, and thousands of rows make such growth
			// certain to happen.
			Rows.Add(Row);
			Ids.Add(ID);
		}
	}
	EXPECT_EQ(Manager->GetNumGeneratedStages(), Rows.Num());
	EXPECT_GT(Rows.Num(), 2000);
	// Under the address sanitizer a moved row would be a use after free here.
	for (int32 Index = 0; Index < Rows.Num(); ++Index)
	{
		EXPECT_EQ(Rows[Index]->ID, Ids[Index]);
		// A second request must find the stored row and not generate another one.
		EXPECT_EQ(Manager->StageTable_FindOrAdd(Ids[Index]), Rows[Index]);
	}
}
