#include "Ashenwarden/UI/BaseUIWidget.h"

#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/UIManager.h"

void UBaseUIWidget::UpdateData_Level(EUpdateData_Level Level)
{
	if (Level == EUpdateData_Level::ReflashAll)
	{
		UpdateData();
	}
}

void UBaseUIWidget::Exit()
{
	if (!isLock)
	{
		Close(true);
	}
}

void UBaseUIWidget::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	CheckRunWidgetMessage();
}

void UBaseUIWidget::BeforeWidget_UpdateData() const
{
	if (UBaseUIWidget* Before = pBeforeWidget.Get())
	{
		Before->UpdateData();
	}
}

void UBaseUIWidget::Close(bool bRemoveHistory)
{
	if (isClose)
	{
		return;
	}
	isClose = true;
	AwUI::PlaySound2D(TEXT("UI_Close"));
	if (bRemoveHistory)
	{
		if (UCtrl_PopupHistory* History = UCtrl_PopupHistory::FindFor(UUIManager::_Instance.Get()))
		{
			History->Remove(this, false);
		}
	}
	OnClose();
	RemoveFromParent();
}

void UBaseUIWidget::CloseWidget(ECloseWidgetMessage Message)
{
	if (isClose)
	{
		return;
	}
	isClose = true;
	if (UCtrl_PopupHistory* History = UCtrl_PopupHistory::FindFor(UUIManager::_Instance.Get()))
	{
		History->Remove(this, false);
	}
	OnClose();
	RemoveFromParent();
	UBaseUIWidget* Before = pBeforeWidget.Get();
	if (!Before)
	{
		return;
	}
	switch (Message)
	{
	case ECloseWidgetMessage::Cancel:
		Before->CloseMessageCancel();
		break;
	case ECloseWidgetMessage::OK:
		Before->CloseMessageOk();
		break;
	case ECloseWidgetMessage::Refresh:
		Before->CloseMessageRefresh();
		break;
	default:
		break;
	}
}

void UBaseUIWidget::CheckRunWidgetMessage()
{
	if (RunMessage == ERunWidgetMessage::None || RunMessage == ERunWidgetMessage::Finish)
	{
		return;
	}
	if (FTimerManager* Timers = AwUI::GetTimerManager())
	{
		Timers->SetTimer(RunTimerHandle, this, &UBaseUIWidget::WaitRunWidgetMessage, AutoRunDelay, false);
	}
}

void UBaseUIWidget::WaitRunWidgetMessage()
{
	if (FTimerManager* Timers = AwUI::GetTimerManager(); Timers && Timers->TimerExists(RunTimerHandle))
	{
		Timers->ClearTimer(RunTimerHandle);
	}
	RunTimerHandle.Invalidate();
	RunWidgetMessage();
}

void UBaseUIWidget::RunWidgetMessage()
{
	RunMessage = ERunWidgetMessage::Finish;
	if (UCtrl_PopupHistory* History = UCtrl_PopupHistory::FindFor(UUIManager::_Instance.Get()))
	{
		History->Tick(0.f);
	}
}

bool UBaseUIWidget::isAutoRunFinish()
{
	if (RunMessage == ERunWidgetMessage::Finish)
	{
		RunMessage = ERunWidgetMessage::None;
		return true;
	}
	return RunMessage == ERunWidgetMessage::None;
}
