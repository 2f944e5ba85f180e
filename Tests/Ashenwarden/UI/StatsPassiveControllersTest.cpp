// The stat training records and the passive skills over the sample content: the offered rows in
// table order, the level and value texts of the three stat families, a locked stat, training for
// gold; the passive list's order by learned / learnable, its neighbours, the value texts by kind and
// the records without rows.
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/PlayerDataTestFixture.h"
#include "Ashenwarden/Table/EnhanceLevelsInfoTable.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"
#include "Ashenwarden/UI/Controller/Ctrl_Passive.h"
#include "Ashenwarden/UI/Controller/Ctrl_Stats.h"

namespace
{
	// Fixture for the stat and passive records. Each test changes the player data directly through
	// SetStatLevel or Own, then asks the records that the client's controllers built in SetUp,
	// which look levels up again when read.
	class GrowthRecordsTest : public AwPlayerDataTest::PlayerDataTest
	{
	protected:
		// The held skills are emptied before InitUIData, so each test starts with no passive
		// learned, and the two controllers are fetched only after it. A failed ASSERT here keeps
		// the test body from running, but TearDown still runs.
		void SetUp() override
		{
			PlayerDataTest::SetUp();
			ASSERT_NE(UseSampleTables(), nullptr);
			Scope.emplace(FClientDataControllers::Get());
			PlayerData->GetGameData().SkillInfos_.Reset();
			Client->InitUIData();
			Stats = Client->CtrlStats.Get();
			Passives = Client->CtrlPassive.Get();
			ASSERT_TRUE(Stats && Passives);
		}
		void TearDown() override
		{
			// Undone in the reverse order of SetUp: the service scope ends while the base
			// fixture's objects still exist. If SetUp stopped early the optional is empty and
			// reset does nothing.
			Scope.reset();
			PlayerDataTest::TearDown();
		}
		// Writes the level straight into the array that is indexed by the enum value, without cost
		// or conditions. A short array grows first: for kind 5 and three entries it becomes six
		// long, with 3 and 4 zeroed and the earlier levels kept.
		void SetStatLevel(EEnhanceLevel Kind, int32 Level)
		{
			TArray<int32>& Levels = PlayerData->GetGameData().StatLevelInfo_.EnhanceLevel_;
			if (Levels.Num() <= int32(Kind))
			{
				Levels.SetNumZeroed(int32(Kind) + 1);
			}
			Levels[int32(Kind)] = Level;
		}
		// Puts a skill into the player's map without the learning step or its price. Adding an id
		// that is already there replaces its entry, so a test can call this again to change a
		// level.
		void Own(int32 SkillID, int32 Level, int32 Awaken)
		{
			FSkillInfo Info;
			Info.ID = SkillID;
			Info.Level = Level;
			Info.AwakenLevel = Awaken;
			PlayerData->GetGameData().SkillInfos_.Add(SkillID, Info);
		}
		// Reduces a list to its ids so that one comparison checks both content and order. Null
		// entries are not expected, as each one is dereferenced.
		static TArray<int32> Ids(const TArray<UData_Passive*>& List)
		{
			TArray<int32> Out;
			for (const UData_Passive* Data : List)
			{
				Out.Add(Data->GetSkillID());
			}
			return Out;
		}
		UCtrl_Stats* Stats = nullptr;
		UCtrl_Passive* Passives = nullptr;
		// Optional because the scope must start after the base SetUp has run and end before the
		// base TearDown, which a plain member could not do.
		std::optional<TScopedQVServices<IQVClientDataUI>> Scope;
	};

	TEST_F(GrowthRecordsTest, OneStatRecordPerOfferedRowInTableOrder)
	{
		TArray<int32> Expected;
		// The expected ids come from walking the table itself, so the comparison below covers the
		// choice of rows as well as their order.
		for (const auto& Pair : UTableManager::_Instance->EnhanceLevel_All())
		{
			if (Pair.Value.Enable != 0)
			{
				Expected.Add(Pair.Value.nID);
			}
		}
		TArray<int32> Made;
		for (const UData_Stats* Data : Stats->GetDataStats())
		{
			Made.Add(Data->GetID());
			EXPECT_EQ(Data->GetOuter(), Client);
		}
		EXPECT_EQ(Made, Expected);
		// Guards against an empty result on both sides, which the comparison above would accept.
		// It ties the test to the sample having exactly two disabled rows.
		EXPECT_EQ(Made.Num(), UTableManager::_Instance->EnhanceLevel_All().Num() - 2) << "the sample's two rows of Enable 0 are left out";
		EXPECT_EQ(Stats->FindStats(EEnhanceLevel::FatalChance_P), nullptr);
	}

	TEST_F(GrowthRecordsTest, LevelAndValueTextsByStatFamily)
	{
		using K = EEnhanceLevel;
		struct FCase
		{
			K Kind;
			int32 Level;
			// Levels counted on top of the stored one for the value text alone; the level text
			// ignores them.
			int32 Extra;
			const char* LevelText;
			const char* ValueText;
			const char* Why;
		};
		const int32 MaxAttack = UQVPlayerDataManager::Enhance_GetMaxLevel(K::AttackPower);
		// At the maximum the level text turns into [MAX], so level 37 has to lie below it for the
		// Lv.37 cases to hold.
		ASSERT_GT(MaxAttack, 37);
		// For the flat family x is level + extra + 1: 37 + 0 + 1 = 38 shows 38, while 37 + 62 + 1
		// = 100 has log10 of 2 and shows 200. HP at level 0 has x = 1, hence 30. The critical
		// chance gains 0.001 a level and regeneration 0.1, and a zero in either shows a bare 0
		// without decimals.
		const FCase Cases[] = {
			{K::AttackPower, 37, 0, "Lv.37", "38", "flat: x = 38, log10 below 2"},
			{K::AttackPower, 37, 62, "Lv.37", "200", "flat with further levels: x = 100 times 2"},
			{K::HP, 0, 0, "Lv.0", "30", "flat HP: 30 x"},
			{K::CriticalChance_P, 0, 0, "Lv.0", "0", "a percent of 0"},
			{K::CriticalChance_P, 13, 0, "Lv.13", "1.30%", "0.013 times 100 with a percent sign"},
			{K::HPRegen, 3, 0, "Lv.3", "0.30", "regeneration: not multiplied, no sign"},
			{K::HPRegen, 0, 0, "Lv.0", "0", "regeneration of 0"},
		};
		for (const FCase& Case : Cases)
		{
			// The level is stored before the record is read; the cases share one player, so a
			// later case of the same kind overwrites the earlier level.
			SetStatLevel(Case.Kind, Case.Level);
			const UData_Stats* Data = Stats->FindStats(Case.Kind);
			ASSERT_NE(Data, nullptr) << Case.Why;
			EXPECT_EQ(Data->GetFTextLevel().ToString(), FString(Case.LevelText)) << Case.Why;
			EXPECT_EQ(Data->GetFTextAttrValue(Case.Extra).ToString(), FString(Case.ValueText)) << Case.Why;
		}
		SetStatLevel(K::AttackPower, MaxAttack);
		EXPECT_EQ(Stats->FindStats(K::AttackPower)->GetFTextLevel().ToString(), TEXT("[MAX]"));
		EXPECT_TRUE(Stats->FindStats(K::AttackPower)->IsMaxLevel());

		// A row built by hand, outside the table, with a kind that no value family covers. It
		// lives to the end of the test, so it outlasts the record made from it.
		FEnhanceLevelsInfoRow Odd;
		Odd.nID = 99;
		Odd.Enable = 1;
		Odd.Enhance = K::None;
		UData_Stats* None = NewObject<UData_Stats>(Client)->SetData(&Odd);
		EXPECT_EQ(None->GetFTextAttrValue(0).ToString(), TEXT("444")) << "a kind outside the families";
		// A record given no row must answer every getter with a placeholder and refuse training,
		// rather than read through the null row.
		UData_Stats* Blank = NewObject<UData_Stats>(Client)->SetData(nullptr);
		EXPECT_EQ(Blank->GetFTextName().ToString(), TEXT("Noname"));
		EXPECT_EQ(Blank->GetFTextLevel().ToString(), TEXT("0"));
		EXPECT_EQ(Blank->GetFTextAttrValue(0).ToString(), TEXT("0"));
		EXPECT_FALSE(Blank->IsCondition());
		EXPECT_FALSE(Blank->IsMaxLevel());
		EXPECT_FALSE(Blank->AddLevel(1));
		EXPECT_TRUE(Blank->GetFTextCondition().IsEmpty());
		// A blank record therefore cannot be told from the attack record by its kind alone.
		EXPECT_EQ(Blank->GetEnhanceLevel(), K::AttackPower) << "the kind it starts with";
	}

	TEST_F(GrowthRecordsTest, ALockedStatIsNeverTrainedAndAnOpenOneIsTrainedForGold)
	{
		using K = EEnhanceLevel;
		// Training waits while no idle sync could carry it: a logged-in session.
		UseHoldingProxy();
		// Stocked before any training, so that the refusal further down comes from the lock and
		// not from an empty purse.
		ASSERT_TRUE(PlayerData->Item_AddCount(6002, QVUnitCount(int64(1000000)), TEXT("test")));
		const UData_Stats* Locked = Stats->FindStats(K::MPRegen);
		ASSERT_NE(Locked, nullptr);
		ASSERT_FALSE(Locked->IsCondition()) << "the sample locks MPRegen until level 30";
		EXPECT_FALSE(Locked->GetFTextCondition().IsEmpty());
		SetStatLevel(K::MPRegen, UQVPlayerDataManager::Enhance_GetMaxLevel(K::MPRegen));
		EXPECT_FALSE(Locked->IsMaxLevel()) << "locked, even at its maximum";
		// Back to 0, so that the refused AddLevel below cannot be explained by the stat already
		// being at its maximum.
		SetStatLevel(K::MPRegen, 0);
		const int64 Gold = Stored(EMoneyKind::GOLD);
		EXPECT_FALSE(Locked->AddLevel(1));
		EXPECT_EQ(Stored(EMoneyKind::GOLD), Gold) << "nothing spent";
		EXPECT_EQ(PlayerData->Enhance_GetLevel(K::MPRegen), 0);

		const UData_Stats* Attack = Stats->FindStats(K::AttackPower);
		ASSERT_TRUE(Attack->IsCondition());
		EXPECT_TRUE(Attack->GetFTextCondition().IsEmpty());
		FBigInteger Cost;
		// The price of three levels is asked for before training, while the stat still stands at
		// the level it is paid from.
		ASSERT_TRUE(Attack->GetNeedCoin(Cost, 3));
		EXPECT_TRUE(Attack->AddLevel(3));
		EXPECT_EQ(PlayerData->Enhance_GetLevel(K::AttackPower), 3);
		// Gold was read before the locked attempt, which spent nothing, so it still serves as the
		// balance here. The whole price of the three levels is taken, once.
		EXPECT_EQ(Stored(EMoneyKind::GOLD), Gold - QVUnitCount(Cost).ToInt64());
		EXPECT_EQ(Attack->GetFTextLevel().ToString(), TEXT("Lv.3")) << "read from the player data, not cached";
	}

	TEST_F(GrowthRecordsTest, PassivesAreListedLearnedThenLearnableThenTheRest)
	{
		ASSERT_EQ(Ids(Passives->GetDataPassiveAll(false)).Num(), 4);
		for (const auto& Pair : Passives->GetMap())
		{
			EXPECT_EQ(Pair.Value->GetOuter(), Client);
		}
		// A learned, B learnable now, C needs 300 sapphire, D learned.
		constexpr int32 A = 2001, B = 2002, C = 2003, D = 2004;
		Own(A, 1, 1);
		Own(D, 1, 1);
		// Learning takes awakening stones; C also takes the sapphire.
		ASSERT_TRUE(PlayerData->Item_AddCount(6028, QVUnitCount(int64(100000)), TEXT("test")));
		// These two checks pin the state the order depends on: B can be learned now and C cannot.
		// Without them the list below might match for another reason.
		ASSERT_EQ(PlayerData->Skill_IsAbleToAwakeLevelUp2(B), ECommonErrCode::Success);
		ASSERT_NE(PlayerData->Skill_IsAbleToAwakeLevelUp2(C), ECommonErrCode::Success);
		EXPECT_EQ(Ids(Passives->GetDataPassiveAll(true)), (TArray<int32>{A, D, B, C}));

		ASSERT_TRUE(PlayerData->Item_AddCount(6001, QVUnitCount(int64(300)), TEXT("test")));
		EXPECT_EQ(Ids(Passives->GetDataPassiveAll(false)), (TArray<int32>{A, D, B, C})) << "unforced: the last order";
		EXPECT_EQ(Ids(Passives->GetDataPassiveAll(true)), (TArray<int32>{A, D, B, C})) << "B and C tie and keep their order";
		// Learning C does not move it by itself; the unforced call still returns the order of the
		// last forced one.
		Own(C, 1, 1);
		EXPECT_EQ(Ids(Passives->GetDataPassiveAll(false)), (TArray<int32>{A, D, B, C}));
		const TArray<UData_Passive*> Forced = Passives->GetDataPassiveAll(true);
		// C now stands before D although the previous list had D ahead. Ties within a group thus
		// fall back to the map's order, not to that of the last list.
		EXPECT_EQ(Ids(Forced), (TArray<int32>{A, C, D, B}));

		// Neighbours are taken from the last sorted list and do not wrap round at its ends.
		EXPECT_EQ(Passives->GetNextSkill(Forced[0]), Forced[1]);
		EXPECT_EQ(Passives->GetPrevSkill(Forced[1]), Forced[0]);
		EXPECT_EQ(Passives->GetNextSkill(Forced[3]), nullptr) << "the last";
		EXPECT_EQ(Passives->GetPrevSkill(Forced[0]), nullptr) << "the first";
		UData_Passive* Stranger = NewObject<UData_Passive>(Client);
		// A record outside the list needs its own check: a failed search gives -1, and -1 + 1
		// would name the first entry as its neighbour.
		EXPECT_EQ(Passives->GetNextSkill(Stranger), nullptr);
		EXPECT_EQ(Passives->GetPrevSkill(Stranger), nullptr);
		EXPECT_EQ(Passives->GetNextSkill(nullptr), nullptr);
		EXPECT_EQ(Passives->FindDataPassive(201), nullptr) << "an active skill";

		// A record of an id registered again replaces the first in its place.
		UData_Passive* Again = NewObject<UData_Passive>(Client);
		Again->SetData(UTableManager::_Instance->SkillTable_Find_BySkillID(B, 1), UTableManager::_Instance->SkillTable_FindAwakenGroup(B));
		// The map is keyed by skill id, so B keeps its second place and only the record behind it
		// changes.
		Passives->AddDataPassive(Again);
		TArray<int32> MapOrder;
		for (const auto& Pair : Passives->GetMap())
		{
			MapOrder.Add(Pair.Key);
		}
		EXPECT_EQ(MapOrder, (TArray<int32>{A, B, C, D}));
		EXPECT_EQ(Passives->FindDataPassive(B), Again);
	}

	TEST_F(GrowthRecordsTest, PassiveTextsRowsAndLimitsReadThePlayersState)
	{
		UData_Passive* Dodge = Passives->FindDataPassive(2003);
		UData_Passive* Critical = Passives->FindDataPassive(2004);
		UData_Passive* Power = Passives->FindDataPassive(2001);
		ASSERT_TRUE(Dodge && Critical && Power);
		// Checked before the Own calls below, while none of the three is held.
		EXPECT_FALSE(Dodge->IsMaxLevel()) << "not learned";
		EXPECT_EQ(Power->GetSkillTable(0), UTableManager::_Instance->SkillTable_Find_BySkillID(2001, 1)) << "awaken 0 reads level 1";
		EXPECT_EQ(Power->GetSkillTable(2), UTableManager::_Instance->SkillTable_Find_BySkillID(2001, 2)) << "whatever is held";
		EXPECT_EQ(Power->GetSKillAwakenLevel_Max(), 2);

		Own(2003, 7, 1);
		Own(2004, 7, 1);
		Own(2001, 20, 1);
		struct FCase
		{
			const UData_Passive* Data;
			const char* Value;
			const char* Level;
		};
		// One passive for each way a value is written, read from the level held: 7 x 2 = 14 as a
		// plain number, 7 x 0.1 = 0.70%, and 20 x 1 = 20.00%.
		for (const FCase& Case : {FCase{Dodge, "14", "Lv.7"}, FCase{Critical, "0.70%", "Lv.7"}, FCase{Power, "20.00%", "Lv.20"}})
		{
			EXPECT_EQ(Case.Data->GetFTextAttrValue().ToString(), FString(Case.Value)) << Case.Data->GetSkillID();
			EXPECT_EQ(Case.Data->GetFTextLevel().ToString(), FString(Case.Level)) << Case.Data->GetSkillID();
		}
		EXPECT_TRUE(Power->IsMaxLevel()) << "level 20 of the awaken-1 cap of 20";
		EXPECT_EQ(Power->GetMaxLevel(), 20);
		EXPECT_EQ(Power->GetName_Text(true).ToString(), UStringMgr::GetSkillName(2001).ToString() + TEXT(" [20]"));
		EXPECT_EQ(Power->GetName_Text(false).ToString(), UStringMgr::GetSkillName(2001).ToString());
		const UStringMgr* Strings = UStringMgr::_Instance.Get();
		// The description is looked up by the skill id as its key. When no string manager exists
		// the expected text is empty.
		EXPECT_EQ(Dodge->GetFTextAttrName().ToString(),
			Strings ? Strings->GetStringTableByText(FName(TEXT("/Game/StringTables/SkillDescStrings.SkillDescStrings")), TEXT("2003")).ToString() : FString());

		// A copy, so that changing the kind leaves the shared table row as it was for the other
		// records.
		FSkillRow Penetration = *UTableManager::_Instance->SkillTable_Find_BySkillID(2001, 1);
		Penetration.PassiveSkillType = EPassiveSkill::PenetrationArmor_P;
		UData_Passive* NoPercent = NewObject<UData_Passive>(Client);
		NoPercent->SetData(&Penetration, nullptr);
		// A passive's zero percent keeps its decimals and sign, unlike the stat records, where it
		// reads 0.
		EXPECT_EQ(NoPercent->GetFTextAttrValue().ToString(), TEXT("0.00%")) << "the manager gives no percent for the kind";
		// Skill 2001 is held at awaken level 1 at this point, yet the record reports 0, because
		// the level counts only with an awaken group; the cap and the row lookup follow from that.
		EXPECT_EQ(NoPercent->GetSkillAwakenLevel(), 0) << "no group";
		EXPECT_EQ(NoPercent->GetMaxLevel(), 0);
		EXPECT_EQ(NoPercent->GetSkillTable(1), nullptr);

		UData_Passive* Blank = NewObject<UData_Passive>(Client);
		Blank->SetData(nullptr, nullptr);
		// The placeholder is spelt NoName here and Noname in the stat records.
		EXPECT_EQ(Blank->GetFTextName().ToString(), TEXT("NoName"));
		EXPECT_EQ(Blank->GetName_Text(true).ToString(), TEXT("NoName"));
		EXPECT_EQ(Blank->GetFTextLevel().ToString(), TEXT("0"));
		EXPECT_EQ(Blank->GetFTextAttrValue().ToString(), TEXT("0"));
		EXPECT_TRUE(Blank->GetFTextAttrName().IsEmpty());
		EXPECT_EQ(Blank->GetSkillDataTable(), nullptr);
		EXPECT_EQ(Blank->GetPassiveSkillType(), EPassiveSkill::None);
		EXPECT_EQ(Blank->GetSkillLevel(), 0);
		EXPECT_FALSE(Blank->IsMaxLevel());
		EXPECT_FALSE(Blank->AddLevelUp(1));
	}
}
