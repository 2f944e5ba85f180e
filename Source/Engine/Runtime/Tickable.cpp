#include "Engine/Runtime/Tickable.h"

#include <algorithm>
#include <vector>

#include "Engine/Object/Object.h"

namespace
{
	struct FTickableEntry
	{
		FTickableGameObject* Object = nullptr;
		// The object as a UObject (null when it is none), found at its first pass, once its
		// construction is complete; its dynamic type stays the same until it unregisters.
		const UObject* AsObject = nullptr;
		bool bResolved = false;
	};

	struct FTickableRegistry
	{
		// Registration order; a slot unregistered during a pass holds null until the pass ends.
		std::vector<FTickableEntry> Objects;
		int32 TickDepth = 0;
		bool bHasHoles = false;

		void Add(FTickableGameObject* Object) { Objects.push_back(FTickableEntry{Object}); }

		void Remove(FTickableGameObject* Object)
		{
			const auto It = std::find_if(Objects.begin(), Objects.end(), [Object](const FTickableEntry& E) { return E.Object == Object; });
			if (It == Objects.end())
			{
				return;
			}
			if (TickDepth > 0)
			{
				*It = FTickableEntry{};
				bHasHoles = true;
			}
			else
			{
				Objects.erase(It);
			}
		}
	};

	// Never destroyed: tickable objects may be destroyed during static tear-down at exit.
	FTickableRegistry& GetRegistry()
	{
		static FTickableRegistry* Registry = new FTickableRegistry();
		return *Registry;
	}

	bool IsDefaultOrDestroyedObject(FTickableEntry& Entry)
	{
		if (!Entry.bResolved)
		{
			Entry.AsObject = dynamic_cast<const UObject*>(Entry.Object);
			Entry.bResolved = true;
		}
		const UObject* Object = Entry.AsObject;
		return Object != nullptr && (Object->HasAnyFlags(RF_ClassDefaultObject) || !IsValid(Object));
	}
}

FTickableGameObject::FTickableGameObject()
{
	GetRegistry().Add(this);
}

FTickableGameObject::FTickableGameObject(const FTickableGameObject&)
{
	GetRegistry().Add(this);
}

FTickableGameObject::~FTickableGameObject()
{
	GetRegistry().Remove(this);
}

void FTickableGameObject::TickObjects(UWorld* World, int32 /*TickType*/, bool bIsPaused, float DeltaSeconds)
{
	FTickableRegistry& Registry = GetRegistry();
	++Registry.TickDepth;
	// Objects registered during the pass wait for the next one.
	const size_t Count = Registry.Objects.size();
	for (size_t Index = 0; Index < Count; ++Index)
	{
		FTickableEntry& Entry = Registry.Objects[Index];
		FTickableGameObject* Object = Entry.Object;
		if (Object == nullptr || IsDefaultOrDestroyedObject(Entry))
		{
			continue;
		}
		const ETickableTickType TickType = Object->GetTickableTickType();
		if (TickType == ETickableTickType::Never)
		{
			continue;
		}
		if (TickType == ETickableTickType::Conditional && !Object->IsTickable())
		{
			continue;
		}
		if (bIsPaused && !Object->IsTickableWhenPaused())
		{
			continue;
		}
		if (World != nullptr)
		{
			UWorld* ObjectWorld = Object->GetTickableGameObjectWorld();
			if (ObjectWorld != nullptr && ObjectWorld != World)
			{
				continue;
			}
		}
		Object->Tick(DeltaSeconds);
	}
	--Registry.TickDepth;
	if (Registry.TickDepth == 0 && Registry.bHasHoles)
	{
		std::erase_if(Registry.Objects, [](const FTickableEntry& E) { return E.Object == nullptr; });
		Registry.bHasHoles = false;
	}
}

int32 FTickableGameObject::GetNumTickableObjects()
{
	const FTickableRegistry& Registry = GetRegistry();
	return int32(std::count_if(Registry.Objects.begin(), Registry.Objects.end(), [](const FTickableEntry& E) { return E.Object != nullptr; }));
}

bool FTickableGameObject::IsRegistered(const FTickableGameObject* Object)
{
	const FTickableRegistry& Registry = GetRegistry();
	return Object != nullptr
		&& std::find_if(Registry.Objects.begin(), Registry.Objects.end(), [Object](const FTickableEntry& E) { return E.Object == Object; }) != Registry.Objects.end();
}
