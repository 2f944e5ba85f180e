/*
 * Implements the life of objects and the registry of classes. StaticConstructObject leaves the
 * class, outer, name and flags in a thread-local record, which the UObject constructor picks up
 * before taking a table slot and joining its outer's Inners. MarkAsGarbage flags a whole subtree
 * and queues it; the memory stays until CollectGarbage runs BeginDestroy and deletes. Classes are
 * found by name or asset path and supply the factory and the defaults that construction uses.
 */
#include "Engine/Object/Object.h"

#include "Engine/Object/ObjectChangeCounts.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string_view>
#include <vector>

DEFINE_LOG_CATEGORY_STATIC(LogObject, Log, All);

// ---------------------------------------------------------------------------------------------
// The object table: a slot per live object, with a serial number that changes when the slot is
// freed so that weak handles to the old object fail.

class FUObjectArray
{
public:
	using FEntry = FObjectHandleEntry;

	// Created on first use and never deleted, so the table is there for static initialisers and
	// still there while other statics are destroyed.
	static FUObjectArray& Get()
	{
		static FUObjectArray* Instance = new FUObjectArray();
		return *Instance;
	}

	int32 Allocate(UObject* Object)
	{
		int32 Index;
		if (!Free.empty())
		{
			// The slot freed last is reused first. With slots 0 to 2 in the table and 1 free, the
			// next object gets 1, and the one after it 3.
			Index = Free.back();
			Free.pop_back();
		}
		else
		{
			Index = int32(Entries.size());
			Entries.push_back(FEntry{});
			// Growing the vector may move its storage, so the pointer and count that handles read
			// are published again. Reusing a slot moves nothing.
			FObjectHandleTable::Entries = Entries.data();
			FObjectHandleTable::Num = Entries.size();
		}
		Entries[size_t(Index)].Object = Object;
		Entries[size_t(Index)].bGarbage = Object->IsGarbage();
		++Live;
		return Index;
	}

	void Release(int32 Index)
	{
		FEntry& E = Entries[size_t(Index)];
		E.Object = nullptr;
		E.bGarbage = false;
		++E.Serial;
		if (E.Serial <= 0)
		{
			E.Serial = 1;
		}
		Free.push_back(Index);
		--Live;
	}

	std::vector<FEntry> Entries;
	std::vector<int32> Free;
	// Marked objects waiting for CollectGarbage, each outer ahead of the inners queued with it.
	std::vector<UObject*> PendingFree;
	// Counts occupied slots, so garbage is included until it is deleted.
	int32 Live = 0;
	UObject* TransientPackage = nullptr;
	bool bShuttingDown = false;
};

namespace
{
	struct FConstructionParams
	{
		UClass* Class = nullptr;
		UObject* Outer = nullptr;
		FName Name;
		EObjectFlags Flags = RF_NoFlags;
		bool bActive = false;
	};

	// Per thread, so constructions on different threads do not read each other's parameters.
	thread_local FConstructionParams GConstruction;

	// Counts each change of an outer, including inners detached in CollectGarbage; the serial
	// below counts the renames alone.
	std::atomic<uint64> GOuterChangeSerial{0};
	std::atomic<uint64>& GRenameToOuterSerial = AwObject::FChangeCounts::RenamesToOuter;

	struct FClassRegistry
	{
		TArray<UClass*> Classes;
		TMap<FString, UClass*> ByName;
		TMap<FString, UClass*> ByPath;
		TMap<UClass*, int32> NameCounters;
	};

	FClassRegistry& GetRegistry()
	{
		static FClassRegistry* Registry = new FClassRegistry();
		return *Registry;
	}

	FName MakeUniqueName(UClass* Class)
	{
		// A reference into the map, so the increment is kept. The count runs per class, across all
		// outers, and starts at 0.
		int32& Counter = GetRegistry().NameCounters.FindOrAdd(Class, 0);
		// "Class_N": the class's name and a count, nothing interned (objects are made every frame).
		return FName(Class->GetFName(), Counter++);
	}
}

// ---------------------------------------------------------------------------------------------

UObject::UObject()
{
	if (GConstruction.bActive)
	{
		Class = GConstruction.Class;
		Outer = GConstruction.Outer;
		Name = GConstruction.Name;
		Flags = uint32(GConstruction.Flags);
		// Cleared as soon as it is read: the base constructor runs first, so UObject members of
		// the derived class are not taken for the new object, and its constructor may create
		// further objects.
		GConstruction.bActive = false;
	}
	else
	{
		// Created outside NewObject (a static or a member): it is not tracked by the table.
		Class = nullptr;
	}
	if (Class)
	{
		InternalIndex = FUObjectArray::Get().Allocate(this);
		if (Outer)
		{
			Outer->Inners.Add(this);
		}
	}
}

UObject::~UObject()
{
	if (InternalIndex >= 0)
	{
		FUObjectArray::Get().Release(InternalIndex);
		InternalIndex = -1;
	}
}

UClass* UObject::StaticClass()
{
	static UClass* AwClass = AwObject::RegisterClass(new UClass(FName("Object"), nullptr, nullptr, CLASS_Native, FString("UObject")));
	return AwClass;
}

namespace
{
	// Registers the root class during static initialisation, without waiting for a first call to
	// StaticClass.
	const bool GObjectClassRegistered = (UObject::StaticClass(), true);
}

FString UObject::GetPathName() const
{
	FString Path = GetName();
	// The transient package is left out of the path: C inside B inside A, with A in the transient
	// package, gives "A.B.C".
	for (const UObject* O = Outer; O && O != FObjectSystem::GetTransientPackage(); O = O->Outer)
	{
		Path = O->GetName() + "." + Path;
	}
	return Path;
}

FString UObject::GetFullName() const
{
	return (Class ? Class->GetName() : FString("Object")) + " " + GetPathName();
}

UWorld* UObject::GetWorld() const
{
	return Outer ? Outer->GetWorld() : nullptr;
}

bool UObject::IsIn(const UObject* SomeOuter) const
{
	// The walk starts at the outer, so an object is not in itself, and a null SomeOuter gives
	// false.
	for (const UObject* O = Outer; O; O = O->Outer)
	{
		if (O == SomeOuter)
		{
			return true;
		}
	}
	return false;
}

void UObject::GetInnerObjects(TArray<UObject*>& Out) const
{
	Out.Reset();
	for (UObject* O : Inners)
	{
		if (!O->IsGarbage())
		{
			Out.Add(O);
		}
	}
}

bool UObject::Rename(FName NewName, UObject* NewOuter)
{
	// An outer that is this object or lies inside it would close a loop, and the walks up the
	// Outer chain would not end.
	if (!NewOuter || NewOuter->IsGarbage() || NewOuter == this || NewOuter->IsIn(this) || InternalIndex < 0)
	{
		return false;
	}
	// NAME_None keeps the present name, so a call can change the outer alone.
	if (NewName != NAME_None)
	{
		Name = NewName;
	}
	if (Outer != NewOuter)
	{
		if (Outer)
		{
			Outer->Inners.RemoveSingle(this);
		}
		Outer = NewOuter;
		Outer->Inners.Add(this);
		GOuterChangeSerial.fetch_add(1, std::memory_order_relaxed);
		GRenameToOuterSerial.fetch_add(1, std::memory_order_relaxed);
	}
	return true;
}

void UObject::SyncGarbageFlag()
{
	FUObjectArray& Table = FUObjectArray::Get();
	// The slot must still hold this object before its copy of the flag is written.
	if (InternalIndex >= 0 && size_t(InternalIndex) < Table.Entries.size() && Table.Entries[size_t(InternalIndex)].Object == this)
	{
		Table.Entries[size_t(InternalIndex)].bGarbage = IsGarbage();
	}
}


void UObject::MarkAsGarbage()
{
	// A second call does nothing, so an object is not queued twice.
	if (IsGarbage() || InternalIndex < 0)
	{
		return;
	}
	FUObjectArray& Table = FUObjectArray::Get();
	if (this == Table.TransientPackage && !Table.bShuttingDown)
	{
		return;
	}
	// Counts calls that take effect and not objects: a subtree of ten adds one.
	++AwObject::FChangeCounts::Destroys;
	// Mark the whole subtree first so that the inner objects are already invalid when any
	// destruction code of the subtree runs.
	std::vector<UObject*> Subtree{this};
	// Goes by index because push_back may move the vector. If A holds B and C, and B holds D, the
	// order is A, B, C, D.
	for (size_t i = 0; i < Subtree.size(); ++i)
	{
		UObject* O = Subtree[i];
		O->SetFlags(RF_Garbage);
		for (UObject* Inner : O->Inners)
		{
			if (!Inner->IsGarbage())
			{
				Subtree.push_back(Inner);
			}
		}
	}
	Table.PendingFree.insert(Table.PendingFree.end(), Subtree.begin(), Subtree.end());
}

uint64 FObjectSystem::GetDestroyCount()
{
	return AwObject::FChangeCounts::Destroys;
}

// ---------------------------------------------------------------------------------------------

uint64 AwObject::GetOuterChangeSerial()
{
	return GOuterChangeSerial.load(std::memory_order_relaxed);
}

uint64 AwObject::GetRenameToOuterSerial()
{
	return GRenameToOuterSerial.load(std::memory_order_relaxed);
}

UObject* AwObject::StaticConstructObject(UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags)
{
	check(Class != nullptr);
	if (Class->IsAbstract())
	{
		UE_LOG(LogObject, Error, "NewObject: class %s is abstract", *Class->GetCppName());
		return nullptr;
	}
	// Class default objects keep a null outer, so they do not hang below the transient package.
	if (!Outer && !(Flags & RF_ClassDefaultObject))
	{
		Outer = FObjectSystem::GetTransientPackage();
	}
	if (Name.IsNone())
	{
		Name = MakeUniqueName(Class);
	}
	// Filled in last, since GetTransientPackage above may use the same record to build the
	// package.
	GConstruction = FConstructionParams{Class, Outer, Name, Flags, true};
	UObject* Object = Class->CreateInstance();
	// If the factory constructed nothing, the record would still be active and the next unrelated
	// UObject would take it.
	GConstruction.bActive = false;
	if (!Object)
	{
		return nullptr;
	}
	// Runs after the C++ constructor so that blueprint defaults override its values, and before
	// PostInitProperties so that it sees the final ones.
	Class->ApplyDefaults(Object);
	Object->PostInitProperties();
	return Object;
}

UClass* AwObject::RegisterClass(UClass* Class)
{
	FClassRegistry& R = GetRegistry();
	R.Classes.Add(Class);
	R.ByName.Add(Class->GetName(), Class);
	R.ByName.Add(Class->GetCppName(), Class);
	return Class;
}

FString AwObject::StripClassPrefix(const char* CppName)
{
	const FString Name(CppName);
	// "UObject" becomes "Object" and "AActor" becomes "Actor", while "Apple" stays whole because
	// its second letter is not a capital.
	if (Name.Len() > 1 && (Name[0] == 'U' || Name[0] == 'A') && FChar::IsUpper(Name[1]))
	{
		return Name.RightChop(1);
	}
	return Name;
}

// ---------------------------------------------------------------------------------------------

UClass::UClass(FName InName, UClass* InSuper, FFactory InFactory, uint32 InClassFlags, FString InCppName)
	: Name(InName), CppName(MoveTemp(InCppName)), Super(InSuper), Factory(InFactory), ClassFlags(InClassFlags)
{
}

UObject* UClass::CreateInstance() const
{
	// The nearest class with a factory builds the object; the object's class is this one.
	for (const UClass* C = this; C; C = C->Super)
	{
		if (C->Factory)
		{
			return C->Factory();
		}
		// A native class without a factory ends the search, as a parent's factory would build an
		// object of the wrong C++ type.
		if (C->HasAnyClassFlags(CLASS_Native))
		{
			break;
		}
	}
	return nullptr;
}

void UClass::ApplyDefaults(UObject* Object) const
{
	// Blueprint defaults, from the native parent down to this class.
	TArray<const UClass*> Chain;
	for (const UClass* C = this; C; C = C->Super)
	{
		if (C->Defaults)
		{
			Chain.Add(C);
		}
	}
	// The chain was gathered from the child upwards, so it is applied backwards and a child's
	// defaults override its parent's.
	for (int32 i = Chain.Num() - 1; i >= 0; --i)
	{
		Chain[i]->Defaults(Object);
	}
}

UObject* UClass::GetDefaultObject(bool bCreateIfNeeded)
{
	if (!DefaultObject && bCreateIfNeeded && !IsAbstract())
	{
		DefaultObject = AwObject::StaticConstructObject(this, nullptr, FName(*("Default__" + GetName())), RF_ClassDefaultObject);
	}
	return DefaultObject;
}

UClass* UClass::FindClass(const FString& NameOrCppName)
{
	UClass** Found = GetRegistry().ByName.Find(NameOrCppName);
	return Found ? *Found : nullptr;
}

FString UClass::NormalizeAssetPath(const FString& Path)
{
	FString P = Path.TrimStartAndEnd();
	// WidgetBlueprint'/Game/X.X_C' and Class'...' wrappers.
	int32 Quote = INDEX_NONE;
	if (P.FindChar('\'', Quote) && P.EndsWith("'"))
	{
		// For Class'/Game/X.X_C' the length is 18 and the quote is at 5, so 11 characters are
		// taken from index 6.
		P = P.Mid(Quote + 1, P.Len() - Quote - 2);
	}
	P = P.TrimQuotes();
	return P.ToLower();
}

UClass* UClass::FindClassByAssetPath(const FString& InAssetPath)
{
	FClassRegistry& R = GetRegistry();
	const FString Key = NormalizeAssetPath(InAssetPath);
	if (UClass** Found = R.ByPath.Find(Key))
	{
		return *Found;
	}
	// "/Game/X/Y.Y_C" and "/Game/X/Y.Y" name the same class.
	if (Key.EndsWith("_c"))
	{
		// The key is already lower case, hence "_c"; "/game/x.x_c" is tried again as "/game/x.x".
		if (UClass** Found = R.ByPath.Find(Key.LeftChop(2)))
		{
			return *Found;
		}
	}
	else if (UClass** Found = R.ByPath.Find(Key + "_c"))
	{
		return *Found;
	}
	return nullptr;
}

void UClass::RegisterAssetPath(const FString& InAssetPath, UClass* Class)
{
	if (!Class)
	{
		return;
	}
	GetRegistry().ByPath.Add(NormalizeAssetPath(InAssetPath), Class);
	// A class may be registered under several paths; the first one stays as its own AssetPath.
	if (Class->AssetPath.IsEmpty())
	{
		Class->AssetPath = InAssetPath;
	}
}

UClass* UClass::CreateBlueprintClass(FName InName, UClass* Parent, const FString& InAssetPath, FDefaultsApplier ApplyDefaults)
{
	check(Parent != nullptr);
	// There is no factory, so CreateInstance goes on to the parent's. The parent's abstract flag
	// is carried over.
	UClass* Class = new UClass(InName, Parent, nullptr, CLASS_Blueprint | (Parent->ClassFlags & CLASS_Abstract), InName.ToString());
	Class->Defaults = MoveTemp(ApplyDefaults);
	Class->AssetPath = InAssetPath;
	FClassRegistry& R = GetRegistry();
	R.Classes.Add(Class);
	// A class already holding the name keeps it; the new one can still be found by its path.
	if (!R.ByName.Contains(Class->GetName()))
	{
		R.ByName.Add(Class->GetName(), Class);
	}
	if (!InAssetPath.IsEmpty())
	{
		R.ByPath.Add(NormalizeAssetPath(InAssetPath), Class);
	}
	return Class;
}

void UClass::GetDerivedClasses(const UClass* Base, TArray<UClass*>& Out, bool bRecursive)
{
	Out.Reset();
	for (UClass* C : GetRegistry().Classes)
	{
		if (C == Base)
		{
			continue;
		}
		if (bRecursive ? C->IsChildOf(Base) : C->Super == Base)
		{
			Out.Add(C);
		}
	}
}

const TArray<UClass*>& UClass::GetAllClasses()
{
	return GetRegistry().Classes;
}

// ---------------------------------------------------------------------------------------------

void FObjectSystem::CollectGarbage()
{
	FUObjectArray& Table = FUObjectArray::Get();
	while (!Table.PendingFree.empty())
	{
		std::vector<UObject*> Batch;
		// BeginDestroy may mark more objects. They land in the emptied queue and are handled by
		// the next round of the loop.
		Batch.swap(Table.PendingFree);
		for (UObject* O : Batch)
		{
			if (!O->HasAnyFlags(RF_BeginDestroyed))
			{
				O->SetFlags(RF_BeginDestroyed);
				O->BeginDestroy();
			}
		}
		// Inner objects were queued after their outers: free from the back.
		for (auto It = Batch.rbegin(); It != Batch.rend(); ++It)
		{
			UObject* O = *It;
			if (O->Outer)
			{
				O->Outer->Inners.RemoveSingle(O);
			}
			for (UObject* Inner : O->Inners)
			{
				// Inners that outlive this object lose their outer here, so they are not left
				// pointing at freed memory.
				Inner->Outer = nullptr;
				GOuterChangeSerial.fetch_add(1, std::memory_order_relaxed);
			}
			delete O;
		}
	}
}

void FObjectSystem::Shutdown()
{
	FUObjectArray& Table = FUObjectArray::Get();
	// Lets MarkAsGarbage accept the transient package, which it otherwise refuses.
	Table.bShuttingDown = true;
	// Default objects and anything without an outer go too.
	for (size_t i = 0; i < Table.Entries.size(); ++i)
	{
		if (UObject* O = Table.Entries[i].Object)
		{
			O->MarkAsGarbage();
		}
	}
	CollectGarbage();
	for (UClass* C : GetRegistry().Classes)
	{
		// The default objects have just been deleted; clearing the pointers lets GetDefaultObject
		// create new ones later.
		C->DefaultObject = nullptr;
	}
	Table.TransientPackage = nullptr;
	Table.bShuttingDown = false;
}

int32 FObjectSystem::GetNumObjects()
{
	return FUObjectArray::Get().Live;
}

int32 FObjectSystem::GetNumPendingFree()
{
	return int32(FUObjectArray::Get().PendingFree.size());
}

UObject* FObjectSystem::GetTransientPackage()
{
	FUObjectArray& Table = FUObjectArray::Get();
	if (!Table.TransientPackage)
	{
		// Built directly because the root class has no factory, and because StaticConstructObject
		// would call back here for an outer.
		GConstruction = FConstructionParams{UObject::StaticClass(), nullptr, FName("Transient"), RF_Transient, true};
		Table.TransientPackage = new UObject();
		GConstruction.bActive = false;
	}
	return Table.TransientPackage;
}

int32 FObjectSystem::GetSerial(int32 Index)
{
	FUObjectArray& Table = FUObjectArray::Get();
	// An index outside the table gives 0; a freed slot gives its already advanced serial.
	if (Index < 0 || size_t(Index) >= Table.Entries.size())
	{
		return 0;
	}
	return Table.Entries[size_t(Index)].Serial;
}

void FObjectSystem::GetObjectsOfClass(const UClass* Class, TArray<UObject*>& Out, bool bIncludeDerived)
{
	Out.Reset();
	for (const FUObjectArray::FEntry& E : FUObjectArray::Get().Entries)
	{
		// Default objects are not filtered out, so they appear in the result beside ordinary
		// instances.
		if (E.Object && !E.Object->IsGarbage() && E.Object->GetClass() &&
			(bIncludeDerived ? E.Object->GetClass()->IsChildOf(Class) : E.Object->GetClass() == Class))
		{
			Out.Add(E.Object);
		}
	}
}
