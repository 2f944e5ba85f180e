/*
 * Keeps the open widgets as a stack whose last entry is the top, and steps through a queue of
 * widgets that run by themselves. PushUIWidget adds a widget at most once; PopLast and Remove
 * close a widget before dropping it. Tick waits for the current automatic widget to finish, then
 * asks the manager to make the next queued one.
 */
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/UIManager.h"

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

UBaseUIWidget* UCtrl_PopupHistory::GetWidgetByName(const FName& Name) const
{
	for (const TObjectPtr<UBaseUIWidget>& Entry : UIWidgets)
	{
		UBaseUIWidget* Widget = Entry.Get();
		if (Widget && Widget->WidgetName == Name)
		{
			return Widget;
		}
	}
	return nullptr;
}

void UCtrl_PopupHistory::PopLast(ECloseWidgetMessage Message)
{
	if (UIWidgets.Num() == 0)
	{
		return;
	}
	UBaseUIWidget* Top = UIWidgets.Last().Get();
	if (Top)
	{
		Top->CloseWidget(Message);
		// Removal is by pointer rather than position, so it still takes out the right entry if
		// closing the widget changed the list.
		UIWidgets.Remove(Top);
	}
	else
	{
		UIWidgets.RemoveAt(UIWidgets.Num() - 1);
	}
}

void UCtrl_PopupHistory::Restart(UBaseUIWidget* Widget)
{
	// Earlier entries are dropped here without being closed.
	UIWidgets.Empty();
	if (Widget)
	{
		UIWidgets.Add(Widget);
	}
}

void UCtrl_PopupHistory::Remove(UBaseUIWidget* Widget, bool bCloseAbove)
{
	if (!Widget || !UIWidgets.Contains(Widget))
	{
		return;
	}
	Widget->Close(false);
	UIWidgets.Remove(Widget);
}

void UCtrl_PopupHistory::Tick(float DeltaTime)
{
	UBaseUIWidget* Auto = AutoWidget.Get();
	if (!Auto || !Auto->isAutoRunFinish())
	{
		return;
	}
	UUIManager* Manager = Cast<UUIManager>(GetOuter());
	if (RunAutoWidgets.Num() > 0)
	{
		const FRunAutoWidget Next = RunAutoWidgets[0];
		if (Manager)
		{
			Manager->MakeAutoRunWidget(Next.eWidgetName, ERunWidgetMessage(Next.RunCode), GetWidget(-1));
		}
		RunAutoWidgets.RemoveAt(0);
		RunAutoWidgets.Shrink();
	}
	// Cleared so that one finished widget advances the queue once, not on every tick.
	AutoWidget = nullptr;
	if (!WaitWidget.Get())
	{
		WaitWidget = Manager ? Manager->MakeUserWidget(WaitWidgetPath, nullptr, true, UILayer::HistoryWait) : nullptr;
		if (!WaitWidget.Get())
		{
			// AutoWidget is already cleared, so creation is tried again only after another
			// automatic widget finishes.
			return;
		}
	}
	WaitWidget->SetVisibility(ESlateVisibility::Collapsed);
}

UCtrl_PopupHistory* UCtrl_PopupHistory::FindFor(const UUIManager* Manager)
{
	return IsValid(Manager) ? Manager->Ctrl_PopupHistory.Get() : nullptr;
}
