// The item tooltip, driven as a reward icon drives it: opened by its path and filled, refilled by a
// second request, closed by a press on its background or by an item without a row.
#include "UITestFixture.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Expendable.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/WL_ItemTooltip.h"

namespace
{
	// Replaces the item table with a small one of its own, so the ids a test may call known or
	// unknown are the ones written in SetUp.
	class FItemTooltipTest : public FUITest
	{
	protected:
		void SetUp() override
		{
			// The skip returns from SetUp before the base fixture starts, and googletest then
			// leaves the test body out.
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			for (const char* Path : {"UI/Common/WL_ItemTooltip.json", "UI/Common/WS_RewardItem.json", "UI/Kit/WS_IconGrade.json", "UI/Kit/WS_IconStar.json", "StringTables/ItemNameStrings.csv",
					 "StringTables/ItemDescStrings.csv"})
			{
				CopyContent(Path);
			}
			// Each row takes a different way to its description: a money key, a key of no known
			// kind, the name key in mixed case, an empty key, and a key with the parameter "1".
			// The ids 0, -1, 999999 and 424242 used below have no row here.
			Harness.WriteFile("Content/Tavik/Table/jsons/Items.json", R"({"Class": "ItemsTable", "Rows": [
				{"nID": 6002, "szName": "Gold", "szCategory": "MONEY", "szMoneyKind": "GOLD", "szRowName": "GOLD", "szDropItemRowName": "gold", "szType": "", "nValue": 0, "Desc_StringID": "ItemDesc_Money_GOLD", "Desc_Params": ""},
				{"nID": 3001, "szName": "Dice", "szCategory": "EXPENDABLE", "szMoneyKind": "", "szRowName": "DICE", "szDropItemRowName": "", "szType": "DICE", "nValue": 0, "Desc_StringID": "ItemDesc_DICE", "Desc_Params": ""},
				{"nID": 3002, "szName": "Tombstone", "szCategory": "EXPENDABLE", "szMoneyKind": "", "szRowName": "TOMBSTONE", "szDropItemRowName": "", "szType": "TOMBSTONE", "nValue": 0, "Desc_StringID": "Name_String_ID", "Desc_Params": ""},
				{"nID": 3013, "szName": "Name Change", "szCategory": "EXPENDABLE", "szMoneyKind": "", "szRowName": "NAME_CHANGE", "szDropItemRowName": "", "szType": "NAME_CHANGE", "nValue": 0, "Desc_StringID": "", "Desc_Params": ""},
				{"nID": 3005, "szName": "Buff Exp Add 1H", "szCategory": "EXPENDABLE", "szMoneyKind": "", "szRowName": "BUFF_EXP_ADD_1H", "szDropItemRowName": "", "szType": "BUFF_EXP_ADD", "nValue": 1, "Desc_StringID": "buff_exp", "Desc_Params": "1"}
			]})");
			// Comes last, so the layouts, strings and item table are already in place when the
			// base fixture sets itself up.
			FUITest::SetUp();
		}

		// Makes the tooltip by its path, then fills it. The pointer is returned even if filling
		// closed the tooltip, so a test can still look at the closed widget; it is null if the
		// path gave another type.
		UWL_ItemTooltip* Open(int32 ItemID)
		{
			UWL_ItemTooltip* Tooltip = Cast<UWL_ItemTooltip>(UI()->MakeDefaultWidget(UWL_ItemTooltip::GetResourcePath(), nullptr, 0));
			if (Tooltip)
			{
				Tooltip->SetTooltipData(ItemID);
			}
			return Tooltip;
		}
	};
}

TEST_F(FItemTooltipTest, FillsNameHeldCountAndDescriptionByTheDescriptionKey)
{
	// The client's consumable controller with records of the dice and the exp buff.
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	ASSERT_NE(Client, nullptr);
	// Kept so that the end of the test can put the client's own controller back.
	const TObjectPtr<UCtrl_Expendable> Before = Client->CtrlExpendable;
	UCtrl_Expendable* Expendables = NewObject<UCtrl_Expendable>(Client);
	// The rows 3002 and 3013 are expendables too but get no record here, so their descriptions
	// have to come from the key.
	for (int32 ItemID : {3001, 3005})
	{
		Expendables->AddExpendable(NewObject<UData_Expendable>(Expendables)->SetData(UTableManager::_Instance->ItemTable_Find(ItemID)));
	}
	Client->CtrlExpendable = Expendables;
	QVUnitCount Gold;
	// The held gold is read from the player data, so the expected text follows whatever amount the
	// player starts with.
	UQVPlayerDataManager::Get()->Item_GetCount(Gold, 6002);

	const struct
	{
		int32 ItemID;
		const char* Name;
		FString HaveNum;
		FString Desc;
		const char* Why;
	} Cases[] = {
		{6002, "Gold", FString("Owned ") + QVUnitInt(Gold).ToString(ENumberViewType::Unit), "Gold, used across the game.", "the description table"},
		{3005, "EXP Buff (1h)", "Owned 0", "Raises the EXP gained for 1 h.", "an expendable record fills its description's parameters"},
		{3001, "Dice", "Owned 0", "", "an expendable record wins over the key, and a key of no known kind gives no text"},
		{3002, "Tombstone", "Owned 0", "Tombstone", "\"name_string_id\" in another case: the name again"},
		{3013, "Name Change Ticket", "Owned 0", UStringMgr::Get_ItemTable_Desc(FString()).ToString(), "an empty key is looked up like any other"},
	};
	// Nothing closes the tooltip between cases, so from the second case on the checks also catch
	// text left over from the item before.
	for (const auto& Case : Cases)
	{
		UWL_ItemTooltip* Tooltip = Open(Case.ItemID);
		ASSERT_NE(Tooltip, nullptr) << Case.ItemID;
		EXPECT_EQ(Tooltip->txt_ItemName->GetText().ToString(), FString(Case.Name)) << Case.Why;
		EXPECT_EQ(Tooltip->txt_HaveNum->GetText().ToString(), Case.HaveNum) << Case.Why;
		EXPECT_EQ(Tooltip->txt_Desc->GetText().ToString(), Case.Desc) << Case.Why << ": " << *Tooltip->txt_Desc->GetText().ToString();
		EXPECT_EQ(Tooltip->WS_RewardItem->GetItemID(), Case.ItemID);
		EXPECT_EQ(Tooltip->WS_RewardItem->TextCount->GetVisibility(), ESlateVisibility::Collapsed) << "the icon without a count";
	}
	Client->CtrlExpendable = Before;
}

TEST_F(FItemTooltipTest, SecondRequestRefillsTheOpenTooltipAndABackgroundPressClosesIt)
{
	UWL_ItemTooltip* First = Open(6002);
	ASSERT_NE(First, nullptr);
	EXPECT_EQ(ViewportNames(), TArray<FString>({"39:WL_ItemTooltip_C"})) << "its own layer, 39";
	ASSERT_EQ(History()->GetPopupCount(), 1);

	UWL_ItemTooltip* Second = Open(3001);
	EXPECT_EQ(Second, First) << "the open tooltip is refilled, none is made";
	EXPECT_EQ(History()->GetPopupCount(), 1);
	EXPECT_EQ(Second->txt_ItemName->GetText().ToString(), FString("Dice"));

	// Emptied here so that the count below holds the sounds of this press alone.
	FAudioRecorder::Get().Reset();
	EXPECT_TRUE(First->img_Back->MouseButtonDown().IsEventHandled()) << "handled";
	EXPECT_EQ(CountSounds("UI_Close"), 1);
	EXPECT_EQ(History()->GetPopupCount(), 0);
	EXPECT_TRUE(ViewportNames().IsEmpty());
	// The closed widget is still reachable through First; a late press on it must not be taken as
	// handled, or it would swallow input meant for the screen.
	EXPECT_FALSE(First->img_Back->MouseButtonDown().IsEventHandled()) << "closed: the background takes no input";
}

TEST_F(FItemTooltipTest, AnItemWithoutARowClosesTheTooltipWithTheCloseSound)
{
	for (int32 ItemID : {0, -1, 999999})
	{
		FAudioRecorder::Get().Reset();
		// The tooltip is opened first and closed again while it is being filled, which is why one
		// close sound is heard although no popup is left.
		UWL_ItemTooltip* Tooltip = Open(ItemID);
		ASSERT_NE(Tooltip, nullptr);
		EXPECT_FALSE(Tooltip->IsInViewport()) << ItemID;
		EXPECT_EQ(History()->GetPopupCount(), 0) << ItemID;
		EXPECT_EQ(CountSounds("UI_Close"), 1) << ItemID;
	}
	// A shown tooltip refilled with an unknown item closes too.
	ASSERT_NE(Open(6002), nullptr);
	// The result is not needed: the popup count falling from one to zero shows that the refill
	// closed the tooltip.
	Open(424242);
	EXPECT_EQ(History()->GetPopupCount(), 0);
}

TEST_F(FItemTooltipTest, RewardIconOpensTheTooltipOnlyWhenItUsesIt)
{
	UWS_RewardItem* Icon = Cast<UWS_RewardItem>(UI()->MakeUserWidget(UWS_RewardItem::ResourcePath, nullptr, true, 5));
	ASSERT_NE(Icon, nullptr);
	// With 0 as the second argument the icon writes the count alone; with 7, further down, it
	// writes count and need as "3/7".
	Icon->SetItemID(FItemCount(3001, QVUnitCount(int64(1500))), 0);
	// The count is drawn but takes no input, so a press on it is not caught by the text.
	EXPECT_EQ(Icon->TextCount->GetVisibility(), ESlateVisibility::HitTestInvisible);
	EXPECT_EQ(Icon->TextCount->GetText().ToString(), QVUnitInt(QVUnitCount(int64(1500))).ToString(ENumberViewType::Unit));
	Icon->SetItemID(FItemCount(3001, QVUnitCount(int64(3))), 7);
	EXPECT_EQ(Icon->TextCount->GetText().ToString(), FString("3/7"));

	// Tried with the tooltip off first: the history is then still empty, and the one popup counted
	// later must come from the second click.
	Icon->UseTooltip = false;
	ASSERT_TRUE(Icon->btn_Button->Click());
	EXPECT_EQ(History()->GetPopupCount(), 0) << "UseTooltip is off";
	Icon->UseTooltip = true;
	// The first click's sound is dropped here, which leaves exactly one to count.
	FAudioRecorder::Get().Reset();
	ASSERT_TRUE(Icon->btn_Button->Click());
	EXPECT_EQ(CountSounds("UI_BtnClick"), 1);
	ASSERT_EQ(History()->GetPopupCount(), 1);
	const UWL_ItemTooltip* Tooltip = Cast<UWL_ItemTooltip>(History()->GetWidget(-1));
	ASSERT_NE(Tooltip, nullptr);
	// The icon hands its own item on, not its count or need.
	EXPECT_EQ(Tooltip->GetShownItemID(), 3001);
}
