// The records' lookups through the live record services and table manager, over the game's own
// content: souls get their kind, grade and starting skills from the souls table, drops are filed
// by the items table.
#include <gtest/gtest.h>

#include "Support/SourceTree.h"
#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Game/QVLiveRecordServices.h"
#include "Ashenwarden/Table/SoulsInfoTable.h"
#include "Ashenwarden/Table/TableAssetLoader.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Object/Object.h"

namespace
{
	// The services member is built with the fixture, before SetUp, and destroyed after TearDown,
	// so it outlives the table manager's whole life in each test.
	class RecordTablesTest : public testing::Test
	{
	protected:
		// Stays null when SetUp skips; gtest still calls TearDown then, which is why that checks
		// the pointer.
		UTableManager* Tables = nullptr;
		FSubsystemCollection<UGameInstanceSubsystem> Collection;
		FScopedRecordServices LiveServices{GetLiveRecordServices()};

		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content at " << AwTest::GameContentDir().string();
			}
			// The content root must be set before the manager starts, as the tables are to come
			// from there. TearDown resets the roots for later tests in the process.
			FPaths::SetProjectContentDir(FString(AwTest::GameContentDir().string()));
			Tables = NewObject<UTableManager>();
			Tables->Initialize(Collection);
		}

		void TearDown() override
		{
			if (Tables)
			{
				// Shutdown runs while the object is still valid; marking only flags it, and the
				// collection below destroys it.
				Tables->Deinitialize();
				Tables->MarkAsGarbage();
			}
			FTableAssetLoader::UnloadAll();
			FObjectSystem::CollectGarbage();
			FPaths::ResetRoots();
		}
	};

	TEST_F(RecordTablesTest, SoulsComeFromTheSoulsTable)
	{
		ASSERT_EQ(UTableManager::_Instance.Get(), Tables);
		const FSoulInfoRow* Row = Tables->SoulsInfo_Find(2101);
		ASSERT_NE(Row, nullptr);
		// An empty map would let the loop below pass without checking anything, and would leave
		// begin() further down with nothing to point at.
		ASSERT_FALSE(Row->Skill_ID_AwakenLevel.IsEmpty());

		FGameData Data;
		Data.Init();
		FSoulInfo* Soul = Data.Soul_GetInfo(2101);
		ASSERT_NE(Soul, nullptr);
		EXPECT_EQ(Soul->Kind, 1);
		EXPECT_EQ(Soul->Grade, 1);
		for (const auto& Pair : Row->Skill_ID_AwakenLevel)
		{
			const FSkillInfo* Skill = Soul->SkillInfos.Find(Pair.Key);
			ASSERT_NE(Skill, nullptr);
			EXPECT_EQ(Skill->Level, 1);
			EXPECT_EQ(Skill->AwakenLevel, Pair.Value);
		}
		// A soul the table does not know is not created.
		EXPECT_EQ(Data.GetCommonInfo(EEquipType::Soul, 2999, true), nullptr);
		EXPECT_FALSE(Data.SoulInfos_.Contains(2999));

		// A loaded soul without its kind, grade and skills is repaired; a trained skill is kept.
		FGameData Loaded;
		// This reference points into the map, so it is filled before the next Add, which may move
		// the entries.
		FSoulInfo& Stored = Loaded.SoulInfos_.Add(2101, FSoulInfo());
		const int32 FirstSkill = Row->Skill_ID_AwakenLevel.begin()->Key;
		FSkillInfo Trained;
		Trained.ID = FirstSkill;
		// Level 9 differs from the starting level 1, so a repair that overwrote the skill would
		// show.
		Trained.Level = 9;
		Trained.AwakenLevel = 4;
		Stored.SkillInfos.Add(FirstSkill, Trained);
		Loaded.SoulInfos_.Add(2999, FSoulInfo());
		Loaded.Update_DataCheck();
		EXPECT_EQ(Loaded.SoulInfos_[2101].Kind, 1);
		EXPECT_EQ(Loaded.SoulInfos_[2101].SkillInfos[FirstSkill].Level, 9);
		EXPECT_EQ(Loaded.SoulInfos_[2101].SkillInfos.Num(), Row->Skill_ID_AwakenLevel.Num());
		// The check neither fills in nor removes a soul without a table row.
		EXPECT_EQ(Loaded.SoulInfos_[2999], FSoulInfo());
	}

	TEST_F(RecordTablesTest, DropsAreFiledByTheItemsTable)
	{
		FBattleSyncData Batch;
		EXPECT_TRUE(Batch.AddDropItem(1001, QVUnitCount(2)));
		EXPECT_TRUE(Batch.AddDropItem(2101, QVUnitCount(1)));
		EXPECT_TRUE(Batch.AddDropItem(50101, QVUnitCount(1)));
		// This drop ends as 500 GOLD in the money, not in an item map.
		EXPECT_TRUE(Batch.AddDropItem(6002, QVUnitCount(500)));
		EXPECT_FALSE(Batch.AddDropItem(987654, QVUnitCount(1)));
		// FindRef gives 0 for a missing key, so a misfiled drop fails the comparison.
		EXPECT_EQ(Batch.AddWeapons.FindRef(1001), 2);
		EXPECT_EQ(Batch.AddSouls.FindRef(2101), 1);
		EXPECT_EQ(Batch.AddTreasure.FindRef(50101), 1);
		EXPECT_EQ(Batch.GetMoney(EMoneyKind::GOLD).ToBigInteger(), FBigInteger(500));
	}
}
