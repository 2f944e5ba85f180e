// The aide screen's souls tab: the tile list (every soul, grade by grade), the tab frame and the
// remembered tab, mounting through the select layer, taking off from a slot, the equip-cost
// refusal, the slots' and tiles' drawing and the scroll to the best grade.
#include "Ashenwarden/UI/Aide/AideTestFixture.h"

#include "Ashenwarden/UI/Aide/WL_SoulDetail.h"
#include "Ashenwarden/UI/Aide/WS_SoulBox.h"
#include "Ashenwarden/UI/Aide/WS_SoulMounting.h"
#include "Ashenwarden/UI/Aide/WS_SoulRBox.h"
#include "Ashenwarden/UI/Aide/WS_SoulSelectLayer.h"
#include "Ashenwarden/UI/Aide/WS_SoulSlot.h"
#include "Ashenwarden/UI/HUD/HUDWidgets.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_CoinCount.h"
#include "Ashenwarden/UI/Kit/WS_IconGrade.h"
#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"
#include "Ashenwarden/UI/Kit/WS_ObjectBox.h"
#include "Ashenwarden/UI/Popup/WL_Explanation.h"
#include "Ashenwarden/UI/UICommonDef.h"

namespace
{
	UWS_SoulBox* TileOf(const UWL_Aide* Aide, int32 SoulID)
	{
		for (UUserWidget* Entry : Aide->TileView_Soul->GetDisplayedEntryWidgets())
		{
			UWS_SoulBox* Tile = Cast<UWS_SoulBox>(Entry);
			if (Tile && Tile->pData_Soul && Tile->pData_Soul->GetID() == SoulID)
			{
				return Tile;
			}
		}
		return nullptr;
	}
}

// Every soul of the table is a tile, grade by grade and kind by kind within a grade; the screen lies
// at the menu layer with its all-upgrade button collapsed.
TEST_F(FAideTest, TheSoulTabListsEverySoulGradeByGrade)
{
	UWL_Aide* Aide = OpenAide();
	ASSERT_NE(Aide, nullptr);
	EXPECT_EQ(FWidgetViewport::Get().GetZOrder(Aide), UILayer::MenuScreen);
	EXPECT_EQ(Aide->ws_BtnTypeA_All->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Aide->TileView_Soul->GetScrollbarVisibility(), ESlateVisibility::Collapsed);
	const TArray<TObjectPtr<UObject>>& Items = Aide->TileView_Soul->GetListItems();
	ASSERT_EQ(Items.Num(), 28);
	for (int32 Index = 0; Index < Items.Num(); ++Index)
	{
		const UData_Soul* Soul = Cast<UData_Soul>(Items[Index].Get());
		ASSERT_NE(Soul, nullptr);
		EXPECT_EQ(Soul->GetID(), 2000 + 100 * (Index % 4 + 1) + Index / 4 + 1) << Index;
	}
	EXPECT_FALSE(Aide->WS_SoulSelectLayer->IsVisible());
}

// The frame of each tab, the selected tab button and the remembered tab; on the pets tab the slots
// and the select layer go away and the slot handlers and the refresh do nothing.
TEST_F(FAideTest, EachTabShowsItsFrameAndIsRemembered)
{
	SetBudget(100, 0);
	GiveSoul(2101, 1, 1);
	UWL_Aide* Aide = OpenAide();
	ASSERT_NE(Aide, nullptr);
	EXPECT_EQ(Aide->GetTabCursor(), 0) << "souls until a tab was chosen";
	const struct
	{
		int32 Tab;
		EMoneyKind Money;
		EExplanationKind Help;
		ESlateVisibility Slots;
	} Cases[] = {
		{1, EMoneyKind::SHINING_STONE, EExplanationKind::Aide_Pet, ESlateVisibility::Collapsed},
		{0, EMoneyKind::SOUL_EQUIPCOST, EExplanationKind::Aide_Soul, ESlateVisibility::SelfHitTestInvisible},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Tab);
		Aide->SoulSlot_EquipClick(2);
		C.Tab == 0 ? Aide->ButtonTabL_Clicked() : Aide->ButtonTabR_Clicked();
		EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Aide), C.Tab);
		EXPECT_EQ(Aide->WidgetSwitcher_0->GetActiveWidgetIndex(), C.Tab);
		EXPECT_EQ(Aide->ws_CoinCount_0->CoinKind, C.Money);
		EXPECT_EQ(Aide->WS_BtnExplanation->ExplanationKind, C.Help);
		EXPECT_EQ(Aide->WS_SoulSlot->GetVisibility(), C.Slots);
		EXPECT_EQ(Aide->ws_BtnTabA_0->DescribeForDump(), C.Tab == 0 ? "selected" : "unselected");
		EXPECT_EQ(Aide->ws_BtnTabA_1->DescribeForDump(), C.Tab == 1 ? "selected" : "unselected");
		EXPECT_EQ(Player()->GuideQuest_GetGroup(0), C.Tab + 1);
	}

	// The pets tab: the layer is hidden, slot and equip handlers do nothing.
	Aide->ButtonTabR_Clicked();
	EXPECT_FALSE(Aide->WS_SoulSelectLayer->IsVisible());
	Aide->SoulSlot_EquipClick(1);
	EXPECT_FALSE(Aide->WS_SoulSelectLayer->IsVisible());
	ASSERT_TRUE(Player()->Soul_SetEquipID(1, 1, 2101));
	Aide->SoulSlot_Click(1);
	EXPECT_EQ(Mounted(1), 2101);

	// Closed on the pets tab, it opens on the pets tab.
	Aide->ButtonBack_Clicked();
	Harness.AdvanceSeconds(0.3);
	EXPECT_FALSE(Aide->IsInViewport());
	UWL_Aide* Again = OpenAide();
	ASSERT_NE(Again, nullptr);
	EXPECT_EQ(Again->GetTabCursor(), 1);
	EXPECT_EQ(Again->WidgetSwitcher_0->GetActiveWidgetIndex(), 1);
}

// The equip button of a slot shows the layer with that slot marked, a second tap hides it, another
// slot's button moves the mark; a tile tapped with the layer up goes into the slot of its own kind
// whichever slot was marked; the mounted soul's tile only hides the layer; a filled slot tapped
// with the layer hidden takes its soul off, with the layer up it only hides the layer. Every tile
// tap plays the click.
TEST_F(FAideTest, SoulsMountThroughTheSelectLayerAndComeOffFromTheirSlot)
{
	SetBudget(100, 0);
	GiveSoul(2101, 3, 1);
	GiveSoul(2301, 1, 2);
	UWL_Aide* Aide = OpenAide();
	ASSERT_NE(Aide, nullptr);
	UWS_SoulSelectLayer* Layer = Aide->WS_SoulSelectLayer.Get();

	Aide->SoulSlot_EquipClick(2);
	EXPECT_TRUE(Layer->IsVisible());
	EXPECT_EQ(Layer->SelectIndex, 1);
	Aide->SoulSlot_EquipClick(2);
	EXPECT_FALSE(Layer->IsVisible()) << "a second tap on the same button";
	Aide->SoulSlot_EquipClick(2);
	Aide->SoulSlot_EquipClick(3);
	EXPECT_TRUE(Layer->IsVisible());
	EXPECT_EQ(Layer->SelectIndex, 2);

	// Slot 1 marked, a kind-3 soul tapped: it goes to slot 3.
	Aide->SoulSlot_EquipClick(1);
	const int32 ClicksBefore = CountSounds("UI_BtnClick");
	Aide->SoulListItem_Clicked(Soul(2301));
	EXPECT_FALSE(Layer->IsVisible());
	EXPECT_EQ(Mounted(3), 2301);
	EXPECT_EQ(Mounted(1), 0);
	Harness.RunFrames(1);
	UWS_SoulMounting* Slot3 = Aide->WS_SoulSlot->GetSoulMounting(3);
	EXPECT_EQ(Slot3->txt_Level->GetText().ToString().GetStd(), "Lv.1");
	EXPECT_EQ(Slot3->img_Icon->GetVisibility(), ESlateVisibility::HitTestInvisible);
	ASSERT_NE(TileOf(Aide, 2301), nullptr);
	EXPECT_TRUE(TileOf(Aide, 2301)->ws_ObjectBox->img_EquipOn->IsVisible());

	// The mounted soul's tile with the layer up: the layer goes, nothing else.
	Aide->SoulSlot_EquipClick(3);
	Aide->SoulListItem_Clicked(Soul(2301));
	EXPECT_FALSE(Layer->IsVisible());
	EXPECT_EQ(Mounted(3), 2301);

	// A filled slot with the layer up only hides it; with the layer hidden it takes the soul off.
	Aide->SoulSlot_EquipClick(3);
	Aide->SoulSlot_Click(3);
	EXPECT_FALSE(Layer->IsVisible());
	EXPECT_EQ(Mounted(3), 2301);
	Aide->SoulSlot_Click(3);
	EXPECT_EQ(Mounted(3), 0);
	EXPECT_EQ(Slot3->img_Icon->GetVisibility(), ESlateVisibility::Hidden);
	EXPECT_FALSE(TileOf(Aide, 2301)->ws_ObjectBox->img_EquipOn->IsVisible());
	EXPECT_EQ(CountSounds("UI_BtnClick") - ClicksBefore, 2) << "both tile taps";

	// An empty slot, a null or foreign item: nothing.
	Aide->SoulSlot_Click(2);
	Aide->SoulListItem_Clicked(nullptr);
	Aide->SoulListItem_Clicked(Aide);
	EXPECT_EQ(History()->GetWidget(-1), Aide) << "no detail opened";

	// The idle sync carries the mount and the take-off.
	const FBattleSyncData* Batch = Player()->FindIdleSyncBatch();
	ASSERT_NE(Batch, nullptr);
	EXPECT_EQ(Batch->EquipSoulIDs.FindRef(3), 0);
	EXPECT_TRUE(Batch->EquipSoulIDs.Contains(3));
}

// A soul over the remaining equip cost (the cost of the soul in that slot counts as free) is
// refused with the toast of the shortfall; a soul the player does not hold changes nothing.
TEST_F(FAideTest, AMountOverTheEquipCostIsRefusedWithTheShortfall)
{
	// Level 5 and 2 more: a budget of 7; 2104 (kind 1) and 2204 (kind 2) cost 6, 2101 costs 2.
	SetBudget(5, 2);
	GiveSoul(2104, 1, 1);
	GiveSoul(2204, 1, 1);
	GiveSoul(2101, 1, 1);
	UWL_Aide* Aide = OpenAide();
	ASSERT_NE(Aide, nullptr);
	const struct
	{
		const char* Name;
		int32 SoulID;
		int32 Kind;
		int32 Expected;  // the slot's soul afterwards
		const char* Toast;  // empty: none
	} Cases[] = {
		{"fits", 2104, 1, 2104, ""},
		{"one over", 2204, 2, 0, "Not enough soul equip cost: 5 more needed"},
		{"swap in its own slot", 2101, 1, 2101, ""},
		{"never held", 2102, 1, 2101, ""},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		const int32 Before = UI()->GetToasts().Num();
		Aide->SoulSlot_EquipClick(1);
		Aide->SoulListItem_Clicked(Soul(C.SoulID));
		EXPECT_EQ(Mounted(C.Kind), C.Expected);
		EXPECT_FALSE(Aide->WS_SoulSelectLayer->IsVisible());
		if (*C.Toast)
		{
			ASSERT_EQ(UI()->GetToasts().Num(), Before + 1);
			EXPECT_EQ(UI()->GetToasts().Last().Text, C.Toast);
		}
		else
		{
			EXPECT_EQ(UI()->GetToasts().Num(), Before);
		}
	}
	EXPECT_GE(Player()->Soul_GetEquipCost_Remain(0), 0);
}

// The select layer marks one slot of 0 to 3 (its lock mark off, its select mark on); any other
// index marks none. The slot row hands out slots and buttons 1 to 4 only.
TEST_F(FAideTest, TheSelectLayerMarksOneSlotOrNone)
{
	UWL_Aide* Aide = OpenAide();
	ASSERT_NE(Aide, nullptr);
	UWS_SoulSelectLayer* Layer = Aide->WS_SoulSelectLayer.Get();
	for (const int32 Index : {0, 3, -1, 4})
	{
		SCOPED_TRACE(Index);
		Layer->SelectLayerIndex(Index);
		const bool bInRange = Index >= 0 && Index < 4;
		EXPECT_EQ(Layer->SelectIndex, bInRange ? Index : -1);
		for (int32 Mark = 0; Mark < 4; ++Mark)
		{
			EXPECT_EQ(Layer->LockList[Mark]->IsVisible(), Mark != Index) << Mark;
			EXPECT_EQ(Layer->SelectList[Mark]->IsVisible(), Mark == Index) << Mark;
			// A shown mark takes no press, so the slot under it can still be tapped.
			for (const UWidget* Shown : {Layer->LockList[Mark].Get(), Layer->SelectList[Mark].Get()})
			{
				if (Shown->IsVisible())
				{
					EXPECT_EQ(Shown->GetVisibility(), ESlateVisibility::HitTestInvisible) << Mark;
				}
			}
		}
	}
	Layer->SetVisible(true);
	EXPECT_EQ(Layer->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
	EXPECT_EQ(Aide->WS_SoulSlot->GetSoulMounting(0), nullptr);
	EXPECT_EQ(Aide->WS_SoulSlot->GetSoulEquipBtn(5), nullptr);
	for (int32 Slot = 1; Slot <= 4; ++Slot)
	{
		ASSERT_NE(Aide->WS_SoulSlot->GetSoulMounting(Slot), nullptr);
		EXPECT_EQ(Aide->WS_SoulSlot->GetSoulMounting(Slot)->SoulKind_, Slot);
		EXPECT_EQ(Aide->WS_SoulSlot->GetSoulEquipBtn(Slot)->ButtonIndex, Slot);
	}
}

// A slot: empty (icon and grade hidden, no texts), a mounted soul of grade 5 (grade icon 20, cost
// and level), a mounted soul without a record of the player (level 0).
TEST_F(FAideTest, ASlotShowsItsMountedSoul)
{
	SetBudget(100, 0);
	GiveSoul(2305, 7, 1);
	ASSERT_TRUE(Player()->Soul_SetEquipID(1, 3, 2305));
	Record().EquipInfo_.Equip_SoulIDs[1] = 2202;  // mounted, but no record of it
	UWL_Aide* Aide = OpenAide();
	ASSERT_NE(Aide, nullptr);
	const struct
	{
		int32 Slot;
		bool bShown;
		EObjectGrade Grade;
		const char* Cost;
		const char* Level;
	} Cases[] = {
		{1, false, EObjectGrade::None, "", ""},
		{2, true, EObjectGrade(8), "Cost: 4", "Lv.0"},
		{3, true, EObjectGrade(20), "Cost: 7", "Lv.7"},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Slot);
		const UWS_SoulMounting* Slot = Aide->WS_SoulSlot->GetSoulMounting(C.Slot);
		EXPECT_EQ(Slot->img_Icon->GetVisibility(), C.bShown ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Hidden);
		EXPECT_EQ(Slot->ws_IconGrade->GetVisibility(), C.bShown ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Hidden);
		if (C.bShown)
		{
			EXPECT_EQ(Slot->ws_IconGrade->GetGrade(), C.Grade);
		}
		EXPECT_EQ(Slot->txt_Cost->GetText().ToString().GetStd(), C.Cost);
		EXPECT_EQ(Slot->txt_Level->GetText().ToString().GetStd(), C.Level);
	}
	EXPECT_EQ(Aide->WS_SoulSlot->GetSoulMounting(1)->img_Symbol->GetVisibility(), ESlateVisibility::HitTestInvisible) << "the symbol stays";
}

// A tile: a soul never had (lock, level 0, count with its need, empty bar, no guide target), a held
// soul past its need (full bar), a soul whose row names no soul material (need 4), the mounted
// mark; a preview level; the result tile ignores foreign items.
TEST_F(FAideTest, ATileShowsItsSoulsGrowth)
{
	SetBudget(100, 0);
	GiveSoul(2102, 3, 6);
	GiveSoul(2107, 1, 1);
	ASSERT_TRUE(Player()->Soul_SetEquipID(1, 1, 2107));
	UWL_Aide* Aide = OpenAide();
	ASSERT_NE(Aide, nullptr);
	UWS_SoulBox* Tile = CreateWidget<UWS_SoulBox>(Harness.GetWorld());
	ASSERT_NE(Tile, nullptr);
	const struct
	{
		int32 SoulID;
		const char* Level;
		const char* Count;
		float Bar;
		bool bLocked;
		bool bMounted;
		int32 Guide;
	} Cases[] = {
		{2201, "Lv.0", "0/5", 0.f, true, false, -1},
		{2102, "Lv.3", "6/5", 1.f, false, false, 2102},
		{2107, "Lv.1", "1/4", 0.25f, false, true, 2107},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.SoulID);
		Tile->NativeOnListItemObjectSet(Soul(C.SoulID));
		const UWS_ObjectBox* Box = Tile->ws_ObjectBox.Get();
		EXPECT_EQ(Box->txt_Level->GetText().ToString().GetStd(), C.Level);
		EXPECT_EQ(Box->txt_Count->GetText().ToString().GetStd(), C.Count);
		EXPECT_FLOAT_EQ(Box->ProgressBar_0->GetPercent(), C.Bar);
		EXPECT_EQ(Box->Overlay_Lock->IsVisible(), C.bLocked);
		EXPECT_EQ(Box->img_EquipOn->IsVisible(), C.bMounted);
		EXPECT_EQ(Tile->WS_QuestGuideDepth->SoulID_, C.Guide);
		EXPECT_EQ(Box->ws_IconGrade->GetGrade(), Soul(C.SoulID)->GetObjectGrade());
		EXPECT_EQ(Tile->WS_IconIndicate->GetID(), C.SoulID);
	}
	Tile->SetSoulData_Preview(Soul(2102), 50);
	EXPECT_EQ(Tile->ws_ObjectBox->txt_Level->GetText().ToString().GetStd(), "Lv.50");
	Tile->NativeOnListItemObjectSet(Aide);
	EXPECT_EQ(Tile->pData_Soul, nullptr) << "a foreign item drops the record";

	UWS_SoulRBox* Result = CreateWidget<UWS_SoulRBox>(Harness.GetWorld());
	ASSERT_NE(Result, nullptr);
	Result->NativeOnListItemObjectSet(Soul(2305));
	EXPECT_EQ(Result->ws_ObjectBox->ws_IconGrade->GetGrade(), EObjectGrade(20));
	Result->NativeOnListItemObjectSet(Aide);
	EXPECT_EQ(Result->pData_Soul, nullptr);
	EXPECT_EQ(Result->ws_ObjectBox->ws_IconGrade->GetGrade(), EObjectGrade(20)) << "shows nothing new";
}

// The list scrolls the row below the best grade held into view: none held scrolls nothing away
// from the top, grade 6 scrolls down, the top grade's index lies past the end and scrolls nothing.
TEST_F(FAideTest, TheListScrollsBelowTheBestGradeHeld)
{
	const struct
	{
		int32 SoulID;  // 0: none held
		bool bScrolled;
	} Cases[] = {{0, false}, {2206, true}, {2307, false}};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.SoulID);
		Record().SoulInfos_.Empty();
		if (C.SoulID)
		{
			GiveSoul(C.SoulID, 1, 1);
		}
		UWL_Aide* Aide = OpenAide();
		ASSERT_NE(Aide, nullptr);
		Harness.RunFrames(2);
		EXPECT_EQ(Aide->TileView_Soul->GetScrollOffset() > 0.f, C.bScrolled);
		Aide->ButtonBack_Clicked();
		Harness.AdvanceSeconds(0.3);
	}
}

// A tile tapped with the layer hidden opens the soul's detail over the aide screen (one popup,
// reused by name); closing it redraws the slots and tiles in place.
TEST_F(FAideTest, ATileOpensItsSoulsDetail)
{
	SetBudget(100, 0);
	GiveSoul(2103, 2, 1);
	UWL_Aide* Aide = OpenAide();
	ASSERT_NE(Aide, nullptr);
	Aide->SoulListItem_Clicked(Soul(2103));
	Harness.RunFrames(2);
	UWL_SoulDetail* Detail = Cast<UWL_SoulDetail>(History()->GetWidget(-1));
	ASSERT_NE(Detail, nullptr);
	EXPECT_EQ(Detail->pSoulData_, Soul(2103));
	EXPECT_EQ(Detail->GetBeforeWidget(), Aide);
	Aide->SoulListItem_Clicked(Soul(2201));
	Harness.RunFrames(2);
	EXPECT_EQ(History()->GetWidget(-1), Detail) << "reused by name";
	EXPECT_EQ(Detail->pSoulData_, Soul(2201));

	// Mounted from the detail, the aide screen shows it once the detail closes.
	Detail->SetData(Soul(2103));
	Detail->EquipBtn_Click(0);
	EXPECT_EQ(Mounted(1), 2103);
	EXPECT_EQ(Aide->WS_SoulSlot->GetSoulMounting(1)->txt_Level->GetText().ToString().GetStd(), "") << "not redrawn yet";
	const float Offset = Aide->TileView_Soul->GetScrollOffset();
	Detail->CloseBtn_Click(FGeometry(), FPointerEvent());
	Harness.AdvanceSeconds(0.3);
	EXPECT_FALSE(Detail->IsInViewport());
	EXPECT_EQ(Aide->WS_SoulSlot->GetSoulMounting(1)->txt_Level->GetText().ToString().GetStd(), "Lv.2");
	EXPECT_EQ(Aide->TileView_Soul->GetScrollOffset(), Offset);
}
