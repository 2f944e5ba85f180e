// The summon screen and its result rows and boxes, in the least form the UI manager needs to start a
// pending summon and to pool the result boxes. The store screens give them the rest.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Kit/WS_RSlot.h"
#include "Engine/Object/Delegate.h"
#include "Engine/UMG/Components.h"

// The record of one summon family.
class UData_SummonPrize : public UObject
{
	AW_CLASS(UData_SummonPrize, UObject)

public:
	ESummonItemKind Select_SummonItemKind_ = ESummonItemKind::None;
};

DECLARE_MULTICAST_DELEGATE(FOnSummonEquipClose);

// The summon screen.
class UWL_SummonEquip : public UBaseUIWidget
{
	AW_CLASS(UWL_SummonEquip, UBaseUIWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Store/WL_SummonEquip.WL_SummonEquip_C'");

	// Broadcast by the close button.
	FOnSummonEquipClose OnSummonClose;

	// Stores the summon record and refreshes the screen.
	virtual void SetSummonData(UData_SummonPrize* Data)
	{
		SummonData = Data;
		UpdateData();
	}
	// Starts the summon run of that kind.
	virtual void Start_Summon(ESummonItemKind ItemKind, ESummonKind Kind)
	{
		RunItemKind = ItemKind;
		RunKind = Kind;
		++RunCount;
	}
	// The close button: tells the listeners, then closes.
	void OnCloseButtonClick()
	{
		OnSummonClose.Broadcast();
		Close(true);
	}

	TObjectPtr<UButton> Button_Close;
	void DeclareBindings(FWidgetBindings& Bindings) override
	{
		Super::DeclareBindings(Bindings);
		Bindings.Bind(Button_Close, "Button_Close", false);
	}
	void NativeOnInitialized() override
	{
		Super::NativeOnInitialized();
		if (Button_Close)
		{
			Button_Close->OnClicked.AddUniqueDynamic(this, &UWL_SummonEquip::OnCloseButtonClick);
		}
	}

	TObjectPtr<UData_SummonPrize> SummonData;
	ESummonItemKind RunItemKind = ESummonItemKind::None;
	ESummonKind RunKind = ESummonKind::None;
	int32 RunCount = 0;
};

// One summon result box, reused by every run.
class UWS_ObjectRBox : public UUserWidget
{
	AW_CLASS(UWS_ObjectRBox, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/WS_ObjectRBox.WS_ObjectRBox_C'");

	// Resets the box for reuse.
	virtual void Init() { ++InitCount; }
	int32 InitCount = 0;
};
