/*
 * Builds an in-memory index of object assets from their JSON files and answers folder queries from
 * that index alone. A scan lists a folder's files, and AddFile turns each one that qualifies into
 * an entry keyed by object path. A folder must therefore be scanned before a query can find its
 * assets. The objects themselves are loaded only through FAssetData::GetAsset.
 */
#include "Engine/Framework/AssetRegistry.h"

#include "Engine/Config/AssetPaths.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Platform/EngineEventLog.h"

DEFINE_LOG_CATEGORY_STATIC(LogAssetRegistry, Log, All);

namespace
{
	// Gives a folder one spelling, so "/Game/Tavik/" and "/Game/Tavik" compare equal. The length
	// test keeps a lone "/" from becoming empty.
	FString TrimFolder(const FString& Path)
	{
		FString Folder = Path.TrimStartAndEnd();
		while (Folder.Len() > 1 && Folder.EndsWith(TEXT("/")))
		{
			Folder = Folder.LeftChop(1);
		}
		return Folder;
	}

	class FHeadlessAssetRegistry : public IAssetRegistry
	{
	public:
		void ScanPathsSynchronous(const TArray<FString>& InPaths, bool bForceRescan, bool bIgnoreDenyListScanFilters) override
		{
			for (const FString& InPath : InPaths)
			{
				const FString Folder = TrimFolder(InPath);
				FEngineEventLog::Get().Add(TEXT("AssetRegistry"), TEXT("ScanPathsSynchronous"), Folder);
				if (Scanned.Contains(Folder.ToLower()) && !bForceRescan)
				{
					continue;
				}
				Scanned.Add(Folder.ToLower());
				TArray<FAssetFileInfo> Files;
				FString Error;
				if (!FAssetPaths::ListAssets(Folder, TEXT(".json"), Files, true, &Error))
				{
					UE_LOG(LogAssetRegistry, Warning, TEXT("Scan of %s: %s"), *Folder, *Error);
					continue;
				}
				for (const FAssetFileInfo& File : Files)
				{
					AddFile(File);
				}
			}
		}

		// Appends to OutAssetData without clearing it, and returns true even when nothing matched.
		bool GetAssetsByPath(FName PackagePath, TArray<FAssetData>& OutAssetData, bool bRecursive, bool bIncludeOnlyOnDiskAssets) const override
		{
			const FString Folder = TrimFolder(PackagePath.ToString());
			int32 Found = 0;
			for (const auto& Entry : Assets)
			{
				const FString AssetFolder = Entry.Value.PackagePath.ToString();
				// The added slash keeps a recursive query for "/Game/Tavik" from also taking in
				// "/Game/Tavik2".
				const bool bIn = AssetFolder.Equals(Folder, ESearchCase::IgnoreCase) ||
					(bRecursive && AssetFolder.StartsWith(Folder + TEXT("/"), ESearchCase::IgnoreCase));
				if (bIn)
				{
					OutAssetData.Add(Entry.Value);
					++Found;
				}
			}
			FEngineEventLog::Get().Add(TEXT("AssetRegistry"), TEXT("GetAssetsByPath"), FString::Printf(TEXT("%s %d"), *Folder, Found));
			return true;
		}

		void Reset() override
		{
			// Both go together: were Scanned kept, an unforced scan would skip the folder and
			// leave the index empty.
			Scanned.Empty();
			Assets.Empty();
		}

	private:
		void AddFile(const FAssetFileInfo& File)
		{
			FString Text;
			TSharedPtr<FJsonObject> Root;
			// An unreadable or malformed file is left out without a log entry.
			if (!FFileHelper::LoadFileToString(Text, File.Filename) || !FJsonSerializer::DeserializeObject(Text, Root) || !Root)
			{
				return;
			}
			FString ClassName;
			if (!Root->TryGetStringField(TEXT("Class"), ClassName) || ClassName.IsEmpty() || Root->HasField(TEXT("Rows")))
			{
				return;
			}
			FAssetData Data;
			Data.ObjectPath = File.ObjectPath;
			FString Package, Object;
			// Splitting from the end, "/Game/Tavik/Hero.Hero" gives Package "/Game/Tavik/Hero",
			// and the next split gives Folder "/Game/Tavik".
			File.ObjectPath.Split(TEXT("."), &Package, &Object, ESearchCase::CaseSensitive, ESearchDir::FromEnd);
			FString Folder, Name;
			Package.Split(TEXT("/"), &Folder, &Name, ESearchCase::CaseSensitive, ESearchDir::FromEnd);
			Data.PackagePath = FName(*Folder);
			Data.AssetName = File.AssetName;
			Data.AssetClass = FName(*ClassName);
			Assets.Add(File.ObjectPath.ToLower(), Data);
		}

		TSet<FString> Scanned;
		// By object path (lower case), in scan order.
		TMap<FString, FAssetData> Assets;
	};
}

UObject* FAssetData::GetAsset() const
{
	return ObjectPath.IsEmpty() ? nullptr : StaticLoadObject(UObject::StaticClass(), ObjectPath);
}

IAssetRegistry& FAssetRegistryModule::Get()
{
	static FHeadlessAssetRegistry Registry;
	return Registry;
}
