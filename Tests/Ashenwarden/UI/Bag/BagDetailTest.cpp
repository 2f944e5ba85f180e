// The equipment detail popup and its pages, driven as a player drives them from the bag: the
// previous and next steps through a family, the tab remembered per kind, a level-up spent and
// applied, the upgrade counts and their stepper, the awaken page's lines and the close that
// redraws the bag.
#include "Ashenwarden/UI/Bag/BagTestFixture.h"
#include "Support/ScopedCulture.h"

#include "Ashenwarden/UI/Aide/WS_AttrLineViewA.h"
#include "Ashenwarden/UI/AllUpgrade/WL_EquipAllUpgrade.h"
#include "Ashenwarden/UI/AllUpgrade/WS_ObjectSBox.h"
#include "Ashenwarden/UI/Bag/WS_BagEquip.h"
#include "Ashenwarden/UI/Bag/WL_EquipDetail.h"
#include "Ashenwarden/UI/Bag/WS_EquipBox.h"
#include "Ashenwarden/UI/Bag/WS_EquipGradeView.h"
#include "Ashenwarden/UI/Bag/WS_EquipTabAwake.h"
#include "Ashenwarden/UI/Bag/WS_EquipTabLevelup.h"
#include "Ashenwarden/UI/Bag/WS_EquipTabUpgrade.h"
#include "Ashenwarden/UI/Controller/Ctrl_Weapon.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_ObjectBox.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Kit/WS_BtnUpDown.h"
#include "Ashenwarden/UI/SmallSharedWidgets.h"

namespace
{
	// The tests open the detail popup through the UI manager, give it a weapon record and then tap
	// its buttons or call its handlers, comparing the widgets with the player data behind them.
	// Counts, money and stage are written straight into the player data, and the popup is given
	// its record again or updated when a change has to show. The open tab is kept outside the
	// popup, in the tap cursor for WeaponDetail, so a test can pick the first page by setting that
	// cursor before OpenDetail. The last test leaves the detail popup and drives the all-upgrade
	// popup from the bag's weapon page.
	class FBagDetailTest : public FBagTest
	{
	protected:
		UWL_EquipDetail* OpenDetail(UData_EquipBase* Item, UBaseUIWidget* Opener = nullptr)
		{
			UWL_EquipDetail* Detail = Cast<UWL_EquipDetail>(UI()->MakeDefaultWidget(UWL_EquipDetail::GetResourcePath(), Opener, 0));
			// A widget that could not be made or has another class gives null, which is left to
			// the test to assert on.
			if (Detail)
			{
				Detail->SetEquipData(Item);
			}
			Harness.AdvanceSeconds(0.25);
			return Detail;
		}
		// The index is a position in the controller's list, the same order the previous and next
		// buttons walk, and not a weapon ID. It is not range-checked beyond what the array does
		// itself.
		UData_EquipWeapon* Weapon(int32 Index) const { return Client().CtrlWeapon->GetRecords()[Index]; }
		static FString Text(const UTextBlock* Block) { return Block->GetText().ToString(); }
	};
}

TEST_F(FBagDetailTest, PreviousAndNextStopAtTheEndsOfTheFamily)
{
	// The end is taken from the controller's list, so the cases do not depend on how many weapons
	// the table has.
	const int32 Last = Client().CtrlWeapon->GetRecords().Num() - 1;
	const struct
	{
		int32 Index;
		bool bBefore, bNext;
	} Cases[] = {{0, false, true}, {3, true, true}, {Last, true, false}};
	UWL_EquipDetail* Detail = OpenDetail(Weapon(0));
	ASSERT_NE(Detail, nullptr);
	for (const auto& Case : Cases)
	{
		Detail->SetEquipData(Weapon(Case.Index));
		EXPECT_EQ(Shown(Detail->ws_BefoNextButton->btn_Befo), Case.bBefore) << Case.Index;
		EXPECT_EQ(Shown(Detail->ws_BefoNextButton->btn_Next), Case.bNext) << Case.Index;
	}
	Detail->SetEquipData(Weapon(3));
	// The argument gives the direction: 1 goes to the next record and 0 to the previous one.
	Detail->ButtonBefoOrNext_Clicked(1);
	EXPECT_EQ(Detail->DataEquip_.Get(), Weapon(4));
	Detail->ButtonBefoOrNext_Clicked(0);
	EXPECT_EQ(Detail->DataEquip_.Get(), Weapon(3));
	Detail->SetEquipData(Weapon(Last));
	// The next button is hidden here, so the handler is called directly: it must stop at the end
	// by itself and not rely on the button being out of reach.
	Detail->ButtonBefoOrNext_Clicked(1);
	EXPECT_EQ(Detail->DataEquip_.Get(), Weapon(Last)) << "no wrap-around";
	EXPECT_EQ(Text(Detail->txt_Name), FString(TEXT("Weapon")));
	EXPECT_TRUE(Shown(Detail->ws_BtnTabA_Upgrade));
}

TEST_F(FBagDetailTest, TheOpenTabIsRememberedForTheKindAndTheCloseRedrawsTheOpener)
{
	// The stage is set before the popup is drawn, since it decides whether the awaken tab is
	// shown.
	SetStage(301);
	UWL_Bag* Bag = OpenBag();
	ASSERT_NE(Bag, nullptr);
	UWL_EquipDetail* Detail = OpenDetail(Weapon(1), Bag);
	ASSERT_NE(Detail, nullptr);
	EXPECT_EQ(Detail->TabSelect_, 0) << "the first opening: the level-up page";
	EXPECT_TRUE(Shown(Detail->ws_BtnTabA_Awake)) << "weapon awakening opens at stage 301";
	// One tap has to move three things together: the remembered tab, the page in the switcher, and
	// the view type of the box in the grade view.
	Tap(Detail->ws_BtnTabA_Awake->btn_Button);
	EXPECT_EQ(Detail->TabSelect_, 2);
	EXPECT_EQ(Detail->WidgetSwitcherPage->GetActiveWidgetIndex(), 2);
	EXPECT_EQ(Detail->ws_EquipGradeView->ws_EquipBoxL->ViewType_, EEquipViewType::Awakening);
	Detail->ButtonBefoOrNext_Clicked(1);
	EXPECT_EQ(Detail->TabSelect_, 2) << "the next weapon opens on the same tab";

	// The step above went from weapon 1 to weapon 2, so the bag now selects the weapon that the
	// popup shows.
	Bag->SelectEquip(Weapon(2));
	Tap(Detail->btn_Back);
	// A second back press arrives while the first close is still running; the popup must still go
	// away normally.
	Detail->ButtonBack_Clicked();
	Harness.AdvanceSeconds(0.3);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_EquipDetail"))), nullptr) << "closed once the tween ends";
	// The tab is stored for the weapon popup as a whole, not for one weapon, which is why a new
	// popup on weapon 5 opens on it as well.
	EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::WeaponDetail), 2);

	Detail = OpenDetail(Weapon(5), Bag);
	EXPECT_EQ(Detail->TabSelect_, 2) << "another weapon: the weapons' remembered tab";
	// Closing the feature hides only the tab button. The switcher is not moved, so the page index
	// stays at 2.
	SetStage(0);
	Detail->UpdateData();
	EXPECT_FALSE(Shown(Detail->ws_BtnTabA_Awake)) << "awakening closed: no awaken tab";
	EXPECT_EQ(Detail->WidgetSwitcherPage->GetActiveWidgetIndex(), 2) << "the page stays shown";
}

TEST_F(FBagDetailTest, LevelUpSpendsAbrasiveAndRaisesTheLevelAtOnce)
{
	UData_EquipWeapon* Item = Weapon(1);
	UWL_EquipDetail* Detail = OpenDetail(Item);
	ASSERT_NE(Detail, nullptr);
	UWS_EquipTabLevelup* Page = Detail->WS_EquipTabLevelup2;
	EXPECT_FALSE(Shown(Page->ws_BtnTypeB_Levelup)) << "not owned: no level-up button";
	EXPECT_FALSE(Shown(Page->SizeBox_ButtonEquip)) << "a weapon shows no equip area";
	EXPECT_FALSE(Shown(Page->AttrLineViews_[7])) << "a weapon's line 7 stays collapsed";

	// A count of 1 makes the weapon owned, which the level-up button needs.
	PlayerData().Common_SetCount(EEquipType::Weapon, Item->GetID(), 1);
	const int64 Price = PlayerData().Equip_GetLevelUpCost(EEquipType::Weapon, Item->GetID(), 1);
	// With a price of 0 nothing would be spent, and the later check for a smaller amount of
	// abrasive could not hold.
	ASSERT_GT(Price, 0);
	PlayerData().Money_SetCount(EMoneyKind::ABRASIVE, QVUnitCount(Price * 3), TEXT("test"));
	// Setting the same record again redraws the page with the new count and money, and the button
	// appears.
	Detail->SetEquipData(Item);
	ASSERT_TRUE(Shown(Page->ws_BtnTypeB_Levelup));
	// The press opens the hold, AddLevelup makes a step and the release ends it. The level is read
	// before the release, so the rise must not wait for the button to be let go.
	Page->BtnLevelup_Pressed(0);
	EXPECT_TRUE(Page->AddLevelup());
	EXPECT_EQ(Item->GetLevel(), 2);
	Page->BtnLevelup_Released(0);
	// Only a fall in the amount is checked, not the exact price paid.
	EXPECT_LT(PlayerData().Money_GetSaturated(EMoneyKind::ABRASIVE), Price * 3);
	EXPECT_EQ(Detail->ws_EquipGradeView->ws_EquipBoxL->ws_ObjectBox->txt_Level->GetText().ToString().Contains(TEXT("2")), true)
		<< "the grade view shows the new level";
}

TEST_F(FBagDetailTest, UpgradeCountsFollowTheStepper)
{
	UData_EquipWeapon* Item = Weapon(0);
	// Four copies make one of the next weapon, so 9 copies allow two upgrades and leave one over.
	// The next weapon starts at 0 to make the added count easy to read.
	PlayerData().Common_SetCount(EEquipType::Weapon, Item->GetID(), 9);
	PlayerData().Common_SetCount(EEquipType::Weapon, Weapon(1)->GetID(), 0);
	// The cursor must be set before the popup opens, because the opening reads it to choose the
	// page.
	UUICommonDef::SetTapCursor(EMainMenuName::WeaponDetail, 1);
	UWL_EquipDetail* Detail = OpenDetail(Item);
	ASSERT_NE(Detail, nullptr);
	UWS_EquipTabUpgrade* Page = Detail->WS_EquipTabUpgrade2;
	EXPECT_EQ(Detail->TabSelect_, 1);
	EXPECT_TRUE(Shown(Detail->ws_EquipGradeView->ws_EquipBoxR)) << "the upgrade result beside the item";
	// Step -1 leaves the stepper alone and shows that the page opens at the maximum: 2 upgrades, 8
	// copies spent. A step of 1 spends 4 and 0 spends none, while 7 is cut down to the 2 that are
	// possible.
	const struct
	{
		int32 Step;
		const char* Need;
		const char* Next;
	} Cases[] = {{-1, "9 (-8)", "0 (+2)"}, {1, "9 (-4)", "0 (+1)"}, {0, "9 (-0)", "0 (+0)"}, {7, "9 (-8)", "0 (+2)"}};
	for (const auto& Case : Cases)
	{
		if (Case.Step >= 0)
		{
			Page->SetUpgradeCount(Case.Step);
		}
		EXPECT_EQ(Text(Page->txt_needCount), FString(Case.Need)) << Case.Step;
		EXPECT_EQ(Text(Page->txt_nextCount), FString(Case.Next)) << Case.Step;
	}
	Page->SetUpgradeCount(2);
	// Two upgrades spend 2 * 4 = 8 copies: 9 - 8 = 1 stays and the next weapon goes from 0 to 2.
	// One copy is less than four, so the maximum falls to 0.
	Page->BtnUpgrade_Clicked(0);
	EXPECT_EQ(Item->GetCount(), 1);
	EXPECT_EQ(Weapon(1)->GetCount(), 2);
	EXPECT_EQ(Page->MaxUpgradeCount_, 0);
	EXPECT_EQ(Text(Page->txt_needCount), FString(TEXT("1 (-0)")));

	// The button stays at the end of the chain (it then does nothing); only the record 28 hides it.
	const int32 Last = Client().CtrlWeapon->GetRecords().Num() - 1;
	Detail->SetEquipData(Weapon(Last));
	EXPECT_TRUE(Shown(Page->ws_BtnTypeA_Upgrade)) << "the last of the chain";
	// The count is read just before the click, so the check holds whatever number of the last
	// weapon the player has.
	const int32 Own = Weapon(Last)->GetCount();
	Page->BtnUpgrade_Clicked(0);
	EXPECT_EQ(Weapon(Last)->GetCount(), Own) << "nothing to upgrade into";
	// The row is copied so that changing its ID leaves the table alone. The copy lives until the
	// end of the test, longer than the last use of the record made from its address.
	FWeaponInfoRow Row28 = *Weapon(0)->GetRow();
	Row28.nID = 28;
	UData_EquipWeapon* Record28 = NewObject<UData_EquipWeapon>(Detail)->SetData(&Row28);
	// The record is not in the controller's list, so it is given to the page directly instead of
	// going through the popup.
	Page->SetEquipData(Record28, Detail->ws_EquipGradeView);
	EXPECT_FALSE(Shown(Page->ws_BtnTypeA_Upgrade)) << "the record 28";
}

TEST_F(FBagDetailTest, TheAwakenPageShowsTheStepAndTheLevelCap)
{
	UData_EquipWeapon* Item = Weapon(1);
	PlayerData().Common_SetCount(EEquipType::Weapon, Item->GetID(), 1);
	// Cursor 2 opens the popup on the awaken page.
	UUICommonDef::SetTapCursor(EMainMenuName::WeaponDetail, 2);
	UWL_EquipDetail* Detail = OpenDetail(Item);
	ASSERT_NE(Detail, nullptr);
	UWS_EquipTabAwake* Page = Detail->WS_EquipTabAwake2;
	// Each line shows the present value and the one after the next awakening: step 0 to 1, and the
	// level cap from 200 to 250.
	EXPECT_EQ(Text(Page->ws_AttrLineViewA_Step->txt_tValue1), FString(TEXT("0")));
	EXPECT_EQ(Text(Page->ws_AttrLineViewA_Step->txt_tValue2), FString(TEXT("1")));
	EXPECT_EQ(Text(Page->ws_AttrLineViewA_MaxLevel->txt_tValue1), FString(TEXT("200")));
	EXPECT_EQ(Text(Page->ws_AttrLineViewA_MaxLevel->txt_tValue2), FString(TEXT("250")));
	EXPECT_EQ(Text(Page->ws_AttrLineViewA_MaxLevel->txt_Exp), FString(TEXT("Max Level")));
	{
		// The label is read again without redrawing the page, so the text block has to hold a text
		// that follows the culture and not a string fixed when it was drawn. The braces end the
		// Korean culture before the remaining checks.
		const AwTest::FScopedCulture Korean(TEXT("ko"));
		ASSERT_TRUE(Korean.IsSet());
		EXPECT_EQ(Text(Page->ws_AttrLineViewA_MaxLevel->txt_Exp), FString("\xEC\xB5\x9C\xEB\x8C\x80 \xEB\xA0\x88\xEB\xB2\xA8"));  // 최대 레벨
	}
	EXPECT_TRUE(Shown(Page->rtxt_Notify));
	EXPECT_FALSE(Page->ws_BtnTypeB_Awake->GetIsEnabled()) << "below the level cap: no awakening";

	// The awaken level is written straight to its maximum, skipping the steps and their costs. The
	// page learns of it only through the UpdateData call that follows.
	PlayerData().Common_GetInfo(EEquipType::Weapon, Item->GetID())->AwakenLevel =
		UQVPlayerDataManager::Common_GetMaxAwakenLevel(EEquipType::Weapon, Item->GetID());
	Page->UpdateData();
	EXPECT_FALSE(Shown(Page->ws_BtnTypeB_Awake));
	EXPECT_FALSE(Shown(Page->rtxt_Notify));
	EXPECT_FALSE(Shown(Page->ws_AttrLineViewA_Step->wg_Arrow)) << "at the last step: no next value";
}

TEST_F(FBagDetailTest, AllUpgradeMergesEverythingBelowTheTarget)
{
	UWL_Bag* Bag = OpenBag();
	ASSERT_NE(Bag, nullptr);
	Bag->WS_BagEquip->OpenEquipAllUpgrade();
	UWL_EquipAllUpgrade* Popup = Cast<UWL_EquipAllUpgrade>(UI()->GetPopupWidgetByName(FName(TEXT("WL_EquipAllUpgrade"))));
	ASSERT_NE(Popup, nullptr);
	EXPECT_EQ(Popup->pCtrl_Equip.Get(), Client().CtrlWeapon.Get());
	EXPECT_EQ(Popup->ListView_Item->GetNumItems(), Client().CtrlWeapon->GetRecords().Num());
	EXPECT_FALSE(Shown(Popup->CanvasPanel_Select)) << "no target yet";

	// Nothing lies below the first weapon that could be merged into it, so the click leaves the
	// target empty.
	Popup->ListClickedCallback(Weapon(0));
	EXPECT_EQ(Popup->pData_Equip.Get(), nullptr) << "the lowest grade cannot be the target";

	// These counts make the merge run through two levels: weapon 1 has too few copies by itself
	// and reaches four only with the two that come up from weapon 0.
	PlayerData().Common_SetCount(EEquipType::Weapon, Weapon(0)->GetID(), 9);
	PlayerData().Common_SetCount(EEquipType::Weapon, Weapon(1)->GetID(), 2);
	PlayerData().Common_SetCount(EEquipType::Weapon, Weapon(2)->GetID(), 0);
	Popup->ListClickedCallback(Weapon(2));
	ASSERT_EQ(Popup->pData_Equip.Get(), Weapon(2));
	EXPECT_TRUE(Shown(Popup->CanvasPanel_Select));
	EXPECT_EQ(Popup->txt_vCurrCount->GetText().ToString(), FString(TEXT("0")));
	EXPECT_EQ(Popup->txt_vAddCount->GetText().ToString(), FString(TEXT("+1"))) << "9 -> 2, then (2 + 2) -> 1";
	// IsSelect is 1 for a record that is used up and 2 for the target; the rows below draw their
	// marks from it.
	EXPECT_EQ(Weapon(0)->IsSelect(), 1);
	EXPECT_EQ(Weapon(1)->IsSelect(), 1);
	EXPECT_EQ(Weapon(2)->IsSelect(), 2);
	// The rows mark them: an arrow on its badge for a consumed record, the frame for the target.
	Harness.RunFrames(1);
	int32 Marked = 0;
	for (UUserWidget* Entry : Popup->ListView_Item->GetDisplayedEntryWidgets())
	{
		const UWS_ObjectSBox* Row = Cast<UWS_ObjectSBox>(Entry);
		ASSERT_NE(Row, nullptr);
		const int32 Mark = Row->pData_Equip ? Row->pData_Equip->IsSelect() : 0;
		EXPECT_EQ(Row->Border_Arrow->IsVisible(), Mark == 1) << Mark;
		EXPECT_EQ(Row->txt_Arrow->IsVisible(), Mark == 1);
		EXPECT_EQ(Row->img_SelectBox->IsVisible(), Mark == 2);
		Marked += Mark >= 1 ? 1 : 0;
	}
	// Only rows on screen are returned, so this also needs the two consumed weapons and the target
	// to be in view.
	EXPECT_EQ(Marked, 3);

	Popup->ButtonAllUpgrade_Clicked(0);
	// Weapon 0 spends 8 of 9 and keeps 1. Weapon 1 goes from 2 to 4 and spends them all, which
	// gives the target its one copy. Nothing is left to merge, so the preview falls to +0.
	EXPECT_EQ(Weapon(0)->GetCount(), 1);
	EXPECT_EQ(Weapon(1)->GetCount(), 0);
	EXPECT_EQ(Weapon(2)->GetCount(), 1);
	EXPECT_EQ(Popup->txt_vAddCount->GetText().ToString(), FString(TEXT("+0")));

	Bag->WS_BagEquip->OpenEquipAllUpgrade();
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_EquipAllUpgrade"))), Popup) << "the open popup is reused";
	EXPECT_EQ(Popup->pData_Equip.Get(), Weapon(2)) << "and keeps its target";
	Popup->Exit();
	// The second Exit comes during the closing and must not disturb it.
	Popup->Exit();
	Harness.AdvanceSeconds(0.3);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_EquipAllUpgrade"))), nullptr);
}
