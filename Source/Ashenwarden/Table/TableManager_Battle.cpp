// The table manager's lookups of the battle tables and DataTables, and the generated story stages.
#include "Ashenwarden/Core/QVConvert_IDUtil.h"
#include "Ashenwarden/Core/QVUtil.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/BattleDataTableRows_Stage.h"
#include "Ashenwarden/Table/AvatarsTable.h"
#include "Ashenwarden/Table/CharacterBuffTable.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/ContentsControlTable.h"
#include "Ashenwarden/Table/MesmerizedTable.h"
#include "Ashenwarden/Table/MonsterDropTable.h"
#include "Ashenwarden/Table/RaidPortalsTable.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/StagesHPTable.h"
#include "Ashenwarden/Table/StagesMonsterTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/Table/TableManagerBinding.h"
#include "Ashenwarden/Table/WeaponsTable.h"
#include "Engine/Framework/DataTable.h"

namespace
{
	using AwTableManager::DataTableOf;
	using AwTableManager::EmptyOf;

	// Copies of every row of a DataTable keyed by one of the row's fields; a later row replaces an
	// earlier one of the same key.
	template <typename TKey, typename TRow, typename FKeyOf>
	void FillRowMap(const UDataTable* Slot, TMap<TKey, TRow>& Out, FKeyOf KeyOf)
	{
		// Emptied before the table check, so a reload that finds no table, or one of another row
		// struct, leaves an empty map and not the rows of the load before.
		Out.Empty();
		const UDataTable* Table = DataTableOf<TRow>(Slot);
		if (!Table)
		{
			return;
		}
		TArray<TRow*> Rows;
		Table->GetAllRows<TRow>(TEXT(""), Rows);
		for (const TRow* Row : Rows)
		{
			// The map holds its own copy of the row. Lookups in the map therefore give pointers
			// into the map, not into the DataTable, and a change to the DataTable is seen only
			// after the next fill.
			Out.Add(KeyOf(*Row), *Row);
		}
	}
}

// ---- Generated story stages ------------------------------------------------------------------------

FStageRow* UTableManager::StageTable_FindOrAdd(int32 StageID)
{
	UStagesTable* Stages = TableContainer_.StagesTable.Get();
	// Ids below 100 have no chapter (StageID / 100 would be 0), so they are refused even when the
	// table is loaded.
	if (StageID < 100 || !Stages)
	{
		return nullptr;
	}
	// Authored rows are asked first, so they win over generated ones and are found above
	// MaxGeneratedStageID too; the range test below limits only what may be generated.
	if (FStageRow* Authored = Stages->FindRow(StageID))
	{
		return Authored;
	}
	if (StageID > MaxGeneratedStageID)
	{
		return nullptr;
	}
	// A cached row is returned as it was first generated. Its glove and belt rewards reflect the
	// contents that were open at that first request, not those open now.
	if (FStageRow* Cached = StageTable2_.Find(StageID))
	{
		return Cached;
	}
	// The generator needs the curve and the pools; without them nothing is cached.
	const UStagesHPTable* Curve = TableContainer_.StagesHPTable.Get();
	UStagesMonsterTable* Pools = TableContainer_.StagesMonsterTable.Get();
	if (!Curve || !Pools)
	{
		return nullptr;
	}
	// The row is added to the cache before it is filled, and GenerateStoryStage works on it in
	// place. ID has to be set first because the generator derives everything else from it.
	FStageRow& Row = StageTable2_.Add(StageID);
	Row.ID = StageID;
	GenerateStoryStage(Row, *Stages, *Curve, *Pools);
	return &Row;
}

// Fills a fresh row from its ID alone. The row must otherwise hold its defaults: monsters and
// clear rewards are appended, and the glove, belt and booty ids are written only when their
// conditions hold, so a second run on the same row would double its lists.
void UTableManager::GenerateStoryStage(FStageRow& Row, const UStagesTable& Stages, const UStagesHPTable& Curve, UStagesMonsterTable& Pools) const
{
	const int32 StageID = Row.ID;
	// The id splits into chapter and stage: 1237 is chapter 12, stage 37. L is the level that
	// ChapterLevel gives for the chapter; theme, monster pools and booty go by L, while the
	// numeric rewards go by C.
	const int32 C = StageID / 100;
	const int32 S = StageID % 100;
	const int32 L = UStagesMonsterTable::ChapterLevel(C);

	Row.LevelName = AwStoryStages::ThemeLevelName(L);
	Row.BGM = AwStoryStages::ThemeBGM(L);
	Row.StageType = EBattleKind::StoryStage;
	// Chapters run from stage 1 to 50, so the links jump over the unused ids: 1250 leads to 1301,
	// and 1301 leads back to 1250. Stage 101 gets 50 as its previous stage, an id below 100 that
	// StageTable_FindOrAdd answers with null.
	Row.NextStageID = S >= 50 ? C * 100 + 101 : StageID + 1;
	Row.PreStageID = S == 1 ? StageID - 51 : StageID - 1;

	// Three monster groups from the chapter level's pool. A pool shorter than three fills only the
	// groups it can; the first group keeps at least one monster (chapters 1 and 2 would give none).
	const TArray<int32> Monsters = Pools.RandMonster(L);
	struct FGroup
	{
		int32 Chance;
		int32 Count;
		float Factor;
	};
	// The chances add up to 100. The first group's count grows with the chapter and stops at 56
	// from chapter 58 on; chapter 12 gives min(12, 58) - 2 = 10, so with a full pool its three
	// groups hold 10 + 5 + 3 = 18 monsters.
	const FGroup Groups[3] = {
		{60, FMath::Max(FMath::Min(StageID / 100, 58) - 2, 1), 1.0f},
		{30, 5, 1.5f},
		{10, 3, 1.65f},
	};
	// Sums only the groups really added, so HuntCount matches the monsters of the row when the
	// pool is short.
	int32 Hunt = 0;
	for (int32 Index = 0; Index < 3 && Index < Monsters.Num(); ++Index)
	{
		FStageMonster Monster;
		Monster.MonsterID = Monsters[Index];
		Monster.Chance = Groups[Index].Chance;
		Monster.Count = Groups[Index].Count;
		Monster.Factor = Groups[Index].Factor;
		Row.StageMonsters.Add(Monster);
		Hunt += Monster.Count;
	}
	Row.TimeLimit = 25.0f;
	// Ranks cycle from 1 to 5, with 5 in place of a remainder of 0: stage 1237 has rank 2 and
	// stage 1240 rank 5. Rank 5 marks the boss stages below.
	Row.StageRank = StageID % 5 == 0 ? 5 : StageID % 5;

	const bool bBoss = Row.StageRank == 5;
	bool bBossGold = false;
	if (bBoss)
	{
		Row.BossMonster = FStageMonster();
		Row.BossMonster.MonsterID = Pools.RandBoss(L);
		Row.BossMonster.Chance = 0;
		Row.BossMonster.Count = 1;
		Row.BossMonster.Factor = 1.0f;
		// The boss counts as one more kill on top of the groups: 19 instead of 18 in chapter 12.
		Hunt += 1;
		// Boss stages up to chapter 100 pay gold instead of gems; from chapter 101 on they pay
		// gems like the other stages. The choice is only noted here, since the gold amount depends
		// on the HP set further down.
		bBossGold = C < 101;
	}
	Row.HuntCount = float(Hunt);
	if (!bBossGold)
	{
		FInventoryItemInfo Gems;
		Gems.ItemID = 6001;
		// Chapter 12 gives 12 * 100 + 300 = 1500 gems.
		Gems.ItemCount = int64(C) * 100 + 300;
		Row.Clear_RewardItems.Add(Gems);
	}

	Row.HP = Curve.GetHP(StageID);
	Row.AttackDamage = Curve.GetAttack(StageID);
	Row.MagicDamage = Row.AttackDamage;
	// Chapter 8 is the base speed of 1.0 and each chapter changes it by 0.03: chapter 12 has 1.12,
	// chapter 1 has 0.79.
	Row.AttackSpeed = float(C - 8) * 0.03f + 1.0f;
	Row.Reward_ExpPerMonster = Curve.GetExp(StageID);
	// Derived from HP, so it must follow the curve lookup, and the boss gold below must follow
	// this line.
	Row.Reward_GoldPerMonster = Row.HP * 0.333;
	if (bBossGold)
	{
		FInventoryItemInfo Gold;
		Gold.ItemID = 6002;
		Gold.ItemCount = AwStoryStages::BossGoldRewardCount(Row.Reward_GoldPerMonster);
		Row.Clear_RewardItems.Add(Gold);
	}
	// Stays above zero even in chapter 1, where it is 3 * -7 + 25 = 4. Chapter 12 gives 37, stored
	// as the pair 37 and 74.
	const int64 Abrasive = 3 * (int64(C) - 8) + 25;
	Row.Reward_AbrasivePerMonster = {Abrasive, Abrasive * 2};
	// The division is done in integers and drops the fraction before the conversion: chapter 12
	// gives 138888 / 100 = 1388. The next line adds at most about a thousandth of that by stage,
	// so stage 37 gives 1389.027, stored as 1389.
	const double X = double(int64(C) * 11574 / 100);
	Row.Reward_GrowthStonePerMonster = int64(X * 0.001 * double(S) / 50.0 + X);

	// Equipment rewards step up every eight chapters. Chapter 12 is step 1: weapon 1009, accessory
	// 11009, armor 7001, soul grade 2. Weapon, accessory and armor stop rising at chapter 64, the
	// soul grade at chapter 16 with grade 3.
	const int32 N = C / 8;
	Row.Reward_WeaponItemID = FMath::Min(N, 8) + 1008;
	Row.Reward_AccessoryItemID = FMath::Min(N, 8) + 11008;
	Row.Reward_ArmorItemID = FMath::Min(N, 8) + 7000;
	Row.Reward_SoulGrade = FMath::Min(N, 2) + 1;

	// Gloves and belts step up every eight chapters from the chapter that opened them. A stage eight
	// or more chapters before that chapter got a step below 0, an item id that no table holds: the
	// step is held at 0 (the first glove or belt).
	auto OpenedStep = [&](const TCHAR* SubCategory, int32& OutStep) -> bool
	{
		const FName Sub(SubCategory);
		// Without an installed query, or with the content still closed, the step is not written
		// and the caller leaves the row's item id at its default.
		if (!OpenContentsQuery || !OpenContentsQuery(EOpenContent::EquipEnable, Sub))
		{
			return false;
		}
		const FContentsControlRow* Control = ContentControl_Find(EOpenContent::EquipEnable, Sub);
		// K is the negated opening chapter: a LimitValue of 20000 gives -20, so chapter 36 is at
		// step (36 - 20) / 8 = 2. Without a control row, opening in chapter 1 is assumed. The
		// upper clamp of 15 allows sixteen different items.
		const int64 K = Control ? -(Control->LimitValue / 1000) : -1;
		OutStep = int32(FMath::Clamp<int64>((int64(C) + K) / 8, 0, 15));
		return true;
	};
	int32 Step = 0;
	if (OpenedStep(TEXT("Glove"), Step))
	{
		Row.Reward_GloveItemID = Step + 12001;
	}
	if (OpenedStep(TEXT("Belt"), Step))
	{
		Row.Reward_BeltItemID = Step + 13001;
	}

	// A generated stage borrows its booty from the authored stage with the same stage number in
	// chapter L. When that stage is not authored, the booty id keeps its default.
	if (const FStageRow* Authored = Stages.FindRow(L * 100 + S))
	{
		Row.Reward_BootyItemID = Authored->Reward_BootyItemID;
	}
}

const TArray<FStageRow*>* UTableManager::StageTable_GetList_ByStageType(EBattleKind Kind) const
{
	const UStagesTable* Stages = TableContainer_.StagesTable.Get();
	// A loaded table without rows is answered like a missing one, so callers have to test for null
	// before they walk the list.
	if (!Stages || Stages->Tables.Num() == 0)
	{
		return nullptr;
	}
	return Stages->GetListByStageType(Kind);
}

// ---- Raid portals ----------------------------------------------------------------------------------

const FRaidPortalRow* UTableManager::BattleRaid_FindByStageID(int32 StageID) const
{
	const URaidPortalsTable* Table = TableContainer_.BattleRaidInfoTable.Get();
	// Searches the map keyed by stage id, a different one from the map that BattleRaid_All
	// returns.
	return Table ? Table->TablesStageID_.Find(StageID) : nullptr;
}

const TMap<int32, FRaidPortalRow>& UTableManager::BattleRaid_All() const
{
	const URaidPortalsTable* Table = TableContainer_.BattleRaidInfoTable.Get();
	// Both branches name lasting objects, the table's map or the static empty one, so the returned
	// reference never refers to a temporary.
	return Table ? Table->Tables_ : EmptyOf<TMap<int32, FRaidPortalRow>>();
}

// ---- Skills ----------------------------------------------------------------------------------------

const FSkillRow* UTableManager::SkillTable_Find(int32 ID) const
{
	const USkillsTable* Table = TableContainer_.SkillTable.Get();
	return Table ? Table->FindRow(ID) : nullptr;
}

const TMap<int32, FSkillRow>& UTableManager::SkillTable_GetAll() const
{
	const USkillsTable* Table = TableContainer_.SkillTable.Get();
	return Table ? Table->Tables : EmptyOf<TMap<int32, FSkillRow>>();
}

const FSkillAwakenGroup* UTableManager::SkillTable_FindAwakenGroup(int32 SkillID) const
{
	const USkillsTable* Table = TableContainer_.SkillTable.Get();
	return Table ? Table->FindSkillAwakenGroup(SkillID) : nullptr;
}

void UTableManager::SkillTable_GetAwakenGroupList(TArray<FSkillAwakenGroup>& Out) const
{
	// Cleared here so that a missing table gives an empty list and not the caller's old content.
	Out.Empty();
	if (const USkillsTable* Table = TableContainer_.SkillTable.Get())
	{
		Table->GetSKillAwakenGroupList(Out);
	}
}

const TMap<int32, FSkillAwakenGroup>& UTableManager::SKillAwakenGroup_GetAll() const
{
	const USkillsTable* Table = TableContainer_.SkillTable.Get();
	return Table ? Table->SKillAwakenGroup_GetAll() : EmptyOf<TMap<int32, FSkillAwakenGroup>>();
}

int32 UTableManager::FindSkillID_ByPassiveSkill(EPassiveSkill Kind) const
{
	const USkillsTable* Table = TableContainer_.SkillTable.Get();
	return Table ? Table->FindSkillID_ByPassiveSkill(Kind) : 0;
}

int32 UTableManager::SkillTable_GetMaxAwakenLevel(int32 SkillID) const
{
	const USkillsTable* Table = TableContainer_.SkillTable.Get();
	return Table ? Table->GetMaxAwakenLevel(SkillID) : 0;
}

const FSkillRow* UTableManager::SkillTable_Find_BySkillID(int32 SkillID, int32 AwakenLevel) const
{
	// Two steps: the skill's awaken group, then the level within it. A missing table, an unknown
	// skill and a level the group lacks all end in null.
	const FSkillAwakenGroup* Group = SkillTable_FindAwakenGroup(SkillID);
	return Group ? Group->TableMap.Find(AwakenLevel) : nullptr;
}

// ---- Characters, weapons, drops --------------------------------------------------------------------

const FCharacterRow* UTableManager::CharacterTable_Find(int32 ID) const
{
	const UCharactersTable* Table = TableContainer_.CharactersTable.Get();
	return Table ? Table->FindRow(ID) : nullptr;
}

UCharactersTable* UTableManager::GetCharacterTable() const
{
	// Gives the table itself, writable, and null while it is missing; callers must test it before
	// use.
	return TableContainer_.CharactersTable.Get();
}

TSoftObjectPtr<UPaperSprite> UTableManager::CharacterTable_GetSprite(int32 ID) const
{
	const FCharacterRow* Row = CharacterTable_Find(ID);
	// CharacterTable_Find already answers null for a missing table, so one test covers both the
	// table and the row.
	return Row ? AwTablePaths::LoadedSprite(Row->Sprite) : TSoftObjectPtr<UPaperSprite>();
}

TSoftObjectPtr<UPaperSprite> UTableManager::CharacterTable_GetBigImage(int32 ID) const
{
	const FCharacterRow* Row = CharacterTable_Find(ID);
	return Row ? AwTablePaths::LoadedSprite(Row->BigImageAsset) : TSoftObjectPtr<UPaperSprite>();
}

const FWeaponRow* UTableManager::WeaponTable_Find(int32 ID) const
{
	const UWeaponsTable* Table = TableContainer_.WeaponsTable.Get();
	return Table ? Table->Tables.Find(ID) : nullptr;
}

const TMap<int32, FMonsterDropRow>& UTableManager::MonsterDrop_All() const
{
	const UMonsterDropTable* Table = TableContainer_.MonsterDropTable.Get();
	return Table ? Table->Tables : EmptyOf<TMap<int32, FMonsterDropRow>>();
}

const FMonsterDropRow* UTableManager::MonsterDrop_Find(EMonsterDropKind Kind) const
{
	const UMonsterDropTable* Table = TableContainer_.MonsterDropTable.Get();
	return Table ? Table->FindKind(Kind) : nullptr;
}

// ---- Battle DataTables -----------------------------------------------------------------------------

void UTableManager::FillBattleDataTableMaps()
{
	// Needs the DataTable slots bound first. The lookups by state and buff type read only these
	// maps, so they have to be filled again whenever the slots change.
	FDataTableContainer& C = DataTableContainer;
	FillRowMap(C.DT_Mesmerized.Get(), C.DT_MesmerizedTableMap, [](const FMesmerizedDTRow& Row) { return Row.MesmerizedState; });
	FillRowMap(C.DT_Costume.Get(), C.DT_CostumeMap, [](const FCostumeInfoDTRow& Row) { return Row.CostumeID; });
	FillRowMap(C.DT_CharacterBuff.Get(), C.DT_CharacterBuff_Map, [](const FCharacterBuffDTRow& Row) { return Row.BuffType; });
}

void UTableManager::FillDefaultHitEffects()
{
	// One row per material, from the DataTable's rows (a later row of a material replaces the
	// earlier one).
	DefaultHitEffects_.Empty();
	// Unlike FillRowMap, this keeps pointers to the DataTable's own rows, not copies. They hold
	// only as long as that table stays loaded with its rows unchanged, so this must run again
	// after the slot is bound to another table.
	const UDataTable* Table = DataTableOf<FDefaultHitEffectDTRow>(DataTableContainer.DT_DefaultHitEffect.Get());
	if (!Table)
	{
		return;
	}
	TArray<FDefaultHitEffectDTRow*> Rows;
	Table->GetAllRows<FDefaultHitEffectDTRow>(TEXT(""), Rows);
	for (const FDefaultHitEffectDTRow* Row : Rows)
	{
		DefaultHitEffects_.Add(Row->type, Row);
	}
}

FCharacterDTRow* UTableManager::CharacterDataTable_Find(FName Name) const
{
	// The pattern of the name lookups below: DataTableOf turns a missing table or one of another
	// row struct into null, and the row found is the table's own. It is shared by all callers, so
	// a write through the pointer would show up in later lookups.
	const UDataTable* Table = DataTableOf<FCharacterDTRow>(DataTableContainer.DT_Characters.Get());
	return Table ? Table->FindRow<FCharacterDTRow>(Name, TEXT("Data Table")) : nullptr;
}

FWeaponDTRow* UTableManager::WeaponDataTable_Find(FName Name) const
{
	const UDataTable* Table = DataTableOf<FWeaponDTRow>(DataTableContainer.DT_Weapons.Get());
	return Table ? Table->FindRow<FWeaponDTRow>(Name, TEXT("Data Table")) : nullptr;
}

FArmorDTRow* UTableManager::ArmorsDataTable_Find(FName Name) const
{
	const UDataTable* Table = DataTableOf<FArmorDTRow>(DataTableContainer.DT_Armors.Get());
	return Table ? Table->FindRow<FArmorDTRow>(Name, TEXT("Data Table")) : nullptr;
}

FAIControllerDTRow* UTableManager::AIControllerDataTable_Find(FName Name) const
{
	const UDataTable* Table = DataTableOf<FAIControllerDTRow>(DataTableContainer.DT_AIController.Get());
	return Table ? Table->FindRow<FAIControllerDTRow>(Name, TEXT("Data Table")) : nullptr;
}

FSkillDTRow* UTableManager::SkillDataTable_Find(FName Name) const
{
	const UDataTable* Table = DataTableOf<FSkillDTRow>(DataTableContainer.DT_Skills.Get());
	return Table ? Table->FindRow<FSkillDTRow>(Name, TEXT("Data Table")) : nullptr;
}

FDropItemDTRow* UTableManager::DropItemDataTable_Find(FName Name) const
{
	const UDataTable* Table = DataTableOf<FDropItemDTRow>(DataTableContainer.DT_DropItem.Get());
	return Table ? Table->FindRow<FDropItemDTRow>(Name, TEXT("Data Table")) : nullptr;
}

FInstanceDamageDTRow* UTableManager::InstanceDamageDataTable_Find(FName Name) const
{
	const UDataTable* Table = DataTableOf<FInstanceDamageDTRow>(DataTableContainer.DT_InstanceDamage.Get());
	return Table ? Table->FindRow<FInstanceDamageDTRow>(Name, TEXT("Data Table")) : nullptr;
}

FDeathActionDTRow* UTableManager::DeathActionDataTable_Find(FName Name) const
{
	const UDataTable* Table = DataTableOf<FDeathActionDTRow>(DataTableContainer.DT_DeathActionTable.Get());
	return Table ? Table->FindRow<FDeathActionDTRow>(Name, TEXT("Data Table")) : nullptr;
}

FCorpseFragmentDTRow* UTableManager::CorpseFragmentDataTable_Find(FName Name) const
{
	const UDataTable* Table = DataTableOf<FCorpseFragmentDTRow>(DataTableContainer.DT_CorpseFragments.Get());
	return Table ? Table->FindRow<FCorpseFragmentDTRow>(Name, TEXT("Data Table")) : nullptr;
}

FStageEnvironmentDTRow* UTableManager::StageEnvironmentDataTable_Find(FName Name) const
{
	const UDataTable* Table = DataTableOf<FStageEnvironmentDTRow>(DataTableContainer.DT_StageEnvironment.Get());
	return Table ? Table->FindRow<FStageEnvironmentDTRow>(Name, TEXT("Data Table")) : nullptr;
}

FBattleStageDTRow* UTableManager::BattleStageDataTable_Find(int32 StageID) const
{
	const UDataTable* Table = DataTableOf<FBattleStageDTRow>(DataTableContainer.DT_BattleStages.Get());
	// Rows are named by the plain number, so stage 1237 is looked up as "1237". Nothing is
	// generated here: a story stage made by StageTable_FindOrAdd gets null unless the DataTable
	// has a row of that name.
	return Table ? Table->FindRow<FBattleStageDTRow>(UQVUtil::GetNameToInt(StageID), TEXT("Data Table")) : nullptr;
}

const FMesmerizedDTRow* UTableManager::MesmerizedDataTable_Find(EMesmerizedState State) const
{
	// No table test is needed: the map is simply empty when the DataTable was missing at the last
	// fill, and Find then gives null.
	return DataTableContainer.DT_MesmerizedTableMap.Find(State);
}

const FCharacterBuffDTRow* UTableManager::CharacterBuffDataTable_Find_ByBuffType(ECharacterBuffType Type) const
{
	return DataTableContainer.DT_CharacterBuff_Map.Find(Type);
}

const UDataTable* UTableManager::MonsterInfo_GetAll() const
{
	// Returned without the row struct check of the other DataTable lookups, so the caller has to
	// handle null and read the rows with the right type.
	return DataTableContainer.DT_MonsterInfo.Get();
}

const FDefaultHitEffectDTRow* UTableManager::GetDefaultHitEffect(EPhyMaterialType Type) const
{
	// The map stores pointers, so Find gives a pointer to a pointer, which is null for a material
	// without a row and must be tested before it is followed.
	const FDefaultHitEffectDTRow* const* Found = DefaultHitEffects_.Find(Type);
	return Found ? *Found : nullptr;
}
