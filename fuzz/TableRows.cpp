// Fuzzes the table row reader: the first byte picks a table class (or one of the DataTable row
// types), the rest is the text of the file's row list. Any text must import without a crash, read
// nothing out of range and leave a table whose lookups answer; bad rows are only reported.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Ashenwarden/Table/Abuse_NewTable.h"
#include "Ashenwarden/Table/BattleDataTableRows.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/BattleDataTableRows_Stage.h"
#include "Ashenwarden/Table/ContentsControlTable.h"
#include "Ashenwarden/Table/EventInfoTable.h"
#include "Ashenwarden/Table/MissionPassesTable.h"
#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Table/RankingTables.h"
#include "Ashenwarden/Table/TableAssetLoader.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/Table/UpgradeCostTable.h"
#include "Engine/Framework/DataTable.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Text/Regex.h"

namespace
{
	const TArray<UClass*>& TableClasses()
	{
		static const TArray<UClass*> Classes = []
		{
			TArray<UClass*> Found;
			UClass::GetDerivedClasses(UQVTableBase::StaticClass(), Found, true);
			Found.Sort([](const UClass& A, const UClass& B) { return A.GetName().GetStd() < B.GetName().GetStd(); });
			return Found;
		}();
		return Classes;
	}

	void Touch(UQVTableBase& Table)
	{
		for (const int32 ID : {0, 1, 2, 7, 101, 500, -1})
		{
			(void)Table.Find(ID);
			(void)static_cast<const UQVTableBase&>(Table).Find(ID);
		}
		(void)Table.GetNumRows();
		if (UContentsControlTable* Contents = Cast<UContentsControlTable>(&Table))
		{
			for (const TPair<int32, FContentsControlRow>& Pair : Contents->GetTableMap())
			{
				// Follow each chain as the content checks do: it must end within the table's size.
				const FContentsControlRow* Row = &Pair.Value;
				int32 Steps = 0;
				while (Row && Row->ContentLimitType == EContentLimitType::OpenContentType)
				{
					int64 Value = 0;
					if (!StaticEnum<EOpenContent>()->FindValueByName(Row->ContentLimitType_Sub, Value))
					{
						break;
					}
					Row = Contents->FindContent(EOpenContent(uint8(Value)), FName());
					if (++Steps > Contents->GetTableMap().Num() + 1)
					{
						__builtin_trap();
					}
				}
			}
		}
		else if (UAbuse_NewTable* Abuse = Cast<UAbuse_NewTable>(&Table))
		{
			for (const FString& Pattern : Abuse->GetRegexList())
			{
				// Escaped words always give a pattern that compiles.
				const FRegexPattern Compiled(Pattern, ERegexPatternFlags::CaseInsensitive);
				if (!Compiled.IsValid())
				{
					__builtin_trap();
				}
				FRegexMatcher Matcher(Compiled, TEXT("a bad word"));
				(void)Matcher.FindNext();
			}
		}
		else if (UEventInfoTable* Events = Cast<UEventInfoTable>(&Table))
		{
			if (const FEventInfoRow* Row = Events->FindRow(1))
			{
				if (Row->Sub_EventType_List.Num() != Row->Sub_EventVal_List.Num())
				{
					__builtin_trap();
				}
			}
		}
		else if (URankingRewardTableBase* Ranking = Cast<URankingRewardTableBase>(&Table))
		{
			for (const FRankingRow* Row : Ranking->GetTableList())
			{
				(void)Row->RewardItems.Num();
			}
		}
	}
}

namespace
{
	// With AW_FUZZ_DEBUG set, says why an input failed (the reports of both readings).
	void Explain(const char* What, const FTableImportReport& Streamed, const FTableImportReport& Whole)
	{
		if (!std::getenv("AW_FUZZ_DEBUG"))
		{
			return;
		}
		std::fprintf(stderr, "%s\n", What);
		for (const FTableImportReport* Report : {&Streamed, &Whole})
		{
			std::fprintf(stderr, Report == &Streamed ? "row by row:\n" : "whole document:\n");
			for (const FString& Line : Report->Errors)
			{
				std::fprintf(stderr, "  error: %s\n", *Line);
			}
			for (const FString& Line : Report->Warnings)
			{
				std::fprintf(stderr, "  warning: %s\n", *Line);
			}
		}
	}
}

namespace
{
	constexpr uint8 CharacterRowsSelector = 127;
	// Selector 126 picks the instant-damage rows of DT_InstanceDamage (hit, shape, knock-back, effect).
	constexpr uint8 InstanceDamageRowsSelector = 126;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	LogTable.SetVerbosity(ELogVerbosity::NoLogging);
	AwBattleDataTableRows::RegisterReaders();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size < 1)
	{
		return 0;
	}
	const TArray<UClass*>& Classes = TableClasses();
	const uint8 Selector = Data[0];
	const std::string Rows(reinterpret_cast<const char*>(Data + 1), Size - 1);

	// Selector 127 picks the character rows of DT_Characters, whose maps are keyed by enumerations;
	// the two selectors past the table classes pick the sound and grade rows that the table manager
	// reads itself.
	const int32 NumChoices = Classes.Num() + 2;
	const int32 Choice = Selector == CharacterRowsSelector		 ? NumChoices
						 : Selector == InstanceDamageRowsSelector ? NumChoices + 1
																  : int32(Selector) % NumChoices;
	if (Choice >= Classes.Num())
	{
		const char* RowStruct = Choice == NumChoices + 1 ? "InstanceDamageDTRow"
							  : Choice == NumChoices	 ? "CharacterDTRow"
							  : Choice == Classes.Num()	 ? "SoundDTRow"
														 : "GradeDTRow";
		const FString Text(std::string("{ \"RowStruct\": \"") + RowStruct + "\", \"Rows\": [" + Rows + "] }");
		FDataTableAsset Asset;
		if (UDataTable* Table = FTableAssetLoader::ImportDataTableText(Text, TEXT("fuzz.json"), FName(TEXT("DT_Fuzz")), Asset))
		{
			(void)Table->GetRowNames();
			if (Table->GetRowStruct() == StaticStruct<FCharacterDTRow>())
			{
				// Whatever the keys were written as, every key the rows keep is an enumerator.
				TArray<FCharacterDTRow*> Looks;
				Table->GetAllRows(TEXT("fuzz"), Looks);
				for (const FCharacterDTRow* Row : Looks)
				{
					for (const TPair<ECharState, FString>& Pair : Row->StateSounds)
					{
						if (!StaticEnum<ECharState>()->IsValidEnumValue(int64(Pair.Key)))
						{
							__builtin_trap();
						}
					}
					for (const TPair<ECharacterMontage, FString>& Pair : Row->Montages)
					{
						if (!StaticEnum<ECharacterMontage>()->IsValidEnumValue(int64(Pair.Key)))
						{
							__builtin_trap();
						}
					}
				}
			}
			if (Table->GetRowStruct() == StaticStruct<FInstanceDamageDTRow>())
			{
				// Every row reads as a whole record: its shape's reach and its effect path are plain values.
				TArray<FInstanceDamageDTRow*> Damages;
				Table->GetAllRows(TEXT("fuzz"), Damages);
				for (const FInstanceDamageDTRow* Row : Damages)
				{
					(void)Row->HitCollision.GetMaxLength();
					(void)Row->EffectAsset.Len();
					(void)Row->HitParam.HitData.MesList.Num();
				}
			}
			Table->MarkAsGarbage();
		}
		FObjectSystem::CollectGarbage();
		return 0;
	}

	// With the high bit set the rest is the whole file (its class included), which tests the row
	// scan of the loader on any shape of text; otherwise it is the row list of the chosen class.
	const FString Text = (Selector & 0x80) != 0
		? FString(Rows)
		: FString(std::string("{ \"Class\": \"") + Classes[Choice]->GetName().GetStd() + "\", \"Rows\": [" + Rows + "] }");
	FTableImportReport Report;
	UQVTableBase* Table = FTableAssetLoader::ImportText(Text, TEXT("fuzz.json"), FName(TEXT("fuzz")), Report);
	if (Table)
	{
		Touch(*Table);
	}

	// The row-by-row reading must agree with reading the whole document first.
	TSharedPtr<FJsonObject> Document;
	const TArray<TSharedPtr<FJsonValue>>* List = nullptr;
	FString ClassName;
	UClass* Class = nullptr;
	if (FJsonSerializer::DeserializeObject(Text, Document) && Document && Document->TryGetStringField(TEXT("Class"), ClassName))
	{
		Class = UClass::FindClass(ClassName);
	}
	const bool bWhole = Class && Class->IsChildOf(UQVTableBase::StaticClass()) && !Class->IsAbstract() && Document->TryGetArrayField(TEXT("Rows"), List) && List;
	if (bWhole != (Table != nullptr))
	{
		Explain("the whole document and the row-by-row reading disagree on loading the file", Report, Report);
		__builtin_trap();
	}
	if (bWhole)
	{
		FTableImportReport WholeReport;
		UQVTableBase* Again = FTableAssetLoader::ImportRows(Class, *List, TEXT("fuzz.json"), FName(TEXT("fuzz")), WholeReport);
		if (!Again || Again->GetNumRows() != Table->GetNumRows() || WholeReport.NumRows != Report.NumRows
			|| WholeReport.NumSkippedRows != Report.NumSkippedRows || WholeReport.Errors.Num() != Report.Errors.Num()
			|| WholeReport.Warnings.Num() != Report.Warnings.Num())
		{
			Explain("the whole document and the row-by-row reading give different tables", Report, WholeReport);
			__builtin_trap();
		}
		Again->MarkAsGarbage();
	}
	if (Table)
	{
		Table->MarkAsGarbage();
	}
	FObjectSystem::CollectGarbage();
	return 0;
}
