/*
 * Picks the string key of a battle kind's menu name and has UStringMgr look it up at each call. A
 * kind without a case leaves Key null and gets the literal None, so a new dungeon kind needs its
 * own case.
 */
#include "Ashenwarden/UI/Controller/Ctrl_Dungeon.h"

#include "Ashenwarden/Manager/StringMgr.h"

FText UCtrl_Dungeon::GetDungeonName(EBattleKind Kind) const
{
	const TCHAR* Key = nullptr;
	switch (Kind)
	{
	case EBattleKind::DefenceStage: Key = TEXT("BattleDefence"); break;
	case EBattleKind::GoldStage: Key = TEXT("BattleGold"); break;
	case EBattleKind::WorldBoss: Key = TEXT("WorldBossRaid"); break;
	case EBattleKind::Pvp: Key = TEXT("BattlePvp"); break;
	case EBattleKind::OccupationWar: Key = TEXT("BattleOccupationWar"); break;
	case EBattleKind::Treasure: Key = TEXT("BattleTreasure"); break;
	case EBattleKind::Wings: Key = TEXT("BattleWings"); break;
	case EBattleKind::AwakenStage: Key = TEXT("AwakenStage"); break;
	default: break;
	}
	return Key ? UStringMgr::GetStringMenu(Key) : FText::FromString(TEXT("None"));
}
