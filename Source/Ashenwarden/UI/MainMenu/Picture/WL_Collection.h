// UWL_Collection: the booty list on a screen of its own: every booty tile, the total attack and
// magic bonus and the held count of all booty, with a back and a close button. The booty list
// opener of the picture book opens it; it replaces its tiles about once a second. Game thread only.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/ListView.h"

class UWS_CoinCount;

class UWL_Collection : public UBaseUIWidget
{
	AW_CLASS(UWL_Collection, UBaseUIWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Picture/Collection/WL_Collection.WL_Collection_C'");

	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UWS_CoinCount> ws_CoinCount;
	TObjectPtr<UTextBlock> txt_AllAttack;
	TObjectPtr<UTextBlock> txt_AllMagic;
	TObjectPtr<UTextBlock> txt_AllAttackValue;
	TObjectPtr<UTextBlock> txt_AllMagicValue;
	TObjectPtr<UTextBlock> txt_AllCount;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UButton> btn_Chaos;
	TObjectPtr<UTileView> TileView_Collections;
	float RefreshDelta_ = 0.f;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void NativeTick(const FGeometry& MyGeometry, float DeltaSeconds) override;

	void UpdateData() override;
	void ButtonBack_Clicked() { Close(true); }
	void ButtonChaos_Clicked() { Close(true); }
	void ListClickedCallback(UObject* Item) {}

	FString DescribeForDump() const override;
};
