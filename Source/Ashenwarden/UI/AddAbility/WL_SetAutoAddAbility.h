// UWL_SetAutoAddAbility: the auto roll's settings popup. The player switches on the stat kinds worth
// keeping (in the order switched on) and the grade at which such a line counts as done (grade index
// 4 or higher, or 5 only); the start button, priced in the dice of one roll, hands both to the
// screen that opened it and closes. It rolls and stores nothing: the opener keeps the last choice
// and passes it back in through Init. Game thread only.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/Components.h"

class UWS_BtnTypeA;
class UWS_BtnTypeB;

DECLARE_DELEGATE_TwoParams(FOnStartAutoAddAbility, const TArray<EAddAbilityKind>&, bool);

class UWL_SetAutoAddAbility : public UBaseUIWidget
{
	AW_CLASS(UWL_SetAutoAddAbility, UBaseUIWidget)

public:
	TObjectPtr<UButton> ButtonBack;
	TObjectPtr<UWS_BtnTypeA> ws_BtnGradeS_Higher;
	TObjectPtr<UWS_BtnTypeA> ws_BtnGradeSS;
	TObjectPtr<UWS_BtnTypeA> ws_BtnAttackPower;
	TObjectPtr<UWS_BtnTypeA> ws_BtnCriticalDamage;
	TObjectPtr<UWS_BtnTypeA> ws_BtnHP;
	TObjectPtr<UWS_BtnTypeA> ws_BtnHP_Regen;
	TObjectPtr<UWS_BtnTypeA> ws_BtnMP;
	TObjectPtr<UWS_BtnTypeA> ws_BtnMP_Regen;
	TObjectPtr<UWS_BtnTypeA> ws_BtnAddGold;
	TObjectPtr<UWS_BtnTypeA> ws_BtnAddAbrasive;
	TObjectPtr<UWS_BtnTypeA> ws_BtnAddExp;
	TObjectPtr<UWS_BtnTypeA> ws_BtnMagicPower;
	TObjectPtr<UWS_BtnTypeB> ws_BtnAutoChange;

	FOnStartAutoAddAbility StartAutoDelegate_;

	void Init(const TArray<EAddAbilityKind>& Kinds, bool bSS, int32 Cost);
	void SetTabCursor(int32 Select) override;
	void SetOptionToggle(int32 Select);
	void AutoChange(int32 ButtonIndex);
	void ButtonBack_Clicked();

	int32 GetSelect() const { return Select_; }
	const TArray<EAddAbilityKind>& GetOptionOns() const { return OptionOns_; }
	int32 GetUseCount() const { return UseCount_; }
	UWS_BtnTypeA* FindOptionButton(EAddAbilityKind Kind) const;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	FString DescribeForDump() const override;

private:
	void ColorGradeButtons();
	void UpdateStartButton();

	int32 Select_ = 1;
	TArray<EAddAbilityKind> OptionOns_;
	TMap<EAddAbilityKind, TObjectPtr<UWS_BtnTypeA>> BtnOptions_;
	int32 UseCount_ = 0;
};
