// The kit's price buttons.
//   - UWS_BtnTypeB: the cost button of growth, entry and summon screens. It shows a label, a price
//     icon and a price, decides by itself whether the player can pay it (again every second while on
//     screen, at every price change), shows the affordable (SelectColor) or short (Gray) look, turns
//     an unaffordable click into the "ShortOfMoney" line message, can show a cool-time countdown
//     instead of the price, can pay the price, and with usePressButton repeats while held like
//     UWS_BtnTypeA: at the press, after InFirstDelay, then every InRate. A hold that loses its
//     activation ends as a release does. A countdown of an hour or more shows its hours and the cool
//     time ends only when nothing remains.
//   - UWS_BtnPurchaseType: the store popups' purchase button: "watch an ad", a real-money price, or an
//     amount of a money kind in red while the player holds less.
//   - UWS_BtnTypeD: a button with a price icon and a count text its screen writes; repeats like
//     UWS_Def_Btn.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/UI/Kit/KitButtonTypes.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Core/Timespan.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_IconCoin;

DECLARE_DELEGATE_OneParam(FOnRemainCoolTime, FTimespan&);

class UWS_BtnTypeB : public UUserWidget
{
	AW_CLASS(UWS_BtnTypeB, UUserWidget)

public:
	TObjectPtr<UImage> img_Back;
	// The part that shrinks on a press; optional.
	TObjectPtr<UWidget> Overlay_Button;
	TObjectPtr<UTextBlock> txt_tName;
	TObjectPtr<UTextBlock> txt_vNeedCoinCount;
	TObjectPtr<UWS_IconCoin> ws_IconCoin;
	TObjectPtr<UButton> btn_Button;
	float InFirstDelay = 0.5f;
	float InRate = 0.05f;
	FText ButtonName;
	EMoneyKind CoinKind = EMoneyKind::GOLD;
	bool usePressButton = false;
	EMenuColor SelectColor = EMenuColor::White;
	int32 ItemID_ = 0;
	AW_REFLECT_DERIVED(UUserWidget, InFirstDelay, InRate, ButtonName, CoinKind, usePressButton, SelectColor, ItemID_)

	FTimerHandle TimerHandle;
	FVector2D InitScale = FVector2D(1.0, 1.0);
	EButtonState BtnState_ = EButtonState::None;
	int32 ButtonIndex_ = 0;
	bool bEnabled = true;
	bool bActivation = true;
	QVUnitCount NeedCoinCount;
	float DeltaTime = 0.f;
	bool AbsoluteActivation = true;
	QVUnitCount CustomCount_;
	bool UseCurrentCoin_ = false;
	bool CoolTimeState_ = false;
	// A tap while cooling goes to the click report (the owner says when the cool time ends)
	// instead of the short-of-money line, which told a player who held the price that it was short.
	bool bCoolTimeTapReachesOwner = false;
	FOnKitButtonEvent OnClickDelegate;
	FOnKitButtonEvent OnPressDelegate;
	FOnKitButtonEvent OnReleaseDelegate;
	FOnRemainCoolTime OnRemainCoolTimeDelegate;
	// The names some screens use for the same three reports.
	FOnKitButtonEvent& OnClickedDelegate = OnClickDelegate;
	FOnKitButtonEvent& OnPressedDelegate = OnPressDelegate;
	FOnKitButtonEvent& OnReleasedDelegate = OnReleaseDelegate;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void SetIsEnabled(bool bInIsEnabled) override;
	void NativeOnInitialized() override;
	void NativeDestruct() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	void SetData(int32 Index, FText Name, int64 Price, EMoneyKind Kind, int32 ItemID);
	void SetNeedCoin(const QVUnitCount& Price);
	void SetCustomCount(const QVUnitCount& Count);
	// Whether the button is active now: a positive custom count, or the held amount (of the item, or
	// of the icon's money kind) covers the price (a negative price: the stored one), and no cool time.
	bool CheckByCoinCount(const QVUnitCount& Price);
	void SetCoinKind(EMoneyKind Kind, int32 ItemID);
	void SetButtonIndex(int32 Index) { ButtonIndex_ = Index; }
	void SetButtonName(FString Name);
	UButton* GetButton() const { return btn_Button.Get(); }
	void SetDefaultColor(bool bSelect);
	void SetCoolTimeState(bool bState) { CoolTimeState_ = bState; }
	bool IsCoolTimeState() const { return CoolTimeState_; }
	void SetCurrentCoin(bool bUse);
	void SetEndCoolTime(const FDateTime& End);
	void SetButtonActivation(bool bFlag);
	// Pays the price (the item, else the money of the icon's kind); false, nothing paid, when short.
	bool SpendItemOrMoney(const FString& Reason);
	void ResetPressButton();
	void SetVisible(bool bVisible);
	// The countdown text of a remaining time ("MM:SS", "H:MM:SS" from an hour); true while time remains.
	static bool CoolTimeText(const FTimespan& Remaining, FString& OutText);

	void Button_OnClicked();
	void Button_OnPressed();
	void Button_Pressed();
	void Button_Released();
	void Button_Sound_Released();
	void SetAction_PressButton();
	void RunAction_PressButton();
	FString DescribeForDump() const override;

private:
	void SetNeedCoinCountText();
	FString PriceText(const QVUnitCount& Price) const;
	void SetPressScale(bool bPressed);
	void StopRepeat();
};

class UWS_BtnPurchaseType : public UUserWidget
{
	AW_CLASS(UWS_BtnPurchaseType, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_NeedCoinCount;
	TObjectPtr<UWS_IconCoin> ws_IconCoin;
	TObjectPtr<UButton> btn_Button;
	FLinearColor SaveColor_NeedCoinCount = FLinearColor::White;
	int64 NeedCount_ = 0;
	EMoneyKind CoinKind_ = EMoneyKind::GOLD;
	int32 ItemID_ = 0;
	FOnKitButtonSimpleEvent OnClickDelegate;
	// The store popups' name for the same report.
	FOnKitButtonSimpleEvent& ClickEvent = OnClickDelegate;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void SetData(EMoneyKind Kind, int64 Price, int32 ItemID);
	void SetNeedCoin(int64 Price);
	void ButtonClick();
	void Button_Sound_Released();
};

class UWS_BtnTypeD : public UUserWidget
{
	AW_CLASS(UWS_BtnTypeD, UUserWidget)

public:
	TObjectPtr<UImage> img_Back;
	TObjectPtr<UTextBlock> txt_tName;
	TObjectPtr<UTextBlock> txt_vCount;
	TObjectPtr<UWS_IconCoin> ws_IconCoin;
	TObjectPtr<UButton> btn_Button;
	FText ButtonName;
	EMoneyKind CoinKind = EMoneyKind::GOLD;
	bool usePressButton = false;
	EMenuColor SelectColor = EMenuColor::White;
	int32 ItemID = 0;
	AW_REFLECT_DERIVED(UUserWidget, ButtonName, CoinKind, usePressButton, SelectColor, ItemID)

	FTimerHandle TimerHandle;
	EButtonState BtnState_ = EButtonState::None;
	int32 ButtonIndex = 0;
	bool bEnabled = true;
	FOnKitButtonEvent OnClickDelegate;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeDestruct() override;
	void Button_Clicked();
	void Button_Pressed();
	void Button_Released();
	void Button_Sound_Released();
	void RunAction_PressButton();
	FString DescribeForDump() const override;
};
