// UQVTableBase: the base of every game data table, its row base and the JSON column readers.
//
// A table is authored as JSON, one object per row, and imported into the table's row maps:
// InitLoad() once, LoadTableElement() once per row object in file order, EndLoad() once, then
// CheckData(). After that PostLoad() runs ReloadData(), which rebuilds what the table derives from
// its rows (lists by kind, pointer lists). FTableAssetLoader (TableAssetLoader.h) does this for every
// table file under the content folder; the table manager binds the results by name.
//
// Column conventions: "n" columns are numbers read as int32, "f" columns numbers read as float, "b"
// columns flags, "sz" columns text (names through GetName2, enumerations through GetEnum), lists are
// one text cell joined with "#", big amounts are decimal text that may use E-notation ("1.5E3"), and
// numbered column groups carry a two-digit index ("StatType01" .. "StatType04").
//
// The readers never fail: a missing cell reads as empty text or 0, as the engine's JSON object gives
// it. During an import a cell that cannot be read as its column says (a word in a number column, an
// unknown enumerator name, a list of the wrong shape) is reported with the file, the row and the
// column, and the reader gives its default; the import goes on.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Object/Enum.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

DECLARE_LOG_CATEGORY_EXTERN(LogTable, Log, All);

// The empty base of the rows of the JSON tables.
struct FRowBase
{
};

// One item and an amount: the cost and reward pair of many rows.
struct FUpgradeNeedItem
{
	int32 ItemID = 0;
	int64 Count = 0;

	FUpgradeNeedItem() = default;
	FUpgradeNeedItem(int32 InItemID, int64 InCount) : ItemID(InItemID), Count(InCount) {}

	bool operator==(const FUpgradeNeedItem& Other) const { return ItemID == Other.ItemID && Count == Other.Count; }

	AW_REFLECT(ItemID, Count)
};

// What the import of one table file found: the rows it read and every problem it reported.
struct FTableImportReport
{
	// The file as messages name it ("Tavik/Table/jsons/missionpasses.json").
	FString File;
	// Row objects handed to the table.
	int32 NumRows = 0;
	// Entries of the row list that were not objects and were skipped.
	int32 NumSkippedRows = 0;
	TArray<FString> Errors;
	TArray<FString> Warnings;

	bool HasProblems() const { return Errors.Num() > 0 || Warnings.Num() > 0; }
	// True when some error or warning contains Text.
	bool Mentions(const FString& Text) const;
};

class UQVTableBase : public UObject
{
	AW_CLASS(UQVTableBase, UObject)

public:
	// The table itself (the engine's asset-user-data interface asks for it).
	virtual UObject* _getUObject() const;

	// The row of an identifier, or null. Each caller reads the pointer as the row type of the table
	// it asked; a table overrides the form its users call.
	virtual void* Find(int32 ID);
	virtual const void* Find(int32 ID) const;

	// The import steps (see the file comment).
	virtual void InitLoad();
	virtual void LoadTableElement(const TSharedPtr<FJsonObject>* Row);
	// Rebuilds the data the table derives from its rows; runs after every load.
	virtual void ReloadData();
	// Validates the rows; true means valid.
	virtual bool CheckData();
	// Whether the import reports what it finds wrong in the rows; a table whose rows are taken as
	// they come answers false, and its import's findings go to the verbose log only.
	virtual bool ReportsImportProblems() const { return true; }
	virtual void EndLoad();

	void PostLoad() override;

	// A serial that moves on with every change to loaded table rows: each import of a table, each
	// rebuild of a table's derived data, each binding of the table manager's slots, and every writer
	// that edits loaded rows in place (which calls NoteRowsChanged). An answer worked out from rows
	// and kept keeps the serial it was worked out at, and is good while the serial is unchanged.
	static uint64 GetRowsSerial();
	static void NoteRowsChanged();

	// How many rows the table holds (for the start-up report). The base gives the number of row
	// objects its import read.
	virtual int32 GetNumRows() const { return ImportedRowCount; }
	void SetImportedRowCount(int32 Count) { ImportedRowCount = Count; }

	// ---- Column readers --------------------------------------------------------------------------

	// The text cell in lower case, as a name; empty text gives NAME_None.
	static FName GetName2(const FJsonObject* Row, const FString& Key);
	// The text cell as a text shown as written.
	static FText GetText(const FJsonObject* Row, const FString& Key);
	// The number cell truncated toward zero; true when greater than 0.
	static bool GetBool(const FJsonObject* Row, const FString& Key);
	// The text cell (E-notation allowed) as a signed 64-bit integer.
	static int64 GetInt64(const FJsonObject* Row, const FString& Key);
	// The text cell with E-notation expanded to decimal digits, for FBigInteger columns.
	static FString GetStringParseMultiplier(const FJsonObject* Row, const FString& Key);
	// The text cell split at "#" (empty pieces dropped), each piece read as a base-10 integer (a
	// piece without leading digits gives 0). No E-notation.
	static TArray<int32> GetIntSplit(const FJsonObject* Row, const FString& Key);
	static TArray<int64> GetInt64Split(const FJsonObject* Row, const FString& Key);
	// The text cell split at "#", empty pieces dropped.
	static TArray<FString> GetStringSplit(const FJsonObject* Row, const FString& Key);
	// Whether an enumerator name that the enumeration lacks is reported with its cell.
	enum class EUnknownEnumName : uint8
	{
		Report,
		Quiet,
	};

	// The enumerator of the enumeration named EnumName whose name the text cell holds (ignoring case;
	// "EKind::Value" is accepted too), cut to 8 bits; 0 for a null row, a missing cell or an unknown
	// name (reported unless the table reads its names quietly).
	template <typename E>
	static E GetEnum(const FJsonObject* Row, const FString& EnumName, const FString& Key,
		EUnknownEnumName Unknown = EUnknownEnumName::Report)
	{
		if (!Row)
		{
			return E(0);
		}
		return E(ReadEnumCell(Row, StaticEnum<E>(), EnumName, Key, Unknown));
	}

	// The plain cell readers the prefixes stand for, shared by every table.
	// "n" columns: the number truncated toward zero; values beyond the int32 range are clamped.
	static int32 GetInt(const FJsonObject* Row, const FString& Key);
	// "f" columns: the number as float.
	static float GetFloat(const FJsonObject* Row, const FString& Key);
	// A number column read as a 64-bit integer with the engine's number conversion.
	static int64 GetNumberInt64(const FJsonObject* Row, const FString& Key);
	// "sz" columns: the text as written (a number cell gives its digits).
	static FString GetString(const FJsonObject* Row, const FString& Key);
	// A big amount: GetStringParseMultiplier read as an FBigInteger.
	static FBigInteger GetBigInteger(const FJsonObject* Row, const FString& Key);
	// The key of a numbered column: Base followed by the index as two digits ("StatType03").
	static FString NumberedKey(const TCHAR* Base, int32 Index);

	// Item lists: "#"-joined numbers read in (item id, count) pairs. A single pair column gives the
	// first pair (a list shorter than two numbers gives a zero item and is reported); a pair list
	// drops a last unpaired number (reported).
	static FUpgradeNeedItem GetItemPair(const FJsonObject* Row, const FString& Key);
	static TArray<FUpgradeNeedItem> GetItemPairs(const FJsonObject* Row, const FString& Key);
	// An item identifier from a 64-bit list value: values beyond the int32 range are reported and
	// clamped.
	static int32 ToItemID(int64 Value, const FString& Key);

	// ---- Import reporting ------------------------------------------------------------------------

	// Reports a problem with a cell of the row being imported (file, row and column are added).
	static void ReportCellError(const FString& Key, const FString& Message);
	static void ReportCellWarning(const FString& Key, const FString& Message);
	// Reports a problem with the row being imported as a whole.
	static void ReportRowError(const FString& Message);
	static void ReportRowWarning(const FString& Message);
	// Reports a problem with the table being imported (after its rows, e.g. from EndLoad or CheckData).
	static void ReportTableError(const FString& Message);
	static void ReportTableWarning(const FString& Message);
	// Reports a row whose key another row already has (the later row replaces the earlier).
	static void ReportDuplicateKey(const FString& Key, int64 Value);

protected:
	// The object a LoadTableElement argument points to, or null.
	static const FJsonObject* RowObject(const TSharedPtr<FJsonObject>* Row) { return Row ? Row->get() : nullptr; }

private:
	static int64 ReadEnumCell(const FJsonObject* Row, const UEnum* Enum, const FString& EnumName, const FString& Key, EUnknownEnumName Unknown);

	int32 ImportedRowCount = 0;
};

// The row being imported, for the readers' messages. FTableAssetLoader opens one per table file.
class FTableImportScope
{
public:
	explicit FTableImportScope(FTableImportReport& InReport);
	~FTableImportScope();
	FTableImportScope(const FTableImportScope&) = delete;
	FTableImportScope& operator=(const FTableImportScope&) = delete;

	// The row about to be handed to the table (Index counts from 0), or none (INDEX_NONE).
	void SetRow(int32 Index, const FJsonObject* Row);
	// Adds the summary of missing columns to the report; called once all rows are read.
	void Finish();
	// While deferred, problems go to the report but not yet to the log: an import that may still be
	// abandoned (and redone another way) logs only what its final attempt found. FlushLog writes
	// what was held back; a scope destroyed without it drops those lines.
	void SetDeferLogging(bool bDefer) { bDeferLog = bDefer; }
	// While quiet, problems go neither to the report nor to the warning and error log, only to the
	// verbose log (a table that reports nothing).
	void SetQuiet(bool bInQuiet) { bQuiet = bInQuiet; }
	void FlushLog();

	static FTableImportScope* GetCurrent();

	// Message helpers used by the readers.
	void Report(bool bError, bool bWithRow, const FString& Where, const FString& Message);
	FString DescribeRow() const;
	void NoteMissingColumn(const FString& Key);

private:
	FTableImportReport& Report_;
	FTableImportScope* Previous = nullptr;
	int32 RowIndex = INDEX_NONE;
	const FJsonObject* Row = nullptr;
	// Column -> rows that lacked it, and the first such row.
	struct FMissing
	{
		int32 Count = 0;
		int32 FirstRow = 0;
		int32 LastRow = INDEX_NONE;
	};
	TMap<FString, FMissing> MissingColumns;
	int32 NumLogged = 0;
	bool bDeferLog = false;
	bool bQuiet = false;
	// Held-back log lines: error or warning, and the line.
	TArray<TPair<bool, FString>> DeferredLines;
};
