// UWaitLockWidget: the game-wide wait overlay (z-order 40) that blocks input while something is
// under way. Whoever raises it names itself as the requester and lowers it again; it stays while at
// least one requester holds it (each counted once). There is no time-out. One instance, owned by
// the game instance.
#pragma once

#include "Engine/UMG/UserWidget.h"

class UWaitLockWidget : public UUserWidget
{
	AW_CLASS(UWaitLockWidget, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/Common/WL_Wait.WL_Wait_C'");
	static TWeakObjectPtr<UWaitLockWidget> s_Instance;

	// The requesters holding the lock, in the order they first asked; each listed once.
	TArray<TObjectPtr<UObject>> WaitOwnerList;

	static void OpenWaitLock(UObject* Requester);
	static void CloseWaitLock(UObject* Requester);
	static bool IsOpen();
	static void CreateWaitLockWidget();
};
