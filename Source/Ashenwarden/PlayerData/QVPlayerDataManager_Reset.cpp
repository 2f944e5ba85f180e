// The daily, weekly, monthly and permanent resets.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include <cmath>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Server/ServerMgr.h"

namespace
{
	const FString ResetDayReason(TEXT("reset_day"));

	struct FRefill
	{
		EMoneyKind Kind;
		int64 Cap;
		int64 MaxStep;
	};

	// Ad summons are topped up to their cap at once.
	constexpr int64 AtOnce = MAX_int64;
	constexpr FRefill AdSummonRefills[] = {
		{EMoneyKind::AD_SUMMON_WEAPON, 10, AtOnce},
		{EMoneyKind::AD_SUMMON_ACCESSORY, 10, AtOnce},
		{EMoneyKind::AD_SUMMON_GLOVE, 10, AtOnce},
		{EMoneyKind::AD_SUMMON_BELT, 10, AtOnce},
	};

	// Dungeon tickets grow by a few a day up to their cap.
	constexpr FRefill TicketRefills[] = {
		{EMoneyKind::TICKET_DRAGON_RAID, 30, 3},
		{EMoneyKind::TICKET_RAID_DUNGEON, 30, 3},
		{EMoneyKind::TICKET_PVP, 50, 5},
		{EMoneyKind::TICKET_GOLD_DUNGEON, 30, 3},
		{EMoneyKind::TICKET_DEFENSE_DUNGEON, 30, 3},
		{EMoneyKind::TICKET_AWAKEN_DUNGEON, 30, 3},
	};
}

void UQVPlayerDataManager::ResetDay(bool bRefillTickets)
{
	// The whole play seconds gathered toward the next minute count for the day that ends, as the
	// server counted them with the batch that carried them; else they would open the new day's
	// play-time assignment on the client alone, and its claim would not be paid.
	if (!bServer_ && PlayTimeDt_ >= 1.0f)
	{
		const float Seconds = std::trunc(PlayTimeDt_);
		Assignment_AddCount(EAssignmentKind::Daily_PlayTime, int32(Seconds));
		PlayTimeDt_ -= Seconds;
	}
	MissionPasses_NewDay();
	Assignment_NewDay();
	FGameData& Record = GetGameData();
	Record.PlayerInfo_.TodayPlayMinutes = 0;
	Record.PlayerInfo_.TodayOfflineRewardMinutes = 0;
	Record.ContentInfo_.TodayMonsterKill = 0;
	Record.ContentInfo_.Store_DayBuyCounts.Reset();
	Record.ContentInfo_.Item_UsedToday.Reset();

	const auto Refill = [this, &Record](const FRefill& Rule)
	{
		const QVUnitCount Held = Record.PlayerInfo_.Money.GetMoney(Rule.Kind);
		if (Held < QVUnitCount(Rule.Cap))
		{
			// In the amounts' own arithmetic, so that a corrupt negative stock cannot overflow.
			const QVUnitCount Missing = QVUnitCount(Rule.Cap) - Held;
			const QVUnitCount Step(Rule.MaxStep);
			Money_AddCount(Rule.Kind, Missing < Step ? Missing : Step, ResetDayReason);
		}
	};
	for (const FRefill& Rule : AdSummonRefills)
	{
		Refill(Rule);
	}
	if (bRefillTickets)
	{
		for (const FRefill& Rule : TicketRefills)
		{
			Refill(Rule);
		}
	}
	// The new day's own ranks. Only the client asks: the offline server's instance runs this
	// inside the answer it is writing, and the client's own reset of that answer asks anyway.
	if (!bServer_)
	{
		if (UServerMgr* Server = UServerMgr::_Instance.Get())
		{
			UE_LOG(LogAshenwarden, Log, TEXT("Day reset: own ranking list asked"));
			Server->send_MyRankingList();
		}
	}
}

void UQVPlayerDataManager::ResetWeek()
{
	GetGameData().ContentInfo_.Store_WeekBuyCounts.Reset();
}

void UQVPlayerDataManager::ResetMonth()
{
	GetGameData().ContentInfo_.Store_MonthBuyCounts.Reset();
}

void UQVPlayerDataManager::ResetForever()
{
	GetGameData().ContentInfo_.Store_ForeverBuyCounts.Reset();
}

void UQVPlayerDataManager::DailyMonsterKill_Add(int32 N)
{
	int32& Kills = GetGameData().ContentInfo_.TodayMonsterKill;
	Kills = int32(FMath::Clamp<int64>(int64(Kills) + N, 0, MAX_int32));
}

int32 UQVPlayerDataManager::DailyMonsterKill_Get() const
{
	return GetGameData().ContentInfo_.TodayMonsterKill;
}
