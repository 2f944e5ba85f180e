// The skill checks over the sample skills: active skills 201 to 203 (awaken levels 1 to 3, each
// awakening needing 200 or 300 sapphires and awakening stones), passives 2001 and 2002.
#include "PlayerDataTestFixture.h"

#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	using namespace AwPlayerDataTest;

	class PlayerDataSkillTest : public PlayerDataTest
	{
	protected:
		FSkillRow* Patched = nullptr;
		TArray<FSkillEquipEffect> SavedEffects;

		void SetUp() override
		{
			PlayerDataTest::SetUp();
			if (!UseSampleTables())
			{
				GTEST_SKIP();
			}
			// A new player owns the basic attack and a first skill; these tests choose their own.
			Data().SkillInfos_.Reset();
		}
		void TearDown() override
		{
			if (Patched)
			{
				Patched->EquipEffectData = SavedEffects;
			}
			PlayerDataTest::TearDown();
		}

		FGameData& Data() { return PlayerData->GetGameData(); }
		void Own(int32 SkillID, int32 Level, int32 AwakenLevel)
		{
			FSkillInfo* Info = Data().FindOrAddSkillInfo(SkillID);
			Info->ID = SkillID;
			Info->Level = Level;
			Info->AwakenLevel = AwakenLevel;
		}
		// Gives the sample row of (skill, awaken level) these equip effects for this test.
		void PatchEffects(int32 SkillID, int32 AwakenLevel, std::initializer_list<const char*> Texts)
		{
			const FSkillRow* Row = UTableManager::_Instance->SkillTable_Find_BySkillID(SkillID, AwakenLevel);
			ASSERT_NE(Row, nullptr);
			Patched = const_cast<FSkillRow*>(Row);
			SavedEffects = Patched->EquipEffectData;
			Patched->EquipEffectData.Reset();
			for (const char* Text : Texts)
			{
				Patched->EquipEffectData.Append(UQVSkillScript::CreateEquipEffectData(FString(Text)));
			}
		}
		const FSkillRow* Row(int32 SkillID, int32 AwakenLevel)
		{
			return UTableManager::_Instance->SkillTable_Find_BySkillID(SkillID, AwakenLevel);
		}
		void HoldFor(const FSkillRow* Next)
		{
			for (const FUpgradeNeedItem& Need : Next->AwakenItems)
			{
				PlayerData->Item_SetCount(Need.ItemID, QVUnitCount(Need.Count), TEXT("test"));
			}
		}
	};

	TEST_F(PlayerDataSkillTest, AttackSpeedComesFromTheSelectedSetOnceUpdated)
	{
		PatchEffects(201, 1, {"AttSPD_P$Fixed&2&SLvMul&0.5", "AdditionalAttack$ActionID&2", "AttSPD_P$1"});
		Own(201, 4, 1);
		FEquipInfo& Equip = Data().EquipInfo_;
		Equip.ActiveSkillSlot2_[0] = 201;
		Equip.Select_ActiveSkillSlot = 0;
		PlayerData->Skill_UpdateStat();
		EXPECT_EQ(PlayerData->Skill_GetStat(EBSkillStat::AttSPD_P), 0.0f);

		// Set 2 holds the skill; the stat changes only once it is rebuilt.
		Equip.Select_ActiveSkillSlot = 1;
		EXPECT_EQ(PlayerData->Skill_GetStat(EBSkillStat::AttSPD_P), 0.0f);
		PlayerData->Skill_UpdateStat();
		EXPECT_EQ(PlayerData->Skill_GetStat(EBSkillStat::AttSPD_P), (0.5f * 4.0f + 2.0f) + 1.0f);
		EXPECT_EQ(PlayerData->Skill_GetStat(EBSkillStat::AdditionalAttack), 0.0f);

		// Any other selector value means set 1.
		Equip.Select_ActiveSkillSlot = 7;
		PlayerData->Skill_UpdateStat();
		EXPECT_EQ(PlayerData->Skill_GetStat(EBSkillStat::AttSPD_P), 0.0f);
	}

	TEST_F(PlayerDataSkillTest, SlotTestsReadOnlyThePlacesThereAre)
	{
		FEquipInfo& Equip = Data().EquipInfo_;
		Equip.Select_ActiveSkillSlot = 0;
		Equip.ActiveSkillSlot1_ = {5, 6};
		Own(5, 1, 1);
		Own(6, 1, 1);
		EXPECT_TRUE(PlayerData->Skill_IsEquippedSkill(5));
		EXPECT_FALSE(PlayerData->Skill_IsEquippedSkill(7));
		EXPECT_TRUE(PlayerData->Skill_IsEquippedSkill(2001));  // passives count as equipped
		EXPECT_FALSE(PlayerData->Skill_CanBeEquipped());             // no empty place
		Equip.ActiveSkillSlot1_ = {5, 6, 0};
		EXPECT_FALSE(PlayerData->Skill_CanBeEquipped());             // every owned active skill is in
		Own(7, 0, 0);
		EXPECT_TRUE(PlayerData->Skill_CanBeEquipped());              // not learnt is enough
		Equip.ActiveSkillSlot1_.Reset();
		EXPECT_FALSE(PlayerData->Skill_CanBeEquipped());
		EXPECT_FALSE(PlayerData->IsUseMagicDamageInSkillSlot());
		// Without a hero no skill costs more MP than the hero has.
		EXPECT_FALSE(PlayerData->IsSkillUsesMPThanMaxMpInSkillSlot());
	}

	TEST_F(PlayerDataSkillTest, MagicDamageInTheSelectedSet)
	{
		FEquipInfo& Equip = Data().EquipInfo_;
		Equip.Select_ActiveSkillSlot = 0;
		Equip.ActiveSkillSlot1_ = {11, 0, 0};
		Own(11, 1, 1);                                             // physical
		EXPECT_FALSE(PlayerData->IsUseMagicDamageInSkillSlot());
		Own(14, 1, 1);                                             // magic
		Equip.ActiveSkillSlot1_[2] = 14;
		EXPECT_TRUE(PlayerData->IsUseMagicDamageInSkillSlot());
	}

	TEST_F(PlayerDataSkillTest, AwakeningTestInItsOrder)
	{
		const FSkillRow* Second = Row(201, 2);
		ASSERT_NE(Second, nullptr);
		ASSERT_GE(Second->AwakenItems.Num(), 1);
		const int32 MaxLevel = Row(201, 1)->MaxLevel;

		EXPECT_EQ(PlayerData->Skill_IsAbleToAwakeLevelUp2(99999), ECommonErrCode::None);   // no player-skill row
		// Learning (awakening 1) needs no level, only its materials.
		HoldFor(Row(201, 1));
		EXPECT_EQ(PlayerData->Skill_IsAbleToAwakeLevelUp2(201), ECommonErrCode::Success);
		Own(201, MaxLevel - 1, 1);
		EXPECT_EQ(PlayerData->Skill_IsAbleToAwakeLevelUp2(201), ECommonErrCode::NotMaxLevel);
		Own(201, MaxLevel, 1);
		EXPECT_NE(PlayerData->Skill_IsAbleToAwakeLevelUp2(201), ECommonErrCode::Success);
		HoldFor(Second);
		EXPECT_EQ(PlayerData->Skill_IsAbleToAwakeLevelUp2(201), ECommonErrCode::Success);
		// One short of each material in turn: the awakening stone is money, the rest materials.
		for (const FUpgradeNeedItem& Need : Second->AwakenItems)
		{
			if (Need.Count < 1)
			{
				continue;
			}
			HoldFor(Second);
			PlayerData->Item_SetCount(Need.ItemID, QVUnitCount(Need.Count - 1), TEXT("test"));
			EXPECT_EQ(PlayerData->Skill_IsAbleToAwakeLevelUp2(201),
				Need.ItemID == 6028 ? ECommonErrCode::LackMoney : ECommonErrCode::LackMaterial) << Need.ItemID;
		}
		// The last awakening has no further one.
		Own(201, 1000, 3);
		EXPECT_EQ(PlayerData->Skill_IsAbleToAwakeLevelUp2(201), ECommonErrCode::None);
	}

	TEST_F(PlayerDataSkillTest, TotalsOverTheActiveTypes)
	{
		Own(201, 12, 3);
		Own(202, 5, 1);
		Own(203, 0, 0);
		Own(2001, 9, 2);      // passive: not counted here
		EXPECT_EQ(PlayerData->Skill_GetLearCount(), 2);
		EXPECT_EQ(PlayerData->Skill_GetAwakeCount(), 2);
		EXPECT_EQ(PlayerData->Skill_GetTotalLevel(), 17);
		EXPECT_EQ(PlayerData->Passive_GetLearCount(), 1);
		Own(2002, 1, 1);
		EXPECT_EQ(PlayerData->Passive_GetLearCount(), 2);
		EXPECT_TRUE(PlayerData->Skill_IsLearn(202));
		EXPECT_FALSE(PlayerData->Skill_IsLearn(203));
		// An owned skill without its awakening-1 row makes every total 0.
		Own(55555, 1, 1);
		EXPECT_EQ(PlayerData->Skill_GetLearCount(), 0);
		EXPECT_EQ(PlayerData->Skill_GetTotalLevel(), 0);
		EXPECT_EQ(PlayerData->Passive_GetLearCount(), 0);
	}

	TEST_F(PlayerDataSkillTest, PassiveCostIsItsGrade)
	{
		EXPECT_EQ(PlayerData->Passive_GetLevelUpCost(2001), 0);   // not owned
		Own(2001, 3, 2);
		EXPECT_EQ(PlayerData->Passive_GetLevelUpCost(2001), 2);
		Own(2001, 3, 9);
		EXPECT_EQ(PlayerData->Passive_GetLevelUpCost(2001), 0);   // no row at that awaken level
	}

	TEST_F(PlayerDataSkillTest, LevelUpCostOnTheGradeFactor)
	{
		Own(201, 1, 1);                                  // grade 3 at awakening 1
		const int64 F = PlayerData->EquipCostFacts_[2];
		const int64 D = F * 4;
		EXPECT_EQ(PlayerData->Skill_GetLevelUpCost(201, 4), int64(USkillsTable::Sqrt2Wide(D) * float(D)) + 1);
		// A learnt skill at level 0 (the new player's first skill) pays 0 x 0 + 1 for its first level;
		// a negative level has no price.
		EXPECT_EQ(PlayerData->Skill_GetLevelUpCost(201, 0), 1);
		EXPECT_EQ(PlayerData->Skill_GetLevelUpCost(201, -1), 0);
		EXPECT_EQ(PlayerData->Skill_GetLevelUpCost(203, 1), 0);   // not owned
		// A product of 100 costs 10 x 100 + 1.
		EXPECT_EQ(int64(USkillsTable::Sqrt2Wide(100) * 100.0f) + 1, 1001);
		// A huge level count saturates instead of wrapping.
		EXPECT_EQ(PlayerData->Skill_GetLevelUpCost(201, 2147483647) > 0, true);
	}
}
