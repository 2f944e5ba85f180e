#include "Ashenwarden/Dev/UI/WaitOverlayDemo.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/UI/Popup/WL_WaitLock.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/Config/ConsoleManager.h"

namespace AwWaitOverlayDemo
{
	const TCHAR* const Help = TEXT("qv.UI.WaitOverlay [start|repeat|stop|state]: the wait overlay with its time-out question; prints its state");

	namespace
	{
		TWeakObjectPtr<UWL_WaitLock> Shown;
	}

	void Run(const TArray<FString>& Args)
	{
		const FString What = Args.IsEmpty() ? FString(TEXT("start")) : Args[0];
		UUIManager* UI = UUIManager::_Instance.Get();
		if (!UI)
		{
			UE_LOG(LogConsoleResponse, Warning, TEXT("qv.UI.WaitOverlay: no UI manager"));
			return;
		}
		if (!Shown.IsValid())
		{
			Shown = Cast<UWL_WaitLock>(UI->MakeUserWidget(UWL_WaitLock::ResourcePath, nullptr, true, UILayer::WaitLock));
			if (!Shown.IsValid())
			{
				UE_LOG(LogConsoleResponse, Warning, TEXT("qv.UI.WaitOverlay: the overlay's layout is missing"));
				return;
			}
			Shown->SetEvents(FSimpleDelegate(), FOnWaitLockEnd::CreateLambda([](int32 Code) {
				UE_LOG(LogConsoleResponse, Display, TEXT("qv.UI.WaitOverlay: the wait ended with code %d"), Code);
			}));
		}
		UWL_WaitLock* Overlay = Shown.Get();
		if (What == TEXT("start") || What == TEXT("repeat"))
		{
			Overlay->WaitRepeat();
		}
		else if (What == TEXT("stop"))
		{
			Overlay->WaitStop();
		}
		else if (What != TEXT("state"))
		{
			UE_LOG(LogConsoleResponse, Warning, TEXT("%s"), Help);
			return;
		}
		UE_LOG(LogConsoleResponse, Display, TEXT("qv.UI.WaitOverlay: %s"), *Overlay->DescribeForDump());
	}
}
