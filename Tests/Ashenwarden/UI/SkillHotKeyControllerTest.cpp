// The skill hot-key slots over the sample skills: loading the selected group, placing and taking out
// skills (groups, the stored ids that do not load), the idle-sync batch and the HUD's redraw.
#include "Ashenwarden/PlayerData/PlayerDataTestFixture.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"
#include "Ashenwarden/UI/Controller/Ctrl_BSkill.h"
#include "Ashenwarden/UI/Controller/Ctrl_SkillHotKey.h"
#include "Ashenwarden/UI/HUD/HUDWidgets.h"

namespace
{
	// Each test starts from a record that holds skills 201, 202 and 203 at level 1. Id 204 is left
	// out on purpose: the tests store it as an id that does not load.
	class SkillHotKeyControllerTest : public AwPlayerDataTest::PlayerDataTest
	{
	protected:
		void SetUp() override
		{
			PlayerDataTest::SetUp();
			ASSERT_NE(UseSampleTables(), nullptr);
			// Scope is an optional so that it can be built here, once the base fixture is up, and
			// ended in TearDown before the base fixture goes down.
			Scope.emplace(FClientDataControllers::Get());
			FGameData& Record = PlayerData->GetGameData();
			Record.SkillInfos_.Reset();
			for (int32 Id : {201, 202, 203})
			{
				FSkillInfo Info;
				Info.ID = Id;
				Info.AwakenLevel = 1;
				Info.Level = 1;
				Record.SkillInfos_.Add(Id, Info);
			}
			// The record is filled before this call, so whatever the controllers read from it
			// while they initialise is the three skills above.
			Client->InitUIData();
			Skills = Client->CtrlBSkill.Get();
			HotKeys = Client->CtrlSkillHotKey.Get();
			ASSERT_TRUE(Skills && HotKeys);
		}
		void TearDown() override
		{
			Scope.reset();
			PlayerDataTest::TearDown();
		}
		TArray<int32> Slots() const
		{
			TArray<int32> Out;
			for (int32 Slot = 0; Slot < UCtrl_SkillHotKey::SlotNum; ++Slot)
			{
				Out.Add(HotKeys->GetSkillID(Slot));
			}
			return Out;
		}
		// Gives the record's own list by reference, so a test can both prepare it and see what the
		// controller wrote. Groups count from 0 but the fields from 1: group 1 is
		// ActiveSkillSlot2_. Any number other than 1 to 3 gives the list of group 0.
		TArray<int32>& Stored(int32 Group)
		{
			FEquipInfo& Equip = PlayerData->GetGameData().EquipInfo_;
			return Group == 1 ? Equip.ActiveSkillSlot2_ : Group == 2 ? Equip.ActiveSkillSlot3_ : Group == 3 ? Equip.ActiveSkillSlot4_ : Equip.ActiveSkillSlot1_;
		}
		// The ids the batch carries for the group, by position; empty when it carries none.
		TArray<int32> Queued(int32 Group) const
		{
			TArray<int32> Ids;
			for (const FEquipSkillInfo& Entry : Client->GetBattleSyncData().EquipSkills)
			{
				// In a batch entry Slot is the group and Index the position inside it.
				if (Entry.Slot == Group)
				{
					if (Ids.Num() <= Entry.Index)
					{
						// Entries may come in any order. An Index of 5 in an empty list makes six
						// zeros first, so a position without an entry reads as 0.
						Ids.SetNumZeroed(Entry.Index + 1);
					}
					Ids[Entry.Index] = Entry.SkillID;
				}
			}
			return Ids;
		}
		UCtrl_BSkill* Skills = nullptr;
		UCtrl_SkillHotKey* HotKeys = nullptr;
		std::optional<TScopedQVServices<IQVClientDataUI>> Scope;
	};

	TEST_F(SkillHotKeyControllerTest, TheSelectedGroupLoadsAndTheRangeIsGuarded)
	{
		UCtrl_SkillHotKey* Fresh = NewObject<UCtrl_SkillHotKey>(Client);
		Fresh->Init();
		// 0 and 8 are the first and last valid slots, -1 and 9 lie just outside. Before a load
		// they all answer alike, with 0 and null.
		for (int32 Slot : {-1, 0, 8, 9})
		{
			EXPECT_EQ(Fresh->GetSkillID(Slot), 0) << Slot;
			EXPECT_EQ(Fresh->GetSkillHotKeyData(Slot), nullptr) << Slot;
		}
		Stored(1) = {202, 0, 204, 201, 0, 0, 0, 0, 11};
		PlayerData->GetGameData().EquipInfo_.Select_ActiveSkillSlot = 1;
		// The 3 does not pick the group: the slots below match list 1, the one the record selects.
		HotKeys->LoadHotkeyData(3);
		EXPECT_EQ(Slots(), (TArray<int32>{202, 0, 0, 201, 0, 0, 0, 0, 0})) << "204 and the basic attack are no loadable skills here";
		Stored(1) = {203};
		HotKeys->LoadHotkeyData();
		EXPECT_EQ(Slots(), (TArray<int32>{203, 0, 0, 0, 0, 0, 0, 0, 0})) << "a short list reads as empty slots";
		EXPECT_FALSE(HotKeys->SetSkillHotKeyData(nullptr, 0));
		EXPECT_FALSE(HotKeys->SetSkillHotKeyData(Skills->FindBSkill(201), 9));
		// Holds for the two loads above as well: loading alone puts nothing in the batch.
		EXPECT_TRUE(Queued(1).IsEmpty()) << "a refused change queues nothing";
	}

	TEST_F(SkillHotKeyControllerTest, MovingASkillKeepsTheStoredIdsItDidNotTouch)
	{
		PlayerData->GetGameData().EquipInfo_.Select_ActiveSkillSlot = 0;
		// 204 is stored but cannot be used here; the basic attack stands in the last slot.
		Stored(0) = {0, 0, 201, 204, 0, 0, 0, 0, 11};
		HotKeys->LoadHotkeyData();
		UData_BSkill* Whirlwind = Skills->FindBSkill(201);
		// The skill leaves slot 2 for slot 5. Ids 204 and 11 read as 0 in the slots but must
		// survive in the record, so the stored list cannot simply be overwritten with what the
		// slots show.
		ASSERT_TRUE(HotKeys->SetSkillHotKeyData(Whirlwind, 5));
		EXPECT_EQ(Slots(), (TArray<int32>{0, 0, 0, 0, 0, 201, 0, 0, 0}));
		EXPECT_EQ(Stored(0), (TArray<int32>{0, 0, 0, 204, 0, 201, 0, 0, 11}));
		EXPECT_EQ(Queued(0), Stored(0)) << "the nine ids queued as stored";

		ASSERT_TRUE(HotKeys->SetSkillHotKeyData(Whirlwind, 5));
		EXPECT_EQ(HotKeys->GetSkillID(5), 0) << "the slot that holds it takes it out";
		EXPECT_EQ(Stored(0), (TArray<int32>{0, 0, 0, 204, 0, 0, 0, 0, 11}));
	}

	TEST_F(SkillHotKeyControllerTest, ASkillOfAGroupTakesTheOtherOfItsGroupOut)
	{
		// Two records of one skill group, made for the test from the sample rows.
		FSkillAwakenGroup GroupA = *UTableManager::_Instance->SkillTable_FindAwakenGroup(202);
		// Both groups are copies, so the shared group number set below does not reach the sample
		// table. They stay in scope for the whole test because SetData is given their addresses.
		FSkillAwakenGroup GroupB = *UTableManager::_Instance->SkillTable_FindAwakenGroup(203);
		GroupA.TableMap.FindOrAdd(1).GroupID = 7;
		GroupB.TableMap.FindOrAdd(1).GroupID = 7;
		UData_BSkill* A = NewObject<UData_BSkill>(Client)->SetData(&GroupA);
		UData_BSkill* B = NewObject<UData_BSkill>(Client)->SetData(&GroupB);
		// B goes in first. Placing A in slot 0 must then empty slot 4, although the ids 202 and
		// 203 differ, because both carry group 7.
		ASSERT_TRUE(HotKeys->SetSkillHotKeyData(B, 4));
		ASSERT_TRUE(HotKeys->SetSkillHotKeyData(A, 0));
		EXPECT_EQ(HotKeys->GetSkillID(0), 202);
		EXPECT_EQ(HotKeys->GetSkillID(4), 0);
		EXPECT_EQ(Stored(0)[4], 0);
	}

	TEST_F(SkillHotKeyControllerTest, SelectingAGroupReloadsQueuesAndRedrawsOnlyWhenItChanges)
	{
		UWS_SkillHotKey* Bar = NewObject<UWS_SkillHotKey>(Client);
		EXPECT_EQ(HotKeys->SetWS_SkillHotKey(Bar), HotKeys);
		Stored(2) = {203, 202, 0, 0, 0, 0, 0, 0, 11};
		PlayerData->GetGameData().EquipInfo_.Select_ActiveSkillSlot = 2;
		// The record already says 2, so this is no change: without the flag it neither redraws nor
		// queues.
		HotKeys->SelectSkillSlotGroup(2, false);
		EXPECT_EQ(Bar->TabCursor_, -1) << "no redraw";
		EXPECT_EQ(Client->GetBattleSyncData().SelectSkillSlot, FBattleSyncData::Unchanged);
		// The same group again, but the flag forces the redraw and the queueing.
		HotKeys->SelectSkillSlotGroup(2, true);
		EXPECT_EQ(Bar->TabCursor_, 2) << "redrawn with the record's group";
		EXPECT_EQ(Client->GetBattleSyncData().SelectSkillSlot, 2);
		EXPECT_EQ(HotKeys->GetSkillID(0), 203);
		// A real change from 2 to 0 redraws and queues even without the flag.
		HotKeys->SelectSkillSlotGroup(0, false);
		EXPECT_EQ(Client->GetBattleSyncData().SelectSkillSlot, 0);
		EXPECT_EQ(Bar->TabCursor_, 0);
	}
}
