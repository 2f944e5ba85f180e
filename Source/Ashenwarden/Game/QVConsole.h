// UQVConsole: the developer console commands of the game.
//
//   qv.Util.ScreenShot <0|1>   0: screenshot of the game view only; 1: with the UI
//   qv.Util.UIEnable <0|1>     0: hides the UI layer; anything else shows it
//   qv.Game.RagdollNum <n>     stores n in RagdollTestNum
//   qv.Test.RtTex <n>          does nothing
//   qv.Test.Move <code>        the character movement test code (2: no depenetration, 3: no sliding)
//   qv.Dev.AddItem <id> <n>    gives n of an item (equipment copies, or any item through the item rules)
//   qv.Dev.WeaponAddLevel <n>  levels the equipped weapon by n against abrasive and prints the result
//   qv.Dev.AwakenAddLevel <n>  awakens the player by n levels against awaken stones and prints the result
//   qv.Dev.Kill <n>            kills n monsters (at most 10000) of the current story stage silently
//                              (the player's last played stage when none is set) and prints the gains
//   qv.Dev.Stage <id|next|pre> [1]  enters a stage (1: forced) and prints the stage, the travel and the damage log
//
// Each handler needs a first argument that FString::IsNumeric accepts; otherwise it does nothing.
// Further arguments are ignored. The commands exist only in development builds: a shipping build
// (UE_BUILD_SHIPPING=1) registers none.
#pragma once

#include "Engine/Core/CoreMinimal.h"

#ifndef UE_BUILD_SHIPPING
#define UE_BUILD_SHIPPING 0
#endif

class UQVConsole
{
public:
	static int32 RagdollTestNum;

	static void CaptureScreenShot(const TArray<FString>& Args);
	static void UIRenderEnable(const TArray<FString>& Args);
	static void RagDollTestSetting(const TArray<FString>& Args);
	static void SaveRenderTarget(const TArray<FString>& Args);
	static void MovementTestSetting(const TArray<FString>& Args);
	static void AddItem(const TArray<FString>& Args);
	static void WeaponAddLevel(const TArray<FString>& Args);
	static void AwakenAddLevel(const TArray<FString>& Args);
	static void Kill(const TArray<FString>& Args);
	// The most kills one Kill command makes.
	static constexpr uint32 MaxKillsPerCommand = 10000;

	// The float argument as an unsigned integer: truncated toward zero, negative values give 0.
	static uint32 ArgumentToUnsigned(const FString& Argument);
};
