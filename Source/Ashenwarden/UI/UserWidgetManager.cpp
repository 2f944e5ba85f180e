/*
 * Switches widgets by battle kind in two ways: over whole lists held in a map, or for one widget
 * checked against the stage manager's current kind.
 */
#include "Ashenwarden/UI/UserWidgetManager.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Engine/UMG/UserWidget.h"

TWeakObjectPtr<UUserWidgetManager> UUserWidgetManager::_Instance;

void UUserWidgetManager::Initialize(FSubsystemCollectionBase& Collection)
{
	_Instance = this;
}

bool UUserWidgetManager::IsHandledKind(EBattleKind Kind)
{
	switch (Kind)
	{
	case EBattleKind::StoryStage:
	case EBattleKind::RaidStage:
	case EBattleKind::DefenceStage:
	case EBattleKind::GoldStage:
	case EBattleKind::WorldBoss:
	case EBattleKind::Pvp:
	case EBattleKind::AwakenStage:
		return true;
	default:
		return false;
	}
}

void UUserWidgetManager::SetBattleKind(EBattleKind Kind)
{
	if (!IsHandledKind(Kind) || WidgetsByBattleKind.IsEmpty())
	{
		return;
	}
	for (const auto& Pair : WidgetsByBattleKind)
	{
		// Lists under a kind outside the handled seven are skipped, so their widgets keep whatever
		// visibility they had.
		if (Pair.Key == Kind || !IsHandledKind(Pair.Key))
		{
			continue;
		}
		for (UUserWidget* Widget : Pair.Value)
		{
			if (Widget)
			{
				Widget->SetVisibility(ESlateVisibility::Collapsed);
			}
		}
	}
	// Showing comes after collapsing, so a widget listed under both StoryStage and Pvp ends up
	// visible when Pvp is set; the reverse order would hide it.
	if (const TArray<UUserWidget*>* Shown = WidgetsByBattleKind.Find(Kind))
	{
		for (UUserWidget* Widget : *Shown)
		{
			if (Widget)
			{
				Widget->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
			}
		}
	}
}

bool UUserWidgetManager::SetVisibility(UUserWidget* Widget, EBattleKind Kind, ESlateVisibility Visibility)
{
	if (!Widget)
	{
		return false;
	}
	const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
	// Without a stage manager the current kind counts as None, so a request for Pvp, say, answers
	// false.
	const EBattleKind Current = Stages ? Stages->GetCurrentBattleKind() : EBattleKind::None;
	if (Current != Kind)
	{
		return false;
	}
	if (Widget->GetVisibility() != Visibility)
	{
		Widget->SetVisibility(Visibility);
	}
	return true;
}
