/*
 * Prints how a skill's description is put together: the table row is found by skill and awaken
 * level, each parser argument is listed with its binding and its value at the level asked for, and
 * the finished text is shown in English and Korean. The culture is switched for the whole program
 * while the two texts are read, so it has to be put back before the command goes on.
 */
#include "Ashenwarden/Dev/Table/SkillTextDemo.h"

#include "Ashenwarden/Core/QVDefine.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Text/Internationalization.h"

namespace
{
	FString DescribeRecord(const FSkillScript_TextParserData& Data)
	{
		FString Out = FString::Printf(TEXT("action %d, %s"), Data.ActionID, *EnumToString(Data.Parser_ValueType));
		// Action 0 marks a record bound to an equip effect; its effect and key are printed and the
		// script types below are left out.
		if (Data.ActionID == 0)
		{
			return Out + FString::Printf(TEXT(", equip effect %s, key %s"), *EnumToString(Data.EquipEffectType),
				*EnumToString(Data.EquipEffectValueType));
		}
		Out += TEXT(", ") + EnumToString(Data.MainType);
		// Buff and Mes are the main types with a subtype to show; for others the main type stands
		// alone.
		if (Data.MainType == ESkillScriptType::Buff)
		{
			Out += TEXT(" ") + EnumToString(Data.SubType_Buff);
		}
		else if (Data.MainType == ESkillScriptType::Mes)
		{
			Out += TEXT(" ") + EnumToString(Data.SubType_Mes);
		}
		return Out + TEXT(", value ") + EnumToString(Data.ValueDataType);
	}
}

namespace AwSkillTextDemo
{
	const TCHAR* const SkillTextHelp = TEXT("qv.Dev.SkillText [skill id, 201] [level, 1] [awaken level, 1]: a skill's description with the "
											 "numbers of the level, in English and Korean, and what each argument shows");

	void SkillTextCommand(const TArray<FString>& Args, TFunction<void(const FString& Line)> Report)
	{
		const int32 SkillID = Args.Num() >= 1 ? FCString::Atoi(*Args[0]) : 201;
		const int32 Level = Args.Num() >= 2 ? FCString::Atoi(*Args[1]) : 1;
		const int32 Awaken = Args.Num() >= 3 ? FCString::Atoi(*Args[2]) : 1;
		const UTableManager* Tables = UTableManager::_Instance.Get();
		const FSkillRow* Row = Tables ? Tables->SkillTable_Find_BySkillID(SkillID, Awaken) : nullptr;
		if (!Row)
		{
			Report(FString::Printf(TEXT("no skill %d at awaken level %d"), SkillID, Awaken));
			return;
		}
		Report(FString::Printf(TEXT("skill %d (row %d), level %d, awaken %d; parser text \"%s\""), SkillID, Row->ID, Level, Awaken,
			*Row->szDescParser));
		for (const auto& Entry : Row->TextParserDatas)
		{
			Report(FString::Printf(TEXT("  {%s}: %s -> %s"), *Entry.Key, *DescribeRecord(Entry.Value),
				*UQVSkillScript::GetText_SkillTable_To_TextParserData(*Row, Level, Entry.Value).ToString()));
		}
		// Built once and read in each culture: an FText looks up its string for the culture that
		// is current when ToString runs.
		const FText Description = Row->GetTextDataParser(FText::FromStringTable(StringTable_SkillDesc, Row->DescStringID), Level);
		FInternationalization& I18n = FInternationalization::Get();
		const FString Current = I18n.GetCurrentCultureName();
		for (const TCHAR* Culture : {TEXT("en"), TEXT("ko")})
		{
			I18n.SetCurrentCulture(Culture);
			Report(FString::Printf(TEXT("  %s: %s"), Culture, *Description.ToString()));
		}
		// Restored before the additional skill is read, so that line comes out in the user's own
		// language.
		I18n.SetCurrentCulture(Current);
		const FText Additional = Row->GetAdditionalSkillDesc();
		Report(FString::Printf(TEXT("  additional skill: %s"), Additional.IsEmpty() ? TEXT("(none)") : *Additional.ToString()));
	}
}
