// Widget paths: a widget named from the viewport down, as a person reads it off ui.dump.
//
// "WL_MainUI/WS_MainMenuC/btn_Menu3": the first name is a viewport entry (its widget's name, or its
// class's name with or without the blueprint's "_C"); each further name is the nearest widget of
// that name inside the one before (breadth first, through nested user widgets and every page of a
// switcher; a user widget also answers to its class's name). "list_Items[3]" is the fourth entry
// of a list view (or the fourth child of a panel). Names ignore case. An unknown path is an error
// that names the longest prefix that exists.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UWidget;

namespace AwWidgetPath
{
	struct FResolved
	{
		UWidget* Widget = nullptr;
		// Why nothing was found, naming the nearest existing prefix.
		FString Error;
	};

	FResolved Resolve(const FString& Path);

	// A path that resolves to the widget: its viewport entry, the user widgets it lies in and its
	// own name; empty for a widget outside the viewport.
	FString PathOf(const UWidget* Widget);
}
