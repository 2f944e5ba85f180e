// The skill hot-key popup, its skill boxes and the hot-key slot, on the game's layouts and sample
// skills: the working copy and its groups, putting skills in and taking them out, OK writing only
// the changed groups into the record and the idle-sync batch, Close throwing the changes away; the
// slot's parts by skill kind and its MP warning.
#include "Ashenwarden/UI/Popup/PopupTestFixture.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_BSkill.h"
#include "Ashenwarden/UI/Controller/Ctrl_SkillHotKey.h"
#include "Ashenwarden/UI/HUD/QuestGuideDepth.h"
#include "Ashenwarden/UI/Reinforce/WL_SetSkillHotKeyPopup.h"
#include "Ashenwarden/UI/Reinforce/WS_SkillHotKeySlot.h"

namespace
{
	const FLinearColor Red(1.f, 0.f, 0.f, 1.f);
	const FLinearColor Grey(0.5f, 0.5f, 0.5f, 1.f);

	class FSkillHotKeyTest : public FPopupTest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			for (const char* Path : {"UI/MainMenu/Reinforce/WL_SetSkillHotKeyPopup.json", "UI/MainMenu/Reinforce/WS_SkillBox_Name.json",
					 "UI/MainMenu/Reinforce/WS_SkillHotKeySlot.json", "Tavik/Table/jsons/Skills.json", "Tavik/Table/jsons/playerskills.json",
					 "Tavik/Table/DataTable/DT_Skills.json", "StringTables/SkillNameStrings.csv"})
			{
				CopyContent(Path);
			}
			FPopupTest::SetUp();
			// 201 and 202 are learned, 203 is not.
			FGameData& Record = *UClientDataManager::GetGameData();
			Record.SkillInfos_.Reset();
			for (const int32 Id : {201, 202})
			{
				FSkillInfo& Info = Record.SkillInfos_.FindOrAdd(Id);
				Info.ID = Id;
				Info.AwakenLevel = 1;
				Info.Level = 3;
			}
			Record.EquipInfo_ = FEquipInfo();
			Client()->GetBattleSyncData().EquipSkills.Reset();
		}

		static UClientDataManager* Client() { return UClientDataManager::_Instance.Get(); }
		static FEquipInfo& Stored() { return UClientDataManager::GetGameData()->EquipInfo_; }
		static UData_BSkill* Skill(int32 Id) { return Client()->CtrlBSkill->FindBSkill(Id); }

		UWL_SetSkillHotKeyPopup* Open()
		{
			UWL_SetSkillHotKeyPopup* Popup =
				Cast<UWL_SetSkillHotKeyPopup>(UI()->MakeDefaultWidget(UWL_SetSkillHotKeyPopup::GetResourcePath(), nullptr, 0));
			Harness.RunFrames(1);
			return Popup;
		}

		// The skill ids the eight slot boxes show (0 for an empty box).
		static TArray<int32> Boxes(const UWL_SetSkillHotKeyPopup* Popup)
		{
			TArray<int32> Ids;
			for (const UWS_SkillBox_Name* Box : Popup->GetSlotBoxes())
			{
				Ids.Add(Box->GetSkillData() ? Box->GetSkillData()->GetSkillID() : 0);
			}
			return Ids;
		}

		static UWS_SkillBox_Name* ListEntry(const UWL_SetSkillHotKeyPopup* Popup, int32 Id)
		{
			return Popup->TileView_SkillList->GetEntryWidgetFromItem<UWS_SkillBox_Name>(Skill(Id));
		}

		// The batch's entries as {group, skill, slot}.
		static TArray<TArray<int32>> Queued()
		{
			TArray<TArray<int32>> Out;
			for (const FEquipSkillInfo& Entry : Client()->GetBattleSyncData().EquipSkills)
			{
				Out.Add({Entry.Slot, Entry.SkillID, Entry.Index});
			}
			return Out;
		}
	};
}

// Opening: layer 20, Get() answers it, the group in use with its tab red, the list without the basic
// attack and with its buttons collapsed, marks against the working copy; the slot boxes never mark.
TEST_F(FSkillHotKeyTest, OpensOnTheGroupInUse)
{
	EXPECT_EQ(UWL_SetSkillHotKeyPopup::Get(), nullptr);
	Stored().Select_ActiveSkillSlot = 2;
	Stored().ActiveSkillSlot3_ = {0, 202, 0, 0, 0, 0, 0, 0, 11};
	UWL_SetSkillHotKeyPopup* Popup = Open();
	ASSERT_NE(Popup, nullptr);
	EXPECT_EQ(UWL_SetSkillHotKeyPopup::Get(), Popup);
	EXPECT_EQ(FWidgetViewport::Get().GetZOrder(Popup), 20);
	EXPECT_EQ(Popup->GetSlotGroup(), 2);
	const UImage* Tabs[] = {Popup->img_Tab0, Popup->img_Tab1, Popup->img_Tab2, Popup->img_Tab3};
	for (int32 Tab = 0; Tab < 4; ++Tab)
	{
		EXPECT_EQ(Tabs[Tab]->ColorAndOpacity, Tab == 2 ? Red : Grey) << Tab;
	}
	EXPECT_EQ(Boxes(Popup), (TArray<int32>{0, 202, 0, 0, 0, 0, 0, 0}));
	EXPECT_EQ(Popup->WS_SkillBox_Name_1->img_EquipOn->GetVisibility(), ESlateVisibility::Collapsed) << "slot boxes never mark";
	EXPECT_EQ(Popup->WS_SkillBox_Name_0->img_SkillIcon->GetVisibility(), ESlateVisibility::Collapsed) << "an empty box";
	EXPECT_EQ(Popup->WS_SkillBox_Name_1->txt_SkillName->GetText().ToString(), FString("Fire Blast"));
	for (const TObjectPtr<UObject>& Item : Popup->TileView_SkillList->GetListItems())
	{
		EXPECT_NE(Cast<UData_BSkill>(Item.Get())->GetSkillID(), 11);
	}
	UWS_SkillBox_Name* Entry = ListEntry(Popup, 202);
	ASSERT_NE(Entry, nullptr);
	EXPECT_EQ(Entry->btn_Button->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Entry->img_EquipOn->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
	EXPECT_EQ(ListEntry(Popup, 201)->img_EquipOn->GetVisibility(), ESlateVisibility::Collapsed);
	// The list's boxes point the guide quests at their skill; the slot boxes at none.
	ASSERT_NE(Entry->WS_QuestGuideDepth, nullptr);
	EXPECT_EQ(Entry->WS_QuestGuideDepth->SkillID_, 202);
	EXPECT_EQ(Popup->WS_SkillBox_Name_1->WS_QuestGuideDepth->SkillID_, 0);
	EXPECT_FALSE(Popup->WS_SkillBox_Name_1->WS_QuestGuideDepth->bEnable_);
	// A skill not learned is shown disabled, its level text still there.
	UWS_SkillBox_Name* NotLearned = ListEntry(Popup, 203);
	ASSERT_NE(NotLearned, nullptr);
	EXPECT_FALSE(NotLearned->txt_SkillName->GetIsEnabled());
	EXPECT_FALSE(NotLearned->txt_Level->GetText().IsEmpty());

	// A tab switch moves the list's marks to the new group.
	Popup->SlotGroup_Clicked(0);
	EXPECT_EQ(Popup->img_Tab0->ColorAndOpacity, Red);
	EXPECT_EQ(Popup->img_Tab2->ColorAndOpacity, Grey);
	EXPECT_EQ(ListEntry(Popup, 202)->img_EquipOn->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(UWS_SkillBox_Name::s_nFocus_SkillSlotID_, 0);
}

// Putting skills in and taking them out of the working copy, as a table of taps in order.
TEST_F(FSkillHotKeyTest, TapsEditOnlyTheWorkingCopy)
{
	Stored().ActiveSkillSlot1_ = {203, 202, 0, 0, 0, 0, 0, 0, 11};
	UWL_SetSkillHotKeyPopup* Popup = Open();
	ASSERT_NE(Popup, nullptr);
	const struct
	{
		const char* Name;
		int32 Group;  // the tab shown
		int32 Tap;    // a skill id tapped in the list, or -1 - slot for a slot box
		TArray<int32> After;  // the working copy's list of the group
	} Cases[] = {
		{"first empty slot", 0, 201, {203, 202, 201, 0, 0, 0, 0, 0, 11}},
		{"a skill at most once a group", 0, 201, {203, 202, 201, 0, 0, 0, 0, 0, 11}},
		{"not learned: nothing", 0, 203, {203, 202, 201, 0, 0, 0, 0, 0, 11}},
		{"a slot box tapped empties it", 0, -1 - 1, {203, 0, 201, 0, 0, 0, 0, 0, 11}},
		{"an empty box: nothing", 0, -1 - 6, {203, 0, 201, 0, 0, 0, 0, 0, 11}},
		{"the emptied slot is the first free one", 0, 202, {203, 202, 201, 0, 0, 0, 0, 0, 11}},
		{"the same skill in another group", 1, 201, {201, 0, 0, 0, 0, 0, 0, 0, 11}},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		Popup->SetSlotGroup(C.Group);
		if (C.Tap > 0)
		{
			Popup->SkillListViewClicked_Callback(Skill(C.Tap));
		}
		else
		{
			Popup->GetSlotBoxes()[-1 - C.Tap]->Btn_Clicked();
		}
		EXPECT_EQ(Popup->GetWorkingCopy().GetActiveSkillSlots(C.Group), C.After);
		EXPECT_EQ(Popup->IsEquip(202), C.After.Contains(202)) << "IsEquip follows the boxes shown";
	}
	EXPECT_EQ(Stored().ActiveSkillSlot1_, (TArray<int32>{203, 202, 0, 0, 0, 0, 0, 0, 11})) << "the record is untouched";
	EXPECT_TRUE(Queued().IsEmpty());

	// A full group takes nothing more; a null item or another object is refused too.
	Popup->SetSlotGroup(3);
	for (int32 Slot = 0; Slot < 8; ++Slot)
	{
		Stored().ActiveSkillSlot4_[Slot] = 100 + Slot;
	}
	Popup->Close(true);
	Popup = Open();
	Popup->SetSlotGroup(3);
	const TArray<int32> Full = Popup->GetWorkingCopy().ActiveSkillSlot4_;
	Popup->SkillListViewClicked_Callback(Skill(202));
	Popup->SkillListViewClicked_Callback(nullptr);
	Popup->SkillListViewClicked_Callback(Popup);
	EXPECT_EQ(Popup->GetWorkingCopy().ActiveSkillSlot4_, Full);
	EXPECT_EQ(CountSounds("UI_BtnClick") > 0, true);
}

// OK writes the groups that changed (group 0 then group 2, nine entries each, slot 8 the basic
// attack) and re-applies the group in use; Close throws the changes away and the next opening shows
// the record; OK with no change queues nothing.
TEST_F(FSkillHotKeyTest, OkWritesTheChangedGroupsAndCloseDiscards)
{
	UWL_SetSkillHotKeyPopup* Popup = Open();
	ASSERT_NE(Popup, nullptr);
	Popup->SkillListViewClicked_Callback(Skill(202));
	Popup->SlotGroup_Clicked(2);
	Popup->SkillListViewClicked_Callback(Skill(201));
	Popup->CloseBtn_Clicked(FGeometry(), FPointerEvent());
	EXPECT_FALSE(Popup->IsInViewport());
	EXPECT_EQ(Stored(), FEquipInfo()) << "closed without saving";
	EXPECT_TRUE(Queued().IsEmpty());

	Popup = Open();
	ASSERT_NE(Popup, nullptr);
	EXPECT_EQ(Popup->GetSlotGroup(), 0) << "a fresh copy on the group in use";
	EXPECT_EQ(Popup->GetWorkingCopy(), FEquipInfo());
	Popup->SkillListViewClicked_Callback(Skill(202));
	Popup->SlotGroup_Clicked(2);
	Popup->SkillListViewClicked_Callback(Skill(201));
	Popup->OkBtn_Clicked();
	EXPECT_FALSE(Popup->IsInViewport());
	EXPECT_EQ(Stored().ActiveSkillSlot1_, (TArray<int32>{202, 0, 0, 0, 0, 0, 0, 0, 11}));
	EXPECT_EQ(Stored().ActiveSkillSlot3_, (TArray<int32>{201, 0, 0, 0, 0, 0, 0, 0, 11}));
	EXPECT_EQ(Stored().Select_ActiveSkillSlot, 0);
	TArray<TArray<int32>> Expected;
	for (const int32 Group : {0, 2})
	{
		for (int32 Slot = 0; Slot < 9; ++Slot)
		{
			const int32 Id = Slot == 8 ? 11 : Slot == 0 ? (Group == 0 ? 202 : 201) : 0;
			Expected.Add({Group, Id, Slot});
		}
	}
	EXPECT_EQ(Queued(), Expected);
	EXPECT_EQ(Client()->CtrlSkillHotKey->GetSkillID(0), 202) << "the group in use is applied again";
	EXPECT_EQ(Client()->GetBattleSyncData().SelectSkillSlot, 0);

	Client()->GetBattleSyncData().EquipSkills.Reset();
	Popup = Open();
	Popup->OkBtn_Clicked();
	EXPECT_TRUE(Queued().IsEmpty());
	EXPECT_FALSE(Popup->IsInViewport());
}

// The hot-key slot: which parts show for each kind of skill and gauge use, the toggle's page, the
// click with the slot number, and the MP warning at the edge of the cost.
TEST_F(FSkillHotKeyTest, HotKeySlotShowsEachKind)
{
	UTableManager* Tables = UTableManager::_Instance.Get();
	ASSERT_NE(Tables, nullptr);
	const_cast<FSkillRow*>(Tables->SkillTable_Find_BySkillID(202, 1))->SkillType = ESkillType::Toggle_Active_Passive;
	const_cast<FSkillRow*>(Tables->SkillTable_Find_BySkillID(203, 1))->SkillType = ESkillType::Active_Passive;
	FGameData& Record = *UClientDataManager::GetGameData();
	FSkillInfo& Learned3 = Record.SkillInfos_.FindOrAdd(203);
	Learned3.ID = 203;
	Learned3.AwakenLevel = 1;

	UClass* Class = FWidgetLayouts::LoadWidgetClass(UWS_SkillHotKeySlot::ResourcePath);
	ASSERT_NE(Class, nullptr);
	UWS_SkillHotKeySlot* Slot = Cast<UWS_SkillHotKeySlot>(CreateWidget<UUserWidget>(GI()->GetWorld(), Class));
	ASSERT_NE(Slot, nullptr);
	Slot->AddToViewport(0);
	const auto Shown = [](const UWidget* W) { return W->GetVisibility() != ESlateVisibility::Collapsed; };

	const struct
	{
		const char* Name;
		int32 SkillID;
		bool bGauge;
		bool bToggleOn;
		bool bIcon, bGaugeShown, bToggle, bPassiveMark;
		int32 Page;
	} Cases[] = {
		{"empty", 0, true, true, false, false, false, false, -1},
		{"active without the gauge", 201, false, true, true, false, false, false, -1},
		{"active with the gauge", 201, true, true, true, true, false, false, -1},
		{"toggle on", 202, false, true, true, false, true, false, 0},
		{"toggle off", 202, false, false, true, false, true, false, 1},
		{"also passive", 203, false, true, true, false, false, true, -1},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		Record.SkillInfos_.FindOrAdd(202).bToggleOn = C.bToggleOn;
		Slot->SetUseGaugeTime(C.bGauge);
		Slot->EquipSkill(C.SkillID);
		EXPECT_EQ(Shown(Slot->img_BSkill), C.bIcon);
		EXPECT_EQ(Shown(Slot->img_Gauge), C.bGaugeShown);
		EXPECT_EQ(Shown(Slot->txt_Time), C.bGaugeShown);
		EXPECT_EQ(Shown(Slot->switch_ToggleActive), C.bToggle);
		EXPECT_EQ(Shown(Slot->img_Passive_SkillOn), C.bPassiveMark);
		EXPECT_FALSE(Shown(Slot->wg_MpWarning));
		if (C.Page >= 0)
		{
			EXPECT_EQ(Slot->switch_ToggleActive->GetActiveWidgetIndex(), C.Page);
		}
		Harness.RunFrames(1);
		EXPECT_TRUE(Slot->txt_Time->GetText().IsEmpty()) << "no cool-down without a hero";
	}
	// An unknown skill keeps the icon as it was.
	Slot->EquipSkill(201);
	Slot->EquipSkill(987654);
	EXPECT_TRUE(Shown(Slot->img_BSkill));
	EXPECT_EQ(Slot->GetSkillRow(), nullptr);

	// The MP warning: 201 at level 3 costs its use MP.
	Slot->EquipSkill(201);
	const int64 Cost = UQVPlayerDataManager::Calcul_SkillUseMp(Slot->GetSkillRow(), 3);
	ASSERT_GT(Cost, 0);
	for (const auto& [MP, bWarn] : {std::pair<int64, bool>{Cost, false}, {Cost - 1, true}, {0, true}})
	{
		Slot->Update_MpState(MP);
		EXPECT_EQ(Shown(Slot->wg_MpWarning), bWarn) << MP;
	}
	Slot->EquipSkill(0);
	Slot->Update_MpState(0);
	EXPECT_FALSE(Shown(Slot->wg_MpWarning)) << "an empty slot never warns";

	TArray<int32> Clicked;
	Slot->OnSlotClicked.BindLambda([&Clicked](int32 Num) { Clicked.Add(Num); });
	Slot->SetSlotNum(5);
	Slot->Button_Clicked();
	EXPECT_EQ(Clicked, (TArray<int32>{5}));
}
