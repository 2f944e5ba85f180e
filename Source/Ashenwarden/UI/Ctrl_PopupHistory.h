// UCtrl_PopupHistory: the stack of popups that are open now, bottom first. The UI manager owns one
// (created with the manager as outer) and pushes every popup it opens by path; a popup leaves it when
// it closes. The game instance empties it whenever it opens a level.
#pragma once

#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UBaseUIWidget;
class UUIManager;
class UUserWidget;

// A widget to open automatically, with the run message to give it.
struct FRunAutoWidget
{
	EWidgetName eWidgetName = EWidgetName::Noname;
	int32 RunCode = 0;
};

class UCtrl_PopupHistory : public UObject
{
	AW_CLASS(UCtrl_PopupHistory, UObject)

public:
	static constexpr const TCHAR* WaitWidgetPath = TEXT("WidgetBlueprint'/Game/Tavik/UI/Lobby/WL_Wait.WL_Wait_C'");

	// Appends the popup on top; nothing for null or for a popup already in the stack.
	void PushUIWidget(UBaseUIWidget* Widget);
	// -1 is the topmost; other negative indexes and indexes past the end give null, and so does
	// the entry of a popup that was destroyed while it was in the stack.
	UBaseUIWidget* GetWidget(int32 Index) const;
	// From the bottom, the first popup of that widget name (the whole name, number included).
	UBaseUIWidget* GetWidgetByName(const FName& Name) const;
	// Closes the topmost popup with CloseWidget(Message) and drops its entries.
	void PopLast(ECloseWidgetMessage Message);
	// Empties the stack and releases its storage; a given widget becomes the only entry. No popup
	// is closed.
	void Restart(UBaseUIWidget* Widget);
	// Closes a listed popup with Close(false) and drops every entry of it, keeping the order of the
	// rest; a popup not listed is left alone. bCloseAbove is accepted and changes nothing.
	void Remove(UBaseUIWidget* Widget, bool bCloseAbove);
	// The automatic-run step (a popup that ran its run message calls it).
	void Tick(float DeltaTime);
	int32 GetPopupCount() const { return UIWidgets.Num(); }

	// The popup history the UI manager owns, or null.
	static UCtrl_PopupHistory* FindFor(const UUIManager* Manager);

	TArray<FRunAutoWidget> RunAutoWidgets;
	TObjectPtr<UBaseUIWidget> AutoWidget;
	EWidgetAutoType eWidgetAutoType = EWidgetAutoType::Direct;
	TObjectPtr<UUserWidget> WaitWidget;

private:
	// Entries read null once their popup is destroyed, so the stack never hands out a freed popup.
	TArray<TObjectPtr<UBaseUIWidget>> UIWidgets;
};
