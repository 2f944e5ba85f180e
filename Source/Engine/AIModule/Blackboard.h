// Blackboards: the typed memory of an AI.
//
// UBlackboardData is an asset listing keys, each with a name and a type; a blackboard may have a
// parent whose keys come first:
//     { "Class": "BlackboardData", "Parent": "/Game/Tavik/AI/BB_Base.BB_Base",
//       "Keys": [ {"EntryName": "Target", "KeyType": "Object"}, {"EntryName": "AttackRange", "KeyType": "Float"} ] }
// Key ids are the keys' places in that order. A key with an empty or repeated name is left out
// with a warning; a parent chain deeper than eight (a cycle) is cut.
//
// UBlackboardComponent holds the values of one AI. Setting a key of another type, or a key that
// does not exist, does nothing (a warning once per key name). A value that really changes notifies
// the key's observers, in registration order; an observer answers whether it keeps observing. An
// unset vector reads as FAISystem::InvalidLocation (every component the largest float); an unset
// object as null. Comparing two keys answers Less, Equal or Greater; for values that have no
// order (objects, vectors, names ...) a mere difference answers Greater.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/ActorComponent.h"
#include "Engine/Framework/AISystem.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Object/DelegateMacros.h"
#include "Engine/Object/Enum.h"
#include "Engine/Object/Object.h"


AW_ENUM(EBlackboardKeyType, uint8,
	Object,
	Class,
	Bool,
	Int,
	Float,
	Enum,
	Name,
	String,
	Vector,
	Rotator)

namespace FBlackboard
{
	using FKey = uint8;
	constexpr FKey InvalidKey = FKey(-1);
	// A blackboard holds at most this many keys (ids fit a byte, the last value means none).
	constexpr int32 MaxKeys = 254;
}

namespace EBlackboardCompare
{
	enum Type : int8
	{
		Less = -1,
		Equal = 0,
		Greater = 1,
		NotEqual = 1,
	};
}

enum class EBlackboardNotificationResult : uint8
{
	RemoveObserver,
	ContinueObserving,
};

class UBlackboardComponent;
DECLARE_DELEGATE_RetVal_TwoParams(EBlackboardNotificationResult, FOnBlackboardChangeNotification, const UBlackboardComponent&, FBlackboard::FKey);

struct FBlackboardEntry
{
	FName EntryName;
	EBlackboardKeyType KeyType = EBlackboardKeyType::Object;
	// Object and class keys: the class their values must be of (empty: any).
	FString BaseClass;
	AW_REFLECT(EntryName, KeyType, BaseClass)
};

class UBlackboardData : public UObject, public IJsonAssetReader
{
	AW_CLASS(UBlackboardData, UObject)

public:
	// The parent's path ("Parent" in the asset).
	FString Parent;
	TArray<FBlackboardEntry> Keys;
	AW_REFLECT(Parent, Keys)

	// Every key, the parent's first; filled when the asset loads (or by UpdateKeys).
	const TArray<FBlackboardEntry>& GetAllKeys() const { return AllKeys; }
	FBlackboard::FKey GetKeyID(FName KeyName) const;
	const FBlackboardEntry* GetKey(FBlackboard::FKey KeyID) const;
	int32 GetNumKeys() const { return AllKeys.Num(); }
	// Adds a key in code (tests, defaults); false when the name is empty or taken.
	bool AddKey(FName Name, EBlackboardKeyType Type);
	// Rebuilds the key list from the parent and the own keys; the problems found.
	void UpdateKeys(TArray<FString>& OutProblems);

	// What the asset's file got wrong while it loaded: keys whose "KeyType" names no key type (they
	// read as Object keys). Trees on such a blackboard do not pass UBehaviorTree::IsValidForUse.
	TArray<FString> LoadErrors;

	void ReadAssetJson(const FJsonObject& Json, const FString& AssetPath, TArray<FString>& OutProblems) override;

private:
	TArray<FBlackboardEntry> AllKeys;
};

// A key chosen by name, resolved against a blackboard.
struct FBlackboardKeySelector
{
	FName SelectedKeyName;
	AW_REFLECT(SelectedKeyName)

	FBlackboard::FKey GetSelectedKeyID() const { return SelectedKeyID; }
	void ResolveSelectedKey(const UBlackboardData& Asset) { SelectedKeyID = Asset.GetKeyID(SelectedKeyName); }
	bool IsSet() const { return SelectedKeyID != FBlackboard::InvalidKey; }

private:
	FBlackboard::FKey SelectedKeyID = FBlackboard::InvalidKey;
};

class UBlackboardComponent : public UActorComponent
{
	AW_CLASS(UBlackboardComponent, UActorComponent)

public:
	bool InitializeBlackboard(UBlackboardData& NewAsset);
	UBlackboardData* GetBlackboardAsset() const { return Asset.Get(); }
	bool HasValidAsset() const { return Asset.IsValid(); }
	FBlackboard::FKey GetKeyID(FName KeyName) const;
	FName GetKeyName(FBlackboard::FKey KeyID) const;
	bool IsValidKey(FBlackboard::FKey KeyID) const { return KeyID < Values.Num(); }
	int32 GetNumKeys() const { return Values.Num(); }

	UObject* GetValueAsObject(FName Key) const;
	UClass* GetValueAsClass(FName Key) const;
	bool GetValueAsBool(FName Key) const;
	int32 GetValueAsInt(FName Key) const;
	float GetValueAsFloat(FName Key) const;
	uint8 GetValueAsEnum(FName Key) const;
	FName GetValueAsName(FName Key) const;
	FString GetValueAsString(FName Key) const;
	FVector GetValueAsVector(FName Key) const;
	FRotator GetValueAsRotator(FName Key) const;
	bool IsVectorValueSet(FName Key) const;
	// True while the key holds a value (an object key: a live object).
	bool IsKeyValueSet(FBlackboard::FKey KeyID) const;

	void SetValueAsObject(FName Key, UObject* Value);
	void SetValueAsClass(FName Key, UClass* Value);
	void SetValueAsBool(FName Key, bool Value);
	void SetValueAsInt(FName Key, int32 Value);
	void SetValueAsFloat(FName Key, float Value);
	void SetValueAsEnum(FName Key, uint8 Value);
	void SetValueAsName(FName Key, FName Value);
	void SetValueAsString(FName Key, const FString& Value);
	void SetValueAsVector(FName Key, const FVector& Value);
	void SetValueAsRotator(FName Key, const FRotator& Value);
	// Back to the type's unset value.
	void ClearValue(FName Key);
	void ClearValue(FBlackboard::FKey KeyID);
	// Copies a value between two keys of the same type; false otherwise.
	bool CopyKeyValue(FBlackboard::FKey SourceKeyID, FBlackboard::FKey DestinationID);
	// Two keys of the same type; Greater for keys of different types.
	EBlackboardCompare::Type CompareKeyValues(EBlackboardKeyType KeyType, FBlackboard::FKey KeyA, FBlackboard::FKey KeyB) const;

	// Observers. The handle identifies the registration for UnregisterObserver.
	FDelegateHandle RegisterObserver(FBlackboard::FKey KeyID, const UObject* NotifyOwner, FOnBlackboardChangeNotification ObserverDelegate);
	void UnregisterObserver(FBlackboard::FKey KeyID, FDelegateHandle ObserverHandle);
	void UnregisterObserversFrom(const UObject* NotifyOwner);

private:
	struct FValue
	{
		EBlackboardKeyType Type = EBlackboardKeyType::Object;
		bool bSet = false;
		bool Bool = false;
		int32 Int = 0;
		float Float = 0.0f;
		FName Name;
		FString String;
		FVector Vector = FAISystem::InvalidLocation;
		FRotator Rotator = FAISystem::InvalidRotation;
		TWeakObjectPtr<UObject> Object;
		UClass* Class = nullptr;
		UClass* BaseClass = nullptr;
	};
	struct FObserver
	{
		FBlackboard::FKey Key = FBlackboard::InvalidKey;
		TWeakObjectPtr<UObject> Owner;
		bool bHasOwner = false;
		FDelegateHandle Handle;
		FOnBlackboardChangeNotification Delegate;
		bool bRemoved = false;
	};

	// The value of the key when it exists and has the type; null (with a warning once) otherwise.
	FValue* Access(FName Key, EBlackboardKeyType Type);
	const FValue* Find(FName Key, EBlackboardKeyType Type) const;
	static bool SameValue(const FValue& A, const FValue& B);
	void NotifyObservers(FBlackboard::FKey KeyID);
	template <typename FSetter>
	void Change(FName Key, EBlackboardKeyType Type, FSetter&& Setter);

	TWeakObjectPtr<UBlackboardData> Asset;
	TArray<FName> KeyNames;
	TArray<FValue> Values;
	TArray<FObserver> Observers;
	TSet<FName> Warned;
	int32 NotifyDepth = 0;
};
