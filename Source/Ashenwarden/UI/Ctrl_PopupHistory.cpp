#include "Ashenwarden/UI/Ctrl_PopupHistory.h"

#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/BaseUIWidget.h"

void UCtrl_PopupHistory::PushUIWidget(UBaseUIWidget* Widget)
{
	if (Widget && !UIWidgets.Contains(Widget))
	{
		UIWidgets.Add(Widget);
	}
}

UBaseUIWidget* UCtrl_PopupHistory::GetWidget(int32 Index) const
{
	if (Index == -1)
	{
		return UIWidgets.Num() > 0 ? UIWidgets.Last().Get() : nullptr;
	}
	return UIWidgets.IsValidIndex(Index) ? UIWidgets[Index].Get() : nullptr;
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
	return IsValid(Manager) ? Manager->Ctrl_PopupHistory.Get() : nullptr;
}
