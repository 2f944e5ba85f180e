// Stat training, player awakening and passive skills: the level caps, what a level gives, and the
// awaken and passive getters over the sample tables.
#include "PlayerDataRowOverride.h"
#include "PlayerDataStageFake.h"
#include "PlayerDataTestFixture.h"

#include <functional>
#include <optional>

#include "Ashenwarden/Table/EnhanceLevelsInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	using namespace AwPlayerDataTest;

	// Checks the path of a trained stat from its stored level to its effect and its price, along
	// with passive skills and player awakening. Levels sit in one list indexed by the stat's enum
	// value; the getters clamp them and turn them into flat values or percentages. Training reads
	// the same list, charges gold, raises the level and adds both to the batch for the next idle
	// sync. The tests write levels straight into the list, so that any starting state can be set
	// up without paying for it.
	class PlayerDataEnhanceTest : public PlayerDataTest
	{
	protected:
		// Returns the stored list itself, so a test can put in levels above the cap or shorten the
		// list, which training would not do.
		TArray<int32>& Levels() { return PlayerData->GetGameData().StatLevelInfo_.EnhanceLevel_; }
		void SetLevel(EEnhanceLevel Kind, int32 Level) { Levels()[int32(Kind)] = Level; }
	};

	// Reading a level has a side effect: a value above the cap is lowered in the stored list too.
	// A critical chance stored as 400 reads as 300 and stays 300 afterwards.
	TEST_F(PlayerDataEnhanceTest, LevelIsClampedToTheCapAndStoredSo)
	{
		struct FCase { EEnhanceLevel Kind; int32 Stored; int32 Read; };
		const FCase Cases[] = {
			{EEnhanceLevel::CriticalChance_P, 400, 300},
			{EEnhanceLevel::CriticalChance_P, 300, 300},
			{EEnhanceLevel::MP, 5001, 5000},
			{EEnhanceLevel::AttackPower, 100000, 100000},
			{EEnhanceLevel::PenetrationDamage, 2500, 2000},
			{EEnhanceLevel::SpecialHP_P, 29999, 29999},
			{EEnhanceLevel::None, 7, 0},
		};
		for (const FCase& Case : Cases)
		{
			SetLevel(Case.Kind, Case.Stored);
			EXPECT_EQ(PlayerData->Enhance_GetLevel(Case.Kind), Case.Read) << *EnumToString(Case.Kind);
			// The kind None has no levels, so its stored 7 is also overwritten with 0.
			EXPECT_EQ(Levels()[int32(Case.Kind)], Case.Read) << *EnumToString(Case.Kind);
		}
		// A short list from an old save reads as level 0.
		Levels().SetNum(3);
		EXPECT_EQ(PlayerData->Enhance_GetLevel(EEnhanceLevel::MP), 0);
		// Max is an end marker and not a stat; it must give 0 and not index past the list.
		EXPECT_EQ(PlayerData->Enhance_GetLevel(EEnhanceLevel::Max), 0);
	}

	// Flat values start from x = level + extra + 1, so an untrained stat is already worth 1.
	// Attack and magic power multiply x by its number of digits less one, at least 1: level 998
	// with 1 extra gives 1000 x 3 = 3000. HP is 30 per point of x, so level 9 gives 300. Kinds
	// measured in percent return 0 here.
	TEST_F(PlayerDataEnhanceTest, ValueAtLevels)
	{
		struct FCase { EEnhanceLevel Kind; int32 Level; int32 Extra; int64 Value; };
		const FCase Cases[] = {
			{EEnhanceLevel::AttackPower, 99, 0, 200},      // x = 100, two digits
			{EEnhanceLevel::AttackPower, 8, 0, 9},         // x = 9, at least 1
			{EEnhanceLevel::MagicPower, 9, 0, 10},
			{EEnhanceLevel::MagicPower, 998, 1, 3000},     // x = 1000
			{EEnhanceLevel::AttackPower, 0, 0, 1},
			{EEnhanceLevel::HP, 9, 0, 300},
			{EEnhanceLevel::HP, 9, 1, 330},
			{EEnhanceLevel::MP, 41, 0, 42},
			{EEnhanceLevel::Armor, 0, 0, 1},
			{EEnhanceLevel::PenetrationMagicResist, 10, 0, 11},
			{EEnhanceLevel::HPRegen, 50, 0, 0},
			{EEnhanceLevel::CriticalChance_P, 50, 0, 0},
		};
		for (const FCase& Case : Cases)
		{
			SetLevel(Case.Kind, Case.Level);
			EXPECT_EQ(PlayerData->Enhance_GetValue(Case.Kind, Case.Extra), Case.Value)
				<< *EnumToString(Case.Kind) << " at " << Case.Level << "+" << Case.Extra;
		}
	}

	// Percentages use level + extra without the added 1 of the flat values, times a rate per kind.
	// The product is formed in float and only then widened, so the exact comparison would fail if
	// the calculation were moved to double.
	TEST_F(PlayerDataEnhanceTest, PercentAtLevelsInSinglePrecision)
	{
		struct FCase { EEnhanceLevel Kind; int32 Level; int32 Extra; float Percent; };
		const FCase Cases[] = {
			{EEnhanceLevel::CriticalChance_P, 9, 1, 10.0f * 0.001f},
			{EEnhanceLevel::HPRegen, 3, 0, 3.0f * 0.1f},
			{EEnhanceLevel::MPRegen, 7, 0, 7.0f * 0.005f},
			{EEnhanceLevel::FatalDamage_P, 250, 0, 250.0f * 0.01f},
			{EEnhanceLevel::FatalMagicPower_P, 12, 0, 12.0f * 0.01f},
			{EEnhanceLevel::SuperCriticalChance_P, 300, 0, 300.0f * 0.001f},
			{EEnhanceLevel::AttackPower, 100, 0, 0.0f},
			{EEnhanceLevel::HP, 100, 0, 0.0f},
		};
		for (const FCase& Case : Cases)
		{
			SetLevel(Case.Kind, Case.Level);
			EXPECT_EQ(PlayerData->Enhance_GetPercent(Case.Kind, Case.Extra), double(Case.Percent))
				<< *EnumToString(Case.Kind) << " at " << Case.Level;
		}
		// Critical chance is still at level 9 from the first case. The extra level passed then was
		// not stored, so without it the result drops from ten steps to nine.
		EXPECT_EQ(PlayerData->Enhance_GetPercent(EEnhanceLevel::CriticalChance_P, 0), double(9.0f * 0.001f));
	}

	// ---- Passive skills over the sample skills (2001 AttackPower_P, 2002 HP_P) -------------

	class PlayerDataPassiveTest : public PlayerDataTest
	{
	protected:
		// The base set-up has to run first. A skip raised here also keeps the test body from
		// running, so tests may rely on the sample rows.
		void SetUp() override
		{
			PlayerDataTest::SetUp();
			if (!UseSampleTables())
			{
				GTEST_SKIP();
			}
		}
		// Writes a skill entry directly, with no cost and no check, adding it if it is missing.
		// The awaken level defaults to 1, so a skill counts as learnt even at level 0.
		void Learn(int32 SkillID, int32 Level, int32 AwakenLevel = 1)
		{
			FSkillInfo* Info = PlayerData->GetGameData().FindOrAddSkillInfo(SkillID);
			Info->ID = SkillID;
			Info->Level = Level;
			Info->AwakenLevel = AwakenLevel;
		}
	};

	TEST_F(PlayerDataPassiveTest, PercentFollowsThePassiveLevel)
	{
		ASSERT_EQ(UQVPlayerDataManager::PassiveSkill_GetSkillID(EPassiveSkill::HP_P), 2002);
		EXPECT_EQ(PlayerData->PassiveSkill_GetPercent(EPassiveSkill::HP_P), 0.0);
		Learn(2002, 4);
		// The second skill gets a different level, so that a mix-up between the two kinds would
		// show in the results.
		Learn(2001, 7);
		EXPECT_EQ(PlayerData->PassiveSkill_GetLevel(EPassiveSkill::HP_P), 4);
		// The rate for HP_P is 2.5 a level, so level 4 gives 4 x 2.5 x 0.01, about 0.1. The exact
		// check fixes the single-precision result and the next one its size.
		EXPECT_EQ(PlayerData->PassiveSkill_GetPercent(EPassiveSkill::HP_P), double(4.0f * 2.5f * 0.01f));
		EXPECT_NEAR(PlayerData->PassiveSkill_GetPercent(EPassiveSkill::HP_P), 0.1, 1e-7);
		EXPECT_EQ(PlayerData->PassiveSkill_GetPercent(EPassiveSkill::AttackPower_P), double(7.0f * 1.0f * 0.01f));
		// Kinds without a skill in the table give nothing.
		EXPECT_EQ(UQVPlayerDataManager::PassiveSkill_GetSkillID(EPassiveSkill::Gold_P), 0);
		EXPECT_EQ(PlayerData->PassiveSkill_GetPercent(EPassiveSkill::Gold_P), 0.0);
		EXPECT_EQ(PlayerData->PassiveSkill_GetValue(EPassiveSkill::HP), 0);
		// HP_P has a learnt skill at level 4 but acts as a percentage, so its flat value stays 0.
		EXPECT_EQ(PlayerData->PassiveSkill_GetValue(EPassiveSkill::HP_P), 0);
	}

	// ---- Player awakening ------------------------------------------------------------------

	TEST_F(PlayerDataPassiveTest, AwakenStatSumsTheCurrentRow)
	{
		// The sample's level-2 row gives AttackPower_P 20 and HP_P 40.
		ASSERT_NE(UTableManager::_Instance->AwakenInfo_Find(2), nullptr);
		PlayerData->GetGameData().ContentInfo_.AwakenLevel = 2;
		EXPECT_EQ(PlayerData->Awaken_GetStat(EAwaken_Stat::AttackPower_P), 20.0);
		EXPECT_EQ(PlayerData->Awaken_GetStat(EAwaken_Stat::HP_P), 40.0);
		// The current row has no entry for this stat, which gives 0 and not an error.
		EXPECT_EQ(PlayerData->Awaken_GetStat(EAwaken_Stat::MagicPower_P), 0.0);
		PlayerData->GetGameData().ContentInfo_.AwakenLevel = 0;
		EXPECT_EQ(PlayerData->Awaken_GetStat(EAwaken_Stat::AttackPower_P), 0.0);
		// A negative level finds no row, just like level 0, and must give 0.
		PlayerData->GetGameData().ContentInfo_.AwakenLevel = -3;
		EXPECT_EQ(PlayerData->Awaken_GetStat(EAwaken_Stat::HP_P), 0.0);
	}
}

namespace
{
	using namespace AwPlayerDataTest;

	// Training tests need the sample rows for prices and a proxy that holds requests, so that an
	// idle sync can be kept pending on purpose.
	class PlayerDataTrainingTest : public PlayerDataTest
	{
	protected:
		void SetUp() override
		{
			PlayerDataTest::SetUp();
			if (!UseSampleTables())
			{
				GTEST_SKIP();
			}
			UseHoldingProxy();
		}
		FBattleSyncData& Batch() { return Client->GetBattleSyncData(); }
		// Reads the list directly and not through Enhance_GetLevel, whose clamping would change
		// the value being checked.
		int32 Level(EEnhanceLevel Kind) { return PlayerData->GetGameData().StatLevelInfo_.EnhanceLevel_[int32(Kind)]; }
		// The price counts from the stat's present level, so it must be asked before
		// Enhance_AddLevel; afterwards it would be the price of the levels that follow.
		FBigInteger Price(EEnhanceLevel Kind, int64 Levels)
		{
			FBigInteger Cost;
			EXPECT_TRUE(PlayerData->Enhance_GetUpgradeCost(Cost, Kind, Levels));
			return Cost;
		}
	};

	TEST_F(PlayerDataTrainingTest, TrainingSpendsGoldAndRecordsTheLevelsAndTheSpend)
	{
		PlayerData->GetGameData().StatLevelInfo_.EnhanceLevel_[int32(EEnhanceLevel::AttackPower)] = 10;
		const FBigInteger Cost = Price(EEnhanceLevel::AttackPower, 3);
		// The sample cost rows: level index b costs 100 + (b - 1) x 20 below 500.
		EXPECT_EQ(Cost, FBigInteger(int64(280 + 300 + 320)));
		Money().SetMoney(EMoneyKind::GOLD, QVUnitCount(int64(1000)));
		// The call returns the levels gained. Levels 10, 11 and 12 are left at 280 + 300 + 320 =
		// 900, so 100 of the 1000 gold remains.
		EXPECT_EQ(PlayerData->Enhance_AddLevel(EEnhanceLevel::AttackPower, 3), 3);
		EXPECT_EQ(Level(EEnhanceLevel::AttackPower), 13);
		EXPECT_EQ(Stored(EMoneyKind::GOLD), 100);
		// The batch holds the number of levels gained, 3, not the level reached, 13.
		EXPECT_EQ(Batch().LevelUpStats.FindRef(EEnhanceLevel::AttackPower), 3);
		ASSERT_NE(Batch().LevelUpStats_Spend.Find(6002), nullptr);
		EXPECT_EQ(*Batch().LevelUpStats_Spend.Find(6002), Cost);
		// Outside a stage the minute's analytics hear nothing of it.
		EXPECT_TRUE(Analytics->EnhanceLevels.IsEmpty());

		// With a stage current the new level goes to the minute's analytics, and the stats are
		// re-applied through the held status.
		FFixedStage Stage;
		// The stage is declared before the scope that refers to it, so it is destroyed after it
		// and the service never points to a dead object.
		TScopedQVServices<IQVBattleStageServices> StageScope(Stage);
		UFakeCharacterStatus* Status = NewObject<UFakeCharacterStatus>();
		PlayerData->CharacterStatus_ = Status;
		Money().SetMoney(EMoneyKind::GOLD, QVUnitCount(int64(1000)));
		EXPECT_EQ(PlayerData->Enhance_AddLevel(EEnhanceLevel::AttackPower, 1), 1);
		// Analytics receives the level reached, 14, and not the gain. There is a single entry
		// because the first three levels were trained outside a stage.
		EXPECT_EQ(Analytics->EnhanceLevels,
			TArray<FString>({FString::Printf(TEXT("%d enhanceLevel 14"), int32(EEnhanceLevel::AttackPower))}));
		EXPECT_EQ(Status->Recomputes, 1);
	}

	// The red dot check keeps a list built from the table rows so that it need not walk them on
	// each call. The danger is a stale list after a row changes in place, so the kept answer is
	// compared with a freshly built one after each edit.
	TEST_F(PlayerDataTrainingTest, TheRedDotsKeptRowListFollowsEveryEditOfTheRowsItReads)
	{
		// Every stat at its cap but attack power, and gold for its next level: the dot rests on the
		// attack power row. After each edit of the enhance rows in place, the answer from the kept
		// list equals the answer worked out again from the rows, and the edit changes it.
		const UTableManager* Tables = UTableManager::_Instance.Get();
		TArray<int32>& Levels = PlayerData->GetGameData().StatLevelInfo_.EnhanceLevel_;
		for (const auto& Pair : Tables->EnhanceLevel_All())
		{
			const int32 Index = int32(Pair.Value.Enhance);
			// The list is grown first, since the enum value of a row may lie beyond its present
			// length.
			Levels.SetNum(FMath::Max(Levels.Num(), Index + 1));
			Levels[Index] = PlayerData->Enhance_GetMaxLevel(Pair.Value.Enhance);
		}
		// With attack power at 10 the next level costs 280, which the 1000 gold covers, so this
		// one stat alone lights the dot.
		Levels[int32(EEnhanceLevel::AttackPower)] = 10;
		Money().SetMoney(EMoneyKind::GOLD, QVUnitCount(int64(1000)));
		const FEnhanceLevelsInfoRow* AttackRow =
			Tables->EnhanceLevel_Find(Tables->EnhanceLevel_Find_EnhanceLevelByTableID(EEnhanceLevel::AttackPower));
		ASSERT_NE(AttackRow, nullptr);
		// Empties the kept list so that the check has to rebuild it. This also leaves a fresh list
		// behind, which is what the next edit is tried against.
		const auto Full = [&]
		{
			PlayerData->EnhanceDot_Rows_ = UQVPlayerDataManager::FEnhanceDotRows();
			return PlayerData->Enhance_CheckIndicate();
		};
		EXPECT_TRUE(Full());
		// Held in an optional so that the override can be ended in the middle of the test, to
		// check the restored row as well.
		std::optional<TScopedRowOverride<FEnhanceLevelsInfoRow>> Row;
		Row.emplace(AttackRow);
		struct FEdit
		{
			const char* Name;
			std::function<void(FEnhanceLevelsInfoRow&)> Edit;
			bool bOn;
		};
		// The edits build on each other in the same row. Their answers run false, true, false,
		// starting from true, so each one flips the result and a list that missed an edit would be
		// caught. In the last one the row points to HP, which is already at its cap.
		const FEdit Edits[] = {
			{"unlock parameter of a closed content", [](FEnhanceLevelsInfoRow& R) { R.szEnhance = TEXT("x50"); }, false},
			{"unlock parameter of no row", [](FEnhanceLevelsInfoRow& R) { R.szEnhance = TEXT("AttackPower"); }, true},
			{"stat of the row", [](FEnhanceLevelsInfoRow& R) { R.Enhance = EEnhanceLevel::HP; }, false},
		};
		for (const FEdit& E : Edits)
		{
			SCOPED_TRACE(E.Name);
			E.Edit(**Row);
			// The kept answer has to be taken before Full, which rebuilds the list; the other way
			// round, a rebuilt list would be compared with itself.
			const bool bKept = PlayerData->Enhance_CheckIndicate();
			EXPECT_EQ(bKept, Full());
			EXPECT_EQ(bKept, E.bOn);
		}
		// Ending the override changes the row once more, and the kept list has to notice that too:
		// the dot comes back on.
		Row.reset();
		const bool bKept = PlayerData->Enhance_CheckIndicate();
		EXPECT_EQ(bKept, Full());
		EXPECT_TRUE(bKept);
	}

	TEST_F(PlayerDataTrainingTest, TrainingRefusals)
	{
		Money().SetMoney(EMoneyKind::GOLD, QVUnitCount(int64(50)));
		PlayerData->GetGameData().StatLevelInfo_.EnhanceLevel_[int32(EEnhanceLevel::HP)] = 5;
		// Not enough gold: nothing changes.
		EXPECT_EQ(PlayerData->Enhance_AddLevel(EEnhanceLevel::HP, 1), 0);
		EXPECT_EQ(Level(EEnhanceLevel::HP), 5);
		// At the cap.
		PlayerData->GetGameData().StatLevelInfo_.EnhanceLevel_[int32(EEnhanceLevel::CriticalChance_P)] = 300;
		// At the cap of 300 there is nothing to gain, so the answer is 0 whatever the gold.
		EXPECT_EQ(PlayerData->Enhance_AddLevel(EEnhanceLevel::CriticalChance_P, 1), 0);
		EXPECT_EQ(PlayerData->Enhance_AddLevel(EEnhanceLevel::None, 1), 0);
		// A negative request must not lower the level or pay gold back.
		EXPECT_EQ(PlayerData->Enhance_AddLevel(EEnhanceLevel::HP, -4), 0);
		// A level the cost rows cannot price is not sold: MP level 4995 asks for C(9990), beyond the
		// sample's last block.
		PlayerData->GetGameData().StatLevelInfo_.EnhanceLevel_[int32(EEnhanceLevel::MP)] = 4995;
		// The amount is too large for int64 and is given as text. With that much gold, the refusal
		// can only come from the missing price.
		Money().SetMoney(EMoneyKind::GOLD, QVUnitCount(FBigInteger("1000000000000000000000")));
		EXPECT_EQ(PlayerData->Enhance_AddLevel(EEnhanceLevel::MP, 10), 0);
		EXPECT_EQ(Level(EEnhanceLevel::MP), 4995);
		// Checked once at the end: none of the five refusals may leave a trace in the batch.
		EXPECT_TRUE(Batch().LevelUpStats.IsEmpty());
	}

	TEST_F(PlayerDataTrainingTest, TheClientRefusesWhileAnIdleSyncIsUnderWay)
	{
		Money().SetMoney(EMoneyKind::GOLD, QVUnitCount(int64(100000)));
		PlayerData->SendIdleSync(FServerResponseDelegate());
		// Makes sure that the sync is really being held; without it the refusal below would prove
		// nothing.
		ASSERT_EQ(Proxy->HeldAction(), 2000);
		EXPECT_EQ(PlayerData->Enhance_AddLevel(EEnhanceLevel::AttackPower, 2), 0);
		EXPECT_EQ(Level(EEnhanceLevel::AttackPower), 0);
		// The gold is untouched, so the refusal comes before any payment.
		EXPECT_EQ(Stored(EMoneyKind::GOLD), 100000);
	}

	TEST_F(PlayerDataTrainingTest, LevelsNearTheCapGainOnlyWhatIsLeft)
	{
		PlayerData->GetGameData().StatLevelInfo_.EnhanceLevel_[int32(EEnhanceLevel::CriticalChance_P)] = 298;
		Money().SetMoney(EMoneyKind::GOLD, QVUnitCount(FBigInteger("100000000000000000000000000000")));
		// The price of exactly two levels is taken beforehand, to show that asking for ten charges
		// only for the two that are left.
		const FBigInteger Cost = Price(EEnhanceLevel::CriticalChance_P, 2);
		EXPECT_EQ(PlayerData->Enhance_AddLevel(EEnhanceLevel::CriticalChance_P, 10), 2);
		EXPECT_EQ(Level(EEnhanceLevel::CriticalChance_P), 300);
		EXPECT_EQ(*Batch().LevelUpStats_Spend.Find(6002), Cost);
		// C(b)^5: the two levels cost C(298)^5 + C(299)^5.
		const FBigInteger C298(int64(100 + 297 * 20)), C299(int64(100 + 298 * 20));
		EXPECT_EQ(Cost, C298 * C298 * C298 * C298 * C298 + C299 * C299 * C299 * C299 * C299);
	}
}
