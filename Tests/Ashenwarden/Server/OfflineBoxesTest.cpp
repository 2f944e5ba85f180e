// The offline server's random boxes (2320) and the ad products taken all at once (2602): what is
// spent and granted, what the answer lists, and that every refused request leaves the record and
// the database as they were.
#include <gtest/gtest.h>

#include "Support/OfflineServerFixture.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	// The box's own item ID, sent as Box_ID and counted in the inventory. The case without a count
	// in RefusedOpeningsChangeNothing spells 3070 out in its JSON, so the two must change
	// together.
	constexpr int32 Chest = 3070;

	class OfflineBoxesTest : public FOfflineServerFixture
	{
	protected:
		void SetUp() override
		{
			// Tables is read before the base SetUp runs, so it has to be filled by then.
			// GTEST_SKIP returns from here, and the test body does not run.
			if (!Tables)
			{
				GTEST_SKIP() << "no game content";
			}
			FOfflineServerFixture::SetUp();
			// A fatal failure inside SignUp only leaves SignUp. The wrapper ends SetUp as well, so
			// no test body runs without an account.
			ASSERT_NO_FATAL_FAILURE(SignUp());
		}

		// Gives 0 when the manager finds no count, so an item never held and one used up read the
		// same.
		int64 Held(int32 ItemID) const
		{
			QVUnitCount Count;
			return Server->GetPlayerDataManager()->Item_GetCount(Count, ItemID) ? Count.ToInt64Saturated() : 0;
		}
		// Sets the holding to Count rather than adding Count: with 20 held, GiveChests(120) adds
		// 100.
		void GiveChests(int64 Count) { Server->MutableRecord().AddItemInfo(Chest, Count - Held(Chest)); }

		static TSharedPtr<FJsonObject> Parse(const FString& Text)
		{
			TSharedPtr<FJsonObject> Object;
			FJsonSerializer::DeserializeObject(Text, Object);
			return Object;
		}
		// Count is pasted into the JSON as raw text, so a case can send a number beyond 32 bits or
		// a quoted string.
		static FString Open(int32 BoxID, const char* Count)
		{
			return FString::Printf(TEXT("{\"action\": 2320, \"Box_ID\": %d, \"Count\": %s}"), BoxID, *FString(Count));
		}

		// Refused with the code, and nothing changed: not the record, not the database.
		void ExpectRefusedUnchanged(const FString& Request, int32 Code)
		{
			// A copy, not a reference: the comparison after Send needs the record as it stood
			// before the request.
			const FGameData Before = Server->GetRecord();
			const FString Stored = Store->GetText(Slot());
			const FOfflineServerResult Result = Send(Request);
			EXPECT_EQ(Result.Code, Code) << *Request;
			EXPECT_EQ(Result.Answer, TEXT("{}")) << *Request;
			EXPECT_TRUE(Server->GetRecord() == Before) << *Request;
			EXPECT_EQ(Store->GetText(Slot()), Stored) << *Request;
		}
	};
}

TEST_F(OfflineBoxesTest, OpeningSpendsTheBoxesAndGrantsExactlyWhatTheResultsList)
{
	GiveChests(120);
	TMap<int32, int64> Before;
	const FOfflineServerResult Result = [&]
	{
		// Takes the count of every item in the table before the request is sent, so that a change
		// to an item the answer leaves out is noticed too.
		for (const auto& Pair : Tables->GetTableContainer().ItemsTable->GetTableMap())
		{
			Before.Add(Pair.Key, Held(Pair.Key));
		}
		return Send(Open(Chest, "50"));
	}();
	ASSERT_EQ(Result.Code, 0) << *Result.Answer;
	// 120 - 50 = 70 exactly, so this also fails if the chest hands out further chests.
	EXPECT_EQ(Held(Chest), 70);

	const TSharedPtr<FJsonObject> Answer = Parse(Result.Answer);
	ASSERT_TRUE(Answer);
	const TArray<FItemCount> Results = UQVSDataConvert::GetItemCountArrayByString(Answer->GetStringField(TEXT("results")), TEXT(","));
	// With an empty list the loop below would check nothing.
	ASSERT_FALSE(Results.IsEmpty());
	int64 Things = 0;
	TSet<int32> Seen;
	for (const FItemCount& Item : Results)
	{
		SCOPED_TRACE(Item.ItemID);
		// Gained is the item's whole change, so an item split over two entries would match neither
		// of them.
		EXPECT_FALSE(Seen.Contains(Item.ItemID)) << "one entry per item";
		Seen.Add(Item.ItemID);
		// Must come before the lookup in Before, which needs the key to be there.
		ASSERT_TRUE(Before.Contains(Item.ItemID));
		const int64 Gained = Held(Item.ItemID) - Before[Item.ItemID];
		EXPECT_EQ(Gained, Item.Count.ToInt64Saturated());
		Things += Item.Count.ToInt64Saturated() > 0 ? 1 : 0;
	}
	EXPECT_GE(Things, 2) << "fifty draws of a fifteen-entry chest give more than one thing";
	// Nothing beyond the listed items moved.
	for (const auto& Pair : Before)
	{
		// The chest is left out because it fell by the 50 opened, which is checked above.
		if (!Seen.Contains(Pair.Key) && Pair.Key != Chest)
		{
			EXPECT_EQ(Held(Pair.Key), Pair.Value) << Pair.Key;
		}
	}
}

TEST_F(OfflineBoxesTest, TheDrawsFollowTheServersSeededStream)
{
	GiveChests(10);
	const FString First = Send(Open(Chest, "10")).Answer;

	// A second server with the same seed and record draws the same.
	TSharedPtr<FOfflineMemoryStore> Other = MakeShared<FOfflineMemoryStore>();
	// The new store holds no account, hence the second sign-up. The steps up to the opening repeat
	// those of the first server, so that both streams stand at the same point when the draws
	// begin.
	Server = MakeServer(Other);
	ASSERT_NO_FATAL_FAILURE(SignUp());
	GiveChests(10);
	EXPECT_EQ(Send(Open(Chest, "10")).Answer, First);
}

TEST_F(OfflineBoxesTest, RefusedOpeningsChangeNothing)
{
	// Seven held makes 8 the first count that is short. 51 is also more than held, yet expects
	// Refused and not BoxShort: the limit per request is judged before the holding.
	GiveChests(7);
	struct FCase
	{
		const char* Why;
		FString Request;
		int32 Code;
	};
	// 4294967297 is 2^32 + 1. Cut to 32 bits it would be 1, a count that opens, so the case fails
	// if the number is narrowed before it is checked.
	const FCase Cases[] = {
		{"no count", TEXT("{\"action\": 2320, \"Box_ID\": 3070}"), EOfflineResult::Refused},
		{"no box", TEXT("{\"action\": 2320, \"Count\": 1}"), EOfflineResult::Refused},
		{"a count of none", Open(Chest, "0"), EOfflineResult::Refused},
		{"a negative count", Open(Chest, "-3"), EOfflineResult::Refused},
		{"more than one request opens", Open(Chest, "51"), EOfflineResult::Refused},
		{"a count beyond 32 bits", Open(Chest, "4294967297"), EOfflineResult::Refused},
		{"a count that is no number", Open(Chest, "\"seven\""), EOfflineResult::Refused},
		{"an item that is no chest (dice)", Open(3001, "1"), EOfflineResult::Refused},
		{"an id without a row", Open(987654, "1"), EOfflineResult::Refused},
		{"more boxes than held", Open(Chest, "8"), EOfflineResult::BoxShort},
		{"a chest never held", Open(3071, "1"), EOfflineResult::BoxShort},
	};
	// The cases share one server. Each must leave the seven chests alone, or the next would start
	// from another holding.
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Why);
		ExpectRefusedUnchanged(Case.Request, Case.Code);
	}
	// All that is held still opens.
	EXPECT_EQ(Send(Open(Chest, "7")).Code, 0);
	EXPECT_EQ(Held(Chest), 0);
}

TEST_F(OfflineBoxesTest, TakeAllNeedsTheAdRemovalAndBuysEachAdProductUpToItsLimit)
{
	// Without the benefit: refused.
	ExpectRefusedUnchanged(TEXT("{\"action\": 2602}"), EOfflineResult::ProofRefused);

	UQVPlayerDataManager* Manager = Server->GetPlayerDataManager();
	ASSERT_TRUE(Manager->Money_AddCount(EMoneyKind::REMOVE_AD_DAY, QVUnitCount(int64(1)), TEXT("test")));
	// One of the ad products partly bought already.
	FGameData& Record = Server->MutableRecord();
	// Counts are kept by date kind and product. The kind here has to be the row's own, or the two
	// purchases would go unseen and all five would be granted, 250 sapphires instead of 150.
	Record.Store_SetBuyCounts(EDateKind::Day, 20101, 2);
	// Taken after the benefit is added and just before the request, so the differences below hold
	// only what the request granted.
	const int64 Sapphires = Held(6001);
	const int64 Gold = Held(6002);

	const FOfflineServerResult Result = Send(TEXT("{\"action\": 2602}"));
	ASSERT_EQ(Result.Code, 0) << *Result.Answer;
	const TSharedPtr<FJsonObject> Answer = Parse(Result.Answer);
	ASSERT_TRUE(Answer);

	// Every enabled ad product with a limit is now bought to it, and the answer says so.
	const TArray<FItemCount> Counts = UQVSDataConvert::GetItemCountArrayByString(Answer->GetStringField(TEXT("buy_count")), TEXT(","));
	int32 AdProducts = 0;
	for (const auto& Pair : Tables->ProductInfo_All())
	{
		const FProductInfoRow& Row = Pair.Value;
		// Skips rows that are disabled, not paid for by watching an ad, or without a limit to buy
		// up to.
		if (Row.Enable == 0 || Row.NeedCoinKind != EMoneyKind::AD_VIDEO30 || Row.BuyMax < 1)
		{
			continue;
		}
		++AdProducts;
		SCOPED_TRACE(Row.ItemID);
		EXPECT_EQ(Server->GetRecord().Store_GetBuyCounts(Row.DateKind, Row.ItemID), Row.BuyMax);
		const FItemCount* Listed = Counts.FindByPredicate([&Row](const FItemCount& C) { return C.ItemID == Row.ItemID; });
		ASSERT_TRUE(Listed);
		// The answer lists the total now bought, not what this request added: 5 for 20101, though
		// only 3 were bought here.
		EXPECT_EQ(Listed->Count.ToInt64Saturated(), Row.BuyMax);
	}
	// Keeps the loop from passing because no row matched.
	EXPECT_GE(AdProducts, 2);

	// 20101 gave its 50 sapphires for the three left of five, 20102 its gold three times.
	const TArray<FItemCount> Rewards = UQVSDataConvert::GetAttachmentArrayByString(Answer->GetStringField(TEXT("Total_Reward")), TEXT("#"));
	// Finds the first entry only, so the 150 must stand in one entry and not as three of 50.
	const FItemCount* Sapphire = Rewards.FindByPredicate([](const FItemCount& C) { return C.ItemID == 6001; });
	ASSERT_TRUE(Sapphire);
	EXPECT_EQ(Sapphire->Count.ToInt64Saturated(), 150);
	EXPECT_EQ(Held(6001) - Sapphires, 150);
	// Three purchases of 100000 each. The totals are exact, so another enabled ad product that
	// pays out 6001 or 6002 would change them.
	EXPECT_EQ(Held(6002) - Gold, 300000);

	// Nothing is left to take: refused, nothing changes.
	ExpectRefusedUnchanged(TEXT("{\"action\": 2602}"), EOfflineResult::Refused);
}
