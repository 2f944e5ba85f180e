#include "Engine/Runtime/Tickable.h"

#include <algorithm>
#include <vector>

#include "Engine/Object/Object.h"

namespace
{
	struct FTickableRegistry
	{
		// Registration order; a slot unregistered during a pass holds null until the pass ends.
		std::vector<FTickableGameObject*> Objects;
		int32 TickDepth = 0;
		bool bHasHoles = false;

		void Add(FTickableGameObject* Object) { Objects.push_back(Object); }

		void Remove(FTickableGameObject* Object)
		{
			const auto It = std::find(Objects.begin(), Objects.end(), Object);
			if (It == Objects.end())
			{
				return;
			}
			if (TickDepth > 0)
			{
				*It = nullptr;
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

	bool IsDefaultOrDestroyedObject(const FTickableGameObject* Tickable)
	{
		const UObject* Object = dynamic_cast<const UObject*>(Tickable);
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
		FTickableGameObject* Object = Registry.Objects[Index];
		if (Object == nullptr || IsDefaultOrDestroyedObject(Object))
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
		std::erase(Registry.Objects, nullptr);
		Registry.bHasHoles = false;
	}
}

int32 FTickableGameObject::GetNumTickableObjects()
{
	const FTickableRegistry& Registry = GetRegistry();
	return int32(std::count_if(Registry.Objects.begin(), Registry.Objects.end(), [](const FTickableGameObject* O) { return O != nullptr; }));
}

bool FTickableGameObject::IsRegistered(const FTickableGameObject* Object)
{
	const FTickableRegistry& Registry = GetRegistry();
	return Object != nullptr && std::find(Registry.Objects.begin(), Registry.Objects.end(), Object) != Registry.Objects.end();
}
