// The skills tab, its list rows, the skill detail popup with its learn page and awaken rows, on the
// game's layouts and sample skills: the rows' states, learning (materials held, stones short, an
// equipment material short and merged), awakening to the last level, the level-up hold with its one
// report, the fixed skill, previous and next, the popup reused for another skill.
#include "Ashenwarden/UI/Reinforce/SkillScreensTestFixture.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/UI/HUD/HUDWidgets.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"
#include "Ashenwarden/UI/Reinforce/WL_SetSkillHotKeyPopup.h"
#include "Ashenwarden/UI/Reinforce/WS_BSkillList.h"
#include "Ashenwarden/UI/Reinforce/WS_Skill.h"
#include "Ashenwarden/UI/Reinforce/WS_SkillBoxDetail.h"
#include "Ashenwarden/UI/Reinforce/WS_SkillLearn.h"
#include "Ashenwarden/UI/UICommonDef.h"

namespace
{
	constexpr ESlateVisibility Collapsed = ESlateVisibility::Collapsed;
	constexpr ESlateVisibility Visible = ESlateVisibility::Visible;
	constexpr ESlateVisibility HitTestInvisible = ESlateVisibility::HitTestInvisible;

	class FSkillDetailTest : public FSkillScreensTest
	{
	protected:
		UWS_Skill* OpenSkillsTab()
		{
			UWL_Reinforce* Menu = OpenMenuOn(1);
			return Menu ? Menu->WS_Skill.Get() : nullptr;
		}
		static UWS_BSkillListBar* RowOf(const UWS_Skill* Tab, int32 Id)
		{
			return Tab->ws_BSkillList->ListView_BSkill->GetEntryWidgetFromItem<UWS_BSkillListBar>(Skill(Id));
		}
		static TArray<int32> Levels(const UListView* List)
		{
			TArray<int32> Out;
			for (const TObjectPtr<UObject>& Item : List->GetListItems())
			{
				Out.Add(Cast<UData_Skill_AwakenIndex>(Item.Get())->AwakenLv);
			}
			return Out;
		}
		static int64 Price(int32 Id, int32 Level) { return Player()->Skill_GetLevelUpCost(Id, Level); }
	};
}

// The tab opens on its list whatever sub-tab was stored; the sub-tabs change nothing; passives are
// never listed; learned skills come first.
TEST_F(FSkillDetailTest, TheTabOpensOnTheListOfActiveSkills)
{
	Own(202, 1, 3);
	UUICommonDef::SetTapCursor(EMainMenuName::Skill, 1);
	UWS_Skill* Tab = OpenSkillsTab();
	ASSERT_NE(Tab, nullptr);
	EXPECT_EQ(Tab->SubTab_, 0);
	EXPECT_EQ(Tab->WidgetSwitcher_0->GetActiveWidgetIndex(), 0);
	EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Skill), 1) << "stored back unchanged";
	Tab->ButtonTab1_Clicked();
	Tab->ButtonTab0_Clicked();
	EXPECT_EQ(Tab->WidgetSwitcher_0->GetActiveWidgetIndex(), 0);
	EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Skill), 1) << "sub-tab 0 was already shown";

	const TArray<TObjectPtr<UObject>>& Items = Tab->ws_BSkillList->ListView_BSkill->GetListItems();
	ASSERT_FALSE(Items.IsEmpty());
	for (const TObjectPtr<UObject>& Item : Items)
	{
		const FSkillRow* Row = Cast<UData_BSkill>(Item.Get())->GetBSkillTable(0);
		ASSERT_NE(Row, nullptr);
		EXPECT_NE(Row->SkillType, ESkillType::Passive) << Row->SkillID;
	}
	EXPECT_EQ(Cast<UData_BSkill>(Items[0].Get())->GetSkillID(), 202) << "the learned skill first";
}

// A row's lock panel, red dot and texts by ownership and what the next awaken level needs.
TEST_F(FSkillDetailTest, RowsShowTheirOwnershipState)
{
	const struct
	{
		const char* Name;
		int32 Id;
		int32 Awaken, Level;
		int64 Stones;
		ESlateVisibility Lock, CanLearn, LockExp;
		bool bDot;
		const char* LockText;  // null: not checked
	} Cases[] = {
		{"learned, below its maximum", 201, 1, 3, 100000, Collapsed, Collapsed, HitTestInvisible, false, nullptr},
		{"learned, at its maximum with the materials", 201, 1, 10, 100000, Collapsed, Collapsed, HitTestInvisible, true, nullptr},
		{"not learned, can be learned", 201, 0, 0, 100000, HitTestInvisible, HitTestInvisible, Collapsed, false, nullptr},
		{"not learned, stones short", 201, 0, 0, 0, HitTestInvisible, Collapsed, HitTestInvisible, false, "Not learned"},
		{"not learned, content closed", LateSkill, 0, 0, 100000, HitTestInvisible, Collapsed, HitTestInvisible, false, nullptr},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		Record().SkillInfos_.Reset();
		if (C.Awaken > 0)
		{
			Own(C.Id, C.Awaken, C.Level);
		}
		SetMoney(EMoneyKind::AWAKENING_STONE, C.Stones);
		SetMoney(EMoneyKind::SAPPHIRE, 100000);
		UWS_Skill* Tab = OpenSkillsTab();
		ASSERT_NE(Tab, nullptr);
		Tab->ws_BSkillList->ListView_BSkill->ScrollItemIntoView(Skill(C.Id));
		Harness.RunFrames(1);
		UWS_BSkillListBar* Row = RowOf(Tab, C.Id);
		ASSERT_NE(Row, nullptr);
		EXPECT_EQ(Row->SizeBox_Lock->GetVisibility(), C.Lock);
		if (C.Lock != Collapsed)
		{
			EXPECT_EQ(Row->txt_LockCanLearn->GetVisibility(), C.CanLearn);
			EXPECT_EQ(Row->txt_LockExp->GetVisibility(), C.LockExp);
		}
		EXPECT_EQ(Row->WS_IconIndicate->IsViewOn(), C.bDot);
		if (C.LockText)
		{
			EXPECT_EQ(Row->txt_LockExp->GetText().ToString(), FString(C.LockText));
		}
		if (C.Id == LateSkill)
		{
			EXPECT_EQ(Row->txt_LockExp->GetText().ToString(),
				Player()->OpenContents_GetText(EOpenContent::SkillEnable, LateSkill).ToString()) << "the unlock condition";
			EXPECT_FALSE(Row->txt_LockExp->GetText().IsEmpty());
			Row->Button_Clicked();
			Harness.RunFrames(1);
			EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_BSkillDetail"))), nullptr) << "a closed skill ignores the tap";
		}
		else
		{
			Row->Button_Clicked();
			Harness.RunFrames(1);
			UWL_BSkillDetail* Detail = Cast<UWL_BSkillDetail>(UI()->GetPopupWidgetByName(FName(TEXT("WL_BSkillDetail"))));
			ASSERT_NE(Detail, nullptr) << "a tap opens the detail";
			EXPECT_EQ(Detail->Data_BSkill.Get(), Skill(C.Id));
			EXPECT_EQ(Detail->ws_BSkillListBar.Get(), Row);
			EXPECT_EQ(FWidgetViewport::Get().GetZOrder(Detail), 20);
			Detail->Close(true);
		}
		// The level line is the layout's text followed directly by the level.
		EXPECT_EQ(Row->txt_tAttrValue->GetText().ToString(), FString::Printf(TEXT("Lv.%d"), C.Level));
		EXPECT_EQ(Row->txt_Name->GetText().ToString(), Skill(C.Id)->GetName_Text(false).ToString());
		CloseMenu();
	}
}

// The damage-type line: its colour by type, the fixed skill's "Passive" in green; the equipped mark
// follows the group in use within a second.
TEST_F(FSkillDetailTest, RowsColourTheDamageTypeAndFollowTheGroupInUse)
{
	Own(11, 1, 1);
	Own(201, 1, 1);
	Record().EquipInfo_.ActiveSkillSlot2_ = {201, 0, 0, 0, 0, 0, 0, 0, 11};
	UWS_Skill* Tab = OpenSkillsTab();
	ASSERT_NE(Tab, nullptr);
	Harness.RunFrames(1);
	const struct
	{
		int32 Id;
		FLinearColor Colour;
	} Cases[] = {{201, FLinearColor(1.f, 0.f, 0.f, 1.f)}, {11, FLinearColor(0.f, 1.f, 0.7f, 1.f)}};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Id);
		if (!Skill(C.Id))
		{
			continue;  // the fixed skill is not among the controller's records
		}
		Tab->ws_BSkillList->ListView_BSkill->ScrollItemIntoView(Skill(C.Id));
		Harness.RunFrames(1);
		UWS_BSkillListBar* Row = RowOf(Tab, C.Id);
		ASSERT_NE(Row, nullptr);
		EXPECT_EQ(Row->txt_DamageType->GetVisibility(), HitTestInvisible);
		EXPECT_EQ(Row->txt_DamageType->ColorAndOpacity, C.Colour);
	}
	Tab->ws_BSkillList->ListView_BSkill->ScrollIndexIntoView(0);
	Harness.RunFrames(1);
	UWS_BSkillListBar* Row = RowOf(Tab, 201);
	ASSERT_NE(Row, nullptr);
	EXPECT_EQ(Row->img_EquipOn->GetVisibility(), Collapsed) << "group 1 in use";
	Record().EquipInfo_.Select_ActiveSkillSlot = 1;
	Harness.AdvanceSeconds(1.2);
	EXPECT_EQ(Row->img_EquipOn->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
}

// The learn page by what is held: the buttons, the guide pointer, one row per material; merging
// lower weapons turns the upgrade-all button into the learn button; a learn press reports level 1.
TEST_F(FSkillDetailTest, TheLearnPageFollowsTheMaterials)
{
	const struct
	{
		const char* Name;
		int32 Id;
		int64 Stones;
		ESlateVisibility Learn;
		bool bLearnEnabled;
		ESlateVisibility UpgradeAll;
		int32 Materials;
	} Cases[] = {
		{"everything held", 201, 100, Visible, true, Collapsed, 1},
		{"stones short", 201, 0, Visible, false, Collapsed, 1},
		{"a weapon short", 203, 100, Collapsed, true, Visible, 2},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		SetMoney(EMoneyKind::AWAKENING_STONE, C.Stones);
		UWL_BSkillDetail* Detail = OpenDetail(Skill(C.Id));
		ASSERT_NE(Detail, nullptr);
		EXPECT_EQ(Detail->WidgetSwitcher_0->GetActiveWidgetIndex(), 1) << "not learned: the learn page";
		UWS_SkillLearn* Learn = Detail->WS_SkillLearn;
		EXPECT_EQ(Learn->btn_Learn->GetVisibility(), C.Learn);
		if (C.Learn == Visible)
		{
			EXPECT_EQ(Learn->btn_Learn->bEnabled, C.bLearnEnabled);
		}
		EXPECT_EQ(Learn->btn_UpgradeAll->GetVisibility(), C.UpgradeAll);
		EXPECT_EQ(Learn->MaterialList_.Num(), C.Materials);
		EXPECT_EQ(Learn->ListView_Materials->GetListItems().Num(), C.Materials);
		ASSERT_NE(Learn->WS_QuestGuideDepth, nullptr);
		EXPECT_EQ(Learn->WS_QuestGuideDepth->SkillID_, C.Id);
		Detail->Close(true);
		Harness.RunFrames(1);
	}

	// Four weapons 202 merge into the missing 203.
	SetMoney(EMoneyKind::AWAKENING_STONE, 100);
	ASSERT_TRUE(Player()->Item_AddCount(1002, QVUnitCount(int64(4)), TEXT("test")));
	UWL_BSkillDetail* Detail = OpenDetail(Skill(203));
	ASSERT_NE(Detail, nullptr);
	UWS_SkillLearn* Learn = Detail->WS_SkillLearn;
	Learn->OnUpgradeAllButtonClicked(0);
	EXPECT_EQ(Player()->Common_GetCount(EEquipType::Weapon, MaterialWeapon), 1);
	EXPECT_EQ(Learn->btn_Learn->GetVisibility(), Visible);
	EXPECT_TRUE(Learn->btn_Learn->bEnabled);
	EXPECT_EQ(Learn->btn_UpgradeAll->GetVisibility(), Collapsed);

	// The press reports level 1, whatever level the record holds.
	int32 Reported = 0;
	Learn->OnLearnClicked.BindLambda([&Reported](int32 Level) { Reported = Level; });
	Learn->pData_Skill->AwakenLv = 3;
	Learn->OnLearnButtonClicked(0);
	EXPECT_EQ(Reported, 1);
}

// Learning through the popup switches to the awaken page with the levels after it; below the
// maximum level the next row shows the notice and a disabled button; at the maximum with the
// materials it awakens; the last level leaves the complete mark. The effect rows mark the levels
// reached.
TEST_F(FSkillDetailTest, LearningAndAwakeningWalkTheAwakenLevels)
{
	SetMoney(EMoneyKind::AWAKENING_STONE, 100000);
	SetMoney(EMoneyKind::SAPPHIRE, 100000);
	UWL_BSkillDetail* Detail = OpenDetail(Skill(201));
	ASSERT_NE(Detail, nullptr);
	EXPECT_EQ(Levels(Detail->ListView_AwakenEffect), (TArray<int32>{1, 2, 3}));
	Detail->WS_SkillLearn->OnLearnButtonClicked(0);
	Harness.RunFrames(1);
	EXPECT_EQ(Skill(201)->GetSkillAwakenLevel(), 1);
	EXPECT_EQ(Detail->WidgetSwitcher_0->GetActiveWidgetIndex(), 0);
	EXPECT_EQ(Levels(Detail->ListView_AwakenRequire), (TArray<int32>{2, 3}));
	EXPECT_EQ(Detail->wg_AwakenComplete->GetVisibility(), ESlateVisibility::Hidden);

	UWS_SkillAwaken_Require_ListBar* Next =
		Detail->ListView_AwakenRequire->GetEntryWidgetFromItem<UWS_SkillAwaken_Require_ListBar>(Detail->ListView_AwakenRequire->GetListItems()[0]);
	UWS_SkillAwaken_Require_ListBar* Later =
		Detail->ListView_AwakenRequire->GetEntryWidgetFromItem<UWS_SkillAwaken_Require_ListBar>(Detail->ListView_AwakenRequire->GetListItems()[1]);
	ASSERT_NE(Next, nullptr);
	ASSERT_NE(Later, nullptr);
	EXPECT_EQ(Next->rtxt_Notify->GetVisibility(), ESlateVisibility::SelfHitTestInvisible) << "below the maximum level";
	EXPECT_TRUE(Next->rtxt_Notify->GetText().ToString().Contains(TEXT("10")));
	EXPECT_FALSE(Next->btn_Awaken->bEnabled);
	EXPECT_EQ(Next->btn_UpgradeAll->GetVisibility(), Collapsed);
	EXPECT_EQ(Later->btn_Awaken->GetVisibility(), Collapsed) << "a later level shows its materials only";
	EXPECT_EQ(Later->rtxt_Notify->GetVisibility(), Collapsed);
	EXPECT_EQ(Later->MaterialList_.Num(), 2);

	// At its maximum level the next row awakens; the row of the level taken goes.
	Record().SkillInfos_.Find(201)->Level = 10;
	Detail->UpdateData();
	Harness.RunFrames(1);
	Next = Detail->ListView_AwakenRequire->GetEntryWidgetFromItem<UWS_SkillAwaken_Require_ListBar>(Detail->ListView_AwakenRequire->GetListItems()[0]);
	ASSERT_NE(Next, nullptr);
	EXPECT_TRUE(Next->btn_Awaken->bEnabled);
	EXPECT_EQ(Next->WS_QuestGuideDepth->SkillID_, 201);
	Next->Awaken_Clicked(0);
	Harness.RunFrames(1);
	EXPECT_EQ(Skill(201)->GetSkillAwakenLevel(), 2);
	EXPECT_EQ(Levels(Detail->ListView_AwakenRequire), (TArray<int32>{3}));
	for (UUserWidget* Entry : Detail->ListView_AwakenEffect->GetDisplayedEntryWidgets())
	{
		const UWS_SkillAwakenSkill_ListBar* Effect = Cast<UWS_SkillAwakenSkill_ListBar>(Entry);
		ASSERT_NE(Effect, nullptr);
		EXPECT_EQ(Effect->txt_Complete->GetVisibility(),
			Effect->pData_Skill->AwakenLv <= 2 ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Hidden);
	}

	// Below the new maximum the awaken is refused and changes nothing.
	ASSERT_EQ(Player()->Skill_IsAbleToAwakeLevelUp2(201), ECommonErrCode::NotMaxLevel);
	const int64 Stones = Money(EMoneyKind::AWAKENING_STONE);
	Detail->AwakenBtn_Clicked(3);
	EXPECT_EQ(Skill(201)->GetSkillAwakenLevel(), 2);
	EXPECT_EQ(Money(EMoneyKind::AWAKENING_STONE), Stones);

	Record().SkillInfos_.Find(201)->Level = 20;
	Detail->AwakenBtn_Clicked(3);
	Harness.RunFrames(1);
	EXPECT_EQ(Skill(201)->GetSkillAwakenLevel(), 3);
	EXPECT_TRUE(Detail->ListView_AwakenRequire->GetListItems().IsEmpty());
	EXPECT_EQ(Detail->wg_AwakenComplete->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
}

// A hold levels up while the stones last, ends by itself and reports once (one toast); a hold that
// reaches the maximum level disables the button and reports once too.
TEST_F(FSkillDetailTest, AHoldLevelsUpWhileTheStonesLastAndReportsOnce)
{
	const struct
	{
		const char* Name;
		int32 Level;  // at the start (maximum 10)
		int32 PaidLevels;  // the stones given pay for this many
		int32 Expected;
	} Cases[] = {
		{"the stones run out", 3, 2, 5},
		{"the maximum comes first", 8, 5, 10},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		Own(201, 1, C.Level);
		int64 Stones = 0;
		for (int32 Step = 0; Step < C.PaidLevels; ++Step)
		{
			Stones += Price(201, C.Level + Step);
		}
		SetMoney(EMoneyKind::AWAKENING_STONE, Stones);
		UWL_BSkillDetail* Detail = OpenDetail(Skill(201));
		ASSERT_NE(Detail, nullptr);
		EXPECT_EQ(Detail->btn_LevelUp->NeedCoinCount, QVUnitCount(Price(201, C.Level)));
		const int32 Toasts = CountToasts();
		ASSERT_TRUE(Detail->btn_LevelUp->btn_Button->Press());
		Harness.AdvanceSeconds(1.5);
		EXPECT_EQ(Skill(201)->GetSkillLevel(), C.Expected);
		EXPECT_EQ(CountToasts(), Toasts + 1) << "one report while the finger rests";
		Detail->btn_LevelUp->btn_Button->Release();
		Harness.RunFrames(1);
		EXPECT_EQ(CountToasts(), Toasts + 1) << "the finger leaving adds no second report";
		EXPECT_EQ(Skill(201)->GetSkillLevel(), C.Expected);
		EXPECT_EQ(Detail->WS_SkillBox_Detail->txt_Level->GetText().ToString(), FString::Printf(TEXT("Lv.%d"), C.Expected));
		if (C.Expected == 10)
		{
			EXPECT_FALSE(Detail->btn_LevelUp->GetIsEnabled());
		}
		Detail->Close(true);
		Harness.RunFrames(1);
	}
}

// The fixed skill can be levelled but not equipped; an owned skill's equip button opens the hot-key
// popup; the MP and cool-time lines; previous and next stop at the ends of the order.
TEST_F(FSkillDetailTest, EquipPreviousAndNext)
{
	Own(201, 1, 3);
	Own(202, 1, 3);
	UCtrl_BSkill* Skills = Client()->CtrlBSkill;
	const TArray<UData_BSkill*> Order = Skills->GetDataBSkills(true);
	ASSERT_GE(Order.Num(), 2);
	UWL_BSkillDetail* Detail = OpenDetail(Order[0]);
	ASSERT_NE(Detail, nullptr);
	EXPECT_EQ(Detail->btn_PrevSkill->GetVisibility(), Collapsed) << "the first of the order";
	EXPECT_EQ(Detail->btn_NextSkill->GetVisibility(), Visible);
	Detail->PrevSkillBtn_Clicked();
	EXPECT_EQ(Detail->Data_BSkill.Get(), Order[0]);
	Detail->NextSkillBtn_Clicked();
	EXPECT_EQ(Detail->Data_BSkill.Get(), Order[1]);
	Detail->SetBSkillInfo(Order.Last(), nullptr);
	EXPECT_EQ(Detail->btn_NextSkill->GetVisibility(), Collapsed) << "the last of the order";
	Detail->NextSkillBtn_Clicked();
	EXPECT_EQ(Detail->Data_BSkill.Get(), Order.Last());

	Detail->SetBSkillInfo(Skill(201), nullptr);
	EXPECT_TRUE(Detail->btn_Equip->bEnabled);
	EXPECT_EQ(Detail->txt_MpInfo->GetVisibility(), Visible);
	EXPECT_EQ(Detail->txt_MpInfo->GetText().ToString(),
		FString::Printf(TEXT("MP %d"), UQVPlayerDataManager::Calcul_SkillUseMp(Skill(201)->GetBSkillTable(0), 3)));
	Detail->EquipBtn_Clicked(0);
	Harness.RunFrames(1);
	EXPECT_NE(UWL_SetSkillHotKeyPopup::Get(), nullptr);
	UWL_SetSkillHotKeyPopup::Get()->Close(true);
	Harness.RunFrames(1);

	if (UData_BSkill* Fixed = Skills->FindBSkill(11))
	{
		Own(11, 1, 1);
		Detail->SetBSkillInfo(Fixed, nullptr);
		EXPECT_FALSE(Detail->btn_Equip->bEnabled) << "the fixed skill stays in slot 8";
	}
}

// A popup open on a passive and reused for an active skill shows the active skill; neither setter
// clears the other record, so a passive set after that still leaves the active skill shown.
TEST_F(FSkillDetailTest, AReusedPopupKeepsBothRecordsAndTheActiveSkillWins)
{
	Own(201, 1, 3);
	UData_Passive* Power = Client()->CtrlPassive->GetDataPassiveAll(true)[0];
	ASSERT_NE(Power, nullptr);
	UWL_BSkillDetail* Detail = Cast<UWL_BSkillDetail>(UI()->MakeDefaultWidget(UWL_BSkillDetail::GetResourcePath(), nullptr, 0));
	ASSERT_NE(Detail, nullptr);
	Detail->SetPassiveInfo(Power, nullptr);
	EXPECT_EQ(Detail->txt_MpInfo->GetVisibility(), Collapsed);
	EXPECT_EQ(Detail->btn_Equip->GetVisibility(), Collapsed);
	UWL_BSkillDetail* Again = Cast<UWL_BSkillDetail>(UI()->MakeDefaultWidget(UWL_BSkillDetail::GetResourcePath(), nullptr, 0));
	EXPECT_EQ(Again, Detail) << "the open popup is reused";
	Again->SetBSkillInfo(Skill(201), nullptr);
	EXPECT_EQ(Again->Data_Passive.Get(), Power) << "not touched";
	EXPECT_EQ(Again->WS_SkillBox_Detail->txt_SkillName->GetText().ToString(), UStringMgr::GetSkillName(201).ToString());
	Again->SetPassiveInfo(Power, nullptr);
	EXPECT_EQ(Again->Data_BSkill.Get(), Skill(201)) << "not touched";
	EXPECT_EQ(Again->WS_SkillBox_Detail->txt_SkillName->GetText().ToString(), UStringMgr::GetSkillName(201).ToString()) << "the active skill wins";
	EXPECT_EQ(FWidgetViewport::Get().GetZOrder(Again), 20);
}
