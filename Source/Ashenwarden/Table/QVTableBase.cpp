/*
 * Reads JSON table cells into typed values and carries the problems met on the way into an import
 * report and the log. The column readers fetch through ReadTextCell or ReadNumberCell, which both
 * find the cell with FindCell, and then convert, limit or split what they got. A problem passes
 * through ReportOrLog to the innermost FTableImportScope, which adds the file and row, or goes
 * straight to the log when no scope is open. An import opens a scope, calls SetRow before each row
 * is read, and calls Finish once the report's NumRows is final. Separately, an atomic serial tells
 * holders of answers worked out from rows that the rows have changed.
 */
#include "Ashenwarden/Table/QVTableBase.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>

DEFINE_LOG_CATEGORY(LogTable);

namespace
{
	// Messages of one file beyond this many are counted but not logged one by one.
	constexpr int32 MaxLoggedPerFile = 64;
	// Messages kept in a report; the rest are counted.
	constexpr int32 MaxKeptPerReport = 2000;

	// The innermost open scope, or null outside an import. Each scope remembers the one it
	// replaced, so scopes can nest but must be destroyed in the reverse order of their creation.
	FTableImportScope* GCurrentScope = nullptr;

	// The result points into the row's own map, so it holds only while the row lives and its map
	// is unchanged. An absent key and an empty pointer under the key both count as missing and are
	// noted for the summary in Finish. A JSON null is returned as a cell, and the readers turn it
	// into their default without a note.
	const TSharedPtr<FJsonValue>* FindCell(const FJsonObject* Row, const FString& Key)
	{
		if (!Row)
		{
			return nullptr;
		}
		const TSharedPtr<FJsonValue>* Cell = Row->Values.Find(Key);
		if (!Cell || !*Cell)
		{
			if (FTableImportScope* Scope = FTableImportScope::GetCurrent())
			{
				Scope->NoteMissingColumn(Key);
			}
			return nullptr;
		}
		return Cell;
	}

	// A short, printable quote of a cell for messages.
	FString Quote(const FString& Text)
	{
		constexpr int32 MaxQuote = 40;
		// A text of exactly 40 characters is quoted whole; from 41 on, the first 40 are kept and
		// the dots go inside the quotes. DescribeRow relies on there being one quote character at
		// each end.
		if (Text.Len() <= MaxQuote)
		{
			return FString::Printf(TEXT("\"%s\""), *Text);
		}
		return FString::Printf(TEXT("\"%s...\""), *Text.Left(MaxQuote));
	}

	FString DescribeValue(const FJsonValue& Value)
	{
		switch (Value.Type)
		{
		case EJson::String:
		{
			FString S;
			Value.TryGetString(S);
			return FString::Printf(TEXT("the text %s"), *Quote(S));
		}
		case EJson::Number:
		{
			FString S;
			Value.TryGetString(S);
			return FString::Printf(TEXT("the number %s"), *S);
		}
		case EJson::Boolean:
			return TEXT("a boolean");
		case EJson::Array:
			return TEXT("an array");
		case EJson::Object:
			return TEXT("an object");
		default:
			return TEXT("null");
		}
	}

	// The cell as text. A missing cell, null and a cell of another shape read as empty (the last one
	// is reported). Numbers and booleans give their text, as the engine's string reads do.
	FString ReadTextCell(const FJsonObject* Row, const FString& Key)
	{
		const TSharedPtr<FJsonValue>* Cell = FindCell(Row, Key);
		if (!Cell)
		{
			return FString();
		}
		const FJsonValue& Value = **Cell;
		FString Out;
		if (Value.Type == EJson::Null || Value.Type == EJson::None)
		{
			return Out;
		}
		if (!Value.TryGetString(Out))
		{
			UQVTableBase::ReportCellError(Key, FString::Printf(TEXT("expected text, found %s"), *DescribeValue(Value)));
			// Returns a fresh string rather than Out, so nothing a failed read may have left in it
			// gets through.
			return FString();
		}
		return Out;
	}

	// The cell as a number. A missing cell, null and an empty text read as 0; a text that is not a
	// number and a cell of another shape read as 0 and are reported.
	double ReadNumberCell(const FJsonObject* Row, const FString& Key)
	{
		const TSharedPtr<FJsonValue>* Cell = FindCell(Row, Key);
		if (!Cell)
		{
			return 0.0;
		}
		const FJsonValue& Value = **Cell;
		if (Value.Type == EJson::Null || Value.Type == EJson::None)
		{
			return 0.0;
		}
		if (Value.Type == EJson::String)
		{
			FString S;
			Value.TryGetString(S);
			// Blank text counts as an unfilled cell, so it gives 0 without a report and never
			// reaches the number check below.
			if (S.TrimStartAndEnd().IsEmpty())
			{
				return 0.0;
			}
		}
		double Number = 0.0;
		// The finite check matters to the callers: NaN compares false with every limit, so it
		// would slip past the range tests in GetInt and GetNumberInt64 into a cast that is
		// undefined for it.
		if (!Value.TryGetNumber(Number) || !std::isfinite(Number))
		{
			UQVTableBase::ReportCellError(Key, FString::Printf(TEXT("expected a number, found %s; read as 0"), *DescribeValue(Value)));
			return 0.0;
		}
		return Number;
	}

	// An optional sign, digits with at most one decimal point, and an optional exponent that starts
	// with an upper-case "E": the number texts that E-notation columns accept.
	bool IsDecimalNumberText(const FString& Text)
	{
		// Accepts "12", "-1.5E3", ".5" and "5."; rejects "1e3" (lower-case e), "1.2.3" (second
		// point) and text with inner spaces. Callers trim first, since a leading or trailing space
		// is rejected too.
		const char* P = *Text;
		if (*P == '+' || *P == '-')
		{
			++P;
		}
		int32 Digits = 0;
		bool bPoint = false;
		for (; *P && *P != 'E'; ++P)
		{
			if (*P >= '0' && *P <= '9')
			{
				++Digits;
			}
			else if (*P == '.' && !bPoint)
			{
				bPoint = true;
			}
			else
			{
				return false;
			}
		}
		// Catches texts with no digit before the exponent, such as "-", "." and "E5".
		if (Digits == 0)
		{
			return false;
		}
		if (*P == 'E')
		{
			++P;
			if (*P == '+' || *P == '-')
			{
				++P;
			}
			// An exponent needs at least one digit, so "1E" and "1E+" are rejected here; the loop
			// below would let them through because it has nothing to test.
			if (!*P)
			{
				return false;
			}
			for (; *P; ++P)
			{
				if (*P < '0' || *P > '9')
				{
					return false;
				}
			}
		}
		return true;
	}

	// Decimal digits with an optional leading "-" as an int64; beyond the range it saturates and
	// bOutOfRange is set.
	int64 ParseDigitsInt64(const FString& Digits, bool& bOutOfRange)
	{
		bOutOfRange = false;
		const char* Begin = *Digits;
		const char* End = Begin + Digits.Len();
		// std::from_chars takes a leading minus but not a plus, so without this step "+5" would
		// read as 0.
		if (Begin != End && *Begin == '+')
		{
			++Begin;
		}
		int64 Value = 0;
		const std::from_chars_result Result = std::from_chars(Begin, End, Value);
		if (Result.ec == std::errc::result_out_of_range)
		{
			bOutOfRange = true;
			// On overflow from_chars leaves Value untouched, so the sign in the text decides which
			// end of the range is returned.
			return (Begin != End && *Begin == '-') ? std::numeric_limits<int64>::min() : std::numeric_limits<int64>::max();
		}
		if (Result.ec != std::errc())
		{
			return 0;
		}
		return Value;
	}

	// One piece of a "#" list as an integer of type T. A clean integer is read exactly; anything else
	// gives what the C reading makes of its leading digits (0 without any) and is reported.
	template <typename T>
	T ReadListPiece(const FString& Piece, const FString& Key)
	{
		const FString Trimmed = Piece.TrimStartAndEnd();
		const char* Begin = *Trimmed;
		const char* P = Begin;
		if (*P == '+' || *P == '-')
		{
			++P;
		}
		// An empty piece or a lone sign is not clean, so a piece holding only spaces is reported
		// as well.
		bool bClean = *P != '\0';
		for (const char* Q = P; *Q; ++Q)
		{
			if (*Q < '0' || *Q > '9')
			{
				bClean = false;
				break;
			}
		}
		int64 Value = 0;
		bool bOutOfRange = false;
		if (bClean)
		{
			Value = ParseDigitsInt64(Trimmed, bOutOfRange);
		}
		else
		{
			// For example, "12abc" gives 12 and "abc" gives 0, each with a report.
			Value = FCString::Atoi64(Begin);
			UQVTableBase::ReportCellError(Key, FString::Printf(TEXT("the list entry %s is not a whole number; read as %lld"),
				*Quote(Piece), static_cast<long long>(Value)));
		}
		// Narrows to T: with int32, "3000000000" fits in 64 bits but becomes 2147483647 here. With
		// int64 this test cannot be true, and bOutOfRange comes from ParseDigitsInt64 alone. Both
		// cases share the one report below.
		if (Value < int64(std::numeric_limits<T>::min()) || Value > int64(std::numeric_limits<T>::max()))
		{
			bOutOfRange = true;
			Value = Value < 0 ? int64(std::numeric_limits<T>::min()) : int64(std::numeric_limits<T>::max());
		}
		if (bOutOfRange)
		{
			UQVTableBase::ReportCellError(Key, FString::Printf(TEXT("the list entry %s is out of range; read as %lld"),
				*Quote(Piece), static_cast<long long>(Value)));
		}
		return T(Value);
	}

	template <typename T>
	TArray<T> ReadIntList(const FJsonObject* Row, const FString& Key)
	{
		TArray<FString> Pieces;
		// Empty pieces are dropped, so later entries move up: "5##7" gives two entries, 5 and 7. A
		// list read by position must write 0 for an unused place.
		ReadTextCell(Row, Key).ParseIntoArray(Pieces, TEXT("#"), true);
		TArray<T> Out;
		Out.SetNum(Pieces.Num());
		for (int32 I = 0; I < Pieces.Num(); ++I)
		{
			Out[I] = ReadListPiece<T>(Pieces[I], Key);
		}
		return Out;
	}

	// The E-notation reading shared by GetInt64 and GetStringParseMultiplier: empty text gives an
	// empty result; a text that is no number gives "0"; a number that is not whole or too long gives
	// the big-number reader's result. The last two are reported.
	FString ExpandNumberCell(const FJsonObject* Row, const FString& Key)
	{
		const FString Text = ReadTextCell(Row, Key).TrimStartAndEnd();
		if (Text.IsEmpty())
		{
			return Text;
		}
		if (!IsDecimalNumberText(Text))
		{
			UQVTableBase::ReportCellError(Key, FString::Printf(TEXT("expected a number (digits, E-notation allowed), found %s; read as 0"), *Quote(Text)));
			return TEXT("0");
		}
		FString Digits;
		// A failed parse has two meanings, told apart by Digits: empty means the number was too
		// long to expand, otherwise Digits holds the reading of a number that is not whole and is
		// still returned.
		if (!FBigInteger::TryParseMultiplier(Text.View(), Digits))
		{
			if (Digits.IsEmpty())
			{
				UQVTableBase::ReportCellError(Key, FString::Printf(TEXT("the number %s has too many digits; read as 0"), *Quote(Text)));
				return TEXT("0");
			}
			UQVTableBase::ReportCellError(Key, FString::Printf(TEXT("the number %s is not whole; read as %s"), *Quote(Text), *Digits));
		}
		return Digits;
	}
}

// ---- Report ------------------------------------------------------------------------------------

bool FTableImportReport::Mentions(const FString& Text) const
{
	// Searches the kept messages only; those reported while the scope was quiet, or after a list
	// was full, are not found.
	for (const FString& Line : Errors)
	{
		if (Line.Contains(Text))
		{
			return true;
		}
	}
	for (const FString& Line : Warnings)
	{
		if (Line.Contains(Text))
		{
			return true;
		}
	}
	return false;
}

// ---- Import scope ------------------------------------------------------------------------------

FTableImportScope::FTableImportScope(FTableImportReport& InReport)
	: Report_(InReport)
	, Previous(GCurrentScope)
{
	// The scope holds a reference to the report, so the report must outlive it.
	GCurrentScope = this;
}

FTableImportScope::~FTableImportScope()
{
	GCurrentScope = Previous;
}

FTableImportScope* FTableImportScope::GetCurrent()
{
	return GCurrentScope;
}

void FTableImportScope::SetRow(int32 Index, const FJsonObject* InRow)
{
	// The row is kept as a plain pointer for DescribeRow, so it must stay alive until the next
	// SetRow or Finish.
	RowIndex = Index;
	Row = InRow;
}

FString FTableImportScope::DescribeRow() const
{
	if (RowIndex == INDEX_NONE)
	{
		return FString();
	}
	FString Id;
	if (Row)
	{
		// Looks the identifier up directly instead of through FindCell, so a table without an nID
		// column gets no missing-column note merely because one of its rows was described.
		if (const TSharedPtr<FJsonValue>* Cell = Row->Values.Find(TEXT("nID")))
		{
			if (*Cell && ((*Cell)->Type == EJson::Number || (*Cell)->Type == EJson::String))
			{
				(*Cell)->TryGetString(Id);
			}
		}
	}
	if (Id.IsEmpty())
	{
		return FString::Printf(TEXT("row %d"), RowIndex + 1);
	}
	// Quote shortens a long identifier, and Mid and LeftChop then remove its quote marks. Index 4
	// with identifier 1203 gives "row 5 (nID 1203)", counting rows from 1.
	return FString::Printf(TEXT("row %d (nID %s)"), RowIndex + 1, *Quote(Id).Mid(1).LeftChop(1));
}

void FTableImportScope::Report(bool bError, bool bWithRow, const FString& Where, const FString& Message)
{
	FString Line = Report_.File.IsEmpty() ? FString(TEXT("table")) : Report_.File;
	const FString RowText = bWithRow ? DescribeRow() : FString();
	if (!RowText.IsEmpty())
	{
		Line += TEXT(", ");
		Line += RowText;
	}
	if (!Where.IsEmpty())
	{
		Line += TEXT(", ");
		Line += Where;
	}
	Line += TEXT(": ");
	Line += Message;
	// Quiet messages leave before the lists and NumLogged, so they use up none of the limits.
	if (bQuiet)
	{
		UE_LOG(LogTable, Verbose, TEXT("%s"), *Line);
		return;
	}

	TArray<FString>& List = bError ? Report_.Errors : Report_.Warnings;
	// The limit holds for errors and warnings separately, so a flood of warnings cannot crowd out
	// errors.
	if (List.Num() < MaxKeptPerReport)
	{
		List.Add(Line);
	}
	// Messages 1 to 64 are queued, the 65th is replaced by a single notice, and later ones add
	// nothing to the log. The count is taken whether or not logging is deferred, and FlushLog does
	// not reset it, so the limit covers the whole life of the scope.
	if (NumLogged < MaxLoggedPerFile)
	{
		DeferredLines.Add(TPair<bool, FString>(bError, Line));
	}
	else if (NumLogged == MaxLoggedPerFile)
	{
		DeferredLines.Add(TPair<bool, FString>(false, Report_.File + TEXT(": further problems are not logged one by one")));
	}
	++NumLogged;
	// Every line goes through the queue, so once deferring is switched off the next report also
	// writes the lines held back before it, in their original order.
	if (!bDeferLog)
	{
		FlushLog();
	}
}

void FTableImportScope::FlushLog()
{
	for (const TPair<bool, FString>& Pending : DeferredLines)
	{
		if (Pending.Key)
		{
			UE_LOG(LogTable, Error, TEXT("%s"), *Pending.Value);
		}
		else
		{
			UE_LOG(LogTable, Warning, TEXT("%s"), *Pending.Value);
		}
	}
	DeferredLines.Reset();
}

void FTableImportScope::NoteMissingColumn(const FString& Key)
{
	// Reads made outside a row, such as after Finish has cleared it, are not counted; the totals
	// are compared with the number of rows.
	if (RowIndex == INDEX_NONE)
	{
		return;
	}
	FMissing& Missing = MissingColumns.FindOrAdd(Key);
	// A column read twice in one row counts once.
	if (Missing.Count > 0 && Missing.LastRow == RowIndex)
	{
		return;
	}
	if (Missing.Count == 0)
	{
		Missing.FirstRow = RowIndex;
	}
	Missing.LastRow = RowIndex;
	++Missing.Count;
}

void FTableImportScope::Finish()
{
	// Clears the row first, so that nothing reported from here on is tied to the last row read.
	SetRow(INDEX_NONE, nullptr);
	for (const TPair<FString, FMissing>& Pair : MissingColumns)
	{
		// NumRows must already be final here. A column absent from rows 3 and 5 of 10 is summed up
		// as missing in 2 of 10 rows, first in row 3; with a count of 10 the shorter message is
		// used.
		if (Pair.Value.Count >= Report_.NumRows)
		{
			Report(false, false, FString::Printf(TEXT("column \"%s\""), *Pair.Key), TEXT("missing in every row; its default is used"));
		}
		else
		{
			Report(false, false, FString::Printf(TEXT("column \"%s\""), *Pair.Key),
				FString::Printf(TEXT("missing in %d of %d rows (first in row %d); its default is used"),
					Pair.Value.Count, Report_.NumRows, Pair.Value.FirstRow + 1));
		}
	}
	MissingColumns.Empty();
}

// ---- Table base --------------------------------------------------------------------------------

UObject* UQVTableBase::_getUObject() const
{
	return const_cast<UQVTableBase*>(this);
}

// The const and non-const forms are separate virtual functions, so a table that overrides one of
// them still answers null through the other.
void* UQVTableBase::Find(int32 ID)
{
	return nullptr;
}

const void* UQVTableBase::Find(int32 ID) const
{
	return nullptr;
}

void UQVTableBase::InitLoad()
{
}

void UQVTableBase::LoadTableElement(const TSharedPtr<FJsonObject>* Row)
{
}

void UQVTableBase::ReloadData()
{
}

bool UQVTableBase::CheckData()
{
	return true;
}

void UQVTableBase::EndLoad()
{
}

void UQVTableBase::PostLoad()
{
	// Moves the serial on at each load, so answers kept under an older serial stop matching.
	NoteRowsChanged();
	ReloadData();
	Super::PostLoad();
}

namespace
{
	// Starts at 1 and is only ever increased, so a kept serial of 0 can stand for "nothing worked
	// out yet".
	std::atomic<uint64> RowsSerial{1};
}

uint64 UQVTableBase::GetRowsSerial()
{
	// The acquire load pairs with the increment in NoteRowsChanged: a thread that sees the new
	// serial also sees what the writer stored before the call.
	return RowsSerial.load(std::memory_order_acquire);
}

void UQVTableBase::NoteRowsChanged()
{
	// Code that edits rows in place must call this after the edit. Called before it, an answer
	// worked out in between would be kept under the new serial with old values.
	RowsSerial.fetch_add(1, std::memory_order_acq_rel);
}

// ---- Readers -----------------------------------------------------------------------------------

FName UQVTableBase::GetName2(const FJsonObject* Row, const FString& Key)
{
	// The text is not trimmed, so spaces around a name become part of it.
	const FString Text = ReadTextCell(Row, Key);
	if (Text.IsEmpty())
	{
		return NAME_None;
	}
	return FName(Text.ToLower());
}

FText UQVTableBase::GetText(const FJsonObject* Row, const FString& Key)
{
	return FText::FromString(ReadTextCell(Row, Key));
}

bool UQVTableBase::GetBool(const FJsonObject* Row, const FString& Key)
{
	// Truncation comes first, so 0.9 and negative numbers give false, while 1 and 2 give true.
	return GetInt(Row, Key) > 0;
}

int64 UQVTableBase::GetInt64(const FJsonObject* Row, const FString& Key)
{
	const FString Digits = ExpandNumberCell(Row, Key);
	// Only blank text arrives here empty; unreadable text was already reported and turned into
	// "0".
	if (Digits.IsEmpty())
	{
		return 0;
	}
	bool bOutOfRange = false;
	const int64 Value = ParseDigitsInt64(Digits, bOutOfRange);
	// For example, "1E19" is larger than 9223372036854775807, so it is reported and read as that
	// maximum.
	if (bOutOfRange)
	{
		ReportCellError(Key, FString::Printf(TEXT("the number %s is beyond the 64-bit range; read as %lld"),
			*Quote(Digits), static_cast<long long>(Value)));
	}
	return Value;
}

FString UQVTableBase::GetStringParseMultiplier(const FJsonObject* Row, const FString& Key)
{
	return ExpandNumberCell(Row, Key);
}

TArray<int32> UQVTableBase::GetIntSplit(const FJsonObject* Row, const FString& Key)
{
	return ReadIntList<int32>(Row, Key);
}

TArray<int64> UQVTableBase::GetInt64Split(const FJsonObject* Row, const FString& Key)
{
	return ReadIntList<int64>(Row, Key);
}

TArray<FString> UQVTableBase::GetStringSplit(const FJsonObject* Row, const FString& Key)
{
	TArray<FString> Pieces;
	ReadTextCell(Row, Key).ParseIntoArray(Pieces, TEXT("#"), true);
	return Pieces;
}

int64 UQVTableBase::ReadEnumCell(const FJsonObject* Row, const UEnum* Enum, const FString& EnumName, const FString& Key,
	EUnknownEnumName Unknown)
{
	const FString Text = ReadTextCell(Row, Key).TrimStartAndEnd();
	if (Text.IsEmpty())
	{
		return 0;
	}
	// Checks that the name the caller passed fits the reflected enumeration of the type it asked
	// for, so a mismatch gives 0 and a report instead of values from the wrong enumeration.
	if (!Enum || !Enum->GetName().Equals(EnumName, ESearchCase::IgnoreCase))
	{
		ReportCellError(Key, FString::Printf(TEXT("there is no enumeration named %s; read as 0"), *EnumName));
		return 0;
	}
	int64 Value = 0;
	if (!Enum->FindValueByName(Text, Value))
	{
		if (Unknown == EUnknownEnumName::Quiet)
		{
			return 0;
		}
		ReportCellError(Key, FString::Printf(TEXT("%s is not a name of %s; read as %s"),
			*Quote(Text), *EnumName, *Enum->GetNameStringByValue(0)));
		return 0;
	}
	// Only the low 8 bits are kept: an enumerator of 256 comes out as 0, and one of -1 as 255.
	return int64(uint8(uint64(Value) & 0xFFu));
}

int32 UQVTableBase::GetInt(const FJsonObject* Row, const FString& Key)
{
	const double Number = ReadNumberCell(Row, Key);
	// The limits allow for truncation toward zero: 2147483647.9 still becomes 2147483647 and
	// -2147483648.5 becomes -2147483648, so neither is reported. Testing before the cast is
	// necessary because casting a double beyond the range is undefined.
	if (Number >= 2147483648.0 || Number <= -2147483649.0)
	{
		const int32 Clamped = Number > 0 ? std::numeric_limits<int32>::max() : std::numeric_limits<int32>::min();
		ReportCellError(Key, FString::Printf(TEXT("the number %.17g is beyond the 32-bit range; read as %d"), Number, Clamped));
		return Clamped;
	}
	return int32(Number);
}

float UQVTableBase::GetFloat(const FJsonObject* Row, const FString& Key)
{
	const double Number = ReadNumberCell(Row, Key);
	constexpr double MaxFloat = double(std::numeric_limits<float>::max());
	// Values beyond the float range become the largest finite float of the same sign, so no
	// infinity reaches the rows.
	if (Number > MaxFloat || Number < -MaxFloat)
	{
		ReportCellError(Key, FString::Printf(TEXT("the number %.17g is beyond the float range"), Number));
		return Number > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
	}
	return float(Number);
}

int64 UQVTableBase::GetNumberInt64(const FJsonObject* Row, const FString& Key)
{
	const double Number = ReadNumberCell(Row, Key);
	// The two tests differ because a double holds -2 to the 63rd exactly, and that is a valid
	// int64, while 2 to the 63rd is one above the maximum. The maximum itself has no exact double,
	// so the upper test uses the next power of two with ">=".
	if (Number >= 9223372036854775808.0 || Number < -9223372036854775808.0)
	{
		const int64 Clamped = Number > 0 ? std::numeric_limits<int64>::max() : std::numeric_limits<int64>::min();
		ReportCellError(Key, FString::Printf(TEXT("the number %.17g is beyond the 64-bit range"), Number));
		return Clamped;
	}
	return int64(Number);
}

FString UQVTableBase::GetString(const FJsonObject* Row, const FString& Key)
{
	return ReadTextCell(Row, Key);
}

FBigInteger UQVTableBase::GetBigInteger(const FJsonObject* Row, const FString& Key)
{
	const FString Digits = GetStringParseMultiplier(Row, Key);
	FBigInteger Value;
	// Blank text skips the parse and gives a default FBigInteger without a report.
	if (!Digits.IsEmpty() && !FBigInteger::TryParse(Digits.View(), Value))
	{
		ReportCellError(Key, FString::Printf(TEXT("the amount %s cannot be read; read as 0"), *Quote(Digits)));
		return FBigInteger();
	}
	return Value;
}

FString UQVTableBase::NumberedKey(const TCHAR* Base, int32 Index)
{
	// Two digits is a minimum width: 3 gives "03", 12 gives "12" and 100 gives "100".
	return FString::Printf(TEXT("%s%02d"), Base, Index);
}

int32 UQVTableBase::ToItemID(int64 Value, const FString& Key)
{
	if (Value < int64(std::numeric_limits<int32>::min()) || Value > int64(std::numeric_limits<int32>::max()))
	{
		const int32 Clamped = Value < 0 ? std::numeric_limits<int32>::min() : std::numeric_limits<int32>::max();
		ReportCellError(Key, FString::Printf(TEXT("the item id %lld is beyond the 32-bit range"), static_cast<long long>(Value)));
		return Clamped;
	}
	return int32(Value);
}

FUpgradeNeedItem UQVTableBase::GetItemPair(const FJsonObject* Row, const FString& Key)
{
	const TArray<int64> Values = GetInt64Split(Row, Key);
	if (Values.Num() == 0)
	{
		return FUpgradeNeedItem();
	}
	if (Values.Num() < 2)
	{
		ReportCellError(Key, TEXT("expected an item and a count (\"id#count\"), found one number; read as no item"));
		return FUpgradeNeedItem();
	}
	if (Values.Num() > 2)
	{
		// Extra numbers are only a warning, as the pair is still usable: "101#5#7" gives item 101
		// with count 5.
		ReportCellWarning(Key, FString::Printf(TEXT("holds %d numbers; only the first item and count are used"), Values.Num()));
	}
	// Only the identifier is narrowed to 32 bits; the count keeps its full 64 bits.
	return FUpgradeNeedItem(ToItemID(Values[0], Key), Values[1]);
}

TArray<FUpgradeNeedItem> UQVTableBase::GetItemPairs(const FJsonObject* Row, const FString& Key)
{
	const TArray<int64> Values = GetInt64Split(Row, Key);
	TArray<FUpgradeNeedItem> Out;
	Out.Reserve(Values.Num() / 2);
	// The test on I + 1 stops before an unpaired last number: "101#5#102" gives the one pair (101,
	// 5), and 102 is reported below.
	for (int32 I = 0; I + 1 < Values.Num(); I += 2)
	{
		Out.Add(FUpgradeNeedItem(ToItemID(Values[I], Key), Values[I + 1]));
	}
	if (Values.Num() % 2 != 0)
	{
		ReportCellError(Key, FString::Printf(TEXT("the last item (%lld) has no count and is ignored"),
			static_cast<long long>(Values.Last())));
	}
	return Out;
}

// ---- Reporting ---------------------------------------------------------------------------------

namespace
{
	void ReportOrLog(bool bError, const FString& Where, const FString& Message, bool bWithRow)
	{
		// Without a scope there is no file, row or message limit, so bWithRow has no effect and
		// every message is logged at once. This lets the readers be used outside an import.
		if (FTableImportScope* Scope = FTableImportScope::GetCurrent())
		{
			Scope->Report(bError, bWithRow, Where, Message);
			return;
		}
		const FString Line = Where.IsEmpty() ? Message : Where + TEXT(": ") + Message;
		if (bError)
		{
			UE_LOG(LogTable, Error, TEXT("%s"), *Line);
		}
		else
		{
			UE_LOG(LogTable, Warning, TEXT("%s"), *Line);
		}
	}
}

void UQVTableBase::ReportCellError(const FString& Key, const FString& Message)
{
	ReportOrLog(true, FString::Printf(TEXT("column \"%s\""), *Key), Message, true);
}

void UQVTableBase::ReportCellWarning(const FString& Key, const FString& Message)
{
	ReportOrLog(false, FString::Printf(TEXT("column \"%s\""), *Key), Message, true);
}

void UQVTableBase::ReportRowError(const FString& Message)
{
	ReportOrLog(true, FString(), Message, true);
}

void UQVTableBase::ReportRowWarning(const FString& Message)
{
	ReportOrLog(false, FString(), Message, true);
}

void UQVTableBase::ReportTableError(const FString& Message)
{
	// Passes false for the row because the scope may still point at the last row read, which a
	// finding about the whole table should not name.
	ReportOrLog(true, FString(), Message, false);
}

void UQVTableBase::ReportTableWarning(const FString& Message)
{
	ReportOrLog(false, FString(), Message, false);
}

void UQVTableBase::ReportDuplicateKey(const FString& Key, int64 Value)
{
	// This only reports; replacing the earlier row is up to the caller.
	ReportCellWarning(Key, FString::Printf(TEXT("an earlier row has the same value %lld; this row replaces it"), static_cast<long long>(Value)));
}
