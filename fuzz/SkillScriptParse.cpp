// Skill script texts of a table row: any bytes as an action script, an equip effect and an
// additional effect. The parser's invariants hold on every result and a second parse is equal.
// The same bytes as a description parser text, and, split at the first newline, as a description
// pattern formatted with the arguments a row built from the rest binds: records are well formed,
// parses repeat, formatting ends and only fills placeholders.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Ashenwarden/Table/QVSkillScript.h"
#include "Ashenwarden/Table/SkillsTable.h"

namespace
{
	void Check(bool bHolds)
	{
		if (!bHolds)
		{
			std::abort();
		}
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Text(std::string(reinterpret_cast<const char*>(Data), Size));

	const FSkillScriptData Script = UQVSkillScript::ParseScript(Text);
	// A "nan" number reads as NaN, which no parse equals (NaN is unequal to itself).
	const bool bHasNaN = Text.Contains(TEXT("nan"), ESearchCase::IgnoreCase);
	Check(bHasNaN || UQVSkillScript::ParseScript(Text) == Script);
	for (int32 I = 0; I < Script.HitDataList.Num(); ++I)
	{
		const ESkillScriptType Type = Script.HitDataList[I].SkillType;
		Check(Type != ESkillScriptType::None && Type != ESkillScriptType::Buff && Type != ESkillScriptType::Mes);
		for (int32 J = I + 1; J < Script.HitDataList.Num(); ++J)
		{
			Check(Script.HitDataList[J].SkillType != Type);
		}
		(void)UQVSkillScript::GetHitDataValue(Script.HitDataList[I], 100);
	}
	for (const FSkillScript_MesData& Mes : Script.MesDataList)
	{
		Check(Mes.MesType != EMesmerizedState::None);
		Check(!Mes.PropertyMap.Contains(ESkillValueDataType::Count) && !Mes.PropertyMap.Contains(ESkillValueDataType::Value02));
	}
	for (const FSkillScript_BuffData& Buff : Script.BuffDataList)
	{
		Check(Buff.BuffType != ECharacterBuffType::None);
	}
	Check(Script.CreateMesmerizedList(100).Num() == Script.MesDataList.Num());
	Check(Script.CreateBuffInfoList(100).Num() == Script.BuffDataList.Num());

	const TArray<FSkillEquipEffect> Equip = UQVSkillScript::CreateEquipEffectData(Text);
	Check(bHasNaN || UQVSkillScript::CreateEquipEffectData(Text) == Equip);
	for (const FSkillEquipEffect& Effect : Equip)
	{
		Check(Effect.StatType != EBSkillStat::None);
		(void)Effect.GetValue(100, EBSkillStat_Value::None);
	}
	const TArray<FSkillAdditionalEffect> Additional = UQVSkillScript::CreateAdditionalEffectData(Text);
	Check(Additional.Num() == Equip.Num());

	// Description parser texts.
	const TMap<FString, FSkillScript_TextParserData> Args = UQVSkillScript::CreateTextParserData(Text);
	Check(UQVSkillScript::CreateTextParserData(Text).Num() == Args.Num());
	for (const auto& Entry : Args)
	{
		const FSkillScript_TextParserData& Record = Entry.Value;
		Check(!Entry.Key.IsEmpty() && uint8(Record.Parser_ValueType) <= uint8(ESkillTextParser_ValueType::Div100));
		Check(Record.ActionID != 0 || (Record.MainType == ESkillScriptType::None && Record.ValueDataType == ESkillValueDataType::None));
		Check(Record.ActionID == 0 || (Record.EquipEffectType == EBSkillStat::None && Record.EquipEffectValueType == EBSkillStat_Value::None));
		Check(Record.MainType == ESkillScriptType::Buff || Record.SubType_Buff == ECharacterBuffType::None);
		Check(Record.MainType == ESkillScriptType::Mes || Record.SubType_Mes == EMesmerizedState::None);
	}
	(void)UQVSkillScript::FindTextParserProblems(Text);

	// A pattern (up to the first newline) formatted against a row whose scripts, effects and
	// arguments all come from the rest.
	const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
	const size_t Newline = Bytes.find('\n');
	if (Newline != std::string::npos)
	{
		const FString Pattern(Bytes.substr(0, Newline));
		const FString Rest(Bytes.substr(Newline + 1));
		FSkillRow Row;
		Row.ScriptData.Add(1, UQVSkillScript::ParseScript(Rest));
		Row.ScriptData.Add(2, Script);
		Row.EquipEffectData = UQVSkillScript::CreateEquipEffectData(Rest);
		Row.TextParserDatas = UQVSkillScript::CreateTextParserData(Rest);
		const FString Shown = Row.GetTextDataParser(FText::FromString(Pattern), 7).ToString();
		// Every placeholder is filled or left as written, and a value never grows the text by more
		// than a formatted number: the result stays bounded by the pattern.
		Check(Shown.Len() <= Pattern.Len() * 64 + 64);
	}
	return 0;
}
