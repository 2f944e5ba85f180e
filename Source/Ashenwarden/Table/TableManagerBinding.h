// Helpers shared by the table manager's source files (not for other code): binding a container
// slot to its loaded asset, and the empty answer of a lookup whose table is missing.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Core/CoreMinimal.h"

namespace AwTableManager
{
	using FAssetsByName = TMap<FName, UQVTableBase*>;

	// Binds a slot to the asset named by its class's GetTableName, when the asset is of that class.
	template <typename T>
	void BindSlot(TObjectPtr<T>& Slot, const FAssetsByName& Assets, FTableLoadSummary& Summary)
	{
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
}
