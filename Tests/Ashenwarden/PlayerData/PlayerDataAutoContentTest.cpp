// The automatic-run ladders, the drop chances and the event drop records.
#include "PlayerDataTestFixture.h"

#include "Ashenwarden/Core/QVGameData.h"

namespace AwPlayerDataTest
{
	TEST_F(PlayerDataTest, LaddersStartAtTheirFirstStageAndEndWithoutARow)
	{
		ASSERT_NE(UseSampleTables(), nullptr);
		FContentInfo& Content = PlayerData->GetGameData().ContentInfo_;

		// The sample raid stages have no next stage; there are no awaken stages at all.
		struct FCase { int32 LastRaid; int32 Current; int32 Next; };
		for (const FCase& Case : {FCase{0, 100101, 100101}, FCase{100101, 100101, 0}, FCase{100102, 100102, 0}, FCase{555, 100101, 100101}})
		{
			Content.LastVictoryRaidStageID = Case.LastRaid;
			EXPECT_EQ(PlayerData->Subjugation_GetCurrentStageID(), Case.Current) << Case.LastRaid;
			EXPECT_EQ(PlayerData->Subjugation_GetNextStageID(), Case.Next) << Case.LastRaid;
		}
		Content.AwakenStageInfo.ClearGrade = 0;
		EXPECT_EQ(PlayerData->Awaken_GetCurrentStageID(), 800001);
		EXPECT_EQ(PlayerData->Awaken_GetNextStageID(), 800001);
		Content.AwakenStageInfo.ClearGrade = 3;
		EXPECT_EQ(PlayerData->Awaken_GetCurrentStageID(), 800003);
		EXPECT_EQ(PlayerData->Awaken_GetNextStageID(), 0);
	}

	TEST_F(PlayerDataTest, AutoSwitchesAreOffWithoutTheOptions)
	{
		// No option manager in this fixture: every switch reads off and setting one does nothing.
		PlayerData->SetAutoPvp(true);
		EXPECT_FALSE(PlayerData->IsAutoPvp());
		EXPECT_FALSE(PlayerData->Pvp_CanAutoNext());
	}

	TEST_F(PlayerDataTest, DropChancesFollowTheRowAndTheRunningBuff)
	{
		ASSERT_NE(UseSampleTables(), nullptr);
		// Sample rows: weapon 0.05 (doubled by its buff), accessory 0.03 (doubled), armor 0.02, soul 0.01,
		// dice 0.01, booty 0.1; no pets, so the pet factor is 1.
		EXPECT_FLOAT_EQ(PlayerData->DropItemChance_Weapon(), 0.05f);
		EXPECT_FLOAT_EQ(PlayerData->DropItemChance_Accessory(), 0.03f);
		EXPECT_FLOAT_EQ(PlayerData->DropItemChance_Armor(), 0.02f);
		EXPECT_FLOAT_EQ(PlayerData->DropItemChance_Soul(), 0.01f);
		EXPECT_FLOAT_EQ(PlayerData->DropItemChance_Dice(), 0.01f);
		EXPECT_FLOAT_EQ(PlayerData->DropItemChance_Booty(), 0.1f);

		TMap<EExpendableType, double>& Buffs = PlayerData->GetGameData().ExpendableBuffInfo_.ActiveBuffs;
		Buffs.Add(EExpendableType::BUFF_WEAPON_DROP_ADD, 0.0);
		EXPECT_FALSE(PlayerData->IsRewardBuff(EExpendableType::BUFF_WEAPON_DROP_ADD)) << "an expired buff";
		Buffs.Add(EExpendableType::BUFF_WEAPON_DROP_ADD, 30.0);
		EXPECT_TRUE(PlayerData->IsRewardBuff(EExpendableType::BUFF_WEAPON_DROP_ADD));
		EXPECT_FALSE(PlayerData->IsRewardBuff(EExpendableType::None));
		EXPECT_FLOAT_EQ(PlayerData->DropItemChance_Weapon(), 0.1f);
		EXPECT_FLOAT_EQ(PlayerData->DropItemChance_Accessory(), 0.03f);
	}

	TEST_F(PlayerDataTest, DropChancesAreZeroWithoutTables)
	{
		EXPECT_EQ(PlayerData->DropItemChance_Weapon(), 0.0f);
		EXPECT_EQ(PlayerData->DropItemChance_Booty(), 0.0f);
		EXPECT_EQ(PlayerData->Subjugation_GetNextStageID(), 100101);
		PlayerData->GetGameData().ContentInfo_.LastVictoryRaidStageID = 100101;
		EXPECT_EQ(PlayerData->Subjugation_GetNextStageID(), 0);
	}

	TEST_F(PlayerDataTest, EventDropRecordsAreOverwrittenByEvent)
	{
		PlayerData->Event_MonsterDropInfo_Set(7, 100, 1);
		PlayerData->Event_MonsterDropInfo_Set(9, 200, 2);
		PlayerData->Event_MonsterDropInfo_Set(7, 300, 5);
		const TArray<FEvent_DropInfo>& Infos = PlayerData->Event_MonsterDropInfo_Get();
		ASSERT_EQ(Infos.Num(), 2);
		EXPECT_EQ(Infos[0], (FEvent_DropInfo{7, 300, 5}));
		EXPECT_EQ(Infos[1], (FEvent_DropInfo{9, 200, 2}));
		PlayerData->Event_MonsterDropInfo_Clear();
		EXPECT_EQ(PlayerData->Event_MonsterDropInfo_Get().Num(), 0);
	}
}
