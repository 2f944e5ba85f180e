// The screens' show commands: each opens one screen (or lays one out) in the running game as a
// player would find it, drives it a little and prints what it shows (most end with ui.dump).
//   qv.UI.ItemTooltip <item id>              the item tooltip of an item
//   qv.UI.MainScreen [battle kind] [button]  the main screen laid out for a kind, a menu button pressed
//   qv.UI.PowerSaving [unlock value]         power saving, then its slider dragged to the value and let go
//   qv.UI.BattleHUD [time cur] [time max] [play cur] [play max]  the battle HUD with its timer bar
//   qv.UI.Scenario [presses, 13]             the Scenario level, Next pressed; each panel and the travel
//   qv.UI.RichText [markup]                  rich-text markup through the game's image decorator
//   chat.window                              the chat window and its rich-text lines
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwScreenShowDev
{
	void ItemTooltip(const TArray<FString>& Args);
	void MainScreen(const TArray<FString>& Args);
	void PowerSaving(const TArray<FString>& Args);
	void BattleHUD(const TArray<FString>& Args);
	void Scenario(const TArray<FString>& Args);
	void RichText(const TArray<FString>& Args);
	void ChatWindow(const TArray<FString>& Args);
}
