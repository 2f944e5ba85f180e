// Summon bonuses (the four steps of each family, hostile steps), the ad-summon dots against the game
// clock, and the mail list.
#include "PlayerDataTestFixture.h"

#include "Ashenwarden/Core/QVGameServices.h"

namespace
{
	using namespace AwPlayerDataTest;

	// A game clock that stands still where the test puts it.
	class FFixedClock : public IQVGameServices
	{
	public:
		FDateTime Now = FDateTime(2026, 3, 1, 12, 0, 0);
		FDateTime GetServerTime() const override { return Now; }
	};

	class SummonMailTest : public PlayerDataTest
	{
	protected:
		FFixedClock Clock;
		TScopedQVServices<IQVGameServices> ClockScope{Clock};

		FContentInfo& Content() { return PlayerData->GetGameData().ContentInfo_; }
		TArray<FMailInfo>& Mails() { return PlayerData->GetGameData().MailInfos_; }

		FMailInfo Mail(int64 Id, int64 ExpiresInSeconds = 0)
		{
			FMailInfo M;
			M.MailID_ = Id;
			M.MailTitle_ = FString::Printf(TEXT("mail %lld"), static_cast<long long>(Id));
			if (ExpiresInSeconds != 0)
			{
				M.expire_Date_ = Clock.Now + FTimespan::FromSeconds(double(ExpiresInSeconds));
			}
			return M;
		}

		TArray<int64> HeldIds()
		{
			TArray<int64> Ids;
			for (const FMailInfo& M : Mails())
			{
				Ids.Add(M.MailID_);
			}
			return Ids;
		}
	};

	TEST_F(SummonMailTest, BonusItemIdsAndGoalsPerFamilyAndStep)
	{
		struct FCase
		{
			ESummonItemKind Kind;
			int32 Step;
			int32 ItemID;
		};
		const FCase Cases[] = {
			{ESummonItemKind::Weapon, 0, 1021},
			{ESummonItemKind::Accessory, 3, 11024},
			{ESummonItemKind::Class, 2, 7023},
			{ESummonItemKind::Glove, 1, 12022},
			{ESummonItemKind::Belt, 3, 13024},
			{ESummonItemKind::Soul, 0, 0},
			{ESummonItemKind::Roulette, 1, 0},
			{ESummonItemKind::Weapon, 4, 0},
			{ESummonItemKind::Weapon, -1, 0},
			{ESummonItemKind(200), 0, 0},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(testing::Message() << int32(Case.Kind) << " step " << Case.Step);
			EXPECT_EQ(PlayerData->Summon_GetBonusItemID(Case.Kind, Case.Step), Case.ItemID);
		}
		for (const ESummonItemKind Kind : {ESummonItemKind::Weapon, ESummonItemKind::Belt, ESummonItemKind::Soul})
		{
			EXPECT_EQ(UQVPlayerDataManager::Summon_MaxBonusCount(Kind, 0), 3000);
			EXPECT_EQ(UQVPlayerDataManager::Summon_MaxBonusCount(Kind, 3), 12000);
		}
		EXPECT_EQ(UQVPlayerDataManager::Summon_MaxBonusCount(ESummonItemKind::Weapon, -5), 0);
		EXPECT_EQ(UQVPlayerDataManager::Summon_MaxBonusCount(ESummonItemKind::Weapon, MAX_int32), MAX_int32);
	}

	TEST_F(SummonMailTest, EmptyBonusListsGrowToFourEntriesOnFirstAccess)
	{
		ASSERT_TRUE(Content().GloveBonusSummonCount.IsEmpty());
		for (int32 Step = 0; Step < 4; ++Step)
		{
			EXPECT_EQ(PlayerData->Summon_GetBonusCount(ESummonItemKind::Glove, Step), 0);
		}
		EXPECT_EQ(Content().GloveBonusSummonCount, TArray<int32>({0, 0, 0, 0}));
		PlayerData->Summon_SetBonusItemCount(ESummonItemKind::Belt, 2, 7);
		EXPECT_EQ(Content().BeltBonusItemCount, TArray<int32>({0, 0, 7, 0}));
		PlayerData->Summon_SetBonusCount(ESummonItemKind::Class, 1, 4500);
		EXPECT_EQ(Content().ArmorBonusSummonCount, TArray<int32>({0, 4500, 0, 0}));
	}

	// Steps and families a summon answer or a bonus claim may carry: read 0, write nothing.
	TEST_F(SummonMailTest, HostileBonusStepsReadZeroAndWriteNothing)
	{
		PlayerData->bServer_ = true;
		const FContentInfo Before = Content();
		const int32 Steps[] = {MIN_int32, -1, 4, 5, 1000, MAX_int32};
		for (const int32 Step : Steps)
		{
			for (const ESummonItemKind Kind : {ESummonItemKind::Weapon, ESummonItemKind::Glove, ESummonItemKind::Soul})
			{
				SCOPED_TRACE(testing::Message() << int32(Kind) << " step " << Step);
				PlayerData->Summon_SetBonusCount(Kind, Step, 99);
				PlayerData->Summon_SetBonusItemCount(Kind, Step, 99);
				EXPECT_EQ(PlayerData->Summon_GetBonusCount(Kind, Step), 0);
				EXPECT_EQ(PlayerData->Summon_GetBonusItemCount(Kind, Step), 0);
				EXPECT_FALSE(PlayerData->Summon_BonusItemToInventory(Kind, Step));
			}
		}
		// A refused step does not even grow a short list.
		EXPECT_EQ(Content(), Before);
	}

	TEST_F(SummonMailTest, WaitingBonusItemsMoveOnceIntoTheInventory)
	{
		PlayerData->Summon_SetBonusItemCount(ESummonItemKind::Weapon, 1, 5);
		EXPECT_TRUE(PlayerData->Summon_BonusItemToInventory(ESummonItemKind::Weapon, 1));
		EXPECT_EQ(PlayerData->Summon_GetBonusItemCount(ESummonItemKind::Weapon, 1), 0);
		EXPECT_FALSE(PlayerData->Summon_BonusItemToInventory(ESummonItemKind::Weapon, 1));
		PlayerData->Summon_SetBonusItemCount(ESummonItemKind::Weapon, 2, -3);
		EXPECT_FALSE(PlayerData->Summon_BonusItemToInventory(ESummonItemKind::Weapon, 2));
		EXPECT_EQ(PlayerData->Summon_GetBonusItemCount(ESummonItemKind::Weapon, 2), -3);
	}

	TEST_F(SummonMailTest, AdDotNeedsATicketAndACoolDownEndedBeforeTheClock)
	{
		struct FCase
		{
			int64 Tickets;
			int64 CoolDownEndsIn;
			bool bOn;
		};
		const FCase Cases[] = {
			{1, 1, false},
			{1, 0, false},
			{1, -1, true},
			{0, -1, false},
			{NoEntry, -1, false},
			{10, -3600, true},
		};
		using FCheck = bool (UQVPlayerDataManager::*)() const;
		struct FFamily
		{
			EMoneyKind Ticket;
			FDateTime FContentInfo::* EndCoolTime;
			FCheck Check;
		};
		const FFamily Families[] = {
			{EMoneyKind::AD_SUMMON_WEAPON, &FContentInfo::SummonWeaponEndCoolTime, &UQVPlayerDataManager::Summon_WeaponAD_CheckIndicate},
			{EMoneyKind::AD_SUMMON_ACCESSORY, &FContentInfo::SummonAccessoryEndCoolTime, &UQVPlayerDataManager::Summon_AccessoryAD_CheckIndicate},
			{EMoneyKind::AD_SUMMON_GLOVE, &FContentInfo::SummonGloveEndCoolTime, &UQVPlayerDataManager::Summon_GloveAD_CheckIndicate},
			{EMoneyKind::AD_SUMMON_BELT, &FContentInfo::SummonBeltEndCoolTime, &UQVPlayerDataManager::Summon_BeltAD_CheckIndicate},
			{EMoneyKind::AD_SUMMON_ROULETTE, &FContentInfo::SummonRouletteEndCoolTime, &UQVPlayerDataManager::Roulette_CheckIndicate},
		};
		for (const FFamily& Family : Families)
		{
			for (const FCase& Case : Cases)
			{
				SCOPED_TRACE(testing::Message() << *EnumToString(Family.Ticket) << " tickets " << Case.Tickets
												<< " cool-down ends in " << Case.CoolDownEndsIn << " s");
				Money().MoneyKindCount_.Reset();
				if (Case.Tickets != NoEntry)
				{
					Money().MoneyKindCount_.Add(Family.Ticket, FBigInteger(Case.Tickets));
				}
				Content().*Family.EndCoolTime = Clock.Now + FTimespan::FromSeconds(double(Case.CoolDownEndsIn));
				EXPECT_EQ((PlayerData->*Family.Check)(), Case.bOn);
			}
		}
	}

	TEST_F(SummonMailTest, AddMailRefusesMailsWithoutIdExpiredOrReceived)
	{
		PlayerData->Add_MailInfo(Mail(0));
		PlayerData->Add_MailInfo(Mail(3, -1));
		FMailInfo Received = Mail(4);
		Received.recv_Type_ = 1;
		PlayerData->Add_MailInfo(Received);
		EXPECT_TRUE(Mails().IsEmpty());
		EXPECT_FALSE(PlayerData->Mail_CheckIndicate());

		PlayerData->Add_MailInfo(Mail(7));
		PlayerData->Add_MailInfo(Mail(12, 60));
		PlayerData->Add_MailInfo(Mail(9));
		EXPECT_EQ(HeldIds(), TArray<int64>({7, 12, 9}));
		EXPECT_EQ(PlayerData->GetMail_LastID(), 12);
		EXPECT_TRUE(PlayerData->Mail_CheckIndicate());

		// A held id is replaced in place.
		FMailInfo Newer = Mail(12);
		Newer.MailTitle_ = TEXT("newer");
		PlayerData->Add_MailInfo(Newer);
		EXPECT_EQ(HeldIds(), TArray<int64>({7, 12, 9}));
		EXPECT_EQ(Mails()[1].MailTitle_, FString(TEXT("newer")));
	}

	TEST_F(SummonMailTest, RemoveMailTakesTheFirstOfItsIdAndKeepsTheOrder)
	{
		Mails() = {Mail(1), Mail(2), Mail(3), Mail(2)};
		const int64 Unknown[] = {0, -1, 99, MIN_int64, MAX_int64};
		for (const int64 Id : Unknown)
		{
			PlayerData->Remove_MailInfo(Id);
		}
		EXPECT_EQ(HeldIds(), TArray<int64>({1, 2, 3, 2}));
		PlayerData->Remove_MailInfo(2);
		EXPECT_EQ(HeldIds(), TArray<int64>({1, 3, 2}));
		Mails().Reset();
		EXPECT_EQ(PlayerData->GetMail_LastID(), 0);
	}

	TEST_F(SummonMailTest, UpdateMailStateDropsExpiredMailsUpToTheFirstWithoutExpiry)
	{
		// A mail without expiry ends the walk: the expired mail behind it stays listed.
		Mails() = {Mail(1, -10), Mail(2, -1), Mail(3), Mail(4, -5), Mail(5, 30)};
		PlayerData->Update_MailState();
		EXPECT_EQ(HeldIds(), TArray<int64>({3, 4, 5}));
		// Without a mail lacking expiry in front, the walk drops every expired mail.
		Mails() = {Mail(6, 30), Mail(7, -1), Mail(8, 60)};
		Clock.Now += FTimespan::FromSeconds(31.0);
		PlayerData->Update_MailState();
		EXPECT_EQ(HeldIds(), TArray<int64>({8}));
	}
}
