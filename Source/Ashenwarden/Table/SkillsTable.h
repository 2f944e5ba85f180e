// The skill table: one row per skill and awaken level, with the skill's numbers and kinds, the
// items that awakening to this level costs, its action scripts, its equip and additional effects
// and the parameters of its description text. Beside the rows it keeps the awaken group of each
// skill (its rows by awaken level), the skill of each passive kind, the highest awaken level of
// each skill and, for balancing, six totals computed while importing.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/BattleEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"

// What the skill script keeps of one script column: the entries it accepted, in column order
// ("Type$piece$piece ..."). The skill script turns them into hit, crowd-control and buff records.
struct FSkillScriptData
{
	TArray<FString> Entries;

	bool operator==(const FSkillScriptData& Other) const = default;
};

// The terms of a value formula at skill level L: None and Fixed are added unchanged, SLvMul is
// multiplied by L, Rand by a uniform fraction in [0, 1], RandInt gives a whole number 0 to n.
AW_ENUM(ESkillValueType, uint8,
	None,
	Fixed,
	SLvMul,
	Rand,
	RandInt)

// The keys of an equip effect's properties; None is the effect's main value.
AW_ENUM(EBSkillStat_Value, uint8,
	None,
	ActionID,
	CoolTime,
	SearchRange,
	IntervalCount,
	IntervalTime,
	AwakenLv)

// One equip or additional effect entry of a skill: the entry as written, the stat kind it names
// (None when the name is no stat) and its value formulas by key. An entry of one token, or of more
// than two, keeps its stat with no formulas.
struct FSkillEquipEffect
{
	FString Text;
	EBSkillStat StatType = EBSkillStat::None;
	TMap<EBSkillStat_Value, TMap<ESkillValueType, float>> PropertyMap;

	// Reads the stat and the formulas from an entry text ("AttSPD_P$5",
	// "AdditionalAttack$ActionID&2@CoolTime&Fixed&10&SLvMul&-0.1").
	static FSkillEquipEffect Parse(const FString& Entry);
	// The formula of the key at a skill level (single precision); 0 when the key is absent or its
	// formula has no term.
	float GetValue(int32 Level, EBSkillStat_Value Key) const;
	float GetValue(int32 Level, int32 Key) const { return GetValue(Level, EBSkillStat_Value(Key)); }
	// A value text ("Fixed&100&SLvMul&10", "5"): an odd count of tokens starts with the bare
	// number (under None), then (term name, number) pairs; unknown term names are skipped.
	static TMap<ESkillValueType, float> ParseValueText(const TArray<FString>& Tokens);
	static float Evaluate(const TMap<ESkillValueType, float>& Formula, int32 Level);
};
struct FSkillAdditionalEffect
{
	FString Text;
};

// One parameter of a skill's description text: the value part of a "key$value" entry.
struct FSkillScript_TextParserData
{
	FString Text;
};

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
	TMap<FString, FSkillScript_TextParserData> TextParserDatas;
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

namespace AwSkillScript
{
	// The entries of a script column the skill script accepts: "#"-separated, each split at "$"
	// with empty pieces dropped and kept when it has at least two pieces.
	bool Parse_Type(FSkillScriptData& Data, const FString& Entry);
	TArray<FSkillEquipEffect> CreateEquipEffectData(const FString& Text);
	TArray<FSkillAdditionalEffect> CreateAdditionalEffectData(const FString& Text);
	// "key$value#key$value": a piece is used when it splits into exactly two parts; a later key
	// replaces an earlier one.
	TMap<FString, FSkillScript_TextParserData> CreateTextParserData(const FString& Text);
}
