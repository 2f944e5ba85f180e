// The column readers of the table base and the reports they make during an import.
#include "Support/TableTestFixture.h"

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/DailyRewardTable.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	// Turns a literal into the JSON object that the column readers take, so a test can feed them a
	// single row. The tests pass it to ReadInScope, which opens an import scope around the reader
	// and returns the report. The value read and the report are then checked side by side.
	TSharedPtr<FJsonObject> ParseRow(const char* Json)
	{
		TSharedPtr<FJsonObject> Row;
		// EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and can't
		// be used in a function that returns one.
		EXPECT_TRUE(FJsonSerializer::DeserializeObject(FString(Json), Row)) << Json;
		return Row;
	}

	// Runs Reader on a one-row import and hands back what it reported.
	template <typename Fn>
	FTableImportReport ReadInScope(const TSharedPtr<FJsonObject>& Row, Fn&& Reader)
	{
		FTableImportReport Report;
		Report.File = TEXT("Tavik/Table/jsons/sample.json");
		// The readers are called with just the row and a column name, so the scope is how their
		// complaints reach this report. It refers to Report, which must therefore be declared
		// before it.
		FTableImportScope Scope(Report);
		// Row indices start at 0 while messages count from 1: index 1 is reported as "row 2".
		Scope.SetRow(1, Row.get());
		Reader(Row.get());
		Report.NumRows = 2;
		// Finished by hand because the report is returned while the scope is still open.
		Scope.Finish();
		return Report;
	}

	class FTableReaderTest : public FTableTestBase
	{
	};
}

// Splits a cell at # into integers. A bad piece still takes its place in the list, so later pieces
// don't shift.
TEST_F(FTableReaderTest, IntSplitReadsEveryPieceAndReportsWhatIsNoNumber)
{
	struct FCase
	{
		const char* Cell;
		TArray<int32> Expected;
		bool bReported;
	};
	// Empty pieces vanish without a report. "a" becomes 0 and "12x" keeps its leading 12, both
	// reported, and 99999999999 is held at the largest int32.
	const FCase Cases[] = {
		{"1001#1002", {1001, 1002}, false},
		{"", {}, false},
		{"#7#", {7}, false},
		{"5##6#", {5, 6}, false},
		{"a#3", {0, 3}, true},
		{"12x#4", {12, 4}, true},
		{"-5#+6", {-5, 6}, false},
		{"99999999999#1", {2147483647, 1}, true},
	};
	for (const FCase& Case : Cases)
	{
		// The cell is pasted into the JSON as it is, so a case may not contain quotes or
		// backslashes.
		const TSharedPtr<FJsonObject> Row = ParseRow(*FString::Printf(TEXT("{\"nID\": 7, \"Items\": \"%s\"}"), Case.Cell));
		TArray<int32> Values;
		const FTableImportReport Report = ReadInScope(Row, [&](const FJsonObject* R) { Values = UQVTableBase::GetIntSplit(R, TEXT("Items")); });
		EXPECT_EQ(Values, Case.Expected) << Case.Cell;
		EXPECT_EQ(Report.Errors.Num() > 0, Case.bReported) << Case.Cell;
	}
}

TEST_F(FTableReaderTest, Int64ReadsENotationAndReportsWhatItCannotReadExactly)
{
	struct FCase
	{
		const char* Json;
		int64 Expected;
		bool bReported;
	};
	// "7.25E1" is 72.5, so 72 is returned and the lost half reported; "1.5E-3" is 0.0015 and gives
	// 0. "2.5E3" has a fraction before its exponent but is exactly 2500, so it passes silently.
	const FCase Cases[] = {
		{"\"2.5E3\"", 2500, false},
		{"\"1.5E3\"", 1500, false},
		{"\"12345\"", 12345, false},
		{"\"0\"", 0, false},
		{"\"\"", 0, false},
		{"42", 42, false},
		{"\"1.5E+10\"", 15000000000LL, false},
		// A signed column keeps its sign.
		{"\"-7\"", -7, false},
		// Not whole: the whole part, reported.
		{"\"7.25E1\"", 72, true},
		{"\"1.5E-3\"", 0, true},
		// Not a number at all (a lower-case "e" is no exponent).
		{"\"abc\"", 0, true},
		{"\"1e5\"", 0, true},
		{"\"12 apples\"", 0, true},
		// Beyond 64 bits: saturated, reported.
		{"\"1E20\"", 9223372036854775807LL, true},
		{"[1, 2]", 0, true},
	};
	for (const FCase& Case : Cases)
	{
		// Here the case supplies the whole JSON value, quotes included, so bare numbers and arrays
		// can be tried as well as strings.
		const TSharedPtr<FJsonObject> Row = ParseRow(*FString::Printf(TEXT("{\"Value\": %s}"), Case.Json));
		// Starts at -1, which no case expects, so a reader that leaves the value alone is caught.
		int64 Value = -1;
		const FTableImportReport Report = ReadInScope(Row, [&](const FJsonObject* R) { Value = UQVTableBase::GetInt64(R, TEXT("Value")); });
		EXPECT_EQ(Value, Case.Expected) << Case.Json;
		EXPECT_EQ(Report.Errors.Num() > 0, Case.bReported) << Case.Json;
	}
}

TEST_F(FTableReaderTest, BigAmountsKeepEveryDigit)
{
	// Thirty digits, while a 64-bit integer holds about nineteen: passing through an int64 or a
	// double would lose some of them.
	const TSharedPtr<FJsonObject> Row = ParseRow(R"({"Value": "123456789012345678901234567890", "Short": "1.25E2", "Empty": ""})");
	FBigInteger Value;
	FString Short;
	// Starts non-empty, so the later check proves that the reader returned an empty text.
	FString Empty = TEXT("x");
	const FTableImportReport Report = ReadInScope(Row, [&](const FJsonObject* R) {
		Value = UQVTableBase::GetBigInteger(R, TEXT("Value"));
		Short = UQVTableBase::GetStringParseMultiplier(R, TEXT("Short"));
		Empty = UQVTableBase::GetStringParseMultiplier(R, TEXT("Empty"));
	});
	EXPECT_EQ(Value.ToString(), FString(TEXT("123456789012345678901234567890")));
	// The exponent is multiplied out: 1.25E2 becomes the plain digits "125".
	EXPECT_EQ(Short, FString(TEXT("125")));
	EXPECT_TRUE(Empty.IsEmpty());
	EXPECT_FALSE(Report.HasProblems());
}

TEST_F(FTableReaderTest, NumberFlagNameAndTextColumns)
{
	const TSharedPtr<FJsonObject> Row = ParseRow(
		R"({"bA": 0.9, "bB": 1, "bC": -3, "szLevel": "Stage_Forest", "nText": "12", "nBig": 3000000000, "nWord": "many", "fSpeed": 1.25, "szNum": 15})");
	// Each flag starts as the opposite of what is expected, so none can pass by being left
	// untouched.
	bool A = true, B = false, C = true;
	FName Level;
	int32 Text = 0, Big = 0, Word = -1;
	float Speed = 0.0f;
	FString Num;
	const FTableImportReport Report = ReadInScope(Row, [&](const FJsonObject* R) {
		A = UQVTableBase::GetBool(R, TEXT("bA"));
		B = UQVTableBase::GetBool(R, TEXT("bB"));
		C = UQVTableBase::GetBool(R, TEXT("bC"));
		Level = UQVTableBase::GetName2(R, TEXT("szLevel"));
		Text = UQVTableBase::GetInt(R, TEXT("nText"));
		Big = UQVTableBase::GetInt(R, TEXT("nBig"));
		Word = UQVTableBase::GetInt(R, TEXT("nWord"));
		Speed = UQVTableBase::GetFloat(R, TEXT("fSpeed"));
		Num = UQVTableBase::GetString(R, TEXT("szNum"));
	});
	// The three flags fix the rule: 0.9 and -3 are false and 1 is true, so neither rounding nor
	// "anything but zero" describes it.
	EXPECT_FALSE(A);
	EXPECT_TRUE(B);
	EXPECT_FALSE(C);
	EXPECT_EQ(Level, FName(TEXT("stage_forest")));
	EXPECT_TRUE(Level.ToString().Equals(TEXT("stage_forest"), ESearchCase::IgnoreCase));
	EXPECT_EQ(Text, 12);
	// 3000000000 doesn't fit an int32 and is held at its maximum instead of wrapping to a negative
	// number.
	EXPECT_EQ(Big, 2147483647);
	EXPECT_EQ(Word, 0);
	EXPECT_FLOAT_EQ(Speed, 1.25f);
	// A bare number in a text column is accepted and becomes its digits.
	EXPECT_EQ(Num, FString(TEXT("15")));
	// The out-of-range and the word are reported, each with file, row and column.
	ASSERT_EQ(Report.Errors.Num(), 2);
	// Errors stand in the order of reading, and nBig was read before nWord.
	EXPECT_TRUE(Report.Errors[0].Contains(TEXT("Tavik/Table/jsons/sample.json, row 2, column \"nBig\"")));
	EXPECT_TRUE(Report.Errors[1].Contains(TEXT("column \"nWord\"")));
	EXPECT_TRUE(Report.Errors[1].Contains(TEXT("\"many\"")));
}

TEST_F(FTableReaderTest, EnumReadsNamesIgnoringCaseAndReportsUnknownOnes)
{
	struct FCase
	{
		const char* Cell;
		EItemCategory Expected;
		bool bReported;
	};
	// An empty cell and an unknown name both give None, but only the unknown name is reported.
	const FCase Cases[] = {
		{"WEAPON", EItemCategory::WEAPON, false},
		{"weapon", EItemCategory::WEAPON, false},
		{"EItemCategory::WEAPON", EItemCategory::WEAPON, false},
		{"Sword", EItemCategory::None, true},
		{"", EItemCategory::None, false},
	};
	for (const FCase& Case : Cases)
	{
		const TSharedPtr<FJsonObject> Row = ParseRow(*FString::Printf(TEXT("{\"szCategory\": \"%s\"}"), Case.Cell));
		EItemCategory Value = EItemCategory::All;
		const FTableImportReport Report = ReadInScope(Row, [&](const FJsonObject* R) {
			Value = UQVTableBase::GetEnum<EItemCategory>(R, TEXT("EItemCategory"), TEXT("szCategory"));
		});
		EXPECT_EQ(Value, Case.Expected) << Case.Cell;
		EXPECT_EQ(Report.Errors.Num() > 0, Case.bReported) << Case.Cell;
	}
	// Pins the number behind the name, so reordering the enumeration is noticed.
	EXPECT_EQ(uint8(EItemCategory::WEAPON), 2);
	// No row at all gives None, and this call runs outside an import scope.
	EXPECT_EQ(UQVTableBase::GetEnum<EItemCategory>(nullptr, TEXT("EItemCategory"), TEXT("szCategory")), EItemCategory::None);
	// The enumeration must be the one named.
	const TSharedPtr<FJsonObject> Row = ParseRow(R"({"szCategory": "WEAPON"})");
	EItemCategory Value = EItemCategory::All;
	const FTableImportReport Report = ReadInScope(Row, [&](const FJsonObject* R) {
		// The type argument and the enumeration name disagree on purpose. The value "WEAPON" would
		// be valid for the type, yet the result is None.
		Value = UQVTableBase::GetEnum<EItemCategory>(R, TEXT("EMoneyKind"), TEXT("szCategory"));
	});
	EXPECT_EQ(Value, EItemCategory::None);
	EXPECT_TRUE(Report.Mentions(TEXT("no enumeration named EMoneyKind")));
}

TEST_F(FTableReaderTest, ItemPairsCheckTheirLength)
{
	// One cell for each length: exact, too short, too long, an odd count for a list of pairs, and
	// empty.
	const TSharedPtr<FJsonObject> Row = ParseRow(R"({"szFree": "1001#500", "szShort": "1001", "szLong": "1#2#3#4", "szPairs": "1#10#2#20#3", "szNone": ""})");
	FUpgradeNeedItem Free, Short, Long, None;
	TArray<FUpgradeNeedItem> Pairs;
	const FTableImportReport Report = ReadInScope(Row, [&](const FJsonObject* R) {
		Free = UQVTableBase::GetItemPair(R, TEXT("szFree"));
		Short = UQVTableBase::GetItemPair(R, TEXT("szShort"));
		Long = UQVTableBase::GetItemPair(R, TEXT("szLong"));
		None = UQVTableBase::GetItemPair(R, TEXT("szNone"));
		Pairs = UQVTableBase::GetItemPairs(R, TEXT("szPairs"));
	});
	EXPECT_EQ(Free, FUpgradeNeedItem(1001, 500));
	EXPECT_EQ(Short, FUpgradeNeedItem());
	// Of four numbers the first two make the pair; the rest are ignored.
	EXPECT_EQ(Long, FUpgradeNeedItem(1, 2));
	EXPECT_EQ(None, FUpgradeNeedItem());
	// Five numbers make two pairs, and the 3 left over makes none.
	ASSERT_EQ(Pairs.Num(), 2);
	EXPECT_EQ(Pairs[1], FUpgradeNeedItem(2, 20));
	EXPECT_EQ(Report.Errors.Num(), 2);
	EXPECT_TRUE(Report.Mentions(TEXT("column \"szShort\"")));
	EXPECT_TRUE(Report.Mentions(TEXT("column \"szPairs\"")));
	// The three cells of a wrong length come out as two errors and one warning; the empty cell
	// adds to neither.
	EXPECT_EQ(Report.Warnings.Num(), 1);
}

TEST_F(FTableReaderTest, MissingColumnsAreSummedUpOncePerColumn)
{
	FTableImportReport Report;
	UQVTableBase* Table = FTableAssetLoader::ImportText(
		FString(TableText("DailyRewardTable", R"({"nID": 1, "ItemID": 6002, "ItemCount": 10}, {"nID": 2, "ItemID": 6001}, {"nID": 3, "ItemID": 6001})")),
		TEXT("daily.json"), FName(TEXT("daily")), Report);
	ASSERT_NE(Table, nullptr);
	EXPECT_EQ(Report.Errors.Num(), 0);
	// ItemCount is missing twice but warned about once, so a column absent from a long table can't
	// flood the report.
	ASSERT_EQ(Report.Warnings.Num(), 1);
	EXPECT_TRUE(Report.Warnings[0].Contains(TEXT("column \"ItemCount\"")));
	EXPECT_TRUE(Report.Warnings[0].Contains(TEXT("missing in 2 of 3 rows (first in row 2)")));
}

TEST_F(FTableReaderTest, ErrorsNameTheFileTheRowAndTheColumn)
{
	FTableImportReport Report;
	Import<UDailyRewardTable>(R"({"nID": 1, "ItemID": 6002, "ItemCount": 10}, {"nID": 2, "ItemID": "gold", "ItemCount": 10})", &Report);
	ASSERT_EQ(Report.Errors.Num(), 1);
	// The row has an nID, so the message gives it after the row number; the two happen to be equal
	// here.
	EXPECT_TRUE(Report.Errors[0].StartsWith(TEXT("test.json, row 2 (nID 2), column \"ItemID\": expected a number")));
}

TEST_F(FTableReaderTest, BaseTableFindsNothingAndPassesItsCheck)
{
	UQVTableBase* Table = Import<UQVTableBase>(R"({"nID": 1})");
	ASSERT_NE(Table, nullptr);
	// The base class offers the lookup but stores nothing to find, so even the imported id gives
	// null.
	EXPECT_EQ(Table->Find(1), nullptr);
	EXPECT_EQ(static_cast<const UQVTableBase*>(Table)->Find(1), nullptr);
	EXPECT_TRUE(Table->CheckData());
	EXPECT_EQ(Table->_getUObject(), Table);
	// The row is counted although the base class keeps none.
	EXPECT_EQ(Table->GetNumRows(), 1);
}

TEST_F(FTableReaderTest, NumberedKeysHaveTwoDigits)
{
	// One digit is padded with a zero, so 3 becomes "03", while 12 already fills both places.
	EXPECT_EQ(UQVTableBase::NumberedKey(TEXT("StatType"), 3), FString(TEXT("StatType03")));
	EXPECT_EQ(UQVTableBase::NumberedKey(TEXT("szMonster"), 12), FString(TEXT("szMonster12")));
}
