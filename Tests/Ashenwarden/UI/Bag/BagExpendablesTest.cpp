// The bag's expendables page and the item detail popup: the tiles' badges and chest tints, the
// page filled with what is held, a use sent with the idle sync, and the answer's "item_use" object
// applied (also after the popup has closed) with its malformed entries skipped.
#include "Ashenwarden/UI/Bag/BagTestFixture.h"

#include "Ashenwarden/UI/Bag/WL_ExpendableDetail.h"
#include "Ashenwarden/UI/Bag/WS_ExpendableBox.h"
#include "Ashenwarden/UI/Controller/Ctrl_Expendable.h"
#include "Ashenwarden/UI/HUD/QuestGuideDepth.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Engine/Json/JsonObject.h"

namespace
{
	// Items are put straight into the player data, looked at through the bag page and the popup,
	// and spent only by handing a made-up answer to ExpendableDetail_RespUseItem. Answer builds
	// that object from two texts: rewards as IDs and counts in one run of colons, items as
	// comma-separated pairs of ID and count. HeldCount reads the result from the player data, so
	// an answer can be checked with or without a popup. Record finds the controller's own object
	// for an item, which the tile view needs to give back the matching tile.
	class FBagExpendablesTest : public FBagTest
	{
	protected:
		static constexpr int32 ExpBuff = 3005;
		static QVUnitCount Held(int32 ItemID)
		{
			QVUnitCount Out;
			PlayerData().Item_GetCount(Out, ItemID);
			return Out;
		}
		static int64 HeldCount(int32 ItemID) { return Held(ItemID).ToInt64(); }
		UData_Expendable* Record(int32 ItemID) const
		{
			// Null entries are passed over, and an item the controller does not know gives null.
			for (UData_Expendable* Each : Client().CtrlExpendable->ArrayExpendable)
			{
				if (Each && Each->GetItemID() == ItemID)
				{
					return Each;
				}
			}
			return nullptr;
		}
		static TSharedPtr<FJsonObject> Answer(const char* Rewards, const char* Items)
		{
			TSharedPtr<FJsonObject> Object = MakeShared<FJsonObject>();
			// A null text leaves the field out, while an empty one puts it in with no content. The
			// tests use both, since an answer may arrive in either form.
			if (Rewards)
			{
				Object->SetStringField(TEXT("rewards"), FString(Rewards));
			}
			if (Items)
			{
				Object->SetStringField(TEXT("items"), FString(Items));
			}
			return Object;
		}
	};
}

TEST_F(FBagExpendablesTest, BadgesAndChestTintsFollowTheType)
{
	const struct
	{
		// The samples fit bands of four grades: (12 - 1) / 4 = 2 and (13 - 1) / 4 = 3, up to 28 in
		// row 6. Grade 0 and grades past 28 use row 0.
		int32 Grade, Row;
	} Tints[] = {{0, 0}, {4, 0}, {5, 1}, {12, 2}, {13, 3}, {28, 6}, {29, 0}, {32, 0}};
	for (const auto& Case : Tints)
	{
		EXPECT_EQ(UWS_ExpendableBox::ChestTintRow(Case.Grade), Case.Row) << Case.Grade;
	}
	// Hours and use buttons are separate questions: a tombstone can be used but shows no hours.
	const struct
	{
		EExpendableType Type;
		bool bHours, bUse;
	} Types[] = {{EExpendableType::DICE, false, false}, {EExpendableType::TOMBSTONE, false, true}, {EExpendableType::BUFF_EXP_ADD, true, true},
		{EExpendableType::NAME_CHANGE, false, true}, {EExpendableType::HUNT_REWARD_BOOTY, true, true}, {EExpendableType::TREASURE_CHEST, false, false}};
	for (const auto& Case : Types)
	{
		EXPECT_EQ(UWS_ExpendableBox::ShowsHours(Case.Type), Case.bHours) << *EnumToString(Case.Type);
		EXPECT_EQ(UWL_ExpendableDetail::ShowsUseButtons(Case.Type), Case.bUse) << *EnumToString(Case.Type);
	}
}

// Each tile points the guide arrow at its own item, so an item-use guide quest marks only the tile
// of the item it asks for (an id of 0 would make every tile answer).
TEST_F(FBagExpendablesTest, EachTilesGuidePointerNamesItsItem)
{
	// Two items are needed, because with one alone a pointer that always named that item would
	// pass as well.
	const int32 Items[] = {ExpBuff, 3013};
	for (const int32 ItemID : Items)
	{
		PlayerData().Item_AddCount(ItemID, QVUnitCount(int64(1)), TEXT("test"));
	}
	UWL_Bag* Bag = OpenBag();
	ASSERT_NE(Bag, nullptr);
	Bag->ButtonTabExplanation_Clicked();
	Bag->UpdateData();
	// The tile view makes its tiles when it is updated, so a frame must pass before a tile can be
	// looked up by its record.
	Harness.RunFrames(1);
	for (const int32 ItemID : Items)
	{
		UWS_ExpendableBox* Tile = Bag->TileView_Expendable->GetEntryWidgetFromItem<UWS_ExpendableBox>(Record(ItemID));
		ASSERT_NE(Tile, nullptr) << ItemID;
		EXPECT_EQ(Tile->WS_QuestGuideDepth->UseItemID_, ItemID);
	}
}

TEST_F(FBagExpendablesTest, TheDetailUsesThroughTheIdleSyncAndTheAnswerSpends)
{
	UWL_Bag* Bag = OpenBag();
	ASSERT_NE(Bag, nullptr);
	Bag->ButtonTabExplanation_Clicked();
	EXPECT_EQ(Bag->TileView_Expendable->GetNumItems(), 0) << "nothing held: an empty page";
	PlayerData().Item_AddCount(ExpBuff, QVUnitCount(int64(2)), TEXT("test"));
	// The items were added after the page was filled, so it has to be filled again to show them.
	Bag->UpdateData();
	ASSERT_EQ(Bag->TileView_Expendable->GetNumItems(), 1);
	Harness.RunFrames(1);
	UWS_ExpendableBox* Tile = Bag->TileView_Expendable->GetEntryWidgetFromItem<UWS_ExpendableBox>(Record(ExpBuff));
	ASSERT_NE(Tile, nullptr);
	EXPECT_EQ(Tile->txt_Time->GetText().ToString(), FString(TEXT("1H")));
	Tap(Tile->btn_Button);
	Harness.AdvanceSeconds(0.25);
	UWL_ExpendableDetail* Detail = Cast<UWL_ExpendableDetail>(UI()->GetPopupWidgetByName(FName(TEXT("WL_ExpendableDetail"))));
	ASSERT_NE(Detail, nullptr);
	EXPECT_EQ(Detail->txt_Count->GetText().ToString(), FString(TEXT("Total: 2")));
	EXPECT_TRUE(Shown(Detail->ws_BtnTypeA_Use));

	Detail->BtnUse_Clicked(0);
	EXPECT_EQ(HeldCount(ExpBuff), 2) << "the use waits for the answer";
	// The answer names what was used, not what is left: 2 held minus 1 used gives 1. The open
	// popup redraws its total from that.
	UI()->ExpendableDetail_RespUseItem(Answer(nullptr, "3005:1"));
	EXPECT_EQ(HeldCount(ExpBuff), 1);
	EXPECT_EQ(Detail->txt_Count->GetText().ToString(), FString(TEXT("Total: 1")));
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_ExpendableDetail"))), Detail) << "one left: the popup stays";

	// An answer without used items counts item 0, none held: the popup closes at once.
	UI()->ExpendableDetail_RespUseItem(Answer(nullptr, ""));
	EXPECT_EQ(HeldCount(ExpBuff), 1);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_ExpendableDetail"))), nullptr) << "item 0: closed at once";

	// One item is still held, so its tile is still on the page and can open the popup a second
	// time.
	Tap(Tile->btn_Button);
	Harness.AdvanceSeconds(0.25);
	ASSERT_NE(UI()->GetPopupWidgetByName(FName(TEXT("WL_ExpendableDetail"))), nullptr);
	UI()->ExpendableDetail_RespUseItem(Answer(nullptr, "3005:1"));
	EXPECT_EQ(HeldCount(ExpBuff), 0);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_ExpendableDetail"))), nullptr) << "none left: closed at once";
}

TEST_F(FBagExpendablesTest, AnAnswerIsAppliedWithoutItsPopupAndSkipsMalformedEntries)
{
	// This test opens no popup at all, so each answer has to be applied to the player data alone.
	PlayerData().Item_AddCount(ExpBuff, QVUnitCount(int64(5)), TEXT("test"));
	const int64 Gold = PlayerData().Money_GetSaturated(EMoneyKind::GOLD);
	// The cases run on the same player, one after another: HeldAfter is the total left at that
	// point, while GoldAdded is what the single case adds. In the malformed case only "3005:2"
	// counts, so 4 held become 2. The entries with a word for a number, a zero or missing count,
	// or the ID 99999 are skipped one by one without dropping the rest. Its rewards add nothing,
	// as the one gold pair has a negative count.
	const struct
	{
		const char* Name;
		const char* Rewards;
		const char* Items;
		int64 HeldAfter;
		int64 GoldAdded;
	} Cases[] = {
		{"a use and a reward, popup closed", "6002:100", "3005:1", 4, 100},
		{"pairs in one run of colons", "6002:10:6002:5", "", 4, 15},
		{"an odd rewards text keeps its whole pairs", "6002:7:6002", "", 4, 7},
		{"malformed and refused entries", "abc:5:6002:-3:99999:4", "x:1,3005:y,3005:0,3005,99999:1,3005:2", 2, 0},
		{"an empty object", nullptr, nullptr, 2, 0},
	};
	int64 ExpectedGold = Gold;
	for (const auto& Case : Cases)
	{
		UI()->ExpendableDetail_RespUseItem(Answer(Case.Rewards, Case.Items));
		// The expected gold grows with each case, so an answer that paid too much or too little
		// also shows in the cases after it.
		ExpectedGold += Case.GoldAdded;
		EXPECT_EQ(HeldCount(ExpBuff), Case.HeldAfter) << Case.Name;
		EXPECT_EQ(PlayerData().Money_GetSaturated(EMoneyKind::GOLD), ExpectedGold) << Case.Name;
	}
}
