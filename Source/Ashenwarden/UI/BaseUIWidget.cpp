/*
 * Closes screens and popups once, whichever path asks first, because Close and CloseWidget test
 * and set the same isClose flag. A popup with a window takes a longer path: Exit starts the
 * shrinking tween, whose completion callback refreshes the opener and then calls Close.
 * Separately, initialisation arms a one-shot timer for a pending RunMessage; its callback marks
 * the message finished and ticks the popup history.
 */
#include "Ashenwarden/UI/BaseUIWidget.h"

#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/UMG/BUITween.h"

void UBaseUIWidget::UpdateData_Level(EUpdateData_Level Level)
{
	if (Level == EUpdateData_Level::ReflashAll)
	{
		UpdateData();
	}
}

void UBaseUIWidget::Exit()
{
	// Close itself does not test isLock, which is what lets the end of the leaving tween close a
	// popup that is still locked.
	if (!isLock)
	{
		Close(true);
	}
}

void UBasePopupWidget::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(canvas_Window, "canvas_Window", false);
}

void UBasePopupWidget::Exit()
{
	if (isLock)
	{
		return;
	}
	if (GetTweenWindow())
	{
		Tween_Disappear();
		return;
	}
	Close(true);
}

void UBasePopupWidget::Tween_Appear()
{
	if (!GetTweenWindow())
	{
		return;
	}
	UBUITween::Create(GetTweenWindow(), TweenTime, 0.f, false)
		.FromScale(FVector2D(0.0, 0.0))
		.ToScale(FVector2D(1.0, 1.0))
		.ToOpacity(1.f)
		.ToTranslation(FVector2D(0.0, 0.0))
		.ToColor(FLinearColor(1.f, 1.f, 1.f, 1.f))
		.ToRotation(0.f)
		.Easing(EBUIEasingType::OutCubic)
		.Begin();
}

void UBasePopupWidget::Tween_Disappear()
{
	// Returns before the lock is set, so a popup without a window can still be closed through
	// Exit.
	if (!GetTweenWindow())
	{
		return;
	}
	isLock = true;
	UBUITween::Create(GetTweenWindow(), TweenTime, 0.f, false)
		.ToScale(FVector2D(0.0, 0.0))
		.ToOpacity(1.f)
		.ToTranslation(FVector2D(0.0, 0.0))
		.ToColor(FLinearColor(1.f, 1.f, 1.f, 1.f))
		.ToRotation(0.f)
		.Easing(EBUIEasingType::Linear)
		.OnComplete(FBUITweenSignature::CreateUObject(this, &UBasePopupWidget::Tween_DisappearOnComplete))
		.Begin();
}

void UBasePopupWidget::Tween_DisappearOnComplete(UWidget* Tweened)
{
	BeforeWidget_UpdateData();
	Close(true);
}

void UBaseUIWidget::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// RunMessage is read here once, so a derived class that wants the auto-run must have set it
	// before it calls this base version.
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
	// Set before the history and OnClose are called, so a close requested from inside either
	// returns at the top.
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
	if (bDestroyWhenClosed)
	{
		MarkAsGarbage();
	}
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
	if (UBaseUIWidget* Before = pBeforeWidget.Get())
	{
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
	if (bDestroyWhenClosed)
	{
		MarkAsGarbage();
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
	// Asking consumes Finish, yet the next call still answers true, because None counts as done
	// too.
	if (RunMessage == ERunWidgetMessage::Finish)
	{
		RunMessage = ERunWidgetMessage::None;
		return true;
	}
	return RunMessage == ERunWidgetMessage::None;
}
