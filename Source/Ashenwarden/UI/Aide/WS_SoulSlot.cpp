/*
 * Fans a redraw out to four mounting widgets and hands out the mountings and equip buttons by slot
 * number. Both getters map the same number to the same position, so a caller can pair a mounting
 * with its button.
 */
#include "Ashenwarden/UI/Aide/WS_SoulSlot.h"

#include "Ashenwarden/UI/Aide/WS_SoulMounting.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"

void UWS_SoulSlot::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(WS_SoulMounting01, "WS_SoulMounting01");
	B.Bind(WS_SoulMounting02, "WS_SoulMounting02");
	B.Bind(WS_SoulMounting03, "WS_SoulMounting03");
	B.Bind(WS_SoulMounting04, "WS_SoulMounting04");
	B.Bind(WS_BtnTypeA_1, "WS_BtnTypeA_1");
	B.Bind(WS_BtnTypeA_2, "WS_BtnTypeA_2");
	B.Bind(WS_BtnTypeA_3, "WS_BtnTypeA_3");
	B.Bind(WS_BtnTypeA_4, "WS_BtnTypeA_4");
}

void UWS_SoulSlot::NativeConstruct()
{
	Super::NativeConstruct();
	UpdateData();
}

void UWS_SoulSlot::UpdateData()
{
	// Slots count from 1, as in the switch of GetSoulMounting; a count from 0 would meet its null
	// default and miss slot 4.
	for (int32 Slot = 1; Slot <= 4; ++Slot)
	{
		if (UWS_SoulMounting* Mounting = GetSoulMounting(Slot))
		{
			Mounting->UpdateData();
		}
	}
}

UWS_SoulMounting* UWS_SoulSlot::GetSoulMounting(int32 Slot) const
{
	switch (Slot)
	{
	case 1: return WS_SoulMounting01.Get();
	case 2: return WS_SoulMounting02.Get();
	case 3: return WS_SoulMounting03.Get();
	case 4: return WS_SoulMounting04.Get();
	default: return nullptr;
	}
}

// The caller has to test for null, as UpdateData does with the mountings.
UWS_BtnTypeA* UWS_SoulSlot::GetSoulEquipBtn(int32 Slot) const
{
	switch (Slot)
	{
	case 1: return WS_BtnTypeA_1.Get();
	case 2: return WS_BtnTypeA_2.Get();
	case 3: return WS_BtnTypeA_3.Get();
	case 4: return WS_BtnTypeA_4.Get();
	default: return nullptr;
	}
}
