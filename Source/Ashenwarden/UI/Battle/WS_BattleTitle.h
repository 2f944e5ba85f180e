// UWS_BattleTitle: the strip at the top of each tab page of the battle content menu: a back button
// that closes the whole menu (through the UI manager's pBattleUI), the entry-ticket counter of the
// content on show and the help button of that content. The owning page sets BattleType_; the bar
// refreshes on construction and once more than a second of frame time has gathered (the remainder
// is dropped), so the ticket count stays current. Game thread only.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/UI/Kit/WS_CoinCount.h"
#include "Ashenwarden/UI/Popup/WL_Explanation.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_BattleTitle : public UUserWidget
{
	AW_CLASS(UWS_BattleTitle, UUserWidget)

public:
	static constexpr float RefreshPeriod = 1.0f;

	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UWS_CoinCount> ws_CoinCount_0;
	TObjectPtr<UWS_CoinCount> ws_CoinCount_1;
	TObjectPtr<UWS_BtnExplanation> WS_BtnExplanation;

	EBattleKind BattleType_ = EBattleKind::None;
	float MinCheck_ = 0.f;
	AW_REFLECT_DERIVED(UUserWidget, BattleType_)

	// The ticket and help page of a content kind: false for the kinds that show no counter (the
	// help page is then left as it is).
	static bool GetTicket(EBattleKind Kind, EMoneyKind& OutTicket, EExplanationKind& OutHelp);

	void ButtonBack_Clicked();
	void Button_Sound_Released();
	void UpdateData();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
	FString DescribeForDump() const override;
};
