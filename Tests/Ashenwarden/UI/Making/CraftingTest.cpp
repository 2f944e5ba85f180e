// The bag's crafting page: the material box's count and shade, the rune recipes listed (a held
// rune's recipe left out), the sub-tab marks, the rows' materials and make button (what reaches
// the idle sync, and nothing while one is queued), the material source popup (reused by name,
// its stage list, entering a stage and buying the booty with sapphires).
#include "Ashenwarden/UI/Bag/BagTestFixture.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/UI/Controller/Ctrl_Making.h"
#include "Ashenwarden/UI/Controller/Data_Portal.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/Making/WL_CraftItemDetail.h"
#include "Ashenwarden/UI/Making/WS_ItemViewBox.h"
#include "Ashenwarden/UI/Making/WS_Making.h"
#include "Ashenwarden/UI/Making/WS_MakingListBar.h"
#include "Ashenwarden/UI/Making/WS_MakingListBar2.h"

// Records the requests; with bHoldQueue the idle sync stays queued (no answer), so another one
// cannot be sent.
class UCraftTestProxy : public UQVTestRecordingProxy
{
	AW_CLASS(UCraftTestProxy, UQVTestRecordingProxy)

public:
	bool bHoldQueue = false;

	bool OnExecuteRequest(FNetMsgContainer& Container) override
	{
		if (!bHoldQueue)
		{
			return UQVTestRecordingProxy::OnExecuteRequest(Container);
		}
		Sent.Add(Container.ProtocolID);
		SentJson.Add(FString());
		return true;
	}
};

namespace
{
	constexpr int32 BootyRecipe = 107;  // rune 40031 from booties 60001 x5, 60002 x3 and 10 enhance stones
	constexpr int32 Booty1 = 60001;
	constexpr int32 Booty2 = 60002;
	constexpr int32 EnhanceStone = 6037;

	class FCraftingTest : public FBagTest
	{
	protected:
		void SetUp() override
		{
			if (AwTest::HasGameContent())
			{
				for (const char* Path : {"UI/MainMenu/Making/WS_Making.json", "UI/MainMenu/Making/WS_MakingListBar.json",
						 "UI/MainMenu/Making/WS_MakingListBar2.json", "UI/MainMenu/Making/WS_ItemViewBox.json",
						 "UI/MainMenu/Making/WL_CraftItemDetail.json", "UI/MainMenu/Battle/WS_StoryStage.json", "UI/Common/WS_RewardItem.json",
						 "UI/MainMenu/Artifact/WS_ArtifactList.json", "UI/MainMenu/Artifact/WS_ArtifactListBar.json",
						 "Tavik/Table/jsons/MakingsInfo.json", "Tavik/Table/jsons/Booties.json", "Tavik/Table/jsons/Stages.json",
						 "Tavik/Table/jsons/Monies.json", "StringTables/MenuStrings.csv", "StringTables/ShortStrings.csv",
						 "StringTables/ItemDescStrings.csv"})
				{
					CopyContent(Path);
				}
			}
			FBagTest::SetUp();
			if (IsSkipped())
			{
				return;
			}
			// A logged-in player's session: the idle sync goes out.
			Proxy = InstallTestProxy<UCraftTestProxy>(1);
			ASSERT_NE(Proxy, nullptr);
			SetLevel(50);
			SetStage(501);
		}

		static void Give(int32 ItemID, int64 Count) { ASSERT_TRUE(PlayerData().Item_SetCount(ItemID, QVUnitCount(Count), TEXT("test"))); }
		static int64 Held(int32 ItemID)
		{
			QVUnitCount Held(int64(0));
			PlayerData().Item_GetCount(Held, ItemID);
			return Held.ToInt64Saturated();
		}
		static UData_Making* Recipe(int32 ID) { return Client().CtrlMaking->FindDataMaking(ID); }

		UWS_Making* OpenCraftPage()
		{
			UUICommonDef::SetTapCursor(EMainMenuName::Inventory, int32(EBagTab::Craft));
			UWL_Bag* Bag = OpenBag();
			return Bag ? Bag->WS_Making.Get() : nullptr;
		}
		template <typename T>
		T* MakeRow(int32 RecipeID)
		{
			T* Row = CreateWidget<T>(Harness.GetWorld());
			if (Row)
			{
				Row->AddToViewport(0);
				Harness.RunFrames(1);
				Row->NativeOnListItemObjectSet(Recipe(RecipeID));
			}
			return Row;
		}
		int32 IdleSyncsSent() const { return Proxy->CountSent(int32(EServerAction::IdleSync)); }

		UCraftTestProxy* Proxy = nullptr;
	};
}

// The count reads held over needed, the held amount capped at 999999 (held 1234567, needed 10 reads
// "999999/10"); the shade is the missing share of the need, over 1 when nothing is needed.
TEST_F(FCraftingTest, TheMaterialBoxShowsHeldOverNeededAndTheMissingShare)
{
	UWS_ItemViewBox* Box = CreateWidget<UWS_ItemViewBox>(Harness.GetWorld());
	ASSERT_NE(Box, nullptr);
	Box->AddToViewport(0);
	Harness.RunFrames(1);
	EXPECT_FALSE(Box->txt_Count->IsVisible());
	EXPECT_FALSE(Box->img_BackProg->IsVisible());
	const struct
	{
		int64 Need, Have;
		const char* Text;
		double Shade;
	} Cases[] = {{5, 0, "0/5", 1.0}, {4, 3, "3/4", 0.25}, {10, 1234567, "999999/10", 0.0}, {0, 0, "0/0", 1.0}, {0, 7, "7/0", 0.0},
		{1, 1, "1/1", 0.0}, {10, 999999, "999999/10", 0.0}, {100000, 50020000, "999999/100000", 0.0},
		{3000000000LL, 1500000000LL, "999999/3000000000", 1.0 - 999999.0 / 3000000000.0}};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Text);
		Box->SetCount(C.Need, C.Have);
		EXPECT_EQ(Box->txt_Count->GetText().ToString().GetStd(), C.Text);
		EXPECT_NEAR(Box->img_BackProg->RenderTransform.Scale.Y, C.Shade, 1e-6);
		EXPECT_EQ(Box->img_BackProg->RenderTransform.Scale.X, 1.0);
		EXPECT_TRUE(Box->txt_Count->IsVisible());
	}
	Box->SetItem(EnhanceStone);
	EXPECT_TRUE(Box->img_Item->IsVisible());
	Box->img_Item->SetVisibility(ESlateVisibility::Collapsed);
	Box->SetItem(-1);
	EXPECT_EQ(Box->GetItemID(), -1);
	EXPECT_FALSE(Box->img_Item->IsVisible());
}

// The page lists the rune recipes whose rune is not held, in table order, on the rune page; a
// remembered item tab still shows the rune page, with the item tab marked as remembered; the rune
// tab then does nothing.
TEST_F(FCraftingTest, ThePageListsTheRunesNotHeldOnTheRunePage)
{
	UUICommonDef::SetTapCursor(EMainMenuName::Making, 1);
	FRuneInfo& Held = Record().RuneInfos_.FindOrAdd(40002);
	Held.ID = 40002;
	Held.Count = 1;
	Held.Level = 1;
	UWS_Making* Page = OpenCraftPage();
	ASSERT_NE(Page, nullptr);
	std::vector<int32> Listed;
	for (int32 Index = 0; Index < Page->ListView_Rune->GetNumItems(); ++Index)
	{
		Listed.push_back(Cast<UData_Making>(Page->ListView_Rune->GetItemAt(Index))->GetID());
	}
	EXPECT_EQ(Listed, (std::vector<int32>{101, 103, 104, 105, 106, BootyRecipe}));
	EXPECT_EQ(Page->ListView_Item->GetNumItems(), 0);
	EXPECT_EQ(Page->WidgetSwitcher_0->GetActiveWidgetIndex(), 0);
	EXPECT_EQ(Page->Overlay_Item->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Page->ws_BtnTabB_Rune->DescribeForDump().GetStd(), "unselected");
	EXPECT_EQ(Page->ws_BtnTabB_Item->DescribeForDump().GetStd(), "selected");
	EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Making), 1);
	Page->ButtonTab0_Clicked();
	EXPECT_EQ(Page->ListView_Rune->GetNumItems(), 6);
	EXPECT_EQ(Page->ws_BtnTabB_Item->DescribeForDump().GetStd(), "selected") << "the rune tab does nothing";
	EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Making), 1);

	// Every rune held: an empty list.
	for (const int32 Rune : {40001, 40011, 40012, 40021, 40022, 40031})
	{
		FRuneInfo& Info = Record().RuneInfos_.FindOrAdd(Rune);
		Info.ID = Rune;
		Info.Count = 1;
		Info.Level = 1;
	}
	Page->UpdateData();
	EXPECT_EQ(Page->ListView_Rune->GetNumItems(), 0);
	UUICommonDef::SetTapCursor(EMainMenuName::Making, 0);
}

// A recipe's materials in both row variants: three shown, the other two collapsed; the first
// variant shows held over needed; the recipe is craftable only with every material, and a timed
// redraw comes only after more than a second.
TEST_F(FCraftingTest, RowsShowTheirMaterialsAndRedrawAfterASecond)
{
	Give(Booty1, 2);
	UWS_MakingListBar* Row = MakeRow<UWS_MakingListBar>(BootyRecipe);
	UWS_MakingListBar2* Row2 = MakeRow<UWS_MakingListBar2>(BootyRecipe);
	ASSERT_NE(Row, nullptr);
	ASSERT_NE(Row2, nullptr);
	const char* Counts[] = {"2/5", "0/3", "0/10"};
	for (int32 Index = 0; Index < UWS_MakingListBarBase::MaterialCount; ++Index)
	{
		SCOPED_TRACE(Index);
		EXPECT_EQ(Row->arrayItem[Index]->IsVisible(), Index < 3);
		EXPECT_EQ(Row2->SourceItems[Index]->IsVisible(), Index < 3);
		if (Index < 3)
		{
			EXPECT_EQ(Row->arrayItem[Index]->txt_Count->GetText().ToString().GetStd(), Counts[Index]);
		}
	}
	EXPECT_EQ(Row->arrayItem[0]->GetItemID(), Booty1);
	EXPECT_EQ(Row2->SourceItems[1]->GetItemID(), Booty2);
	EXPECT_EQ(Row->Overlay_Condition->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_FALSE(Recipe(BootyRecipe)->CanCraft());

	// Enough of everything: the row shows it after more than a second, not before.
	Give(Booty1, 5);
	Give(Booty2, 3);
	Give(EnhanceStone, 10);
	Row->DeltaTime = 0.f;
	Harness.AdvanceSeconds(0.9);
	EXPECT_EQ(Row->arrayItem[0]->txt_Count->GetText().ToString().GetStd(), "2/5");
	Harness.AdvanceSeconds(0.3);
	EXPECT_EQ(Row->arrayItem[0]->txt_Count->GetText().ToString().GetStd(), "5/5");
	EXPECT_EQ(Row->arrayItem[2]->txt_Count->GetText().ToString().GetStd(), "10/10");
	EXPECT_TRUE(Recipe(BootyRecipe)->CanCraft());
}

// The make button: while an idle sync is queued nothing at all (no sound); a recipe that cannot be
// crafted plays the click and sends nothing; one that can goes to the idle sync's craft ids.
TEST_F(FCraftingTest, TheMakeButtonHandsTheRecipeToTheIdleSync)
{
	UWS_MakingListBar* Row = MakeRow<UWS_MakingListBar>(BootyRecipe);
	ASSERT_NE(Row, nullptr);
	const int32 Clicks = CountSounds("UI_BtnClick");
	Row->BtnMake_Clicked(0);
	EXPECT_EQ(CountSounds("UI_BtnClick") - Clicks, 1);
	EXPECT_EQ(IdleSyncsSent(), 0);

	Give(Booty1, 5);
	Give(Booty2, 3);
	Give(EnhanceStone, 10);
	Row->BtnMake_Clicked(0);
	ASSERT_EQ(IdleSyncsSent(), 1);
	EXPECT_NE(Proxy->SentJson.Last().Find(TEXT("\"craft_id\"")), INDEX_NONE) << *Proxy->SentJson.Last();
	EXPECT_NE(Proxy->SentJson.Last().Find(TEXT("107")), INDEX_NONE);
	EXPECT_EQ(Held(Booty1), 5) << "nothing is taken before the answer";

	Proxy->bHoldQueue = true;
	Row->BtnMake_Clicked(0);
	ASSERT_EQ(IdleSyncsSent(), 2);
	const int32 Before = CountSounds("UI_BtnClick");
	Row->BtnMake_Clicked(0);
	EXPECT_EQ(IdleSyncsSent(), 2);
	EXPECT_EQ(CountSounds("UI_BtnClick"), Before);
}

// A booty material opens the source popup; a second one reuses the open popup with its own booty
// and need. A money material leads nowhere in the first variant; an item recipe's material never.
TEST_F(FCraftingTest, ABootyMaterialOpensTheSourcePopupReusedByName)
{
	UWS_MakingListBar* Row = MakeRow<UWS_MakingListBar>(BootyRecipe);
	ASSERT_NE(Row, nullptr);
	Row->Button_Clicked(2);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_CraftItemDetail"))), nullptr);
	Row->Button_Clicked(0);
	Harness.RunFrames(2);
	UWL_CraftItemDetail* Popup = Cast<UWL_CraftItemDetail>(UI()->GetPopupWidgetByName(FName(TEXT("WL_CraftItemDetail"))));
	ASSERT_NE(Popup, nullptr);
	EXPECT_EQ(Popup->BootyItemID_, Booty1);
	EXPECT_EQ(Popup->BootyNeedCount_, 5);
	Row->Button_Clicked(1);
	Harness.RunFrames(1);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_CraftItemDetail"))), Popup);
	EXPECT_EQ(Popup->BootyItemID_, Booty2);
	EXPECT_EQ(Popup->BootyNeedCount_, 3);
	EXPECT_EQ(Popup->WS_BuyBooty->NeedCoinCount.ToInt64Saturated(), 3);

	UWS_MakingListBar* ItemRow = MakeRow<UWS_MakingListBar>(203);
	ItemRow->Button_Clicked(0);
	EXPECT_EQ(Popup->BootyItemID_, Booty2);
	Row->Button_Clicked(4);  // no material there
	EXPECT_EQ(Popup->BootyItemID_, Booty2);
}

// The stage list: the stages of the current chapter and the eight before it that drop the booty,
// scrolled to the last played one; a booty no stage drops lists none.
TEST_F(FCraftingTest, TheSourcePopupListsTheStagesOfTheLastNineChapters)
{
	const struct
	{
		int32 Occupation;
		int32 Booty;
		std::vector<int32> Stages;
	} Cases[] = {
		{501, Booty1, {105, 110, 115, 120, 125, 130, 135, 140, 145, 150}},
		{501, Booty2, {205, 210, 215, 220, 225, 230, 235, 240, 245, 250}},
		{1001, Booty1, {}},  // chapter 10 lists chapters 2 to 10
		{501, 6002, {}},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.Occupation << " " << C.Booty);
		SetStage(C.Occupation);
		UWS_MakingListBarBase::OpenMaterialSource(C.Booty, 4);
		Harness.RunFrames(1);
		UWL_CraftItemDetail* Popup = Cast<UWL_CraftItemDetail>(UI()->GetPopupWidgetByName(FName(TEXT("WL_CraftItemDetail"))));
		ASSERT_NE(Popup, nullptr);
		std::vector<int32> Listed;
		for (int32 Index = 0; Index < Popup->ListView_Stage->GetNumItems(); ++Index)
		{
			Listed.push_back(Cast<UData_Portal>(Popup->ListView_Stage->GetItemAt(Index))->GetStageID());
		}
		EXPECT_EQ(Listed, C.Stages);
	}
}

// Buying the booty: short of sapphires nothing is bought; with enough, the need is bought whole
// (also over what is held), the sapphires go, the idle sync reports it, and two buys report both.
TEST_F(FCraftingTest, BuyingTheBootySpendsSapphiresAndReportsEachPurchase)
{
	UWS_MakingListBarBase::OpenMaterialSource(Booty1, 5);
	Harness.RunFrames(1);
	UWL_CraftItemDetail* Popup = Cast<UWL_CraftItemDetail>(UI()->GetPopupWidgetByName(FName(TEXT("WL_CraftItemDetail"))));
	ASSERT_NE(Popup, nullptr);
	ASSERT_TRUE(PlayerData().Money_SetCount(EMoneyKind::SAPPHIRE, QVUnitCount(int64(4)), TEXT("test")));
	Popup->SetBootyItemID(Booty1, 5);
	EXPECT_FALSE(Popup->WS_BuyBooty->bActivation);
	Popup->ButtonBuyBooty_Clicked(0);
	EXPECT_EQ(Held(Booty1), 0);
	EXPECT_EQ(PlayerData().Money_GetSaturated(EMoneyKind::SAPPHIRE), 4);

	Proxy->bHoldQueue = true;  // the first purchase's idle sync stays out
	ASSERT_TRUE(PlayerData().Money_SetCount(EMoneyKind::SAPPHIRE, QVUnitCount(int64(100)), TEXT("test")));
	Give(Booty1, 2);
	Popup->SetBootyItemID(Booty1, 5);
	Popup->ButtonBuyBooty_Clicked(0);
	EXPECT_EQ(Held(Booty1), 7);
	EXPECT_EQ(PlayerData().Money_GetSaturated(EMoneyKind::SAPPHIRE), 95);
	EXPECT_EQ(IdleSyncsSent(), 1);
	// While that sync is out, a second press buys nothing (it could not be reported).
	Popup->ButtonBuyBooty_Clicked(0);
	EXPECT_EQ(Held(Booty1), 7);
	EXPECT_EQ(PlayerData().Money_GetSaturated(EMoneyKind::SAPPHIRE), 95);
}

// Entering from the list: a stage beyond the occupation stage does nothing; an earlier one
// switches automatic occupation off and is entered; foreign items are ignored.
TEST_F(FCraftingTest, AListedStageIsEnteredOnlyWhenReached)
{
	SetStage(120);
	UWS_MakingListBarBase::OpenMaterialSource(Booty1, 5);
	Harness.RunFrames(1);
	UWL_CraftItemDetail* Popup = Cast<UWL_CraftItemDetail>(UI()->GetPopupWidgetByName(FName(TEXT("WL_CraftItemDetail"))));
	ASSERT_NE(Popup, nullptr);
	ASSERT_GE(Popup->ListView_Stage->GetNumItems(), 5);
	UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
	ASSERT_NE(Stages, nullptr);
	PlayerData().SetAutoOccupation(true);
	Popup->ListClickedCallback(nullptr);
	Popup->ListClickedCallback(Popup);
	Popup->ListClickedCallback(Popup->ListView_Stage->GetItemAt(4));  // stage 125, beyond 120
	EXPECT_TRUE(PlayerData().IsAutoOccupation());
	Popup->ListClickedCallback(Popup->ListView_Stage->GetItemAt(1));  // stage 110
	EXPECT_FALSE(PlayerData().IsAutoOccupation());
}
