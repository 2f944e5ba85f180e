#include "Ashenwarden/Dev/UI/BattleMenuDev.h"

#include "Ashenwarden/UI/Battle/WL_DungeonSweepPopup.h"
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
		Found = !Args.IsEmpty() && Args[0].Equals(Each.Name, ESearchCase::IgnoreCase) ? &Each : Found;
	}
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!Found || Args.Num() > 2 || !UI)
	{
		Print(SweepHelp);
		return;
	}
	const int32 Stage = Args.Num() == 2 ? FCString::Atoi(*Args[1]) : 0;
	UBaseUIWidget* Opener = UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
	UWL_DungeonSweepPopup* Popup = Cast<UWL_DungeonSweepPopup>(UI->MakeDefaultWidget(UWL_DungeonSweepPopup::GetResourcePath(), Opener, 0));
	if (!Popup)
	{
		Print(TEXT("the sweep popup could not be made"));
		return;
	}
	Popup->OnSweepComplete.BindLambda([Print]() { Print(TEXT("the sweep was answered: the opener refreshes")); });
	Popup->SetData(Found->Kind, Stage);
	if (Popup->isClose)
	{
		Print(FString::Printf(TEXT("%s: the popup sweeps no such content and closed at once"), *EnumToString(Found->Kind)));
		return;
	}
	Print(FString::Printf(TEXT("opened: %s"), *Popup->DescribeForDump()));
}
