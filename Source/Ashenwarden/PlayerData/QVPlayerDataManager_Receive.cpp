// Rewards the server hands out unasked, and the queue of their popups.
//
// The handlers read sub-objects of the idle-sync and login answers. Those are outside input: every
// field is optional (a missing one reads 0 or empty), numbers are clamped to their type, and item
// lists are checked entry by entry; what cannot be read is skipped with a warning.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include <charconv>
#include <string_view>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVActionRewardServices.h"
#include "Ashenwarden/Core/QVConvert_IDUtil.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Engine/Json/JsonObject.h"

namespace
{
	// Fewer offline minutes than this are not rewarded.
	constexpr int32 MinOfflineMinutes = 5;

	std::string_view Trimmed(std::string_view Text)
	{
		const size_t First = Text.find_first_not_of(" \t\r\n");
		if (First == std::string_view::npos)
		{
			return {};
		}
		const size_t Last = Text.find_last_not_of(" \t\r\n");
		return Text.substr(First, Last - First + 1);
	}

	// A whole base-10 number (a sign allowed, nothing else around it); false when the text is not
	// one or does not fit 64 bits.
	bool ReadWholeNumber(std::string_view Text, int64& Out)
	{
		Text = Trimmed(Text);
		if (!Text.empty() && Text.front() == '+')
		{
			Text.remove_prefix(1);
		}
		if (Text.empty())
		{
			return false;
		}
		const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Out);
		return Error == std::errc() && End == Text.data() + Text.size();
	}

	// An item count of a list: any size (the big form beyond 64 bits). A text that is no whole number
	// reads 0 with a warning.
	QVUnitCount ReadCount(std::string_view Text, const TCHAR* Where)
	{
		std::string_view Digits = Trimmed(Text);
		if (!Digits.empty() && Digits.front() == '+')
		{
			Digits.remove_prefix(1);
		}
		const bool bSign = !Digits.empty() && Digits.front() == '-';
		const std::string_view Magnitude = bSign ? Digits.substr(1) : Digits;
		const bool bDigits = !Magnitude.empty() && Magnitude.find_first_not_of("0123456789") == std::string_view::npos;
		QVUnitCount Count;
		if (!bDigits || !QVUnitCount::TryParse(Digits, Count))
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("%s: item count \"%s\" is not a number; read as 0"), Where,
				*FString(Text));
			return QVUnitCount();
		}
		return Count;
	}

	// An item list "id:count,id:count,...". With bExactlyTwo only entries of exactly two parts are
	// taken, else any entry of at least two (the first two used). An entry whose id is not a 32-bit
	// number, or whose count is negative (it would take items away), is skipped with a warning.
	TArray<FItemCount> ReadItemList(const FString& Text, bool bExactlyTwo, const TCHAR* Where)
	{
		TArray<FItemCount> Items;
		TArray<FString> Entries;
		Text.ParseIntoArray(Entries, ",", true);
		for (const FString& Entry : Entries)
		{
			TArray<FString> Parts;
			Entry.ParseIntoArray(Parts, ":", true);
			if (Parts.Num() < 2 || (bExactlyTwo && Parts.Num() != 2))
			{
				UE_LOG(LogAshenwarden, Warning, TEXT("%s: item entry \"%s\" skipped"), Where, *Entry);
				continue;
			}
			int64 ID = 0;
			if (!ReadWholeNumber(Parts[0].View(), ID) || ID < MIN_int32 || ID > MAX_int32)
			{
				UE_LOG(LogAshenwarden, Warning, TEXT("%s: item id \"%s\" skipped"), Where, *Parts[0]);
				continue;
			}
			QVUnitCount Count = ReadCount(Parts[1].View(), Where);
			if (Count.IsNegative())
			{
				UE_LOG(LogAshenwarden, Warning, TEXT("%s: negative count of item %d skipped"), Where, int32(ID));
				continue;
			}
			Items.Add(FItemCount(int32(ID), Count));
		}
		return Items;
	}

	// A number field truncated to 32 bits (clamped); 0 when it is missing, and 0 with a warning
	// when it is no number.
	int32 ReadInt(const FJsonObject& Json, const TCHAR* Field, const TCHAR* Where)
	{
		if (!Json.HasField(Field))
		{
			return 0;
		}
		int32 Value = 0;
		if (!Json.TryGetNumberField(Field, Value))
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("%s: \"%s\" is not a number; read as 0"), Where, Field);
			return 0;
		}
		return Value;
	}

	FString ReadString(const FJsonObject& Json, const TCHAR* Field)
	{
		FString Value;
		Json.TryGetStringField(Field, Value);
		return Value;
	}

	void ReadAttendance(const FJsonObject& Json, FDailyRewardInfo& Info, const TCHAR* Where)
	{
		Info.AttendanceDate = ReadInt(Json, TEXT("attendance_date"), Where);
		Info.Item.ItemID = ReadInt(Json, TEXT("item_id"), Where);
		Info.Item.Count = QVUnitCount(ReadInt(Json, TEXT("item_count"), Where));
	}

	// Today's attendance item goes into the record as the answer arrives, once per answer: it is what
	// the server granted. The attendance popups only show it (a popup that is never made, or filled
	// twice, changes nothing of the record).
	void GrantAttendance(UQVPlayerDataManager& PlayerData, const FDailyRewardInfo& Info, const TCHAR* Reason)
	{
		if (Info.Item.ItemID == 0 || !(Info.Item.Count > QVUnitCount(int64(0))))
		{
			return;
		}
		PlayerData.Item_AddCount(Info.Item.ItemID, Info.Item.Count, Reason);
		UE_LOG(LogAshenwarden, Log, TEXT("Attendance reward (%s): item %d x %s added"), Reason, Info.Item.ItemID,
			*Info.Item.Count.ToJsonString());
	}

	// The story stage's name, "chapter-step".
	FText StoryStageName(int32 StageID)
	{
		return FText::Format(UStringMgr::GetStringFormats(TEXT("Story_ChapterNameFormat_Simple")),
			UQVConvert_IDUtil::StoryStage_ID_To_Chapter(StageID), UQVConvert_IDUtil::StoryStage_ID_To_ChapterStep(StageID));
	}

	// The time away as the offline popup shows it: minutes alone under an hour, else hours and minutes.
	FText OfflineTimeText(int32 Minutes)
	{
		const FText Minute = UStringMgr::GetStringMenu(TEXT("Minute"));
		if (Minutes < 60)
		{
			return FText::Format(UStringMgr::GetStringFormats(TEXT("OfflineReward_Time_NoHour")), Minutes, Minute);
		}
		return FText::Format(UStringMgr::GetStringFormats(TEXT("OfflineReward_Time_Hour")), Minutes / 60,
			UStringMgr::GetStringMenu(TEXT("Hour")), Minutes % 60, Minute);
	}

}

// ---------------------------------------------------------------------------------------------
// Fixed tables of the popup kinds

const TCHAR* UQVPlayerDataManager::RewardPopup_ClassPath(ERewardPopup Kind)
{
	switch (Kind)
	{
	case ERewardPopup::Offline:
		return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/Message/WL_OfflineReward.WL_OfflineReward_C'");
	case ERewardPopup::Daily:
		return TEXT("WidgetBlueprint'/Game/UI/MainMenu/DailyReward/WL_DailyReward.WL_DailyReward_C'");
	case ERewardPopup::NewMember:
		return TEXT("WidgetBlueprint'/Game/UI/MainMenu/DailyReward/WL_NewMemberRewards.WL_NewMemberRewards_C'");
	case ERewardPopup::Monthly_Dungeon:
	case ERewardPopup::Monthly_Sapphire:
	case ERewardPopup::Monthly_RemoveAd:
	case ERewardPopup::Monthly_Buff:
	case ERewardPopup::Free7_Dungeon:
	case ERewardPopup::Free7_Sapphire:
	case ERewardPopup::Free7_Buff:
		return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Popup/ActionReward/WL_ActionRewardResult.WL_ActionRewardResult_C'");
	case ERewardPopup::LimitedTimeProduct:
		return TEXT("WidgetBlueprint'/Game/UI/UIComponent/LimitedTimeProduct/WL_LimitedTimeProduct.WL_LimitedTimeProduct_C'");
	case ERewardPopup::Ratings:
		return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/Message/WL_Ratings.WL_Ratings_C'");
	default:
		return nullptr;
	}
}

namespace
{
	// The subscriptions with daily deliveries: the money kind that holds their days left, and the
	// product whose buy count is cleared when the days run out.
	struct FSubscription
	{
		ERewardPopup Kind;
		EMoneyKind Days;
		int32 ProductID;
	};
	constexpr FSubscription Subscriptions[] = {
		{ERewardPopup::Monthly_Dungeon, EMoneyKind::MONTHLY_DUNGEON, 25011},
		{ERewardPopup::Monthly_Sapphire, EMoneyKind::MONTHLY_SAPPHIRE, 25010},
		{ERewardPopup::Monthly_RemoveAd, EMoneyKind::REMOVE_AD, 25012},
		{ERewardPopup::Monthly_Buff, EMoneyKind::MONTHLY_BUFF, 25013},
		{ERewardPopup::Free7_Dungeon, EMoneyKind::FREE7_DUNGEON, 25015},
		{ERewardPopup::Free7_Sapphire, EMoneyKind::FREE7_SAPPHIRE, 25014},
		{ERewardPopup::Free7_Buff, EMoneyKind::FREE7_BUFF, 25016},
	};

	const FSubscription* FindSubscription(ERewardPopup Kind)
	{
		for (const FSubscription& Subscription : Subscriptions)
		{
			if (Subscription.Kind == Kind)
			{
				return &Subscription;
			}
		}
		return nullptr;
	}
}

EMoneyKind UQVPlayerDataManager::RewardPopup_MoneyKind(ERewardPopup Kind)
{
	const FSubscription* Subscription = FindSubscription(Kind);
	return Subscription ? Subscription->Days : EMoneyKind::None;
}

int32 UQVPlayerDataManager::RewardPopup_ProductID(ERewardPopup Kind)
{
	const FSubscription* Subscription = FindSubscription(Kind);
	return Subscription ? Subscription->ProductID : 0;
}

ERewardPopup UQVPlayerDataManager::Payment_DeliveryPopup(EMoneyKind MoneyKind)
{
	for (const FSubscription& Subscription : Subscriptions)
	{
		if (Subscription.Days == MoneyKind)
		{
			return Subscription.Kind;
		}
	}
	return ERewardPopup::None;
}

// ---------------------------------------------------------------------------------------------
// The answers

namespace
{
	// Appends the kind with its days unless it already waits (the waiting entry keeps its days).
	void QueuePopup(UQVPlayerDataManager& PlayerData, ERewardPopup Kind, int32 Days)
	{
		if (PlayerData.RewardWaitPopup_.Contains(Kind))
		{
			return;
		}
		PlayerData.RewardWaitPopup_.Add(Kind);
		PlayerData.RewardWaitDaysAwayPopup_.Add(Days);
		UE_LOG(LogAshenwarden, Log, TEXT("Reward popup %s queued (%d waiting)"), *EnumToString(Kind),
			PlayerData.RewardWaitPopup_.Num());
	}
}

void UQVPlayerDataManager::resp_OfflineReward(int32 Result, const TSharedPtr<FJsonObject>& Json, bool bAdvanceBuffs)
{
	if (Result != 0 || !Json)
	{
		return;
	}
	const TCHAR* Where = TEXT("Offline reward");
	const int32 StageID = ReadInt(*Json, TEXT("stage_id"), Where);
	const int32 Minutes = ReadInt(*Json, TEXT("minutes"), Where);
	if (Minutes < MinOfflineMinutes)
	{
		return;
	}
	FGameData& Record = GetGameData();
	if (bAdvanceBuffs)
	{
		Record.ExpendableBuffInfo_.ProcessTick(double(Minutes) * 60.0);
	}
	OfflineRewardInfo_.RewardItems = ReadItemList(ReadString(*Json, TEXT("offline_reward_items")), false, Where);
	for (const FItemCount& Item : OfflineRewardInfo_.RewardItems)
	{
		Item_AddCount(Item.ItemID, Item.Count, TEXT("offline_reward"));
	}
	OfflineRewardInfo_.StageID = StageID;
	OfflineRewardInfo_.Minutes = Minutes;
	OfflineRewardInfo_.StageName = StoryStageName(StageID);
	QueuePopup(*this, ERewardPopup::Offline, -1);
	FPlayerInfo& Player = Record.PlayerInfo_;
	Player.TodayOfflineRewardMinutes = FMath::SaturatingAdd<int64>(Player.TodayOfflineRewardMinutes, Minutes);
	Player.SumOfflineRewardMinutes = FMath::SaturatingAdd<int64>(Player.SumOfflineRewardMinutes, Minutes);
}

void UQVPlayerDataManager::resp_DailyReward(int32 Result, const TSharedPtr<FJsonObject>& Json, bool bRefillTickets)
{
	if (Result != 0 || !Json)
	{
		return;
	}
	ResetDay(bRefillTickets);
	ReadAttendance(*Json, DailyRewardInfo_, TEXT("Daily reward"));
	FGameData& Record = GetGameData();
	Record.ContentInfo_.AttendanceDate = DailyRewardInfo_.AttendanceDate;
	Record.PlayerInfo_.TodayOfflineRewardMinutes = 0;
	GrantAttendance(*this, DailyRewardInfo_, TEXT("daily_reward"));
	QueuePopup(*this, ERewardPopup::Daily, -1);
}

void UQVPlayerDataManager::resp_NewMember(int32 Result, const TSharedPtr<FJsonObject>& Json)
{
	if (Result != 0 || !Json)
	{
		return;
	}
	ReadAttendance(*Json, NewMemberInfo_, TEXT("New-member reward"));
	GrantAttendance(*this, NewMemberInfo_, TEXT("new_member_rewards"));
	QueuePopup(*this, ERewardPopup::NewMember, -1);
}

void UQVPlayerDataManager::resp_MonthlyReward(int32 Result, const TSharedPtr<FJsonObject>& Json, ERewardPopup Kind)
{
	if (Result != 0 || !Json)
	{
		return;
	}
	const TCHAR* Where = TEXT("Subscription delivery");
	FMonthlyRewardInfo Info;
	Info.RemainingDays = ReadInt(*Json, TEXT("remaining_days"), Where);
	Info.Items = ReadItemList(ReadString(*Json, TEXT("items")), true, Where);
	MonthlyReward_AddPopup(Kind, Info);
}

void UQVPlayerDataManager::MonthlyReward_AddPopup(ERewardPopup Kind, const FMonthlyRewardInfo& Info)
{
	const EMoneyKind Days = RewardPopup_MoneyKind(Kind);
	if (Days == EMoneyKind::None)
	{
		return;
	}
	MonthlyRewardInfo_.Add(Kind, Info);
	GetGameData().PlayerInfo_.Money.SetMoney(Days, QVUnitCount(Info.RemainingDays));
	OnMoneyChanged.Broadcast(Days);
	QueuePopup(*this, Kind, Info.RemainingDays);
	for (const FItemCount& Item : Info.Items)
	{
		// The deliveries of a purchase come from the product table: they are checked here too.
		if (Item.Count.IsNegative())
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Subscription delivery: negative count of item %d skipped"), Item.ItemID);
			continue;
		}
		Item_AddCount(Item.ItemID, Item.Count, TEXT("monthly_reward"));
	}
	if (Info.RemainingDays <= 0)
	{
		Money_SetCount(Days, QVUnitCount(0), TEXT("reset_monthly_reward"));
		Payment_ResetBuyState(RewardPopup_ProductID(Kind));
	}
}

void UQVPlayerDataManager::resp_LimitedTimeProduct()
{
	QueuePopup(*this, ERewardPopup::LimitedTimeProduct, 0);
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void UQVPlayerDataManager::RewardPopupProcess(float)
{
	if (RewardOpenPopup_ != ERewardPopup::None)
	{
		// Mends a queue held for good: a popup that left the screen unclosed (a level change takes
		// every popup away) never reports its close, and the popups behind it would wait for ever.
		const bool bGone = RewardOpenWidget_.IsStale() || (RewardOpenWidget_.IsValid() && !GetUIServices().IsPopupShown(RewardOpenWidget_.Get()));
		if (!bGone)
		{
			return;
		}
		UE_LOG(LogAshenwarden, Log, TEXT("Reward popup %s left the screen without closing; the next one may open"), *EnumToString(RewardOpenPopup_));
		RewardOpenPopup_ = ERewardPopup::None;
		RewardOpenWidget_.Reset();
	}
	if (RewardWaitPopup_.Num() == 0)
	{
		return;
	}
	if (!GetGameServices().IsStoryStagePlaying())
	{
		return;
	}
	const ERewardPopup Kind = RewardWaitPopup_[0];
	const int32 Days = RewardWaitDaysAwayPopup_.Num() > 0 ? RewardWaitDaysAwayPopup_[0] : 0;
	RewardWaitPopup_.RemoveAt(0);
	if (RewardWaitDaysAwayPopup_.Num() > 0)
	{
		RewardWaitDaysAwayPopup_.RemoveAt(0);
	}

	if (RewardPopup_MoneyKind(Kind) != EMoneyKind::None)
	{
		// A delivery of a subscription shows through the reward collector, in the reward popup
		// with its days line.
		IQVActionReward* Reward = FindActionReward();
		bool bShown = false;
		if (Reward)
		{
			Reward->Reset(ERewardActionType::All);
			for (const FItemCount& Item : MonthlyRewardInfo_.FindOrAdd(Kind).Items)
			{
				Reward->AddItem(Item.ItemID, Item.Count);
			}
			bShown = Reward->Result_Popup(Kind, Days);
		}
		if (!bShown)
		{
			// Held open, it would wait for a close that never comes, and every later popup with it.
			UE_LOG(LogAshenwarden, Warning, TEXT("Reward popup %s could not be shown (%s); dropped"), *EnumToString(Kind),
				Reward ? TEXT("nothing to list or no popup") : TEXT("no reward collector"));
			return;
		}
		RewardOpenPopup_ = Kind;
		RewardOpenWidget_ = GetUIServices().GetLastOpenedPopup();
		UE_LOG(LogAshenwarden, Log, TEXT("Reward popup %s opened"), *EnumToString(Kind));
		return;
	}
	const TCHAR* ClassPath = RewardPopup_ClassPath(Kind);
	if (!ClassPath)
	{
		UE_LOG(LogAshenwarden, Log, TEXT("Reward popup %s has nothing to open; dropped"), *EnumToString(Kind));
		return;
	}
	if (Kind == ERewardPopup::LimitedTimeProduct && LimitedTimeProduct_DataGetAll().Num() == 0)
	{
		UE_LOG(LogAshenwarden, Log, TEXT("Reward popup %s: no offer to show; dropped"), *EnumToString(Kind));
		return;
	}
	IQVRewardPopup* Popup = GetUIServices().CreatePopupByClass(ClassPath);
	if (!Popup)
	{
		// Held open, it would wait for a close that never comes, and every later popup with it.
		UE_LOG(LogAshenwarden, Warning, TEXT("Reward popup %s could not be made; dropped"), *EnumToString(Kind));
		return;
	}
	switch (Kind)
	{
	case ERewardPopup::Offline:
		Popup->SetRewardData(OfflineTimeText(OfflineRewardInfo_.Minutes), OfflineRewardInfo_.StageName,
			OfflineRewardInfo_.RewardItems);
		break;
	case ERewardPopup::Daily:
		Popup->SetDailyData(DailyRewardInfo_.AttendanceDate, DailyRewardInfo_.Item);
		break;
	case ERewardPopup::NewMember:
		Popup->SetDailyData(NewMemberInfo_.AttendanceDate, NewMemberInfo_.Item);
		break;
	case ERewardPopup::LimitedTimeProduct:
		Popup->SetLimitedTimeProduct(LimitedTimeProduct_DataGetIDs().Last());
		break;
	case ERewardPopup::Ratings:
		break;
	default:
		Popup->SetResultData(Kind, Days, MonthlyRewardInfo_.FindOrAdd(Kind).Items);
		break;
	}
	RewardOpenPopup_ = Kind;
	RewardOpenWidget_ = GetUIServices().GetLastOpenedPopup();
	UE_LOG(LogAshenwarden, Log, TEXT("Reward popup %s opened"), *EnumToString(Kind));
}

void UQVPlayerDataManager::CloseRewardPopup(ERewardPopup Kind)
{
	if (RewardOpenPopup_ == Kind)
	{
		RewardOpenPopup_ = ERewardPopup::None;
		RewardOpenWidget_.Reset();
	}
}

bool UQVPlayerDataManager::HaveRewardPopup() const
{
	const auto IsAttendance = [](ERewardPopup Kind) { return Kind == ERewardPopup::Daily || Kind == ERewardPopup::NewMember; };
	if (IsAttendance(RewardOpenPopup_))
	{
		return true;
	}
	for (const ERewardPopup Kind : RewardWaitPopup_)
	{
		if (IsAttendance(Kind))
		{
			return true;
		}
	}
	return false;
}
