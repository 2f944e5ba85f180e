// The asset registry: what object assets lie under a content folder, known after a scan. Headless a
// scan reads the folder's JSON object assets (files holding a "Class"; the tables, which hold
// "Rows", are the table loader's and are not listed). Each scan and query writes one
// "AssetRegistry" entry to the engine event log ("ScanPathsSynchronous" or "GetAssetsByPath", the
// path, and for a query the number of assets answered).
//
//     IAssetRegistry& Registry = FModuleManager::LoadModuleChecked<FAssetRegistryModule>("AssetRegistry").Get();
//     Registry.ScanPathsSynchronous({TEXT("/Game/Tavik/")}, false, false);
//     TArray<FAssetData> Assets;
//     Registry.GetAssetsByPath(FName(TEXT("/Game/Tavik/")), Assets, true, false);
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

struct FAssetData
{
	// "/Game/Folder/Name.Name".
	FString ObjectPath;
	// "/Game/Folder".
	FName PackagePath;
	FName AssetName;
	// The class the file names ("NiagaraSystem").
	FName AssetClass;

	bool IsValid() const { return !ObjectPath.IsEmpty(); }
	// The object, loaded synchronously when it is not loaded; null when it cannot be loaded.
	UObject* GetAsset() const;
};

class IAssetRegistry
{
public:
	virtual ~IAssetRegistry() = default;
	// Reads the folders (again only when forced once read). The deny-list flag is accepted and has
	// no effect headless.
	virtual void ScanPathsSynchronous(const TArray<FString>& InPaths, bool bForceRescan = false, bool bIgnoreDenyListScanFilters = false) = 0;
	// The scanned assets of the folder (and of its sub-folders when recursive), by object path.
	// bIncludeOnlyOnDiskAssets is accepted: every asset known headless is on disk.
	virtual bool GetAssetsByPath(FName PackagePath, TArray<FAssetData>& OutAssetData, bool bRecursive = false,
		bool bIncludeOnlyOnDiskAssets = false) const = 0;
	// Forgets every scan (tests that change the content).
	virtual void Reset() = 0;
};

class FAssetRegistryModule
{
public:
	IAssetRegistry& Get();
};

// Engine modules by name; headless every module is built in and loading it gives its one instance.
class FModuleManager
{
public:
	template <typename TModule>
	static TModule& LoadModuleChecked(const FName& ModuleName)
	{
		static TModule Module;
		return Module;
	}
};
