// Development views of the battle menu: the sweep popup opened over the topmost screen for a content
// kind as that content's page does, so that its count, hold-to-repeat and checks can be driven; and
// the dungeon tab's selection written as the screens that send the player to a dungeon write it
// (a page whose map button a locked content hides can then be shown); and the saved automatic content
// switches shown and set, as the HUD's auto switch sets them, so that what a start or a trial's
// challenge does to them can be seen.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"

namespace AwBattleMenuDev
{
	extern const TCHAR* const SweepHelp;
	void SweepCommand(const TArray<FString>& Args, const TFunction<void(const FString&)>& Print);
	extern const TCHAR* const DungeonHelp;
	void DungeonCommand(const TArray<FString>& Args, const TFunction<void(const FString&)>& Print);
	extern const TCHAR* const AutoSwitchHelp;
	void AutoSwitchCommand(const TArray<FString>& Args, const TFunction<void(const FString&)>& Print);
}
