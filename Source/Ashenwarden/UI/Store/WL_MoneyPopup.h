// UWL_MoneyPopup: the list of the player's monies and tickets with what is held of each, opened by
// the kit's money counter. Two tabs (monies, tickets) fill one pooled list with the money
// controller's records; it always opens on the monies tab. It only shows: the held amounts are read
// when a row is given its record. UWS_MoneyPopup_ListBar is one row: name, icon, description and
// the held amount in the unit view. Game thread only.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"

class UData_Money;
class UWS_RewardBox;

class UWS_MoneyPopup_ListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_MoneyPopup_ListBar, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UWS_RewardBox> WS_RewardBox;
	TObjectPtr<UTextBlock> txt_Desc;
	TObjectPtr<UTextBlock> txt_HaveNum;
	TObjectPtr<UTextBlock> txt_AcquireArea;
	// The record shown (the money controller owns it).
	UData_Money* pData_Money = nullptr;

	void UpdateData();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnListItemObjectSet(UObject* Item) override;
	FString DescribeForDump() const override;
};

class UWL_MoneyPopup : public UBasePopupWidget
{
	AW_CLASS(UWL_MoneyPopup, UBasePopupWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Popup/WL_MoneyPopup.WL_MoneyPopup_C'"); }

	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UButton> Button_Back;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_Money;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_Ticket;
	TObjectPtr<UListView> ListView_Money;
	// 0 monies, 1 tickets.
	int32 Select_TabIndex_ = 0;

	void UpdateData() override;
	// Both tweens run on the popup itself.
	UWidget* GetTweenWindow() const override { return const_cast<UWL_MoneyPopup*>(this); }
	// The base exit closes at once.
	void Exit() override { UBaseUIWidget::Exit(); }
	// The end of the shrink only closes.
	void Tween_DisappearOnComplete(UWidget* Tweened) override { Close(true); }
	void BackButton_Clicked();
	void Button_Sound_Released();
	void MoneyTab_Clicked();
	void TicketTab_Clicked();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	FString DescribeForDump() const override;

private:
	void SelectTab(int32 Index);
};
