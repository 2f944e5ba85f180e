/*
 * Keeps one overlay on screen for as long as its requester list has entries: OpenWaitLock makes
 * and shows the widget when needed and adds the requester, and CloseWaitLock takes the requester
 * out.
 */
#include "Ashenwarden/UI/WaitLockWidget.h"

#include "Ashenwarden/UI/UIGameHooks.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/UMG/WidgetLayout.h"

// Weak, so it turns invalid when the widget is destroyed and the next OpenWaitLock makes a new
// one.
TWeakObjectPtr<UWaitLockWidget> UWaitLockWidget::s_Instance;

void UWaitLockWidget::CreateWaitLockWidget()
{
	if (s_Instance.IsValid())
	{
		return;
	}
	UGameInstance* GameInstance = AwUI::GetGameInstance();
	if (!GameInstance)
	{
		return;
	}
	s_Instance = CreateWidget<UWaitLockWidget>(GameInstance, FWidgetLayouts::LoadWidgetClass(ResourcePath));
	if (s_Instance.IsValid())
	{
		TQVServices<IQVUIGameHooks>::Get().KeepMessageWidget(s_Instance.Get());
	}
}

void UWaitLockWidget::OpenWaitLock(UObject* Requester)
{
	CreateWaitLockWidget();
	UWaitLockWidget* Lock = s_Instance.Get();
	if (!Lock)
	{
		return;
	}
	if (!Lock->IsInViewport())
	{
		Lock->AddToViewport(UILayer::WaitLock);
	}
	if (!Lock->WaitOwnerList.Contains(Requester))
	{
		Lock->WaitOwnerList.Add(Requester);
	}
}

void UWaitLockWidget::CloseWaitLock(UObject* Requester)
{
	UWaitLockWidget* Lock = s_Instance.Get();
	if (!Lock)
	{
		return;
	}
	// Closing for a requester that is not listed leaves the others' hold untouched.
	Lock->WaitOwnerList.Remove(Requester);
	if (Lock->WaitOwnerList.Num() == 0)
	{
		Lock->RemoveFromParent();
	}
}

bool UWaitLockWidget::IsOpen()
{
	return s_Instance.IsValid() && s_Instance->IsInViewport();
}
