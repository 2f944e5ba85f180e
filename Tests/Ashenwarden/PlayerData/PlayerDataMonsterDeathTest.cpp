// Monster kills: where a kill counts, the drop rows rolled against the shared generator, the amounts
// of each kind, the gold and experience bonuses, the event drops, and the battle stage manager's
// stage rows.
#include "PlayerDataStageFake.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Core/QVMathUtil.h"
#include "Ashenwarden/Core/QVRecordServices.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Game/QVLiveRecordServices.h"
#include "Ashenwarden/Table/MonsterDropTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Engine/Core/Transform.h"

namespace AwPlayerDataTest
{
	// What the next rolls of the shared generator give for the chances, in order, without drawing.
	inline std::vector<bool> NextRolls(const std::vector<float>& Chances)
	{
		std::mt19937 Copy = UQVMathUtil::GetGenerator();
		std::vector<bool> Out;
		for (float Chance : Chances)
		{
			const double R0 = double(uint32(Copy()));
			const double R1 = double(uint32(Copy()));
			const double U = std::min((R0 + R1 * 4294967296.0) * 0x1p-64, std::nextafter(1.0, 0.0));
			Out.push_back(U < double(Chance));
		}
		return Out;
	}

	class PlayerDataMonsterDeathTest : public PlayerDataStageTest
	{
	protected:
		// The batch files drops by the items' rows, read through the record services.
		FScopedRecordServices Live{GetLiveRecordServices()};

		void SetUp() override
		{
			PlayerDataStageTest::SetUp();
			if (HasFatalFailure())
			{
				return;
			}
			Stage.Row.Reward_GoldPerMonster = FBigInteger(100);
			Stage.Row.Reward_ExpPerMonster = 100;
			Stage.Row.Reward_AbrasivePerMonster = {10, 10};
			Stage.Row.Reward_GrowthStonePerMonster = 0;
			Stage.Row.Reward_BootyItemID = 60001;
			Status->F.AddGold = 1.0;
			Status->F.AddExp = 1.0;
			Status->F.AddAbrasive = 1.0;
		}

		FBattleSyncData& Batch() { return *PlayerData->FindIdleSyncBatch(); }
		bool Kill(bool bSilent = true, float GoldRate = 1.0f) { return PlayerData->Monster_Death(FTransform(), GoldRate, 7, bSilent); }
		int64 Gold() { return Stored(EMoneyKind::GOLD); }
		// The rows that are rolled (not certain), in table order, with their chances as the kill
		// computes them without pets and buffs.
		std::vector<const FMonsterDropRow*> RolledRows()
		{
			std::vector<const FMonsterDropRow*> Rows;
			for (const auto& Pair : Tables->MonsterDrop_All())
			{
				if (Pair.Value.Chance <= FMonsterDropRow::CertainChance)
				{
					Rows.push_back(&Pair.Value);
				}
			}
			return Rows;
		}
	};

	TEST_F(PlayerDataMonsterDeathTest, NothingHappensOutsideAStoryStageOnTheClient)
	{
		struct FCase { const char* Name; bool bHasRow; EBattleKind Kind; bool bServer; };
		const FCase Cases[] = {
			{"no stage", false, EBattleKind::StoryStage, false},
			{"raid", true, EBattleKind::RaidStage, false},
			{"gold dungeon", true, EBattleKind::GoldStage, false},
			{"server instance", true, EBattleKind::StoryStage, true},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			Stage.bHasRow = Case.bHasRow;
			Stage.Row.StageType = Case.Kind;
			UQVPlayerDataManager* ServerData = NewObject<UQVPlayerDataManager>();
			ServerData->Init(true);
			UQVPlayerDataManager* Target = Case.bServer ? ServerData : PlayerData;
			const uint64 Draws = UQVMathUtil::GetGeneratorDrawCount();
			EXPECT_FALSE(Target->Monster_Death(FTransform(), 1.0f, 7, true));
			EXPECT_EQ(UQVMathUtil::GetGeneratorDrawCount(), Draws);
			EXPECT_EQ(Gold(), NoEntry);
			EXPECT_EQ(Batch().KillMonsterInfo.Num(), 0);
			EXPECT_EQ(Stage.Deaths, 0);
			EXPECT_EQ(Analytics->GetKillsInMinute(), 0);
			EXPECT_EQ(PlayerData->DailyMonsterKill_Get(), 0);
			EXPECT_EQ(ServerData->DailyMonsterKill_Get(), 0);
			ServerData->MarkAsGarbage();
		}
	}

	TEST_F(PlayerDataMonsterDeathTest, AKillIsCountedEverywhereAndRollsOnlyUncertainRows)
	{
		const uint64 Draws = UQVMathUtil::GetGeneratorDrawCount();
		ASSERT_TRUE(Kill());
		// Chance 1.0 (experience, gold) drops without a roll; every row at or below 0.99 takes one.
		EXPECT_EQ(UQVMathUtil::GetGeneratorDrawCount(), Draws + 2 * RolledRows().size());
		EXPECT_EQ(Batch().KillMonsterInfo.FindRef(7), 1);
		EXPECT_EQ(PlayerData->HuntMonster_, 1);
		EXPECT_EQ(PlayerData->DailyMonsterKill_Get(), 1);
		EXPECT_EQ(PlayerData->Assignment_GetCount(EAssignmentKind::Daily_Hunt), 1);
		EXPECT_EQ(Stage.Deaths, 1);
		EXPECT_EQ(Analytics->GetKillsInMinute(), 1);
		EXPECT_EQ(Gold(), 100);
		EXPECT_EQ(Batch().CharacterExp, FBigInteger(100));
	}

	TEST_F(PlayerDataMonsterDeathTest, GoldAndExperienceBonusesAtTwoDecimals)
	{
		struct FCase { float GoldRate; double GoldBonus; double ExpBonus; int64 Gold; int64 Exp; };
		const FCase Cases[] = {
			{1.0f, 1.0, 1.0, 100, 100},
			{1.5f, 1.0, 1.25, 150, 125},
			{1.0f, 2.5, 0.5, 250, 100},
			// The bonus keeps two decimals: 1.259 counts as 1.25.
			{1.0f, 1.259, 1.259, 125, 125},
			// Without a bonus (no status component) gold comes out 0 and is not paid.
			{1.0f, 0.0, 0.0, 0, 100},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(testing::Message() << Case.GoldRate << " " << Case.GoldBonus << " " << Case.ExpBonus);
			Status->F.AddGold = Case.GoldBonus;
			Status->F.AddExp = Case.ExpBonus;
			Money().MoneyKindCount_.Remove(EMoneyKind::GOLD);
			Batch().Reset();
			ASSERT_TRUE(Kill(true, Case.GoldRate));
			EXPECT_EQ(Gold(), Case.Gold == 0 ? NoEntry : Case.Gold);
			EXPECT_EQ(Batch().CharacterExp, FBigInteger(Case.Exp));
		}
		// The bonus getters are asked with the buff on and the rows' count factors (2 in the sample).
		ASSERT_FALSE(Status->BonusArgs.IsEmpty());
		for (const auto& Args : Status->BonusArgs)
		{
			EXPECT_TRUE(Args.Key);
			EXPECT_EQ(Args.Value, 2.0f);
		}
	}

	TEST_F(PlayerDataMonsterDeathTest, DropsFollowTheRollsWithTheKindsAmounts)
	{
		Status->F.AddAbrasive = 1.5;
		// The weapon buff doubles the weapon row's chance.
		PlayerData->GetGameData().ExpendableBuffInfo_.ActiveBuffs.Add(EExpendableType::BUFF_WEAPON_DROP_ADD, 100.0);
		const std::vector<const FMonsterDropRow*> Rows = RolledRows();
		std::vector<float> Chances;
		for (const FMonsterDropRow* Row : Rows)
		{
			Chances.push_back(Row->Kind == EMonsterDropKind::Weapon ? Row->Chance * Row->UseBuffChanceUP_Value : Row->Chance);
		}
		TMap<EMonsterDropKind, int64> Expected;
		int64 ExpectedAbrasiveTally = 0;
		for (int32 Kill_ = 0; Kill_ < 400; ++Kill_)
		{
			const std::vector<bool> Rolls = NextRolls(Chances);
			for (size_t I = 0; I < Rows.size(); ++I)
			{
				if (!Rolls[I])
				{
					continue;
				}
				// The range is 10..10: awakening stones 5, growth stones 1, abrasive trunc(1.5 x 10).
				const EMonsterDropKind Kind = Rows[I]->Kind;
				const int64 Amount = Kind == EMonsterDropKind::AwakeningStone ? 5 : Kind == EMonsterDropKind::Abrasive ? 15 : 1;
				Expected.FindOrAdd(Kind) += Amount;
				ExpectedAbrasiveTally += Kind == EMonsterDropKind::Abrasive ? 15 : 0;
			}
			ASSERT_TRUE(Kill(Kill_ % 2 == 0));
		}
		const FStageRow& Row = Stage.Row;
		auto Held = [](const TMap<int32, int64>& Map, int32 ID) { return Map.FindRef(ID); };
		EXPECT_GT(Expected.FindRef(EMonsterDropKind::Weapon), 0);
		EXPECT_EQ(Held(Batch().AddWeapons, Row.Reward_WeaponItemID), Expected.FindRef(EMonsterDropKind::Weapon));
		EXPECT_EQ(Held(Batch().AddAccessories, Row.Reward_AccessoryItemID), Expected.FindRef(EMonsterDropKind::Accessory));
		EXPECT_EQ(Held(Batch().AddClasses, Row.Reward_ArmorItemID), Expected.FindRef(EMonsterDropKind::Armor));
		EXPECT_EQ(Held(Batch().AddBooties, Row.Reward_BootyItemID), Expected.FindRef(EMonsterDropKind::Booty));
		int64 Souls = 0;
		for (const auto& Pair : Batch().AddSouls)
		{
			const int32 Kind = (Pair.Key - 2100 - Row.Reward_SoulGrade) / 100;
			EXPECT_EQ(Pair.Key, Row.Reward_SoulGrade + 100 * Kind + 2100);
			EXPECT_TRUE(Kind >= 0 && Kind <= 3) << Pair.Key;
			Souls += Pair.Value;
		}
		// The sample has souls of kinds 1 to 3 only: a drawn soul of kind 4 has no item and pays nothing.
		EXPECT_LE(Souls, Expected.FindRef(EMonsterDropKind::Soul));
		EXPECT_EQ(Stored(EMoneyKind::AWAKENING_STONE), Expected.FindRef(EMonsterDropKind::AwakeningStone));
		EXPECT_EQ(Stored(EMoneyKind::GROWTH_STONE), Expected.FindRef(EMonsterDropKind::GrowthStone));
		EXPECT_EQ(Stored(EMoneyKind::ABRASIVE), Expected.FindRef(EMonsterDropKind::Abrasive));
		EXPECT_EQ(PlayerData->HuntAbrasive_, ExpectedAbrasiveTally);
		EXPECT_EQ(Gold(), 400 * 100);
	}

	TEST_F(PlayerDataMonsterDeathTest, AStageWithoutARangePaysOneAwakeningStoneAndNoAbrasive)
	{
		Stage.Row.Reward_AbrasivePerMonster.Empty();
		for (int64 Fixed : {int64(0), int64(3)})
		{
			SCOPED_TRACE(Fixed);
			Stage.Row.Reward_GrowthStonePerMonster = Fixed;
			for (EMoneyKind Kind : {EMoneyKind::AWAKENING_STONE, EMoneyKind::GROWTH_STONE, EMoneyKind::ABRASIVE})
			{
				Money().MoneyKindCount_.Remove(Kind);
			}
			const std::vector<const FMonsterDropRow*> Rows = RolledRows();
			std::vector<float> Chances;
			for (const FMonsterDropRow* Row : Rows)
			{
				Chances.push_back(Row->Chance);
			}
			int64 Awakening = 0;
			int64 Growth = 0;
			for (int32 Kill_ = 0; Kill_ < 300; ++Kill_)
			{
				const std::vector<bool> Rolls = NextRolls(Chances);
				for (size_t I = 0; I < Rows.size(); ++I)
				{
					Awakening += Rolls[I] && Rows[I]->Kind == EMonsterDropKind::AwakeningStone ? 1 : 0;
					Growth += Rolls[I] && Rows[I]->Kind == EMonsterDropKind::GrowthStone ? Fixed : 0;
				}
				ASSERT_TRUE(Kill());
			}
			EXPECT_GT(Awakening, 0);
			EXPECT_EQ(Stored(EMoneyKind::AWAKENING_STONE), Awakening);
			EXPECT_EQ(Stored(EMoneyKind::GROWTH_STONE), Fixed == 0 ? NoEntry : Growth);
			EXPECT_EQ(Stored(EMoneyKind::ABRASIVE), NoEntry);
		}
	}

	TEST_F(PlayerDataMonsterDeathTest, EventDropsRollEachEntryAndSkipEmptyValues)
	{
		// Take the rolled rows out of the way: they come first, then the two events.
		const size_t Rolled = RolledRows().size();
		PlayerData->Event_MonsterDropInfo_Set(1, 3001, 0);
		PlayerData->Event_MonsterDropInfo_Set(2, 3001, 4);
		int64 Expected = 0;
		for (int32 Kill_ = 0; Kill_ < 500; ++Kill_)
		{
			std::vector<float> Chances(Rolled, 0.0f);
			const std::vector<const FMonsterDropRow*> Rows = RolledRows();
			for (size_t I = 0; I < Rolled; ++I)
			{
				Chances[I] = Rows[I]->Chance;
			}
			Chances.push_back(UQVPlayerDataManager::EventDropChance);
			Chances.push_back(UQVPlayerDataManager::EventDropChance);
			const std::vector<bool> Rolls = NextRolls(Chances);
			for (size_t I = 0; I < Rolled; ++I)
			{
				Expected += Rolls[I] && Rows[I]->Kind == EMonsterDropKind::Dice ? 1 : 0;
			}
			Expected += Rolls[Rolled + 1] ? 4 : 0;
			const uint64 Draws = UQVMathUtil::GetGeneratorDrawCount();
			ASSERT_TRUE(Kill(false));
			ASSERT_EQ(UQVMathUtil::GetGeneratorDrawCount(), Draws + 2 * (Rolled + 2));
		}
		EXPECT_GT(Expected, 0);
		EXPECT_EQ(Batch().AddExpendableItems.FindRef(3001), Expected);
	}

	// The battle stage manager itself, over the sample stages and the client record.
	class PlayerDataBattleStageTest : public PlayerDataTest
	{
	protected:
		UBattleStageManager* Stages = nullptr;
		void SetUp() override
		{
			PlayerDataTest::SetUp();
			ASSERT_NE(UseSampleTables(), nullptr);
			Stages = NewObject<UBattleStageManager>();
			Stages->Initialize(Collection);
		}
		void TearDown() override
		{
			Stages->Deinitialize();
			Stages->MarkAsGarbage();
			PlayerDataTest::TearDown();
		}
		FContentInfo& Content() { return PlayerData->GetGameData().ContentInfo_; }
	};

	TEST_F(PlayerDataBattleStageTest, StageRowsKindsAndKills)
	{
		EXPECT_EQ(&GetBattleStageServices(), static_cast<IQVBattleStageServices*>(Stages));
		EXPECT_EQ(Stages->GetStageRow(), nullptr);
		EXPECT_FALSE(Stages->SetStage(99, false));
		EXPECT_FALSE(Stages->SetStage(0, false));
		ASSERT_TRUE(Stages->SetStage(205, false));
		ASSERT_NE(Stages->GetStageRow(), nullptr);
		EXPECT_EQ(Stages->GetStageRow()->ID, 205);

		Content().LastPlayStageID = 204;
		Content().OpenOfflineStageID = 150;
		ASSERT_NE(Stages->GetOfflineStageRow(), nullptr);
		EXPECT_EQ(Stages->GetOfflineStageRow()->ID, 150);
		Content().OpenOfflineStageID = 300;
		EXPECT_EQ(Stages->GetOfflineStageRow()->ID, 204);

		// The story stage after the player's occupation stage is the occupation war.
		Content().OccupationStageID = 204;
		EXPECT_EQ(Stages->GetBattleKind(205), EBattleKind::OccupationWar);
		EXPECT_TRUE(Stages->IsOccupationWar());
		EXPECT_EQ(Stages->GetBattleKind(204), EBattleKind::StoryStage);
		EXPECT_EQ(Stages->GetBattleKind(99), EBattleKind::None);

		// Kills count only beyond the open offline stage.
		Content().OpenOfflineStageID = 150;
		Stages->Monster_Death(3);
		EXPECT_EQ(Stages->GetStageKillCount(), 3);
		Stages->Monster_Death(-2);
		EXPECT_EQ(Stages->GetStageKillCount(), 3);
		Content().OpenOfflineStageID = 205;
		Stages->Monster_Death(1);
		EXPECT_EQ(Stages->GetStageKillCount(), 3);
	}
}

namespace AwPlayerDataTest
{
	// An entered stage reaches the client data's current stage and the main screen's layout; the
	// current stage again, unforced, or a stage without a row changes nothing.
	TEST_F(PlayerDataBattleStageTest, ANewStageLaysTheMainScreenOut)
	{
		struct FLayouts : IQVUIServices
		{
			TArray<EBattleKind> Kinds;
			void SetMainUI_ViewKind(EBattleKind Kind) override { Kinds.Add(Kind); }
			void OpenLevel(FName LevelName, bool bAbsolute, const FString& Options) override {}
		} UI;
		TScopedQVServices<IQVUIServices> UIScope{UI};
		Content().OccupationStageID = 204;

		ASSERT_TRUE(Stages->SetStage(204, false)) << "the first stage opens its level";
		EXPECT_EQ(Client->CurStageID_, 204);
		EXPECT_EQ(Stages->GetStageType(), EBattleKind::StoryStage);
		EXPECT_FALSE(Stages->SetStage(204, false));
		// No hero to restart in place here: both are stored all the same.
		EXPECT_FALSE(Stages->SetStage(204, true));
		EXPECT_FALSE(Stages->SetStage(205, false));
		EXPECT_EQ(Client->CurStageID_, 205);
		EXPECT_EQ(Stages->GetStageType(), EBattleKind::OccupationWar);
		EXPECT_FALSE(Stages->SetStage(99, false));
		EXPECT_EQ(Client->CurStageID_, 205) << "a stage without a row changes nothing";
		EXPECT_EQ(UI.Kinds, TArray<EBattleKind>({EBattleKind::StoryStage, EBattleKind::StoryStage, EBattleKind::OccupationWar}));
	}
}
