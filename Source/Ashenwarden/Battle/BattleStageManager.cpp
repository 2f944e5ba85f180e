#include "Ashenwarden/Battle/BattleStageManager.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"

TWeakObjectPtr<UBattleStageManager> UBattleStageManager::_Instance;

namespace
{
	const FContentInfo* ClientContentInfo()
	{
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		return PlayerData ? &PlayerData->GetGameData().ContentInfo_ : nullptr;
	}
}

void UBattleStageManager::Initialize(FSubsystemCollectionBase& Collection)
{
	_Instance = this;
	TQVServices<IQVBattleStageServices>::Install(this);
}

void UBattleStageManager::Deinitialize()
{
	TQVServices<IQVBattleStageServices>::Uninstall(this);
	if (_Instance.Get() == this)
	{
		_Instance = nullptr;
	}
}

const FStageRow* UBattleStageManager::FindRow(int32 StageID)
{
	UTableManager* Tables = UTableManager::_Instance.Get();
	return Tables && StageID != 0 ? Tables->StageTable_FindOrAdd(StageID) : nullptr;
}

bool UBattleStageManager::SetStage(int32 StageID, bool bForce)
{
	Calls.Add({TEXT("SetStage"), StageID, bForce, EBattleKind::None});
	if (!FindRow(StageID))
	{
		return false;
	}
	const bool bChanged = StageID != CurrentStageID_;
	if (bChanged)
	{
		StageKillCount_ = 0;
	}
	CurrentStageID_ = StageID;
	StageType_ = GetBattleKind(StageID);
	if (bChanged)
	{
		if (UClientDataManager* ClientData = UClientDataManager::_Instance.Get())
		{
			ClientData->CurStageID_ = StageID;
		}
		GetUIServices().SetMainUI_ViewKind(StageType_);
	}
	return true;
}

void UBattleStageManager::RefreshOfflineStage()
{
	Calls.Add({TEXT("RefreshOfflineStage"), 0, false, EBattleKind::None});
	const FContentInfo* Content = ClientContentInfo();
	OfflineStageID_ = Content ? FMath::Min(Content->LastPlayStageID, Content->OpenOfflineStageID) : 0;
}

bool UBattleStageManager::SetContentAutoNext(EBattleKind Kind)
{
	Calls.Add({TEXT("SetContentAutoNext"), CurrentStageID_, false, Kind});
	return false;
}

void UBattleStageManager::KillAllMonsters()
{
	Calls.Add({TEXT("KillAllMonsters"), CurrentStageID_, false, EBattleKind::None});
}

int32 UBattleStageManager::GetOfflineStageID() const
{
	if (OfflineStageID_ != 0)
	{
		return OfflineStageID_;
	}
	const FContentInfo* Content = ClientContentInfo();
	return Content ? FMath::Min(Content->LastPlayStageID, Content->OpenOfflineStageID) : 0;
}

const FStageRow* UBattleStageManager::GetStageRow() const
{
	return FindRow(CurrentStageID_);
}

const FStageRow* UBattleStageManager::GetOfflineStageRow() const
{
	return FindRow(GetOfflineStageID());
}

EBattleKind UBattleStageManager::GetBattleKind(int32 StageID) const
{
	const FStageRow* Row = FindRow(StageID);
	if (!Row)
	{
		return EBattleKind::None;
	}
	const FContentInfo* Content = ClientContentInfo();
	if (Row->StageType == EBattleKind::StoryStage && Content && Content->OccupationStageID == StageID)
	{
		return EBattleKind::OccupationWar;
	}
	return Row->StageType;
}

void UBattleStageManager::Monster_Death(int32 N)
{
	const FStageRow* Row = GetStageRow();
	const FContentInfo* Content = ClientContentInfo();
	if (N <= 0 || !Row || Row->StageType != EBattleKind::StoryStage || !Content || CurrentStageID_ <= Content->LastPlayStageID)
	{
		return;
	}
	StageKillCount_ = FMath::SaturatingAdd<int64>(StageKillCount_, N);
}
