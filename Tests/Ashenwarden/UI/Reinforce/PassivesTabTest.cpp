// The passives tab on the game's layouts and sample passives: the step buttons and the kept step,
// the reset button's threshold, the rows' level-up by steps and their one report per hold, the
// detail popup's passive price, the "Refund" reader, and the reset's two requests on the
// recording proxy (the sapphires spent only when the reset is answered).
#include "Ashenwarden/UI/Reinforce/SkillScreensTestFixture.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Server/ServerTypes.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Reinforce/WS_PassiveList.h"
#include "Ashenwarden/UI/Reinforce/WS_SkillLearn.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Engine/Json/JsonObject.h"

namespace
{
	constexpr int32 SkillPointItem = 6004;
	constexpr int32 SapphireItem = 6001;

	class FPassivesTabTest : public FSkillScreensTest
	{
	protected:
		UWS_PassiveList* OpenPassivesTab()
		{
			Record().PlayerInfo_.Money.Level = 30;  // the passive content
			UWL_Reinforce* Menu = OpenMenuOn(2);
			return Menu ? Menu->WS_PassiveList.Get() : nullptr;
		}
		// Every passive of the player-skill table at the level.
		void SetPassiveLevels(int32 Each)
		{
			for (const auto& Pair : Client()->CtrlPassive->GetMap())
			{
				Own(Pair.Key, 1, Each);
			}
		}
		UWS_PassiveListBar* RowOf(const UWS_PassiveList* Page, int32 Id)
		{
			return Page->ListView_Passive->GetEntryWidgetFromItem<UWS_PassiveListBar>(Passive(Id));
		}
		static TSharedPtr<FJsonObject> Answer(const TCHAR* Refund)
		{
			TSharedPtr<FJsonObject> Json = MakeShared<FJsonObject>();
			if (Refund)
			{
				Json->SetStringField(TEXT("Refund"), Refund);
			}
			return Json;
		}
	};
}

// The first opening selects x1; a step chosen is kept across openings; a stored step other than 10
// or 50 is used as 1.
TEST_F(FPassivesTabTest, TheStepIsKeptAcrossOpenings)
{
	const struct
	{
		const char* Name;
		int32 Stored;
		int32 Step;
		int32 Selected;  // index of the tinted button
	} Cases[] = {{"1", 1, 1, 0}, {"50 kept", 50, 50, 2}, {"10 kept", 10, 10, 1}, {"7 reads 1", 7, 1, 0}};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		UUICommonDef::SetAddPassiveLevel(C.Stored);
		UWS_PassiveList* Page = OpenPassivesTab();
		ASSERT_NE(Page, nullptr);
		EXPECT_EQ(UUICommonDef::GetAddPassiveLevel(), C.Step);
		const UWS_BtnTypeA* Buttons[] = {Page->ws_BtnTypeA_x1, Page->ws_BtnTypeA_x10, Page->ws_BtnTypeA_x50};
		for (int32 Index = 0; Index < 3; ++Index)
		{
			EXPECT_EQ(Buttons[Index]->img_Back->ColorAndOpacity,
				UUICommonDef::GetMenuColor(Index == C.Selected ? Buttons[Index]->SelectColor : EMenuColor::Gray)) << Index;
		}
		CloseMenu();
	}
	UWS_PassiveList* Page = OpenPassivesTab();
	ASSERT_NE(Page, nullptr);
	Page->SetButtonCursor(2);
	EXPECT_EQ(UUICommonDef::GetAddPassiveLevel(), 50);
}

// The reset is offered once the passive levels add up to more than 499.
TEST_F(FPassivesTabTest, TheResetIsOfferedFromALevelSumOf500)
{
	const int32 Passives = Client()->CtrlPassive->GetMap().Num();
	ASSERT_GT(Passives, 0);
	const struct
	{
		int64 Sum;
		bool bEnabled;
	} Cases[] = {{0, false}, {499, false}, {500, true}};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Sum);
		Record().SkillInfos_.Reset();
		int64 Left = C.Sum;
		int32 Index = 0;
		for (const auto& Pair : Client()->CtrlPassive->GetMap())
		{
			const int64 Level = ++Index == Passives ? Left : Left / 2;
			Own(Pair.Key, 1, int32(Level));
			Left -= Level;
		}
		ASSERT_EQ(Player()->Common_GetSumLevel(EEquipType::Passive), C.Sum);
		UWS_PassiveList* Page = OpenPassivesTab();
		ASSERT_NE(Page, nullptr);
		EXPECT_EQ(Page->WS_BtnTypeResetStat->GetIsEnabled(), C.bEnabled);
		EXPECT_EQ(Page->WS_BtnTypeResetStat->txt_vNeedCoinCount->GetText().ToString(), FString("100000"));
		CloseMenu();
	}
}

// "Refund" entries: whole numbers, known items and counts above 0 only; empty entries ignored.
TEST_F(FPassivesTabTest, TheRefundReaderTakesOnlyWholeKnownEntries)
{
	const struct
	{
		const char* Text;
		TArray<TArray<int64>> Items;  // {id, count}
	} Cases[] = {
		{"", {}},
		{"6004:120,6001:5", {{6004, 120}, {6001, 5}}},
		{"6004:120,,6001:5,", {{6004, 120}, {6001, 5}}},
		{"6004:0,6004:-3,6004", {}},
		{"6004:12x,x6004:1,6004:1:2, 6004:1", {}},
		{"999999:5,6004:2147483648", {{6004, 2147483648}}},
		{"4294973300:1", {}},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Text);
		TArray<TArray<int64>> Read;
		for (const FItemCount& Item : UWS_PassiveList::ReadRefund(FString(C.Text)))
		{
			Read.Add({Item.ItemID, Item.Count.ToInt64()});
		}
		EXPECT_EQ(Read, C.Items);
	}
}

// The reset on the recording proxy: the idle sync goes first, then the reset; the sapphires are
// spent, the passives cleared and the refund granted and shown only when the reset is answered; a
// refused reset changes nothing; a press while a reset is on its way sends nothing.
TEST_F(FPassivesTabTest, TheResetSendsTheSyncThenTheResetAndPaysOnItsAnswer)
{
	UQVTestRecordingProxy* Proxy = Harness.GetProxy();
	ASSERT_NE(Proxy, nullptr);
	SetPassiveLevels(200);
	SetMoney(EMoneyKind::SAPPHIRE, 150000);
	SetMoney(EMoneyKind::SKILL_POINT, 0);
	UWS_PassiveList* Page = OpenPassivesTab();
	ASSERT_NE(Page, nullptr);
	ASSERT_TRUE(Page->WS_BtnTypeResetStat->GetIsEnabled());

	Page->OnResetStat(0);
	ASSERT_EQ(Proxy->CountSent(int32(EServerAction::IdleSync)), 1);
	EXPECT_TRUE(Page->IsResetPending());
	Page->OnResetStat(0);
	EXPECT_EQ(Proxy->CountSent(int32(EServerAction::IdleSync)), 1) << "a reset on its way";

	// A refused reset: nothing spent, nothing cleared.
	Page->resp_IdleSync(0, Answer(nullptr));
	ASSERT_EQ(Proxy->CountSent(int32(EServerAction::ResetStat)), 1);
	EXPECT_EQ(Money(EMoneyKind::SAPPHIRE), 150000) << "nothing spent before the answer";
	Page->resp_ResetStat(1, Answer(TEXT("6004:120")));
	EXPECT_EQ(Money(EMoneyKind::SAPPHIRE), 150000);
	EXPECT_EQ(Player()->Common_GetSumLevel(EEquipType::Passive), 200 * Client()->CtrlPassive->GetMap().Num());
	EXPECT_FALSE(Page->IsResetPending());

	// Answered: spent, cleared, the refund granted and shown in one popup; the button disabled.
	Page->OnResetStat(0);
	Page->resp_IdleSync(0, Answer(nullptr));
	ASSERT_EQ(Proxy->CountSent(int32(EServerAction::ResetStat)), 2);
	const int32 Popups = Client()->CtrlActionReward->Opened.Num();
	Page->resp_ResetStat(0, Answer(TEXT("6004:120,6001:5,bad")));
	EXPECT_EQ(Money(EMoneyKind::SAPPHIRE), 150000 - 100000 + 5);
	EXPECT_EQ(Money(EMoneyKind::SKILL_POINT), 120);
	EXPECT_EQ(Player()->Common_GetSumLevel(EEquipType::Passive), 0);
	EXPECT_FALSE(Page->WS_BtnTypeResetStat->GetIsEnabled());
	ASSERT_EQ(Client()->CtrlActionReward->Opened.Num(), Popups + 1);
	EXPECT_EQ(Client()->CtrlActionReward->GetRewardItems().Num(), 2);

	// Sapphires short when the sync comes back: no reset is sent.
	SetPassiveLevels(200);
	SetMoney(EMoneyKind::SAPPHIRE, 99999);
	Page->OnResetStat(0);
	Page->resp_IdleSync(0, Answer(nullptr));
	EXPECT_EQ(Proxy->CountSent(int32(EServerAction::ResetStat)), 2);
	EXPECT_FALSE(Page->IsResetPending());
}

// A row raises its passive by the step only when the skill points cover a whole step; one release
// reports the hold once, a release with nothing raised reports nothing.
TEST_F(FPassivesTabTest, RowsLevelUpByWholeStepsAndReportAtTheRelease)
{
	const int32 Id = Client()->CtrlPassive->GetDataPassiveAll(true)[0]->GetSkillID();
	Own(Id, 1, 1);
	const struct
	{
		const char* Name;
		int32 Step;
		int64 Points;
		int32 Expected;  // level after one press
		int32 Count;  // AddLevelCount_
	} Cases[] = {
		{"step 1", 1, 1000, 2, 1},
		{"step 50 with 30 points: nothing", 50, 30, 1, 0},
		{"step 10", 10, 1000, 11, 1},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		Record().SkillInfos_.Find(Id)->Level = 1;
		UUICommonDef::SetAddPassiveLevel(C.Step);
		SetMoney(EMoneyKind::SKILL_POINT, C.Points);
		UWS_PassiveList* Page = OpenPassivesTab();
		ASSERT_NE(Page, nullptr);
		Harness.RunFrames(1);
		UWS_PassiveListBar* Row = RowOf(Page, Id);
		ASSERT_NE(Row, nullptr);
		Row->AddLevelup(0);
		EXPECT_EQ(Passive(Id)->GetSkillLevel(), C.Expected);
		EXPECT_EQ(Row->AddLevelCount_, C.Count);
		Row->AddLevelupEnd(0);
		EXPECT_EQ(Row->AddLevelCount_, 0);
		EXPECT_EQ(Row->txt_Level->GetText().ToString(), Passive(Id)->GetFTextLevel().ToString());
		CloseMenu();
	}
}

// The detail popup prices a passive's level-up at one level's price times min(step, levels left),
// and shows no MP, cool-time or equip line for it.
TEST_F(FPassivesTabTest, TheDetailPricesAPassiveByTheLevelsLeft)
{
	UData_Passive* Shown = Client()->CtrlPassive->GetDataPassiveAll(true)[0];
	const int32 Id = Shown->GetSkillID();
	const struct
	{
		int32 Level;
		int32 Step;
		int64 Levels;
	} Cases[] = {{1, 1, 1}, {1, 10, 10}, {1, 50, 0}, {0, 50, 1}};
	for (const auto& C : Cases)
	{
		Own(Id, 1, C.Level == 0 ? Shown->GetMaxLevel() - 1 : C.Level);
		SCOPED_TRACE(C.Level);
		UUICommonDef::SetAddPassiveLevel(C.Step);
		UWL_BSkillDetail* Detail = Cast<UWL_BSkillDetail>(UI()->MakeDefaultWidget(UWL_BSkillDetail::GetResourcePath(), nullptr, 0));
		ASSERT_NE(Detail, nullptr);
		Detail->SetPassiveInfo(Shown, nullptr);
		const int64 Left = Shown->GetMaxLevel() - Shown->GetSkillLevel();
		const int64 Levels = C.Levels == 0 ? FMath::Min<int64>(C.Step, Left) : C.Levels;
		EXPECT_EQ(Detail->btn_LevelUp->NeedCoinCount, QVUnitCount(int64(Player()->Passive_GetLevelUpCost(Id)) * Levels));
		EXPECT_EQ(Detail->txt_MpInfo->GetVisibility(), ESlateVisibility::Collapsed);
		EXPECT_EQ(Detail->txt_CoolTimeInfo->GetVisibility(), ESlateVisibility::Collapsed);
		EXPECT_EQ(Detail->btn_Equip->GetVisibility(), ESlateVisibility::Collapsed);
		Detail->Close(true);
		Harness.RunFrames(1);
	}
}

// A passive is learned in the detail popup for the awakening stones of its first awaken row: with
// them held the learn button is enabled and a press learns it (the awaken page follows); short of
// them the button shows disabled and a press changes nothing.
TEST_F(FPassivesTabTest, APassiveIsLearnedInTheDetailForItsStones)
{
	Record().PlayerInfo_.Money.Level = 31;
	UData_Passive* Shown = Client()->CtrlPassive->GetDataPassiveAll(true)[0];
	const int32 Id = Shown->GetSkillID();
	const FSkillRow* First = Shown->GetSkillTable(1);
	ASSERT_NE(First, nullptr);
	int64 Price = 0;
	for (const FUpgradeNeedItem& Need : First->AwakenItems)
	{
		ASSERT_EQ(Need.ItemID, Stone) << "the first row asks only for stones";
		Price += Need.Count;
	}
	const struct
	{
		const char* Name;
		int64 Stones;
		bool bEnabled;
		int32 AwakenLevel;  // after a press
	} Cases[] = {{"stones short", Price - 1, false, 0}, {"stones held", Price, true, 1}};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		Record().SkillInfos_.Remove(Id);
		SetMoney(EMoneyKind::AWAKENING_STONE, C.Stones);
		UWL_BSkillDetail* Detail = Cast<UWL_BSkillDetail>(UI()->MakeDefaultWidget(UWL_BSkillDetail::GetResourcePath(), nullptr, 0));
		ASSERT_NE(Detail, nullptr);
		Detail->SetPassiveInfo(Shown, nullptr);
		EXPECT_EQ(Detail->WidgetSwitcher_0->GetActiveWidgetIndex(), 1);
		EXPECT_EQ(Detail->WS_SkillLearn->btn_Learn->GetVisibility(), ESlateVisibility::Visible);
		EXPECT_EQ(Detail->WS_SkillLearn->btn_Learn->bEnabled, C.bEnabled);
		Detail->WS_SkillLearn->btn_Learn->Button_OnClicked();
		EXPECT_EQ(Shown->GetSkillAwakenLevel(), C.AwakenLevel);
		EXPECT_EQ(Money(EMoneyKind::AWAKENING_STONE), C.AwakenLevel == 1 ? 0 : C.Stones);
		EXPECT_EQ(Detail->WidgetSwitcher_0->GetActiveWidgetIndex(), C.AwakenLevel == 1 ? 0 : 1);
		Detail->Close(true);
		Harness.RunFrames(1);
	}
}
