// UWS_SoulSlot: the aide screen's row of four soul slots (kinds 1 to 4) and the equip button under
// each. It redraws the slots on construct and when asked; the aide screen binds the clicks.
#pragma once

#include "Engine/UMG/UserWidget.h"

class UWS_BtnTypeA;
class UWS_SoulMounting;

class UWS_SoulSlot : public UUserWidget
{
	AW_CLASS(UWS_SoulSlot, UUserWidget)

public:
	TObjectPtr<UWS_SoulMounting> WS_SoulMounting01;
	TObjectPtr<UWS_SoulMounting> WS_SoulMounting02;
	TObjectPtr<UWS_SoulMounting> WS_SoulMounting03;
	TObjectPtr<UWS_SoulMounting> WS_SoulMounting04;
	TObjectPtr<UWS_BtnTypeA> WS_BtnTypeA_1;
	TObjectPtr<UWS_BtnTypeA> WS_BtnTypeA_2;
	TObjectPtr<UWS_BtnTypeA> WS_BtnTypeA_3;
	TObjectPtr<UWS_BtnTypeA> WS_BtnTypeA_4;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeConstruct() override;

	void UpdateData();
	// Slot 1 to 4; null for any other number.
	UWS_SoulMounting* GetSoulMounting(int32 Slot) const;
	UWS_BtnTypeA* GetSoulEquipBtn(int32 Slot) const;
};
