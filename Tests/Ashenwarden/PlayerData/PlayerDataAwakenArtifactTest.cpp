// Player awakening (the one roll, the stones, the cap), passive skills through the common growth,
// artifacts (copies applied with predicted draws, the cap, the obtainable list and the red dot) and
// soul merges.
#include "PlayerDataGrowthFixture.h"

#include <random>

#include "Ashenwarden/Core/QVMathUtil.h"
#include "Ashenwarden/Table/ArtifactsInfoTable.h"
#include "Ashenwarden/Table/AwakenInfosTable.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	using namespace AwPlayerDataTest;

	// Sample artifacts: 45001 caps at 50 (AttackPower_P 10, MagicPower_P 5), 45002 at 60.
	constexpr int32 Artifact = 45001;
	constexpr int32 RowlessArtifact = 45999;

	class AwakenArtifactTest : public GrowthTest
	{
	protected:
		int64 Stones() const
		{
			QVUnitCount Held;
			PlayerData->Money_GetCount(Held, EMoneyKind::AWAKEN_STONE);
			return Held.ToInt64();
		}
		FArtifactInfo& ArtifactEntry(int32 ID, int32 Level, int32 Count)
		{
			FArtifactInfo& Info = *PlayerData->GetGameData().GetArtifactInfo(ID);
			Info.ArtifactID = ID;
			Info.Level = Level;
			Info.Count = Count;
			return Info;
		}
	};

	// ---- Awakening ------------------------------------------------------------------------------

	TEST_F(AwakenArtifactTest, AwakeningChanceFollowsTheNextRowsStep)
	{
		// Sample rows 1..21: level L + 1 has step (L mod 10) + 1.
		struct FCase { int32 Level; double Chance; };
		for (const FCase& C : {FCase{0, 95 * double(0.01f)}, FCase{3, 80 * double(0.01f)}, FCase{9, 50 * double(0.01f)},
				 FCase{20, 95 * double(0.01f)}, FCase{-5, 0.0}, FCase{2147483647, 0.0}})
		{
			EXPECT_DOUBLE_EQ(PlayerData->Awaken_GetProbabilityOfSuccess(C.Level), C.Chance) << C.Level;
		}
	}

	TEST_F(AwakenArtifactTest, AwakeningPaysOnceAndRollsOnce)
	{
		Hold(EMoneyKind::AWAKEN_STONE, 1000);
		PlayerData->GetGameData().ContentInfo_.AwakenLevel = 3;
		// Levels 4 and 5 cost 40 + 50; the roll is at level 3's chance (step 4: 0.8).
		const bool bWins = NextDrawSucceeds(float(PlayerData->Awaken_GetProbabilityOfSuccess(3)));
		const uint64 Draws = UQVMathUtil::GetGeneratorDrawCount();
		const ECommonErrCode Result = PlayerData->Awaken_AddLevel(2);
		EXPECT_EQ(UQVMathUtil::GetGeneratorDrawCount(), Draws + 2);
		EXPECT_EQ(Stones(), 910);
		EXPECT_EQ(Result, bWins ? ECommonErrCode::Success : ECommonErrCode::Chance_Fail);
		EXPECT_EQ(PlayerData->Awaken_GetLevel(), bWins ? 5 : 3);
		EXPECT_EQ(Batch().Awaken_AddLevelUp, bWins ? 2 : 0);
		EXPECT_EQ(Batch().Awaken_LevelUp_Spend.FindRef(6060), FBigInteger(90));
	}

	TEST_F(AwakenArtifactTest, AwakeningRefusalsSpendNothing)
	{
		Hold(EMoneyKind::AWAKEN_STONE, 25);
		PlayerData->GetGameData().ContentInfo_.AwakenLevel = 1;
		EXPECT_TRUE(PlayerData->Awaken_CanLevelUp());
		EXPECT_EQ(PlayerData->Awaken_AddLevel(0), ECommonErrCode::None);
		EXPECT_EQ(PlayerData->Awaken_AddLevel(2), ECommonErrCode::LackMoney); // 20 + 30
		EXPECT_EQ(Stones(), 25);

		PlayerData->GetGameData().ContentInfo_.AwakenLevel = UTableManager::_Instance.Get()->AwakenInfo_GetMaxLevel();
		EXPECT_FALSE(PlayerData->Awaken_CanLevelUp());
		EXPECT_EQ(PlayerData->Awaken_AddLevel(1), ECommonErrCode::Level_Max);

		PlayerData->GetGameData().ContentInfo_.AwakenLevel = 2;
		Hold(EMoneyKind::AWAKEN_STONE, 29);
		EXPECT_FALSE(PlayerData->Awaken_CanLevelUp());
		Hold(EMoneyKind::AWAKEN_STONE, 1000);
		HoldIdleSync();
		EXPECT_EQ(PlayerData->Awaken_AddLevel(1), ECommonErrCode::None);
		EXPECT_EQ(Stones(), 1000);
		EXPECT_TRUE(Batch().Awaken_LevelUp_Spend.IsEmpty());
	}

	TEST_F(AwakenArtifactTest, AwakeningNearTheTopPaysOnlyForTheLevelsLeft)
	{
		Hold(EMoneyKind::AWAKEN_STONE, 1000);
		const UTableManager* Tables = UTableManager::_Instance.Get();
		const int32 Max = Tables->AwakenInfo_GetMaxLevel();
		PlayerData->GetGameData().ContentInfo_.AwakenLevel = Max - 2;
		PlayerData->Awaken_AddLevel(5);
		EXPECT_EQ(Stones(), 1000 - Tables->AwakenInfo_Find(Max - 1)->NeedCount - Tables->AwakenInfo_Find(Max)->NeedCount);
		EXPECT_LE(PlayerData->Awaken_GetLevel(), Max);
	}

	// ---- Passive skills -------------------------------------------------------------------------

	TEST_F(AwakenArtifactTest, PassiveKindsWithoutASkillAnswerNothing)
	{
		for (const EPassiveSkill Kind : {EPassiveSkill::Exp_P, EPassiveSkill::HP, EPassiveSkill::Dodge})
		{
			const int32 ID = UQVPlayerDataManager::PassiveSkill_GetSkillID(Kind);
			if (ID == 0)
			{
				EXPECT_FALSE(PlayerData->PassiveSkill_AddLevel(Kind, 1));
				EXPECT_EQ(PlayerData->PassiveSkill_GetMaxLevel(Kind), 0);
				continue;
			}
			// A passive that is not learnt is not levelled and lights no dot.
			EXPECT_FALSE(PlayerData->PassiveSkill_AddLevel(Kind, 1));
			EXPECT_FALSE(PlayerData->Passive_LevelUp_CheckIndicate(ID));
		}
		EXPECT_FALSE(PlayerData->Passive_LevelUp_CheckIndicate(5));
	}

	TEST_F(AwakenArtifactTest, ALearntPassiveLevelsForSkillPoints)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		EPassiveSkill Kind = EPassiveSkill::None;
		int32 ID = 0;
		for (int32 K = 1; K < 64 && !ID; ++K)
		{
			ID = UQVPlayerDataManager::PassiveSkill_GetSkillID(EPassiveSkill(K));
			Kind = EPassiveSkill(K);
		}
		if (!ID || !Tables->SkillTable_Find_BySkillID(ID, 1))
		{
			GTEST_SKIP() << "the sample skills hold no passive";
		}
		Own(EEquipType::Passive, ID, 1, 1, 1);
		const int32 Cost = PlayerData->Passive_GetLevelUpCost(ID);
		ASSERT_GE(Cost, 1);
		Hold(EMoneyKind::SKILL_POINT, Cost - 1);
		EXPECT_FALSE(PlayerData->Passive_LevelUp_CheckIndicate(ID));
		EXPECT_FALSE(PlayerData->PassiveSkill_AddLevel(Kind, 1));
		Hold(EMoneyKind::SKILL_POINT, Cost);
		EXPECT_TRUE(PlayerData->Passive_LevelUp_CheckIndicate(ID));
		EXPECT_TRUE(PlayerData->Passive_CheckIndicate());
		EXPECT_TRUE(PlayerData->PassiveSkill_AddLevel(Kind, 1));
		EXPECT_EQ(PlayerData->PassiveSkill_GetLevel(Kind), 2);
		EXPECT_EQ(PlayerData->PassiveSkill_GetMaxLevel(Kind), PlayerData->Common_GetMaxLevel(EEquipType::Passive, ID));
		QVUnitCount Left;
		PlayerData->Money_GetCount(Left, EMoneyKind::SKILL_POINT);
		EXPECT_EQ(Left.ToInt64(), 0);
		EXPECT_EQ(Batch().LevelUpSkills.FindRef(ID).Level, 1);
	}

	// ---- Artifacts ------------------------------------------------------------------------------

	TEST_F(AwakenArtifactTest, CopiesRollUntilTheyAreUsed)
	{
		ArtifactEntry(Artifact, 0, 3);
		// The first copy is certain (no draw); the others are rolled at the level they meet.
		int32 Expected = 1;
		{
			std::mt19937 Copy = UQVMathUtil::GetGenerator();
			for (int32 Copy2 = 0; Copy2 < 2; ++Copy2)
			{
				const double R0 = double(uint32(Copy()));
				const double R1 = double(uint32(Copy()));
				const double U = std::min((R0 + R1 * 4294967296.0) * 0x1p-64, std::nextafter(1.0, 0.0));
				const float Chance = float(100 - Expected) * 0.01f;
				Expected += U < double(Chance) ? 1 : 0;
			}
		}
		const uint64 Draws = UQVMathUtil::GetGeneratorDrawCount();
		EXPECT_TRUE(PlayerData->Artifact_Enhance(Artifact));
		EXPECT_EQ(UQVMathUtil::GetGeneratorDrawCount(), Draws + 4);
		EXPECT_EQ(PlayerData->Artifact_GetLevel(Artifact), Expected);
		EXPECT_EQ(PlayerData->Artifact_GetCount(Artifact), 0);
	}

	TEST_F(AwakenArtifactTest, CopiesAtTheCapAreUsedUp)
	{
		// At its cap the artifact still gains levels and reads back at the cap; the copies are gone.
		const int32 Cap = PlayerData->Artifact_GetMaxLevel(Artifact);
		ArtifactEntry(Artifact, Cap, 4);
		PlayerData->Artifact_Enhance(Artifact);
		EXPECT_EQ(PlayerData->Artifact_GetCount(Artifact), 0);
		EXPECT_EQ(PlayerData->Artifact_GetLevel(Artifact), Cap);
		EXPECT_FALSE(PlayerData->Artifact_CheckIndicate());

		// An artifact without a row never succeeds and uses its copies up.
		ArtifactEntry(RowlessArtifact, 0, 2);
		EXPECT_TRUE(PlayerData->Artifact_CheckIndicate());
		EXPECT_FALSE(PlayerData->Artifact_Enhance(RowlessArtifact));
		EXPECT_EQ(PlayerData->Artifact_GetCount(RowlessArtifact), 0);
		EXPECT_EQ(PlayerData->Artifact_GetLevel(RowlessArtifact), 0);
		EXPECT_FALSE(PlayerData->Artifact_CheckIndicate());

		ArtifactEntry(Artifact, Cap - 1, 1);
		EXPECT_TRUE(PlayerData->Artifact_CheckIndicate());
	}

	TEST_F(AwakenArtifactTest, EnhanceAllWalksTheTable)
	{
		ArtifactEntry(Artifact, 0, 1);
		ArtifactEntry(45002, 0, 1);
		PlayerData->Artifact_EnhanceAll();
		EXPECT_EQ(PlayerData->Artifact_GetLevel(Artifact), 1);
		EXPECT_EQ(PlayerData->Artifact_GetLevel(45002), 1);
		EXPECT_EQ(PlayerData->Artifact_GetCount(45002), 0);
	}

	TEST_F(AwakenArtifactTest, SetLevelStoresTheAnswer)
	{
		ArtifactEntry(Artifact, 4, 2);
		EXPECT_EQ(PlayerData->Artifact_SetLevel(Artifact, 0, 7), 7);
		EXPECT_EQ(PlayerData->Artifact_GetCount(Artifact), 0);
		EXPECT_EQ(Analytics->EquipLevels, TArray<FString>({FString::Printf(TEXT("artifact_level id_%d 7"), Artifact)}));
		// A garbled answer stores no negative level or count.
		EXPECT_EQ(PlayerData->Artifact_SetLevel(Artifact, -3, -9), 0);
		EXPECT_EQ(PlayerData->Artifact_GetCount(Artifact), 0);
	}

	TEST_F(AwakenArtifactTest, GarbledEntriesAndRowsReadAsNoLevelOrCopies)
	{
		// A garbled record answer: a negative level and count read as none, and no copy is rolled.
		ArtifactEntry(Artifact, -5, -2);
		EXPECT_EQ(PlayerData->Artifact_GetLevel(Artifact), 0);
		EXPECT_EQ(PlayerData->Artifact_GetCount(Artifact), 0);
		const uint64 Draws = UQVMathUtil::GetGeneratorDrawCount();
		EXPECT_FALSE(PlayerData->Artifact_Enhance(Artifact));
		EXPECT_EQ(UQVMathUtil::GetGeneratorDrawCount(), Draws);
		EXPECT_EQ(PlayerData->Artifact_GetCount(Artifact), 0);

		// The sample tables are shared by the program: the row is put back however the test ends.
		FArtifactInfoRow& Row = const_cast<FArtifactInfoRow&>(*UTableManager::_Instance.Get()->ArtifactInfo_Find(Artifact));
		struct FRestore
		{
			FArtifactInfoRow& Row;
			const FArtifactInfoRow Kept;
			~FRestore() { Row = Kept; }
		} Restore{Row, Row};

		// A broken row's negative cap writes no negative level into the record.
		Row.MaxLevel = -4;
		const FArtifactInfo& Info = ArtifactEntry(Artifact, 3, 0);
		EXPECT_EQ(PlayerData->Artifact_GetMaxLevel(Artifact), 0);
		EXPECT_EQ(PlayerData->Artifact_GetLevel(Artifact), 0);
		EXPECT_EQ(Info.Level, 0);

		// Base 100000 at level 50000 is 5,000,000,000, past the int32 range, scaled by 0.01.
		Row.MaxLevel = 100000;
		Row.Stats.Add(EArtifactStat::AttackPower_P, 100000);
		ArtifactEntry(Artifact, 50000, 0);
		EXPECT_FLOAT_EQ(PlayerData->Artifact_GetStat(Artifact, EArtifactStat::AttackPower_P, false, false), 5.0e7f);
	}

	TEST_F(AwakenArtifactTest, TheRandomPickIsUniformOverTheEnables)
	{
		struct FCase { int32 R; int32 N; int32 Index; };
		for (const FCase& C : {FCase{0, 8, 0}, FCase{16777215, 8, 7}, FCase{16777216, 8, 0}, FCase{8388608, 8, 4},
				 FCase{-1, 8, 7}, FCase{5, 1, 0}, FCase{5, 0, 0}})
		{
			EXPECT_EQ(UQVPlayerDataManager::Artifact_PickIndex(C.R, C.N), C.Index) << C.R << " of " << C.N;
		}

		const TArray<int32> Enables = PlayerData->Artifact_GetEnables();
		for (const int32 ID : Enables)
		{
			EXPECT_LT(PlayerData->Artifact_GetLevel(ID), PlayerData->Artifact_GetMaxLevel(ID));
		}
		if (!Enables.IsEmpty())
		{
			FMath::RandInit(3);
			EXPECT_TRUE(Enables.Contains(PlayerData->Artifact_GetEnableRandomID()));
		}
		// With every artifact at its cap nothing is left to obtain.
		for (const auto& Pair : UTableManager::_Instance.Get()->ArtifactInfo_All())
		{
			ArtifactEntry(Pair.Key, Pair.Value.MaxLevel, 0);
		}
		EXPECT_TRUE(PlayerData->Artifact_GetEnables().IsEmpty());
		EXPECT_EQ(PlayerData->Artifact_GetEnableRandomID(), 0);
	}

	// ---- Soul merges ----------------------------------------------------------------------------

	TEST_F(AwakenArtifactTest, SoulMergeGrantsThenTakesItsCopies)
	{
		// 2101 merges 5 copies of itself into 2102.
		Own(EEquipType::Soul, 2101, 1, 0, 12);
		EXPECT_EQ(PlayerData->Soul_GetCountUpgradeable(2101), 2);
		EXPECT_FALSE(PlayerData->Soul_IsUpgradeable(2101, 3));
		// A merge of 0 passes the holdings test; the grant leaves no copy of 2102, so nothing merges.
		EXPECT_TRUE(PlayerData->Soul_IsUpgradeable(2101, 0));
		EXPECT_FALSE(PlayerData->Soul_Upgrade(2101, 0));
		EXPECT_EQ(PlayerData->Common_GetCount(EEquipType::Soul, 2101), 12);
		EXPECT_TRUE(PlayerData->Soul_Upgrade(2101, 2));
		EXPECT_EQ(PlayerData->Common_GetCount(EEquipType::Soul, 2101), 2);
		EXPECT_EQ(PlayerData->Common_GetCount(EEquipType::Soul, 2102), 2);
		EXPECT_EQ(Batch().LevelUpSouls.FindRef(2101).Upgrade, 2);
		EXPECT_EQ(Batch().LevelUpSouls_Spend.FindRef(2101), FBigInteger(10));

		// The last sample soul of a group has no next soul: its merge is refused, nothing taken.
		Own(EEquipType::Soul, 2107, 1, 0, 20);
		EXPECT_FALSE(PlayerData->Soul_Upgrade(2107, 1));
		EXPECT_EQ(PlayerData->Common_GetCount(EEquipType::Soul, 2107), 20);
		EXPECT_FALSE(PlayerData->Soul_Upgrade(2999, 1));
		EXPECT_EQ(PlayerData->Soul_GetCountUpgradeable(2999), 0);

		HoldIdleSync();
		EXPECT_FALSE(PlayerData->Soul_Upgrade(2101, 1));
		EXPECT_EQ(PlayerData->Common_GetCount(EEquipType::Soul, 2101), 2);
	}

	TEST_F(AwakenArtifactTest, SoulMergeAllWalksTheGroupBelowTheId)
	{
		Own(EEquipType::Soul, 2101, 1, 0, 25);
		EXPECT_FALSE(PlayerData->Soul_UpgradeAll(2101));
		EXPECT_TRUE(PlayerData->Soul_UpgradeAll(2104));
		// 25 / 10 = 2 merges of 5 copies each.
		EXPECT_EQ(PlayerData->Common_GetCount(EEquipType::Soul, 2101), 15);
		EXPECT_EQ(PlayerData->Common_GetCount(EEquipType::Soul, 2102), 2);
		EXPECT_FALSE(PlayerData->Soul_UpgradeAll(-2147483647 - 1));
		EXPECT_FALSE(PlayerData->Soul_UpgradeAll(2147483647));
	}
}
