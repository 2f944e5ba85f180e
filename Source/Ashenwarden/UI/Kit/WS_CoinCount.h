// Money and item counters.
//   - UWS_CoinCount: an icon, the held amount and a button that opens the money popup. It follows
//     the UI manager's merged money and item events while it is constructed (and drops them when it
//     is destructed), and reads again when its kind is set. SAPPHIRE, SKILL_POINT and TOPAZ are
//     written with digit grouping whatever ViewType says; a negative amount shows as 0.
//   - UWS_CoinCountA: the held amount of one money kind beside a name, read again when more than a
//     second has gathered, red while below the needed amount and yellow otherwise.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_IconCoin;

class UWS_CoinCount : public UUserWidget
{
	AW_CLASS(UWS_CoinCount, UUserWidget)

public:
	TObjectPtr<UWS_IconCoin> ws_IconCoin;
	TObjectPtr<UTextBlock> txt_Count;
	TObjectPtr<UButton> btn_Button;
	EMoneyKind CoinKind = EMoneyKind::GOLD;
	ENumberViewType ViewType = ENumberViewType::Unit;
	// For the layout; the class does not tick.
	bool CheckCoinInTick = false;
	// 1 or more: this item is counted instead of the money kind.
	int32 ItemID = 0;
	bool UsePopupOpen = true;
	AW_REFLECT_DERIVED(UUserWidget, CoinKind, ViewType, CheckCoinInTick, ItemID, UsePopupOpen)

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void NativeDestruct() override;

	void Update_MoneyInfo(EMoneyKind Kind);
	void Update_ItemInfo(int32 InItemID);
	void SetMoneyKind(EMoneyKind Kind, int32 InItemID);
	// Reads the held amount and shows it.
	void SetCoinCount();
	void SetCoinCount(const QVUnitCount& Count);
	void SetCoinCount(int64 Count);
	// Takes effect at the next refresh.
	void SetViewType(ENumberViewType View) { ViewType = View; }
	void ButtonClicked();
	void Button_Sound_Released();
	FString DescribeForDump() const override;

	// The number form of a counter of the kind.
	static ENumberViewType ViewTypeFor(EMoneyKind Kind, ENumberViewType View);
	// A held amount of the kind as the counter writes it, so that every screen that names the amount
	// agrees with the top bar.
	static FString AmountText(EMoneyKind Kind, const QVUnitCount& Count, ENumberViewType View);

private:
	ENumberViewType CurrentView() const { return ViewTypeFor(CoinKind, ViewType); }
};

class UWS_CoinCountA : public UUserWidget
{
	AW_CLASS(UWS_CoinCountA, UUserWidget)

public:
	TObjectPtr<UWS_IconCoin> ws_IconCoin;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UTextBlock> txt_Count_My;
	TObjectPtr<UTextBlock> txt_Count_Need;
	// The layout's size boxes; only the name's is collapsed by code.
	TObjectPtr<UWidget> SizeBox_Name;
	TObjectPtr<UWidget> SizeBox_My;
	TObjectPtr<UWidget> SizeBox_Need;
	EMoneyKind CoinKind = EMoneyKind::GOLD;
	ENumberViewType ViewType = ENumberViewType::Unit;
	FText TextName;
	bool CheckCoinInTick = false;
	AW_REFLECT_DERIVED(UUserWidget, CoinKind, ViewType, TextName, CheckCoinInTick)

	float CheckTime = 0.f;
	QVUnitCount MyCount;
	QVUnitCount NeedCount;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
	void SetCoinCount();
	void SetCoinCount(const QVUnitCount& Count);
	void SetCoinCount(int64 Count);
	FString DescribeForDump() const override;
};
