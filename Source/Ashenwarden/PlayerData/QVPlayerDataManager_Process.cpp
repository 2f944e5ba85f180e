// The per-frame tick.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include <cmath>

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Service/AnalyticsManager.h"

void UQVPlayerDataManager::Tick(float DeltaTime)
{
	Process(DeltaTime, false);
}

void UQVPlayerDataManager::Process(float DeltaTime, bool bSkipHuntMinute)
{
	// On a server, or until the UI data is ready, the whole tick is left out, so neither minute
	// timer gathers time.
	if (bServer_)
	{
		return;
	}
	const UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (!Client || !Client->bInitUIData)
	{
		return;
	}
	FGameData& Record = GetGameData();
	Record.ExpendableBuffInfo_.ProcessTick(DeltaTime);

	// Play minute: the whole seconds are taken out, the fraction stays.
	PlayTimeDt_ += DeltaTime;
	if (PlayTimeDt_ >= 60.0f)
	{
		// At 60.7 this counts 60 seconds and 1 minute, and 0.7 is carried over.
		const float Seconds = std::trunc(PlayTimeDt_);
		Assignment_AddCount(EAssignmentKind::Daily_PlayTime, int32(Seconds));
		Record.PlayerInfo_.PlayTime_AddMinute(int32(Seconds) / 60);
		PlayTimeDt_ -= Seconds;
	}

	// Analytics minute and the hunt snapshot.
	MinuteDt_ += DeltaTime;
	if (MinuteDt_ >= 60.0f)
	{
		// Only the fraction stays, so a long frame that brings 185.2 records one event, not three.
		MinuteDt_ -= std::trunc(MinuteDt_);
		if (UAnalyticsManager* Analytics = UAnalyticsManager::_Instance.Get())
		{
			Analytics->RecordEventInMinute();
		}
		// The flag holds back the snapshot alone; the analytics event is still recorded.
		if (!bSkipHuntMinute)
		{
			TakeHuntSnapshot();
		}
	}

	AutoPowerSavingProcess(DeltaTime);
	IdleSyncProcess(DeltaTime);
	RewardPopupProcess(DeltaTime);
	Indicate_CheckAll();
}
