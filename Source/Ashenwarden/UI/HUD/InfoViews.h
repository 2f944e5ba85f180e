// The HUD's views of a hero: level, HP and MP bars, money and combat power, re-read every 0.2 s
// while they tick (a collapsed or unshown view does not tick, so it does not refresh).
//   - UWS_InfoView: the player's level, bars and money as plain texts beside the layout's icons.
//   - UWS_InfoViewA: the same with coin slots (UWS_InfoCoin); it publishes where its gold slot lies
//     on screen, the point dropped gold flies to.
//   - UWS_InfoViewB: the main screen's compact view with the experience bar and its percentage, the
//     power-up effect when the combat power rises, and a hero icon that opens the growth screen.
//   - UWS_InfoViewOpp: the opponent of a player-versus-player or advancement battle (collapsed in
//     every other battle).
// Each view binds the client data's info controller at its first refresh and shows values from the
// second one on. Every setter compares with the value last shown and writes only on a change.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UCtrl_InfoView;
class UNiagaraSystemWidget;
class UWS_IconCoin;
class UWS_IconHero;

// Placeholder amounts the views show until their first data refresh: slot i shows i times this.
inline constexpr int64 InfoViewPlaceholderStep = 12345656789012345;

// The HP and MP a view shows and their bars: what the four setters of every view share.
struct FInfoViewBars
{
	FBigInteger MaxHP = FBigInteger(1);
	FBigInteger HP;
	int64 MaxMP = 1;
	int64 MP = 0;
};

// A money slot: its icon and its amount.
class UWS_InfoCoin : public UUserWidget
{
	AW_CLASS(UWS_InfoCoin, UUserWidget)

public:
	TObjectPtr<UWS_IconCoin> ws_IconCoin;
	TObjectPtr<UTextBlock> txt_Count;

	// The amount to show, and the amount last written (-1 after initialisation: the first update writes).
	QVUnitCount CoinCount;
	QVUnitCount OldCoinCount;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

	// The kind's icon (no item).
	void SetCoinKind(EMoneyKind Kind);
	void SetCoinCount(const QVUnitCount& Count);
	// Writes the amount in plain digits when it changed.
	void UpdateData();
	// Where the icon was laid out at the last paint; a default geometry without an icon.
	FGeometry GetIconGeometry() const;
};

class UWS_InfoView : public UUserWidget
{
	AW_CLASS(UWS_InfoView, UUserWidget)

public:
	static constexpr int32 NumCoins = 8;
	static constexpr float Period = 0.2f;

	TObjectPtr<UTextBlock> txt_Level;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UTextBlock> txt_pro0;
	TObjectPtr<UTextBlock> txt_pro1;
	TObjectPtr<UImage> img_proFront0;
	TObjectPtr<UImage> img_proFront1;
	TObjectPtr<UTextBlock> txt_Coin[NumCoins];
	TObjectPtr<UImage> img_coin[NumCoins];

	// Indexed by money kind: entry 0 is null, entries 1..8 the eight coin texts.
	TArray<UTextBlock*> txtCoins;
	TArray<UImage*> imgCoins;
	TArray<int64> OldValues;
	TArray<QVUnitCount> OldUnitCounts;
	TWeakObjectPtr<UCtrl_InfoView> CtrlInfoView;

	float CheckTime = 0.f;
	FInfoViewBars Bars;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	void CheckInfoView();
	void SetHP(const FBigInteger& Value);
	void SetMaxHP(const FBigInteger& Value);
	void SetMP(int64 Value);
	void SetMaxMP(int64 Value);
	// The amount in the coin text of that money kind (1..8); other indices are ignored.
	void SetCoin(int32 Index, const QVUnitCount& Amount);
};

class UWS_InfoViewA : public UUserWidget
{
	AW_CLASS(UWS_InfoViewA, UUserWidget)

public:
	static constexpr int32 NumCoins = 8;
	static constexpr float Period = 0.2f;

	TObjectPtr<UTextBlock> txt_Level;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UTextBlock> txt_pro0;
	TObjectPtr<UTextBlock> txt_pro1;
	TObjectPtr<UImage> img_proFront0;
	TObjectPtr<UImage> img_proFront1;
	TObjectPtr<UWS_InfoCoin> ws_InfoCoin[NumCoins];

	TArray<UWS_InfoCoin*> wsInfoCoins;
	TArray<int64> OldValues;
	TArray<QVUnitCount> OldUnitCounts;
	TWeakObjectPtr<UCtrl_InfoView> CtrlInfoView;

	float CheckTime = 0.f;
	FInfoViewBars Bars;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	void CheckInfoView();
	void SetHP(const FBigInteger& Value);
	void SetMaxHP(const FBigInteger& Value);
	void SetMP(int64 Value);
	void SetMaxMP(int64 Value);
	// The placeholder amount of slot Index (compared with OldValues).
	void SetCoin(int32 Index, int64 Amount);
};

// The hero's compact info view. A tap on the hero icon opens the growth screen on its tab 5 through
// the main menu bar, unless the main screen locked the icon for the battle kind.
class UWS_InfoViewB : public UUserWidget
{
	AW_CLASS(UWS_InfoViewB, UUserWidget)

public:
	static constexpr float Period = 0.2f;

	TObjectPtr<UTextBlock> txt_vTotalPower;
	TObjectPtr<UTextBlock> txt_proHP;
	TObjectPtr<UTextBlock> txt_proMP;
	TObjectPtr<UTextBlock> txt_proLV;
	TObjectPtr<UImage> img_proFrontHP;
	TObjectPtr<UImage> img_proFrontMP;
	TObjectPtr<UImage> img_proFrontLV;
	TObjectPtr<UWS_IconHero> ws_IconHero;
	TObjectPtr<UNiagaraSystemWidget> fx_PowerUp;
	TWeakObjectPtr<UCtrl_InfoView> CtrlInfoView;

	float CheckTime = 0.f;
	FInfoViewBars Bars;
	FBigInteger MaxLV = FBigInteger(1);
	FBigInteger LV;
	QVUnitInt OldTotalPower;
	bool bLockIcon = false;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	void CheckInfoView();
	void SetHP(const FBigInteger& Value);
	void SetMaxHP(const FBigInteger& Value);
	void SetMP(int64 Value);
	// The maximum MP and the MP bar with it; the MP text stays as it is.
	void SetMaxMP(int64 Value);
	void SetLV(const FBigInteger& Value);
	void SetMaxLV(const FBigInteger& Value);
	void ButtonIcon_Clicked();
};

// The opponent's view: shown only in player-versus-player and advancement battles.
class UWS_InfoViewOpp : public UUserWidget
{
	AW_CLASS(UWS_InfoViewOpp, UUserWidget)

public:
	static constexpr float Period = 0.2f;

	TObjectPtr<UTextBlock> txt_vTotalPower;
	TObjectPtr<UTextBlock> txt_proHP;
	TObjectPtr<UTextBlock> txt_proMP;
	TObjectPtr<UImage> img_proFrontHP;
	TObjectPtr<UImage> img_proFrontMP;
	TObjectPtr<UWS_IconHero> ws_IconHero;

	// The opponent record as copied once its level is known.
	FOpponentPlayer OpponentPlayer_;
	float CheckTime = 0.f;
	FInfoViewBars Bars;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	void CheckInfoView();
	void SetHP(const FBigInteger& Value);
	void SetMaxHP(const FBigInteger& Value);
	void SetMP(int64 Value);
	// The maximum MP and the MP bar with it; the MP text stays as it is.
	void SetMaxMP(int64 Value);
};
