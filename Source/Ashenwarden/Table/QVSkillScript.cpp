/*
 * Turns separator-based skill text into records, then turns those records into numbers at a skill
 * level. ParseScript hands each entry to Parse_Type, which sends it down the buff, crowd-control
 * or hit path; the formulas found there, and those of the two effect lists, are built by
 * Parse_ValueDataMap. Evaluation goes the other way through GetValue_ByValueData, and
 * CreateHitData uses it to fill a hit from the parsed script in its skill row. Records hold
 * formulas rather than results, so a random term is drawn anew at each evaluation.
 */
#include "Ashenwarden/Table/QVSkillScript.h"

#include "Ashenwarden/Table/QVSkillScriptLexer.h"
#include "Ashenwarden/Table/SkillsTable.h"

#include <cstdlib>

namespace
{
	using AwSkillScriptLexer::LookUp;
	using AwSkillScriptLexer::Split;

	// Text that does not start with a number reads as 0 and trailing text is ignored ("5x" gives
	// 5), so a bad number stays in the formula instead of being dropped.
	float ToNumber(const FString& Token)
	{
		return float(std::atof(*Token));
	}

	// The property letters. Hit and crowd-control entries accept t p d i v; buffs also c and v2.
	ESkillValueDataType LetterKey(const FString& Letter, bool bBuff)
	{
		if (Letter.Equals(TEXT("t"), ESearchCase::IgnoreCase)) return ESkillValueDataType::Time;
		if (Letter.Equals(TEXT("p"), ESearchCase::IgnoreCase)) return ESkillValueDataType::Probability;
		if (Letter.Equals(TEXT("d"), ESearchCase::IgnoreCase)) return ESkillValueDataType::Damage;
		if (Letter.Equals(TEXT("i"), ESearchCase::IgnoreCase)) return ESkillValueDataType::TimeInterval;
		if (Letter.Equals(TEXT("v"), ESearchCase::IgnoreCase)) return ESkillValueDataType::Value01;
		if (bBuff && Letter.Equals(TEXT("c"), ESearchCase::IgnoreCase)) return ESkillValueDataType::Count;
		if (bBuff && Letter.Equals(TEXT("v2"), ESearchCase::IgnoreCase)) return ESkillValueDataType::Value02;
		return ESkillValueDataType::None;
	}

	// One property part ("t&2", "v&Fixed&5&SLvMul&1") into Map; skipped when it has fewer than two
	// tokens or its letter is not accepted. A later part of the same key replaces the earlier.
	void ReadPropertyPart(TMap<ESkillValueDataType, FSkillScript_ValueData>& Map, const FString& Part, bool bBuff)
	{
		TArray<FString> Tokens = Split(Part, "&");
		if (Tokens.Num() < 2)
		{
			return;
		}
		const ESkillValueDataType Key = LetterKey(Tokens[0], bBuff);
		if (Key == ESkillValueDataType::None)
		{
			return;
		}
		// The letter has to go first because Parse_ValueDataMap decides by odd or even count:
		// "t&2" leaves one token, the bare number 2, and "v&Fixed&5&SLvMul&1" leaves two pairs.
		Tokens.RemoveAt(0);
		Map.Add(Key, FSkillScript_ValueData{UQVSkillScript::Parse_ValueDataMap(Tokens)});
	}

	// A buff or crowd-control token: the kind, then property parts.
	template <typename E, typename R>
	bool ParseNamedEntry(R& Out, E& OutKind, const FString& Token, bool bBuff)
	{
		const TArray<FString> Parts = Split(Token, "@");
		// A kind without any property part, such as "Stun" alone, is rejected. A part that is
		// present but unreadable is merely skipped below, and the entry is kept.
		if (Parts.Num() < 2)
		{
			return false;
		}
		const E Kind = LookUp<E>(Parts[0]);
		if (Kind == E(0))
		{
			return false;
		}
		// OutKind is a field of Out in both callers. Writing it after the checks means a false
		// result leaves the record as it was.
		OutKind = Kind;
		for (int32 Index = 1; Index < Parts.Num(); ++Index)
		{
			ReadPropertyPart(Out.PropertyMap, Parts[Index], bBuff);
		}
		return true;
	}

	// The equip-effect rule, shared by both effect lists.
	bool ParseEffect(EBSkillStat& OutStat, TMap<EBSkillStat_Value, FSkillScript_ValueData>& OutMap, const FString& Entry)
	{
		const TArray<FString> Tokens = Split(Entry, "$");
		if (Tokens.Num() == 0)
		{
			return false;
		}
		const EBSkillStat Stat = LookUp<EBSkillStat>(Tokens[0]);
		if (Stat == EBSkillStat::None)
		{
			return false;
		}
		OutStat = Stat;
		// The stat alone is enough for an entry. Properties are read from exactly two tokens; with
		// one, or with three or more, the effect is accepted with an empty map.
		if (Tokens.Num() != 2)
		{
			return true;
		}
		const TArray<FString> Parts = Split(Tokens[1], "@");
		for (int32 Index = 0; Index < Parts.Num(); ++Index)
		{
			TArray<FString> Pieces = Split(Parts[Index], "&");
			// Pieces can be empty although the part is not: a part of nothing but "&" splits into
			// no pieces.
			const EBSkillStat_Value Key = Pieces.Num() > 0 ? LookUp<EBSkillStat_Value>(Pieces[0]) : EBSkillStat_Value::None;
			// In "AdditionalSkill$205@AwakenLv&3" the first part matches no key, so 205 is stored
			// under None, and the second stores 3 under AwakenLv. An unmatched part after the
			// first is dropped.
			if (Key != EBSkillStat_Value::None)
			{
				Pieces.RemoveAt(0);
				OutMap.Add(Key, FSkillScript_ValueData{UQVSkillScript::Parse_ValueDataMap(Pieces)});
			}
			else if (Index == 0)
			{
				// The first part may be a bare value text.
				OutMap.Add(EBSkillStat_Value::None, FSkillScript_ValueData{UQVSkillScript::Parse_ValueDataMap(Pieces)});
			}
		}
		return true;
	}

	// Truncation toward zero of a script number, held to the int32 range (NaN is 0): a table value
	// of 1e30 must not turn into undefined behaviour.
	int64 Trunc64(float Value)
	{
		if (!(Value == Value))
		{
			return 0;
		}
		// The bound lies just below 2^63 (about 9.223e18), so a float that passes both range tests
		// fits the cast.
		if (Value >= 9.2e18f)
		{
			return INT64_MAX;
		}
		if (Value <= -9.2e18f)
		{
			return INT64_MIN;
		}
		return int64(Value);
	}

	// Clamps while still 64 bits wide and narrows afterwards: 3e9 becomes 2147483647, and -2.7
	// becomes -2.
	int32 Trunc(float Value)
	{
		return int32(FMath::Clamp<int64>(Trunc64(Value), INT32_MIN, INT32_MAX));
	}

	// An effect text's entries that parse, in order (an empty text gives none).
	template <typename TEffect>
	TArray<TEffect> EffectList(const FString& Text, bool (*Parse)(TEffect&, const FString&))
	{
		TArray<TEffect> Out;
		for (const FString& Entry : Split(Text, "#"))
		{
			TEffect Effect;
			if (Parse(Effect, Entry))
			{
				Out.Add(MoveTemp(Effect));
			}
		}
		return Out;
	}

	// The mask leaves 24 bits, which a float holds exactly. The divisor is the largest masked
	// value, so the upper bound is 1 itself, a case the RandInt term has to handle.
	float Draw()
	{
		return float(FMath::Rand() & 0xFFFFFF) / 16777215.0f;
	}

	// A missing key gives 0; it does not fall back to the bare value stored under None.
	float EffectValue(const TMap<EBSkillStat_Value, FSkillScript_ValueData>& Map, int32 Level, EBSkillStat_Value Key)
	{
		const FSkillScript_ValueData* Data = Map.Find(Key);
		return Data && Data->ValueMap.Num() > 0 ? UQVSkillScript::GetValue_ByValueData(Data->ValueMap, Level) : 0.0f;
	}
}

// ---- Parsing -------------------------------------------------------------------------------------

bool UQVSkillScript::Parse_Type(FSkillScriptData& Data, const FString& Entry)
{
	const TArray<FString> Tokens = Split(Entry, "$");
	if (Tokens.Num() < 2)
	{
		return false;
	}
	const ESkillScriptType Type = LookUp<ESkillScriptType>(Tokens[0]);
	if (Type == ESkillScriptType::Buff)
	{
		// Each token after the first is a buff of its own, so "Buff$ATT_Up@t&10$ATT_Up@t&5" adds
		// two records, duplicates included.
		for (int32 Index = 1; Index < Tokens.Num(); ++Index)
		{
			FSkillScript_BuffData Buff;
			if (Parse_BuffType(Buff, Tokens[Index]))
			{
				Data.BuffDataList.Add(MoveTemp(Buff));
			}
		}
	}
	else if (Type == ESkillScriptType::Mes)
	{
		for (int32 Index = 1; Index < Tokens.Num(); ++Index)
		{
			FSkillScript_MesData Mes;
			if (Parse_MesmerizedType(Mes, Tokens[Index]))
			{
				Data.MesDataList.Add(MoveTemp(Mes));
			}
		}
	}
	else
	{
		// An unknown kind arrives here as None, and Parse_DefaultType turns it down.
		FSkillScript_HitData Hit;
		if (Parse_DefaultType(Hit, Type, Tokens))
		{
			// Keeps the hit list to one entry per kind. GetText_ScriptData_To_TextParserData
			// depends on that, as it reads the first match.
			FSkillScript_HitData* Existing = Data.HitDataList.FindByPredicate(
				[&](const FSkillScript_HitData& Entry) { return Entry.SkillType == Hit.SkillType; });
			if (!Existing)
			{
				Data.HitDataList.Add(MoveTemp(Hit));
			}
			else
			{
				// A second entry of a kind only adds to the first one's formula; its properties go.
				for (const TPair<ESkillValueType, float>& Term : Hit.ValueMap)
				{
					// Terms merge by key and a repeated key is replaced, not summed:
					// "Att$Fixed&100" followed by "Att$Fixed&50&SLvMul&10" leaves Fixed 50 and
					// SLvMul 10.
					Existing->ValueMap.Add(Term.Key, Term.Value);
				}
			}
		}
	}
	return true;
}

bool UQVSkillScript::Parse_BuffType(FSkillScript_BuffData& Out, const FString& Token)
{
	return ParseNamedEntry(Out, Out.BuffType, Token, true);
}

bool UQVSkillScript::Parse_MesmerizedType(FSkillScript_MesData& Out, const FString& Token)
{
	// The false flag makes "c" and "v2" parts of a crowd-control token fall away.
	return ParseNamedEntry(Out, Out.MesType, Token, false);
}

bool UQVSkillScript::Parse_DefaultType(FSkillScript_HitData& Out, ESkillScriptType Type, const TArray<FString>& Tokens)
{
	if (Type == ESkillScriptType::None || Tokens.Num() < 2)
	{
		return false;
	}
	// Set before the value text is checked, so a false result can leave the kind in Out.
	// Parse_Type discards the record in that case.
	Out.SkillType = Type;
	// Tokens past the second are not read. "Att$Fixed&100@t&2" gives the main formula Fixed 100
	// and the property Time 2.
	const TArray<FString> Parts = Split(Tokens[1], "@");
	TArray<FString> ValueTokens;
	if (Parts.Num() > 0)
	{
		// The first part is taken as the main value whatever it holds. Since empty pieces are
		// dropped, "Att$@t&2" puts "t&2" here and yields no Time property.
		ValueTokens = Split(Parts[0], "&");
		Out.PropertyMap = Parse_PropertyDataMap(Parts);
	}
	else
	{
		ValueTokens = Split(Tokens[1], "&");
	}
	if (ValueTokens.Num() == 0)
	{
		return false;
	}
	Out.ValueMap = Parse_ValueDataMap(ValueTokens);
	return true;
}

TMap<ESkillValueType, float> UQVSkillScript::Parse_ValueDataMap(const TArray<FString>& Tokens)
{
	TMap<ESkillValueType, float> Map;
	int32 First = 0;
	// "5&SLvMul&2" has three tokens, so 5 goes under None and one pair follows. A forgotten number
	// shifts the pairs: "Fixed&5&SLvMul" reads "Fixed" as a bare 0 and then drops the pair "5",
	// "SLvMul".
	if (Tokens.Num() % 2 == 1)
	{
		Map.Add(ESkillValueType::None, ToNumber(Tokens[0]));
		First = 1;
	}
	for (int32 Index = First; Index + 1 < Tokens.Num(); Index += 2)
	{
		const ESkillValueType Term = LookUp<ESkillValueType>(Tokens[Index]);
		// A pair with an unknown name is skipped alone, without disturbing the pairs after it. A
		// repeated name keeps its last number.
		if (Term != ESkillValueType::None)
		{
			Map.Add(Term, ToNumber(Tokens[Index + 1]));
		}
	}
	return Map;
}

TMap<ESkillValueDataType, FSkillScript_ValueData> UQVSkillScript::Parse_PropertyDataMap(const TArray<FString>& Parts)
{
	TMap<ESkillValueDataType, FSkillScript_ValueData> Map;
	// Part 0 is the main value, which Parse_DefaultType reads separately.
	for (int32 Index = 1; Index < Parts.Num(); ++Index)
	{
		ReadPropertyPart(Map, Parts[Index], false);
	}
	return Map;
}

TArray<FSkillEquipEffect> UQVSkillScript::CreateEquipEffectData(const FString& Text)
{
	return EffectList<FSkillEquipEffect>(Text, &UQVSkillScript::Parse_EquipEffectData);
}

bool UQVSkillScript::Parse_EquipEffectData(FSkillEquipEffect& Out, const FString& Entry)
{
	return ParseEffect(Out.StatType, Out.PropertyMap, Entry);
}

TArray<FSkillAdditionalEffect> UQVSkillScript::CreateAdditionalEffectData(const FString& Text)
{
	return EffectList<FSkillAdditionalEffect>(Text, &UQVSkillScript::Parse_AdditionalEffectData);
}

bool UQVSkillScript::Parse_AdditionalEffectData(FSkillAdditionalEffect& Out, const FString& Entry)
{
	// Parses through the equip effect so that both lists follow one rule, then moves the fields
	// over. On failure Out receives the defaults of the fresh record.
	FSkillEquipEffect Effect;
	const bool bParsed = Parse_EquipEffectData(Effect, Entry);
	Out.StatType = Effect.StatType;
	Out.PropertyMap = MoveTemp(Effect.PropertyMap);
	return bParsed;
}

FSkillScriptData UQVSkillScript::ParseScript(const FString& Script)
{
	FSkillScriptData Data;
	for (const FString& Entry : Split(Script, "#"))
	{
		// The result is ignored on purpose of the loop: one bad entry does not stop the ones after
		// it.
		Parse_Type(Data, Entry);
	}
	return Data;
}

// ---- Evaluation ----------------------------------------------------------------------------------

float UQVSkillScript::GetValue_ByValueData(const TMap<ESkillValueType, float>& ValueMap, int32 Level)
{
	if (ValueMap.Num() == 0)
	{
		return 0.0f;
	}
	// FindRef gives 0 for an absent term, so absent terms add nothing. "5&SLvMul&2" at level 10 is
	// 2 x 10 + 0 + 5 = 25.
	float Value = ValueMap.FindRef(ESkillValueType::SLvMul) * float(Level);
	Value += ValueMap.FindRef(ESkillValueType::Fixed);
	Value += ValueMap.FindRef(ESkillValueType::None);
	// Find, unlike FindRef, tells an absent term from a zero one, and an absent term must not use
	// up a draw. Swapping this block with the next would change the results for a given random
	// stream.
	if (const float* Rand = ValueMap.Find(ESkillValueType::Rand))
	{
		Value += *Rand * Draw();
	}
	if (const float* RandInt = ValueMap.Find(ESkillValueType::RandInt))
	{
		const int64 N = Trunc64(*RandInt);
		if (N >= 0)
		{
			// With n = 3 a draw of 0.5 gives 2, while a draw of 1 gives 4 and is held to 3. A
			// negative n adds nothing and takes no draw; n = 0 still takes one.
			Value += float(FMath::Min(Trunc64(Draw() * (float(N) + 1.0f)), N));
		}
	}
	return Value;
}

float UQVSkillScript::GetHitDataValue(const FSkillScript_HitData& Hit, int32 Level)
{
	return GetValue_ByValueData(Hit.ValueMap, Level);
}

float FSkillScript_HitData::GetPropertyValue(int32 Level, ESkillValueDataType Key) const
{
	const FSkillScript_ValueData* Data = PropertyMap.Find(Key);
	return Data ? UQVSkillScript::GetValue_ByValueData(Data->ValueMap, Level) : 0.0f;
}

float FSkillEquipEffect::GetValue(int32 Level, EBSkillStat_Value Key) const
{
	return EffectValue(PropertyMap, Level, Key);
}

float FSkillAdditionalEffect::GetValue(int32 Level, EBSkillStat_Value Key) const
{
	return EffectValue(PropertyMap, Level, Key);
}

bool UQVSkillScript::Create_MesmerizedInfo(FMesmerizedInfo& Info, const FSkillScript_MesData& Mes, int32 Level)
{
	if (Mes.MesType == EMesmerizedState::None)
	{
		return false;
	}
	Info.MesState = Mes.MesType;
	// Fields whose property is absent keep the values Info came with.
	for (const TPair<ESkillValueDataType, FSkillScript_ValueData>& Property : Mes.PropertyMap)
	{
		const float Value = GetValue_ByValueData(Property.Value.ValueMap, Level);
		switch (Property.Key)
		{
		case ESkillValueDataType::Time: Info.RemainTime = Value; break;
		case ESkillValueDataType::Probability: Info.Probability = Value; break;
		case ESkillValueDataType::Damage: Info.Damage = Value; break;
		case ESkillValueDataType::TimeInterval: Info.TimeInterval = Value; break;
		case ESkillValueDataType::Value01: Info.Value = Value; break;
		default: break;
		}
	}
	return true;
}

bool UQVSkillScript::Create_BuffInfo_Probability(FCharacterBuffInfo_Probability& Buff, const FSkillScript_BuffData& Data, int32 Level)
{
	if (Data.BuffType == ECharacterBuffType::None)
	{
		return false;
	}
	FCharacterBuffInfo Info;
	Info.BuffType = Data.BuffType;
	// Set for each buff, even when no Time property supplies a RemainTime.
	Info.DurationType = EBuffDurationType::HasDuration;
	for (const TPair<ESkillValueDataType, FSkillScript_ValueData>& Property : Data.PropertyMap)
	{
		const float Value = GetValue_ByValueData(Property.Value.ValueMap, Level);
		switch (Property.Key)
		{
		case ESkillValueDataType::Time: Info.RemainTime = Value; break;
		// The probability belongs to the wrapper; the other properties go into the inner Info,
		// which is moved in at the end.
		case ESkillValueDataType::Probability: Buff.Probability = Value; break;
		case ESkillValueDataType::Damage: Info.Damage = Value; break;
		case ESkillValueDataType::TimeInterval: Info.Interval_Duration = Value; break;
		case ESkillValueDataType::Count: Info.Count = Trunc(Value); break;
		case ESkillValueDataType::Value01: Info.Value = Value; break;
		case ESkillValueDataType::Value02: Info.Value2 = Value; break;
		default: break;
		}
	}
	Buff.BuffInfo = MoveTemp(Info);
	return true;
}

TArray<FMesmerizedInfo> FSkillScriptData::CreateMesmerizedList(int32 Level) const
{
	TArray<FMesmerizedInfo> Out;
	for (const FSkillScript_MesData& Mes : MesDataList)
	{
		FMesmerizedInfo Info;
		if (UQVSkillScript::Create_MesmerizedInfo(Info, Mes, Level))
		{
			Out.Add(MoveTemp(Info));
		}
	}
	return Out;
}

TArray<FCharacterBuffInfo_Probability> FSkillScriptData::CreateBuffInfoList(int32 Level) const
{
	TArray<FCharacterBuffInfo_Probability> Out;
	for (const FSkillScript_BuffData& Data : BuffDataList)
	{
		FCharacterBuffInfo_Probability Buff;
		if (UQVSkillScript::Create_BuffInfo_Probability(Buff, Data, Level))
		{
			Out.Add(MoveTemp(Buff));
		}
	}
	return Out;
}

void UQVSkillScript::CreateHitData(FHitParam& Hit, AQVCharacter* /*Attacker*/)
{
	const FHitSkill& Skill = Hit.SkillData;
	if (Skill.bUpdateLock)
	{
		return;
	}
	const FSkillRow* Row = Skill.GetSkillTable();
	if (!Row)
	{
		return;
	}
	// Written before the script is looked up, so a row without a script still sets the damage type
	// and leaves the rest of the hit alone.
	Hit.HitData.DamageType = Row->DamageType;
	if (Row->ScriptData.Num() == 0)
	{
		return;
	}
	const FSkillScriptData* Script = Row->ScriptData.Find(Skill.SkillActionID);
	if (!Script)
	{
		// An action without a script of its own uses that of action 1.
		Script = Row->ScriptData.Find(1);
	}
	if (!Script)
	{
		return;
	}
	const int32 Level = Skill.SkillLevel;
	// Both lists are replaced, not appended to. Random terms are drawn for crowd control first,
	// then buffs, then hit entries.
	Hit.HitData.MesList = Script->CreateMesmerizedList(Level);
	Hit.HitData.BuffList = Script->CreateBuffInfoList(Level);
	float Sum = 0.0f;
	for (const FSkillScript_HitData& Entry : Script->HitDataList)
	{
		// Evaluated before the switch, so kinds that the switch ignores still take their random
		// draws.
		const float Value = GetHitDataValue(Entry, Level);
		switch (Entry.SkillType)
		{
		case ESkillScriptType::MaxTarget: Hit.HitData.RangeHitTargetNum = Trunc(Value); break;
		case ESkillScriptType::Multi_Hit: Hit.HitData.MultiHitCount = Trunc(Value); break;
		case ESkillScriptType::Att: Sum += Value; break;
		case ESkillScriptType::OverrideHitUID: Hit.HitUID = Trunc(Value); break;
		default: break;
		}
	}
	// The Att total is a percentage: 150 becomes 1.5. Without an Att entry the weight is 0,
	// whereas target count, repeat count and hit id keep their earlier values when their entries
	// are absent. The row with SkillID 11 gets 1 whatever its script says.
	Hit.HitData.DamageWeight = Row->SkillID == 11 ? 1.0f : Sum * 0.01f;
}
