// Settings: the engine's ini configuration (GConfig).
//
// A configuration file is named by its branch: "Engine", "Game", "GameUserSettings", "Input"
// (GEngineIni, GGameIni, GGameUserSettingsIni, GInputIni hold these names; a path or a
// "Default" prefix and ".ini" suffix are ignored). A branch is read on first use from, in rising
// priority:
//   <config>/Default<Branch>.ini   shipped settings (secrets have no value here)
//   <config>/Local<Branch>.ini     the machine's own settings and secrets (never committed)
//   <saved>/Config/<Branch>.ini    values the game saved itself (SetX + Flush)
// On top of those, at every read:
//   the environment variable AW_<BRANCH>_<SECTION>_<KEY>, every character outside A-Z and 0-9
//     written as '_' and letters upper-cased (AW_GAME_SERVER_CIPHERKEY), and above that
//   command-line overrides "-ini:<Branch>:[<Section>]:<Key>=<Value>" (also
//     "-ini:<Branch>:<Section>:<Key>=<Value>", and "-ini:<Section>:<Key>=<Value>" for every branch).
//
// Ini syntax: "[Section]" lines open a section; "Key=Value" sets a key (replacing earlier values
// of it), "+Key=Value" adds a value to the key's list unless present, ".Key=Value" adds it even
// when present, "-Key=Value" removes it, "!Key=" clears the list; lines starting with ';' or '#'
// are comments. A value in double quotes loses the quotes (\" and \\ inside stand for " and \).
// Section and key names compare ignoring case.
#pragma once

#include <mutex>

#include "Engine/Core/CoreMinimal.h"

DECLARE_LOG_CATEGORY_EXTERN(LogConfig, Log, All);

extern FString GEngineIni;
extern FString GGameIni;
extern FString GGameUserSettingsIni;
extern FString GInputIni;

class FConfigCacheIni
{
public:
	FConfigCacheIni() = default;

	static FConfigCacheIni& Get();

	// Reading. Each returns false (leaving the output alone) when the key has no value.
	bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename);
	bool GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename);
	bool GetInt64(const TCHAR* Section, const TCHAR* Key, int64& Value, const FString& Filename);
	bool GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename);
	bool GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename);
	// "True", "Yes", "On" (any case) or a non-zero number are true.
	bool GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename);
	// Every value of the key, in order; the count.
	int32 GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Values, const FString& Filename);
	// The section as "Key=Value" lines; false when the section does not exist.
	bool GetSection(const TCHAR* Section, TArray<FString>& Result, const FString& Filename);
	bool DoesSectionExist(const TCHAR* Section, const FString& Filename);
	void GetSectionNames(const FString& Filename, TArray<FString>& OutSectionNames);

	// Writing: the value takes effect at once and is written to <saved>/Config/<Branch>.ini by
	// Flush. Values that came from the shipped or local files are never written back.
	void SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename);
	void SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename);
	void SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename);
	void SetDouble(const TCHAR* Section, const TCHAR* Key, double Value, const FString& Filename);
	void SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename);
	void SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Values, const FString& Filename);
	bool RemoveKey(const TCHAR* Section, const TCHAR* Key, const FString& Filename);
	// Writes the saved values of the branch (every branch when Filename is empty); false when a
	// file could not be written.
	bool Flush(bool bRemoveFromCache = false, const FString& Filename = FString());

	// Command-line arguments: every "-ini:..." argument becomes an override (others are ignored).
	void SetCommandLineOverrides(const TArray<FString>& Arguments);
	// One override; an empty branch applies to every branch.
	void AddOverride(const FString& Branch, const FString& Section, const FString& Key, const FString& Value);
	void ClearOverrides();

	// Forgets every loaded branch so that the next read loads the files again (after the
	// folders changed, or in tests). Unflushed values are lost.
	void Reset();

	// Loads a branch now (reads load on demand); the branch name for a file name.
	void LoadBranch(const FString& Filename);
	static FString BranchName(const FString& Filename);
	// The environment variable that overrides a key.
	static FString EnvironmentVariableName(const FString& Branch, const FString& Section, const FString& Key);

	// Parses ini text into the sections of a branch (exposed for tools and tests).
	struct FEntry
	{
		FString Key;
		TArray<FString> Values;
	};
	struct FSection
	{
		FString Name;
		TArray<FEntry> Entries;
		FEntry* Find(const FString& Key);
		const FEntry* Find(const FString& Key) const;
	};
	struct FBranch
	{
		TArray<FSection> Sections;
		// The values set by the game (written by Flush).
		TArray<FSection> Saved;
		bool bDirty = false;
		FSection* Find(const FString& Name);
		const FSection* Find(const FString& Name) const;
		FSection& FindOrAdd(const FString& Name);
	};
	static void ParseIniText(const FString& Text, TArray<FSection>& InOutSections);
	static FString WriteIniText(const TArray<FSection>& Sections);

private:
	struct FOverride
	{
		FString Branch;
		FString Section;
		FString Key;
		FString Value;
	};

	FBranch& GetBranchLocked(const FString& Filename);
	// The highest-priority value list of the key, or null.
	bool FindValuesLocked(const FString& Filename, const FString& Section, const FString& Key, TArray<FString>& OutValues);
	void SetValuesLocked(const FString& Filename, const FString& Section, const FString& Key, const TArray<FString>& Values);

	std::recursive_mutex Mutex;
	TMap<FString, FBranch> Branches;
	TArray<FOverride> Overrides;
};

// The configuration of the program (usable from static initialisation on).
#define GConfig (&FConfigCacheIni::Get())
