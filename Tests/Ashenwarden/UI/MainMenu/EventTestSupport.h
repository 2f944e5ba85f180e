// What the event screens' tests share: an event put on the client's schedule and the event money
// the player holds.
#pragma once

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

namespace AwEventTest
{
	// The event running on the client's schedule from yesterday until Ends from now.
	inline void RunEvent(int32 EventID, FTimespan Ends = FTimespan::FromDays(7))
	{
		const FDateTime Now = GetGameServices().GetServerTime();
		FEventInfo Info;
		Info.EventID = EventID;
		Info.StartDate = Now - FTimespan::FromDays(1);
		Info.EndDate = Now + Ends;
		UClientDataManager::_Instance->SetEventInfo(Info);
	}

	inline void SetEventMoney(EMoneyKind Kind, int64 Count)
	{
		UClientDataManager::GetGameData()->PlayerInfo_.Money.SetMoney(Kind, QVUnitCount(Count));
	}

	// The held count of the money (-1 when the player data cannot tell).
	inline int64 EventMoney(EMoneyKind Kind)
	{
		QVUnitCount Held;
		return UQVPlayerDataManager::Get()->Money_GetCount(Held, Kind) ? Held.ToInt64Saturated() : -1;
	}
}
