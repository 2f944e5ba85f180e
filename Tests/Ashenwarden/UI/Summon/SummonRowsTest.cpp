// The store's summon rows, the store's summon tab and the chance popup on the summon fixture: the
// buttons of each family, the level bar's cases, the ad button's cool time and refresh, an ad that
// fails or is skipped by the ad removal, the switches kept in step with the run screen, the rows
// the store lists, and the chance popup's level steps and texts.
#include "SummonTestFixture.h"

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Table/SummonTables.h"
#include "Ashenwarden/UI/HUD/QuestGuideDepth.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Kit/WS_CheckBar.h"
#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"
#include "Ashenwarden/UI/Store/WL_Store.h"
#include "Ashenwarden/UI/Summon/WL_SummonChanceExp.h"
#include "Ashenwarden/UI/Summon/WS_btnPrize_Summon.h"
#include "Ashenwarden/UI/UICommonDef.h"

namespace
{
	// Adds to the summon fixture a row bound to one family and a reading of the server clock. The
	// tests write the player's record first, bind or update the row, and then read the row's
	// widgets, because the row takes its texts and gauges from the record at that moment.
	class FSummonRowTest : public FSummonTest
	{
	protected:
		// Gives the row its family through the same call a list view makes for its entries, so the
		// tests cover the binding path the store uses. Returns null if the widget is not created
		// or is of another class.
		UWS_btnPrize_Summon* MakeRow(ESummonItemKind Kind)
		{
			UWS_btnPrize_Summon* Row = Cast<UWS_btnPrize_Summon>(MakeKit(UWS_btnPrize_Summon::ResourcePath));
			if (Row)
			{
				Row->NativeOnListItemObjectSet(Family(Kind));
			}
			return Row;
		}
		// Cool-time ends are built from the server's clock, so the tests don't depend on the local
		// one.
		static FDateTime Now() { return TQVServices<IQVGameServices>::Get().GetServerTime(); }
	};
}

TEST_F(FSummonRowTest, EachFamilysRowShowsItsButtonsGaugesAndLevel)
{
	struct FCase
	{
		ESummonItemKind Kind;
		int32 Buttons;
		bool bAdButton;
		bool bGauges;
		int32 GuideDepth;
		EGuideQuestKind Guide;
	};
	// GuideDepth says which of the two guide pointers carries the family's quest kind. The four
	// equipment families use the second and have an ad button and gauges; soul and artifact use
	// the first and have neither.
	const FCase Cases[] = {
		{ESummonItemKind::Weapon, 4, true, true, 2, EGuideQuestKind::Summon_Weapon},
		{ESummonItemKind::Accessory, 4, true, true, 2, EGuideQuestKind::Summon_Accessory},
		{ESummonItemKind::Glove, 4, true, true, 2, EGuideQuestKind::Summon_Glove},
		{ESummonItemKind::Belt, 4, true, true, 2, EGuideQuestKind::Summon_Belt},
		{ESummonItemKind::Soul, 3, false, false, 1, EGuideQuestKind::Summon_Soul},
		{ESummonItemKind::Artifact, 3, false, false, 1, EGuideQuestKind::Summon_Artifact},
	};
	// One entry handed every family in turn, as a list reuses it.
	UWS_btnPrize_Summon* Reused = MakeRow(ESummonItemKind::Weapon);
	ASSERT_NE(Reused, nullptr);
	for (const FCase& Case : Cases)
	{
		// Binding again has to clear what the family before left behind. Going from Belt to Soul,
		// the kind moves from the second pointer to the first, so the second must end up empty.
		Reused->NativeOnListItemObjectSet(Family(Case.Kind));
		const TArray<EGuideQuestKind> Guide = {Case.Guide};
		EXPECT_EQ(Reused->WS_QuestGuideDepth1->Kinds, Case.GuideDepth == 1 ? Guide : TArray<EGuideQuestKind>()) << int32(Case.Kind);
		EXPECT_EQ(Reused->WS_QuestGuideDepth2->Kinds, Case.GuideDepth == 2 ? Guide : TArray<EGuideQuestKind>()) << int32(Case.Kind);
	}
	// The class family leaves both pointers as they were.
	Reused->NativeOnListItemObjectSet(Family(ESummonItemKind::Class));
	// Artifact was the last family bound in the loop, so its kind is the one still standing here.
	// Changing the order of the cases changes this expectation.
	EXPECT_EQ(Reused->WS_QuestGuideDepth1->Kinds, TArray<EGuideQuestKind>({EGuideQuestKind::Summon_Artifact}));
	EXPECT_TRUE(Reused->WS_QuestGuideDepth2->Kinds.IsEmpty());
	for (const FCase& Case : Cases)
	{
		// A fresh row for each family, so nothing checked below can be left over from another one.
		UWS_btnPrize_Summon* Row = MakeRow(Case.Kind);
		ASSERT_NE(Row, nullptr);
		const FString Name = EnumToString(Case.Kind);
		int32 Shown = 0;
		for (const UWS_BtnTypeB* Button : Row->SummonBtn_List)
		{
			Shown += Button->GetVisibility() == ESlateVisibility::SelfHitTestInvisible ? 1 : 0;
		}
		EXPECT_EQ(Shown, Case.Buttons) << *Name;
		// Index 3 is the fourth button. Hidden, unlike Collapsed, keeps its space in the layout,
		// so the three buttons of soul and artifact stay where they are.
		EXPECT_EQ(Row->SummonBtn_List[3]->GetVisibility(), Case.Buttons == 4 ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Hidden);
		EXPECT_EQ(Row->SummonBtn_List[0]->SelectColor, Case.bAdButton ? EMenuColor::Yellow : EMenuColor::SkyBlue) << *Name;
		EXPECT_EQ(Row->SummonBtn_List[0]->UseCurrentCoin_, Case.bAdButton) << *Name << ": the ad button shows the tickets held";
		EXPECT_EQ(Row->overlay_Bottom->IsVisible(), Case.bGauges) << *Name;
		EXPECT_EQ(Row->Overlay_ProgBar->IsVisible(), Case.bGauges) << *Name;
		EXPECT_EQ(Row->txt_Level->IsVisible(), Case.bGauges) << *Name;
		EXPECT_EQ(Row->ws_IconIndicate_Ad->IsVisible(), Case.bAdButton) << *Name;
		EXPECT_FALSE(Row->txt_Title->GetText().IsEmpty()) << *Name;
	}
}

TEST_F(FSummonRowTest, TheLevelBarFillsWithinTheLevelAndShowsMaxAtTheTop)
{
	UData_SummonPrize* Weapon = Family(ESummonItemKind::Weapon);
	struct FCase
	{
		int64 Count;
		bool bTop;
	};
	for (const FCase& Case : {FCase{0, false}, FCase{150, false}, FCase{299, false}, FCase{2000000000, true}})
	{
		// The count must be stored before the row is made, since binding fills the level bar from
		// it.
		Record().ContentInfo_.WeaponSummonCount = Case.Count;
		UWS_btnPrize_Summon* Row = MakeRow(ESummonItemKind::Weapon);
		ASSERT_NE(Row, nullptr);
		const int32 Level = Weapon->GetSummonLevel();
		const int64 Low = Weapon->GetCount_Per_SummonLevel(Level);
		const int64 High = Weapon->GetCount_Per_SummonLevel(Level + 1);
		// Proves that each count lands where the case says: below the top the next threshold is
		// higher, at the top it is not. It also keeps the division further down from having a zero
		// divisor.
		ASSERT_EQ(High > Low, !Case.bTop) << Case.Count;
		if (Case.bTop)
		{
			EXPECT_FLOAT_EQ(Row->bar_Exp->GetPercent(), 1.f);
			EXPECT_EQ(Row->txt_Level->GetText().ToString(), FString("Summon Lv.MAX"));
			continue;
		}
		// The level counts from zero and the text from one, so level 0 reads "Summon Lv.1".
		EXPECT_EQ(Row->txt_Level->GetText().ToString(), FString::Printf(TEXT("Summon Lv.%d"), Level + 1)) << Case.Count;
		// Both numbers are relative to the current level, not totals. With thresholds of 100 and
		// 300, a count of 150 would read "50/200" and fill a quarter of the bar.
		EXPECT_EQ(Row->txt_Exp->GetText().ToString(), FString::Printf(TEXT("%lld/%lld"), static_cast<long long>(Case.Count - Low),
			static_cast<long long>(High - Low))) << Case.Count;
		EXPECT_FLOAT_EQ(Row->bar_Exp->GetPercent(), float(double(Case.Count - Low) / double(High - Low))) << Case.Count;
	}
}

TEST_F(FSummonRowTest, AnAdSummonWaitsForTheAdAndTheRowShowsTheServersCoolTime)
{
	// Three ad summons are held, so a refusal later in the test can't come from running out of
	// them.
	Record().PlayerInfo_.Money.SetMoney(EMoneyKind::AD_SUMMON_WEAPON, QVUnitCount(int64(3)));
	UWS_btnPrize_Summon* Row = MakeRow(ESummonItemKind::Weapon);
	UWS_btnPrize_Summon* Other = MakeRow(ESummonItemKind::Accessory);

	// No ad can be shown here: the message (the ad's answer comes a frame later), no screen, no cool time.
	Row->SummonButton_Clicked(0, ESummonKind::WEAPON_AD);
	Harness.RunFrames(2);
	ASSERT_FALSE(UI()->GetToasts().IsEmpty());
	EXPECT_EQ(UI()->GetToasts().Last().Text, FString("The ad could not be loaded."));
	EXPECT_FALSE(UI()->GetPopupWidgetByName(FName(TEXT("WL_SummonEquip"))));
	// An ad that fails must not cost the player the wait, so the button stays out of its cool
	// time.
	EXPECT_FALSE(Row->SummonBtn_List[0]->IsCoolTimeState());

	// With the ad removal the summon runs at once; the server's answer stores the cool-time end.
	Record().PlayerInfo_.Money.SetMoney(EMoneyKind::REMOVE_AD, QVUnitCount(int64(1)));
	Row->SummonButton_Clicked(0, ESummonKind::WEAPON_AD);
	UWL_SummonEquip* Screen = Cast<UWL_SummonEquip>(UI()->GetPopupWidgetByName(FName(TEXT("WL_SummonEquip"))));
	ASSERT_NE(Screen, nullptr);
	EXPECT_TRUE(Proxy->SentJson.Last().Contains(FString::Printf(TEXT("\"summon_kind\": \"%d\""), int32(ESummonKind::WEAPON_AD))));
	const FDateTime End = Now() + FTimespan::FromSeconds(600.0);
	ASSERT_TRUE(Proxy->Answer(FString::Printf(TEXT(R"({"errors": 0, "kind": 1, "ad_summon_end_cool_time": "%s", "results": "1001:10"})"), *End.ToHttpDate())));
	// The answer leaves the kind to refresh with the UI, where it waits until the row owning that
	// button takes it.
	EXPECT_EQ(UI()->Summon_GetKind_RefreshButton(), ESummonKind::WEAPON_AD);

	// The accessory row leaves the refresh to the weapon row, which takes the stored end.
	Other->Update_Data();
	EXPECT_EQ(UI()->Summon_GetKind_RefreshButton(), ESummonKind::WEAPON_AD);
	Row->Update_Data();
	// Taking the refresh clears it, so it is used once.
	EXPECT_EQ(UI()->Summon_GetKind_RefreshButton(), ESummonKind::None);
	EXPECT_TRUE(Row->SummonBtn_List[0]->IsCoolTimeState());
	FDateTime Stored(0);
	// An HTTP date holds whole seconds only. The expected end is therefore read back from the same
	// text the answer carried; End itself may have a fraction of a second that the stored value
	// lost.
	ASSERT_TRUE(FDateTime::ParseHttpDate(End.ToHttpDate(), Stored));
	EXPECT_EQ(Family(ESummonItemKind::Weapon)->GetADSummonEndTime(), Stored) << "the row writes no end of its own";
	FTimespan Remain;
	Row->GetRemainCoolTime(Remain);
	// Ten seconds of slack cover the lost fraction and the time the test has run since End was
	// computed.
	EXPECT_GT(Remain.GetTotalSeconds(), 590.0);

	// Pressed again inside the cool time, with 3 ad summons held: refused with its own message (not
	// a shortage of ad summons), nothing sent.
	const int32 Sent = Proxy->Sent.Num();
	const int32 Toasts = UI()->GetToasts().Num();
	// Goes through the button itself and not the row's handler, so the refusal is checked on the
	// path a player's press takes.
	ASSERT_TRUE(Row->SummonBtn_List[0]->btn_Button->Click());
	EXPECT_EQ(Proxy->Sent.Num(), Sent);
	ASSERT_EQ(UI()->GetToasts().Num(), Toasts + 1);
	EXPECT_EQ(UI()->GetToasts().Last().Text, FString("The next ad summon is not ready yet."));
}

TEST_F(FSummonRowTest, APaidButtonOpensTheRunScreenAndTheSwitchesStayInStep)
{
	UData_SummonPrize* Weapon = Family(ESummonItemKind::Weapon);
	// The switches toggle when clicked, so both start from a known off state.
	Weapon->SetFlag_FastSummon(false);
	Weapon->SetFlag_AutoSummon(false);
	UWS_btnPrize_Summon* Row = MakeRow(ESummonItemKind::Weapon);
	// Index 0 is the ad button on this row, so the first paid button is index 1.
	Row->SummonBtn_List[1]->btn_Button->Click();
	UWL_SummonEquip* Screen = Cast<UWL_SummonEquip>(UI()->GetPopupWidgetByName(FName(TEXT("WL_SummonEquip"))));
	ASSERT_NE(Screen, nullptr);
	EXPECT_EQ(Screen->SummonKind_, ESummonKind::WEAPON_30);
	ASSERT_TRUE(AnswerSummon(ESummonItemKind::Weapon, "1001:30"));
	Screen->ws_Check_AutoSummon->Button_Clicked();
	EXPECT_TRUE(Row->ws_Check_AutoSummon->GetCheckFlag()) << "the row follows the run screen's switch";
	// The other direction: a switch pressed on the row has to reach the family's stored flag.
	Row->ws_Check_FastSummon->Button_Clicked();
	EXPECT_TRUE(Weapon->GetFlag_FastSummon());

	// Too few sapphires: the message, no second run.
	SetSapphires(10);
	const int32 Sent = Proxy->Sent.Num();
	Row->SummonButton_Clicked(1, ESummonKind::WEAPON_30);
	// The run screen from the first summon has not been closed, so the unchanged number of
	// requests is what shows that no second run began.
	EXPECT_EQ(Proxy->Sent.Num(), Sent);
	EXPECT_EQ(UI()->GetToasts().Last().Text, FString("Not enough currency."));
}

TEST_F(FSummonRowTest, TheStoresSummonTabListsTheOpenFamiliesInOrder)
{
	// The tab cursor is static and outlives the test. It is set before the store is made, which
	// opens on that tab, and put back at the end so that later tests start from the first tab.
	UUICommonDef::SetTapCursor(EMainMenuName::Store, 0);
	UWL_Store* Store = Cast<UWL_Store>(UI()->MakeDefaultWidget(UWL_Store::ResourcePath, nullptr, 0));
	ASSERT_NE(Store, nullptr);
	Harness.RunFrames(2);
	EXPECT_EQ(Store->TabSelect_, 0);
	TArray<ESummonItemKind> Kinds;
	for (UObject* Item : Store->ListView_Summon->GetListItems())
	{
		Kinds.Add(Cast<UData_SummonPrize>(Item)->Select_SummonItemKind_);
	}
	const TArray<ESummonItemKind> Expected = {ESummonItemKind::Weapon, ESummonItemKind::Accessory, ESummonItemKind::Soul,
		ESummonItemKind::Artifact, ESummonItemKind::Glove, ESummonItemKind::Belt};
	// Array equality compares positions too, so this fixes the order of the list as well as its
	// members. The class family is not among them.
	EXPECT_EQ(Kinds, Expected);
	// The tab already shown is not set again; another one moves the cursor.
	Store->ButtonTab1_Clicked();
	EXPECT_EQ(Store->TabSelect_, 1);
	EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Store), 1);
	Store->ButtonTab0_Clicked();
	EXPECT_EQ(Store->WidgetSwitcher_0->GetActiveWidgetIndex(), 0);
	Store->Close(true);
	UUICommonDef::SetTapCursor(EMainMenuName::Store, 0);
}

TEST_F(FSummonRowTest, TheChancePopupStepsThroughTheLevelsOfItsFamily)
{
	UWS_btnPrize_Summon* Row = MakeRow(ESummonItemKind::Weapon);
	Row->SummonChance_Help_Btn_Click();
	UWL_SummonChanceExp* Popup = Cast<UWL_SummonChanceExp>(UI()->GetPopupWidgetByName(FName(TEXT("WL_SummonChanceExp"))));
	ASSERT_NE(Popup, nullptr);
	EXPECT_EQ(Popup->Level_, Family(ESummonItemKind::Weapon)->GetSummonLevel() + 1) << "opened at the level being filled";
	ASSERT_NE(Popup->Chances_, nullptr);
	// The number of rows serves below as the last level, which relies on the table numbering its
	// levels from 1 without gaps.
	const int32 Levels = Popup->Chances_->Num();
	const FSummonChanceRow* First = Popup->Chances_->Find(1);
	ASSERT_NE(First, nullptr);

	Popup->SetState(ESummonChanceExpState::Weapon, 1);
	// The first entry of a level's chances belongs to the D text, shown with two decimals: 12.5
	// reads "12.50%".
	EXPECT_EQ(Popup->TextChance_D->GetText().ToString(), FString::Printf(TEXT("%0.2f%%"), double(First->Level[0])));
	Popup->Button_Pre_Clicked();
	EXPECT_EQ(Popup->Level_, 1) << "not below the first level";
	Popup->SetState(ESummonChanceExpState::Weapon, Levels);
	Popup->Button_Next_Clicked();
	EXPECT_EQ(Popup->Level_, Levels) << "not past the last level";
	// A level without a row keeps the texts shown.
	const FString Shown = Popup->TextChance_SS->GetText().ToString();
	// Five past the last level is a number the table has no row for.
	Popup->SetState(ESummonChanceExpState::Weapon, Levels + 5);
	EXPECT_EQ(Popup->TextChance_SS->GetText().ToString(), Shown);
	// Souls hide the grade and level rows.
	Popup->SetState(ESummonChanceExpState::Soul, 1);
	EXPECT_FALSE(Popup->HorizontalBox_Grade->IsVisible());
	EXPECT_FALSE(Popup->HorizontalBox_Level->IsVisible());
	Popup->ButtonOK_Clicked();
	EXPECT_FALSE(UI()->GetPopupWidgetByName(FName(TEXT("WL_SummonChanceExp"))));
}
