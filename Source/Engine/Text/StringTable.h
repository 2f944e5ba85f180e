// String tables: named lists of key -> source string, with per-culture translations.
//
// A table's id is the object path of its asset: "/Game/StringTables/ShortStrings.ShortStrings".
// Its source strings live in the CSV file of that path under the content root
// ("Content/StringTables/ShortStrings.csv", found ignoring case); the translations of a culture in the same path under
// "Content/Localization/<culture>/" ("Content/Localization/ko/StringTables/ShortStrings.csv").
//
// The CSV files have a header row naming the columns "Key" and "SourceString" (other columns, such
// as a comment, are ignored). Fields may be quoted with '"' (a doubled quote inside stands for one)
// and then hold commas and line breaks; inside the strings "\n", "\t", "\r", "\\" and "\"" are
// escapes. Keys are case-sensitive; a later row with the same key replaces the earlier one. A key
// that only a translation file has is not an entry of the table.
//
// The registry is safe to use from any thread.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Text/Text.h"

class FStringTable
{
public:
	explicit FStringTable(FName InTableId) : TableId(InTableId) {}

	FName GetTableId() const { return TableId; }

	// Source strings.
	bool HasEntry(const FString& Key) const;
	bool FindSourceString(const FString& Key, FString& OutSourceString) const;
	void SetSourceString(const FString& Key, const FString& SourceString);
	void RemoveSourceString(const FString& Key);
	void ClearSourceStrings();
	int32 Num() const;
	// Calls Visitor(Key, SourceString) in file order until it returns false.
	void EnumerateSourceStrings(const TFunction<bool(const FString&, const FString&)>& Visitor) const;

	// Translations of one culture ("ko", "zh-Hans").
	void SetTranslation(const FString& Culture, const FString& Key, const FString& Translation);
	bool FindTranslation(const FString& Culture, const FString& Key, FString& OutTranslation) const;
	// Whether the translations of this culture have been looked for already (loaded or known absent).
	bool HasTranslationsFor(const FString& Culture) const;
	void MarkTranslationsLoaded(const FString& Culture);

	// The string an entry shows for the prioritized cultures (most specific first): the first
	// translation found, else the source string. False when the table has no such entry.
	bool FindDisplayString(const FString& Key, const TArray<FString>& PrioritizedCultures, FString& OutDisplayString) const;

	// Reads CSV text (see the file comment) into key/value pairs. Returns false with a message for
	// text that has no usable header or an unterminated quote (the rows before the quote are still
	// given); rows without a key or too short to hold the source string are skipped and counted.
	static bool ParseCsv(const FString& CsvText, TArray<TPair<FString, FString>>& OutRows, FString& OutError,
		int32* OutSkippedRows = nullptr);

private:
	static std::string CultureKey(const FString& Culture);

	FName TableId;
	mutable std::mutex Mutex;
	std::unordered_map<std::string, FString> Source;
	std::vector<std::string> Order;
	// Culture (lower case) -> key -> translation.
	std::unordered_map<std::string, std::unordered_map<std::string, FString>> Translations;
	std::vector<std::string> LoadedCultures;
};

using FStringTablePtr = std::shared_ptr<FStringTable>;
using FStringTableConstPtr = std::shared_ptr<const FStringTable>;

class FStringTableRegistry
{
public:
	static FStringTableRegistry& Get();

	// The text a missing table or entry shows.
	static const FString& MissingEntryText();

	// Registered tables only; loads nothing.
	FStringTableConstPtr FindStringTable(FName TableId) const;
	FStringTablePtr FindMutableStringTable(FName TableId) const;
	// Whether a registered table holds the entry; loads nothing.
	bool HasEntry(FName TableId, const FString& Key) const;

	// The registered table, else loaded from its file now and registered. Null when the file is
	// missing or unreadable (reported once, until the content root changes or Reset).
	FStringTableConstPtr FindOrLoadStringTable(FName TableId);
	// Asks for the table to be loaded, without waiting for anything (here the load is immediate).
	void RequestLoad(FName TableId);

	void RegisterStringTable(FName TableId, FStringTablePtr Table);
	void UnregisterStringTable(FName TableId);
	// Every registered table id, in registration order.
	TArray<FName> GetRegisteredTableIds() const;

	// The string (table, key) shows now in the current culture; the missing-entry text when absent.
	FString ResolveDisplayString(FName TableId, const FString& Key, EStringTableLoadingPolicy LoadingPolicy);

	// Unregisters every table and forgets failed loads (for tests and restarts).
	void Reset();

	// The CSV files of a table id, resolved as asset paths (FAssetPaths: under the content folder,
	// names matching ignoring case): the source file, and the translation file of a culture. False
	// for an id that is not an accepted asset path, that would leave the content folder, or whose
	// file does not exist.
	bool GetSourceFilePath(FName TableId, FString& OutPath) const;
	bool GetTranslationFilePath(FName TableId, const FString& Culture, FString& OutPath) const;

private:
	FStringTableRegistry() = default;

	FStringTablePtr LoadFromFile(FName TableId, const FString& Path);
	void EnsureTranslationsLoaded(const FStringTablePtr& Table, const TArray<FString>& Cultures);

	mutable std::mutex Mutex;
	TMap<FName, FStringTablePtr> Tables;
	TSet<FName> FailedLoads;
	// The content root the failed loads were tried under; another root tries them again.
	FString FailedLoadsRoot;
};
