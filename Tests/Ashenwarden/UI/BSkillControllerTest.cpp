// The active-skill controller over the sample skill table: the list order by learned / learnable,
// the cache, neighbours, names and damage labels, and the slot-group test.
#include "Ashenwarden/PlayerData/PlayerDataTestFixture.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/PlayerSkillsTable.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"
#include "Ashenwarden/UI/Controller/Ctrl_BSkill.h"
#include "Ashenwarden/UI/Controller/Data_BSkill_View.h"

namespace
{
	// The tests make skill records by hand from the sample tables' awaken groups and compare them
	// with what the player's record says. SetUp loads the tables and empties the learned skills,
	// so a skill counts as learned only after a test calls Learn. Record wraps one awaken group
	// without adding it to any controller, and Learn writes the player's side that the records
	// read back. A record made before a Learn call shows the new state afterwards, so the order of
	// the two does not matter. Ids turns a controller list into plain IDs, so that an order can be
	// compared in one line.
	class BSkillControllerTest : public AwPlayerDataTest::PlayerDataTest
	{
	protected:
		void SetUp() override
		{
			PlayerDataTest::SetUp();
			Tables = UseSampleTables();
			ASSERT_NE(Tables, nullptr);
			PlayerData->GetGameData().SkillInfos_.Reset();
			Money().Level = 30;
		}
		UData_BSkill* Record(int32 SkillID)
		{
			const FSkillAwakenGroup* Group = Tables->SkillTable_FindAwakenGroup(SkillID);
			// A missing group is reported with its ID but does not stop the test: a fatal gtest
			// assertion cannot be used in a function that returns a value. The record is then
			// still made, from a null group.
			EXPECT_NE(Group, nullptr) << SkillID;
			return NewObject<UData_BSkill>(Client)->SetData(Group);
		}
		void Learn(int32 SkillID, int32 AwakenLevel, int32 Level)
		{
			// The entry goes straight into the player's map, so no stones are spent and no awaken
			// check is run.
			FSkillInfo Info;
			Info.ID = SkillID;
			Info.AwakenLevel = AwakenLevel;
			Info.Level = Level;
			PlayerData->GetGameData().SkillInfos_.Add(SkillID, Info);
		}
		static TArray<int32> Ids(const TArray<UData_BSkill*>& List)
		{
			TArray<int32> Out;
			for (const UData_BSkill* Data : List)
			{
				Out.Add(Data->GetSkillID());
			}
			return Out;
		}
		UTableManager* Tables = nullptr;
	};

	TEST_F(BSkillControllerTest, LearnedFirstThenLearnableThenTheRestInMapOrder)
	{
		// 204 and 205 are no player skills (never learnable); 203 can be learned with the stones held.
		UCtrl_BSkill* Controller = NewObject<UCtrl_BSkill>(Client);
		// 201 is added last and must come out first, so the result cannot be the plain order of
		// adding. 204 and 205 keep the order they are added in.
		for (int32 Id : {204, 205, 203, 201})
		{
			Controller->AddBSkill(Record(Id));
		}
		Learn(201, 1, 1);
		PlayerData->Money_SetCount(EMoneyKind::AWAKENING_STONE, QVUnitCount(int64(1000000)), TEXT("test"));
		// Without this precondition 203 would sit among the rest, and the learnable part of the
		// order would not be tested.
		ASSERT_EQ(PlayerData->Skill_IsAbleToAwakeLevelUp2(203), ECommonErrCode::Success);
		EXPECT_EQ(Ids(Controller->GetDataBSkills(true)), (TArray<int32>{201, 203, 204, 205}));

		Learn(205, 1, 1);
		// Learning 205 does not touch the cached list; only passing true sorts again. 205 then
		// comes before 201 because it was added to the map earlier, not because it was learned
		// later.
		EXPECT_EQ(Ids(Controller->GetDataBSkills(false)), (TArray<int32>{201, 203, 204, 205})) << "cached";
		EXPECT_EQ(Ids(Controller->GetDataBSkills(true)), (TArray<int32>{205, 201, 203, 204})) << "learned run in map order";

		UData_BSkill* Replacement = Record(203);
		Controller->AddBSkill(Replacement);
		EXPECT_EQ(Controller->FindBSkill(203), Replacement);
		EXPECT_EQ(Ids(Controller->GetDataBSkills(true)), (TArray<int32>{205, 201, 203, 204})) << "replaced in its place";

		// The list is now 205, 201, 203, 204. Neighbours are looked up in this order and not by
		// ID, and neither end wraps around.
		const TArray<UData_BSkill*> List = Controller->GetDataBSkills(false);
		EXPECT_EQ(Controller->GetPrevBSkill(List[0]), nullptr);
		EXPECT_EQ(Controller->GetNextBSkill(List.Last()), nullptr);
		EXPECT_EQ(Controller->GetNextBSkill(List[0]), List[1]);
		EXPECT_EQ(Controller->GetPrevBSkill(List[1]), List[0]);
		// This record was never added to the controller, so it has no place in the list and no
		// neighbour.
		UData_BSkill* Stranger = Record(202);
		EXPECT_EQ(Controller->GetNextBSkill(Stranger), nullptr);
		EXPECT_EQ(Controller->GetPrevBSkill(nullptr), nullptr);
	}

	TEST_F(BSkillControllerTest, NamesAndDamageLabelsFollowTheAwakenLevel)
	{
		UData_BSkill* Whirlwind = Record(201);
		const FString Name = UStringMgr::GetSkillName(201).ToString();
		// Type is also an output of GetDamageType_Text. It starts at a value the call should not
		// produce here, so that an untouched output can be told from a written one.
		EDamageType Type = EDamageType::Flame;
		EXPECT_TRUE(Whirlwind->GetDamageType_Text(Type).IsEmpty()) << "not awakened: no row, no fallback";
		EXPECT_EQ(Type, EDamageType::Flame);
		EXPECT_EQ(Whirlwind->GetName_Text(true).ToString(), Name + TEXT(" [0]"));

		Learn(201, 2, 12);
		// The number in brackets is the level, 12, and not the awaken level, 2.
		EXPECT_EQ(Whirlwind->GetName_Text(true).ToString(), Name + TEXT(" [12]"));
		EXPECT_EQ(Whirlwind->GetName_Text(false).ToString(), Name);
		EXPECT_EQ(Whirlwind->GetDamageType_Text(Type).ToString(), TEXT("[") + UStringMgr::GetStringMenu(TEXT("PhysicalDamage")).ToString() + TEXT("]"));
		EXPECT_EQ(Type, EDamageType::Physical);
		EXPECT_EQ(Whirlwind->GetSKillAwakenLevel_Max(), 3);
		// Index 0 gives the row of the awaken level now held, here 2; an index without a row gives
		// null.
		EXPECT_EQ(Whirlwind->GetBSkillTable(0)->AwakenLevel, 2);
		EXPECT_EQ(Whirlwind->GetBSkillTable(9), nullptr);

		Learn(202, 1, 1);
		Type = EDamageType::Magic;
		EXPECT_TRUE(Record(202)->GetDamageType_Text(Type).IsEmpty()) << "a flame skill has no label";
		EXPECT_EQ(Type, EDamageType::Magic);
		Learn(11, 1, 1);
		EXPECT_EQ(Record(11)->GetDamageType_Text(Type).ToString(), TEXT("[") + UStringMgr::GetStringMenu(TEXT("Passive")).ToString() + TEXT("]"));
		EXPECT_EQ(Type, EDamageType::None);

		// A record without a group must still answer each call: a fixed name without a level,
		// zeros, and refusals.
		UData_BSkill* Bare = NewObject<UData_BSkill>(Client)->SetData(nullptr);
		EXPECT_EQ(Bare->GetName_Text(true).ToString(), TEXT("NoName"));
		EXPECT_EQ(Bare->GetSkillID(), 0);
		EXPECT_EQ(Bare->GetMaxLevel(), 0);
		EXPECT_FALSE(Bare->AddLevelUp());
		EXPECT_FALSE(Bare->IsCanUse());
	}

	TEST_F(BSkillControllerTest, TheSlotGroupTestReadsTheChosenList)
	{
		FEquipInfo& Equip = PlayerData->GetGameData().EquipInfo_;
		Equip.ActiveSkillSlot1_[0] = 201;
		Equip.ActiveSkillSlot3_[0] = 202;
		// The selection counts from 0, so 2 means ActiveSkillSlot3_, where 202 sits; 201 is in
		// group 0.
		Equip.Select_ActiveSkillSlot = 2;
		UData_BSkill* Whirlwind = Record(201);
		UData_BSkill* Blast = Record(202);
		struct FCase
		{
			int32 Group;
			bool bWhirlwind;
			bool bBlast;
		};
		// -1 stands for the selected group, here 2. An index out of range, such as 7, reads group
		// 0 and so finds 201. Group 1 is empty and holds neither skill.
		for (const FCase& Case : {FCase{-1, false, true}, FCase{2, false, true}, FCase{0, true, false}, FCase{7, true, false}, FCase{1, false, false}})
		{
			EXPECT_EQ(Whirlwind->IsEquip(Case.Group), Case.bWhirlwind) << Case.Group;
			EXPECT_EQ(Blast->IsEquip(Case.Group), Case.bBlast) << Case.Group;
		}
		FEquipInfo Other;
		// The skill is in the fourth slot, so the whole group has to be searched and not just its
		// first entry. The player's own selected group does not hold 201, so a true result must
		// come from this record.
		Other.ActiveSkillSlot2_[3] = 201;
		Other.Select_ActiveSkillSlot = 1;
		EXPECT_TRUE(Whirlwind->IsEquip(-1, &Other));
		EXPECT_FALSE(Blast->IsEquip(-1, &Other));
		EXPECT_TRUE(Blast->IsEquip(-1, nullptr)) << "no record: the player's own";
	}

	TEST_F(BSkillControllerTest, AnotherPlayersSkillKeepsItsEntryWithoutARow)
	{
		UData_BSkill_View* View = NewObject<UData_BSkill_View>(Client);
		FSkillInfo Entry;
		Entry.ID = 201;
		Entry.AwakenLevel = 1;
		Entry.Level = 7;
		EXPECT_TRUE(View->SetData(Entry));
		FSkillInfo Zero;
		Zero.Level = 99;
		EXPECT_FALSE(View->SetData(Zero));
		EXPECT_EQ(View->SkillInfo.Level, 7) << "id 0 changes nothing";
		// Unlike id 0, an awaken level without a row is stored before the call reports false. The
		// entry can still be read, but there is no row to take an icon from.
		Entry.AwakenLevel = 9;
		EXPECT_FALSE(View->SetData(Entry));
		EXPECT_EQ(View->SkillInfo.AwakenLevel, 9);
		EXPECT_TRUE(View->GetIcon_Sprite().IsNull());
	}

	TEST_F(BSkillControllerTest, TheSetUpRegistersEveryBattleSkillOnce)
	{
		TScopedQVServices<IQVClientDataUI> Scope(FClientDataControllers::Get());
		Client->InitUIData();
		UCtrl_BSkill* Controller = Client->CtrlBSkill.Get();
		ASSERT_NE(Controller, nullptr);
		TArray<int32> Expected;
		for (const FPlayerSkillRow* Row : Tables->PlayerSkillTable_GetBattleSkillList())
		{
			// The expected keys follow the table's order, leave out rows without an awaken group
			// and keep the first of any duplicates. The arrays are compared element by element, so
			// the order of registration is checked too.
			if (Row && Tables->SkillTable_FindAwakenGroup(Row->SkillID) && !Expected.Contains(Row->SkillID))
			{
				Expected.Add(Row->SkillID);
			}
		}
		TArray<int32> Keys;
		for (const auto& Pair : Controller->GetMap())
		{
			Keys.Add(Pair.Key);
		}
		EXPECT_EQ(Keys, Expected);
		// Two empty lists would also be equal, so this makes sure that something was registered.
		EXPECT_FALSE(Keys.IsEmpty());
	}
}
