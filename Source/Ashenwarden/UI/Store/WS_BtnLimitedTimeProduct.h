// UWS_BtnLimitedTimeProduct: one open limited-time offer in the main screen's offer list
// (UWS_LimitedTimeProductList). It counts its offer's time left down once a second from the moment
// it is given the offer (also when the list reuses it for another), asks the registered list to
// refresh once the time has run out, and opens the offer's popup when clicked; a second click while
// that popup is on top closes it. The time left reads "%d %H:%M:%S" of the span as a date-time
// (01 under a day; AwLimitedTime::FormatTimeLeft). Game thread only.
#pragma once

#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UData_LimitedTimeProduct;

class UWS_BtnLimitedTimeProduct : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_BtnLimitedTimeProduct, UUserWidget)

public:
	TObjectPtr<UTextBlock> TextTimeRemaining;
	TObjectPtr<UButton> btn_Button;
	// The offer shown (the player data owns it).
	UData_LimitedTimeProduct* Data_LimitedTimeProduct = nullptr;
	FTimerHandle SecondTimerHandle;

	void Button_Clicked();
	void SecondTime();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* Item) override;
	void NativeOnEntryReleased() override;
	void NativeDestruct() override;
	FString DescribeForDump() const override;

private:
	void StartCountdown();
	void StopCountdown();
};
