#include "Ashenwarden/UI/Store/WS_LimitedTimeProductList.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Core/DateTime.h"

FString AwLimitedTime::FormatTimeLeft(const FTimespan& Left)
{
	// An overrun span reads as none: a date-time of negative ticks has no calendar date to print.
	const int64 Ticks = Left.GetTicks() > 0 ? Left.GetTicks() : 0;
	// The span read as a date-time from 1 January of year 1: its day of the month reads 01 under a day.
	return FDateTime(Ticks).ToString(TEXT("%d %H:%M:%S"));
}

void AwLimitedTime::UpdateRegisteredList()
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		if (UWS_LimitedTimeProductList* List = UI->GetWS_LimitedTimeProductList())
		{
			List->UpdateData();
		}
	}
}

void UWS_LimitedTimeProductList::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ListViewButtons, "ListViewButtons");
}

void UWS_LimitedTimeProductList::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->LimitedTimeProduct_SetUI(this);
	}
	UpdateData();
}

void UWS_LimitedTimeProductList::UpdateData()
{
	if (!ListViewButtons)
	{
		return;
	}
	if (bUpdating_)
	{
		bUpdateAgain_ = true;
		return;
	}
	bUpdating_ = true;
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	do
	{
		bUpdateAgain_ = false;
		TArray<UObject*> Items;
		if (PlayerData)
		{
			PlayerData->LimitedTimeProduct_RemoveAfterCheck(0);
			for (const TWeakObjectPtr<UObject>& Record : PlayerData->LimitedTimeProduct_DataGetAll())
			{
				if (UObject* Offer = Record.Get())
				{
					Items.Add(Offer);
				}
			}
		}
		ListViewButtons->SetListItems(Items);
	} while (bUpdateAgain_);
	bUpdating_ = false;
}
