// Fuzzes the player data's operations on outside input: arbitrary JSON into the handlers of the
// rewards the server hands out, and arbitrary ids, kinds and counts into money, payments and the
// limited-time offers, in any order, on the sample content. After every step no stored amount is
// below 0, the popup queue holds each kind once, and a refused money, payment or offer call has
// left the record as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Ashenwarden/Table/LimitedTimeProductTable.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/Paths.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Json/JsonObjectConverter.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	using AwFuzz::Check;

	// The clock stands still unless operation 13 moves it, so the time an offer sees depends on
	// the input alone and not on the machine.
	class FFuzzGame : public IQVGameServices
	{
	public:
		FDateTime Now = FDateTime(2024, 5, 1);
		bool bStoryStage = true;
		FDateTime GetServerTime() const override { return Now; }
		bool IsStoryStagePlaying() const override { return bStoryStage; }
	};

	// Makes popup creation fail on demand: with bMake false the queue gets a null popup. Otherwise
	// each call returns the same Popup member, which stays owned by this object.
	class FFuzzUI : public IQVUIServices
	{
	public:
		bool bMake = true;
		IQVRewardPopup Popup;
		IQVRewardPopup* CreatePopupByClass(const FString&) override { return bMake ? &Popup : nullptr; }
		void OpenPopupMessage(const FText&, int32) override {}
	};

	// The ID lists and Fresh are filled once at startup and only read afterwards.
	struct FWorld : AwTest::FClientManagers
	{
		FFuzzGame Game;
		FFuzzUI UI;
		std::vector<int32> ProductIDs;
		std::vector<int32> OfferIDs;
		FGameData Fresh;
	};

	FWorld* GWorld = nullptr;

	// Refusals are judged on this text, so a change counts if it shows in the record's JSON form.
	FString RecordText(const FGameData& Record)
	{
		return FJsonSerializer::ToCondensedString(FJsonObjectConverter::StructToJsonObject(Record));
	}

	// Runs after every step, accepted or refused, so it may only demand what holds in both cases.
	void CheckInvariants(const UQVPlayerDataManager& PlayerData)
	{
		const FGameData& Record = PlayerData.GetGameData();
		for (const auto& Held : Record.PlayerInfo_.Money.MoneyKindCount_)
		{
			Check(Held.Value.getSign() >= 0);
		}
		for (const auto& Item : Record.InventoryItemInfo_)
		{
			Check(Item.Value.ItemCount >= 0);
		}
		// The two lists run in parallel, one days-away entry for each waiting popup, so code that
		// adds to or removes from one must do the same to the other.
		Check(PlayerData.RewardWaitPopup_.Num() == PlayerData.RewardWaitDaysAwayPopup_.Num());
		for (int32 I = 0; I < PlayerData.RewardWaitPopup_.Num(); ++I)
		{
			for (int32 J = I + 1; J < PlayerData.RewardWaitPopup_.Num(); ++J)
			{
				Check(PlayerData.RewardWaitPopup_[I] != PlayerData.RewardWaitPopup_[J]);
			}
		}
		const int32 Level = Record.ContentInfo_.LimitedTimeLastPurchaseLevel;
		Check(Level >= 0 && Level <= 3);
	}

	// Success is not reported: the handlers get whatever pointer a failed read leaves, which
	// starts out null. Going through c_str() also ends the text at its first zero byte.
	TSharedPtr<FJsonObject> ReadJson(const std::string& Text)
	{
		TSharedPtr<FJsonObject> Object;
		FJsonSerializer::DeserializeObject(FString(Text.c_str()), Object);
		return Object;
	}

	// The first form covers the whole int64 range, negative counts included. In the second the
	// parse result is ignored, so a text that does not parse passes on the count as TryParse
	// leaves it.
	QVUnitCount ConsumeCount(FuzzedDataProvider& Data)
	{
		if (Data.ConsumeBool())
		{
			return QVUnitCount(Data.ConsumeIntegral<int64>());
		}
		// Any text: short ones in the plain form, long ones in the big form.
		QVUnitCount Count;
		QVUnitCount::TryParse(Data.ConsumeRandomLengthString(40), Count);
		return Count;
	}

	// Random int32 values would almost never hit a table row, so about half the draws pick a known
	// ID. The empty test must come first: Known.size() - 1 would wrap around on an empty list.
	int32 ConsumeID(FuzzedDataProvider& Data, const std::vector<int32>& Known)
	{
		if (!Known.empty() && Data.ConsumeBool())
		{
			return Known[Data.ConsumeIntegralInRange<size_t>(0, Known.size() - 1)];
		}
		return Data.ConsumeIntegral<int32>();
	}

	// One operation; the record must be unchanged when it was refused (where refusing promises it).
	void Step(FuzzedDataProvider& Data, FWorld& World)
	{
		UQVPlayerDataManager& PD = *World.PlayerData;
		// Both ends are included, and the numbers match the cases of the two switches below; a new
		// operation is reached only if this upper bound is raised too.
		const uint8 Op = Data.ConsumeIntegralInRange<uint8>(0, 14);
		// Forces 0 in about half the draws, a result code that a plain int32 draw would hardly
		// ever give.
		const int32 Result = Data.ConsumeBool() ? 0 : Data.ConsumeIntegral<int32>();
		switch (Op)
		{
		case 0:
			PD.resp_OfflineReward(Result, ReadJson(Data.ConsumeRandomLengthString(300)), Data.ConsumeBool());
			return;
		case 1:
			PD.resp_DailyReward(Result, ReadJson(Data.ConsumeRandomLengthString(300)), Data.ConsumeBool());
			return;
		case 2:
			PD.resp_NewMember(Result, ReadJson(Data.ConsumeRandomLengthString(300)));
			return;
		case 3:
			PD.resp_MonthlyReward(Result, ReadJson(Data.ConsumeRandomLengthString(300)), ERewardPopup(Data.ConsumeIntegral<uint8>()));
			return;
		case 4:
		{
			// Both switches are drawn before the queue runs, so popups are tried with and without
			// a story stage and with creation failing.
			World.UI.bMake = Data.ConsumeBool();
			World.Game.bStoryStage = Data.ConsumeBool();
			PD.RewardPopupProcess(0.016f);
			// Closes either the popup that is really open or an arbitrary kind, which may be one
			// that was never opened.
			PD.CloseRewardPopup(Data.ConsumeBool() ? PD.RewardOpenPopup_ : ERewardPopup(Data.ConsumeIntegral<uint8>()));
			return;
		}
		case 14:
			PD.resp_LimitedTimeProduct();
			return;
		default:
			break;
		}

		// Taken only for operations 5 to 13. The reward handlers, the popup step and operation 14
		// have returned by now, and for them only the invariants are checked.
		const FString Before = RecordText(PD.GetGameData());
		const TArray<ERewardPopup> QueueBefore = PD.RewardWaitPopup_;
		bool bRefused = false;
		switch (Op)
		{
		case 5:
			// The kind is any byte, so values that name no money kind are tried as well.
			bRefused = !PD.Money_AddCount(EMoneyKind(Data.ConsumeIntegral<uint8>()), ConsumeCount(Data), TEXT("fuzz"));
			break;
		case 6:
			// A refused subtraction may leave an empty entry behind; only the amounts are checked.
			PD.Money_SubCount(EMoneyKind(Data.ConsumeIntegral<uint8>()), ConsumeCount(Data), TEXT("fuzz"));
			break;
		case 7:
			bRefused = !PD.Money_SetCount(EMoneyKind(Data.ConsumeIntegral<uint8>()), ConsumeCount(Data), TEXT("fuzz"));
			break;
		case 8:
			bRefused = !PD.Money_Spend_IfPossible(EMoneyKind(Data.ConsumeIntegral<uint8>()), ConsumeCount(Data), TEXT("fuzz"));
			break;
		case 9:
			bRefused = !PD.Payment_BuyIfPossible(ConsumeID(Data, World.ProductIDs), Data.ConsumeIntegral<int32>());
			break;
		case 10:
			// The count range keeps a few useless values, -3 to 0, beside the positive ones up to
			// 1000.
			bRefused = !PD.Payment_BuyConfirmed(ConsumeID(Data, World.ProductIDs), Data.ConsumeIntegralInRange<int32>(-3, 1000));
			break;
		case 11:
		{
			const int32 ID = ConsumeID(Data, World.ProductIDs);
			(void)PD.Payment_GetBuyState(ID);
			bRefused = !PD.Payment_ResetBuyState(ID);
			break;
		}
		case 12:
		{
			const int32 ID = ConsumeID(Data, World.OfferIDs);
			// Without a row nothing may change; with one, a refusal may reserve the offer.
			const bool bKnown = World.Tables->LimitedTimeProduct_Find(ID) != nullptr;
			// For an unknown ID a false result gives true && true and the record is compared; for
			// a known one bRefused stays false whatever the call returns.
			bRefused = !PD.LimitedTimeProduct_Enable(ID) && !bKnown;
			break;
		}
		case 13:
		{
			// Time only moves forward within an input, by 0 to 48 hours a step. With at most 64
			// steps that is 64 * 48 = 3072 hours, or 128 days.
			World.Game.Now += FTimespan::FromHours(double(Data.ConsumeIntegralInRange<int32>(0, 48)));
			if (Data.ConsumeBool())
			{
				PD.LimitedTimeProduct_CheckAfterEnable(ELimitedTimeProductKind(Data.ConsumeIntegral<uint8>()), Data.ConsumeIntegral<int32>());
			}
			else
			{
				PD.LimitedTimeProduct_RemoveAfterCheck(ConsumeID(Data, World.OfferIDs));
			}
			break;
		}
		default:
			break;
		}
		// The queue is compared separately because it lives in the manager, outside the game
		// record.
		if (bRefused)
		{
			Check(RecordText(PD.GetGameData()) == Before);
			Check(PD.RewardWaitPopup_ == QueueBefore);
		}
	}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	AwFuzz::QuietOnGameContent();

	// Never freed: the service registry is given the addresses of its Game and UI members, which
	// must stay valid for every input.
	GWorld = new FWorld();
	FWorld& World = *GWorld;
	TQVServices<IQVGameServices>::Install(&World.Game);
	TQVServices<IQVUIServices>::Install(&World.UI);
	World.Start(true);
	Check(World.PlayerData && World.PlayerData->IsBound());
	for (const auto& Product : World.Tables->ProductInfo_All())
	{
		World.ProductIDs.push_back(Product.Key);
	}
	// The bound includes MAX itself, so the list lookup is also tried with that value. At most 8
	// rows of each kind are kept.
	for (uint8 Kind = 0; Kind <= uint8(ELimitedTimeProductKind::MAX); ++Kind)
	{
		const TArray<FLimitedTimeProductRow>& Rows = World.Tables->LimitedTimeProduct_GetList(ELimitedTimeProductKind(Kind));
		for (int32 I = 0; I < Rows.Num() && I < 8; ++I)
		{
			World.OfferIDs.push_back(Rows[I].ID);
		}
	}
	// Stops at startup if the content gave no IDs; otherwise ConsumeID would quietly fall back to
	// random numbers and rarely reach a real product or offer.
	Check(!World.ProductIDs.empty() && !World.OfferIDs.empty());
	// Copied after Start, so that each input begins from the record as startup left it.
	World.Fresh = World.PlayerData->GetGameData();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Bytes, size_t Size)
{
	FWorld& World = *GWorld;
	UQVPlayerDataManager& PD = *World.PlayerData;
	// Assigns through the returned reference, replacing the manager's own record in place. The
	// queues, the open popup and the clock are reset with it, so that they do not carry over from
	// the previous input.
	PD.GetGameData() = World.Fresh;
	PD.RewardWaitPopup_.Empty();
	PD.RewardWaitDaysAwayPopup_.Empty();
	PD.RewardOpenPopup_ = ERewardPopup::None;
	PD.MonthlyRewardInfo_.Empty();
	PD.LimitedTimeProductShown_.Empty();
	World.Game.Now = FDateTime(2024, 5, 1);
	World.Analytics->RecordEventInMinute();

	FuzzedDataProvider Data(Bytes, Size);
	// The cap bounds the time one input can take. A step that runs out of bytes midway still
	// finishes, because the provider then returns the lowest value of each range.
	for (int32 Steps = 0; Steps < 64 && Data.remaining_bytes() > 0; ++Steps)
	{
		Step(Data, World);
		// Checked inside the loop, so a failure points at the step that caused it and not at the
		// end of the sequence.
		CheckInvariants(PD);
	}
	return 0;
}
