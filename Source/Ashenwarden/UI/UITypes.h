// The UI framework's shared vocabulary: how a popup ended, how much a refresh redraws, the auto-run
// messages, the toast kinds, and the few helpers every message widget and the UI manager share
// (the game instance and its timer manager, interface sounds, the widget name of a blueprint path).
#pragma once

#include "Ashenwarden/Core/TableDefs.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Enum.h"

class APlayerController;
class FTimerManager;
class UGameInstance;
class UWorld;

// How a popup ended, as its opener is told.
AW_ENUM(ECloseWidgetMessage, uint8, None = 0, Cancel = 1, OK = 2, Refresh = 3)

// How much of a screen a refresh redraws: everything, or a lighter pass a screen defines.
AW_ENUM(EUpdateData_Level, uint8, ReflashAll = 0, Simple1 = 1, Simple2 = 2, Simple3 = 3)

// The auto-run message a screen is opened with; Finish once it has run.
AW_ENUM(ERunWidgetMessage, uint8, None = 0, AutoRun_01 = 1, AutoRun_02, AutoRun_03, AutoRun_04, AutoRun_05, AutoRun_06,
	AutoRun_07, AutoRun_08, AutoRun_09, AutoRun_10, AutoRun_11, AutoRun_12, AutoRun_13, AutoRun_14, AutoRun_15, AutoRun_16,
	AutoRun_17, AutoRun_18, AutoRun_19, AutoRun_20, Finish = 21, MaxCount = 22)

// The kinds of toast.
AW_ENUM(ESimpleMessageBoxType, uint8, Message = 0, Item = 1, Item_Count = 2, BattlePower = 3)

// The podium places of a ranking.
AW_ENUM(ERankingBase, uint8, None = 0, E1st = 1, E2nd = 2, E3rd = 3)

// The palette of menu tints.
AW_ENUM(EMenuColor, uint8, None = 0, White = 1, Gray = 2, Red = 3, Green = 4, SkyBlue = 5, Blue = 6, Yellow = 7, Purple = 8)

// Viewport layers: the z-order at which each kind of widget is added.
namespace UILayer
{
	constexpr int32 Main = 0;
	constexpr int32 BattleHUD = 1;
	constexpr int32 LevelUp = 2;
	constexpr int32 BossWarning = 2;
	constexpr int32 MenuScreen = 3;
	constexpr int32 Default = 5;
	constexpr int32 LineMessage = 6;
	constexpr int32 HistoryWait = 7;
	constexpr int32 LineMessageByStringID = 20;
	constexpr int32 Explanation = 20;
	constexpr int32 MessageBox = 30;
	constexpr int32 Toast = 31;
	constexpr int32 WaitLock = 40;
	constexpr int32 NetMessageBox = 41;
	constexpr int32 Notice = 41;
}

namespace AwUI
{
	// The running game instance, or null (tests without an engine loop).
	UGameInstance* GetGameInstance();
	// The game instance's timer manager (the world's is the same one), or null.
	FTimerManager* GetTimerManager();
	// The game instance's first local player controller, or null.
	APlayerController* GetFirstLocalPlayerController();
	// Plays an interface sound through the table manager, when there is one.
	void PlaySound2D(const TCHAR* SoundName);
	// The widget name of a blueprint path: the text between its last "." and its last "_",
	// searched from the end ignoring case ("…/WL_Mail.WL_Mail_C'" gives "WL_Mail"); the whole path
	// when it has neither.
	FString WidgetNameFromPath(const FString& Path);
}
