// Asset paths: from the game's "/Game/..." object paths to files under the content folder.
//
// Accepted forms (the mount point and every folder and file name match ignoring case, so
// "/game/tavik/..." finds "Content/Tavik/..."):
//   /Game/Folder/Name                        package path
//   /Game/Folder/Name.Name                   object path
//   /Game/Folder/Name.Name_C                 class of a blueprint asset
//   WidgetBlueprint'/Game/Folder/Name.Name_C'  the same with its type in front
// "/Game/" is the content folder (FPaths::ProjectContentDir()). A path that could leave that
// folder is refused: ".." or "." pieces, backslashes, NUL bytes, paths not under a known mount
// point, and files whose real location (after symbolic links) lies outside the content folder.
#pragma once

#include "Engine/Core/CoreMinimal.h"

struct FAssetPathParts
{
	// The type before the quoted path ("WidgetBlueprint"), or "".
	FString TypeName;
	// "/Game" (as written in the path).
	FString MountPoint;
	// The package path: "/Game/Folder/Name".
	FString PackagePath;
	// The asset (package) name: "Name".
	FString AssetName;
	// The object name after the '.': "Name" or "Name_C" (the asset name when there is none).
	FString ObjectName;
	// True for "..._C": the class generated from the asset.
	bool bIsClass = false;
	// The folder pieces between the mount point and the asset name.
	TArray<FString> Folders;
};

struct FAssetFileInfo
{
	// The asset's name (the file name without extension), as the file spells it.
	FName AssetName;
	// "/Game/Folder/Name.Name", folders spelled as on disk.
	FString ObjectPath;
	// The file.
	FString Filename;
};

class FAssetPaths
{
public:
	// Splits a path into its parts; false (with a reason) when the form is not accepted.
	static bool Parse(const FString& InPath, FAssetPathParts& OutParts, FString* OutError = nullptr);

	// The file of an asset: the package's file with the given extension (".json", "csv" ...)
	// under the content folder. False when the path is refused or no such file exists.
	static bool ResolveFile(const FString& AssetPath, const FString& Extension, FString& OutFilename, FString* OutError = nullptr);
	// The folder of a folder path ("/Game/Tavik/Table/jsons").
	static bool ResolveFolder(const FString& FolderPath, FString& OutDirectory, FString* OutError = nullptr);

	// The "object library" of a folder: every file with the extension directly in the folder
	// (and in its sub-folders when asked), sorted by object path ignoring case.
	static bool ListAssets(const FString& FolderPath, const FString& Extension, TArray<FAssetFileInfo>& OutAssets,
		bool bRecursive = false, FString* OutError = nullptr);

	// The object path of a package path ("/Game/X/Y" -> "/Game/X/Y.Y").
	static FString ToObjectPath(const FString& PackagePath);
};
