// FPaths: the project's folders and path text helpers.
//
// The project root defaults to the working directory; the program and the tests point it (or any
// single folder) elsewhere. Folder getters return absolute paths with '/' separators and a
// trailing '/':
//   ProjectDir()         <root>/
//   ProjectContentDir()  <root>/Content/     (the "/Game/..." asset root)
//   ProjectConfigDir()   <root>/Config/      (settings shipped with the game)
//   ProjectSavedDir()    <root>/Saved/       (save games, logs, user settings; never shipped)
//   ProjectLogDir()      <saved>/Logs/
//   GeneratedConfigDir() <saved>/Config/     (settings the game writes back)
#pragma once

#include "Engine/Core/CoreMinimal.h"

class FPaths
{
public:
	static FString ProjectDir();
	static FString ProjectContentDir();
	static FString ProjectConfigDir();
	static FString ProjectSavedDir();
	static FString ProjectLogDir();
	static FString GeneratedConfigDir();

	// Setting the project folder moves every folder that was not set on its own.
	static void SetProjectDir(const FString& Dir);
	static void SetProjectContentDir(const FString& Dir);
	static void SetProjectConfigDir(const FString& Dir);
	static void SetProjectSavedDir(const FString& Dir);
	// Back to the working directory and the default layout.
	static void ResetRoots();

	// Joins the parts with single '/' separators; empty parts are skipped.
	template <typename... Parts>
	static FString Combine(const FString& First, const Parts&... Rest)
	{
		FString Result = First;
		(AppendPart(Result, FString(Rest)), ...);
		return Result;
	}

	// "dir/name.ext" -> "ext" (or ".ext"); "" when there is none.
	static FString GetExtension(const FString& Path, bool bIncludeDot = false);
	// "dir/name.ext" -> "name.ext"
	static FString GetCleanFilename(const FString& Path);
	// "dir/name.ext" -> "name" (or "dir/name" when the path is kept)
	static FString GetBaseFilename(const FString& Path, bool bRemovePath = true);
	// "dir/name.ext" -> "dir"
	static FString GetPath(const FString& Path);
	static FString ChangeExtension(const FString& Path, const FString& NewExtension);

	static bool FileExists(const FString& Path);
	static bool DirectoryExists(const FString& Path);
	static bool IsRelative(const FString& Path);

	// Backslashes become '/'.
	static void NormalizeFilename(FString& Path);
	// As NormalizeFilename, without a trailing '/'.
	static void NormalizeDirectoryName(FString& Path);
	// Removes "." and "dir/.." pieces; false when ".." would climb above the start of the path.
	static bool CollapseRelativeDirectories(FString& Path);
	// An absolute, collapsed path (relative paths are taken from the working directory).
	static FString ConvertRelativePathToFull(const FString& Path);
	// True when Path is Dir itself or lies inside it (text comparison of collapsed full paths).
	static bool IsUnderDirectory(const FString& Path, const FString& Dir);

private:
	static void AppendPart(FString& Result, const FString& Part);
};
