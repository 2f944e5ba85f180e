/*
 * Plays a fixed script of messages, popups and back-key presses against the UI manager and prints
 * the viewport after the steps, so that a reader can compare each line with its label. The steps
 * build on each other: what a back key closes depends on what the steps before it left open, so
 * moving one changes the meaning of those after it.
 */
#include "Ashenwarden/Dev/UI/UIDemo.h"

#include <cstdio>

#include "Ashenwarden/Core/QVDefine.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/WL_LevelUp.h"
#include "Engine/UMG/UserWidget.h"
#include "Engine/UMG/WidgetViewport.h"

namespace AwUIDemo
{
	// Drives the message widgets and a popup headless, printing the viewport (z, name) after each
	// step. It leaves the level-up popup, the wait lock and a network box over it on screen, for a
	// following "ui.dump" to show.
	const TCHAR* const UIDemoHelp = TEXT("Opens the message widgets and a popup, presses the back key and prints the viewport after each step");

	void RunUIDemo(const TArray<FString>& Args)
	{
		UUIManager* UI = UUIManager::_Instance.Get();
		if (!UI)
		{
			std::printf("ui demo: no UI manager\n");
			return;
		}
		// Lists the viewport's widgets as " z:name" in the order of its entries, then the popup
		// count, which is 0 when there is no popup history. The label describes the expected
		// outcome; nothing here checks it.
		const auto Show = [UI](const char* Step) {
			FString Line;
			for (const FWidgetViewport::FEntry& Entry : FWidgetViewport::Get().GetEntries())
			{
				if (const UUserWidget* Widget = Entry.Widget.Get())
				{
					Line += FString::Printf(" %d:%s", Entry.ZOrder, *Widget->GetName());
				}
			}
			std::printf("ui demo: %-44s viewport%s; %d popup(s)\n", Step, Line.IsEmpty() ? " empty" : *Line,
				UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetPopupCount() : 0);
		};
		UI->OpenPopupMessage(FText::FromString(TEXT("Welcome back")), 0);
		UI->OpenPopup_LevelUp(UWL_LevelUp::GetResourcePath(), 1, 2);
		Show("toast and level-up popup");
		UI->Call_AndroidBackButton_LoginMode();
		Show("back key: the topmost popup closes");
		UI->Call_AndroidBackButton_LoginMode();
		Show("back key with no popup: the quit box");
		UI->Call_AndroidBackButton_LoginMode();
		Show("back key on the quit box: closed");
		UI->ResultMessageBox(ECommonErrCode::Success);
		UI->ViewLineMessage(FText::FromString(TEXT("Daily rewards are ready")), -1);
		UI->OpenNoticeMessage(FText::FromString(TEXT("Maintenance tonight at 02:00")), 1);
		Show("result banner, line message and notice");
		UI->OpenNoticeMessage(FText::GetEmpty(), 0);
		// The popup is opened before the wait lock, so that the last back key has something it
		// could close if the lock did not hold it off.
		UI->OpenPopup_LevelUp(UWL_LevelUp::GetResourcePath(), 2, 3);
		UI->OpenWaitLock(UI);
		UI->OpenNet_MessageBox(EMessageBoxType::NetReConnectRestartButton, UStringMgr::GetStringMessageBox(TEXT("NetErrorMsg_TimeOut")),
			FSimpleDelegate(), FSimpleDelegate());
		Show("popup, wait lock, network box over it");
		UI->Call_AndroidBackButton_LoginMode();
		Show("back key under the wait lock: ignored");
	}
}
