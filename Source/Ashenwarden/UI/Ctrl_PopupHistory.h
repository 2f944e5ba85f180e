// UCtrl_PopupHistory: the stack of popups that are open now, bottom first. The UI manager owns one
// (created with the manager as outer). The game instance empties it whenever it opens a level.
//
// For now it holds the least: pushing, reading and Restart.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UBaseUIWidget;
class UUIManager;

class UCtrl_PopupHistory : public UObject
{
	AW_CLASS(UCtrl_PopupHistory, UObject)

public:
	// Appends the popup on top; nothing for null or for a popup already in the stack.
	void PushUIWidget(UBaseUIWidget* Widget);
	// -1 is the topmost; other negative indexes and indexes past the end give null, and so does
	// the entry of a popup that was destroyed while it was in the stack.
	UBaseUIWidget* GetWidget(int32 Index) const;
	// Empties the stack and releases its storage; a given widget becomes the only entry. No popup
	// is closed.
	void Restart(UBaseUIWidget* Widget);
	int32 GetPopupCount() const { return UIWidgets.Num(); }

	// The popup history the UI manager owns, or null.
	static UCtrl_PopupHistory* FindFor(const UUIManager* Manager);

private:
	// Entries read null once their popup is destroyed, so the stack never hands out a freed popup.
	TArray<TObjectPtr<UBaseUIWidget>> UIWidgets;
};
