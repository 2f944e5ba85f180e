// Object assets and soft references to them.
//
// An object asset is a small JSON file under the content folder holding one object: its class by
// name and its reflected fields by field name.
//
//     Content/Tavik/UI/Portrait/T_Hero.json
//     { "Class": "PaperSprite", "SourceTexture": "/Game/Tavik/UI/Portrait/Tex_Hero.Tex_Hero",
//       "SourceUV": {"X": 0, "Y": 0}, "SourceDimension": {"X": 128, "Y": 128} }
//
// "/Game/Tavik/UI/Portrait/T_Hero.T_Hero" (or the package path "/Game/Tavik/UI/Portrait/T_Hero")
// names it. Loading creates the object once, names it after the asset and keeps it for the whole run,
// like an engine asset: later loads and finds answer with the same object. A path that leaves the
// content folder, a missing or unreadable file, an unknown or abstract class, or an object of
// another class than asked for gives null with a warning; a field that does not fit is reported and
// keeps its default.
//
// FSoftObjectPath is such a path as text; TSoftObjectPtr<T> is a path with a weak memory of the
// object it last resolved to. Neither loads anything until asked (LoadSynchronous).
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

DECLARE_LOG_CATEGORY_EXTERN(LogUObjectGlobals, Log, All);

// The loaded object asset of the path when it is of Class (or derived) and not garbage; null when
// it was never loaded (nothing is read from disk).
UObject* StaticFindObject(UClass* Class, const FString& ObjectPath);
// The object asset of the path, loaded synchronously when it is not loaded yet; null (with a
// warning) when it cannot be loaded or is not of Class.
UObject* StaticLoadObject(UClass* Class, const FString& ObjectPath);

template <typename T>
T* FindObject(const FString& ObjectPath)
{
	return static_cast<T*>(StaticFindObject(T::StaticClass(), ObjectPath));
}

template <typename T>
T* LoadObject(UObject* Outer, const TCHAR* ObjectPath)
{
	return static_cast<T*>(StaticLoadObject(T::StaticClass(), FString(ObjectPath)));
}

class FJsonObject;

// An object asset whose file holds more than its reflected fields (lists of sub-objects of classes
// named in the file, say) reads the rest itself: once the fields are filled, the loader hands it
// the whole JSON object. Problems it reports are logged as warnings naming the asset; the object
// still loads with what could be read.
class IJsonAssetReader
{
public:
	virtual ~IJsonAssetReader() = default;
	virtual void ReadAssetJson(const FJsonObject& Json, const FString& AssetPath, TArray<FString>& OutProblems) = 0;
};

struct FAssetPathParts;

namespace AwObjectAssets
{
	// Forgets every loaded object asset and destroys those still alive (tests that change the
	// content).
	void UnloadAll();
	// The JSON object of an asset's file under the content folder (at most 1 MiB); false with the
	// reason when the path resolves to no readable JSON object. Loaders of other asset kinds read
	// their files through it too.
	bool ReadAssetJson(const FString& AssetPath, TSharedPtr<FJsonObject>& OutJson, FString& OutError);
	// The path a loaded object asset was loaded by; empty for an object that is no loaded asset.
	FString FindObjectPath(const UObject* Object);
	// StaticLoadObject for a path its caller has parsed already: Parts is what FAssetPaths::Parse
	// gave for ObjectPath.
	UObject* LoadParsedObject(UClass* Class, const FString& ObjectPath, const FAssetPathParts& Parts);
}

// The path of an object asset, as written.
struct FSoftObjectPath
{
	FSoftObjectPath() = default;
	explicit FSoftObjectPath(const FString& InPath) : Path(InPath) {}

	bool IsNull() const { return Path.IsEmpty(); }
	bool IsValid() const { return !IsNull(); }
	const FString& ToString() const { return Path; }
	// The asset's name ("T_Hero" of "/Game/X/T_Hero.T_Hero"); empty for a null or malformed path.
	FString GetAssetName() const;
	void Reset() { Path.Empty(); }

	// The loaded object of the path, or null; never loads.
	UObject* ResolveObject() const;
	// Loads the object synchronously when it is not loaded; null when it cannot be loaded.
	UObject* TryLoad() const;

	bool operator==(const FSoftObjectPath& Other) const { return Path.Equals(Other.Path, ESearchCase::IgnoreCase); }

private:
	FString Path;
};

// A reference to an object asset of class T by its path. Get() answers the object while it is
// loaded; LoadSynchronous() loads it first when needed. The reference remembers the object it found
// weakly, so asking again costs a pointer check.
template <typename T>
class TSoftObjectPtr
{
public:
	TSoftObjectPtr() = default;
	explicit TSoftObjectPtr(const FSoftObjectPath& InPath) : Path(InPath) {}
	explicit TSoftObjectPtr(const FString& InPath) : Path(InPath) {}
	// A reference to a loaded object asset (by the path it was loaded by; null for other objects).
	explicit TSoftObjectPtr(const T* Object) : Path(AwObjectAssets::FindObjectPath(Object))
	{
		if (!Path.IsNull())
		{
			Cached = const_cast<T*>(Object);
		}
	}

	// The object while it is loaded (never loads); null otherwise.
	T* Get() const { return Resolve<&StaticFindObject>(); }

	// The object, loaded synchronously when it is not loaded yet; null when the path is empty or
	// gives no object of class T.
	T* LoadSynchronous() const { return Resolve<&StaticLoadObject>(); }

	bool IsNull() const { return Path.IsNull(); }
	// True while the object is loaded.
	bool IsValid() const { return Get() != nullptr; }
	// True for a path whose object is not loaded.
	bool IsPending() const { return !IsNull() && !IsValid(); }
	const FSoftObjectPath& ToSoftObjectPath() const { return Path; }
	const FString& ToString() const { return Path.ToString(); }
	FString GetAssetName() const { return Path.GetAssetName(); }
	void Reset()
	{
		Path.Reset();
		Cached.Reset();
	}

	explicit operator bool() const { return IsValid(); }
	bool operator==(const TSoftObjectPtr& Other) const { return Path == Other.Path; }

private:
	// The remembered object while it lives, else what Lookup answers for the path (remembered).
	template <UObject* (*Lookup)(UClass*, const FString&)>
	T* Resolve() const
	{
		if (T* Live = Cached.Get())
		{
			return Live;
		}
		if (Path.IsNull())
		{
			return nullptr;
		}
		T* Found = Cast<T>(Lookup(T::StaticClass(), Path.ToString()));
		Cached = Found;
		return Found;
	}

	FSoftObjectPath Path;
	mutable TWeakObjectPtr<T> Cached;
};

// Designer fields and rows hold soft references as their path text.
template <typename T>
struct TReflectAsText<TSoftObjectPtr<T>> : std::true_type
{
	static FString ToText(const TSoftObjectPtr<T>& V) { return V.ToString(); }
	static bool FromText(TSoftObjectPtr<T>& V, const FString& S)
	{
		V = TSoftObjectPtr<T>(S);
		return true;
	}
};
