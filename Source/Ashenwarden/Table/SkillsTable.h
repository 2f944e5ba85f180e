// The skill table: one row per skill and awaken level, with the skill's numbers and kinds, the
// items that awakening to this level costs, its action scripts, its equip and additional effects
// and the parameters of its description text. Beside the rows it keeps the awaken group of each
// skill (its rows by awaken level), the skill of each passive kind, the highest awaken level of
// each skill and, for balancing, six totals computed while importing.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/BattleEnums.h"
#include "Ashenwarden/Table/QVSkillScript.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FSkillRow : public FRowBase
{
	int32 ID = 0;
	int32 SkillID = 0;
	int32 OpenLevel = 0;
	// The skill's text key: SkillID in decimal.
	FString DescStringID;
	FString AwakenDescStringID;
	int32 GroupID = 0;
	int32 AwakenLevel = 1;
	// The price of awakening to this level; always ends with the awaken stone (item 6028).
	TArray<FUpgradeNeedItem> AwakenItems;
	// The DT_Skills row of the skill.
	FName DataName;
	int32 Grade = 0;
	int32 Rarity = 0;
	int32 MinUseMP = 0;
	int32 UseMP = 0;
	int32 Probability = 0;
	float Range = 150.0f;
	float CoolTime = 0.0f;
	// The highest skill level at this awaken level.
	int32 MaxLevel = 0;
	ESkillType SkillType = ESkillType::None;
	EPassiveSkill PassiveSkillType = EPassiveSkill::None;
	ESkillTarget SkillTarget = ESkillTarget::None;
	ESkillActionType SkillActionType = ESkillActionType::None;
	EDamageType DamageType = EDamageType::None;
	EDeathActionType DeathActionType = EDeathActionType::None;
	FString szDescParser;
	FString szEquipEffect;
	FString szAdditionalEffect;
	// The ten script columns as written (empty ones included).
	TArray<FString> szScriptList;
	// Column number (1 to 10) -> what the script kept; one entry per non-empty column.
	TMap<int32, FSkillScriptData> ScriptData;
	TArray<FSkillEquipEffect> EquipEffectData;
	TArray<FSkillAdditionalEffect> AdditionalEffectData;
	// Argument name (ignoring case) -> the value of the row that fills it in the description.
	TMap<FString, FSkillScript_TextParserData> TextParserDatas;

	// The description Text with its named arguments filled from this row's values at SkillLevel; a
	// name the row does not bind shows as empty.
	FText GetTextDataParser(const FText& Text, int32 SkillLevel) const;
	// The description of the skill that the first additional effect of this row grants, at its
	// awaken level x 20; empty when the row grants none.
	FText GetAdditionalSkillDesc() const;
};

// The rows of one skill by awaken level (copies of the rows of Tables).
struct FSkillAwakenGroup
{
	int32 SkillID = 0;
	TMap<int32, FSkillRow> TableMap;
};

class USkillsTable : public UQVTableBase
{
	AW_CLASS(USkillsTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("Skills")); }
	static constexpr int32 AwakenStoneItemID = 6028;
	static constexpr int32 NumScripts = 10;
	static constexpr int32 NumCostFacts = 228;

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables.Num() ? Tables.Find(ID) : nullptr; }
	const FSkillRow* FindRow(int32 ID) const { return Tables.Find(ID); }
	FSkillAwakenGroup* FindSkillAwakenGroup(int32 SkillID) { return SkillAwakenGroupTables.Find(SkillID); }
	const FSkillAwakenGroup* FindSkillAwakenGroup(int32 SkillID) const { return SkillAwakenGroupTables.Find(SkillID); }
	// The skill registered for a passive kind (the first row of that kind); 0 when none.
	int32 FindSkillID_ByPassiveSkill(EPassiveSkill Kind) const { return PassiveSkillIDs.FindRef(Kind); }
	// The highest awaken level met for a skill; 0 when none.
	int32 GetMaxAwakenLevel(int32 SkillID) const { return SkillAwakenMaxLevel.FindRef(SkillID); }
	void GetSKillAwakenGroupList(TArray<FSkillAwakenGroup>& Out) const;
	const TMap<int32, FSkillAwakenGroup>& SKillAwakenGroup_GetAll() const { return SkillAwakenGroupTables; }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	// True when every skill's awaken levels run 1, 2, 3 ... without a gap.
	bool CheckData() override;
	void EndLoad() override;
	int32 GetNumRows() const override { return Tables.Num(); }

	void LoadTable_SkillAwakenGroupTable(const FSkillRow& Row);

	// The level cost factors by grade: position p (from 1) holds the factor of grade p.
	static TArray<int32> MakeCostFacts();
	// The square root of X cut to three decimals, as a float (0 for a negative X).
	static float Sqrt2(int32 X);
	// The same rule over the whole 64-bit range.
	static float Sqrt2Wide(int64 X);
	// The awaken stone count of an awaken level and rarity: 10 x (level x rarity)^2 in wrapping
	// 32-bit arithmetic.
	static int64 AwakenStoneCount(int32 AwakenLevel, int32 Rarity);

	TMap<int32, FSkillRow> Tables;
	TMap<int32, FSkillAwakenGroup> SkillAwakenGroupTables;
	TMap<EPassiveSkill, int32> PassiveSkillIDs;
	int64 All_ABRASIVE = 0;
	int64 AWAKE_STONE_LEVELUP = 0;
	int64 AWAKE_STONE_AWAKE_UP = 0;
	int64 AWAKE_STONE_LEVELUP_TEST = 0;
	int64 SKILL_POINT = 0;
	int64 ActiveSkillAllLevel_ = 0;
	TMap<int32, int32> SkillAwakenMaxLevel;
	// Filled by InitLoad, read by EndLoad.
	TArray<int32> CostFacts;

private:
	// The factor of a grade or rarity; 0 (reported) outside the table.
	int32 CostFactOf(int32 Position, int32 SkillID) const;
};
