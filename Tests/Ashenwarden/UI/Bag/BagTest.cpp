// The bag, its equipment page, the equipment tiles and the selected-item panel, driven as a player
// drives them: content tabs by the player's progress, the remembered tab, the money strip by tab,
// the family lists and their scrolling, tile counts by view, a tap that selects, the panel's
// attribute lines, equip and the detail popup's opening tab.
#include "Ashenwarden/UI/Bag/BagTestFixture.h"

#include "Ashenwarden/UI/Aide/WS_AttrLineViewC.h"
#include "Ashenwarden/UI/Bag/WL_EquipDetail.h"
#include "Ashenwarden/UI/Bag/WS_BagEquip.h"
#include "Ashenwarden/UI/Bag/WS_BagTreasure.h"
#include "Ashenwarden/UI/Bag/WS_TreasureBox.h"
#include "Ashenwarden/UI/Bag/WS_TreasureObjectBox.h"
#include "Ashenwarden/UI/Bag/WS_EquipBox.h"
#include "Ashenwarden/UI/Controller/Ctrl_Accessory.h"
#include "Ashenwarden/UI/Controller/Ctrl_Weapon.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_CoinCount.h"
#include "Ashenwarden/UI/Kit/WS_ObjectBox.h"

// An accessory whose stat values the test chooses (equip HP .. AttackSpeed, possess HP .. MPRegen).
class UBagTestAccessory : public UData_EquipAccessory
{
	AW_CLASS(UBagTestAccessory, UData_EquipAccessory)

public:
	// Slots are indexed by the number of EAccessoryStat. HP is slot 1 and AttackSpeed slot 5; no
	// case gives slot 0 a value.
	double Equip[6] = {};
	double Possess[6] = {};
	double GetValueAccessoryAttr(bool bEquip, EAccessoryStat Stat, bool bNext) const override
	{
		// bNext is ignored, so a next-level value equals the current one. The stat's number is
		// used directly as the index and must lie between 0 and 5.
		return (bEquip ? Equip : Possess)[uint8(Stat)];
	}
	// Labels are the enum's own names, so the expected lines do not depend on a string table or a
	// language.
	FText GetAttrAccessoryExp_Text(EAccessoryStat Stat) override { return FText::FromString(EnumToString(Stat)); }
};

namespace
{
	// The lines of the panel as "label=value" (empty for a collapsed line).
	FString PanelLines(const UWL_Bag& Bag)
	{
		FString Out;
		for (int32 i = 0; i < UWL_Bag::NumAttrLines; ++i)
		{
			const UWS_AttrLineViewC* Line = Bag.AttrLineViews[i].Get();
			// The separator is written for collapsed lines too, so a field's position in the
			// string is the line's index. Eight collapsed lines give seven bars and nothing else.
			Out += i ? TEXT("|") : TEXT("");
			if (Line->IsVisible())
			{
				Out += Line->txt_Exp->GetText().ToString() + TEXT("=") + Line->txt_tValue1->GetText().ToString();
			}
		}
		return Out;
	}
}

TEST_F(FBagTest, ContentTabsShowOnlyWhileTheirContentIsOpen)
{
	// The limits come from the fixture's lock table and are inclusive: stage 501 opens the runes
	// at 501 exactly, and level 50 opens crafting. Stage 2001 passes 501, 1001 and 2001, but level
	// 1 keeps crafting shut, which shows that the stage and level locks work apart from each
	// other.
	const struct
	{
		const char* Name;
		int32 Stage;
		int32 Level;
		bool bRune, bCraft, bArtifact, bTreasure;
	} Cases[] = {
		{"a new player", 0, 1, false, false, false, false},
		{"stage 501 at level 50", 501, 50, true, true, false, false},
		{"stage 2001 at level 1", 2001, 1, true, false, true, true},
	};
	for (const auto& Case : Cases)
	{
		SetStage(Case.Stage);
		SetLevel(Case.Level);
		UWL_Bag* Bag = OpenBag();
		ASSERT_NE(Bag, nullptr);
		// Each tab is checked together with its line image, so that a hidden tab cannot leave its
		// line standing in the tab row.
		const struct
		{
			const UWidget* Box;
			const UWidget* Line;
			bool bOpen;
		} Tabs[] = {{Bag->SizeBox_Rune, Bag->img_tabLineRune, Case.bRune}, {Bag->SizeBox_Craft, Bag->img_tabLineCraft, Case.bCraft},
			{Bag->SizeBox_Artifact, Bag->img_tabLineArtifact, Case.bArtifact}, {Bag->SizeBox_Treasure, Bag->img_tabLineTreasure, Case.bTreasure}};
		for (const auto& Tab : Tabs)
		{
			EXPECT_EQ(Shown(Tab.Box), Tab.bOpen) << Case.Name << ": " << *Tab.Box->GetName();
			EXPECT_EQ(Shown(Tab.Line), Tab.bOpen) << Case.Name << ": " << *Tab.Line->GetName();
		}
		// Equipment and expendables have no row in the fixture's lock table, so they must show
		// even for a new player.
		EXPECT_TRUE(Shown(Bag->ws_BtnTabA_Equip)) << Case.Name;
		EXPECT_TRUE(Shown(Bag->SizeBox_Expendables)) << Case.Name;
		EXPECT_EQ(Bag->GetLayerZOrder(), 3);
		EXPECT_EQ(Bag->WidgetName, FName(TEXT("WL_Bag")));
		// Closing and running a frame gives the next case an opening of its own, made under that
		// case's stage and level.
		Bag->Close(true);
		Harness.RunFrames(1);
	}
}

TEST_F(FBagTest, TheBagOpensOnItsRememberedTabAndALockedOneOpensTheFirst)
{
	// 2001 is the stage at which treasures open, so their tab can be tapped.
	SetStage(2001);
	UWL_Bag* Bag = OpenBag();
	ASSERT_NE(Bag, nullptr);
	EXPECT_EQ(Bag->BagTabSelect_, EBagTab::Equip) << "the first opening after the start";
	Tap(Bag->ws_BtnTabA_Treasure->btn_Button);
	EXPECT_EQ(Bag->BagTabSelect_, EBagTab::Treasure);
	EXPECT_EQ(Bag->WidgetSwitcher_0->GetActiveWidgetIndex(), 5);
	// The cursor is read through a static call and not through the bag, so the remembered tab
	// outlasts the Close below.
	EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Inventory), 5);
	Bag->Close(true);
	Harness.RunFrames(1);

	Bag = OpenBag();
	EXPECT_EQ(Bag->BagTabSelect_, EBagTab::Treasure) << "reopened on the tab left";
	EXPECT_EQ(Bag->WidgetSwitcher_0->GetActiveWidgetIndex(), 5);
	Bag->Close(true);
	Harness.RunFrames(1);

	// Dropping the stage locks the treasure tab while the cursor still holds 5, which forces the
	// opening to fall back.
	SetStage(0);
	Bag = OpenBag();
	EXPECT_EQ(Bag->BagTabSelect_, EBagTab::Equip) << "the treasure tab is hidden now";
	EXPECT_EQ(Bag->WidgetSwitcher_0->GetActiveWidgetIndex(), 0);
	// The fallback is stored as well: the cursor goes from 5 to 0, so the locked tab is no longer
	// the remembered one.
	EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Inventory), 0);
}

TEST_F(FBagTest, MoneyStripAndAllButtonFollowTheTab)
{
	// Stage 2001 and level 50 open all four locked tabs, so each handler below has a page to show.
	SetStage(2001);
	SetLevel(50);
	UWL_Bag* Bag = OpenBag();
	ASSERT_NE(Bag, nullptr);
	const struct
	{
		// Equip stands last in the table on purpose: the bag opens on it, and a click on the tab
		// already shown changes nothing, so as the first case it would prove little.
		void (UWL_Bag::*Click)();
		EBagTab Tab;
		bool bStrip;
		bool bAll;
	} Cases[] = {
		{&UWL_Bag::ButtonTabRune_Clicked, EBagTab::Rune, true, false},
		{&UWL_Bag::ButtonTabCraft_Clicked, EBagTab::Craft, false, false},
		{&UWL_Bag::ButtonTabExplanation_Clicked, EBagTab::Expendables, false, false},
		{&UWL_Bag::ButtonTabArtifact_Clicked, EBagTab::Artifact, false, true},
		{&UWL_Bag::ButtonTabTreasure_Clicked, EBagTab::Treasure, false, false},
		{&UWL_Bag::ButtonTabEquip_Clicked, EBagTab::Equip, true, false},
	};
	for (const auto& Case : Cases)
	{
		(Bag->*Case.Click)();
		const FString Name = EnumToString(Case.Tab);
		EXPECT_EQ(Bag->BagTabSelect_, Case.Tab) << *Name;
		// The enum's number doubles as the page index of the switcher. Reordering EBagTab or the
		// pages in the layout without the other breaks this.
		EXPECT_EQ(Bag->WidgetSwitcher_0->GetActiveWidgetIndex(), int32(Case.Tab)) << *Name;
		EXPECT_EQ(Shown(Bag->HorizontalBox_Coin), Case.bStrip) << *Name;
		EXPECT_EQ(Shown(Bag->ws_BtnTypeA_All), Case.bAll) << *Name;
		// The coin kinds are compared just for tabs that show the strip; what the counters hold
		// while hidden is left open.
		if (Case.bStrip)
		{
			EXPECT_EQ(Bag->ws_CoinCount_0->CoinKind, EMoneyKind::ABRASIVE) << *Name;
			EXPECT_EQ(Bag->ws_CoinCount_1->CoinKind, EMoneyKind::SHINING_STONE) << *Name;
		}
		// Guide quest group 0 is set to the tab's number plus one: Equip (0) gives 1 and Treasure
		// (5) gives 6.
		EXPECT_EQ(PlayerData().GuideQuest_GetGroup(0), int32(Case.Tab) + 1) << *Name;
	}
}

TEST_F(FBagTest, EquipmentListsScrollToTheHighestOwnedItem)
{
	// The expected indexes fit Highest minus First, capped at Records minus 1: 1007 - 1001 = 6,
	// and 1040 - 1001 = 39 is cut to 30. There is no lower bound, so 0 - 1001 stays -1001, and for
	// the empty list the cap itself is -1. A negative index means no scrolling.
	const struct
	{
		int32 Records, Highest, First, Index;
	} Cases[] = {
		{31, 1007, 1001, 6},     // owned up to 1007: position 6
		{31, 0, 1001, -1001},    // none owned: outside the list, no scroll
		{31, 1040, 1001, 30},    // beyond the last record: the last one
		{0, 12003, 12001, -1},   // an empty list scrolls nothing
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(UWS_BagEquip::ScrollIndexFor(Case.Records, Case.Highest, Case.First), Case.Index) << Case.Highest;
	}

	// Ownership is set before the bag opens, because the opening does the scrolling.
	PlayerData().Common_SetCount(EEquipType::Weapon, 1007, 1);
	UWL_Bag* Bag = OpenBag();
	ASSERT_NE(Bag, nullptr);
	UWS_BagEquip* Page = Bag->WS_BagEquip;
	EXPECT_EQ(Page->BagEquipTabSelect_, EBagEquipTab::Weapon);
	EXPECT_EQ(Page->TileView_Weapon->GetNumItems(), Client().CtrlWeapon->GetRecords().Num());
	// The tile view needs a frame to lay out and create its entry widgets.
	Harness.RunFrames(1);
	// A tile view holds entry widgets just for the items around its visible part, so a widget for
	// item 6 shows that the list has scrolled far enough.
	const UObject* Highest = Page->TileView_Weapon->GetItemAt(6);
	EXPECT_NE(Page->TileView_Weapon->GetEntryWidgetFromItem(Highest), nullptr) << "weapon 1007 is in view";
	EXPECT_FALSE(Shown(Page->Overlay_Glove)) << "gloves open at stage 3001";
	EXPECT_FALSE(Shown(Page->Overlay_Belt));
	EXPECT_FALSE(Shown(Page->Overlay_Wings));
}

TEST_F(FBagTest, ARememberedEquipmentTabThatIsLockedOpensTheWeapons)
{
	// Stage 5001 opens the belts, and the gloves with them, since those need 3001.
	SetStage(5001);
	UWL_Bag* Bag = OpenBag();
	ASSERT_NE(Bag, nullptr);
	Tap(Bag->WS_BagEquip->ws_BtnTabB_Belt->btn_Button);
	EXPECT_EQ(Bag->WS_BagEquip->BagEquipTabSelect_, EBagEquipTab::Belt);
	EXPECT_EQ(Bag->WS_BagEquip->WidgetSwitcher_Equip->GetActiveWidgetIndex(), 3);
	Bag->Close(true);
	Harness.RunFrames(1);

	Bag = OpenBag();
	EXPECT_EQ(Bag->WS_BagEquip->BagEquipTabSelect_, EBagEquipTab::Belt) << "reopened on the belts";
	Bag->Close(true);
	Harness.RunFrames(1);

	// At 3001 the gloves are still open and the belts are not. The page falls back to the weapons
	// all the same, not to the nearest open tab.
	SetStage(3001);
	Bag = OpenBag();
	EXPECT_EQ(Bag->WS_BagEquip->BagEquipTabSelect_, EBagEquipTab::Weapon) << "belts are locked now";
	EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Equip), 0);
	EXPECT_TRUE(Shown(Bag->WS_BagEquip->Overlay_Glove));
	EXPECT_FALSE(Shown(Bag->WS_BagEquip->Overlay_Belt));
}

TEST_F(FBagTest, EquipBoxCountsByItsViewType)
{
	UWS_EquipBox* Box = Cast<UWS_EquipBox>(UI()->MakeUserWidget(TEXT("/Game/UI/MainMenu/Bag/WS_EquipBox.WS_EquipBox_C"), nullptr, false, 0));
	ASSERT_NE(Box, nullptr);
	UData_EquipBase* Weapon = Client().CtrlWeapon->GetRecords()[0];
	// The counts and bars below are worked out for a need of 4. If the table's value changes, the
	// test stops here instead of failing in every row.
	ASSERT_EQ(Weapon->GetUpgradeNeedCount(), 4);
	// Default and None show the bare count, with a full bar from the first copy on. Upgrade and
	// Awakening show held against needed, and the bar is their ratio: 3 of 4 gives "3/4" and 0.75,
	// 2 of 4 gives "2/4" and 0.5.
	const struct
	{
		EEquipViewType View;
		int32 Held;
		const char* Count;
		float Bar;
		bool bLocked;
	} Cases[] = {
		{EEquipViewType::Default, 0, "0", 0.f, true},
		{EEquipViewType::Default, 1, "1", 1.f, false},
		{EEquipViewType::None, 5, "5", 1.f, false},
		{EEquipViewType::Upgrade, 3, "3/4", 0.75f, false},
		{EEquipViewType::Awakening, 2, "2/4", 0.5f, false},
	};
	for (const auto& Case : Cases)
	{
		PlayerData().Common_SetCount(EEquipType::Weapon, Weapon->GetID(), Case.Held);
		// The locked case is set up with both count and level at 0, so that the weapon counts as
		// one the player has not had.
		if (Case.Held == 0)
		{
			PlayerData().Common_GetInfo(EEquipType::Weapon, Weapon->GetID())->Level = 0;
		}
		// The view type goes in before the data, so that the count and bar are drawn for the view
		// under test.
		Box->SetViewType(Case.View);
		Box->SetEquipData(Weapon);
		UWS_ObjectBox* Item = Box->ws_ObjectBox;
		EXPECT_EQ(Item->txt_Count->GetText().ToString(), FString(Case.Count)) << *EnumToString(Case.View) << " " << Case.Held;
		EXPECT_FLOAT_EQ(Item->ProgressBar_0->Percent, Case.Bar) << *EnumToString(Case.View) << " " << Case.Held;
		EXPECT_EQ(Shown(Item->Overlay_Lock), Case.bLocked) << *EnumToString(Case.View) << " " << Case.Held;
		// The quest guide carries the weapon's ID for an unlocked box; -1 stands for no weapon.
		EXPECT_EQ(Box->WS_QuestGuideDepth->WeaponID_, Case.bLocked ? -1 : Weapon->GetID());
	}
	// A need of 0 counts as met instead of dividing by it.
	EXPECT_FLOAT_EQ(UWS_EquipBox::CountRatio(2, 0), 1.f);
	// 9 of 4 would be 2.25; the ratio is capped at 1 so the bar stays within its range.
	EXPECT_FLOAT_EQ(UWS_EquipBox::CountRatio(9, 4), 1.f);
}

// A tap sounds the click once on a box that takes it, and not at all on a box that ignores taps.
TEST_F(FBagTest, EquipBoxSoundsOnlyForATapItTakes)
{
	// A box takes a tap when clicks are not switched off and its button is in use. Either flag
	// alone is enough to silence it.
	const struct
	{
		bool bNoClick;
		bool bButtonUse;
		int32 Sounds;
	} Cases[] = {{false, true, 1}, {true, true, 0}, {false, false, 0}};
	for (const auto& Case : Cases)
	{
		// Each case makes a new box, so flags set by the case before cannot carry over.
		UWS_EquipBox* Box = Cast<UWS_EquipBox>(UI()->MakeUserWidget(TEXT("/Game/UI/MainMenu/Bag/WS_EquipBox.WS_EquipBox_C"), nullptr, true, 0));
		ASSERT_NE(Box, nullptr);
		Box->SetEquipData(Client().CtrlWeapon->GetRecords()[0]);
		Box->SetNoClick(Case.bNoClick);
		Box->SetButtonUse(Case.bButtonUse);
		// The frame lays the box out; without it the cached geometry would give no usable centre
		// to press.
		Harness.RunFrames(1);
		// The recorder is emptied after the setup, so that just the sounds of the press and
		// release are counted.
		FAudioRecorder::Get().Reset();
		const FGeometry& Geometry = Box->ws_ObjectBox->GetButton()->GetCachedGeometry();
		const FVector2D Centre = Geometry.LocalToAbsolute(Geometry.GetLocalSize() * 0.5);
		FWidgetViewport::Get().PressAt(Centre);
		FWidgetViewport::Get().ReleaseAt(Centre);
		EXPECT_EQ(CountSounds("UI_BtnClick"), Case.Sounds) << Case.bNoClick << Case.bButtonUse;
		// The box leaves the screen so that it does not lie over the next one and catch its tap.
		Box->RemoveFromParent();
	}
}

TEST_F(FBagTest, ATappedTileIsSelectedInTheBagUntilTheTabChanges)
{
	UWL_Bag* Bag = OpenBag();
	ASSERT_NE(Bag, nullptr);
	UTileView* List = Bag->WS_BagEquip->TileView_Weapon;
	Harness.RunFrames(1);
	// Nothing in this test gives the player this weapon, so it also covers the unowned case.
	UData_EquipWeapon* Weapon = Client().CtrlWeapon->GetRecords()[2];
	UWS_EquipBox* Tile = List->GetEntryWidgetFromItem<UWS_EquipBox>(Weapon);
	ASSERT_NE(Tile, nullptr);
	Tap(Tile->ws_ObjectBox->btn_Button);
	EXPECT_EQ(Bag->SelectDataWeapon_.Get(), Weapon) << "an unowned weapon is selected too";
	// The bag and its equipment page each hold the selection, and the two have to agree.
	EXPECT_EQ(Bag->WS_BagEquip->SelectDataWeapon_.Get(), Weapon);
	EXPECT_TRUE(Shown(Bag->Overlay_EquipInfo));
	EXPECT_EQ(Bag->WidgetSwitcher_SelectEquip->GetActiveWidgetIndex(), 0);
	EXPECT_EQ(Bag->WS_WeaponBox_Select->pData_Equip.Get(), Weapon);
	// Hidden, unlike Collapsed, keeps the button's space in the layout, so the neighbouring
	// buttons do not move.
	EXPECT_EQ(Bag->btn_ButtonEquip->GetVisibility(), ESlateVisibility::Hidden) << "not owned: no equip button";
	EXPECT_EQ(Bag->txt_ButtonUpgrade->GetText().ToString(), FString(TEXT("Upgrade")));
	Harness.RunFrames(1);
	// The comparison for each row would also pass if the selected weapon had no displayed row and
	// nothing was marked. The total of 1 rules that out.
	int32 Marked = 0;
	for (UUserWidget* Entry : List->GetDisplayedEntryWidgets())
	{
		const UWS_EquipBox* Row = Cast<UWS_EquipBox>(Entry);
		Marked += Row && Shown(Row->Overlay_Select) ? 1 : 0;
		EXPECT_EQ(Shown(Row->Overlay_Select), Row->pData_Equip.Get() == Weapon);
	}
	EXPECT_EQ(Marked, 1) << "exactly the selected weapon's row is marked";

	Bag->ButtonTabEquip_Clicked();
	EXPECT_EQ(Bag->SelectDataWeapon_.Get(), Weapon) << "the shown tab clicked: nothing changes";
	// Moving to another tab drops the weapon selection as well as the panel. Treasures behave
	// differently: their selection survives a tab change.
	Bag->ButtonTabExplanation_Clicked();
	EXPECT_FALSE(Shown(Bag->Overlay_EquipInfo));
	EXPECT_EQ(Bag->SelectDataWeapon_.Get(), nullptr);
}

TEST_F(FBagTest, AccessoryLinesArePackedAndAttackSpeedTakesAFreeLine)
{
	// Equip stats are packed into the first four lines, and possess stats start at the fifth. With
	// four equip stats there is no line left for AttackSpeed, so it is dropped; without HPRegen
	// the fourth line is free and 0.5 appears as 50.00%. The other stats print their number as the
	// percentage, so 1 is 1.00%. The possess half fills three lines at most: in the first case its
	// MPRegen of 4 is not shown, and the last line stays empty.
	const struct
	{
		const char* Name;
		double Equip[6];
		double Possess[6];
		const char* Lines;
	} Cases[] = {
		{"all five equip stats", {0, 1, 2, 3, 4, 0.5}, {0, 1, 2, 3, 4, 0}, "HP=1.00%|HPRegen=2.00%|MP=3.00%|MPRegen=4.00%|HP=1.00%|HPRegen=2.00%|MP=3.00%|"},
		{"no HPRegen", {0, 1, 0, 3, 4, 0.5}, {0, 1, 0, 3, 4, 0}, "HP=1.00%|MP=3.00%|MPRegen=4.00%|AttackSpeed=50.00%|HP=1.00%|MP=3.00%|MPRegen=4.00%|"},
		{"nothing", {}, {}, "|||||||"},
	};
	UWL_Bag* Bag = OpenBag();
	ASSERT_NE(Bag, nullptr);
	for (const auto& Case : Cases)
	{
		UBagTestAccessory* Accessory = NewObject<UBagTestAccessory>(Bag);
		std::copy(std::begin(Case.Equip), std::end(Case.Equip), Accessory->Equip);
		std::copy(std::begin(Case.Possess), std::end(Case.Possess), Accessory->Possess);
		// The accessory exists just in memory and has no tile to tap, so it is handed to the bag
		// directly.
		Bag->SelectEquip(Accessory);
		EXPECT_EQ(PanelLines(*Bag), FString(Case.Lines)) << Case.Name;
		EXPECT_EQ(Bag->WidgetSwitcher_SelectEquip->GetActiveWidgetIndex(), 1) << Case.Name;
	}
}

TEST_F(FBagTest, WeaponLinesKeepTheirPlaces)
{
	UWL_Bag* Bag = OpenBag();
	ASSERT_NE(Bag, nullptr);
	PlayerData().Common_SetCount(EEquipType::Weapon, 1001, 1);
	UData_EquipWeapon* Weapon = Client().CtrlWeapon->GetRecords()[0];
	Bag->SelectEquip(Weapon);
	// Weapon lines are not packed as accessory lines are: line i belongs to stat i and shows when
	// that value is above zero, so a zero stat leaves a gap.
	for (int32 i = 0; i < UWL_Bag::NumAttrLines; ++i)
	{
		EXPECT_EQ(Bag->AttrLineViews[i]->IsVisible(), Weapon->GetValueWeaponAttr(i, false) > 0.0) << "line " << i;
	}
	// These fixed expectations back up the loop, which takes its answers from the weapon itself
	// and would also pass if every value came back as zero.
	EXPECT_FALSE(Bag->AttrLineViews[2]->IsVisible()) << "weapon 1001 has no critical chance: a gap";
	EXPECT_TRUE(Bag->AttrLineViews[3]->IsVisible());
	EXPECT_FALSE(Bag->AttrLineViews[7]->IsVisible());
}

TEST_F(FBagTest, EquipWritesTheChoiceOnEveryTapAndTheDetailOpensOnTheFittingTab)
{
	PlayerData().Common_SetCount(EEquipType::Weapon, 1002, 1);
	UWL_Bag* Bag = OpenBag();
	ASSERT_NE(Bag, nullptr);
	UData_EquipWeapon* Weapon = Client().CtrlWeapon->GetRecords()[1];
	Bag->SelectEquip(Weapon);
	EXPECT_EQ(Bag->btn_ButtonEquip->GetVisibility(), ESlateVisibility::Visible);
	Tap(Bag->btn_ButtonEquip);
	EXPECT_EQ(Record().EquipInfo_.Equip_WeaponItemID, 1002);
	// The idle sync batch may be absent, in which case this part is skipped and the record check
	// above stands alone.
	if (FBattleSyncData* Batch = PlayerData().FindIdleSyncBatch())
	{
		EXPECT_EQ(Batch->EquipWeaponItemID, 1002);
		// The batch's ID is cleared while the weapon stays equipped. If a second tap were dropped
		// as no change, the 0 would remain.
		Batch->EquipWeaponItemID = 0;
		Bag->ButtonEquip_Clicked();
		EXPECT_EQ(Batch->EquipWeaponItemID, 1002) << "equipped again: the id is written again";
	}

	// Awakening needs both conditions: the level at its cap and stage 301 reached. At stage 0 a
	// capped weapon still gets the Enhance label and tab 0. The detail's tabs are 0 for enhance, 1
	// for upgrade and 2 for awakening.
	const struct
	{
		const char* Name;
		int32 Stage;
		bool bAtCap;
		const char* Label;
		int32 EnhanceTab;
	} Cases[] = {
		{"below the cap", 301, false, "Enhance", 0},
		{"at the cap, awakening open", 301, true, "Awaken", 2},
		{"at the cap, awakening closed", 0, true, "Enhance", 0},
	};
	for (const auto& Case : Cases)
	{
		SetStage(Case.Stage);
		FCommonInfo* Info = PlayerData().Common_GetInfo(EEquipType::Weapon, 1002);
		// The cap is asked of the player data, not written as a number, so the case holds when the
		// table's levels change.
		Info->Level = Case.bAtCap ? PlayerData().Common_GetMaxLevel(EEquipType::Weapon, 1002) : 1;
		// The level was written straight into the record, so the panel has to be refreshed before
		// its label is read.
		Bag->UpdateData();
		EXPECT_EQ(Bag->txt_ButtonEnhance->GetText().ToString(), FString(Case.Label)) << Case.Name;
		Bag->ButtonEnhance_Clicked();
		EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::WeaponDetail), Case.EnhanceTab) << Case.Name;
		UWL_EquipDetail* Detail = Cast<UWL_EquipDetail>(UI()->GetPopupWidgetByName(FName(TEXT("WL_EquipDetail"))));
		ASSERT_NE(Detail, nullptr) << Case.Name;
		EXPECT_EQ(Detail->DataEquip_.Get(), Weapon);
		// Upgrade is pressed with the popup still open. It leaves the cursor at 1, so in the next
		// case the expected 0 or 2 must have been written afresh.
		Bag->ButtonUpgrade_Clicked();
		EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::WeaponDetail), 1) << "upgrade: always the upgrade tab";
		EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_EquipDetail"))), Detail) << "the open detail is reused";
	}
}

TEST_F(FBagTest, TheTreasurePageListsOwnedTreasuresAndTheirSlots)
{
	SetStage(2001);
	PlayerData().Common_SetCount(EEquipType::TreasureRing, 50101, 1);
	PlayerData().Common_SetCount(EEquipType::TreasureRing, 50103, 2);
	UWL_Bag* Bag = OpenBag();
	ASSERT_NE(Bag, nullptr);
	Bag->ButtonTabTreasure_Clicked();
	UWS_BagTreasure* Page = Bag->WS_BagTreasure;
	EXPECT_EQ(Page->BagTreasureTabSelect_, EBagTreasureTab::Ring) << "the bag opens its treasures on the rings";
	ASSERT_EQ(Page->TileView_Ring->GetNumItems(), 2) << "only owned rings are listed";
	// 50102 is not owned and takes up no place, so index 1 is 50103.
	UData_Treasure* Ring = Cast<UData_Treasure>(Page->TileView_Ring->GetItemAt(1));
	ASSERT_NE(Ring, nullptr);
	EXPECT_EQ(Ring->GetID(), 50103);

	Harness.RunFrames(1);
	UWS_TreasureBox* Tile = Page->TileView_Ring->GetEntryWidgetFromItem<UWS_TreasureBox>(Ring);
	ASSERT_NE(Tile, nullptr);
	Tap(Tile->ws_ObjectBox->btn_Button);
	EXPECT_EQ(Bag->SelectDataRing_.Get(), Ring);
	EXPECT_EQ(Bag->SelectItemType_, EBagTab::Treasure);
	EXPECT_EQ(Bag->WidgetSwitcher_SelectEquip->GetActiveWidgetIndex(), 4);
	EXPECT_FALSE(Shown(Bag->SizeBox_UpgradeAll));
	EXPECT_EQ(Bag->txt_ButtonUpgradeAll->GetText().ToString(), FString(TEXT("Merge all")));
	EXPECT_EQ(Bag->txt_ButtonUpgrade->GetText().ToString(), FString(TEXT("Merge")));
	// How many lines a ring fills depends on its table record, so the test asks for at least one
	// and fixes no number.
	int32 Lines = 0;
	for (const auto& Line : Bag->AttrLineViews)
	{
		Lines += Line->IsVisible() ? 1 : 0;
	}
	EXPECT_GT(Lines, 0) << "the ring's stats";
	EXPECT_LE(Lines, UWL_Bag::NumAttrLines);

	Tap(Bag->btn_ButtonEquip);
	EXPECT_TRUE(Ring->IsEquipping());
	EXPECT_TRUE(Shown(Page->EquipButtons[0])) << "the equipped ring fills the first slot";
	EXPECT_FALSE(Shown(Page->EquipButtons[1]));

	// The batch is filled by hand with the worn ring. Otherwise a list that was empty from the
	// start would satisfy the check after the ring is taken off.
	FBattleSyncData* Batch = PlayerData().FindIdleSyncBatch();
	if (Batch)
	{
		Batch->EquipTreasureItemIDs = {50103};
	}
	// SetUnequip takes the slot's index, not the treasure's ID.
	Page->SetUnequip(0);
	EXPECT_FALSE(Ring->IsEquipping());
	EXPECT_FALSE(Shown(Page->EquipButtons[0]));
	if (Batch)
	{
		EXPECT_TRUE(Batch->EquipTreasureItemIDs.IsEmpty()) << "taking off the last treasure reaches the idle sync too";
	}

	// Leaving the treasure tab and coming back hides the panel but keeps the ring, both in the bag
	// and in its own selected flag.
	Bag->ButtonTabEquip_Clicked();
	Bag->ButtonTabTreasure_Clicked();
	EXPECT_FALSE(Shown(Bag->Overlay_EquipInfo)) << "hidden until a tile is tapped again";
	EXPECT_EQ(Bag->SelectDataRing_.Get(), Ring) << "a selected treasure stays selected";
	EXPECT_TRUE(Ring->IsEquipSelect());

	// The same upgrade button that opens the equipment detail for a weapon opens the merge popup
	// once a treasure is selected, so the ring is selected again first.
	Bag->SelectTreasure(Ring);
	Bag->ButtonUpgrade_Clicked();
	EXPECT_NE(UI()->GetPopupWidgetByName(FName(TEXT("WL_TreasureMerge"))), nullptr) << "a treasure's upgrade opens the merge";
}
