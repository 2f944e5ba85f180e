/*
 * Checks string tables from the CSV parser up to texts bound to an entry. Such a text knows its
 * table id and key and reflects the current state of the registry whenever it is shown, so culture
 * switches, late registration and edits all reach it. The registry maps an id under /Game/ to a
 * CSV file in the content folder and loads it on demand; translations sit at the same relative
 * path under Localization/ and the culture name. A failed lookup shows a fixed placeholder. Tests
 * share one registry and count on finding it empty.
 */
#include "TextTestFixture.h"

#include "Support/SourceTree.h"

#include "Engine/Text/Text.h"

namespace
{
	// The part before the dot gives the file, StringTables/ShortStrings.csv; the part after it
	// repeats the object name and may be left out.
	const FName ShortTable("/Game/StringTables/ShortStrings.ShortStrings");
	const char* const Missing = "<MISSING STRING TABLE ENTRY>";

	class StringTableTest : public FTextTestBase
	{
	protected:
		// The translations are uneven so that fallbacks show: Korean lacks Failure and Empty and
		// adds a key the source does not have, and Chinese has only Success. Other tests depend on
		// the four source rows and their order.
		void WriteShortStrings()
		{
			WriteContent("StringTables/ShortStrings.csv",
				"Key,SourceString\n"
				"Success,Success\n"
				"Failure,Failed\n"
				"Time_Ago,{time} ago\n"
				"Empty,\n");
			WriteContent("Localization/ko/StringTables/ShortStrings.csv",
				"Key,SourceString\n"
				"Success,성공\n"
				"Time_Ago,{time} 전\n"
				"OnlyInKorean,없는 키\n");
			WriteContent("Localization/zh-Hans/StringTables/ShortStrings.csv",
				"Key,SourceString\n"
				"Success,成功\n");
		}
	};
}

TEST(StringTableCsv, ParseTable)
{
	struct FCase
	{
		const char* Name;
		const char* Csv;
		bool bOk;
		// Rows may be filled even when bOk is false, since rows read before a failure are kept.
		std::vector<std::pair<std::string, std::string>> Rows;
		// Counts rows without a source column or with an empty key. Blank lines are not counted,
		// and the number is compared only when parsing succeeds.
		int32 Skipped;
	};
	// Backslashes are doubled for C++, so the parser sees a backslash and "n" and turns them into
	// a line break, while the unknown escape \q stays as written. Inside quotes a doubled quote
	// gives one quote and a line break is kept. The byte order mark has to be removed, or the
	// first column would not be recognized as "Key".
	const FCase Cases[] = {
		{"plain", "Key,SourceString\nA,Alpha\nB,Beta\n", true, {{"A", "Alpha"}, {"B", "Beta"}}, 0},
		{"no final line end, CRLF", "Key,SourceString\r\nA,Alpha\r\nB,Beta", true, {{"A", "Alpha"}, {"B", "Beta"}}, 0},
		{"byte order mark", "\xEF\xBB\xBFKey,SourceString\nA,Alpha\n", true, {{"A", "Alpha"}}, 0},
		{"quoted comma, quote and line break", "Key,SourceString\n\"A\",\"x, \"\"y\"\"\nz\"\n", true, {{"A", "x, \"y\"\nz"}}, 0},
		{"escapes", "Key,SourceString\nA,line\\nnext\\ttab \\\\ \\\" \\q\n", true, {{"A", "line\nnext\ttab \\ \" \\q"}}, 0},
		{"columns found by name, comment ignored", "Comment,SourceString,Key\nnote,Alpha,A\n", true, {{"A", "Alpha"}}, 0},
		{"header names ignore case and blanks", " key , sourcestring \nA,Alpha\n", true, {{"A", "Alpha"}}, 0},
		{"empty source string kept", "Key,SourceString\nA,\n", true, {{"A", ""}}, 0},
		{"blank lines skipped", "Key,SourceString\n\nA,Alpha\n\n", true, {{"A", "Alpha"}}, 0},
		{"short row and empty key skipped", "Key,SourceString\nA\n,Orphan\nB,Beta\n", true, {{"B", "Beta"}}, 2},
		{"no header", "", false, {}, 0},
		{"header without SourceString", "Key,Text\nA,Alpha\n", false, {}, 0},
		{"unterminated quote keeps the rows before it", "Key,SourceString\nA,Alpha\nB,\"open\n", false, {{"A", "Alpha"}}, 0},
	};
	for (const FCase& Case : Cases)
	{
		TArray<TPair<FString, FString>> Rows;
		FString Error;
		// Starting at -1 shows that a successful parse writes the count even when it is 0.
		int32 Skipped = -1;
		EXPECT_EQ(FStringTable::ParseCsv(Case.Csv, Rows, Error, &Skipped), Case.bOk) << Case.Name;
		EXPECT_EQ(Error.IsEmpty(), Case.bOk) << Case.Name << ": " << *Error;
		// Stops here on a mismatch, because the loop indexes both lists by the same number.
		ASSERT_EQ(Rows.Num(), int32(Case.Rows.size())) << Case.Name;
		for (int32 Index = 0; Index < Rows.Num(); ++Index)
		{
			EXPECT_EQ(Rows[Index].Key.GetStd(), Case.Rows[size_t(Index)].first) << Case.Name;
			EXPECT_EQ(Rows[Index].Value.GetStd(), Case.Rows[size_t(Index)].second) << Case.Name;
		}
		if (Case.bOk)
		{
			EXPECT_EQ(Skipped, Case.Skipped) << Case.Name;
		}
	}
}

TEST_F(StringTableTest, FindOrLoadReadsTheTableFile)
{
	WriteShortStrings();
	FStringTableRegistry& Registry = FStringTableRegistry::Get();
	// Looking a table up does not load it; the first text made from it below does.
	EXPECT_EQ(Registry.FindStringTable(ShortTable), nullptr);

	const FText Success = FText::FromStringTable(ShortTable, "Success");
	EXPECT_STREQ(*Success.ToString(), "Success");
	ASSERT_NE(Registry.FindStringTable(ShortTable), nullptr);
	// The entry with the empty source string counts, and the key found only in Korean does not.
	EXPECT_EQ(Registry.FindStringTable(ShortTable)->Num(), 4);
	EXPECT_TRUE(Success.IsFromStringTable());
	FName TableId;
	FString Key;
	ASSERT_TRUE(Success.GetTableIdAndKey(TableId, Key));
	EXPECT_EQ(TableId, ShortTable);
	EXPECT_STREQ(*Key, "Success");

	// Keys are case-sensitive; a missing key shows the placeholder and is not empty.
	const FText WrongCase = FText::FromStringTable(ShortTable, "success");
	EXPECT_STREQ(*WrongCase.ToString(), Missing);
	EXPECT_FALSE(WrongCase.IsEmpty());
	EXPECT_TRUE(FText::FromStringTable(ShortTable, "Empty").IsEmpty());
	// A key that only a translation has is not an entry.
	EXPECT_STREQ(*FText::FromStringTable(ShortTable, "OnlyInKorean").ToString(), Missing);
}

TEST_F(StringTableTest, AssetPathsResolveIgnoringCaseAndStayUnderTheContentRoot)
{
	WriteShortStrings();
	// With this file in place, "/Game/./secret" would find something if the dot segment were
	// simply dropped, so its refusal does not come from a missing file.
	WriteContent("secret.csv", "Key,SourceString\nA,leaked\n");
	// Three accepted forms of one id follow: another letter case, a quoted reference with its type
	// in front, and the path without the object name.
	EXPECT_STREQ(*FText::FromStringTable(FName("/game/stringtables/shortstrings.shortstrings"), "Failure").ToString(), "Failed");
	EXPECT_STREQ(*FText::FromStringTable(FName("StringTable'/Game/StringTables/ShortStrings.ShortStrings'"), "Failure").ToString(), "Failed");
	EXPECT_STREQ(*FText::FromStringTable(FName("/Game/StringTables/ShortStrings"), "Failure").ToString(), "Failed");

	// Refused are dot segments, backslashes, another root, no root and an empty name. The last id
	// is well formed, but no file exists for it, and GetSourceFilePath() returns false for that as
	// well.
	const char* const Refused[] = {
		"/Game/../secret.secret",
		"/Game/StringTables/../../secret",
		"/Game/./secret",
		"/Engine/secret.secret",
		"secret",
		"/Game/",
		"/Game/StringTables\\..\\..\\secret",
		"/Game/Missing/Nothing.Nothing",
	};
	for (const char* Id : Refused)
	{
		FString Path;
		EXPECT_FALSE(FStringTableRegistry::Get().GetSourceFilePath(FName(Id), Path)) << Id;
		// The key "A" exists in secret.csv, so reaching that file would show "leaked" instead of
		// the placeholder.
		EXPECT_STREQ(*FText::FromStringTable(FName(Id), "A").ToString(), Missing) << Id;
	}
}

TEST_F(StringTableTest, QueriesThatLoadNothing)
{
	WriteShortStrings();
	FStringTableRegistry& Registry = FStringTableRegistry::Get();
	EXPECT_FALSE(Registry.HasEntry(ShortTable, "Success"));
	EXPECT_STREQ(*FText::FromStringTable(ShortTable, "Success", EStringTableLoadingPolicy::Find).ToString(), Missing);
	// Neither HasEntry() nor the Find policy has loaded the table, although its file exists.
	EXPECT_EQ(Registry.FindStringTable(ShortTable), nullptr);

	// The entry is expected right after this call, with no waiting in between.
	Registry.RequestLoad(ShortTable);
	EXPECT_TRUE(Registry.HasEntry(ShortTable, "Success"));
	EXPECT_FALSE(Registry.HasEntry(ShortTable, "Nope"));
	EXPECT_STREQ(*FText::FromStringTable(ShortTable, "Success", EStringTableLoadingPolicy::Find).ToString(), "Success");
}

TEST_F(StringTableTest, BoundTextsFollowTheCulture)
{
	WriteShortStrings();
	const FText Success = FText::FromStringTable(ShortTable, "Success");
	const FText Failure = FText::FromStringTable(ShortTable, "Failure");
	// Pattern and argument are themselves texts, so the formatted text is built again from the
	// translated pattern: "{time} ago" with 5 turns into "5 전" under Korean.
	const FText Ago = FText::FormatNamed(FText::FromStringTable(ShortTable, "Time_Ago"), "time", FText::AsNumber(5));
	EXPECT_STREQ(*Success.ToString(), "Success");
	EXPECT_STREQ(*Ago.ToString(), "5 ago");

	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture("ko"));
	EXPECT_STREQ(*Success.ToString(), "성공");
	// An entry without a translation shows its source string.
	EXPECT_STREQ(*Failure.ToString(), "Failed");
	EXPECT_STREQ(*Ago.ToString(), "5 전");

	// A regional culture falls back to its parent's translations.
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture("zh-Hans-CN"));
	// The chain is zh-Hans-CN, zh-Hans, zh, and the second name is the first with a translation
	// file.
	EXPECT_STREQ(*Success.ToString(), "成功");

	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture("en"));
	EXPECT_STREQ(*Success.ToString(), "Success");
	EXPECT_STREQ(*Ago.ToString(), "5 ago");
}

TEST_F(StringTableTest, MissingTablesAndLateRegistration)
{
	const FName CodeTable("/Game/StringTables/CodeStrings.CodeStrings");
	const FText Hello = FText::FromStringTable(CodeTable, "Hello");
	EXPECT_STREQ(*Hello.ToString(), Missing);
	// Asking again must give the same placeholder, and the failed lookups must not keep the table
	// registered below from being found.
	EXPECT_STREQ(*Hello.ToString(), Missing);

	// A table registered later is found by texts made before it.
	auto Table = std::make_shared<FStringTable>(CodeTable);
	Table->SetSourceString("Hello", "Hi");
	Table->SetTranslation("ko", "Hello", "안녕");
	FStringTableRegistry::Get().RegisterStringTable(CodeTable, Table);
	EXPECT_STREQ(*Hello.ToString(), "Hi");
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture("ko"));
	EXPECT_STREQ(*Hello.ToString(), "안녕");
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture("en"));

	// The culture stays the same here, so a text that refreshed only on a culture switch would
	// still show "Hi".
	Table->SetSourceString("Hello", "Hello there");
	EXPECT_STREQ(*Hello.ToString(), "Hello there");
	TArray<FName> Ids = FStringTableRegistry::Get().GetRegisteredTableIds();
	// The lookups that failed earlier left no id behind; only the registered table is listed.
	ASSERT_EQ(Ids.Num(), 1);
	EXPECT_EQ(Ids[0], CodeTable);

	// The table itself lives on through the local pointer, yet the text loses it, because lookups
	// go through the registry.
	FStringTableRegistry::Get().UnregisterStringTable(CodeTable);
	EXPECT_STREQ(*Hello.ToString(), Missing);
}

TEST_F(StringTableTest, BrokenFilesGiveTheMissingTextOrTheirGoodRows)
{
	// The first line is always read as the header. "A,Alpha" names neither required column, so the
	// file yields no table.
	WriteContent("StringTables/NoHeader.csv", "A,Alpha\n");
	WriteContent("StringTables/Cut.csv", "Key,SourceString\nA,Alpha\nB,\"never closed\n");
	EXPECT_STREQ(*FText::FromStringTable(FName("/Game/StringTables/NoHeader.NoHeader"), "A").ToString(), Missing);
	// The parser reports this file as failed, but the row before the open quote is still used.
	EXPECT_STREQ(*FText::FromStringTable(FName("/Game/StringTables/Cut.Cut"), "A").ToString(), "Alpha");
	EXPECT_STREQ(*FText::FromStringTable(FName("/Game/StringTables/Cut.Cut"), "B").ToString(), Missing);
}

TEST_F(StringTableTest, EnumerationKeepsFileOrder)
{
	WriteShortStrings();
	const FStringTableConstPtr Table = FStringTableRegistry::Get().FindOrLoadStringTable(ShortTable);
	ASSERT_NE(Table, nullptr);
	TArray<FString> Keys;
	// Returning false ends the enumeration. The third key makes Num() 3, so the fourth entry,
	// Empty, is not visited.
	Table->EnumerateSourceStrings([&Keys](const FString& Key, const FString&)
		{
			Keys.Add(Key);
			return Keys.Num() < 3;
		});
	ASSERT_EQ(Keys.Num(), 3);
	EXPECT_STREQ(*Keys[0], "Success");
	EXPECT_STREQ(*Keys[1], "Failure");
	EXPECT_STREQ(*Keys[2], "Time_Ago");
}

TEST_F(StringTableTest, ProjectContentTablesLoad)
{
	// The tables shipped in Content/ parse, and FormatStrings keys its patterns by themselves.
	FPaths::SetProjectContentDir(FString(AwTest::GameContentDir().string()));
	// Ids now resolve against the project's own content, so the expected strings below have to
	// change together with those CSV files.
	const FName FormatStrings("/Game/StringTables_NoLocal/FormatStrings.FormatStrings");
	EXPECT_STREQ(*FText::FromStringTable(FormatStrings, "{0}%").ToString(), "{0}%");
	// {0} becomes "1:" and {1} becomes 5, and the pattern's own colon ends the result.
	EXPECT_STREQ(*FText::Format(FText::FromStringTable(FormatStrings, "{0}{1}:"), FText::FromString("1:"), 5).ToString(), "1:5:");
	EXPECT_STREQ(*FText::FromStringTable(FormatStrings, "400503").ToString(), "만");
	EXPECT_STREQ(*FText::FromStringTable(FormatStrings, "400519").ToString(), "무량대수");
	EXPECT_STREQ(*FText::FromStringTable(FormatStrings, "400528").ToString(), "광");

	const FText Story = FText::FromStringTable(ShortTable, "ContentType_Story");
	EXPECT_STRNE(*Story.ToString(), Missing);
	// Kept as a plain string because Story itself changes with the culture. The checks ask only
	// that both versions exist and differ, which leaves the wording free to change.
	const FString English = Story.ToString();
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture("ko"));
	EXPECT_STRNE(*Story.ToString(), *English);
	EXPECT_STRNE(*Story.ToString(), Missing);
}
