/*
 * Keeps the program-wide registry of row structs and implements the tables whose rows are
 * instances of them. A row is raw memory, made and freed through its UScriptStruct, so a table
 * owns its rows and must delete them with the struct that made them. The row struct has to be set
 * before rows are added or read from JSON. Typed lookups pass CheckRowType before the raw pointer
 * is cast.
 */
#include "Engine/Framework/DataTable.h"

#include "Engine/Json/JsonObjectConverter.h"

DEFINE_LOG_CATEGORY(LogDataTable);

namespace
{
	// Built on first use, because AW_DATATABLE_ROW registers structs during static initialisation,
	// when a namespace-scope map might not be constructed yet.
	TMap<FName, UScriptStruct*>& StructRegistry()
	{
		static TMap<FName, UScriptStruct*> Registry;
		return Registry;
	}
}

// ---- UScriptStruct ---------------------------------------------------------------------------------

UScriptStruct* UScriptStruct::Register(FName InName, const FTypeInfo& InType)
{
	TMap<FName, UScriptStruct*>& Registry = StructRegistry();
	// The first registration of a name wins; a later InType under the same name is ignored.
	if (UScriptStruct* const* Existing = Registry.Find(InName))
	{
		return *Existing;
	}
	// Registered structs live for the whole program, like the classes.
	static TArray<TUniquePtr<UScriptStruct>> Storage;
	// Each struct is allocated on its own, so the pointers handed out stay valid when Storage
	// grows.
	Storage.Add(MakeUnique<UScriptStruct>(InName, InType));
	UScriptStruct* Struct = Storage.Last().get();
	Registry.Add(InName, Struct);
	return Struct;
}

UScriptStruct* UScriptStruct::FindStruct(const FString& StructName)
{
	TMap<FName, UScriptStruct*>& Registry = StructRegistry();
	if (UScriptStruct* const* Found = Registry.Find(FName(StructName)))
	{
		return *Found;
	}
	// The full name is tried first; "FSoundDTRow" misses there and is found here as "SoundDTRow".
	if (StructName.Len() > 1 && (StructName[0] == 'F' || StructName[0] == 'f'))
	{
		if (UScriptStruct* const* Found = Registry.Find(FName(StructName.RightChop(1))))
		{
			return *Found;
		}
	}
	return nullptr;
}

FString AwDataTable::StripStructPrefix(const char* Name)
{
	FString Text(Name);
	// Only an F before a capital is a prefix: "FSoundDTRow" becomes "SoundDTRow", while "Footstep"
	// stays whole.
	if (Text.Len() > 1 && Text[0] == 'F' && Text[1] >= 'A' && Text[1] <= 'Z')
	{
		return Text.RightChop(1);
	}
	return Text;
}

bool AwDataTable::ReadFields(const FJsonObject& Object, void* Data, const FTypeInfo& Type, TArray<FString>& OutProblems)
{
	// This failure adds nothing to OutProblems, unlike a value that does not fit.
	if (!Data || !Type.VisitStruct)
	{
		return false;
	}
	FJsonReadReport Report;
	FJsonObjectConverter::JsonObjectToFields(Object, Data, Type.VisitStruct, &Report);
	for (const FString& Problem : Report.Problems)
	{
		OutProblems.Add(FString::Printf(TEXT("field %s"), *Problem));
	}
	return Report.Problems.IsEmpty();
}

// ---- UDataTable ------------------------------------------------------------------------------------

UDataTable::~UDataTable()
{
	RemoveAllRows();
}

void UDataTable::SetRowStruct(const UScriptStruct* InRowStruct)
{
	if (InRowStruct != RowStruct)
	{
		// The rows must go while RowStruct is still the old struct, since it is what deletes them.
		RemoveAllRows();
		RowStruct = InRowStruct;
	}
}

void UDataTable::RemoveAllRows()
{
	// Without a row struct there are no rows to free, because AddRow refuses to make any.
	if (RowStruct)
	{
		for (TPair<FName, void*>& Pair : RowMap)
		{
			RowStruct->DeleteInstance(Pair.Value);
		}
	}
	RowMap.Empty();
}

void* UDataTable::AddRow(FName RowName)
{
	if (!RowStruct)
	{
		return nullptr;
	}
	// An existing row comes back with its present values; CreateTableFromJsonRows relies on this
	// after it replaces a duplicate.
	if (void** Existing = RowMap.Find(RowName))
	{
		return *Existing;
	}
	void* Row = RowStruct->NewInstance();
	if (Row)
	{
		RowMap.Add(RowName, Row);
	}
	return Row;
}

void* UDataTable::FindRowUnchecked(FName RowName) const
{
	void* const* Row = RowMap.Find(RowName);
	return Row ? *Row : nullptr;
}

TArray<FName> UDataTable::GetRowNames() const
{
	TArray<FName> Names;
	RowMap.GetKeys(Names);
	return Names;
}

bool UDataTable::CheckRowType(const UScriptStruct* Wanted, const TCHAR* ContextString) const
{
	if (!RowStruct)
	{
		UE_LOG(LogDataTable, Error, TEXT("UDataTable::FindRow : '%s' used DataTable '%s', which has no row struct."),
			ContextString ? ContextString : TEXT(""), *GetName());
		return false;
	}
	// Structs are compared by pointer, so a row type derived from the table's own is refused too.
	if (Wanted != RowStruct)
	{
		UE_LOG(LogDataTable, Error, TEXT("UDataTable::FindRow : '%s' specified incorrect type for DataTable '%s'."),
			ContextString ? ContextString : TEXT(""), *GetName());
		return false;
	}
	return true;
}

void* UDataTable::FindRowChecked(FName RowName, const TCHAR* ContextString, bool bWarnIfRowMissing) const
{
	void* Row = FindRowUnchecked(RowName);
	if (!Row && bWarnIfRowMissing)
	{
		UE_LOG(LogDataTable, Warning, TEXT("UDataTable::FindRow : '%s' requested row '%s' not in DataTable '%s'."),
			ContextString ? ContextString : TEXT(""), *RowName.ToString(), *GetName());
	}
	return Row;
}

void UDataTable::CreateTableFromJsonRows(const TArray<TSharedPtr<FJsonValue>>& Rows, TArray<FString>& OutProblems)
{
	// Old rows are dropped even when the fill then stops for want of a row struct.
	RemoveAllRows();
	if (!RowStruct)
	{
		OutProblems.Add(TEXT("the DataTable has no row struct"));
		return;
	}
	const FTypeInfo& Type = RowStruct->GetTypeInfo();
	for (int32 Index = 0; Index < Rows.Num(); ++Index)
	{
		const TSharedPtr<FJsonObject>* Object = nullptr;
		if (!Rows[Index] || !Rows[Index]->TryGetObject(Object) || !Object || !*Object)
		{
			OutProblems.Add(FString::Printf(TEXT("row %d: expected a row object; the row is skipped"), Index + 1));
			continue;
		}
		FString Name;
		// Trimming serves only this emptiness test; the row keeps its name as written.
		if (!(*Object)->TryGetStringField(TEXT("Name"), Name) || Name.TrimStartAndEnd().IsEmpty())
		{
			OutProblems.Add(FString::Printf(TEXT("row %d: the row has no name (\"Name\"); the row is skipped"), Index + 1));
			continue;
		}
		const FName RowName(Name);
		if (RowMap.Contains(RowName))
		{
			OutProblems.Add(FString::Printf(TEXT("row %d (%s): an earlier row has the same name; this row replaces it"), Index + 1, *Name));
			// A fresh instance makes fields missing from the later row take their defaults, not
			// the earlier row's values. The key stays in the map, so AddRow below returns this new
			// instance.
			RowStruct->DeleteInstance(RowMap[RowName]);
			RowMap[RowName] = RowStruct->NewInstance();
		}
		void* Data = AddRow(RowName);
		if (!Data)
		{
			continue;
		}
		TArray<FString> RowProblems;
		AwDataTable::ReadFields(**Object, Data, Type, RowProblems);
		// Problems from both steps gather in RowProblems, so each gets the same row number and
		// name in front.
		if (UScriptStruct::FPostRead PostRead = RowStruct->GetPostRead())
		{
			PostRead(**Object, Data, RowProblems);
		}
		for (const FString& RowProblem : RowProblems)
		{
			OutProblems.Add(FString::Printf(TEXT("row %d (%s), %s"), Index + 1, *Name, *RowProblem));
		}
	}
}
