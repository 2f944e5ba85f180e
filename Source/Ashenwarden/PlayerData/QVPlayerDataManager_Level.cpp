// Level and experience.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVGameData.h"

void UQVPlayerDataManager::AddExp(const FBigInteger& Exp, bool bFromServer)
{
	// Experience is only ever granted; a negative grant is ignored.
	if (Exp.getSign() < 0)
	{
		return;
	}
	FMoneyInfo& Money = GetGameData().PlayerInfo_.Money;
	Money.Exp = Money.Exp + Exp;
	OnMoneyChanged.Broadcast(EMoneyKind::EXPERIENCE_POINT);
}

int32 UQVPlayerDataManager::GetLevel() const
{
	return int32(FMath::Clamp<int64>(GetGameData().PlayerInfo_.Money.Level, 0, MAX_int32));
}

int32 UQVPlayerDataManager::GetOccupationStageID() const
{
	return GetGameData().ContentInfo_.OccupationStageID;
}
