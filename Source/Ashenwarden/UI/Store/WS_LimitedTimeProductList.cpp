#include "Ashenwarden/UI/Store/WS_LimitedTimeProductList.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/UIManager.h"

FString AwLimitedTime::FormatTimeLeft(const FTimespan& Left)
{
	const int64 Ticks = Left.GetTicks() > 0 ? Left.GetTicks() : 0;
	const int64 Seconds = Ticks / StepTicks;
	return FString::Printf("%02lld %02lld:%02lld:%02lld", (long long)(Seconds / 86400), (long long)(Seconds / 3600 % 24),
		(long long)(Seconds / 60 % 60), (long long)(Seconds % 60));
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
		PlayerData->OnLimitedTimeProductOpened.RemoveAll(this);
		PlayerData->OnLimitedTimeProductOpened.AddWeakLambda(this, [this] { UpdateData(); });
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
			for (const TWeakObjectPtr<UObject>& Record : PlayerData->LimitedTimeProduct_DataGetRecords())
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
