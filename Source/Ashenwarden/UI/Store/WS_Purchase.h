// The purchase popup's bodies: one page each of its switcher, chosen by the product's purchase kind.
// A body shows the product, lets the player choose how many, and reports back through two delegates
// only (PurchaseEvent with the count, CloseEvent); the popup alone checks the price and buys.
//   - UWS_Purchase_SinglePrize: n of one product, up to the rest of its buy limit (99 without one):
//     +/- held to repeat (every 0.1 s, every 0.03 s after 2 s held), a maximum button and a typed
//     count (digits only, saturated, clamped).
//   - UWS_Purchase_MultiCountPrize: a count the held money pays for, changed in steps of 1, 10 or
//     100 (held to repeat) or by a slider, with the total of items it gives.
//   - UWS_Purchase_MultiPrize: one purchase of a product of several items, with its contents and
//     its period's limit.
//   - UWS_Purchase_Package: one purchase of a package, shown by an embedded package tile whose
//     click is the purchase.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Engine/Object/DelegateMacros.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/EditableTextBox.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UData_Product;
class UWS_BtnPurchaseType;
class UWS_BtnTypeA;
class UWS_PrizeBox;
class UWS_RewardItem;
class UWS_btnPrize_Package2;

DECLARE_DELEGATE_OneParam(FOnPurchaseCount, int32);

class UWS_Purchase_Base : public UUserWidget
{
	AW_CLASS(UWS_Purchase_Base, UUserWidget)

public:
	FOnPurchaseCount PurchaseEvent;
	FSimpleDelegate CloseEvent;

	virtual void SetData(UData_Product* Product) {}
	virtual void UpdateData() {}

protected:
	void FirePurchase(int32 Count) { PurchaseEvent.ExecuteIfBound(Count); }
	void FireClose() { CloseEvent.ExecuteIfBound(); }
};

class UWS_Purchase_SinglePrize : public UWS_Purchase_Base
{
	AW_CLASS(UWS_Purchase_SinglePrize, UWS_Purchase_Base)

public:
	TObjectPtr<UWS_RewardItem> WS_RewardItem;
	TObjectPtr<UTextBlock> txt_ItemTitle;
	TObjectPtr<UTextBlock> txt_ItemDesc;
	TObjectPtr<UWS_BtnPurchaseType> btn_Purchase;
	TObjectPtr<UWS_BtnTypeA> btn_Cancel;
	TObjectPtr<UImage> btn_Close;
	TObjectPtr<UButton> btn_Sub;
	TObjectPtr<UButton> btn_Add;
	TObjectPtr<UWS_BtnTypeA> WS_BtnTypeA_Max;
	TObjectPtr<UEditableTextBox> Edittxt_Count;
	TObjectPtr<UTextBlock> txt_BuyCount;

	float PressBtnDelay = 0.1f;
	float PressBtnDelay_V2 = 0.03f;
	float PressBtn_AccCoolTime = 2.0f;
	AW_REFLECT_DERIVED(UWS_Purchase_Base, PressBtnDelay, PressBtnDelay_V2, PressBtn_AccCoolTime)

	static constexpr int32 DefaultMaxCount = 99;
	UData_Product* pData_ = nullptr;
	int32 WantCount = 1;
	int32 MaxCount = 1;
	FTimerHandle PressHandler;
	float PressBtn_AccTime = 0.f;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeDestruct() override;
	void SetData(UData_Product* Product) override;
	void UpdateData() override;

	void BtnSub_Press();
	void BtnAdd_Press();
	void Btn_Release();
	void Button_Sound_Released();
	FEventReply OnCloseBtnClick(FGeometry Geometry, const FPointerEvent& Event);
	void OnEditableTextChangedEvent(const FText& Text);
	void OnPurchaseBtnClick();
	void OnCancelBtnClick(int32 Index);
	void BtnMax_Clicked(int32 Index);
	void BtnAdd_Clicked(int32 Phase);
	void BtnSub_Clicked(int32 Phase);
	// The count a typed text stands for: its digits, saturated to 32 bits.
	static int32 CountOfText(const FString& Text);
	// A candidate count held to 0..Max (the minimum with Max first, then below 1 is 0).
	static int32 ClampCount(int64 Candidate, int32 Max);

	FString DescribeForDump() const override;

private:
	// Clamps to 0..MaxCount; true (and redrawn) when the count changed.
	bool ApplyCount(int64 Candidate);
	void StartHold(bool bAdd);
	void OnHoldTick(bool bAdd, int32 Phase);
};

class UWS_Purchase_MultiCountPrize : public UWS_Purchase_Base
{
	AW_CLASS(UWS_Purchase_MultiCountPrize, UWS_Purchase_Base)

public:
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UTextBlock> txt_PurchaseCount;
	TObjectPtr<UTextBlock> txt_BuyItemCount;
	TObjectPtr<UWS_RewardItem> WS_RewardItem;
	TObjectPtr<USlider> Slider_0;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_1;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_10;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_100;
	TObjectPtr<UButton> btn_Sub;
	TObjectPtr<UButton> btn_Add;
	TObjectPtr<UWS_BtnPurchaseType> WS_BtnPurchaseType;
	TObjectPtr<UButton> btn_Close;

	float PressBtnDelay = 0.1f;
	AW_REFLECT_DERIVED(UWS_Purchase_Base, PressBtnDelay)

	UData_Product* pData_ = nullptr;
	int32 StepSize_ = 1;
	int64 CurrentStep_ = 1;
	int64 MaxStep_ = 1;
	int64 NeedCost_ = 0;
	FTimerHandle PressHandler;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeDestruct() override;
	void SetData(UData_Product* Product) override;
	void UpdateData() override;
	void Update_StaticData();

	void SubBtn_Press();
	void AddBtn_Press();
	void SubBtn_Clicked();
	void AddBtn_Clicked();
	void Btn_Release();
	void CloseBtn_Clicked();
	void SliderValueChange(float Value);
	void PurchaseBtn_Clicked();
	void StepSizeChangeBtn_Clicked(int32 Index);

	FString DescribeForDump() const override;

private:
	int64 Clamp(int64 Candidate) const;
};

class UWS_Purchase_MultiPrize : public UWS_Purchase_Base
{
	AW_CLASS(UWS_Purchase_MultiPrize, UWS_Purchase_Base)

public:
	TObjectPtr<UWS_PrizeBox> ws_PrizeBox;
	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UTextBlock> txt_Desc;
	TObjectPtr<UTileView> TileView_Prizes;
	TObjectPtr<UWidget> wg_PurchaseLimit;
	TObjectPtr<UTextBlock> txt_PurchaseKind;
	TObjectPtr<UTextBlock> txt_LimitCount;
	TObjectPtr<UImage> btn_Close;
	TObjectPtr<UWS_BtnPurchaseType> btn_Purchase;
	UData_Product* pData_ = nullptr;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void SetData(UData_Product* Product) override;
	void UpdateData() override;
	FEventReply CloseBtn_Clicked(FGeometry Geometry, const FPointerEvent& Event);
	void PurchaseBtn_Clicked();
	FString DescribeForDump() const override;
};

class UWS_Purchase_Package : public UWS_Purchase_Base
{
	AW_CLASS(UWS_Purchase_Package, UWS_Purchase_Base)

public:
	TObjectPtr<UWS_btnPrize_Package2> WS_btnPrize_Package;
	TObjectPtr<UImage> btn_Close;
	UData_Product* pData_ = nullptr;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void SetData(UData_Product* Product) override;
	FEventReply CloseBtn_Clicked(FGeometry Geometry, const FPointerEvent& Event);
	void PurchaseBtn_Clicked();
	FString DescribeForDump() const override;
};
