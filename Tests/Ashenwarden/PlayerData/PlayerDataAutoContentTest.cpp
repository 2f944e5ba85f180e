// The automatic-run ladders, the drop chances and the event drop records.
#include "PlayerDataTestFixture.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Table/SkillsTable.h"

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

namespace AwPlayerDataTest
{
	TEST_F(PlayerDataTest, RaidLockFollowsTheLadderAndTheOccupiedStage)
	{
		ASSERT_NE(UseSampleTables(), nullptr);
		FContentInfo& Content = PlayerData->GetGameData().ContentInfo_;
		// The sample raid stages need no story stage; the ladder's next stage is 100101 until one is won.
		EXPECT_FALSE(PlayerData->Subjugation_IsLock(100101));
		EXPECT_TRUE(PlayerData->Subjugation_IsLock(100102)) << "beyond the next stage of the ladder";
		EXPECT_TRUE(PlayerData->Subjugation_IsLock(2000000000)) << "no row";
		Content.LastVictoryRaidStageID = 100101;
		// Past the last row the ladder ends (next 0), and nothing beyond it is locked by the ladder.
		EXPECT_FALSE(PlayerData->Subjugation_IsLock(100102));
		// Without a switch (no option manager) no run goes on by itself.
		EXPECT_FALSE(PlayerData->Subjugation_CanAutoNext());
		EXPECT_FALSE(PlayerData->Awaken_CanAutoNext());
		EXPECT_FALSE(PlayerData->Advancement_CanAutoNext());
	}

	TEST_F(PlayerDataTest, SkillMpCostScalesWithTheLevel)
	{
		FSkillRow Row;
		Row.MinUseMP = 10;
		Row.UseMP = 110;
		Row.MaxLevel = 50;
		struct FCase { const FSkillRow* Row; int32 Level; int32 Cost; };
		const FCase Cases[] = {{nullptr, 5, 0}, {&Row, 0, 0}, {&Row, 1, 12}, {&Row, 25, 60}, {&Row, 50, 110}, {&Row, 51, 112}};
		for (const FCase& Case : Cases)
		{
			EXPECT_EQ(UQVPlayerDataManager::Calcul_SkillUseMp(Case.Row, Case.Level), Case.Cost) << Case.Level;
		}
		// A row without a maximum level costs its minimum instead of dividing by zero.
		Row.MaxLevel = 0;
		EXPECT_EQ(UQVPlayerDataManager::Calcul_SkillUseMp(&Row, 7), 10);
	}

	TEST_F(PlayerDataTest, SpeechHintsAreHeldOnceAndTakenOnce)
	{
		PlayerData->SomethingToSay_Add(ESpeechState::NeedToHP);
		PlayerData->SomethingToSay_Add(ESpeechState::NeedToHP);
		EXPECT_TRUE(PlayerData->SomethingToSay_HaveAndRemove(ESpeechState::NeedToHP));
		EXPECT_FALSE(PlayerData->SomethingToSay_HaveAndRemove(ESpeechState::NeedToHP));
		EXPECT_FALSE(PlayerData->SomethingToSay_HaveAndRemove(ESpeechState::NeedToMP));
	}

	TEST_F(PlayerDataTest, StoryStageSettingIsSavedAndPutBack)
	{
		FGameData& Record = PlayerData->GetGameData();
		Record.EquipInfo_.Select_ActiveSkillSlot = 2;
		Record.SkillAddAbilityGroups_.SelectGroupIndex = 1;
		PlayerData->BackupStoryStage_ContentSetting();
		EXPECT_EQ(PlayerData->StoryStage_ContentSetting.SkillEquipIndex, 2);
		EXPECT_EQ(PlayerData->StoryStage_ContentSetting.SkillAddAbilityIndex, 1);
		Record.EquipInfo_.Select_ActiveSkillSlot = 0;
		PlayerData->RestoreStoryStage_ContentSetting();
		EXPECT_EQ(Record.EquipInfo_.Select_ActiveSkillSlot, 2);

		EXPECT_EQ(PlayerData->Costume_GetID(ECostumeKind::Dress), Record.EquipInfo_.Equip_CostumeBody_ID);
		EXPECT_EQ(PlayerData->Costume_GetID(ECostumeKind::Hair), 0);
	}
}
