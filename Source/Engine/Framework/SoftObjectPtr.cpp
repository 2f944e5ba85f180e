/*
 * Turns the text path of an object asset into a live object. A path is parsed, checked and reduced
 * to a key; the key is looked up in a table shared by the whole process, and a load that finds
 * nothing there reads the asset's JSON file, builds the object and enters it. Finds stop at the
 * table. A second table with the same keys keeps the path as first spelled, which lets an object
 * be traced back to its path. The soft path methods at the end go through the same find and load
 * functions.
 */
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Framework/AssetLoadStats.h"

#include "Engine/Config/AssetPaths.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Json/JsonObjectConverter.h"
#include "Engine/Json/JsonSerializer.h"
// Asset classes no engine code names: included here so that their assets load.
#include "Engine/Framework/StaticMesh.h"

DEFINE_LOG_CATEGORY(LogUObjectGlobals);

namespace
{
	// An object asset is a handful of fields; a file far larger than that is not one.
	constexpr int64 MaxObjectAssetBytes = 1 << 20;

	// Loaded assets by content folder and normalised package path, so that a test that points the
	// content folder elsewhere never sees another folder's objects.
	TMap<FString, TWeakObjectPtr<UObject>>& LoadedAssets()
	{
		static TMap<FString, TWeakObjectPtr<UObject>> Assets;
		return Assets;
	}

	// What ParseObjectPath asks of a parsed path.
	bool CheckObjectParts(const FString& ObjectPath, const FAssetPathParts& OutParts, FString& OutKey, FString& OutError)
	{
		if (OutParts.bIsClass)
		{
			OutError = FString::Printf(TEXT("\"%s\" names a class, not an object asset"), *ObjectPath);
			return false;
		}
		// An asset holds one object, named after the asset.
		if (!OutParts.ObjectName.Equals(OutParts.AssetName, ESearchCase::IgnoreCase))
		{
			// Case is ignored, so "/Game/X/T_Hero.t_hero" passes while "/Game/X/T_Hero.Other" is
			// refused here.
			OutError = FString::Printf(TEXT("\"%s\" names the object %s, but the asset holds only %s"), *ObjectPath,
				*OutParts.ObjectName, *OutParts.AssetName);
			return false;
		}
		// Lower case makes spellings that differ only in case share one entry, so they yield one
		// object instead of two.
		OutKey = FPaths::ProjectContentDir() + TEXT("|") + OutParts.PackagePath.ToLower();
		return true;
	}

	bool ParseObjectPath(const FString& ObjectPath, FAssetPathParts& OutParts, FString& OutKey, FString& OutError)
	{
		return FAssetPaths::Parse(ObjectPath, OutParts, &OutError) && CheckObjectParts(ObjectPath, OutParts, OutKey, OutError);
	}

	// The path each loaded asset was first asked for, by the same keys.
	TMap<FString, FString>& LoadedPaths()
	{
		static TMap<FString, FString> Paths;
		return Paths;
	}

	UObject* FindLoaded(const FString& Key)
	{
		const TWeakObjectPtr<UObject>* Found = LoadedAssets().Find(Key);
		// Null covers both a key never entered and an object that has died since; either way the
		// loader reads the file again and its Add replaces the dead entry.
		return Found ? Found->Get() : nullptr;
	}

	// Reads the asset's file into a new object; null with the reason when it gives none.
	UObject* LoadAsset(const FString& ObjectPath, const FAssetPathParts& Parts, FString& OutError)
	{
		TSharedPtr<FJsonObject> Json;
		if (!AwObjectAssets::ReadAssetJson(ObjectPath, Json, OutError))
		{
			return nullptr;
		}
		FString ClassName;
		if (!Json->TryGetStringField(TEXT("Class"), ClassName) || ClassName.IsEmpty())
		{
			OutError = FString::Printf(TEXT("%s names no class (\"Class\")"), *ObjectPath);
			return nullptr;
		}
		UClass* Class = UClass::FindClass(ClassName);
		if (!Class || Class->IsAbstract())
		{
			OutError = FString::Printf(TEXT("%s names the class \"%s\", which is %s"), *ObjectPath, *ClassName,
				Class ? TEXT("abstract") : TEXT("not known"));
			return nullptr;
		}
		// The order from here on matters: class defaults first, then the reflected fields, then
		// the object's own reader, then PostLoad, which can therefore rely on everything the file
		// gave.
		UObject* Object = NewObject<UObject>(GetTransientPackage(), Class, FName(Parts.AssetName));
		// Assets stay loaded for the whole run.
		Object->SetFlags(RF_Standalone);
		FJsonReadReport Report;
		FJsonObjectConverter::JsonObjectToObject(*Json, Object, &Report);
		for (const FString& Problem : Report.Problems)
		{
			UE_LOG(LogUObjectGlobals, Warning, TEXT("%s: field %s; the field keeps its default"), *ObjectPath, *Problem);
		}
		// The cast gives null for a class that does not implement the reader; such an object is
		// complete with its reflected fields.
		if (IJsonAssetReader* Reader = dynamic_cast<IJsonAssetReader*>(Object))
		{
			TArray<FString> Problems;
			Reader->ReadAssetJson(*Json, ObjectPath, Problems);
			for (const FString& Problem : Problems)
			{
				UE_LOG(LogUObjectGlobals, Warning, TEXT("%s: %s"), *ObjectPath, *Problem);
			}
		}
		Object->PostLoad();
		return Object;
	}
}

UObject* StaticFindObject(UClass* Class, const FString& ObjectPath)
{
	FAssetPathParts Parts;
	FString Key;
	FString Error;
	if (!ParseObjectPath(ObjectPath, Parts, Key, Error))
	{
		// A path that does not parse is simply not found: the reason is dropped, with no warning
		// and no failed load counted.
		return nullptr;
	}
	UObject* Object = FindLoaded(Key);
	return Object && (!Class || Object->IsA(Class)) ? Object : nullptr;
}

namespace
{
	// Grows by one for each load request that ends in null past the parser, including a malformed
	// path or an object of the wrong class. UnloadAll leaves it as it is.
	int32 FailedLoads = 0;
}

int32 AwObjectAssets::GetFailedLoadCount() { return FailedLoads; }

namespace
{
	// StaticLoadObject once the path is parsed (Parts null: it did not parse, Error says why).
	UObject* LoadObjectOfParts(UClass* Class, const FString& ObjectPath, const FAssetPathParts* Parts, FString& Error)
	{
		FString Key;
		UObject* Object = nullptr;
		// With Parts null the check is skipped, and Error still holds the parser's reason for the
		// warning below.
		if (Parts && CheckObjectParts(ObjectPath, *Parts, Key, Error))
		{
			Object = FindLoaded(Key);
			if (!Object)
			{
				Object = LoadAsset(ObjectPath, *Parts, Error);
				// Only a success is entered, so a failed asset is read, warned about and counted
				// again at the next request.
				if (Object)
				{
					LoadedAssets().Add(Key, Object);
					LoadedPaths().Add(Key, ObjectPath);
				}
			}
		}
		if (!Object)
		{
			++FailedLoads;
			UE_LOG(LogUObjectGlobals, Warning, TEXT("Failed to load %s \"%s\": %s"), Class ? *Class->GetName() : TEXT("object"),
				*ObjectPath, *Error);
			return nullptr;
		}
		// The object stays in the table despite the mismatch, so a later request with a fitting
		// class gets it without reading the file.
		if (Class && !Object->IsA(Class))
		{
			++FailedLoads;
			UE_LOG(LogUObjectGlobals, Warning, TEXT("Failed to load %s \"%s\": the asset is a %s"), *Class->GetName(), *ObjectPath,
				*Object->GetClass()->GetName());
			return nullptr;
		}
		return Object;
	}
}

UObject* StaticLoadObject(UClass* Class, const FString& ObjectPath)
{
	FAssetPathParts Parts;
	FString Error;
	const bool bParsed = FAssetPaths::Parse(ObjectPath, Parts, &Error);
	// A failed parse is passed on too, so that it is counted and logged in the same place as the
	// other failures.
	return LoadObjectOfParts(Class, ObjectPath, bParsed ? &Parts : nullptr, Error);
}

UObject* AwObjectAssets::LoadParsedObject(UClass* Class, const FString& ObjectPath, const FAssetPathParts& Parts)
{
	FString Error;
	// Parts gives the key and the object's name, while ObjectPath is used to read the file and is
	// remembered; the two must describe the same asset.
	return LoadObjectOfParts(Class, ObjectPath, &Parts, Error);
}

bool AwObjectAssets::ReadAssetJson(const FString& AssetPath, TSharedPtr<FJsonObject>& OutJson, FString& OutError)
{
	FString Filename;
	if (!FAssetPaths::ResolveFile(AssetPath, TEXT(".json"), Filename, &OutError))
	{
		return false;
	}
	const int64 Size = IFileManager::Get().FileSize(Filename);
	// Checked before reading, so an oversized file is not pulled into memory. Exactly 1048576
	// bytes still pass.
	if (Size > MaxObjectAssetBytes)
	{
		OutError = FString::Printf(TEXT("%s is %lld bytes, more than an object asset may hold"), *Filename, (long long)Size);
		return false;
	}
	FString Text;
	if (!FFileHelper::LoadFileToString(Text, Filename))
	{
		OutError = FString::Printf(TEXT("%s cannot be read"), *Filename);
		return false;
	}
	FString ParseError;
	// The second test makes true a promise that OutJson is not null; callers dereference it
	// without checking.
	if (!FJsonSerializer::DeserializeObject(Text, OutJson, &ParseError) || !OutJson)
	{
		OutError = FString::Printf(TEXT("%s is not a JSON object (%s)"), *Filename, *ParseError);
		return false;
	}
	return true;
}

FString AwObjectAssets::FindObjectPath(const UObject* Object)
{
	if (!Object)
	{
		return FString();
	}
	for (const auto& Entry : LoadedAssets())
	{
		// A dead entry answers null and so cannot match, since Object is not null here.
		if (Entry.Value.Get() == Object)
		{
			const FString* Path = LoadedPaths().Find(Entry.Key);
			return Path ? *Path : FString();
		}
	}
	return FString();
}

void AwObjectAssets::UnloadAll()
{
	for (TPair<FString, TWeakObjectPtr<UObject>>& Pair : LoadedAssets())
	{
		if (UObject* Object = Pair.Value.Get())
		{
			// Must come before the tables are emptied: they are the only list of the loaded
			// objects kept here.
			Object->MarkAsGarbage();
		}
	}
	LoadedAssets().Empty();
	LoadedPaths().Empty();
}

FString FSoftObjectPath::GetAssetName() const
{
	FAssetPathParts Parts;
	return !IsNull() && FAssetPaths::Parse(Path, Parts) ? Parts.AssetName : FString();
}

UObject* FSoftObjectPath::ResolveObject() const
{
	return IsNull() ? nullptr : StaticFindObject(nullptr, Path);
}

UObject* FSoftObjectPath::TryLoad() const
{
	// An empty path is no failure: it gives null without a warning and without raising the failed
	// load count.
	return IsNull() ? nullptr : StaticLoadObject(nullptr, Path);
}
