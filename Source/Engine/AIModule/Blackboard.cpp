/*
 * Builds the key list of a blackboard asset and holds the typed values that one AI keeps under
 * those keys. Reading an asset follows its parent chain and flattens the keys into one list; a
 * component copies that list into two parallel arrays, so a key id is the same index in both.
 * Reads go through Find and fall back to a default, while typed writes go through Change, which
 * calls the observers when the stored value differs afterwards. Observers may call back into the
 * component, so removals are marked first and swept once no notification runs.
 * InitializeBlackboard has to come before any value can be stored.
 */
#include "Engine/AIModule/Blackboard.h"

#include <cfloat>
#include <cmath>

#include "Engine/Json/JsonObject.h"

namespace
{
	// A vector key counts as set for anything but the invalid location itself.
	bool IsSetLocation(const FVector& Location)
	{
		// One differing component is enough: a location with a single coordinate at the invalid
		// value still counts as set.
		const FVector& Invalid = FAISystem::InvalidLocation;
		return Location.X != Invalid.X || Location.Y != Invalid.Y || Location.Z != Invalid.Z;
	}
}

DEFINE_LOG_CATEGORY_STATIC(LogBlackboard, Log, All);


// ---- The asset ----------------------------------------------------------------------------------

namespace
{
	// The blackboard assets being read right now, outermost first: a parent is loaded while its
	// child is read, so a parent chain that comes back to one of them (a blackboard naming itself,
	// or two naming each other) would otherwise load anew without end.
	TArray<FString>& AssetsBeingRead()
	{
		// One list shared by all blackboards, because the nested reads of a parent chain run on
		// different asset objects and have to see each other's paths.
		static TArray<FString> Paths;
		return Paths;
	}
	// Bounds two things in UpdateKeys: how many parents one walk follows, and how many asset reads
	// may be nested in one another.
	constexpr int32 MaxParentDepth = 8;
}

FBlackboard::FKey UBlackboardData::GetKeyID(FName KeyName) const
{
	if (KeyName.IsNone())
	{
		return FBlackboard::InvalidKey;
	}
	// The id is the place in AllKeys. AddKey and UpdateKeys stop at MaxKeys, so the largest index
	// is 253 and the cast to a byte can't collide with InvalidKey (255).
	const int32 Index = AllKeys.IndexOfByPredicate([&](const FBlackboardEntry& E) { return E.EntryName == KeyName; });
	return Index == INDEX_NONE ? FBlackboard::InvalidKey : FBlackboard::FKey(Index);
}

const FBlackboardEntry* UBlackboardData::GetKey(FBlackboard::FKey KeyID) const
{
	// InvalidKey needs no test of its own: 255 lies beyond the longest list and yields null like
	// any other id out of range.
	return AllKeys.IsValidIndex(KeyID) ? &AllKeys[KeyID] : nullptr;
}

bool UBlackboardData::AddKey(FName Name, EBlackboardKeyType Type)
{
	// A name taken by a parent's key is refused too, since GetKeyID searches the flattened list.
	if (Name.IsNone() || GetKeyID(Name) != FBlackboard::InvalidKey || AllKeys.Num() >= FBlackboard::MaxKeys)
	{
		return false;
	}
	FBlackboardEntry Entry;
	Entry.EntryName = Name;
	Entry.KeyType = Type;
	// Added to both lists: AllKeys makes the key usable at once, and Keys keeps it when UpdateKeys
	// rebuilds AllKeys. It goes to the end, so ids handed out earlier stay as they are.
	Keys.Add(Entry);
	AllKeys.Add(Entry);
	return true;
}

// Walks from this asset up to its farthest ancestor, then lists the keys downwards from there.
// With two keys in the parent and one here, the parent's get ids 0 and 1 and this asset's key gets
// 2. A broken chain is reported and cut, and the keys found so far are still listed.
void UBlackboardData::UpdateKeys(TArray<FString>& OutProblems)
{
	AllKeys.Reset();
	// The parents' keys first, the farthest parent's first of all.
	TArray<UBlackboardData*> Chain;
	FString ParentPath = Parent;
	for (int32 Depth = 0; !ParentPath.IsEmpty(); ++Depth)
	{
		if (Depth >= MaxParentDepth || AssetsBeingRead().Num() >= MaxParentDepth)
		{
			OutProblems.Add(TEXT("the parent chain is deeper than eight (a cycle?); it is cut"));
			break;
		}
		// Tested before the load, because loading a parent that is still being read would start
		// the same read again.
		if (AssetsBeingRead().Contains(ParentPath))
		{
			OutProblems.Add(FString::Printf(TEXT("the parent \"%s\" comes back to this blackboard (a cycle); it is cut"), *ParentPath));
			break;
		}
		UBlackboardData* ParentAsset = Cast<UBlackboardData>(StaticLoadObject(UBlackboardData::StaticClass(), ParentPath));
		// Catches a cycle among assets that are already loaded, whose paths are no longer in
		// AssetsBeingRead.
		if (!ParentAsset || ParentAsset == this || Chain.Contains(ParentAsset))
		{
			OutProblems.Add(FString::Printf(TEXT("the parent \"%s\" gives no blackboard; its keys are missing"), *ParentPath));
			break;
		}
		// Inserting at the front turns the walk's nearest-first order into farthest-first, the
		// order in which ids are given out.
		Chain.Insert(ParentAsset, 0);
		ParentPath = ParentAsset->Parent;
	}
	auto AddEntries = [&](const TArray<FBlackboardEntry>& Entries) {
		for (const FBlackboardEntry& Entry : Entries)
		{
			// GetKeyID sees the entries added so far, so the first key of a name wins. If a parent
			// has "Target" as Object and the child lists "Target" as Vector, the key stays an
			// Object.
			if (Entry.EntryName.IsNone() || GetKeyID(Entry.EntryName) != FBlackboard::InvalidKey)
			{
				OutProblems.Add(FString::Printf(TEXT("key \"%s\" is empty or named twice; it is left out"), *Entry.EntryName.ToString()));
				continue;
			}
			if (AllKeys.Num() >= FBlackboard::MaxKeys)
			{
				OutProblems.Add(TEXT("more keys than a blackboard holds; the rest are left out"));
				return;
			}
			AllKeys.Add(Entry);
		}
	};
	for (UBlackboardData* Ancestor : Chain)
	{
		// Takes the ancestor's own Keys and not its AllKeys: its parents are in Chain themselves,
		// and their keys would be reported as repeated.
		AddEntries(Ancestor->Keys);
	}
	AddEntries(Keys);
}

void UBlackboardData::ReadAssetJson(const FJsonObject& Json, const FString& AssetPath, TArray<FString>& OutProblems)
{
	// The field reader leaves a key whose type it cannot read an Object key; such a key is an
	// authoring error, not a key to hand to trees.
	LoadErrors.Reset();
	// This pass checks only the type names and stores no keys. It goes back to the JSON because a
	// key that fell back to Object can't be told from a real Object key afterwards.
	const TArray<TSharedPtr<FJsonValue>>* Entries = nullptr;
	if (Json.TryGetArrayField(TEXT("Keys"), Entries) && Entries)
	{
		for (int32 Index = 0; Index < Entries->Num(); ++Index)
		{
			const TSharedPtr<FJsonObject>* Entry = nullptr;
			if (!(*Entries)[Index] || !(*Entries)[Index]->TryGetObject(Entry) || !Entry || !*Entry)
			{
				continue;
			}
			FString Name;
			FString TypeName;
			(*Entry)->TryGetStringField(TEXT("EntryName"), Name);
			EBlackboardKeyType Type = EBlackboardKeyType::Object;
			// A missing "KeyType" is an error as well, reported with an empty type name.
			if (!(*Entry)->TryGetStringField(TEXT("KeyType"), TypeName) || !StringToEnum(TypeName, Type))
			{
				LoadErrors.Add(FString::Printf(TEXT("key \"%s\": \"%s\" is no key type"), *Name, *TypeName));
			}
		}
	}
	OutProblems.Append(LoadErrors);
	// The path has to be on the list while UpdateKeys loads the parents, since their reads look
	// for it there. The Pop below removes this same entry, as nested reads take off their own
	// before they return.
	AssetsBeingRead().Add(AssetPath);
	UpdateKeys(OutProblems);
	AssetsBeingRead().Pop();
}

// ---- Values -------------------------------------------------------------------------------------

bool UBlackboardComponent::InitializeBlackboard(UBlackboardData& NewAsset)
{
	// Starts afresh: old values and observers go, because an id may name a different key in the
	// new asset. The key list is a snapshot, so keys added to the asset later don't appear here
	// until the next call.
	Asset = &NewAsset;
	KeyNames.Reset();
	Values.Reset();
	Observers.Reset();
	for (const FBlackboardEntry& Entry : NewAsset.GetAllKeys())
	{
		// KeyNames and Values grow together, in the asset's order, so an id from
		// UBlackboardData::GetKeyID can be used on this component directly.
		KeyNames.Add(Entry.EntryName);
		FValue& Value = Values.AddDefaulted_GetRef();
		Value.Type = Entry.KeyType;
		if (!Entry.BaseClass.IsEmpty())
		{
			// Resolved once here, so that setting a value needs no lookup by name. A null
			// BaseClass accepts an object of any class.
			Value.BaseClass = UClass::FindClass(Entry.BaseClass);
		}
	}
	return true;
}

FBlackboard::FKey UBlackboardComponent::GetKeyID(FName KeyName) const
{
	const int32 Index = KeyName.IsNone() ? INDEX_NONE : KeyNames.Find(KeyName);
	return Index == INDEX_NONE ? FBlackboard::InvalidKey : FBlackboard::FKey(Index);
}

FName UBlackboardComponent::GetKeyName(FBlackboard::FKey KeyID) const
{
	return KeyNames.IsValidIndex(KeyID) ? KeyNames[KeyID] : FName();
}

// The quiet lookup behind the getters: a missing key or one of another type gives null without a
// warning, and the getter then returns its default.
const UBlackboardComponent::FValue* UBlackboardComponent::Find(FName Key, EBlackboardKeyType Type) const
{
	const FBlackboard::FKey ID = GetKeyID(Key);
	return IsValidKey(ID) && Values[ID].Type == Type ? &Values[ID] : nullptr;
}

UBlackboardComponent::FValue* UBlackboardComponent::Access(FName Key, EBlackboardKeyType Type)
{
	const FBlackboard::FKey ID = GetKeyID(Key);
	if (IsValidKey(ID) && Values[ID].Type == Type)
	{
		return &Values[ID];
	}
	// Warned holds names alone, so a missing key and a wrong type under the same name share a
	// single warning. This keeps a write repeated every frame from filling the log.
	if (!Warned.Contains(Key))
	{
		Warned.Add(Key);
		UE_LOG(LogBlackboard, Warning, TEXT("%s: no %s key \"%s\" on blackboard %s"), *GetName(), *StaticEnum<EBlackboardKeyType>()->GetNameStringByValue(int64(Type)),
			*Key.ToString(), Asset.IsValid() ? *Asset->GetName() : TEXT("(none)"));
	}
	return nullptr;
}

bool UBlackboardComponent::SameValue(const FValue& A, const FValue& B)
{
	// Being set is part of the value: storing 0 in an unset Int key is a change, although the key
	// reads 0 before and after.
	if (A.bSet != B.bSet)
	{
		return false;
	}
	// Only A's type is looked at; callers pass two states of one key or two keys whose types they
	// have compared.
	switch (A.Type)
	{
	case EBlackboardKeyType::Object: return A.Object == B.Object;
	case EBlackboardKeyType::Class: return A.Class == B.Class;
	case EBlackboardKeyType::Bool: return A.Bool == B.Bool;
	case EBlackboardKeyType::Int:
	case EBlackboardKeyType::Enum: return A.Int == B.Int;
	case EBlackboardKeyType::Float: return A.Float == B.Float;
	case EBlackboardKeyType::Name: return A.Name == B.Name;
	// Case matters here, so going from "Door" to "door" is announced.
	case EBlackboardKeyType::String: return A.String.Equals(B.String, ESearchCase::CaseSensitive);
	case EBlackboardKeyType::Vector: return A.Vector.X == B.Vector.X && A.Vector.Y == B.Vector.Y && A.Vector.Z == B.Vector.Z;
	case EBlackboardKeyType::Rotator:
		return A.Rotator.Pitch == B.Rotator.Pitch && A.Rotator.Yaw == B.Rotator.Yaw && A.Rotator.Roll == B.Rotator.Roll;
	}
	return false;
}

template <typename FSetter>
void UBlackboardComponent::Change(FName Key, EBlackboardKeyType Type, FSetter&& Setter)
{
	// The lookup warns and gives null for an unknown key or a wrong type, and then the setter
	// never runs.
	FValue* Value = Access(Key, Type);
	if (!Value)
	{
		return;
	}
	// A full copy, so the setter is free to refuse and leave the value alone; that counts as no
	// change. Observers are called after the new value is stored and can read it. Value isn't used
	// after that call, because a handler may rebuild the Values array.
	const FValue Before = *Value;
	Setter(*Value);
	if (!SameValue(Before, *Value))
	{
		NotifyObservers(GetKeyID(Key));
	}
}

UObject* UBlackboardComponent::GetValueAsObject(FName Key) const
{
	const FValue* V = Find(Key, EBlackboardKeyType::Object);
	// Held weakly: the blackboard doesn't keep the object alive, and the key reads null once it is
	// gone. That disappearance alone calls no observer.
	return V ? V->Object.Get() : nullptr;
}
UClass* UBlackboardComponent::GetValueAsClass(FName Key) const
{
	const FValue* V = Find(Key, EBlackboardKeyType::Class);
	return V ? V->Class : nullptr;
}
bool UBlackboardComponent::GetValueAsBool(FName Key) const
{
	const FValue* V = Find(Key, EBlackboardKeyType::Bool);
	return V && V->Bool;
}
int32 UBlackboardComponent::GetValueAsInt(FName Key) const
{
	const FValue* V = Find(Key, EBlackboardKeyType::Int);
	return V ? V->Int : 0;
}
float UBlackboardComponent::GetValueAsFloat(FName Key) const
{
	const FValue* V = Find(Key, EBlackboardKeyType::Float);
	return V ? V->Float : 0.0f;
}
uint8 UBlackboardComponent::GetValueAsEnum(FName Key) const
{
	const FValue* V = Find(Key, EBlackboardKeyType::Enum);
	// Enum keys share the Int field. SetValueAsEnum fills it from a byte, so the cast back loses
	// nothing.
	return V ? uint8(V->Int) : 0;
}
FName UBlackboardComponent::GetValueAsName(FName Key) const
{
	const FValue* V = Find(Key, EBlackboardKeyType::Name);
	return V ? V->Name : FName();
}
FString UBlackboardComponent::GetValueAsString(FName Key) const
{
	const FValue* V = Find(Key, EBlackboardKeyType::String);
	return V ? V->String : FString();
}
FVector UBlackboardComponent::GetValueAsVector(FName Key) const
{
	const FValue* V = Find(Key, EBlackboardKeyType::Vector);
	return V && V->bSet ? V->Vector : FAISystem::InvalidLocation;
}
FRotator UBlackboardComponent::GetValueAsRotator(FName Key) const
{
	const FValue* V = Find(Key, EBlackboardKeyType::Rotator);
	return V && V->bSet ? V->Rotator : FAISystem::InvalidRotation;
}
bool UBlackboardComponent::IsVectorValueSet(FName Key) const
{
	const FValue* V = Find(Key, EBlackboardKeyType::Vector);
	return V && V->bSet && IsSetLocation(V->Vector);
}

bool UBlackboardComponent::IsKeyValueSet(FBlackboard::FKey KeyID) const
{
	if (!IsValidKey(KeyID))
	{
		return false;
	}
	const FValue& V = Values[KeyID];
	// What counts as set depends on the type. An Int key set to 0 is set, while a Bool key holding
	// false, an empty String or a None name is not, even after a call to its setter.
	switch (V.Type)
	{
	case EBlackboardKeyType::Object: return V.Object.IsValid();
	case EBlackboardKeyType::Class: return V.Class != nullptr;
	case EBlackboardKeyType::Bool: return V.Bool;
	case EBlackboardKeyType::Int:
	case EBlackboardKeyType::Enum: return V.bSet;
	case EBlackboardKeyType::Float: return V.bSet;
	case EBlackboardKeyType::Name: return !V.Name.IsNone();
	case EBlackboardKeyType::String: return !V.String.IsEmpty();
	case EBlackboardKeyType::Vector: return V.bSet && IsSetLocation(V.Vector);
	case EBlackboardKeyType::Rotator: return V.bSet;
	}
	return false;
}

void UBlackboardComponent::SetValueAsObject(FName Key, UObject* Value)
{
	Change(Key, EBlackboardKeyType::Object, [&](FValue& V) {
		// A refusal leaves V untouched, so Change finds no difference and calls no observer. Null
		// passes the check, because it empties the key.
		if (Value && V.BaseClass && !Value->IsA(V.BaseClass))
		{
			UE_LOG(LogBlackboard, Warning, TEXT("%s: %s is no %s; key \"%s\" keeps its value"), *GetName(), *Value->GetName(),
				*V.BaseClass->GetName(), *Key.ToString());
			return;
		}
		V.Object = Value;
		V.bSet = Value != nullptr;
	});
}
void UBlackboardComponent::SetValueAsClass(FName Key, UClass* Value)
{
	Change(Key, EBlackboardKeyType::Class, [&](FValue& V) { V.Class = Value; V.bSet = Value != nullptr; });
}
void UBlackboardComponent::SetValueAsBool(FName Key, bool Value)
{
	Change(Key, EBlackboardKeyType::Bool, [&](FValue& V) { V.Bool = Value; V.bSet = true; });
}
void UBlackboardComponent::SetValueAsInt(FName Key, int32 Value)
{
	Change(Key, EBlackboardKeyType::Int, [&](FValue& V) { V.Int = Value; V.bSet = true; });
}
void UBlackboardComponent::SetValueAsFloat(FName Key, float Value)
{
	Change(Key, EBlackboardKeyType::Float, [&](FValue& V) { V.Float = Value; V.bSet = true; });
}
void UBlackboardComponent::SetValueAsEnum(FName Key, uint8 Value)
{
	Change(Key, EBlackboardKeyType::Enum, [&](FValue& V) { V.Int = Value; V.bSet = true; });
}
void UBlackboardComponent::SetValueAsName(FName Key, FName Value)
{
	Change(Key, EBlackboardKeyType::Name, [&](FValue& V) { V.Name = Value; V.bSet = true; });
}
void UBlackboardComponent::SetValueAsString(FName Key, const FString& Value)
{
	Change(Key, EBlackboardKeyType::String, [&](FValue& V) { V.String = Value; V.bSet = true; });
}
void UBlackboardComponent::SetValueAsVector(FName Key, const FVector& Value)
{
	// Storing the invalid location is the same as clearing the key: bSet turns false, and nothing
	// is announced if the key was unset already.
	Change(Key, EBlackboardKeyType::Vector, [&](FValue& V) { V.Vector = Value; V.bSet = IsSetLocation(Value); });
}
void UBlackboardComponent::SetValueAsRotator(FName Key, const FRotator& Value)
{
	Change(Key, EBlackboardKeyType::Rotator, [&](FValue& V) { V.Rotator = Value; V.bSet = true; });
}

void UBlackboardComponent::ClearValue(FName Key)
{
	// An unknown name becomes InvalidKey, which the overload below ignores without a warning.
	ClearValue(GetKeyID(Key));
}

void UBlackboardComponent::ClearValue(FBlackboard::FKey KeyID)
{
	if (!IsValidKey(KeyID))
	{
		return;
	}
	FValue& Value = Values[KeyID];
	const FValue Before = Value;
	FValue Cleared;
	// Type and BaseClass describe the key and not its value, so they have to survive. Everything
	// else returns to the defaults of FValue.
	Cleared.Type = Value.Type;
	Cleared.BaseClass = Value.BaseClass;
	Value = Cleared;
	if (!SameValue(Before, Value))
	{
		NotifyObservers(KeyID);
	}
}

bool UBlackboardComponent::CopyKeyValue(FBlackboard::FKey SourceKeyID, FBlackboard::FKey DestinationID)
{
	if (!IsValidKey(SourceKeyID) || !IsValidKey(DestinationID) || Values[SourceKeyID].Type != Values[DestinationID].Type)
	{
		return false;
	}
	if (SourceKeyID == DestinationID)
	{
		return true;
	}
	const FValue Before = Values[DestinationID];
	UClass* Base = Before.BaseClass;
	// The whole value is copied, bSet included, so copying from an unset key unsets the
	// destination. The destination's own BaseClass is put back on the next line.
	Values[DestinationID] = Values[SourceKeyID];
	Values[DestinationID].BaseClass = Base;
	if (!SameValue(Before, Values[DestinationID]))
	{
		NotifyObservers(DestinationID);
	}
	return true;
}

EBlackboardCompare::Type UBlackboardComponent::CompareKeyValues(EBlackboardKeyType KeyType, FBlackboard::FKey KeyA, FBlackboard::FKey KeyB) const
{
	if (!IsValidKey(KeyA) || !IsValidKey(KeyB) || Values[KeyA].Type != KeyType || Values[KeyB].Type != KeyType)
	{
		// Greater and NotEqual share the value 1, so an invalid key or a wrong type also reads as
		// "not equal".
		return EBlackboardCompare::Greater;
	}
	const FValue& A = Values[KeyA];
	const FValue& B = Values[KeyB];
	// Needs nothing but operator<. The numeric and Bool cases compare plain values and ignore
	// bSet, so an unset Int key equals one set to 0; false is Less than true.
	auto Order = [](auto X, auto Y) { return X < Y ? EBlackboardCompare::Less : (Y < X ? EBlackboardCompare::Greater : EBlackboardCompare::Equal); };
	switch (KeyType)
	{
	case EBlackboardKeyType::Int:
	case EBlackboardKeyType::Enum: return Order(A.Int, B.Int);
	case EBlackboardKeyType::Float: return Order(A.Float, B.Float);
	case EBlackboardKeyType::Bool: return Order(int(A.Bool), int(B.Bool));
	default: return SameValue(A, B) ? EBlackboardCompare::Equal : EBlackboardCompare::Greater;
	}
}

// ---- Observers ----------------------------------------------------------------------------------

FDelegateHandle UBlackboardComponent::RegisterObserver(FBlackboard::FKey KeyID, const UObject* NotifyOwner, FOnBlackboardChangeNotification ObserverDelegate)
{
	if (!IsValidKey(KeyID) || !ObserverDelegate.IsBound())
	{
		return FDelegateHandle();
	}
	// Appending keeps the registration order in which observers are called. An observer added from
	// inside a handler is not called by the walk already running.
	FObserver& Observer = Observers.AddDefaulted_GetRef();
	Observer.Key = KeyID;
	Observer.Owner = NotifyOwner;
	// Remembered apart from the weak pointer, which is null both for an observer without an owner
	// and for one whose owner is gone. Only the second kind is dropped.
	Observer.bHasOwner = NotifyOwner != nullptr;
	Observer.Handle = FDelegateHandle(FDelegateHandle::GenerateNewHandle);
	Observer.Delegate = MoveTemp(ObserverDelegate);
	return Observer.Handle;
}

void UBlackboardComponent::UnregisterObserver(FBlackboard::FKey KeyID, FDelegateHandle ObserverHandle)
{
	for (FObserver& Observer : Observers)
	{
		if (Observer.Key == KeyID && Observer.Handle == ObserverHandle)
		{
			// Marked first, because erasing here would shift the indices under a walk in
			// NotifyObservers. The outermost walk sweeps when it ends.
			Observer.bRemoved = true;
		}
	}
	if (NotifyDepth == 0)
	{
		Observers.RemoveAll([](const FObserver& O) { return O.bRemoved; });
	}
}

void UBlackboardComponent::UnregisterObserversFrom(const UObject* NotifyOwner)
{
	for (FObserver& Observer : Observers)
	{
		// Get(true) also returns an owner already marked for destruction, so an owner can still
		// remove its observers while it is being torn down.
		if (Observer.bHasOwner && Observer.Owner.Get(true) == NotifyOwner)
		{
			Observer.bRemoved = true;
		}
	}
	if (NotifyDepth == 0)
	{
		Observers.RemoveAll([](const FObserver& O) { return O.bRemoved; });
	}
}

void UBlackboardComponent::NotifyObservers(FBlackboard::FKey KeyID)
{
	// A handler may register or remove observers: the list as it stood is walked by index, and
	// removals are swept afterwards. A change made by a handler notifies at once (nested), up to a
	// depth that ends a ping-pong of two observers.
	if (NotifyDepth >= 16)
	{
		// The new value is already stored at this point; only the call to the observers is
		// skipped.
		UE_LOG(LogBlackboard, Warning, TEXT("%s: key \"%s\" changed by its own observers too often; the change is not announced"), *GetName(),
			*GetKeyName(KeyID).ToString());
		return;
	}
	++NotifyDepth;
	const int32 Count = Observers.Num();
	// Count leaves out observers added during the walk. The test against Num covers a handler that
	// empties the list through InitializeBlackboard, and IsValid one that destroys this component.
	for (int32 Index = 0; Index < Count && Index < Observers.Num() && IsValid(this); ++Index)
	{
		if (Observers[Index].Key != KeyID || Observers[Index].bRemoved)
		{
			continue;
		}
		if (Observers[Index].bHasOwner && !Observers[Index].Owner.IsValid())
		{
			Observers[Index].bRemoved = true;
			continue;
		}
		// Copied, because a handler that registers an observer can make the array reallocate while
		// its own delegate is running.
		const FOnBlackboardChangeNotification Delegate = Observers[Index].Delegate;
		const EBlackboardNotificationResult Result = Delegate.IsBound() ? Delegate.Execute(*this, KeyID) : EBlackboardNotificationResult::RemoveObserver;
		if (Result == EBlackboardNotificationResult::RemoveObserver && Index < Observers.Num())
		{
			Observers[Index].bRemoved = true;
		}
	}
	--NotifyDepth;
	if (NotifyDepth == 0)
	{
		Observers.RemoveAll([](const FObserver& O) { return O.bRemoved; });
	}
}
