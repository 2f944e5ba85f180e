#include "Ashenwarden/UI/Store/WS_BtnLimitedTimeProduct.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Data_LimitedTimeProduct.h"
#include "Ashenwarden/UI/Store/WL_LimitedTimeProduct.h"
#include "Ashenwarden/UI/Store/WS_LimitedTimeProductList.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"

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
}

void UWS_BtnLimitedTimeProduct::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	if (Item)
	{
		Data_LimitedTimeProduct = Cast<UData_LimitedTimeProduct>(Item);
	}
	// Started for each offer the entry is given: started once, a reused entry kept the last offer's
	// time and never counted its new offer down nor asked for the refresh when it ran out.
	StartCountdown();
}

void UWS_BtnLimitedTimeProduct::NativeOnEntryReleased()
{
	IUserObjectListEntry::NativeOnEntryReleased();
	StopCountdown();
	// The offer may leave the list and its record be destroyed: a released entry kept reading it.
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

FString UWS_BtnLimitedTimeProduct::DescribeForDump() const
{
	return FString::Printf("offer %d, %s left", Data_LimitedTimeProduct ? Data_LimitedTimeProduct->GetID() : 0,
		*TextTimeRemaining->GetText().ToString());
}
