// Sample idle-sync batches for the tests and the benchmark: one that gives every member of the
// body, and a typical 180-second batch of story play.
#pragma once

#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Core/QVGameData.h"

namespace AwIdleSyncSamples
{
	// A batch that gives every member of the body.
	inline void FillEveryMember(FBattleSyncData& B, FGameData& Record)
	{
		// Expects a fresh batch, as the Add calls below append. IdleSyncBodyTest compares the
		// resulting names with its fixed list, so a new body member needs a value here and a name
		// there. The developer members are left out on purpose of that list, and bDeveloper stays
		// unset here.
		B.StageID = 205;
		B.OpenOfflineStageID = 204;
		B.AutoSkillOn = 1;
		// Zero counts as given: auto_occupation_on still appears in the body.
		B.OccupationOn = 0;
		B.StepSeconds = 180;
		B.KillMonsterInfo.Add(101, 15);
		B.CharacterExp = FBigInteger(350);
		B.CharacterAddLevel = 2;
		B.MoneyInfo.AddMoney(EMoneyKind::GOLD, QVUnitCount(int64(1200)));
		B.AddExpendableItems.Add(3001, 2);
		B.AddBooties.Add(6101, 1);
		B.AddWeapons.Add(1001, 3);
		B.AddAccessories.Add(11001, 1);
		B.AddGloves.Add(12001, 1);
		B.AddBelts.Add(13001, 1);
		B.AddClasses.Add(7001, 1);
		B.AddTreasure.Add(50101, 1);
		B.AddSouls.Add(2101, 1);
		B.LevelUpStats.Add(EEnhanceLevel::HP, 3);
		B.LevelUpStatsInfo.Add(EEnhanceLevel::HP, 13);
		// Only the steps of these ten families are filled. Their spend and info maps stay empty,
		// yet both members go into the body beside the steps, as empty texts.
		for (TMap<int32, FLevelUpInfo>* Steps : {&B.LevelUpWeapons, &B.LevelUpAccessories, &B.LevelUpClasses, &B.LevelUpSouls,
				 &B.LevelUpSkills, &B.LevelUpRunes, &B.LevelUpPets, &B.LevelUpBelts, &B.LevelUpGloves, &B.LevelUpTreasures})
		{
			Steps->Add(5, FLevelUpInfo{5, 0, 3, 0});
		}
		B.Awaken_AddLevelUp = 1;
		B.Awaken_LevelUp_Spend.Add(6002, FBigInteger(10));
		B.EquipWeaponItemID = 1002;
		B.EquipAccessoryItemID = 11002;
		B.EquipClassGrade = 7002;
		B.EquipPetID = 8001;
		// Slots count from 1 and give equip_soul_id1 to equip_soul_id4, here with the souls 2101
		// to 2104.
		for (int32 Slot = 1; Slot <= 4; ++Slot)
		{
			B.EquipSoulIDs.Add(Slot, 2100 + Slot);
		}
		B.EquipGloveItemID = 12002;
		B.EquipBeltItemID = 13002;
		B.EquipTreasureItemIDs = {50101, 50201};
		// The chosen slot and the skill list share one inner object, skill_equip, where this skill
		// reads "1:11:8".
		B.SelectSkillSlot = 1;
		B.EquipSkills.Add(FEquipSkillInfo{1, 11, 8});
		B.GuideQuestID = 4;
		B.AssignmentsReq = {7, 9};
		B.MissionPassInfos.Add(FMissionPassInfo{3, true, EMissionState::Finish});
		B.CraftIDs = {2};
		B.ItemUse.Add(FItemCount(3001, QVUnitCount(int64(1))));
		B.UsedItems.Add(FItemCount(3005, QVUnitCount(int64(1))));
		B.BootyChangeMoney = {6101};
		B.BootyRegs = {6102};
		B.BootyChangeMoneyAll = true;
		B.BootyRegAll = true;
		B.SkillAddAbility.SelectGroup = 1;
		// Written as "1:0:kind:1.50:2:1", with the kind as its number, the float to two decimals
		// and the flag as 1.
		B.SkillAddAbility.AddAbilityInfos.Add(FAddAbilityInfo{1, 0, EAddAbilityKind::HP, 1.5f, 2, true});
		B.SkillAddAbility.UsedDice = 3;
		// Group 0 is a real choice: it gives an object that holds just select_group.
		B.AdvancementAddAbility.SelectGroup = 0;
		// The running buffs belong to the player's record and not to the batch, which is why this
		// function takes both.
		Record.ExpendableBuffInfo_.ActiveBuffs.Add(EExpendableType::BUFF_EXP_ADD, 12.5);
		// This flag alone brings the stat snapshot into the body, even with every figure at its
		// default.
		B.PlayerStatus.bChange = true;
		B.LimitedTimeProduct_Change = true;
		// FDateTime counts ticks of 100 nanoseconds, so 864000000000 is exactly one day. The body
		// carries the raw ticks.
		B.LimitedTimeProductOpen.Add(4, FLimitedTimeProductInfo{FDateTime(864000000000LL)});
		B.Achievements_TakeAll = true;
		B.RatingComplete = 1;
		B.PvpSkillSlot = 2;
		B.BoughtBootyWithSapphire.Add(6101, 5);
	}

	// Three minutes of story play: kills of a dozen monster kinds, drops, money and experience, and
	// a few level-ups with their costs.
	inline void FillTypical(FBattleSyncData& B)
	{
		B.StageID = 0;
		B.StepSeconds = 180;
		// Gives the kinds 1001 to 1012 with 10 to 21 kills, 186 in total.
		for (int32 Monster = 0; Monster < 12; ++Monster)
		{
			B.KillMonsterInfo.Add(1001 + Monster, 10 + Monster);
		}
		B.CharacterExp = FBigInteger(123456789);
		B.CharacterAddLevel = 2;
		B.MoneyInfo.AddMoney(EMoneyKind::GOLD, QVUnitCount(int64(98765432101LL)));
		B.MoneyInfo.AddMoney(EMoneyKind::ABRASIVE, QVUnitCount(int64(420)));
		B.AddWeapons.Add(1001, 4);
		B.AddWeapons.Add(1002, 1);
		B.AddAccessories.Add(11001, 2);
		B.AddClasses.Add(7001, 1);
		B.AddSouls.Add(2101, 1);
		B.AddBooties.Add(6101, 3);
		// Unlike the batch above, steps, spend and info are filled together, so the three texts
		// have real content.
		B.LevelUpStats.Add(EEnhanceLevel::AttackPower, 5);
		B.LevelUpStats_Spend.Add(6002, FBigInteger(5500));
		B.LevelUpStatsInfo.Add(EEnhanceLevel::AttackPower, 55);
		// The id stands both as the map key and as the first number of the entry; keep the two
		// equal.
		B.LevelUpWeapons.Add(1001, FLevelUpInfo{1001, 0, 2, 0});
		B.LevelUpWeapons_Spend.Add(6002, FBigInteger(1200));
		B.LevelUpWeaponsInfo.Add(1001, FLevelUpInfo{1001, 0, 12, 0});
		// Slot 0 is sent as 0. Only FBattleSyncData::Unchanged keeps the member out of the body.
		B.PvpSkillSlot = 0;
	}
}
