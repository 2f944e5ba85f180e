// The class list panel and the skill hot-key panel on the game's layouts: the remembered sub-tab
// shared with the class screen and the summon overlay; the live slot group lit, switched at once,
// the guide pointers of empty slots, a slot tap that places the host's skill, and OK.
#include "Ashenwarden/UI/Reinforce/ReinforceTestFixture.h"

#include "Ashenwarden/UI/Controller/Ctrl_BSkill.h"
#include "Ashenwarden/UI/Controller/Ctrl_Class.h"
#include "Ashenwarden/UI/Controller/Ctrl_SkillHotKey.h"
#include "Ashenwarden/UI/HUD/QuestGuideDepth.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Reinforce/WL_SetSkillHotKey.h"
#include "Ashenwarden/UI/Reinforce/WS_Class.h"
#include "Ashenwarden/UI/Reinforce/WS_SkillHotKeySlot.h"
#include "Ashenwarden/UI/UICommonDef.h"

namespace
{
	const FLinearColor Red(1.f, 0.f, 0.f, 1.f);
	const FLinearColor Grey(0.5f, 0.5f, 0.5f, 1.f);

	class FClassAndHotKeyPanelsTest : public FReinforceTest
	{
	protected:
		void BeforeBoot() override
		{
			for (const char* Path : {"UI/MainMenu/Bag/WS_EquipBox.json", "UI/Common/WS_QuestGuideDepth.json"})
			{
				CopyContent(Path);
			}
		}

		static UClientDataManager* Client() { return UClientDataManager::_Instance.Get(); }

		template <typename T>
		T* Place(const TCHAR* Path)
		{
			T* Widget = Cast<T>(UI()->MakeUserWidget(Path, nullptr, true, 5));
			Harness.RunFrames(1);
			return Widget;
		}
		UWS_Class* PlaceClassPanel() { return Place<UWS_Class>(TEXT("/Game/UI/MainMenu/Reinforce/WS_Class")); }
		UWL_SetSkillHotKey* PlaceHotKeyPanel() { return Place<UWL_SetSkillHotKey>(TEXT("/Game/UI/MainMenu/Reinforce/WL_SetSkillHotKey")); }

		static bool Selected(const UWS_BtnTab* Tab) { return Tab->DescribeForDump() == TEXT("selected"); }

		// Learned skills 201 and 202; group 2 holds 202 in slot 1, the other groups are empty.
		static void SetSlots(int32 InUse)
		{
			FGameData& Stored = Record();
			Stored.SkillInfos_.Reset();
			for (const int32 Id : {201, 202})
			{
				FSkillInfo& Info = Stored.SkillInfos_.FindOrAdd(Id);
				Info.ID = Id;
				Info.AwakenLevel = 1;
				Info.Level = 3;
			}
			Stored.EquipInfo_ = FEquipInfo();
			Stored.EquipInfo_.SetActiveSkillSlot(2, 1, 202);
			Stored.EquipInfo_.Select_ActiveSkillSlot = InUse;
			Client()->CtrlSkillHotKey->LoadHotkeyData();
		}
		static TArray<int32> Shown(const UWL_SetSkillHotKey* Panel)
		{
			TArray<int32> Ids;
			for (const UWS_SkillHotKeySlot* Slot : Panel->GetSlots())
			{
				Ids.Add(Slot->GetSkillID());
			}
			return Ids;
		}
	};

	// The remembered sub-tab picks the tab and the overlay; a value outside 0 and 1 picks neither.
	TEST_F(FClassAndHotKeyPanelsTest, TheClassPanelOpensOnTheRememberedSubTab)
	{
		struct FCase
		{
			int32 Stored;
			bool bTab0;
			bool bTab1;
			ESlateVisibility Overlay;
		};
		const int32 Classes = Client()->CtrlClass->GetDataArmor().Num();
		ASSERT_GT(Classes, 0);
		for (const FCase Case : {FCase{0, true, false, ESlateVisibility::Collapsed}, FCase{1, false, true, ESlateVisibility::Visible},
				 FCase{5, false, false, ESlateVisibility::Collapsed}})
		{
			UUICommonDef::SetTapCursor(EMainMenuName::Class, Case.Stored);
			UWS_Class* Panel = PlaceClassPanel();
			ASSERT_NE(Panel, nullptr);
			EXPECT_EQ(Selected(Panel->ws_BtnTabB_0), Case.bTab0) << Case.Stored;
			EXPECT_EQ(Selected(Panel->ws_BtnTabB_1), Case.bTab1) << Case.Stored;
			EXPECT_EQ(Panel->Overlay_Summon->GetVisibility(), Case.Overlay) << Case.Stored;
			EXPECT_EQ(Panel->TileView_Armor->GetNumItems(), Classes) << "every class, sub-tab " << Case.Stored;
			EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Class), Case.Stored) << "stored back unchanged";
			Panel->RemoveFromParent();
			Harness.RunFrames(1);
		}
	}

	// A tap on the shown sub-tab changes nothing; the other one is stored for the class screen too.
	TEST_F(FClassAndHotKeyPanelsTest, TheClassPanelsSubTabsSwitchAndAreRemembered)
	{
		UUICommonDef::SetTapCursor(EMainMenuName::Class, 0);
		UWS_Class* Panel = PlaceClassPanel();
		ASSERT_NE(Panel, nullptr);
		Panel->ButtonTab0_Clicked();
		EXPECT_EQ(Panel->GetSubTab(), 0);
		EXPECT_TRUE(Selected(Panel->ws_BtnTabB_0));
		Panel->ButtonTab1_Clicked();
		EXPECT_EQ(Panel->GetSubTab(), 1);
		EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Class), 1);
		EXPECT_FALSE(Selected(Panel->ws_BtnTabB_0));
		EXPECT_TRUE(Selected(Panel->ws_BtnTabB_1));
		EXPECT_EQ(Panel->Overlay_Summon->GetVisibility(), ESlateVisibility::Visible);
		EXPECT_EQ(Panel->TileView_Armor->GetNumItems(), Client()->CtrlClass->GetDataArmor().Num()) << "the same grid";
		Panel->ButtonTab0_Clicked();
		EXPECT_EQ(Panel->Overlay_Summon->GetVisibility(), ESlateVisibility::Collapsed);
		EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Class), 0);
	}

	// The group in use is lit and shown; a tap on another tab makes it the group in use at once.
	TEST_F(FClassAndHotKeyPanelsTest, TheHotKeyPanelShowsAndSwitchesTheGroupInUse)
	{
		SetSlots(2);
		UWL_SetSkillHotKey* Panel = PlaceHotKeyPanel();
		ASSERT_NE(Panel, nullptr);
		EXPECT_EQ(Panel->GetCurrentTab(), 2);
		EXPECT_EQ(Panel->img_Tab2->ColorAndOpacity, Red);
		for (const UImage* Tab : {Panel->img_Tab0.Get(), Panel->img_Tab1.Get(), Panel->img_Tab3.Get()})
		{
			EXPECT_EQ(Tab->ColorAndOpacity, Grey);
		}
		EXPECT_EQ(Shown(Panel), (TArray<int32>{0, 202, 0, 0, 0, 0, 0, 0}));

		Panel->SetTab(2);
		EXPECT_EQ(Record().EquipInfo_.Select_ActiveSkillSlot, 2) << "the lit tab: nothing";
		Panel->SetTab(0);
		EXPECT_EQ(Record().EquipInfo_.Select_ActiveSkillSlot, 0);
		EXPECT_EQ(Panel->img_Tab0->ColorAndOpacity, Red);
		EXPECT_EQ(Panel->img_Tab2->ColorAndOpacity, Grey);
		EXPECT_EQ(Shown(Panel), (TArray<int32>{0, 0, 0, 0, 0, 0, 0, 0})) << "group 0 is empty";
	}

	// Empty slots' pointers answer the short-cut guide (once, however often redrawn), filled ones
	// answer nothing; a second showing keeps pointer k for slot k; a tap places only a handed skill.
	TEST_F(FClassAndHotKeyPanelsTest, TheHotKeyPanelsGuidesAndSlotTaps)
	{
		SetSlots(2);
		UWL_SetSkillHotKey* Panel = PlaceHotKeyPanel();
		ASSERT_NE(Panel, nullptr);
		Panel->Update();
		ASSERT_EQ(Panel->GetGuides().Num(), 8);
		EXPECT_TRUE(Panel->GetGuides()[1]->Kinds.IsEmpty()) << "slot 1 holds 202";
		EXPECT_EQ(Panel->GetGuides()[0]->Kinds, (TArray<EGuideQuestKind>{EGuideQuestKind::Skill_RegShortCut}));

		Panel->SlotClicked(3);
		EXPECT_EQ(Shown(Panel)[3], 0) << "no skill handed over";
		EXPECT_EQ(Record().EquipInfo_.GetActiveSkillSlots(2)[3], 0);

		Panel->SetSkillToPlace(Client()->CtrlBSkill->FindBSkill(201));
		Panel->SlotClicked(3);
		EXPECT_EQ(Shown(Panel)[3], 201);
		EXPECT_EQ(Record().EquipInfo_.GetActiveSkillSlots(2)[3], 201);
		Panel->SlotClicked(42);
		EXPECT_EQ(Shown(Panel), (TArray<int32>{0, 202, 0, 201, 0, 0, 0, 0})) << "a slot outside the group";

		Panel->RemoveFromParent();
		Harness.RunFrames(1);
		Panel->AddToViewport(5);
		Harness.RunFrames(1);
		ASSERT_EQ(Panel->GetGuides().Num(), 8);
		EXPECT_EQ(Panel->GetGuides()[3].Get(), Panel->WS_QuestGuideDepth3.Get());
		EXPECT_TRUE(Panel->GetGuides()[3]->Kinds.IsEmpty()) << "slot 3 now holds 201";

		Panel->ButtonOk_Clicked();
		Harness.RunFrames(1);
		EXPECT_FALSE(Panel->IsInViewport());
	}
}
