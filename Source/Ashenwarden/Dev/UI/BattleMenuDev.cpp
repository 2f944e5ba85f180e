/*
 * Console commands that put the battle menu's screens and switches into a chosen state and print
 * the result. Each one matches its first word, ignoring case, against a small table and falls back
 * to its help text when nothing matches or a manager it needs is absent. The sweep command opens a
 * popup, the dungeon command writes the selection and refreshes the tab if it is there, and the
 * switch command goes through the player data's getters and setters.
 */
#include "Ashenwarden/Dev/UI/BattleMenuDev.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Battle/WL_Battle.h"
#include "Ashenwarden/UI/Battle/WL_DungeonSweepPopup.h"
#include "Ashenwarden/UI/Battle/WS_BattleDungeon.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/UIManager.h"

const TCHAR* const AwBattleMenuDev::SweepHelp = TEXT(
	"qv.Dev.Sweep <raid|defence|gold|worldboss|awaken|treasure> [stage]: opens the sweep popup over the topmost screen for that content "
	"(as its page does) and prints its kind, stage, count and the tickets held");

void AwBattleMenuDev::SweepCommand(const TArray<FString>& Args, const TFunction<void(const FString&)>& Print)
{
	struct FKind
	{
		const TCHAR* Name;
		EBattleKind Kind;
	};
	static const FKind Kinds[] = {{TEXT("raid"), EBattleKind::RaidStage}, {TEXT("defence"), EBattleKind::DefenceStage},
		{TEXT("gold"), EBattleKind::GoldStage}, {TEXT("worldboss"), EBattleKind::WorldBoss}, {TEXT("awaken"), EBattleKind::AwakenStage},
		{TEXT("treasure"), EBattleKind::Treasure}};
	const FKind* Found = nullptr;
	for (const FKind& Each : Kinds)
	{
		// A miss keeps the earlier match, so the loop can run to its end without losing it. The
		// test for empty arguments comes first because Args[0] must not be read without one.
		Found = !Args.IsEmpty() && Args[0].Equals(Each.Name, ESearchCase::IgnoreCase) ? &Each : Found;
	}
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!Found || Args.Num() > 2 || !UI)
	{
		Print(SweepHelp);
		return;
	}
	// Without a second argument the stage passed on is 0.
	const int32 Stage = Args.Num() == 2 ? FCString::Atoi(*Args[1]) : 0;
	// Index -1 asks the popup history for the topmost screen. Without a history the popup is made
	// with no opener.
	UBaseUIWidget* Opener = UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
	UWL_DungeonSweepPopup* Popup = Cast<UWL_DungeonSweepPopup>(UI->MakeDefaultWidget(UWL_DungeonSweepPopup::GetResourcePath(), Opener, 0));
	if (!Popup)
	{
		Print(TEXT("the sweep popup could not be made"));
		return;
	}
	// Bound before SetData, so it is in place from the moment the popup has its content. Print is
	// captured by value because the answer can come long after this command, and the reference it
	// was given, have gone.
	Popup->OnSweepComplete.BindLambda([Print]() { Print(TEXT("the sweep was answered: the opener refreshes")); });
	Popup->SetData(Found->Kind, Stage);
	// SetData can close the popup itself when the kind cannot be swept, so this is tested before
	// the popup is described as open.
	if (Popup->isClose)
	{
		Print(FString::Printf(TEXT("%s: the popup sweeps no such content and closed at once"), *EnumToString(Found->Kind)));
		return;
	}
	Print(FString::Printf(TEXT("opened: %s"), *Popup->DescribeForDump()));
}

const TCHAR* const AwBattleMenuDev::DungeonHelp = TEXT(
	"qv.Dev.Dungeon <gold|defence|worldboss|pvp|treasure|awaken>: selects the dungeon of the battle menu's dungeon tab, as the screens that "
	"send the player to a dungeon do; an open dungeon tab shows its page at once");

void AwBattleMenuDev::DungeonCommand(const TArray<FString>& Args, const TFunction<void(const FString&)>& Print)
{
	struct FKind
	{
		const TCHAR* Name;
		EBattleKind Kind;
	};
	static const FKind Kinds[] = {{TEXT("gold"), EBattleKind::GoldStage}, {TEXT("defence"), EBattleKind::DefenceStage},
		{TEXT("worldboss"), EBattleKind::WorldBoss}, {TEXT("pvp"), EBattleKind::Pvp}, {TEXT("treasure"), EBattleKind::Treasure},
		{TEXT("awaken"), EBattleKind::AwakenStage}};
	const FKind* Found = nullptr;
	for (const FKind& Each : Kinds)
	{
		Found = Args.Num() == 1 && Args[0].Equals(Each.Name, ESearchCase::IgnoreCase) ? &Each : Found;
	}
	const UClientDataManager* Client = UClientDataManager::_Instance.Get();
	UCtrl_Dungeon* Dungeon = Client ? Client->CtrlDungeon.Get() : nullptr;
	if (!Found || !Dungeon)
	{
		Print(DungeonHelp);
		return;
	}
	// Written before the menu is looked for, so the selection holds even when the tab is closed
	// and is picked up when it opens.
	Dungeon->SelectBattleType_ = Found->Kind;
	UUIManager* UI = UUIManager::_Instance.Get();
	UWL_Battle* Menu = UI ? Cast<UWL_Battle>(UI->GetPopupWidgetByName(FName(TEXT("WL_Battle")))) : nullptr;
	UWS_BattleDungeon* Tab = Menu ? Menu->ws_BattleDungeon.Get() : nullptr;
	if (!Tab || !Tab->IsConstructed())
	{
		Print(FString::Printf(TEXT("%s selected; the dungeon tab shows it when it opens"), *EnumToString(Found->Kind)));
		return;
	}
	// The map's marks follow, as after a tap on its button.
	if (Tab->ws_WorldMap)
	{
		Tab->ws_WorldMap->UpdateData();
	}
	// Refreshed before the page index is read below, so the printed page belongs to the new
	// selection.
	Tab->UpdateData();
	Print(FString::Printf(TEXT("%s selected; the dungeon tab shows page %d"), *EnumToString(Found->Kind), Tab->WidgetSwitcher_0->GetActiveWidgetIndex()));
}

const TCHAR* const AwBattleMenuDev::AutoSwitchHelp = TEXT(
	"qv.Dev.AutoSwitch [<pvp|advancement|awaken|occupation|subjugation> <on|off>]: prints the saved automatic content switches; "
	"with a switch and on or off it first sets that one (saved with the options, as the HUD's auto switch does)");

void AwBattleMenuDev::AutoSwitchCommand(const TArray<FString>& Args, const TFunction<void(const FString&)>& Print)
{
	// Pairs a switch's name with its getter and setter, so one loop can find, set and print them;
	// a new switch needs just one more table entry.
	struct FSwitch
	{
		const TCHAR* Name;
		bool (UQVPlayerDataManager::*Get)() const;
		void (UQVPlayerDataManager::*Set)(bool);
	};
	static const FSwitch Switches[] = {{TEXT("pvp"), &UQVPlayerDataManager::IsAutoPvp, &UQVPlayerDataManager::SetAutoPvp},
		{TEXT("advancement"), &UQVPlayerDataManager::IsAutoAdvancement, &UQVPlayerDataManager::SetAutoAdvancement},
		{TEXT("awaken"), &UQVPlayerDataManager::IsAutoAwaken, &UQVPlayerDataManager::SetAutoAwaken},
		{TEXT("occupation"), &UQVPlayerDataManager::IsAutoOccupation, &UQVPlayerDataManager::SetAutoOccupation},
		{TEXT("subjugation"), &UQVPlayerDataManager::IsAutoSubjugation, &UQVPlayerDataManager::SetAutoSubjugation}};
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// True only for exactly two arguments with on or off as the second. The search below depends
	// on it to read Args[0], so "pvp maybe" or "pvp" alone finds nothing and prints the help
	// without changing a switch.
	const bool bSet = Args.Num() == 2 && (Args[1].Equals(TEXT("on"), ESearchCase::IgnoreCase) || Args[1].Equals(TEXT("off"), ESearchCase::IgnoreCase));
	const FSwitch* Found = nullptr;
	for (const FSwitch& Each : Switches)
	{
		Found = bSet && Args[0].Equals(Each.Name, ESearchCase::IgnoreCase) ? &Each : Found;
	}
	// No arguments at all is a valid call: nothing is set and the current switches are printed.
	if (!PlayerData || (!Args.IsEmpty() && !Found))
	{
		Print(AutoSwitchHelp);
		return;
	}
	if (Found)
	{
		(PlayerData->*Found->Set)(Args[1].Equals(TEXT("on"), ESearchCase::IgnoreCase));
	}
	FString Line;
	// Read back through the getters after the change, so the line shows the stored values, for
	// example "pvp on, advancement off" and so on in table order.
	for (const FSwitch& Each : Switches)
	{
		Line += FString::Printf(TEXT("%s%s %s"), Line.IsEmpty() ? TEXT("") : TEXT(", "), Each.Name, (PlayerData->*Each.Get)() ? TEXT("on") : TEXT("off"));
	}
	Print(Line);
}
