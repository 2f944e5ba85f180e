// UUserWidgetManager: HUD widgets whose visibility depends on the kind of battle being played.
//
// SetBattleKind switches a map of widgets per battle kind (collapsing the lists of the other handled
// kinds, then showing the list of the new kind); nothing fills the map, so the switch has no effect
// in the game. SetVisibility sets a widget's visibility only while the current stage is of a given
// kind and says whether it was. Game thread only.
#pragma once

#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/UMG/Widget.h"

class UUserWidget;

class UUserWidgetManager : public UManagerBase
{
	AW_CLASS(UUserWidgetManager, UManagerBase)

public:
	static TWeakObjectPtr<UUserWidgetManager> _Instance;

	// The widgets of each battle kind; not reflected, it keeps no widget alive. Starts empty.
	TMap<EBattleKind, TArray<UUserWidget*>> WidgetsByBattleKind;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	// Nothing to undo: _Instance is left as it is.
	void Deinitialize() override {}
	void OnPostInitialize() override {}

	// The seven kinds the switch handles.
	static bool IsHandledKind(EBattleKind Kind);
	void SetBattleKind(EBattleKind Kind);
	// False for a null widget or while the current stage is of another kind (the widget is left
	// alone); else sets the visibility when it differs and answers true.
	static bool SetVisibility(UUserWidget* Widget, EBattleKind Kind, ESlateVisibility Visibility);
};
