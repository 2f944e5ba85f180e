/*
 * Keeps an ordered list of UI widgets, newest last and free of duplicates and nulls, and finds the
 * list belonging to a UI manager.
 */
#include "Ashenwarden/Manager/Ctrl_PopupHistory.h"

#include "Ashenwarden/Manager/UIManager.h"

void UCtrl_PopupHistory::PushUIWidget(UBaseUIWidget* Widget)
{
	// A widget already listed keeps its place: pushing A onto [A, B] leaves B the last.
	if (Widget && !UIWidgets.Contains(Widget))
	{
		UIWidgets.Add(Widget);
	}
}

UBaseUIWidget* UCtrl_PopupHistory::GetWidget(int32 Index) const
{
	if (Index == -1)
	{
		return UIWidgets.Num() > 0 ? UIWidgets.Last() : nullptr;
	}
	return UIWidgets.IsValidIndex(Index) ? UIWidgets[Index] : nullptr;
}

void UCtrl_PopupHistory::Restart(UBaseUIWidget* Widget)
{
	UIWidgets.Empty();
	if (Widget)
	{
		UIWidgets.Add(Widget);
	}
}

UCtrl_PopupHistory* UCtrl_PopupHistory::FindFor(const UUIManager* Manager)
{
	if (!IsValid(Manager))
	{
		return nullptr;
	}
	// The history is created with the manager as its outer.
	TArray<UObject*> Inners;
	Manager->GetInnerObjects(Inners);
	for (UObject* Inner : Inners)
	{
		if (UCtrl_PopupHistory* History = Cast<UCtrl_PopupHistory>(Inner))
		{
			// An invalid history is passed over and the search continues.
			if (IsValid(History))
			{
				return History;
			}
		}
	}
	return nullptr;
}
