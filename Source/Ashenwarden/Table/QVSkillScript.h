// The skill script: the small text language in which a skill row says what each of its actions
// does, the records its parser builds, and the evaluation of those records at a skill level.
//
// The parse runs when the skills table imports its JSON rows; the records travel in the row, so
// nothing parses script text during a battle. Every operation is a pure function of its
// arguments, apart from the enumeration lookup and the random terms of a formula (which draw from
// the process-wide FMath::Rand stream, in term order, only when the term is present).
//
// The language, in short:
//   entries    "#"   an action script is a list of entries; so are the effect texts
//   tokens     "$"   an entry's first token names its kind (ESkillScriptType or EBSkillStat)
//   parts      "@"   a token's parts: the main value, then property parts
//   value      "&"   a value text: an optional bare number, then (term name, number) pairs
// Splits drop empty pieces and trim nothing. Names match enumerators ignoring case, bare or
// qualified ("Att", "ESkillScriptType::Att"); an unknown name is None. A malformed piece is
// dropped at the smallest level that holds it; a parse never fails as a whole.
#pragma once

#include "Ashenwarden/Core/BattleEnums.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVHitRecords.h"
#include "Engine/Text/Text.h"

class AQVCharacter;

// What a script entry is.
AW_ENUM(ESkillScriptType, uint8,
	None,
	MaxTarget,
	Att_Count,
	Multi_Hit,
	Att,
	Shoot,
	ShootGroup,
	ShootInterval,
	OverrideAction,
	OverrideHitUID,
	Buff,
	Mes)

// The terms of a value formula at skill level L: None and Fixed are added unchanged, SLvMul is
// multiplied by L, Rand by a uniform fraction in [0, 1], RandInt gives a whole number 0 to n.
AW_ENUM(ESkillValueType, uint8,
	None,
	Fixed,
	SLvMul,
	Rand,
	RandInt)

// The property letters of hit, crowd-control and buff entries: t p d i c v v2.
AW_ENUM(ESkillValueDataType, uint8,
	None,
	Time,
	Probability,
	Damage,
	TimeInterval,
	Count,
	Value01,
	Value02)

// The keys of an equip or additional effect's properties; None holds the effect's bare value.
AW_ENUM(EBSkillStat_Value, uint8,
	None,
	ActionID,
	CoolTime,
	SearchRange,
	IntervalCount,
	IntervalTime,
	AwakenLv)

// One value formula.
struct FSkillScript_ValueData
{
	TMap<ESkillValueType, float> ValueMap;

	AW_REFLECT(ValueMap)
	bool operator==(const FSkillScript_ValueData& Other) const = default;
};

// One hit entry of an action (every kind but Buff and Mes): its main formula and its properties.
struct FSkillScript_HitData
{
	ESkillScriptType SkillType = ESkillScriptType::None;
	TMap<ESkillValueType, float> ValueMap;
	TMap<ESkillValueDataType, FSkillScript_ValueData> PropertyMap;

	AW_REFLECT(SkillType, ValueMap, PropertyMap)
	bool operator==(const FSkillScript_HitData& Other) const = default;

	// The property's formula at a skill level; 0 when the entry lacks it.
	float GetPropertyValue(int32 Level, ESkillValueDataType Key) const;
};

// One crowd-control entry.
struct FSkillScript_MesData
{
	EMesmerizedState MesType = EMesmerizedState::None;
	TMap<ESkillValueDataType, FSkillScript_ValueData> PropertyMap;

	AW_REFLECT(MesType, PropertyMap)
	bool operator==(const FSkillScript_MesData& Other) const = default;
};

// One buff entry.
struct FSkillScript_BuffData
{
	ECharacterBuffType BuffType = ECharacterBuffType::None;
	TMap<ESkillValueDataType, FSkillScript_ValueData> PropertyMap;

	AW_REFLECT(BuffType, PropertyMap)
	bool operator==(const FSkillScript_BuffData& Other) const = default;
};

// One action's parsed script. The hit list holds at most one entry per kind, in the order the
// kinds first appeared; the crowd-control and buff lists keep every entry in text order.
struct FSkillScriptData
{
	TArray<FSkillScript_HitData> HitDataList;
	TArray<FSkillScript_MesData> MesDataList;
	TArray<FSkillScript_BuffData> BuffDataList;

	AW_REFLECT(HitDataList, MesDataList, BuffDataList)
	bool operator==(const FSkillScriptData& Other) const = default;

	// One crowd-control record per entry, in order, with the entry's properties at the level.
	TArray<FMesmerizedInfo> CreateMesmerizedList(int32 Level) const;
	// One buff per entry, in order, with the entry's properties at the level.
	TArray<FCharacterBuffInfo_Probability> CreateBuffInfoList(int32 Level) const;
};

// One equip effect entry: the stat it names and its formulas by key.
struct FSkillEquipEffect
{
	EBSkillStat StatType = EBSkillStat::None;
	TMap<EBSkillStat_Value, FSkillScript_ValueData> PropertyMap;

	AW_REFLECT(StatType, PropertyMap)
	bool operator==(const FSkillEquipEffect& Other) const = default;

	// The key's formula at a skill level; 0 when the key is absent or its formula has no term.
	float GetValue(int32 Level, EBSkillStat_Value Key) const;
	float GetValue(int32 Level, int32 Key) const { return GetValue(Level, EBSkillStat_Value(Key)); }
};

// One additional effect entry: the equip effect's shape, kept in a list of its own.
struct FSkillAdditionalEffect
{
	EBSkillStat StatType = EBSkillStat::None;
	TMap<EBSkillStat_Value, FSkillScript_ValueData> PropertyMap;

	AW_REFLECT(StatType, PropertyMap)
	bool operator==(const FSkillAdditionalEffect& Other) const = default;

	float GetValue(int32 Level, EBSkillStat_Value Key) const;
	float GetValue(int32 Level, int32 Key) const { return GetValue(Level, EBSkillStat_Value(Key)); }
};

// How a description argument prints its number.
AW_ENUM(ESkillTextParser_ValueType, uint8,
	EInt,
	EFloat,
	Div100)

// What one named argument of a skill's description shows: which value of the row's parsed script
// (an action's hit, crowd-control or buff entry and one of its properties) or of its equip effects
// (action 0), and in which number format. A fresh record is all zero.
struct FSkillScript_TextParserData
{
	int32 ActionID = 0;
	ESkillTextParser_ValueType Parser_ValueType = ESkillTextParser_ValueType::EInt;
	ESkillScriptType MainType = ESkillScriptType::None;
	EMesmerizedState SubType_Mes = EMesmerizedState::None;
	ECharacterBuffType SubType_Buff = ECharacterBuffType::None;
	ESkillValueDataType ValueDataType = ESkillValueDataType::None;
	EBSkillStat EquipEffectType = EBSkillStat::None;
	EBSkillStat_Value EquipEffectValueType = EBSkillStat_Value::None;

	AW_REFLECT(ActionID, Parser_ValueType, MainType, SubType_Mes, SubType_Buff, ValueDataType, EquipEffectType, EquipEffectValueType)
	bool operator==(const FSkillScript_TextParserData& Other) const = default;
};

struct FSkillRow;

class UQVSkillScript
{
public:
	// ---- Parsing ----
	// One entry of an action script into Data. False (Data unchanged) when it has fewer than two
	// "$" tokens; otherwise the entry is dispatched on its kind and the answer is true, even when
	// the kind is unknown and nothing was added.
	static bool Parse_Type(FSkillScriptData& Data, const FString& Entry);
	// One buff token ("ATT_Up@t&10@v&5"); true when it names a buff kind.
	static bool Parse_BuffType(FSkillScript_BuffData& Out, const FString& Token);
	// One crowd-control token ("Stun@p&30@t&1.5"); true when it names a state.
	static bool Parse_MesmerizedType(FSkillScript_MesData& Out, const FString& Token);
	// A hit entry of the given kind from its "$" tokens; false for None or fewer than two tokens.
	static bool Parse_DefaultType(FSkillScript_HitData& Out, ESkillScriptType Type, const TArray<FString>& Tokens);
	// A value text's tokens: an odd count starts with the bare number (under None), then pairs.
	static TMap<ESkillValueType, float> Parse_ValueDataMap(const TArray<FString>& Tokens);
	// The property parts of a hit or crowd-control entry, from the second part on (t p d i v).
	static TMap<ESkillValueDataType, FSkillScript_ValueData> Parse_PropertyDataMap(const TArray<FString>& Parts);
	static TArray<FSkillEquipEffect> CreateEquipEffectData(const FString& Text);
	static bool Parse_EquipEffectData(FSkillEquipEffect& Out, const FString& Entry);
	static TArray<FSkillAdditionalEffect> CreateAdditionalEffectData(const FString& Text);
	static bool Parse_AdditionalEffectData(FSkillAdditionalEffect& Out, const FString& Entry);
	// ---- Description parser texts ----
	// "Name$data#Name$data": each entry binds an argument name to a value of the row. The data is
	// "@"-joined tokens: an optional format (i, f, d100), the action id, then for an action the
	// script kind (Buff and Mes followed by their kind and a value letter, other kinds by an
	// optional letter), for action 0 an equip-effect stat and an optional value key. A rejected
	// entry is not stored; a later entry of the same name (ignoring case) replaces the earlier.
	static TMap<FString, FSkillScript_TextParserData> CreateTextParserData(const FString& Text);
	// One entry: false when it is not exactly two "$" tokens or its data is rejected.
	static bool ParseKeyData_TextParserData(const FString& Entry, FString& OutName, FSkillScript_TextParserData& OutData);
	// One data text into OutData (zeroed first): false when it has no tokens, no numeric action id,
	// nothing after the action id, or a Buff or Mes kind without its kind name and letter.
	static bool ParseData_TextParserData(const FString& Data, FSkillScript_TextParserData& OutData);
	// A value letter (t p c i d v v2, ignoring case); None for any other token.
	static ESkillValueDataType ParseValueDataType_TextParserData(const FString& Token);
	// The entries of a parser text that are dropped or that name something unknown (a kind, a
	// stat or a letter that matches nothing), as written: what the import warns about.
	static TArray<FString> FindTextParserProblems(const FString& Text);

	// ---- Description arguments ----
	// One argument per name, in order: the row's value bound to the name at the level, the empty
	// text for a name the row does not bind. A null row or no names: no arguments.
	static FFormatNamedArguments GetTextFormatNameArgs_TextParserData(const FSkillRow* Row, int32 SkillLevel,
		const TArray<FString>& ArgumentNames);
	// The formatted value of one record; the empty text when the row does not hold the value.
	static FText GetText_SkillTable_To_TextParserData(const FSkillRow& Row, int32 SkillLevel, const FSkillScript_TextParserData& Data);
	// The number a record names inside one action's script (OutValue is 0 first); false when the
	// script does not hold it.
	static bool GetText_ScriptData_To_TextParserData(const FSkillScriptData& Script, const FSkillScript_TextParserData& Data,
		int32 SkillLevel, float& OutValue);
	// EInt: truncated to a whole number with grouping; EFloat: exactly two fraction digits; Div100:
	// divided by 100, up to three fraction digits. In the current culture.
	static FText Convert_ValueToTextParserValue(float Value, ESkillTextParser_ValueType Type);
	// A whole action script ("#"-separated entries) into a fresh record.
	static FSkillScriptData ParseScript(const FString& Script);

	// ---- Evaluation (single precision) ----
	// SLvMul x L + Fixed + None, then Rand x r, then min(trunc(r x (n + 1)), n) for RandInt with
	// n = trunc(value) >= 0; r = (FMath::Rand() & 0xFFFFFF) / 16777215. An empty formula is 0.
	static float GetValue_ByValueData(const TMap<ESkillValueType, float>& ValueMap, int32 Level);
	static float GetHitDataValue(const FSkillScript_HitData& Hit, int32 Level);
	// False (Info untouched) when the entry's state is None.
	static bool Create_MesmerizedInfo(FMesmerizedInfo& Info, const FSkillScript_MesData& Mes, int32 Level);
	// False (Buff untouched) when the entry's kind is None.
	static bool Create_BuffInfo_Probability(FCharacterBuffInfo_Probability& Buff, const FSkillScript_BuffData& Data, int32 Level);
	// Fills a skill hit from its row's script: damage type, crowd control, buffs, targets, repeats,
	// hit id and damage weight. A hit whose bUpdateLock is set keeps what it has. The attacker is
	// not read.
	static void CreateHitData(FHitParam& Hit, AQVCharacter* Attacker = nullptr);
};
