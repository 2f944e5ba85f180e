/*
 * Resets a manager by walking the reflected fields of two objects in step: one visitor records the
 * addresses in the class default object, the other copies each value to the field at the same
 * position if the names agree. The two concrete managers publish themselves in Initialize and
 * withdraw in Deinitialize.
 */
#include "Ashenwarden/Core/ManagerBase.h"

#include <cstring>

TWeakObjectPtr<UQVLogManager> UQVLogManager::_Instance;
TWeakObjectPtr<UNetManager> UNetManager::_Instance;

namespace
{
	struct FFieldCollector : FReflectedFieldVisitor
	{
		struct FEntry
		{
			const char* Name;
			void* Field;
		};
		TArray<FEntry> Fields;

		void Visit(const char* Name, void* Field, const FTypeInfo& Type) override
		{
			Fields.Add(FEntry{Name, Field});
		}
	};

	struct FFieldResetter : FReflectedFieldVisitor
	{
		const FFieldCollector& Defaults;
		int32 Index = 0;

		explicit FFieldResetter(const FFieldCollector& InDefaults) : Defaults(InDefaults) {}

		void Visit(const char* Name, void* Field, const FTypeInfo& Type) override
		{
			// The default object is of the same class, so its fields come in the same order.
			const int32 Mine = Index++;
			// Index has already advanced, so a field whose type has no copy function is skipped
			// without shifting the pairing of later ones.
			if (!Type.Copy || !Defaults.Fields.IsValidIndex(Mine))
			{
				return;
			}
			const FFieldCollector::FEntry& Source = Defaults.Fields[Mine];
			if (std::strcmp(Source.Name, Name) == 0 && Source.Field != Field)
			{
				Type.Copy(Field, Source.Field);
			}
		}
	};
}

void UManagerBase::ResetData()
{
	UObject* Default = GetClass()->GetDefaultObject();
	if (!Default || Default == this)
	{
		return;
	}
	// The collector must be filled before the second walk, which looks up each default by
	// position.
	FFieldCollector Collector;
	Default->VisitReflectedFields(Collector);
	FFieldResetter Resetter(Collector);
	VisitReflectedFields(Resetter);
}

void UQVLogManager::Initialize(FSubsystemCollectionBase& Collection)
{
	_Instance = this;
}

void UQVLogManager::Deinitialize()
{
	_Instance = nullptr;
}

void UNetManager::Initialize(FSubsystemCollectionBase& Collection)
{
	_Instance = this;
}

void UNetManager::Deinitialize()
{
	_Instance = nullptr;
}
