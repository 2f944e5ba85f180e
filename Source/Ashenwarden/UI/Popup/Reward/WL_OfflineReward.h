// The reward popups whose window shrinks away when they close.
//   - UWL_OfflineReward: when the player comes back, how long the hero fought alone, in which stage,
//     and the items this earned (a tile view of reward records). The player data's reward-popup
//     queue opens it (its Offline entry) and hands it the data; OK and back close it at once, the
//     base's exit shrinks it first. Its close tells the queue, which opens the next entry later.
//   - UWL_DefRewardPopup: the same kind of window for rewards its layout lays out; the code gives it
//     its buttons, sound and closing. It shows at once (no growing); OK, back and exit shrink it and
//     close it 0.2 s later, once.
#pragma once

#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Controller/Data_Reward.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/ScrollBox.h"

class UWL_OfflineReward : public UBasePopupWidget, public IQVRewardPopup
{
	AW_CLASS(UWL_OfflineReward, UBasePopupWidget)

public:
	static constexpr const TCHAR* ResourcePath =
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/Message/WL_OfflineReward.WL_OfflineReward_C'");
	static FString GetResourcePath() { return ResourcePath; }

	TObjectPtr<UTileView> TileView_Item;
	TObjectPtr<UButton> Button_Back;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Ok;
	TObjectPtr<UTextBlock> txt_vTime;
	TObjectPtr<UTextBlock> txt_vArea;
	TArray<TObjectPtr<UData_Reward>> ArrayReward_;
	bool SendOn_ = false;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void SetRewardData(const FText& TimeText, const FText& AreaText, const TArray<FItemCount>& Items) override;
	// Hands the records to the tile view; with none the view is left as it is.
	void UpdateData() override;
	void ButtonBack_Clicked() { Close(true); }
	void ButtonOk_Clicked(int32 ButtonIndex) { Close(true); }
	virtual void ListClickedCallback(UObject* Item) {}
	void Exit() override;
	void Tween_Disappear() override;
	void Tween_Exit();
	void OnClose() override;
	FString DescribeForDump() const override;
};

class UWL_DefRewardPopup : public UBasePopupWidget
{
	AW_CLASS(UWL_DefRewardPopup, UBasePopupWidget)

public:
	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UTextBlock> txt_Reward;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Ok;
	TObjectPtr<UButton> btn_Background;
	TObjectPtr<UScrollBox> ScrollBox_Main;
	TObjectPtr<USizeBox> sbox_UpTab;
	TObjectPtr<UVerticalBox> vbox_SlotContainer;
	TArray<TObjectPtr<UData_Reward>> ArrayReward;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void UpdateData() override {}
	void ButtonBack_Clicked() { Tween_Disappear(); }
	void ButtonOk_Clicked(int32 ButtonIndex) { Tween_Disappear(); }
	void Exit() override;
	void Tween_Disappear() override;
	void Tween_Exit();
};
