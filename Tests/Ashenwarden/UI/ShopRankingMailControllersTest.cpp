// The shop's product records and controller on the sample products (made at start, before any
// login), the open limited-time offers' records, the pass price the player data reads from them,
// and the ranking and mailbox records.
#include "UITestFixture.h"
#include "Support/ScopedCulture.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/BuyMissionPassInfoTable.h"
#include "Ashenwarden/Table/LimitedTimeProductTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Mail.h"
#include "Ashenwarden/UI/Controller/Ctrl_Product.h"
#include "Ashenwarden/UI/Controller/Ctrl_Ranking.h"
#include "Ashenwarden/UI/Controller/Data_LimitedTimeProduct.h"

namespace
{
	constexpr int32 SummonDaily = 20001;  // Summon tab, Day 5, 900 SAPPHIRE
	constexpr int32 ByAd = 20101;         // Ad tab, Day 5, an ad
	constexpr int32 DaySapphire = 20201;  // Game tab, Day 3, 300 SAPPHIRE
	constexpr int32 DayGold = 20204;      // Game tab, Day 3, 50000 GOLD
	constexpr int32 Disabled = 20206;     // Game tab, not on sale
	constexpr int32 Won = 20301;          // Coin tab, no limit, 1100 in real money
	constexpr int32 EventWeek = 20403;    // Package tab, Week 2, event bonus, 50 awakening stones first
	constexpr int32 FreePack = 25014;     // Package tab, priced 0

	class FProductControllerTest : public FUITest
	{
	protected:
		void SetUp() override
		{
			// The files are put in place before the base set-up because the product records are
			// made when the game starts. A table copied later would come too late for them.
			for (const char* Path : {"Tavik/Table/jsons/ProductInfo.json", "Tavik/Table/jsons/Event_ProductInfo.json",
					 "Tavik/Table/jsons/Items.json", "Tavik/Table/jsons/Monies.json", "Tavik/Table/jsons/LimitedTimeProduct.json",
					 "Tavik/Table/jsons/BuyMissionPassInfo.json", "StringTables/ProductNameStrings.csv",
					 "StringTables/ProductExp1Strings.csv", "StringTables/ProductExp2Strings.csv",
					 "Localization/ko/StringTables/ShortStrings.csv"})
			{
				CopyContent(Path);
			}
			FUITest::SetUp();
			Client = UClientDataManager::_Instance.Get();
			// A fatal failure in SetUp keeps the test body from running, so the tests use these
			// pointers without checking them again.
			ASSERT_NE(Client, nullptr);
			Shop = Client->CtrlBuyGame.Get();
			ASSERT_NE(Shop, nullptr);
			PlayerData = UQVPlayerDataManager::Get();
			ASSERT_NE(PlayerData, nullptr);
		}

		// Hands out the live record and not a copy. What a test writes through it is what the
		// product records read at their next call.
		FGameData& Record() const { return PlayerData->GetGameData(); }
		UData_Product* Product(int32 ID) const
		{
			UData_Product* Found = Shop->FindDataProduct(ID);
			// Doesn't stop the test: null is still returned, so callers assert before using the
			// result.
			EXPECT_NE(Found, nullptr) << ID;
			return Found;
		}
		// Writes the amount straight into the game record, past any rule for earning or spending.
		void Hold(EMoneyKind Kind, int64 Amount) { Record().PlayerInfo_.Money.MoneyKindCount_.Add(Kind, FBigInteger(Amount)); }

		UClientDataManager* Client = nullptr;
		UCtrl_Product* Shop = nullptr;
		UQVPlayerDataManager* PlayerData = nullptr;
	};

	TEST_F(FProductControllerTest, EveryProductHasARecordInTableOrderAndTabsFilterByEnable)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		ASSERT_NE(Tables, nullptr);
		// At least as many, since the shop may hold records beyond this table. The walk below then
		// checks that the table's own products come first and in its order.
		EXPECT_GE(Shop->Num(), Tables->ProductInfo_All().Num());
		TArray<int32> Ids;
		for (const UData_Product* Record : Shop->GetAll())
		{
			Ids.Add(Record->GetItemID());
		}
		int32 Index = 0;
		for (const auto& Pair : Tables->ProductInfo_All())
		{
			// Guards the index below, so a shop with too few records fails here instead of reading
			// past the end.
			ASSERT_LT(Index, Ids.Num());
			EXPECT_EQ(Ids[Index++], Pair.Key);
		}
		auto Has = [](const TArray<UData_Product*>& List, int32 ID) {
			return List.ContainsByPredicate([ID](const UData_Product* P) { return P->GetItemID() == ID; });
		};
		// The product off sale is listed when all are asked for and left out when only enabled
		// ones are. SummonDaily is on sale but belongs to another tab, so it is not in this one
		// either way.
		EXPECT_TRUE(Has(Shop->GetDataProducts(EStoreKind::Game, false), Disabled));
		EXPECT_FALSE(Has(Shop->GetDataProducts(EStoreKind::Game, true), Disabled));
		EXPECT_TRUE(Has(Shop->GetDataProducts(EStoreKind::Game, true), DayGold));
		EXPECT_FALSE(Has(Shop->GetDataProducts(EStoreKind::Game, true), SummonDaily));

		// A second record of an id takes the first one's place, once, where the first stood.
		UData_Product* Replacement = NewObject<UData_Product>(Shop);
		// The same row gives the new record the id of the one already in the shop, and that makes
		// it a replacement rather than an addition.
		Replacement->SetTableData(Tables->ProductInfo_Find(DaySapphire));
		// Taken before the replacement goes in, as both the count and the place are compared with
		// it afterwards.
		const TArray<UData_Product*> Before = Shop->GetDataProducts(EStoreKind::Game, false);
		Shop->AddProduct(Replacement);
		// Null is passed on purpose: it must add nothing, which the equal counts below confirm.
		Shop->AddProduct(nullptr);
		const TArray<UData_Product*> After = Shop->GetDataProducts(EStoreKind::Game, false);
		ASSERT_EQ(After.Num(), Before.Num());
		EXPECT_EQ(Shop->FindDataProduct(DaySapphire), Replacement);
		// The new record is looked up by its pointer, and its forerunner by id in the list taken
		// earlier. The two positions must agree.
		EXPECT_EQ(After.IndexOfByKey(Replacement), Before.IndexOfByPredicate([](const UData_Product* P) { return P->GetItemID() == DaySapphire; }));
		EXPECT_EQ(Shop->FindDataProduct(424242), nullptr);
		// An id the shop doesn't know is refused like a purchase that can't be made, without an
		// error.
		EXPECT_FALSE(Shop->BuyIfPossible(424242));
	}

	TEST_F(FProductControllerTest, PriceTextsFollowThePriceKind)
	{
		struct FCase
		{
			int32 ID;
			// The short text shortens large amounts and the need-coin text writes them in full:
			// 50000 reads 50A in the first and 50,000 in the second. For an ad or a free product
			// both are the same words.
			const char* PriceCost;
			const char* NeedCoin;
			// An ad has a cost of 1 though no money is paid, so a cost above zero doesn't mean
			// that the player needs money.
			int64 Cost;
		};
		const FCase Cases[] = {
			{DaySapphire, "300", "300", 300},
			{DayGold, "50A", "50,000", 50000},
			{ByAd, "Watch Ad", "Watch Ad", 1},
			{FreePack, "Free", "Free", 0},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.ID);
			const UData_Product* Record = Product(Case.ID);
			ASSERT_NE(Record, nullptr);
			EXPECT_EQ(Record->GetPriceCost_Text().ToString(), FString(Case.PriceCost));
			EXPECT_EQ(Record->GetFTextNeedCoinCount().ToString(), FString(Case.NeedCoin));
			EXPECT_EQ(Record->GetPriceCost(), Case.Cost);
		}
		// Real money: the store's price text when there is one, else the amount as currency.
		UData_Product* Real = Product(Won);
		ASSERT_NE(Real, nullptr);
		EXPECT_TRUE(Real->IsEnabled());
		EXPECT_EQ(Real->GetPriceCost(), 1100);
		// Only that there is some text is checked here, not how the currency is written.
		EXPECT_FALSE(Real->GetPriceCost_Text().IsEmpty());
		// Once the store's text is set, both price texts show it as it stands and the 1100 of the
		// table is no longer seen.
		Real->PriceText = FText::FromString(TEXT("$0.99"));
		EXPECT_EQ(Real->GetPriceCost_Text().ToString(), FString("$0.99"));
		EXPECT_EQ(Real->GetFTextNeedCoinCount().ToString(), FString("$0.99"));

		// A record without a row.
		UData_Product* Empty = NewObject<UData_Product>(Shop);
		// Without a row each question has an answer of its own: the price text is empty, but the
		// need-coin text says Free.
		Empty->SetTableData(nullptr);
		EXPECT_TRUE(Empty->GetPriceCost_Text().IsEmpty());
		EXPECT_EQ(Empty->GetFTextNeedCoinCount().ToString(), FString("Free"));
		{
			// The Korean game reads its own word for a price of nothing.
			const AwTest::FScopedCulture Korean(TEXT("ko"));
			ASSERT_TRUE(Korean.IsSet());
			// The same record answered Free a moment ago, so the word is looked up at each call
			// and not kept in the record. The culture goes back when the block ends, and the
			// checks after it run as before.
			EXPECT_EQ(Empty->GetFTextNeedCoinCount().ToString(), FString("\xEB\xAC\xB4\xEB\xA3\x8C"));  // 무료
			EXPECT_EQ(Product(FreePack)->GetPriceCost_Text().ToString(), FString("\xEB\xAC\xB4\xEB\xA3\x8C"));
		}
		EXPECT_TRUE(Empty->IsOnePickOneBuy());
		EXPECT_EQ(Empty->GetBuyCount(), 0);
		EXPECT_EQ(Empty->GetBuyState(), EBuyState::None);
		// A price that reads as nothing doesn't make the record one that can be bought.
		EXPECT_FALSE(Empty->BuyIfPossible(1));
		EXPECT_EQ(Empty->GetDisplay_BuyItem(0), 0);
	}

	TEST_F(FProductControllerTest, LinesShowContentsEventBonusAndTheBuyLimit)
	{
		UData_Product* Event = Product(EventWeek);
		ASSERT_NE(Event, nullptr);
		EXPECT_TRUE(Event->HasExp1());
		EXPECT_EQ(Event->GetFTextExp1().ToString(), FString("50 Awakening Stones and more."));
		EXPECT_TRUE(Event->HasExp2());
		EXPECT_EQ(Event->GetFTextExp2().ToString(), FString("Event bonus +50"));
		// The count is written under Week because this product is limited by the week; one bought
		// of two gives the 1/2 below.
		Record().Store_SetBuyCounts(EDateKind::Week, EventWeek, 1);
		// The limit line is made by this call, so it has to come after the count is written.
		Event->UpdateFTextExp3();
		EXPECT_EQ(Event->GetFTextExp3().ToString(), FString("(Weekly 1/2)"));
		// One step before the list and one step past it: both give 0 instead of reading outside
		// it.
		EXPECT_EQ(Event->GetDisplay_BuyItem(-1), 0);
		EXPECT_EQ(Event->GetDisplay_BuyItem(Event->GetDisplay_BuyItems().Num()), 0);

		UData_Product* NoLimit = Product(Won);
		ASSERT_NE(NoLimit, nullptr);
		// With no limit there is nothing to count, so the update leaves the line out. The product
		// has no event bonus either, hence no second line.
		NoLimit->UpdateFTextExp3();
		EXPECT_FALSE(NoLimit->HasExp3());
		EXPECT_FALSE(NoLimit->HasExp2());
	}

	TEST_F(FProductControllerTest, BuyStateAndBuyIfPossibleReadThePlayerAtEachCall)
	{
		UData_Product* Daily = Product(DaySapphire);
		ASSERT_NE(Daily, nullptr);
		// At 300 apiece 600 pays for two, so asking for two succeeds and asking for three, which
		// is 900, fails.
		Hold(EMoneyKind::SAPPHIRE, 600);
		EXPECT_EQ(Daily->GetBuyState(), EBuyState::Can);
		EXPECT_TRUE(Daily->BuyIfPossible(2));
		EXPECT_FALSE(Daily->BuyIfPossible(3));
		EXPECT_TRUE(Shop->BuyIfPossible(DaySapphire));
		// Three is the day's limit of this product. The money would still pay for two, so the
		// refusals below come from the limit and not from the price.
		Record().Store_SetBuyCounts(EDateKind::Day, DaySapphire, 3);
		EXPECT_EQ(Daily->GetBuyCount(), 3);
		EXPECT_EQ(Daily->GetBuyState(), EBuyState::DayMaxOver);
		EXPECT_FALSE(Daily->BuyIfPossible(1));
		EXPECT_FALSE(Shop->BuyIfPossible(DaySapphire));
		// Nothing was spent by asking.
		QVUnitCount Held;
		// Read back through the player data, to show that the successful questions above only
		// asked and took nothing.
		ASSERT_TRUE(PlayerData->Money_GetCount(Held, EMoneyKind::SAPPHIRE));
		EXPECT_EQ(Held.ToInt64Saturated(), 600);
	}

	TEST_F(FProductControllerTest, LockToggle)
	{
		UData_Product* Record = Product(DayGold);
		ASSERT_NE(Record, nullptr);
		Record->LockButtonToggle();
		// This product uses no lock button, so it must read as unlocked even after a toggle.
		EXPECT_FALSE(Record->IsLockButton());
		EXPECT_FALSE(Record->UsesLockButton());
	}

	TEST_F(FProductControllerTest, AnOpenOfferSellsItsProductMovedOnByThePurchaseLevel)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		const FLimitedTimeProductRow* Offer = nullptr;
		for (const FLimitedTimeProductRow& Row : Tables->LimitedTimeProduct_GetList(ELimitedTimeProductKind::StoryStage))
		{
			// Takes the first story-stage row that has 0 here, whatever its id, so the test isn't
			// tied to one offer of the sample.
			if (Row.IfExist_ItemID == 0)
			{
				Offer = &Row;
				break;
			}
		}
		ASSERT_NE(Offer, nullptr) << "no story-stage offer in the sample";
		FContentInfo& Content = Record().ContentInfo_;
		FLimitedTimeProductInfo Open;
		// The end is set from the server's time, ninety seconds ahead; the countdown further down
		// relies on that number.
		Open.EndTime = GetGameServices().GetServerTime() + FTimespan::FromSeconds(90);
		Content.LimitedTimeProductOpen.Add(Offer->ID, Open);
		// The level is added to the offer's product id, so at level 2 the offer sells ProductID +
		// 2.
		Content.LimitedTimeLastPurchaseLevel = 2;

		// Added twice on purpose: an offer that already has a record must not get a second one.
		PlayerData->LimitedTimeProduct_DataAdd(Offer->ID);
		PlayerData->LimitedTimeProduct_DataAdd(Offer->ID);
		ASSERT_EQ(PlayerData->LimitedTimeProduct_DataGetAll().Num(), 1);
		UData_LimitedTimeProduct* Record = Cast<UData_LimitedTimeProduct>(PlayerData->LimitedTimeProduct_DataGetAll()[0].Get());
		ASSERT_NE(Record, nullptr);
		EXPECT_EQ(Record->GetID(), Offer->ID);
		EXPECT_EQ(Record->GetProductID(), Offer->ProductID + 2);
		EXPECT_EQ(Record->GetMenuStringID(), Offer->MenuStringID);
		const UData_Product* Sold = Shop->FindDataProduct(Offer->ProductID + 2);
		// The sample need not have a product at the moved-on id. If it has none, the price text
		// falls back to 0.
		EXPECT_EQ(Record->GetPriceText().ToString(), Sold ? Sold->GetPriceCost_Text().ToString() : FString("0"));

		// Ninety seconds, counted down one at a time.
		int32 Calls = 0;
		// The call that uses up the time returns true and ends the loop before it is counted: 89
		// counted calls and that last one make 90. The bound of 200 stops the loop should the time
		// never run out.
		while (!Record->SubLifespan(FTimespan::FromSeconds(1)) && Calls < 200)
		{
			++Calls;
		}
		EXPECT_EQ(Calls + 1, 90);

		// Closed: no product, the price "0", the menu key stays; the record goes with it.
		Content.LimitedTimeProductOpen.Remove(Offer->ID);
		// The same record object changes its answer as soon as the offer leaves the open list, so
		// it looks there at each call.
		EXPECT_EQ(Record->GetProductID(), 0);
		EXPECT_EQ(Record->GetPriceText().ToString(), FString("0"));
		EXPECT_EQ(Record->GetMenuStringID(), Offer->MenuStringID);
		// One entry is put in beforehand to show that a closed offer neither clears the caller's
		// array nor adds to it.
		TArray<FBuyItemID> Kept = {FBuyItemID(1, 1)};
		Record->GetBuyItemIDs(Kept);
		EXPECT_EQ(Kept.Num(), 1);
		PlayerData->LimitedTimeProduct_DataRemove(Offer->ID);
		EXPECT_EQ(PlayerData->LimitedTimeProduct_DataGetAll().Num(), 0);
		EXPECT_EQ(PlayerData->LimitedTimeProduct_DataGetAll().Num(), 0);
	}

	TEST_F(FProductControllerTest, APassPriceIsItsProductsPriceText)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		const EMissionKind Kind = EMissionKind::Level;
		const FBuyMissionPassInfoRow* Pass = Tables->BuyMissionPass_Find(Kind, 2);
		ASSERT_NE(Pass, nullptr) << "no pass row in the sample";
		const UData_Product* Product = Shop->FindDataProduct(Pass->ProductID);
		ASSERT_NE(Product, nullptr);
		// Compared with the product's own text and not with a fixed one, so a new price in the
		// sample doesn't break the test.
		EXPECT_EQ(PlayerData->Payment_GetPrice(Kind, 2).ToString(), Product->GetPriceCost_Text().ToString());
		// No pass matches this kind and number, and the answer is then 0 and not an empty text.
		EXPECT_EQ(PlayerData->Payment_GetPrice(EMissionKind::None, 77).ToString(), FString("0"));
	}
}

// The mailbox's records follow the game record's mail list.
namespace
{
	class FMailControllerTest : public FUITest
	{
	protected:
		void SetUp() override
		{
			FUITest::SetUp();
			const UClientDataManager* Client = UClientDataManager::_Instance.Get();
			ASSERT_NE(Client, nullptr);
			PlayerData = UQVPlayerDataManager::Get();
			ASSERT_NE(PlayerData, nullptr);
			// The mail controller is made after the login; this test makes its own.
			Mailbox = NewObject<UCtrl_Mail>(const_cast<UClientDataManager*>(Client));
		}

		// Replaces the whole mail list of the game record. The second number of each pair is the
		// expiry in seconds from now: negative is already past, and 0 stands for a mail without an
		// expiry.
		void SetMails(std::initializer_list<std::pair<int64, int64>> IdAndExpiryOffsetSeconds)
		{
			TArray<FMailInfo>& Mails = PlayerData->GetGameData().MailInfos_;
			Mails.Reset();
			// Read once, so that all the offsets count from the same moment.
			const FDateTime Now = GetGameServices().GetServerTime();
			for (const auto& [ID, Offset] : IdAndExpiryOffsetSeconds)
			{
				FMailInfo Mail;
				Mail.MailID_ = ID;
				// A default date marks a mail that never expires, so 0 can't be used here to mean
				// one that expires right now.
				Mail.expire_Date_ = Offset == 0 ? FDateTime() : Now + FTimespan::FromSeconds(double(Offset));
				Mails.Add(Mail);
			}
		}
		TArray<int64> Listed() const
		{
			TArray<int64> Ids;
			// Reads the mailbox's records and not the game record's list, in the order in which
			// they would be shown.
			for (const TObjectPtr<UData_Mail>& Record : Mailbox->MailData_List)
			{
				Ids.Add(Record->GetMailInfo().MailID_);
			}
			return Ids;
		}

		UQVPlayerDataManager* PlayerData = nullptr;
		UCtrl_Mail* Mailbox = nullptr;
	};

	TEST_F(FMailControllerTest, ExpiredMailsDropAndRecordsAreReusedInPlace)
	{
		// Mail 1 has an hour left, mail 2 ended a second ago and mail 3 has no expiry, so 1 and 3
		// remain and keep their order.
		SetMails({{1, 3600}, {2, -1}, {3, 0}});
		Mailbox->Make_MailDatas();
		EXPECT_EQ(Listed(), (TArray<int64>{1, 3}));

		// Grows to five records first, so that the next rebuild has to shrink the list and its
		// first two records can be told apart from new ones.
		SetMails({{11, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 0}});
		Mailbox->Make_MailDatas();
		const UData_Mail* First = Mailbox->MailData_List[0].Get();
		const UData_Mail* Second = Mailbox->MailData_List[1].Get();
		SetMails({{21, 0}, {22, 0}});
		Mailbox->Make_MailDatas();
		EXPECT_EQ(Listed(), (TArray<int64>{21, 22}));
		// The ids have changed but the objects have not: the rebuild fills the records it has from
		// the front and makes none anew.
		EXPECT_EQ(Mailbox->MailData_List[0].Get(), First);
		EXPECT_EQ(Mailbox->MailData_List[1].Get(), Second);

		// A taken mail still counts until the next rebuild.
		PlayerData->GetGameData().MailInfos_.RemoveAt(0);
		// HasMail looks at the records of the last rebuild, so a change of the mail list isn't
		// seen before Make_MailDatas runs again.
		EXPECT_TRUE(Mailbox->HasMail(21));
		Mailbox->Make_MailDatas();
		EXPECT_FALSE(Mailbox->HasMail(21));
		EXPECT_TRUE(Mailbox->HasMail(22));

		SetMails({});
		Mailbox->Make_MailDatas();
		EXPECT_EQ(Mailbox->MailData_List.Num(), 0);
		EXPECT_FALSE(Mailbox->HasMail(22));
	}
}

// The ranking page's records follow the player data's kept lists.
namespace
{
	class FRankingControllerTest : public FUITest
	{
	protected:
		void SetUp() override
		{
			// Copied before the base set-up, so that the format strings are there when the game
			// starts.
			CopyContent("StringTables_NoLocal/FormatStrings.csv");
			FUITest::SetUp();
			PlayerData = UQVPlayerDataManager::Get();
			ASSERT_NE(PlayerData, nullptr);
			// Each test makes its own controller, so no records from another test are in its list.
			Ranks = NewObject<UCtrl_Ranking>(UClientDataManager::_Instance.Get());
		}
		// Stands in for a server's answer by refilling the kept list of one content. Ranks count
		// up from 1 and scores count down from FirstScore: three entries from 12345 have 12345,
		// 12344 and 12343, with the names p0 to p2.
		void Keep(ERankContent Content, int32 Count, int64 FirstScore = 100)
		{
			TArray<FRankInfo>& List = PlayerData->GetRankingList_ContainerRef(Content).RankList;
			List.Reset();
			for (int32 Index = 0; Index < Count; ++Index)
			{
				FRankInfo Info;
				Info.Rank = Index + 1;
				Info.Score = QVUnitCount(FirstScore - Index);
				Info.NickName = FString::Printf(TEXT("p%d"), Index);
				List.Add(Info);
			}
		}
		UQVPlayerDataManager* PlayerData = nullptr;
		UCtrl_Ranking* Ranks = nullptr;
	};

	TEST_F(FRankingControllerTest, RecordsAreReusedAcrossContentsAndANewListShowsOnTheSameTab)
	{
		Keep(ERankContent::STAGE_STORY, 3, 12345);
		const TArray<UData_Ranking*> Story = Ranks->GetRankingList(ERankContent::STAGE_STORY);
		ASSERT_EQ(Story.Num(), 3);
		// A story score is a stage number whose last two digits stand after the dash: 12345 is 123
		// and 45.
		EXPECT_EQ(Story[0]->GetScore_Text(ENumberViewType::Unit).ToString(), FString("123-45"));

		Keep(ERankContent::BATTLE_POWER, 5);
		const TArray<UData_Ranking*> Power = Ranks->GetRankingList(ERankContent::BATTLE_POWER);
		ASSERT_EQ(Power.Num(), 5);
		// Only the first three can be compared, as the story list had no more; the fourth and
		// fifth records are new.
		for (int32 Index = 0; Index < 3; ++Index)
		{
			EXPECT_EQ(Power[Index], Story[Index]) << "the same objects, refilled";
		}
		EXPECT_EQ(Power[4]->GetRankInfo().NickName, FString("p4"));

		Keep(ERankContent::PVP_Weekly, 2);
		EXPECT_EQ(Ranks->GetRankingList(ERankContent::PVP_Weekly).Num(), 2);

		// The server's new answer for the same tab shows its ranks at once.
		Keep(ERankContent::PVP_Weekly, 4, 900);
		// The tab is the same as in the call before, so a result remembered by tab alone would
		// still show two records and a top score of 100.
		const TArray<UData_Ranking*> Fresh = Ranks->GetRankingList(ERankContent::PVP_Weekly);
		ASSERT_EQ(Fresh.Num(), 4);
		EXPECT_EQ(Fresh[0]->GetRankInfo().Score.ToInt32(), 900);
		// Asked again unchanged, the same records come back.
		EXPECT_EQ(Ranks->GetRankingList(ERankContent::PVP_Weekly), Fresh);

		EXPECT_EQ(Ranks->GetRankingList(ERankContent::None).Num(), 0);
	}

	// Records past a shorter list, or of a list that is gone, are the controller's own: they must go,
	// or every long answer seen stays in memory.
	TEST_F(FRankingControllerTest, AShorterOrEmptyListLeavesNoRecordsBehind)
	{
		// Shows a list of Count entries and returns how many objects are alive afterwards. Garbage
		// is collected before counting, since a record that was let go stays in the count until
		// then.
		auto Shown = [this](ERankContent Content, int32 Count)
		{
			Keep(Content, Count);
			EXPECT_EQ(Ranks->GetRankingList(Content).Num(), Count);
			FObjectSystem::CollectGarbage();
			return FObjectSystem::GetNumObjects();
		};
		// The baseline: the number of live objects with a list of two on show.
		const int32 Short = Shown(ERankContent::PVP_Weekly, 2);
		Shown(ERankContent::PVP_Season, 40);
		// The fortieth record, well past the two that the next list needs. The pointer is expected
		// to read null once the record is destroyed.
		TObjectPtr<UData_Ranking> Past = Ranks->DataRankingList.Last();
		// Keeping the 38 records that are no longer needed would raise the count above the
		// baseline.
		EXPECT_LE(Shown(ERankContent::PVP_Weekly, 2), Short);
		EXPECT_EQ(Past.Get(), nullptr) << "a record past the shorter list is destroyed";
		Shown(ERankContent::WORLD_BOSS, 40);
		// From forty straight to none, the case of a list that is gone. Going back to two must
		// then cost no more than at the start.
		Shown(ERankContent::STAGE_STORY, 0);
		EXPECT_LE(Shown(ERankContent::PVP_Weekly, 2), Short);
	}

	TEST_F(FRankingControllerTest, RankScoreAndPodiumTexts)
	{
		// One record, refilled for every case, so each text must follow the newest rank info and
		// nothing may stay from the case before.
		UData_Ranking* Record = NewObject<UData_Ranking>(Ranks);
		struct FCase
		{
			int32 Rank;
			const char* Text;
			ERankingBase Place;
		};
		// Only ranks 1 to 3 have a podium place. Zero and below read as Unranked, and a rank of a
		// thousand or more gets a comma.
		for (const FCase& Case : {FCase{1, "1", ERankingBase::E1st}, FCase{2, "2", ERankingBase::E2nd}, FCase{3, "3", ERankingBase::E3rd},
				 FCase{4, "4", ERankingBase::None}, FCase{1234, "1,234", ERankingBase::None}, FCase{0, "Unranked", ERankingBase::None},
				 FCase{-2, "Unranked", ERankingBase::None}})
		{
			FRankInfo Info;
			Info.Rank = Case.Rank;
			Record->SetRankInfo(Info, ERankContent::BATTLE_POWER);
			EXPECT_EQ(Record->GetRaking_Text().ToString(), FString(Case.Text)) << Case.Rank;
			EXPECT_EQ(Record->GetRankingEnum(), Case.Place) << Case.Rank;
		}
		// Neither number is shown as a stage, so the text stays empty instead of following the
		// dash form of 12345.
		for (const int64 Stage : {int64(0), int64(100000)})
		{
			FRankInfo Info;
			Info.Score = QVUnitCount(Stage);
			Record->SetRankInfo(Info, ERankContent::STAGE_STORY);
			EXPECT_TRUE(Record->GetScore_Text(ENumberViewType::Unit).IsEmpty()) << Stage;
		}
		FRankInfo Info;
		Info.Score = QVUnitCount(int64(1500));
		// Outside the story content the score is a plain number, so 1500 gets a comma and no dash.
		Record->SetRankInfo(Info, ERankContent::WORLD_BOSS);
		EXPECT_EQ(Record->GetScore_Text(ENumberViewType::Comma).ToString(), FString("1,500"));
	}
}
