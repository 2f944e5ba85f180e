// The offline server's bingo boards (2800, 2810) on the sample events: 1004 is the first bingo
// (the player names the card, price 2), 1001 the second (the server picks the card, price 1, line
// rewards at 1, 3 and 5 lines). Every refused request leaves the record and the database as they
// were.
#include <gtest/gtest.h>

#include "Support/OfflineServerFixture.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	constexpr int32 FirstBingo = 1004;
	constexpr int32 LineBingo = 1001;
	// Both boards take their price from this one item: 5 - 2 leaves 3 after one card of 1004, and
	// 30 - 25 leaves 5 after a full board of 1001.
	constexpr int32 EventMoney = 9001;

	// The helpers build on each other: Box writes a 2810 request, Play sends the one that opens a
	// card, Board reads the cards back through 2800, and ExpectRefusedUnchanged compares record
	// and stored text around a request. They all go through the current Server, so a test that
	// replaces Server points them at the new one.
	class OfflineEventsTest : public FOfflineServerFixture
	{
	protected:
		void SetUp() override
		{
			// Tables is checked before the base SetUp; the skip returns from here, so neither the
			// sign-up nor the test body runs without the content.
			if (!Tables)
			{
				GTEST_SKIP() << "no game content";
			}
			FOfflineServerFixture::SetUp();
			// A fatal failure inside SignUp would only leave SignUp; the wrapper makes it end
			// SetUp too, and then the test body does not run.
			ASSERT_NO_FATAL_FAILURE(SignUp());
		}

		int64 Held(int32 ItemID) const
		{
			QVUnitCount Count;
			// An item the manager has no count for reads as 0, so tests can compare before and
			// after without asking whether it is held.
			return Server->GetPlayerDataManager()->Item_GetCount(Count, ItemID) ? Count.ToInt64Saturated() : 0;
		}
		// The money goes straight into the player data and not through a request, so call this
		// before ExpectRefusedUnchanged takes its snapshot, never between snapshot and comparison.
		void GiveMoney(int64 Count) { Server->GetPlayerDataManager()->Item_AddCount(EventMoney, QVUnitCount(Count), TEXT("test")); }

		static TSharedPtr<FJsonObject> Parse(const FString& Text)
		{
			TSharedPtr<FJsonObject> Object;
			FJsonSerializer::DeserializeObject(Text, Object);
			// Text that does not parse gives an empty object, so callers can read fields at once
			// and a bad answer shows up as a failed comparison, not a null pointer.
			return Object ? Object : MakeShared<FJsonObject>();
		}
		// One request form serves three acts. Reset 0 and Target 0 open a card, with Index -1
		// where the server picks it; Box(1001, 0, -1, 3) claims the reward for three lines; Reset
		// 1 closes the board again, sent with Index 0 on 1004 and -1 on 1001.
		static FString Box(int32 EventID, int32 Reset, int32 Index, int32 Target)
		{
			return FString::Printf(TEXT("{\"action\": 2810, \"Event_ID\": %d, \"Board_Reset\": %d, \"Board_Index\": %d, \"Complete_Reward\": %d}"),
				EventID, Reset, Index, Target);
		}
		FOfflineServerResult Play(int32 EventID, int32 Index) { return Send(Box(EventID, 0, Index, 0)); }
		// The board as 2800 answers it: the cards and the line rewards taken.
		FEventInfo_Detail Board(int32 EventID)
		{
			const FOfflineServerResult Result = Send(FString::Printf(TEXT("{\"action\": 2800, \"Event_ID\": %d}"), EventID));
			// EXPECT and not ASSERT, because gtest's ASSERT macros need a function that returns
			// void.
			EXPECT_EQ(Result.Code, 0) << *Result.Answer;
			const TSharedPtr<FJsonObject> Answer = Parse(Result.Answer);
			FEventInfo_Detail Detail;
			Detail.EventProgress = UQVSDataConvert::GetItemCountArrayByString(Answer->GetStringField(TEXT("progress")), TEXT(","));
			Detail.Complete_Count = UQVSDataConvert::GetIntArrayByString(Answer->GetStringField(TEXT("complete_count")), TEXT(","));
			return Detail;
		}
		static int32 OpenCards(const FEventInfo_Detail& Detail)
		{
			int32 Open = 0;
			for (const FItemCount& Card : Detail.EventProgress)
			{
				// A closed card is still listed, with item 0, so the number of entries stays 25
				// and only the item tells open from closed.
				Open += Card.ItemID != 0 ? 1 : 0;
			}
			return Open;
		}

		// BuyCount at or above 0: a refused purchase, whose answer still names the product, the count
		// and the unchanged purchase count; otherwise the refusal answers nothing.
		void ExpectRefusedUnchanged(const FString& Request, int32 Code, int32 BuyCount = -1)
		{
			// This is a copy by value, taken before Send, so changes the request makes to the
			// server's record cannot reach it.
			const FGameData Before = Server->GetRecord();
			const FString Stored = Store->GetText(Slot());
			const FOfflineServerResult Result = Send(Request);
			EXPECT_EQ(Result.Code, Code) << *Request;
			// The sentinel is negative because 0 is a real purchase count: a product never bought
			// is refused with buy_count 0.
			if (BuyCount < 0)
			{
				EXPECT_EQ(Result.Answer, TEXT("{}")) << *Request;
			}
			else
			{
				const TSharedPtr<FJsonObject> Answer = Parse(Result.Answer);
				const TSharedPtr<FJsonObject> Sent = Parse(Request);
				ASSERT_TRUE(Answer && Sent) << *Request;
				EXPECT_EQ(Answer->GetIntegerField(TEXT("order_id")), Sent->GetIntegerField(TEXT("order_id"))) << *Request;
				EXPECT_EQ(Answer->GetIntegerField(TEXT("count")), Sent->GetIntegerField(TEXT("count"))) << *Request;
				EXPECT_EQ(Answer->GetIntegerField(TEXT("buy_count")), BuyCount) << *Request;
			}
			EXPECT_TRUE(Server->GetRecord() == Before) << *Request;
			// The stored text is compared as well as the record, which catches a refusal that
			// writes to the database while the record in memory stays equal.
			EXPECT_EQ(Store->GetText(Slot()), Stored) << *Request;
		}
	};
}

TEST_F(OfflineEventsTest, TheLoginNamesTheRunningBingoForTheWeekAndTheBoardStartsClosed)
{
	const TSharedPtr<FJsonObject> Answer = Parse(Login().Answer);
	const FEventInfo Event = UQVSDataConvert::EventInfoFromJson(Answer->GetObjectField(TEXT("event_info")));
	EXPECT_EQ(Event.EventID, LineBingo);
	// The range is a whole week, from Monday at midnight to the last second of Sunday.
	EXPECT_EQ(Event.StartDate, FDateTime(2027, 1, 4, 0, 0, 0));
	EXPECT_EQ(Event.EndDate, FDateTime(2027, 1, 10, 23, 59, 59));

	const FEventInfo_Detail Detail = Board(LineBingo);
	EXPECT_EQ(Detail.EventProgress.Num(), 25);
	EXPECT_EQ(OpenCards(Detail), 0);
	EXPECT_TRUE(Detail.Complete_Count.IsEmpty());
	// This has to follow the call to Board above: only then does the missing board show that a
	// read creates none.
	EXPECT_EQ(Server->FindEventBoard(LineBingo), nullptr) << "reading the board writes nothing";
}

TEST_F(OfflineEventsTest, TheFirstBingoOpensTheNamedCardForItsPriceAndTheBoardIsKept)
{
	GiveMoney(5);
	// The reward is measured against this count, so the test holds whatever the new account
	// already owns of the item.
	const int64 Before = Held(6028);
	const FOfflineServerResult Result = Play(FirstBingo, 3);
	ASSERT_EQ(Result.Code, 0) << *Result.Answer;
	const TSharedPtr<FJsonObject> Answer = Parse(Result.Answer);
	EXPECT_EQ(Answer->GetStringField(TEXT("Reward")), TEXT("6028:1"));
	EXPECT_EQ(Answer->GetNumberField(TEXT("OpenIndex")), 3);
	// The 3 left would still pay for another card at 2, so the refusal below comes from the card
	// being open and not from a lack of money.
	EXPECT_EQ(Held(EventMoney), 3);
	EXPECT_EQ(Held(6028), Before + 1);

	// The open card is not sold twice; a second start reads the same board from the database.
	ExpectRefusedUnchanged(Box(FirstBingo, 0, 3, 0), EOfflineResult::BingoRefused);
	// The new server shares only the store with the old one, so the board it shows must have come
	// from there. The login comes first, since a server without one refuses 2800.
	Server = MakeServer(Store);
	ASSERT_EQ(Login().Code, 0);
	const FEventInfo_Detail Detail = Board(FirstBingo);
	ASSERT_EQ(Detail.EventProgress.Num(), 25);
	EXPECT_EQ(Detail.EventProgress[3], FItemCount(6028, QVUnitCount(1)));
	EXPECT_EQ(OpenCards(Detail), 1);
}

TEST_F(OfflineEventsTest, TheSecondBingoPicksClosedCardsOnTheSeededStreamUntilTheBoardIsFull)
{
	// Five more than the 25 cards cost, so the refusal on the full board at the end cannot be for
	// want of money.
	GiveMoney(30);
	TSet<int32> Opened;
	TArray<int32> Order;
	TSet<int32> EvenCountPlaces;
	for (int32 I = 0; I < 25; ++I)
	{
		const FOfflineServerResult Result = Play(LineBingo, -1);
		ASSERT_EQ(Result.Code, 0) << *Result.Answer;
		const int32 Key = int32(Parse(Result.Answer)->GetNumberField(TEXT("OpenIndex")));
		EXPECT_FALSE(Opened.Contains(Key)) << Key;
		if ((25 - I) % 2 == 0)
		{
			int32 Place = 0;
			// Place is the rank of the picked card among the closed ones. With cards 0 and 2 open
			// and card 5 picked, the closed cards below it are 1, 3 and 4, so Place is 3, an odd
			// place.
			for (int32 Card = 0; Card < Key; ++Card)
			{
				Place += Opened.Contains(Card) ? 0 : 1;
			}
			EvenCountPlaces.Add(Place % 2);
		}
		Opened.Add(Key);
		Order.Add(Key);
	}
	EXPECT_EQ(Opened.Num(), 25);
	// From an even count of closed cards the pick falls on even and odd places among them (a
	// remainder of the stream's word took one parity only: its low bit alternates draw by draw).
	EXPECT_EQ(EvenCountPlaces.Num(), 2);
	EXPECT_EQ(Held(EventMoney), 5);
	EXPECT_EQ(OpenCards(Board(LineBingo)), 25);
	ExpectRefusedUnchanged(Box(LineBingo, 0, -1, 0), EOfflineResult::BingoRefused);

	// Another server of the same seed picks the same cards.
	Server = MakeServer(MakeShared<FOfflineMemoryStore>());
	// The store is empty, so the account has to be made anew before this server will play.
	ASSERT_NO_FATAL_FAILURE(SignUp());
	GiveMoney(3);
	for (int32 I = 0; I < 3; ++I)
	{
		// Comparing by position checks the order of the picks; a full board would hold the same 25
		// cards under any seed.
		EXPECT_EQ(int32(Parse(Play(LineBingo, -1).Answer)->GetNumberField(TEXT("OpenIndex"))), Order[I]);
	}
}

TEST_F(OfflineEventsTest, ALineRewardIsPaidOnceWhenTheBoardReachesItsTargetAndTheResetWaitsForAll)
{
	GiveMoney(30);
	ExpectRefusedUnchanged(Box(LineBingo, 0, -1, 1), EOfflineResult::BingoRefused);
	// Refused until a line is complete (five cards at the least).
	int64 Before = 0;
	FOfflineServerResult Claim;
	// The bound is enough: 25 draws fill the board, and a full board has complete lines. Should no
	// claim succeed, Claim keeps the last refusal and the assertion after the loop fails.
	for (int32 I = 0; I < 25; ++I)
	{
		ASSERT_EQ(Play(LineBingo, -1).Code, 0);
		// Read after the card is opened and before the claim, so that anything the card itself
		// pays is not counted as part of the line reward.
		Before = Held(6001);
		Claim = Send(Box(LineBingo, 0, -1, 1));
		if (Claim.Code == 0)
		{
			break;
		}
		EXPECT_EQ(Claim.Code, EOfflineResult::BingoRefused);
	}
	EXPECT_GE(OpenCards(Board(LineBingo)), 5);
	ASSERT_EQ(Claim.Code, 0) << *Claim.Answer;
	EXPECT_EQ(Parse(Claim.Answer)->GetStringField(TEXT("Reward")), TEXT("6001:300"));
	EXPECT_EQ(Held(6001), Before + 300);
	// The list holds the targets already taken, not how many lines are complete.
	EXPECT_EQ(Board(LineBingo).Complete_Count, TArray<int32>{1});

	struct FCase
	{
		const char* What;
		int32 Reset;
		int32 Index;
		int32 Target;
	};
	const FCase Refused[] = {
		{"a line reward taken again", 0, -1, 1},
		{"a target no line reward has", 0, -1, 2},
		{"a line reward with a named card", 0, 4, 3},
		{"a reset while line rewards wait", 1, -1, 0},
	};
	for (const FCase& Case : Refused)
	{
		SCOPED_TRACE(Case.What);
		ExpectRefusedUnchanged(Box(LineBingo, Case.Reset, Case.Index, Case.Target), EOfflineResult::BingoRefused);
	}

	// The full board reaches every target; once all are taken the reset closes every card.
	while (OpenCards(Board(LineBingo)) < 25)
	{
		// The 30 given at the start cover all 25 cards however many the loop above opened, and a
		// refused draw ends the test, so this loop cannot run on forever.
		ASSERT_EQ(Play(LineBingo, -1).Code, 0);
	}
	ASSERT_EQ(Send(Box(LineBingo, 0, -1, 3)).Code, 0);
	ASSERT_EQ(Send(Box(LineBingo, 0, -1, 5)).Code, 0);
	// Targets 1, 3 and 5 are all taken by now; the same request was refused above while rewards
	// were still waiting.
	ASSERT_EQ(Send(Box(LineBingo, 1, -1, 0)).Code, 0);
	const FEventInfo_Detail After = Board(LineBingo);
	EXPECT_EQ(OpenCards(After), 0);
	EXPECT_TRUE(After.Complete_Count.IsEmpty());
}

TEST_F(OfflineEventsTest, TheFirstBingoResetsOnlyAFullBoard)
{
	// Exactly the price of the board, 25 cards at 2 each, so the balance must reach 0 with the
	// last card.
	GiveMoney(50);
	ASSERT_EQ(Play(FirstBingo, 0).Code, 0);
	ExpectRefusedUnchanged(Box(FirstBingo, 1, 0, 0), EOfflineResult::BingoRefused);
	for (int32 Key = 1; Key < 25; ++Key)
	{
		ASSERT_EQ(Play(FirstBingo, Key).Code, 0) << Key;
	}
	EXPECT_EQ(Held(EventMoney), 0);
	// With no line rewards on this event a full board is enough, and the reset succeeds on an
	// empty balance, so it costs nothing.
	ASSERT_EQ(Send(Box(FirstBingo, 1, 0, 0)).Code, 0);
	EXPECT_EQ(OpenCards(Board(FirstBingo)), 0);
}

TEST_F(OfflineEventsTest, RequestsTheBoardDoesNotAllowAreRefusedAndChangeNothing)
{
	// One short of a card on 1004. A valid card therefore answers BingoMoneyShort, while the
	// malformed requests for 1004 still answer BingoRefused, which shows that their form is judged
	// before the price.
	GiveMoney(1);
	struct FCase
	{
		const char* What;
		FString Request;
		int32 Code;
	};
	const FCase Cases[] = {
		{"no such event", Box(999, 0, 0, 0), EOfflineResult::BingoRefused},
		{"an event that is no bingo", Box(1002, 0, 0, 0), EOfflineResult::BingoRefused},
		{"a card off the board", Box(FirstBingo, 0, 25, 0), EOfflineResult::BingoRefused},
		{"a negative card", Box(FirstBingo, 0, -2, 0), EOfflineResult::BingoRefused},
		{"the first bingo without a card", Box(FirstBingo, 0, -1, 0), EOfflineResult::BingoRefused},
		{"the first bingo has no line rewards", Box(FirstBingo, 0, -1, 1), EOfflineResult::BingoRefused},
		{"the second bingo with a named card", Box(LineBingo, 0, 3, 0), EOfflineResult::BingoRefused},
		{"a reset that is neither 0 nor 1", Box(FirstBingo, 2, 0, 0), EOfflineResult::BingoRefused},
		{"a card without its price", Box(FirstBingo, 0, 0, 0), EOfflineResult::BingoMoneyShort},
		{"a field missing", TEXT("{\"action\": 2810, \"Event_ID\": 1004, \"Board_Index\": 0, \"Complete_Reward\": 0}"), EOfflineResult::BingoRefused},
		{"a field of text", TEXT("{\"action\": 2810, \"Event_ID\": 1004, \"Board_Reset\": 0, \"Board_Index\": \"x\", \"Complete_Reward\": 0}"),
			EOfflineResult::BingoRefused},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		ExpectRefusedUnchanged(Case.Request, Case.Code);
	}
	// Reading is held to the same rule as playing: an event that is no bingo has no board to show.
	EXPECT_EQ(Send(TEXT("{\"action\": 2800, \"Event_ID\": 1002}")).Code, EOfflineResult::BingoRefused);

	// Before any login nothing is answered.
	Server = MakeServer(MakeShared<FOfflineMemoryStore>());
	EXPECT_EQ(Send(Box(LineBingo, 0, -1, 0)).Code, EOfflineResult::BingoRefused);
	EXPECT_EQ(Send(TEXT("{\"action\": 2800, \"Event_ID\": 1001}")).Code, EOfflineResult::BingoRefused);
}

TEST_F(OfflineEventsTest, TheShopEventSellsItsProductsForItsMoneyThroughThePurchaseRequest)
{
	constexpr int32 ShopMoney = 9002;
	constexpr int32 ShopEvent = 1002;
	EXPECT_TRUE(Server->IsRunningEvent(ShopEvent)) << "the shop runs through the week as the bingo events do";
	EXPECT_EQ(Server->GetEventSchedule(ShopEvent).EndDate, Server->GetEventSchedule(LineBingo).EndDate);
	// The shop has its own money, so GiveMoney would not help here.
	Server->GetPlayerDataManager()->Item_AddCount(ShopMoney, QVUnitCount(25), TEXT("test"));
	const int64 Sapphires = Held(6001);

	const FOfflineServerResult Bought = Send(TEXT(R"({"action": 2600, "order_id": 70001, "count": 1, "date_kind": 4})"));
	ASSERT_EQ(Bought.Code, 0) << *Bought.Answer;
	// The product costs 10, and 25 - 10 leaves 15; the refused cases below count on this balance.
	EXPECT_EQ(Held(ShopMoney), 15);
	EXPECT_EQ(Held(6001), Sapphires + 100);
	EXPECT_EQ(Parse(Bought.Answer)->GetNumberField(TEXT("buy_count")), 1);

	// Each refusal changes nothing.
	struct FCase
	{
		const char* What;
		const TCHAR* Request;
		int32 BuyCount;
	};
	// The table relies on the purchase above. Two more of 70001 would cost 20 against the 15 left,
	// and its answer must still say 1, the count from that purchase; the others were never bought
	// and say 0.
	const FCase Cases[] = {
		{"too little of the event's money (20 for 15)", TEXT(R"({"action": 2600, "order_id": 70002, "count": 1, "date_kind": 4})"), 0},
		{"more than the money pays for", TEXT(R"({"action": 2600, "order_id": 70001, "count": 2, "date_kind": 4})"), 1},
		{"a line reward of the bingo (no shop sells it, free)", TEXT(R"({"action": 2600, "order_id": 70101, "count": 1, "date_kind": 0})"), 0},
		{"a real-money event product", TEXT(R"({"action": 2600, "order_id": 70006, "count": 1, "date_kind": 4})"), 0},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		ExpectRefusedUnchanged(Case.Request, EOfflineResult::Refused, Case.BuyCount);
	}
}
