// Helpers shared by the table manager's source files (not for other code): binding a container
// slot to its loaded asset, the empty answer of a lookup whose table is missing, and the DataTable
// of a slot read as its row struct.
//
// Every lookup of the manager forwards to its table in one form: the slot's table (null while the
// table is missing), then one conditional that asks it or gives the lookup's empty answer.
//
//     const UItemsTable* Table = TableContainer_.ItemsTable.Get();
//     return Table ? Table->FindRow(ID) : nullptr;
//
// A lookup answering a reference gives EmptyOf<T>() without its table; one answering a value gives
// the value's default. A table that only has the base class's Find is asked through a non-const
// pointer (the const Find of the base finds nothing) and its answer cast to the table's row type.
// A DataTable lookup takes the table through DataTableOf<TRow>, which is null for a table of
// another row struct:
//
//     const UDataTable* Table = DataTableOf<FSkillDTRow>(DataTableContainer.DT_Skills.Get());
//     return Table ? Table->FindRow<FSkillDTRow>(Name, TEXT("Data Table")) : nullptr;
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/DataTable.h"

namespace AwTableManager
{
	using FAssetsByName = TMap<FName, UQVTableBase*>;

	// Binds a slot to the asset named by its class's GetTableName, when the asset is of that class.
	template <typename T>
	void BindSlot(TObjectPtr<T>& Slot, const FAssetsByName& Assets, FTableLoadSummary& Summary)
	{
		UQVTableBase::NoteRowsChanged();
		Slot = nullptr;
		const FName Name = T::GetTableName();
		UQVTableBase* const* Found = Assets.Find(Name);
		if (!Found || !*Found)
		{
			Summary.MissingTables.Add(Name);
			return;
		}
		T* Table = Cast<T>(*Found);
		if (!Table)
		{
			++Summary.NumErrors;
			UE_LOG(LogTable, Error, TEXT("The table asset %s is a %s, not a %s; it is not bound"),
				*Name.ToString(), *(*Found)->GetClass()->GetName(), *T::StaticClass()->GetName());
			Summary.MissingTables.Add(Name);
			return;
		}
		Slot = Table;
		++Summary.NumTablesBound;
		Summary.NumRows += Table->GetNumRows();
	}

	// What a lookup answers when its table is missing.
	template <typename T>
	const T& EmptyOf()
	{
		static const T Empty;
		return Empty;
	}

	// The DataTable when its rows are TRow, else null: a lookup in a DataTable of another row struct
	// finds nothing, without the error the engine's FindRow reports for a caller's wrong type.
	template <typename TRow>
	const UDataTable* DataTableOf(const UDataTable* Table)
	{
		return Table && Table->GetRowStruct() == StaticStruct<TRow>() ? Table : nullptr;
	}
}
