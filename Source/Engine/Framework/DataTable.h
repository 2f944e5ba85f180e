// UDataTable: rows of one reflected row struct, found by row name.
//
// A row struct is registered with AW_DATATABLE_ROW(FMyRow) (it needs AW_REFLECT) and described at
// run time by its UScriptStruct. A DataTable file is a JSON object that names the row struct and
// lists the rows, each with its name and its fields by field name (in row order):
//
//     { "RowStruct": "SoundDTRow", "Rows": [ { "Name": "UI_BtnClick", "SoundName": "UI_BtnClick", ... } ] }
//
// Fields are read as FJsonObjectConverter reads reflected records: a missing field keeps the row's
// default, a value that does not fit its field is reported and the default kept. Object references
// are not read that way: a row struct that has them reads them in its own post-read step
// (SetPostRead).
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Object/Object.h"
#include "Engine/Object/Reflection.h"

DECLARE_LOG_CATEGORY_EXTERN(LogDataTable, Log, All);

// The run-time type of a DataTable row struct.
class UScriptStruct
{
public:
	using FPostRead = void (*)(const FJsonObject& Row, void* Data, TArray<FString>& OutProblems);

	UScriptStruct(FName InName, const FTypeInfo& InType) : Name(InName), Type(&InType) {}

	FName GetFName() const { return Name; }
	FString GetName() const { return Name.ToString(); }
	const FTypeInfo& GetTypeInfo() const { return *Type; }

	void* NewInstance() const { return Type->New ? Type->New() : nullptr; }
	void DeleteInstance(void* Data) const
	{
		if (Data && Type->Delete)
		{
			Type->Delete(Data);
		}
	}

	// Reads what the generic field reader cannot (object references); runs after the fields.
	void SetPostRead(FPostRead InPostRead) { PostRead = InPostRead; }
	FPostRead GetPostRead() const { return PostRead; }

	// The registered struct of a name ("SoundDTRow"; a leading "F" is accepted too), or null.
	static UScriptStruct* FindStruct(const FString& StructName);
	static UScriptStruct* Register(FName InName, const FTypeInfo& InType);

private:
	FName Name;
	const FTypeInfo* Type = nullptr;
	FPostRead PostRead = nullptr;
};

template <typename T>
struct TStaticStruct
{
	// Set by AW_DATATABLE_ROW.
	static UScriptStruct* Get();
};

template <typename T>
UScriptStruct* StaticStruct()
{
	return TStaticStruct<T>::Get();
}

// Registers a reflected row struct under its name without the "F" prefix.
#define AW_DATATABLE_ROW(StructType) \
	template <> \
	inline UScriptStruct* TStaticStruct<StructType>::Get() \
	{ \
		static UScriptStruct* Struct = UScriptStruct::Register(FName(::AwDataTable::StripStructPrefix(#StructType)), TTypeInfo<StructType>::Get()); \
		return Struct; \
	} \
	inline const bool AwDataTableRowRegistered_##StructType = (TStaticStruct<StructType>::Get(), true);

namespace AwDataTable
{
	FString StripStructPrefix(const char* Name);
	// Reads the fields of a reflected record from a JSON object; returns false when some value did
	// not fit (Problems says which). Fields missing from the object keep their values.
	bool ReadFields(const FJsonObject& Object, void* Data, const FTypeInfo& Type, TArray<FString>& OutProblems);
}

class UDataTable : public UObject
{
	AW_CLASS(UDataTable, UObject)

public:
	~UDataTable() override;

	const UScriptStruct* GetRowStruct() const { return RowStruct; }
	void SetRowStruct(const UScriptStruct* InRowStruct);

	// The row of a name as T. Null, with a warning naming ContextString when bWarnIfRowMissing, when
	// there is no such row; null with a warning when T is not the table's row struct.
	template <typename T>
	T* FindRow(FName RowName, const TCHAR* ContextString, bool bWarnIfRowMissing = true) const
	{
		if (!CheckRowType(StaticStruct<T>(), ContextString))
		{
			return nullptr;
		}
		return static_cast<T*>(FindRowChecked(RowName, ContextString, bWarnIfRowMissing));
	}
	// The row of a name as raw memory of the row struct, or null.
	void* FindRowUnchecked(FName RowName) const;

	template <typename T>
	void GetAllRows(const TCHAR* ContextString, TArray<T*>& OutRows) const
	{
		OutRows.Reset();
		if (!CheckRowType(StaticStruct<T>(), ContextString))
		{
			return;
		}
		for (const TPair<FName, void*>& Pair : RowMap)
		{
			OutRows.Add(static_cast<T*>(Pair.Value));
		}
	}
	TArray<FName> GetRowNames() const;
	// Rows by name in row order.
	const TMap<FName, void*>& GetRowMap() const { return RowMap; }
	int32 Num() const { return RowMap.Num(); }

	// Adds a row named RowName (a copy of the struct's default); replaces an existing row's values
	// in place. Null without a row struct.
	void* AddRow(FName RowName);
	void RemoveAllRows();

	// Fills the table from the JSON row list of a DataTable file (see the file comment); every
	// problem is added to OutProblems ("row 3 (UI_BtnClick), field Volume: ...").
	void CreateTableFromJsonRows(const TArray<TSharedPtr<FJsonValue>>& Rows, TArray<FString>& OutProblems);

private:
	bool CheckRowType(const UScriptStruct* Wanted, const TCHAR* ContextString) const;
	void* FindRowChecked(FName RowName, const TCHAR* ContextString, bool bWarnIfRowMissing) const;

	const UScriptStruct* RowStruct = nullptr;
	TMap<FName, void*> RowMap;
};
