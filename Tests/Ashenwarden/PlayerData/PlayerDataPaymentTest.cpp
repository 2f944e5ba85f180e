// Payments (buy state, price, contents, counts, the real-money entry point) and the limited-time
// offers (thresholds, opening skipped offers together, the reserve list, closing and expiry).
#include "PlayerDataRewardFakes.h"

#include "Ashenwarden/Manager/ClientDataSetup.h"
#include "Ashenwarden/Table/LimitedTimeProductTable.h"
#include "Engine/Core/Logging.h"
#include "Support/LogLines.h"

namespace
{
	using namespace AwPlayerDataTest;

	// Stands in for the limited-time product list the player data refreshes.
	class UTestOfferList : public UObject
	{
		AW_CLASS(UTestOfferList, UObject)
	};

	// Sample products.
	constexpr int32 DaySapphire = 20201;    // Day, 3 a day, 300 SAPPHIRE
	constexpr int32 DayGold = 20204;        // Day, 3 a day, 50000 GOLD, 100 growth stones
	constexpr int32 WeekSapphire = 20203;   // Week, 10 a week
	constexpr int32 ForeverWon = 20401;     // Forever, once, real money
	constexpr int32 UnlimitedWon = 20301;   // no limit, 1100 Won
	constexpr int32 ByAd = 20101;           // Day, paid by watching an ad
	constexpr int32 ByMail = 20404;         // Month, real money, by mail
	constexpr int32 RemoveAd = 25012;       // REMOVE_AD, once for ever, 30 days of deliveries
	constexpr int32 MonthlySapphire = 25010;// MONTHLY_SAPPHIRE, no period, 30 days

	class PaymentTest : public RewardTest
	{
	protected:
		void Hold(EMoneyKind Kind, int64 Amount) { Money().MoneyKindCount_.Add(Kind, FBigInteger(Amount)); }
	};

	// A sample product row changed for one test and restored after it.
	class FChangedRow
	{
	public:
		explicit FChangedRow(int32 ID)
			: Row(const_cast<FProductInfoRow*>(UTableManager::_Instance->ProductInfo_Find(ID))), Saved(*Row) {}
		// The row is edited in place: the tables are told their rows changed.
		~FChangedRow()
		{
			*Row = Saved;
			UQVTableBase::NoteRowsChanged();
		}
		FProductInfoRow* operator->()
		{
			UQVTableBase::NoteRowsChanged();
			return Row;
		}

	private:
		FProductInfoRow* Row;
		FProductInfoRow Saved;
	};

	TEST_F(PaymentTest, BuyStateFollowsThePeriodLimitAndTheHeldSubscription)
	{
		struct FCase
		{
			int32 ProductID;
			int32 Bought;
			int64 SubscriptionDays;
			EBuyState State;
		};
		const FCase Cases[] = {
			{DaySapphire, 0, NoEntry, EBuyState::Can},
			{DaySapphire, 2, NoEntry, EBuyState::Can},
			{DaySapphire, 3, NoEntry, EBuyState::DayMaxOver},
			{WeekSapphire, 10, NoEntry, EBuyState::WeekMaxOver},
			{ByMail, 1, NoEntry, EBuyState::MonthMaxOver},
			{ForeverWon, 1, NoEntry, EBuyState::Have},
			// No period: never limited by the count.
			{UnlimitedWon, 500, NoEntry, EBuyState::Can},
			{MonthlySapphire, 0, NoEntry, EBuyState::Can},
			{MonthlySapphire, 0, 0, EBuyState::Can},
			{MonthlySapphire, 0, 12, EBuyState::Have},
			{RemoveAd, 0, 30, EBuyState::Have},
			{RemoveAd, 1, 0, EBuyState::Have},
			{999999, 0, NoEntry, EBuyState::None},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(testing::Message() << Case.ProductID << " bought " << Case.Bought);
			Record().ContentInfo_ = FContentInfo();
			Money().MoneyKindCount_.Reset();
			const FProductInfoRow* Row = UTableManager::_Instance->ProductInfo_Find(Case.ProductID);
			if (Row)
			{
				Record().Store_SetBuyCounts(Row->DateKind, Case.ProductID, Case.Bought);
				if (Case.SubscriptionDays != NoEntry)
				{
					Hold(Row->MoneyKind, Case.SubscriptionDays);
				}
			}
			EXPECT_EQ(PlayerData->Payment_GetBuyState(Case.ProductID), Case.State);
		}
		// The day's reset frees the day's products.
		Record().Store_SetBuyCounts(EDateKind::Day, DaySapphire, 3);
		PlayerData->ResetDay(false);
		EXPECT_EQ(PlayerData->Payment_GetBuyState(DaySapphire), EBuyState::Can);
	}

	TEST_F(PaymentTest, APurchaseTakesThePriceThenCounts)
	{
		Hold(EMoneyKind::GOLD, 120000);
		EXPECT_TRUE(PlayerData->Payment_BuyIf(DayGold, 2));
		EXPECT_FALSE(PlayerData->Payment_BuyIf(DayGold, 3));
		EXPECT_TRUE(PlayerData->Payment_BuyIfPossible(DayGold, 2));
		EXPECT_EQ(Stored(EMoneyKind::GOLD), 20000);
		// Two purchases, twice the contents.
		EXPECT_EQ(Stored(EMoneyKind::GROWTH_STONE), 200);
		EXPECT_EQ(Record().Store_GetBuyCounts(EDateKind::Day, DayGold), 2);
		EXPECT_TRUE(Events.Contains(EMoneyKind::GOLD));
	}

	TEST_F(PaymentTest, ARefusedPurchaseChangesNothing)
	{
		Hold(EMoneyKind::GOLD, 60000);
		Hold(EMoneyKind::SAPPHIRE, 10);
		Record().Store_SetBuyCounts(EDateKind::Forever, ForeverWon, 1);
		const FString Before = RecordText();
		struct FCase
		{
			int32 ProductID;
			int32 N;
		};
		// Too dear, over the limit, no such product, no purchase at all or a negative one.
		const FCase Cases[] = {{DaySapphire, 1}, {DayGold, 2}, {ForeverWon, 1}, {999999, 1}, {DayGold, 0}, {DayGold, -4},
			{DayGold, MIN_int32}};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(testing::Message() << Case.ProductID << " x" << Case.N);
			EXPECT_FALSE(PlayerData->Payment_BuyIf(Case.ProductID, Case.N));
			EXPECT_FALSE(PlayerData->Payment_BuyIfPossible(Case.ProductID, Case.N));
			EXPECT_FALSE(PlayerData->Payment_BuyConfirmed(Case.ProductID, Case.N));
		}
		EXPECT_EQ(RecordText(), Before);
		EXPECT_TRUE(Events.IsEmpty());
	}

	TEST_F(PaymentTest, RealMoneyIsGrantedOnlyThroughAConfirmedPurchase)
	{
		// The store's own path refuses it, whatever the state says.
		EXPECT_TRUE(PlayerData->Payment_BuyIf(UnlimitedWon, 1));
		const FString Before = RecordText();
		EXPECT_FALSE(PlayerData->Payment_BuyIfPossible(UnlimitedWon, 1));
		EXPECT_FALSE(PlayerData->Payment_BuyIfPossible(RemoveAd, 1));
		EXPECT_EQ(RecordText(), Before);

		// The confirmed purchase adds the price to the running total of real money.
		EXPECT_TRUE(PlayerData->Payment_BuyConfirmed(UnlimitedWon, 2));
		EXPECT_EQ(Stored(EMoneyKind::Won), 2200);
		EXPECT_TRUE(PlayerData->Payment_BuyConfirmed(ForeverWon, 1));
		EXPECT_EQ(Stored(EMoneyKind::Won), 13200);
		EXPECT_EQ(PlayerData->Payment_GetBuyState(ForeverWon), EBuyState::Have);
	}

	TEST_F(PaymentTest, AnAdPaysWithoutSpending)
	{
		EXPECT_TRUE(PlayerData->Payment_BuyIf(ByAd, 1));
		EXPECT_TRUE(PlayerData->Payment_BuyIfPossible(ByAd, 1));
		EXPECT_EQ(Stored(EMoneyKind::AD_VIDEO30), NoEntry);
		EXPECT_EQ(Record().Store_GetBuyCounts(EDateKind::Day, ByAd), 1);
	}

	TEST_F(PaymentTest, AMailProductIsCountedAndAsksForTheMail)
	{
		UQVHoldingProxy* Held = UseHoldingProxy();
		EXPECT_TRUE(PlayerData->Payment_BuyConfirmed(ByMail, 1));
		EXPECT_EQ(Held->Sent, (TArray<int32>{4000}));
		ASSERT_EQ(UI.Messages.Num(), 1);
		EXPECT_EQ(UI.Messages[0], UStringMgr::GetStringMenu(TEXT("ProductsAreReceivedByMail")).ToString());
		EXPECT_EQ(Record().Store_GetBuyCounts(EDateKind::Month, ByMail), 1);
		EXPECT_EQ(Stored(EMoneyKind::SAPPHIRE), NoEntry);
	}

	TEST_F(PaymentTest, ASubscriptionStartsOneDeliveryWhateverTheCount)
	{
		EXPECT_TRUE(PlayerData->Payment_BuyConfirmed(MonthlySapphire, 2));
		EXPECT_EQ(Stored(EMoneyKind::MONTHLY_SAPPHIRE), 30);
		// Twice the contents (300 each) and the first delivery once (100).
		EXPECT_EQ(Stored(EMoneyKind::SAPPHIRE), 700);
		EXPECT_EQ(PlayerData->RewardWaitPopup_, (TArray<ERewardPopup>{ERewardPopup::Monthly_Sapphire}));
		EXPECT_EQ(PlayerData->RewardWaitDaysAwayPopup_, (TArray<int32>{30}));
		const FMonthlyRewardInfo& Delivery = PlayerData->MonthlyRewardInfo_.FindChecked(ERewardPopup::Monthly_Sapphire);
		EXPECT_EQ(Delivery.Items, (TArray<FItemCount>{FItemCount(6001, 100)}));
		EXPECT_EQ(PlayerData->Payment_GetBuyState(MonthlySapphire), EBuyState::Have);
		EXPECT_EQ(Stored(EMoneyKind::Won), 22000);
	}

	TEST_F(PaymentTest, ContentsTimesTheCountAreHeldInFull)
	{
		FChangedRow Row(DaySapphire);
		Row->NeedCoinCount = 0;
		Row->BuyItemIDs = {FBuyItemID(6001, MAX_int64)};
		EXPECT_TRUE(PlayerData->Payment_BuyIfPossible(DaySapphire, 3));
		FBigInteger Expected(MAX_int64);
		Expected *= FBigInteger(3);
		EXPECT_EQ(Money().MoneyKindCount_.FindChecked(EMoneyKind::SAPPHIRE), Expected);
	}

	TEST_F(PaymentTest, ARowWithANegativeAmountIsNeverSold)
	{
		Hold(EMoneyKind::GOLD, 1000000);
		for (int32 Variant = 0; Variant < 3; ++Variant)
		{
			SCOPED_TRACE(Variant);
			FChangedRow Row(DayGold);
			if (Variant == 0)
			{
				Row->NeedCoinCount = -50000;
			}
			else if (Variant == 1)
			{
				Row->BuyItemIDs[0].Count = -100;
			}
			else
			{
				Row->ItemsGivenOutDaily = {FItemCount(6001, -3)};
			}
			const FString Before = RecordText();
			EXPECT_FALSE(PlayerData->Payment_BuyIfPossible(DayGold, 1));
			EXPECT_EQ(RecordText(), Before);
		}
	}

	TEST_F(PaymentTest, ResetBuyStateClearsTheCountOfItsPeriod)
	{
		Record().Store_SetBuyCounts(EDateKind::Forever, ForeverWon, 1);
		EXPECT_TRUE(PlayerData->Payment_ResetBuyState(ForeverWon));
		EXPECT_EQ(PlayerData->Payment_GetBuyState(ForeverWon), EBuyState::Can);
		EXPECT_FALSE(PlayerData->Payment_ResetBuyState(999999));
	}

	// ---- Limited-time offers ------------------------------------------------------------------

	using AwTest::FLogLines;

	class LimitedTimeTest : public RewardTest
	{
	protected:
		FContentInfo& Content() { return Record().ContentInfo_; }
		TArray<int32> OpenIDs()
		{
			TArray<int32> IDs;
			Content().LimitedTimeProductOpen.GetKeys(IDs);
			return IDs;
		}
		FDateTime EndOf(int32 ID) { return Content().LimitedTimeProductOpen.FindChecked(ID).EndTime; }
	};

	TEST_F(LimitedTimeTest, ThresholdsOpenTheRowBeforeTheFirstOneAbove)
	{
		struct FCase
		{
			ELimitedTimeProductKind Kind;
			int32 Value;
			bool bResult;
			TArray<int32> Opened;
		};
		// Level rows 61001 (50) and 61002 (100); raid rows 11001 (100102) and 11002 (100103).
		const FCase Cases[] = {
			{ELimitedTimeProductKind::Level, 49, false, {}},
			{ELimitedTimeProductKind::Level, 50, true, {61001}},
			{ELimitedTimeProductKind::Level, 99, true, {61001}},
			// The last row only bounds the one before it: nothing opens, yet the answer is true.
			{ELimitedTimeProductKind::Level, 100, true, {}},
			{ELimitedTimeProductKind::Level, MAX_int32, true, {}},
			{ELimitedTimeProductKind::RaidStage, 100102, true, {11001}},
			{ELimitedTimeProductKind::RaidStage, 100103, true, {}},
			{ELimitedTimeProductKind::Free, 5, true, {}},
			{ELimitedTimeProductKind::None, 5, false, {}},
			{ELimitedTimeProductKind(200), 5, false, {}},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(testing::Message() << *EnumToString(Case.Kind) << " " << Case.Value);
			Content() = FContentInfo();
			EXPECT_EQ(PlayerData->LimitedTimeProduct_CheckAfterEnable(Case.Kind, Case.Value), Case.bResult);
			EXPECT_EQ(OpenIDs(), Case.Opened);
		}
	}

	TEST_F(LimitedTimeTest, SkippedOffersOpenTogetherWithTheEnablingRowsHours)
	{
		const FLimitedTimeProductRow* Third = UTableManager::_Instance->LimitedTimeProduct_Find(1003);
		ASSERT_NE(Third, nullptr);
		EXPECT_TRUE(PlayerData->LimitedTimeProduct_Enable(1003));
		EXPECT_EQ(OpenIDs(), (TArray<int32>{1001, 1002, 1003}));
		const FDateTime End = UQVPlayerDataManager::LimitedTimeProduct_EndTime(Game.Now, Third->Hours);
		EXPECT_EQ(End.GetTicks() - Game.Now.GetTicks(), int64(Third->Hours) * 36000000000LL);
		for (const int32 ID : OpenIDs())
		{
			EXPECT_EQ(EndOf(ID), End);
		}
		EXPECT_EQ(Content().LimitedTimeProductIndex[uint8(ELimitedTimeProductKind::StoryStage)], 1003);
		// One popup for all of them.
		EXPECT_EQ(PlayerData->RewardWaitPopup_, (TArray<ERewardPopup>{ERewardPopup::LimitedTimeProduct}));
		// Enabled again, nothing new opens.
		EXPECT_FALSE(PlayerData->LimitedTimeProduct_Enable(1003));
	}

	TEST_F(LimitedTimeTest, AnOfferWaitsOnceWhileOneOfItsKindIsOpenAndOpensWhenItIsBought)
	{
		// The bound list is refreshed once by each pass that opens offers.
		struct FListUI : IQVClientDataUI
		{
			TArray<UObject*> Refreshed;
			void UpdateLimitedTimeProductList(UObject* List) override { Refreshed.Add(List); }
		} UI;
		TScopedQVServices<IQVClientDataUI> Scope(UI);
		UObject* List = NewObject<UTestOfferList>();
		PlayerData->LimitedTimeProduct_SetUI(List);
		ASSERT_TRUE(PlayerData->LimitedTimeProduct_Enable(61001));
		EXPECT_TRUE(PlayerData->LimitedTimeProduct_CheckOrAddReserved(61002));
		EXPECT_FALSE(PlayerData->LimitedTimeProduct_Enable(61002));
		EXPECT_FALSE(PlayerData->LimitedTimeProduct_Enable(61002));
		EXPECT_EQ(Content().LimitedTimeProductReserved, (TArray<int32>{61002}));
		// The waiting offer goes to the server with the next batch, as an opened one does.
		EXPECT_EQ(UClientDataManager::FindBattleSyncData()->LimitedTimeProductReserved, (TArray<int32>{61002}));
		// Another kind does not wait.
		EXPECT_TRUE(PlayerData->LimitedTimeProduct_Enable(11001));
		EXPECT_EQ(UI.Refreshed, (TArray<UObject*>{List, List}));

		Game.Now += FTimespan::FromHours(1.0);
		EXPECT_TRUE(PlayerData->LimitedTimeProduct_RemoveAfterCheck(61001));
		TArray<int32> Open = OpenIDs();
		Open.Sort();
		EXPECT_EQ(Open, (TArray<int32>{11001, 61002}));
		// The list keeps its length: a zero where the offer waited.
		EXPECT_EQ(Content().LimitedTimeProductReserved, (TArray<int32>{0}));
		EXPECT_EQ(Content().LimitedTimeLastPurchaseLevel, 1);
		// A view entry for each open offer.
		TArray<int32> Shown = PlayerData->LimitedTimeProduct_DataGetIDs();
		Shown.Sort();
		EXPECT_EQ(Shown, Open);
	}

	// After a login the list is nine entries, zeros where none waits (the record answer's reading): a
	// reserved offer takes the first of them, so that the next login's nine entries still hold it, and
	// an offer that leaves the list leaves a zero behind the ids that still wait.
	TEST_F(LimitedTimeTest, AReservedOfferTakesTheFirstEmptyEntryOfTheList)
	{
		ASSERT_TRUE(PlayerData->LimitedTimeProduct_Enable(61001));
		Content().LimitedTimeProductReserved = {0, 0, 0, 0, 0, 0, 0, 0, 0};
		EXPECT_TRUE(PlayerData->LimitedTimeProduct_CheckOrAddReserved(61002));
		EXPECT_EQ(Content().LimitedTimeProductReserved, (TArray<int32>{61002, 0, 0, 0, 0, 0, 0, 0, 0}));
		EXPECT_EQ(UClientDataManager::FindBattleSyncData()->LimitedTimeProductReserved, Content().LimitedTimeProductReserved);
		EXPECT_TRUE(PlayerData->LimitedTimeProduct_RemoveAfterCheck(61001));
		EXPECT_EQ(OpenIDs(), (TArray<int32>{61002}));
		EXPECT_EQ(Content().LimitedTimeProductReserved, (TArray<int32>{0, 0, 0, 0, 0, 0, 0, 0, 0}));
		EXPECT_EQ(UClientDataManager::FindBattleSyncData()->LimitedTimeProductReserved, Content().LimitedTimeProductReserved);
	}

	// A login carries nine waiting offers: a list of nine taken entries keeps no tenth (a tenth was sent
	// and the next login cut it, so the two records parted). The offer is named in the log and not
	// counted as enabled, so the next offer of its kind to open opens it too.
	TEST_F(LimitedTimeTest, AFullReserveListKeepsNoTenthOfferAndTheNextOfItsKindOpensIt)
	{
		ASSERT_TRUE(PlayerData->LimitedTimeProduct_Enable(1001));
		const TArray<int32> Full = {91, 92, 93, 94, 95, 96, 97, 98, 99};
		Content().LimitedTimeProductReserved = Full;
		UClientDataManager::FindBattleSyncData()->LimitedTimeProductReserved.Empty();
		FLogLines Log;
		EXPECT_TRUE(PlayerData->LimitedTimeProduct_CheckOrAddReserved(1002));
		EXPECT_EQ(Content().LimitedTimeProductReserved, Full);
		EXPECT_TRUE(UClientDataManager::FindBattleSyncData()->LimitedTimeProductReserved.IsEmpty()) << "nothing new to send";
		EXPECT_TRUE(Log.Contains(TEXT("Limited-time offer 1002 is not kept waiting")));
		EXPECT_EQ(Content().LimitedTimeProductIndex[uint8(ELimitedTimeProductKind::StoryStage)], 1001);

		EXPECT_TRUE(PlayerData->LimitedTimeProduct_RemoveAfterCheck(1001));
		EXPECT_TRUE(OpenIDs().IsEmpty());
		EXPECT_TRUE(PlayerData->LimitedTimeProduct_Enable(1003));
		TArray<int32> Open = OpenIDs();
		Open.Sort();
		EXPECT_EQ(Open, (TArray<int32>{1002, 1003}));
	}

	TEST_F(LimitedTimeTest, OffersCloseWhenTheirEndTimeIsNow)
	{
		ASSERT_TRUE(PlayerData->LimitedTimeProduct_Enable(61001));
		PlayerData->LimitedTimeProduct_RemoveAfterCheck(0);
		EXPECT_EQ(PlayerData->LimitedTimeProduct_DataGetIDs(), (TArray<int32>{61001}));
		const FDateTime End = EndOf(61001);
		Game.Now = FDateTime(End.GetTicks() - 1);
		PlayerData->LimitedTimeProduct_RemoveAfterCheck(0);
		EXPECT_EQ(OpenIDs(), (TArray<int32>{61001}));
		Game.Now = End;
		PlayerData->LimitedTimeProduct_RemoveAfterCheck(0);
		EXPECT_TRUE(OpenIDs().IsEmpty());
		EXPECT_TRUE(PlayerData->LimitedTimeProduct_DataGetIDs().IsEmpty());
		// Expired, not bought.
		EXPECT_EQ(Content().LimitedTimeLastPurchaseLevel, 0);
	}

	TEST_F(LimitedTimeTest, ThePurchaseLevelStopsAtThree)
	{
		Content().LimitedTimeLastPurchaseLevel = 2;
		for (const int32 ID : {61001, 11001})
		{
			ASSERT_TRUE(PlayerData->LimitedTimeProduct_Enable(ID));
			PlayerData->LimitedTimeProduct_RemoveAfterCheck(ID);
		}
		EXPECT_EQ(Content().LimitedTimeLastPurchaseLevel, 3);
	}

	TEST_F(LimitedTimeTest, UnknownOffersChangeNothing)
	{
		const FString Before = RecordText();
		for (const int32 ID : {0, -1, 999999, MAX_int32})
		{
			EXPECT_FALSE(PlayerData->LimitedTimeProduct_Enable(ID));
			EXPECT_FALSE(PlayerData->LimitedTimeProduct_CheckOrAddReserved(ID));
		}
		EXPECT_EQ(RecordText(), Before);
		EXPECT_TRUE(PlayerData->RewardWaitPopup_.IsEmpty());
	}

	TEST_F(LimitedTimeTest, EndTimesRoundAndSaturate)
	{
		const FDateTime Now = FDateTime(2024, 1, 1);
		EXPECT_EQ(UQVPlayerDataManager::LimitedTimeProduct_EndTime(Now, 6) - Now, FTimespan::FromHours(6.0));
		EXPECT_EQ(UQVPlayerDataManager::LimitedTimeProduct_EndTime(Now, 0), Now);
		// Far beyond the clock's range: later than any time, without overflow.
		EXPECT_GT(UQVPlayerDataManager::LimitedTimeProduct_EndTime(Now, MAX_int32), FDateTime::MaxValue());
		EXPECT_LT(UQVPlayerDataManager::LimitedTimeProduct_EndTime(Now, MIN_int32), Now);
	}
}
