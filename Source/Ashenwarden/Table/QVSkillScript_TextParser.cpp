// The description parser texts of the skill table and the named arguments they give a skill's
// description: each argument shows one value of the row's parsed script or equip effects at the
// skill level being displayed.
#include "Ashenwarden/Table/QVSkillScript.h"

#include "Ashenwarden/Table/QVSkillScriptLexer.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/Core/QVDefine.h"
#include "Engine/Text/TextFormat.h"

namespace
{
	using AwSkillScriptLexer::LookUp;
	using AwSkillScriptLexer::Split;

	// The format token, when the data starts with one.
	bool ReadFormatToken(const FString& Token, ESkillTextParser_ValueType& OutType)
	{
		// The whole token must match. On false OutType is not written, so the caller's zeroed
		// record stays at EInt.
		if (Token.Equals(TEXT("i"), ESearchCase::IgnoreCase))
		{
			OutType = ESkillTextParser_ValueType::EInt;
			return true;
		}
		if (Token.Equals(TEXT("f"), ESearchCase::IgnoreCase))
		{
			OutType = ESkillTextParser_ValueType::EFloat;
			return true;
		}
		if (Token.Equals(TEXT("d100"), ESearchCase::IgnoreCase))
		{
			OutType = ESkillTextParser_ValueType::Div100;
			return true;
		}
		return false;
	}

	// Truncation toward zero held to the int32 range; NaN is 0.
	int32 TruncToInt32(float Value)
	{
		if (!(Value == Value))
		{
			return 0;
		}
		// 2^31 is exact as a float while 2147483647 is not, hence the test against the power of
		// two with >=. The next lower float, 2147483520, converts directly.
		if (Value >= 2147483648.0f)
		{
			return MAX_int32;
		}
		if (Value <= -2147483648.0f)
		{
			return MIN_int32;
		}
		return int32(Value);
	}

	// The number format with exactly two fraction digits (the string manager's fixed-two format:
	// the engine's defaults with both fraction-digit bounds at 2).
	const FNumberFormattingOptions& FixedDigit02()
	{
		// A static local is built once and outlives the call, so Convert_ValueToTextParserValue
		// can pass its address on.
		static const FNumberFormattingOptions Options =
			FNumberFormattingOptions().SetMinimumFractionalDigits(2).SetMaximumFractionalDigits(2);
		return Options;
	}

	// A property formula of a crowd-control or buff entry, or false.
	bool PropertyValue(const TMap<ESkillValueDataType, FSkillScript_ValueData>& Map, ESkillValueDataType Key, int32 Level, float& Out)
	{
		// Out is written only on success, which is why the caller zeroes it first. A key that is
		// present with an empty formula counts as found and gives 0.
		const FSkillScript_ValueData* Value = Map.Num() > 0 ? Map.Find(Key) : nullptr;
		if (!Value)
		{
			return false;
		}
		Out = UQVSkillScript::GetValue_ByValueData(Value->ValueMap, Level);
		return true;
	}

	// Whether the tokens of an accepted record all named something.
	bool NamesAreKnown(const FString& Data, const FSkillScript_TextParserData& Record)
	{
		TArray<FString> Tokens = Split(Data, "@");
		ESkillTextParser_ValueType Ignored;
		// Index is the position of the kind or stat token: 1 after a plain action id, 2 when a
		// format comes first. The split has to match the one in ParseData_TextParserData for this
		// to hold.
		int32 Index = !Tokens.IsEmpty() && ReadFormatToken(Tokens[0], Ignored) ? 2 : 1;
		if (Record.ActionID == 0)
		{
			// The value key is optional, so None is a problem only if a key was written.
			// "i@0@AdditionalSkill" passes with Index 2 and three tokens; a fourth token must
			// match a key.
			return Record.EquipEffectType != EBSkillStat::None
				&& (Index + 1 >= Tokens.Num() || Record.EquipEffectValueType != EBSkillStat_Value::None);
		}
		if (Record.MainType == ESkillScriptType::None)
		{
			return false;
		}
		if (Record.MainType == ESkillScriptType::Buff)
		{
			// No token count is needed here: a Buff or Mes record is accepted only with both its
			// kind name and its letter present.
			return Record.SubType_Buff != ECharacterBuffType::None && Record.ValueDataType != ESkillValueDataType::None;
		}
		if (Record.MainType == ESkillScriptType::Mes)
		{
			return Record.SubType_Mes != EMesmerizedState::None && Record.ValueDataType != ESkillValueDataType::None;
		}
		// Same rule for the optional letter: "f@1@Att" passes without one, but a letter that was
		// written must be known.
		return Index + 1 >= Tokens.Num() || Record.ValueDataType != ESkillValueDataType::None;
	}
}

// ---- Parsing -------------------------------------------------------------------------------------

TMap<FString, FSkillScript_TextParserData> UQVSkillScript::CreateTextParserData(const FString& Text)
{
	TMap<FString, FSkillScript_TextParserData> Out;
	for (const FString& Entry : Split(Text, "#"))
	{
		FString Name;
		FSkillScript_TextParserData Data;
		if (ParseKeyData_TextParserData(Entry, Name, Data))
		{
			Out.Add(Name, Data);
		}
	}
	return Out;
}

bool UQVSkillScript::ParseKeyData_TextParserData(const FString& Entry, FString& OutName, FSkillScript_TextParserData& OutData)
{
	const TArray<FString> Tokens = Split(Entry, "$");
	// The data is parsed only when there are two tokens. A rejected data text can leave OutData
	// partly filled, while OutName is set on success alone.
	if (Tokens.Num() != 2 || !ParseData_TextParserData(Tokens[1], OutData))
	{
		return false;
	}
	OutName = Tokens[0];
	return true;
}

bool UQVSkillScript::ParseData_TextParserData(const FString& Data, FSkillScript_TextParserData& OutData)
{
	// Tokens that are absent later must read as None or EInt, not as leftovers from an earlier use
	// of the record.
	OutData = FSkillScript_TextParserData();
	const TArray<FString> Tokens = Split(Data, "@");
	if (Tokens.IsEmpty())
	{
		return false;
	}
	int32 Index = 0;
	// Traced for "d100@1@Buff@ATT_Up@v": the format is Div100 and Index moves to 1, the action id
	// is 1, the kind is Buff, its name ATT_Up, and the letter selects Value01.
	if (ReadFormatToken(Tokens[0], OutData.Parser_ValueType))
	{
		++Index;
	}
	if (Index >= Tokens.Num() || !Tokens[Index].IsNumeric())
	{
		return false;
	}
	// The whole part of the number (Atoi stops at a decimal point and saturates).
	OutData.ActionID = FCString::Atoi(*Tokens[Index]);
	++Index;
	if (Index >= Tokens.Num())
	{
		return false;
	}
	// Action 0 stands for the row's equip effects. The test is on the whole part, so "0.5" lands
	// here too.
	if (OutData.ActionID == 0)
	{
		// An unknown stat is still accepted and stored as None; it shows as empty text, and
		// FindTextParserProblems reports it.
		OutData.EquipEffectType = LookUp<EBSkillStat>(Tokens[Index]);
		if (Index + 1 < Tokens.Num())
		{
			OutData.EquipEffectValueType = LookUp<EBSkillStat_Value>(Tokens[Index + 1]);
		}
		return true;
	}
	OutData.MainType = LookUp<ESkillScriptType>(Tokens[Index]);
	++Index;
	if (OutData.MainType == ESkillScriptType::Buff || OutData.MainType == ESkillScriptType::Mes)
	{
		// Index is at the kind name, and the letter behind it is required as well. This check must
		// come before both tokens are read below.
		if (Index + 1 >= Tokens.Num())
		{
			return false;
		}
		if (OutData.MainType == ESkillScriptType::Buff)
		{
			OutData.SubType_Buff = LookUp<ECharacterBuffType>(Tokens[Index]);
		}
		else
		{
			OutData.SubType_Mes = LookUp<EMesmerizedState>(Tokens[Index]);
		}
		OutData.ValueDataType = ParseValueDataType_TextParserData(Tokens[Index + 1]);
		return true;
	}
	if (Index < Tokens.Num())
	{
		// A letter that matches nothing leaves None, just like no letter at all, and None selects
		// the entry's main formula. NamesAreKnown tells the two apart by the token count.
		OutData.ValueDataType = ParseValueDataType_TextParserData(Tokens[Index]);
	}
	return true;
}

// Accepts the seven letters for any kind. A "c" on a crowd-control entry therefore parses here,
// but the script parser stores no such property and the argument shows empty text.
ESkillValueDataType UQVSkillScript::ParseValueDataType_TextParserData(const FString& Token)
{
	struct FLetter
	{
		const TCHAR* Letter;
		ESkillValueDataType Type;
	};
	static const FLetter Letters[] = {
		{TEXT("t"), ESkillValueDataType::Time},
		{TEXT("p"), ESkillValueDataType::Probability},
		{TEXT("c"), ESkillValueDataType::Count},
		{TEXT("i"), ESkillValueDataType::TimeInterval},
		{TEXT("d"), ESkillValueDataType::Damage},
		{TEXT("v"), ESkillValueDataType::Value01},
		{TEXT("v2"), ESkillValueDataType::Value02},
	};
	// Whole tokens are compared, so "v" does not catch "v2" and the order of the table does not
	// matter.
	for (const FLetter& Letter : Letters)
	{
		if (Token.Equals(Letter.Letter, ESearchCase::IgnoreCase))
		{
			return Letter.Type;
		}
	}
	return ESkillValueDataType::None;
}

TArray<FString> UQVSkillScript::FindTextParserProblems(const FString& Text)
{
	TArray<FString> Problems;
	for (const FString& Entry : Split(Text, "#"))
	{
		FString Name;
		FSkillScript_TextParserData Data;
		// The order matters: a successful ParseKeyData_TextParserData proves there are exactly two
		// "$" tokens, which is what allows the index 1 on the right.
		if (!ParseKeyData_TextParserData(Entry, Name, Data) || !NamesAreKnown(Split(Entry, "$")[1], Data))
		{
			Problems.Add(Entry);
		}
	}
	return Problems;
}

// ---- Arguments -----------------------------------------------------------------------------------

FFormatNamedArguments UQVSkillScript::GetTextFormatNameArgs_TextParserData(const FSkillRow* Row, int32 SkillLevel,
	const TArray<FString>& ArgumentNames)
{
	FFormatNamedArguments Arguments;
	if (!Row || ArgumentNames.IsEmpty())
	{
		return Arguments;
	}
	for (const FString& Name : ArgumentNames)
	{
		const FSkillScript_TextParserData* Data = Row->TextParserDatas.Find(Name);
		// An unbound name still gets an argument, so each name in the pattern is covered.
		Arguments.Add(Name, FFormatArgumentValue(Data ? GetText_SkillTable_To_TextParserData(*Row, SkillLevel, *Data) : FText::GetEmpty()));
	}
	return Arguments;
}

FText UQVSkillScript::GetText_SkillTable_To_TextParserData(const FSkillRow& Row, int32 SkillLevel, const FSkillScript_TextParserData& Data)
{
	float Value = 0.0f;
	if (Data.ActionID != 0)
	{
		// Exactly the named action: a description has no fallback to action 1.
		const FSkillScriptData* Script = Row.ScriptData.Find(Data.ActionID);
		if (!Script || !GetText_ScriptData_To_TextParserData(*Script, Data, SkillLevel, Value))
		{
			return FText::GetEmpty();
		}
	}
	else
	{
		if (Data.EquipEffectType == EBSkillStat::None)
		{
			return FText::GetEmpty();
		}
		// The first effect with the stat is the one shown, even if the row lists the stat again. A
		// value key of None picks the effect's bare value.
		const FSkillEquipEffect* Effect = Row.EquipEffectData.FindByPredicate(
			[&](const FSkillEquipEffect& Entry) { return Entry.StatType == Data.EquipEffectType; });
		const FSkillScript_ValueData* Formula =
			Effect && Effect->PropertyMap.Num() > 0 ? Effect->PropertyMap.Find(Data.EquipEffectValueType) : nullptr;
		if (!Formula)
		{
			return FText::GetEmpty();
		}
		// Evaluated afresh for each request, so a random term can show a different number each
		// time and takes a draw from the shared stream.
		Value = GetValue_ByValueData(Formula->ValueMap, SkillLevel);
	}
	return Convert_ValueToTextParserValue(Value, Data.Parser_ValueType);
}

bool UQVSkillScript::GetText_ScriptData_To_TextParserData(const FSkillScriptData& Script, const FSkillScript_TextParserData& Data,
	int32 SkillLevel, float& OutValue)
{
	// Zeroed up front because the failure paths below return without writing it.
	OutValue = 0.0f;
	if (Data.ActionID == 0 || Data.MainType == ESkillScriptType::None)
	{
		return false;
	}
	if (Data.MainType == ESkillScriptType::Buff)
	{
		// A script may hold several buffs of one kind; the first in text order is used. An unknown
		// kind is ruled out before the search.
		const FSkillScript_BuffData* Buff = Data.SubType_Buff == ECharacterBuffType::None ? nullptr
			: Script.BuffDataList.FindByPredicate([&](const FSkillScript_BuffData& Entry) { return Entry.BuffType == Data.SubType_Buff; });
		return Buff && PropertyValue(Buff->PropertyMap, Data.ValueDataType, SkillLevel, OutValue);
	}
	if (Data.MainType == ESkillScriptType::Mes)
	{
		const FSkillScript_MesData* Mes = Data.SubType_Mes == EMesmerizedState::None ? nullptr
			: Script.MesDataList.FindByPredicate([&](const FSkillScript_MesData& Entry) { return Entry.MesType == Data.SubType_Mes; });
		return Mes && PropertyValue(Mes->PropertyMap, Data.ValueDataType, SkillLevel, OutValue);
	}
	const FSkillScript_HitData* Hit =
		Script.HitDataList.FindByPredicate([&](const FSkillScript_HitData& Entry) { return Entry.SkillType == Data.MainType; });
	if (!Hit)
	{
		return false;
	}
	// For hit entries None means the main formula. Buff and Mes entries have no main formula, so
	// None finds nothing there.
	if (Data.ValueDataType == ESkillValueDataType::None)
	{
		OutValue = GetHitDataValue(*Hit, SkillLevel);
		return true;
	}
	return PropertyValue(Hit->PropertyMap, Data.ValueDataType, SkillLevel, OutValue);
}

FText UQVSkillScript::Convert_ValueToTextParserValue(float Value, ESkillTextParser_ValueType Type)
{
	switch (Type)
	{
	case ESkillTextParser_ValueType::EInt:
		// Truncates rather than rounds: 12.9 shows as 12 and -12.9 as -12.
		return FText::AsNumber(TruncToInt32(Value));
	case ESkillTextParser_ValueType::EFloat:
		return FText::AsNumber(Value, &FixedDigit02());
	case ESkillTextParser_ValueType::Div100:
		// Suits values written as percentages: 150 shows as 1.5.
		return FText::AsNumber(Value / 100.0f);
	default:
		return FText::GetEmpty();
	}
}

// ---- The row's description -----------------------------------------------------------------------

FText FSkillRow::GetTextDataParser(const FText& Text, int32 SkillLevel) const
{
	// The names are collected from the pattern first, so only values that the description mentions
	// are evaluated.
	const FTextFormat Pattern(Text);
	TArray<FString> Names;
	Pattern.GetFormatArgumentNames(Names);
	return FText::Format(Pattern.GetSourceText(), UQVSkillScript::GetTextFormatNameArgs_TextParserData(this, SkillLevel, Names));
}

FText FSkillRow::GetAdditionalSkillDesc() const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables)
	{
		return FText::GetEmpty();
	}
	for (const FSkillAdditionalEffect& Effect : AdditionalEffectData)
	{
		if (Effect.StatType != EBSkillStat::AdditionalSkill)
		{
			continue;
		}
		// The skill id is the effect's bare value and the awaken level sits under AwakenLv.
		// "AdditionalSkill$205@AwakenLv&3" gives SkillID 205 and AwakenLevel 3.
		const FSkillScript_ValueData* IdData = Effect.PropertyMap.Find(EBSkillStat_Value::None);
		const FSkillScript_ValueData* LevelData = Effect.PropertyMap.Find(EBSkillStat_Value::AwakenLv);
		// Reads the bare number directly instead of evaluating the formula, so no skill level or
		// random draw is involved. A number written as "Fixed&205" is not seen here and counts as
		// 0.
		const float* IdValue = IdData ? IdData->ValueMap.Find(ESkillValueType::None) : nullptr;
		const float* LevelValue = LevelData ? LevelData->ValueMap.Find(ESkillValueType::None) : nullptr;
		const int32 SkillID = IdValue ? TruncToInt32(*IdValue) : 0;
		const int32 AwakenLevel = LevelValue ? TruncToInt32(*LevelValue) : 0;
		// 0 means the number is missing or unusable; the search goes on with the next effect, as
		// it does when the tables hold no matching row.
		if (SkillID == 0 || AwakenLevel == 0)
		{
			continue;
		}
		const FSkillAwakenGroup* Group = Tables->SkillTable_FindAwakenGroup(SkillID);
		const FSkillRow* Granted = Group ? Group->TableMap.Find(AwakenLevel) : nullptr;
		if (Granted)
		{
			const FText Desc = FText::FromStringTable(StringTable_SkillDesc, Granted->DescStringID, EStringTableLoadingPolicy::FindOrFullyLoad);
			// The arguments come from the granted row, not from this one, at 20 skill levels per
			// awaken level: 3 gives 60. The first effect that resolves ends the search.
			return Granted->GetTextDataParser(Desc, AwakenLevel * 20);
		}
	}
	return FText::GetEmpty();
}
