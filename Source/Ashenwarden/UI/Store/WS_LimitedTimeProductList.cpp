#include "Ashenwarden/UI/Store/WS_LimitedTimeProductList.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Data_LimitedTimeProduct.h"
#include "Ashenwarden/UI/HUD/HUDWidgets.h"
#include "Ashenwarden/UI/Store/WL_LimitedTimeProduct.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"

FString AwLimitedTime::FormatTimeLeft(const FTimespan& Left)
{
	const int64 Ticks = Left.GetTicks() > 0 ? Left.GetTicks() : 0;
	const int64 Seconds = Ticks / StepTicks;
	return FString::Printf("%02lld %02lld:%02lld:%02lld", (long long)(Seconds / 86400), (long long)(Seconds / 3600 % 24),
		(long long)(Seconds / 60 % 60), (long long)(Seconds % 60));
}

// ---- UWS_BtnLimitedTimeProduct ------------------------------------------------------------------

void UWS_BtnLimitedTimeProduct::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(TextTimeRemaining, "TextTimeRemaining");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_BtnLimitedTimeProduct::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Button->OnClicked.AddUObject(this, &UWS_BtnLimitedTimeProduct::Button_Clicked);
	btn_Button->OnReleased.AddUObject(this, &UWS_BtnLimitedTimeProduct::Button_Sound_Released);
}

void UWS_BtnLimitedTimeProduct::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	if (Item)
	{
		Data_LimitedTimeProduct = Cast<UData_LimitedTimeProduct>(Item);
	}
	// Started for each offer the entry is given, so a reused entry counts its new offer down too.
	StartCountdown();
}

void UWS_BtnLimitedTimeProduct::NativeOnEntryReleased()
{
	IUserObjectListEntry::NativeOnEntryReleased();
	StopCountdown();
	Data_LimitedTimeProduct = nullptr;
}

void UWS_BtnLimitedTimeProduct::NativeDestruct()
{
	StopCountdown();
	Super::NativeDestruct();
}

void UWS_BtnLimitedTimeProduct::StartCountdown()
{
	if (FTimerManager* Timers = AwUI::GetTimerManager())
	{
		Timers->SetTimer(SecondTimerHandle, this, &UWS_BtnLimitedTimeProduct::SecondTime, 1.0f, true);
	}
}

void UWS_BtnLimitedTimeProduct::StopCountdown()
{
	if (SecondTimerHandle.IsValid())
	{
		if (FTimerManager* Timers = AwUI::GetTimerManager())
		{
			Timers->ClearTimer(SecondTimerHandle);
		}
		SecondTimerHandle.Invalidate();
	}
}

void UWS_BtnLimitedTimeProduct::SecondTime()
{
	if (!Data_LimitedTimeProduct)
	{
		return;
	}
	TextTimeRemaining->SetText(FText::FromString(AwLimitedTime::FormatTimeLeft(Data_LimitedTimeProduct->GetLifespan())));
	if (Data_LimitedTimeProduct->SubLifespan(FTimespan(AwLimitedTime::StepTicks)))
	{
		AwLimitedTime::UpdateRegisteredList();
	}
}

void UWS_BtnLimitedTimeProduct::Button_Clicked()
{
	if (!Data_LimitedTimeProduct)
	{
		return;
	}
	UWS_MainMenuC* MainMenu = UUICommonDef::GetMainMenuC();
	if (!MainMenu)
	{
		return;
	}
	// Null when the popup was the topmost one: the menu bar closes it instead.
	if (UWL_LimitedTimeProduct* Popup = MainMenu->Open_LimitedTimeProduct())
	{
		Popup->SetData(Data_LimitedTimeProduct);
	}
}

void UWS_BtnLimitedTimeProduct::Button_Sound_Released() { AwUI::PlaySound2D(TEXT("UI_BtnClick")); }

FString UWS_BtnLimitedTimeProduct::DescribeForDump() const
{
	return FString::Printf("offer %d, %s left", Data_LimitedTimeProduct ? Data_LimitedTimeProduct->GetID() : 0,
		*TextTimeRemaining->GetText().ToString());
}

// ---- The list ------------------------------------------------------------------------------

namespace
{
	// The lists whose refresh is running, and whether one was asked for again meanwhile: an expiry
	// that opens a waiting offer asks the same list again from inside its refresh. Empty between
	// refreshes.
	TMap<const UWS_LimitedTimeProductList*, bool> GUpdating;
}

UListView* AwLimitedTime::GetButtons(const UWS_LimitedTimeProductList* List)
{
	return List ? Cast<UListView>(List->GetWidgetFromName(FName(TEXT("ListViewButtons")))) : nullptr;
}

void AwLimitedTime::InitList(UWS_LimitedTimeProductList* List)
{
	if (!List)
	{
		return;
	}
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->OnLimitedTimeProductOpened.RemoveAll(List);
		PlayerData->OnLimitedTimeProductOpened.AddWeakLambda(List, [List] { UpdateList(List); });
	}
	UpdateList(List);
}

void AwLimitedTime::UpdateRegisteredList()
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UpdateList(UI->GetWS_LimitedTimeProductList());
	}
}

void AwLimitedTime::UpdateList(UWS_LimitedTimeProductList* List)
{
	UListView* Buttons = GetButtons(List);
	if (!Buttons)
	{
		return;
	}
	if (bool* bAgain = GUpdating.Find(List))
	{
		// Listed once the running refresh is done, so the offers are never changed while walked.
		*bAgain = true;
		return;
	}
	GUpdating.Add(List, false);
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	do
	{
		GUpdating[List] = false;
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
		Buttons->SetListItems(Items);
	} while (GUpdating[List]);
	GUpdating.Remove(List);
}
