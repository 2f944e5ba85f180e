// The table manager's lookups of the growth and content tables, on a small fixture and on the
// game's sample content.
#include "Support/TableTestFixture.h"
#include "Support/SourceTree.h"

#include <cstdlib>

#include "Ashenwarden/Core/QVConvert_IDUtil.h"
#include "Ashenwarden/Table/AdvancementPlayersTable.h"
#include "Ashenwarden/Table/AdvancementsInfoTable.h"
#include "Ashenwarden/Table/AutoGrowTable.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/AwakenInfosTable.h"
#include "Ashenwarden/Table/EnhanceLevelsInfoTable.h"
#include "Ashenwarden/Table/GoldStageInfosTable.h"
#include "Ashenwarden/Table/PetsTable.h"
#include "Ashenwarden/Table/PlayerSkillsTable.h"
#include "Ashenwarden/Table/RankingWorldBossTable.h"
#include "Ashenwarden/Table/SoulsInfoTable.h"
#include "Ashenwarden/Table/TestOpponentPlayersTable.h"
#include "Ashenwarden/Table/TreasureStagesTable.h"
#include "Ashenwarden/Table/WorldBossStageInfosTable.h"

namespace
{
	// Runs the table manager in three situations: with no tables written, with small tables
	// written by the test, and with the game's sample content. The tests that need tables put them
	// in place before they call StartManager, and every lookup then goes through the manager it
	// returns. The sample test also loads the table files directly first, to see their import
	// reports, and afterwards follows ids from one table into another. ASSERT guards a pointer
	// that later lines dereference, while EXPECT lets the remaining checks go on.
	class FContentLookupsTest : public FTableTestBase
	{
	};
}

// No table is written here, so a caller can rely on three kinds of empty answer: null for a row,
// an empty container for a list, and 0 for a level or an id. None of the calls may crash or need a
// check that the table exists.
TEST_F(FContentLookupsTest, WithoutTablesEveryLookupGivesItsEmptyAnswer)
{
	UTableManager* M = StartManager();
	EXPECT_EQ(M->PlayerSkill_Find(1001), nullptr);
	EXPECT_TRUE(M->PlayerSkillTable_GetBattleSkillList().IsEmpty());
	EXPECT_TRUE(M->PlayerSkillTable_GetPassiveSkillList().IsEmpty());
	EXPECT_EQ(M->AwakenInfo_Find(1), nullptr);
	EXPECT_EQ(M->AwakenInfo_GetMaxLevel(), 0);
	EXPECT_EQ(M->EnhanceLevel_Find(1), nullptr);
	EXPECT_TRUE(M->EnhanceLevel_All().IsEmpty());
	// This lookup gives back an id and not a row, so 0 stands for "not found". The sample content
	// test relies on the same meaning when it expects a value other than 0.
	EXPECT_EQ(M->EnhanceLevel_Find_EnhanceLevelByTableID(EEnhanceLevel::HP), 0);
	EXPECT_EQ(M->AdvancementPlayer_GetStep(1), nullptr);
	EXPECT_EQ(M->AdvancementsInfo_Find(1), nullptr);
	EXPECT_TRUE(M->AdvancementsInfo_All().IsEmpty());
	EXPECT_TRUE(M->AutoGrowUp_GetSortedTables().IsEmpty());
	EXPECT_EQ(M->SoulsInfo_Find(2101), nullptr);
	EXPECT_TRUE(M->SoulInfo_All().IsEmpty());
	EXPECT_EQ(M->PetInfo_Find(1), nullptr);
	EXPECT_EQ(M->TestOpponentPlayer_GetNextRank(100000000), nullptr);
	EXPECT_EQ(M->GoldStageInfo_Find(1), nullptr);
	EXPECT_TRUE(M->GoldStageInfo_GetList().IsEmpty());
	EXPECT_EQ(M->WorldBossStageInfo_Find(1), nullptr);
	EXPECT_TRUE(M->WorldBossStageInfo_GetList().IsEmpty());
	EXPECT_EQ(M->TreasureStageTable_Find(0), nullptr);
	EXPECT_EQ(M->Ranking_Find(ERankContent::WORLD_BOSS, 1), nullptr);
	EXPECT_TRUE(M->RankingWorldBoss_GetList().IsEmpty());
}

TEST_F(FContentLookupsTest, LookupsAnswerFromTheBoundTables)
{
	// The row's nID (1) and its nSkillID (1001) differ on purpose: PlayerSkill_Find(1001) below
	// succeeds only if the lookup goes by skill id. The two categories must then land in separate
	// lists of one row each.
	WriteTable("playerskills", "PlayerSkillsTable", R"({"nID": 1, "nSkillID": 1001, "bEnable": 1, "szSkillCategory": "BattleSkill"},
		{"nID": 2, "nSkillID": 5001, "bEnable": 1, "szSkillCategory": "PassiveSkill"})");
	WriteTable("AwakenInfos", "AwakenInfosTable", R"({"nID": 1, "NeedCount": "10"}, {"nID": 2, "NeedCount": "20"})");
	WriteTable("EnhanceLevelsInfo", "EnhanceLevelsInfoTable", R"({"nID": 3, "Enable": 1, "Enhance": "HP"})");
	// A single row with id 0 is enough for a whole ladder, since growth starts at the row whose id
	// is the row count less one, here 1 - 1 = 0.
	WriteTable("AdvancementPlayersTable", "AdvancementPlayersTable", R"({"nID": 0, "PlayerName": "First", "HP": "100"})");
	WriteTable("AdvancementsInfo", "AdvancementsInfoTable", R"({"nID": 1, "OpenStage": 105, "Value": 2})");
	WriteTable("AutoGrowUp", "AutoGrowTable", R"({"nID": 1, "SkillID": 1001, "Priority": 1}, {"nID": 2, "SkillID": 1002, "Priority": 3})");
	WriteTable("SoulsInfo", "SoulsInfoTable", R"({"nID": 2101, "nSoulKind": 1, "nSoulGrade": 1})");
	WriteTable("PetsInfo", "PetsTable", R"({"nID": 1, "RandomLevelUp": 1})");
	WriteTable("TestOpponentPlayersTable", "TestOpponentPlayersTable", R"({"nID": 1, "PlayerName": "B"}, {"nID": 2, "PlayerName": "A"})");
	// Rank 4999 lies one below the ladder's end at 5000, so exactly one rank is added and the list
	// stays at two rows.
	WriteTable("goldstageinfo", "GoldStageInfosTable", R"({"nID": 4999, "szTargetHp": "100"})");
	WriteTable("WorldBossStageInfos", "WorldBossStageInfosTable", R"({"nID": 1, "HP": "10"}, {"nID": 2, "HP": "20"})");
	WriteTable("TreasureStages", "TreasureStagesTable", R"({"nID": 0, "nTimeLimit": 60})");
	WriteTable("RankingWorldBoss", "RankingWorldBossTable", R"({"nID": 1, "Rank": 1, "RankingCut": 1, "RewardItems": "6001#10"})");
	UTableManager* M = StartManager();

	ASSERT_NE(M->PlayerSkill_Find(1001), nullptr);
	EXPECT_EQ(M->PlayerSkillTable_GetBattleSkillList().Num(), 1);
	EXPECT_EQ(M->PlayerSkillTable_GetPassiveSkillList().Num(), 1);
	EXPECT_EQ(M->AwakenInfo_GetMaxLevel(), 2);
	// Levels past the end are answered with the last row: the table stops at 2, and asking for 9
	// gives the row with id 2 instead of null.
	ASSERT_NE(M->AwakenInfo_Find(9), nullptr);
	EXPECT_EQ(M->AwakenInfo_Find(9)->ID, 2);
	// The lookup runs from the enhancement kind to the row id: the row whose Enhance is HP has nID
	// 3.
	EXPECT_EQ(M->EnhanceLevel_Find_EnhanceLevelByTableID(EEnhanceLevel::HP), 3);
	ASSERT_NE(M->EnhanceLevel_Find(3), nullptr);
	EXPECT_EQ(M->EnhanceLevel_All().Num(), 1);
	ASSERT_NE(M->AdvancementPlayer_GetStep(2), nullptr);
	// Two growth steps of 1.9 from the authored 100: step 1 has 190 and step 2 has 361.
	EXPECT_EQ(M->AdvancementPlayer_GetStep(2)->HP, FBigInteger(361));
	EXPECT_NE(M->AdvancementPlayer_GetStep(1500), nullptr);
	// One authored level plus the added levels 2 to 1500 makes 1500 rows.
	EXPECT_EQ(M->AdvancementsInfo_All().Num(), 1500);
	ASSERT_NE(M->AdvancementsInfo_Find(2), nullptr);
	// Level 1 opens at 105, which is chapter 105 / 100 = 1. The first added level moves to the
	// next chapter and starts at its stage 5: 2 * 100 + 5 = 205.
	EXPECT_EQ(M->AdvancementsInfo_Find(2)->OpenStage, 205);
	ASSERT_EQ(M->AutoGrowUp_GetSortedTables().Num(), 2);
	// The higher priority sorts first: skill 1002 with priority 3 comes before skill 1001 with
	// priority 1, against the order of the rows.
	EXPECT_EQ(M->AutoGrowUp_GetSortedTables()[0].SkillID, 1002);
	ASSERT_NE(M->SoulsInfo_Find(2101), nullptr);
	EXPECT_EQ(M->SoulInfo_All().Num(), 1);
	ASSERT_NE(M->PetInfo_Find(1), nullptr);
	ASSERT_NE(M->TestOpponentPlayer_GetNextRank(100000000), nullptr);
	// Two rows: B has rank 2 and A rank 1, and a rank not on the ladder meets rank 2 - 1.
	EXPECT_EQ(M->TestOpponentPlayer_GetNextRank(100000000)->PlayerName, FString(TEXT("A")));
	// A rank that is on the ladder is answered with its own row, so the top rank meets A itself
	// and not a row above it.
	EXPECT_EQ(M->TestOpponentPlayer_GetNextRank(1)->PlayerName, FString(TEXT("A")));
	EXPECT_EQ(M->GoldStageInfo_GetList().Num(), 2);
	ASSERT_NE(M->GoldStageInfo_Find(5000), nullptr);
	// The added rank's threshold is the one before it times 1.05: 100 becomes 105.
	EXPECT_EQ(M->GoldStageInfo_Find(5000)->TargetHp, FBigInteger(105));
	EXPECT_EQ(M->WorldBossStageInfo_GetList().Num(), 2);
	ASSERT_NE(M->WorldBossStageInfo_Find(2), nullptr);
	// The accumulated health includes the phase's own: 10 from phase 1 and 20 from phase 2 give
	// 30.
	EXPECT_EQ(M->WorldBossStageInfo_Find(2)->AccHp, FBigInteger(30));
	ASSERT_NE(M->TreasureStageTable_Find(0), nullptr);
	EXPECT_EQ(M->TreasureStageTable_Find(0)->TimeLimit, 60.f);
	ASSERT_NE(M->Ranking_Find(ERankContent::WORLD_BOSS, 1), nullptr);
	EXPECT_EQ(M->RankingWorldBoss_GetList().Num(), 1);
	// Compares addresses, not contents: the general ranking lookup has to hand out the very list
	// the world boss lookup does, not a copy of it.
	EXPECT_EQ(&M->Ranking_GetList(ERankContent::WORLD_BOSS), &M->RankingWorldBoss_GetList());
}

TEST_F(FContentLookupsTest, TheSampleContentLoadsCleanly)
{
	// The sample content is optional on a machine, so its absence skips the test instead of
	// failing it.
	if (!AwTest::HasGameContent())
	{
		GTEST_SKIP() << "no game content at " << AwTest::GameContentDir().string();
	}
	// Has to come before both the direct load and StartManager, so that the two work from the
	// sample content.
	FPaths::SetProjectContentDir(FString(AwTest::GameContentDir().string()));

	const TArray<FName> Mine = {FName(TEXT("playerskills")), FName(TEXT("AwakenInfos")), FName(TEXT("EnhanceLevelsInfo")),
		FName(TEXT("AdvancementPlayersTable")), FName(TEXT("AdvancementsInfo")), FName(TEXT("AutoGrowUp")), FName(TEXT("SoulsInfo")),
		FName(TEXT("PetsInfo")), FName(TEXT("TestOpponentPlayersTable")), FName(TEXT("goldstageinfo")), FName(TEXT("WorldBossStageInfos")),
		FName(TEXT("RankingWorldBoss")), FName(TEXT("TreasureStages"))};
	for (const FTableAsset* Asset : FTableAssetLoader::LoadTablesInPath(UTableManager::JsonTablePath()))
	{
		// The folder may hold further tables. Their reports are left out here, so a problem in one
		// of them does not fail this test.
		if (!Mine.Contains(Asset->AssetName))
		{
			continue;
		}
		EXPECT_NE(Asset->Table.Get(), nullptr) << Asset->FilePath.GetStd();
		// A warning fails the test just as an error does, and each line becomes a failure of its
		// own, so one run shows the complete list.
		for (const FString& Line : Asset->Report.Errors)
		{
			ADD_FAILURE() << Line.GetStd();
		}
		for (const FString& Line : Asset->Report.Warnings)
		{
			ADD_FAILURE() << Line.GetStd();
		}
	}

	UTableManager* M = StartManager();
	for (const FName& Name : Mine)
	{
		// The loop above sees only files that were found and would pass over an absent one in
		// silence. This check catches a name from the list that has no table.
		EXPECT_FALSE(M->GetLoadSummary().MissingTables.Contains(Name)) << Name.ToString().GetStd();
	}
	// Enough for each content to run: a passive and battle skills, the awakening cap, the ladders
	// grown to their ends, an opponent for a new player, a boss phase, a reward tier and a treasure
	// stage 0.
	EXPECT_FALSE(M->PlayerSkillTable_GetBattleSkillList().IsEmpty());
	EXPECT_FALSE(M->PlayerSkillTable_GetPassiveSkillList().IsEmpty());
	ASSERT_GT(M->AwakenInfo_GetMaxLevel(), 1);
	// The last awakening level must cost nothing, since there is no level after it to pay for.
	EXPECT_EQ(M->AwakenInfo_Find(M->AwakenInfo_GetMaxLevel())->NeedCount, 0);
	EXPECT_NE(M->EnhanceLevel_Find_EnhanceLevelByTableID(EEnhanceLevel::AttackPower), 0);
	EXPECT_NE(M->AdvancementPlayer_GetStep(1500), nullptr);
	EXPECT_NE(M->AdvancementsInfo_Find(1500), nullptr);
	EXPECT_NE(M->TestOpponentPlayer_GetNextRank(100000000), nullptr);
	EXPECT_NE(M->GoldStageInfo_Find(5000), nullptr);
	EXPECT_FALSE(M->WorldBossStageInfo_GetList().IsEmpty());
	EXPECT_FALSE(M->RankingWorldBoss_GetList().IsEmpty());
	// An ASSERT, because the end of the test looks this row up again and dereferences it without
	// another check.
	ASSERT_NE(M->TreasureStageTable_Find(0), nullptr);
	// The rows name skills and characters the other tables hold.
	for (const TArray<const FPlayerSkillRow*>* List : {&M->PlayerSkillTable_GetBattleSkillList(), &M->PlayerSkillTable_GetPassiveSkillList()})
	{
		for (const FPlayerSkillRow* Row : *List)
		{
			EXPECT_NE(M->SkillTable_Find_BySkillID(Row->SkillID, 1), nullptr) << Row->SkillID;
		}
	}
	for (const TPair<int32, FSoulInfoRow>& Pair : M->SoulInfo_All())
	{
		// The map key must be the id computed from the row's own kind and grade; otherwise code
		// that builds the id from those two would miss the row.
		EXPECT_EQ(Pair.Key, UQVConvert_IDUtil::Soul_GetID(Pair.Value.Kind, Pair.Value.Grade));
		EXPECT_NE(M->CharacterTable_Find(Pair.Value.CharacterID), nullptr) << Pair.Key;
		for (const TPair<int32, int32>& Skill : Pair.Value.Skill_ID_AwakenLevel)
		{
			EXPECT_NE(M->SkillTable_FindAwakenGroup(Skill.Key), nullptr) << Pair.Key;
		}
	}
	// A pet needs a row under the same id in two tables, the pets and the characters.
	for (const int32 PetID : {401, 402})
	{
		ASSERT_NE(M->PetInfo_Find(PetID), nullptr);
		EXPECT_NE(M->CharacterTable_Find(PetID), nullptr) << PetID;
	}
	for (int32 Rank = 1; Rank <= 5; ++Rank)
	{
		// A rank missing from the ladder may still be answered with a substitute row, so this loop
		// proves that whoever is met has a known pet and first soul, not that five separate rows
		// exist.
		const FTestOpponentPlayerRow* Opponent = M->TestOpponentPlayer_GetNextRank(Rank);
		ASSERT_NE(Opponent, nullptr);
		EXPECT_NE(M->PetInfo_Find(Opponent->PetID), nullptr) << Rank;
		EXPECT_NE(M->SoulsInfo_Find(Opponent->SoulID01), nullptr) << Rank;
		for (const FSkillInfoRow& Skill : Opponent->Skills)
		{
			// Empty skill slots stay in the array with id 0, so 0 is accepted here and any other
			// id must exist.
			EXPECT_TRUE(Skill.ID == 0 || M->SkillTable_FindAwakenGroup(Skill.ID)) << Skill.ID;
		}
	}
	for (const FWorldBossStageInfoRow* Phase : M->WorldBossStageInfo_GetList())
	{
		for (const int32 SkillID : Phase->ActiveSkillIDs)
		{
			EXPECT_NE(M->SkillTable_FindAwakenGroup(SkillID), nullptr) << SkillID;
		}
	}
	for (const FAutoGrowRow& Row : M->AutoGrowUp_GetSortedTables())
	{
		EXPECT_NE(M->SkillTable_FindAwakenGroup(Row.SkillID), nullptr) << Row.SkillID;
	}
	const FTreasureStageInfoRow* Treasure = M->TreasureStageTable_Find(0);
	// Monster slots whose name matches no character are dropped during import, so a count of 3
	// also shows that three names were resolved. An unresolved boss keeps id 0, which the next
	// line rules out.
	EXPECT_EQ(Treasure->StageMonsters.Num(), 3);
	EXPECT_NE(Treasure->BossMonster.MonsterID, 0);
}
