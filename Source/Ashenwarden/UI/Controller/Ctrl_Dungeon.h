// UCtrl_Dungeon: the dungeon kind selected on the battle menu's dungeon page (the screens write it)
// and the menu name of every dungeon kind. Game thread only.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

class UCtrl_Dungeon : public UObject
{
	AW_CLASS(UCtrl_Dungeon, UObject)

public:
	EBattleKind SelectBattleType_ = EBattleKind::GoldStage;

	// The menu text of a dungeon kind; "None" for a kind that is no dungeon.
	FText GetDungeonName(EBattleKind Kind) const;
};
