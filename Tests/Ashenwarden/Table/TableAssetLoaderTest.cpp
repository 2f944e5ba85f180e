// Loading table files: bad files are reported and give no table, bad rows are skipped, and a table
// is loaded once per file.
#include "Support/TableTestFixture.h"

#include "Ashenwarden/Table/AbuseTable.h"
#include "Ashenwarden/Table/GuideQuestLoopTable.h"
#include "Ashenwarden/Table/BattleDataTableRows.h"
#include "Engine/Framework/DataTable.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	// Runs FTableAssetLoader over small, mostly faulty texts and compares the tables and reports
	// it gives back. Some tests pass text straight from memory with a report of their own; others
	// write files into the fixture's content folder and load them by /Game path or through a
	// started UTableManager. The loader keeps what it has read until UnloadAll, so the order of
	// writing, loading and unloading matters. The last test reads the same texts a second way, as
	// whole JSON documents, and demands equal results.
	class FTableAssetLoaderTest : public FTableTestBase
	{
	};
}

TEST_F(FTableAssetLoaderTest, BadFilesGiveNoTableAndSayWhy)
{
	struct FCase
	{
		const char* Text;
		// A fragment of the expected message, so the wording around it may change without breaking
		// the test.
		const char* Reason;
	};
	// The cases go from the outside in: cut-off text, a list at the top level, a missing class
	// name, an unknown class, a class that exists but holds no table rows, then a row list that is
	// absent or is an object.
	const FCase Cases[] = {
		{"{ \"Class\": \"AbuseTable\", \"Rows\": [ {\"nID\": 1, ", "not a valid table file"},
		{"[ {\"nID\": 1} ]", "not a valid table file"},
		{"{ \"Rows\": [] }", "names no table class"},
		{"{ \"Class\": \"NoSuchTable\", \"Rows\": [] }", "no class named \"NoSuchTable\""},
		{"{ \"Class\": \"DataTable\", \"Rows\": [] }", "is not a table class"},
		{"{ \"Class\": \"AbuseTable\" }", "no row list"},
		{"{ \"Class\": \"AbuseTable\", \"Rows\": {} }", "no row list"},
	};
	for (const FCase& Case : Cases)
	{
		// A new report for each case, so that the count of exactly one error belongs to this text
		// alone.
		FTableImportReport Report;
		UQVTableBase* Table = FTableAssetLoader::ImportText(FString(Case.Text), TEXT("Tavik/Table/jsons/abuse.json"), FName(TEXT("abuse")), Report);
		EXPECT_EQ(Table, nullptr) << Case.Text;
		ASSERT_EQ(Report.Errors.Num(), 1) << Case.Text;
		// A fault of the whole file is reported as path, colon and reason. The path is the one
		// passed to ImportText, which reads no file here.
		EXPECT_TRUE(Report.Errors[0].StartsWith(TEXT("Tavik/Table/jsons/abuse.json: "))) << *Report.Errors[0];
		EXPECT_TRUE(Report.Errors[0].Contains(Case.Reason)) << *Report.Errors[0];
	}
}

TEST_F(FTableAssetLoaderTest, RowsThatAreNoObjectsAreSkipped)
{
	FTableImportReport Report;
	// Five elements, of which the number, the string and the null are no objects: two rows are
	// kept and three skipped, with one error for each skipped one.
	UAbuseTable* Table = Import<UAbuseTable>(R"({"nID": 1, "Kor": "idiot"}, 7, "text", null, {"nID": 2, "Kor": "noob"})", &Report);
	ASSERT_NE(Table, nullptr);
	EXPECT_EQ(Table->GetKorWords(), (TArray<FString>{TEXT("idiot"), TEXT("noob")}));
	EXPECT_EQ(Report.NumRows, 2);
	EXPECT_EQ(Report.NumSkippedRows, 3);
	EXPECT_EQ(Report.Errors.Num(), 3);
	// Row numbers count from 1 over the elements as written. The 7 is the second element, hence
	// "row 2".
	EXPECT_TRUE(Report.Errors[0].Contains(TEXT("row 2")));
}

TEST_F(FTableAssetLoaderTest, AnEmptyTableLoadsWithAWarning)
{
	FTableImportReport Report;
	UAbuseTable* Table = Import<UAbuseTable>("", &Report);
	// No rows is a valid state: the caller gets a table object with zero rows, not null, and the
	// report carries a warning.
	ASSERT_NE(Table, nullptr);
	EXPECT_EQ(Table->GetNumRows(), 0);
	EXPECT_TRUE(Report.Mentions(TEXT("holds no rows")));
}

TEST_F(FTableAssetLoaderTest, AFileIsLoadedOnceAndFoundWithoutRegardToCase)
{
	WriteTable("GuideQuestLoop", "GuideQuestLoopTable", R"({"nID": 3, "Kind": "Hunt", "AddGoal": 5})");
	// The file is written as GuideQuestLoop and asked for in lower case, so the lookup has to
	// match names without regard to case, also on file systems that tell cases apart.
	UGuideQuestLoopTable* First = FTableAssetLoader::LoadTable<UGuideQuestLoopTable>(TEXT("/Game/Tavik/Table/jsons/guidequestloop.guidequestloop"));
	ASSERT_NE(First, nullptr);
	EXPECT_EQ(First->GetFName(), FName(TEXT("GuideQuestLoop")));
	// Neither the folder's case nor leaving out the part after the dot may lead to a second object
	// for the same file.
	EXPECT_EQ(FTableAssetLoader::LoadTable(TEXT("/game/tavik/table/JSONS/GuideQuestLoop")), First);
	const TArray<const FTableAsset*> All = FTableAssetLoader::LoadTablesInPath(TEXT("/Game/Tavik/Table/jsons"));
	// Listing the folder must find the table already loaded under its path instead of adding
	// another entry.
	ASSERT_EQ(All.Num(), 1);
	EXPECT_EQ(All[0]->Table.Get(), First);

	// Unloading forgets the file: the next load reads it again into a new object.
	FTableAssetLoader::UnloadAll();
	UQVTableBase* Second = FTableAssetLoader::LoadTable(TEXT("/Game/Tavik/Table/jsons/GuideQuestLoop.GuideQuestLoop"));
	ASSERT_NE(Second, nullptr);
	EXPECT_NE(Second, static_cast<UQVTableBase*>(First));
}

TEST_F(FTableAssetLoaderTest, PathsOutsideTheContentFolderAreRefused)
{
	// The file really exists one level above the content folder. The null answer for
	// /Game/../outside below therefore comes from refusing the path, not from a missing file.
	WriteContent("../outside.json", TableText("AbuseTable", R"({"nID": 1, "Kor": "x"})"));
	FString Directory;
	EXPECT_FALSE(FTableAssetLoader::ResolveGameDirectory(TEXT("/Game/Tavik/.."), Directory));
	EXPECT_FALSE(FTableAssetLoader::ResolveGameDirectory(TEXT("/Game/../.."), Directory));
	EXPECT_FALSE(FTableAssetLoader::ResolveGameDirectory(TEXT("/Engine/Tavik"), Directory));
	EXPECT_EQ(FTableAssetLoader::LoadTable(TEXT("/Game/../outside.outside")), nullptr);
	// A path inside the content folder without a file gives null as well, so callers need one
	// check for both cases.
	EXPECT_EQ(FTableAssetLoader::LoadTable(TEXT("/Game/Tavik/Table/jsons/missing.missing")), nullptr);
	// The counterpart to the refusals: a proper folder in other letter case is still resolved.
	EXPECT_TRUE(FTableAssetLoader::ResolveGameDirectory(TEXT("/Game/tavik/TABLE"), Directory));
}

TEST_F(FTableAssetLoaderTest, DataTablesReadTheirRowsAndReportBadOnes)
{
	// Four rows leave two: the second has no name to be stored under, and the fourth shares its
	// name with the first. UI_Close stays although its cells are bad.
	WriteContent("Tavik/Table/DataTable/DT_Sounds.json", R"({
		"RowStruct": "SoundDTRow",
		"Rows": [
			{ "Name": "UI_BtnClick", "SoundName": "UI_BtnClick", "Sound": "/Game/Tavik/Sound/UI/UI_BtnClick.UI_BtnClick" },
			{ "SoundName": "Nameless" },
			{ "Name": "UI_Close", "SoundName": 5, "Sound": "../../etc/passwd" },
			{ "Name": "UI_BtnClick", "SoundName": "Again", "Sound": "/Game/Tavik/Sound/UI/UI_Again.UI_Again" }
		]
	})");
	// Valid JSON that names an unknown row struct, in contrast to the next file, which ends inside
	// its row list.
	WriteContent("Tavik/Table/DataTable/DT_Unknown.json", R"({ "RowStruct": "NoSuchRow", "Rows": [ { "Name": "A" } ] })");
	WriteContent("Tavik/Table/DataTable/DT_Broken.json", R"({ "RowStruct": "SoundDTRow", "Rows": [ )");
	UTableManager* Tables = StartManager();
	const FDataTableContainer& C = Tables->GetDataTableContainer();
	UDataTable* Sounds = C.DT_Sounds.Get();
	ASSERT_NE(Sounds, nullptr);
	EXPECT_EQ(Sounds->Num(), 2);
	const FSoundDTRow* Click = Tables->FindSoundRow(FName(TEXT("UI_BtnClick")));
	ASSERT_NE(Click, nullptr);
	// The later row of a name replaces the earlier.
	EXPECT_EQ(Click->SoundName, FName(TEXT("Again")));
	ASSERT_NE(Click->Sound, nullptr);
	EXPECT_EQ(Click->Sound->GetFName(), FName(TEXT("UI_Again")));
	const FSoundDTRow* Close = Tables->FindSoundRow(FName(TEXT("UI_Close")));
	ASSERT_NE(Close, nullptr);
	// A refused asset path costs the row its sound, not its place in the table, so readers of a
	// row must expect a null Sound.
	EXPECT_EQ(Close->Sound, nullptr);

	TArray<const FDataTableAsset*> Assets = FTableAssetLoader::LoadDataTablesInPath(UTableManager::DataTablePath());
	// The broken file keeps an entry with a null table, since its errors are read from there.
	ASSERT_EQ(Assets.Num(), 3);
	// DT_Broken, DT_Sounds, DT_Unknown in name order.
	EXPECT_EQ(Assets[0]->Table.Get(), nullptr);
	EXPECT_EQ(Assets[0]->Errors.Num(), 1);
	// A lower bound, because both the nameless row and the cells of UI_Close add messages.
	EXPECT_GE(Assets[1]->Errors.Num(), 2);
	ASSERT_NE(Assets[2]->Table.Get(), nullptr);
	// An unknown struct still gives a table object, but without a row struct, and counts as a
	// warning, not an error.
	EXPECT_EQ(Assets[2]->Table->GetRowStruct(), nullptr);
	EXPECT_EQ(Assets[2]->Warnings.Num(), 1);
	// Only a DataTable with a row struct is listed by its struct.
	EXPECT_EQ(Tables->GetDataTablesByRowStruct().Num(), 1);
}

TEST_F(FTableAssetLoaderTest, RowByRowReadingAgreesWithTheWholeFile)
{
	// Each text is read as a table file and, for comparison, as one JSON document first.
	const std::string Cases[] = {
		R"({ "Rows": [ {"nID": 1, "Kor": "a"}, {"nID": 2, "Kor": "b\"]}[{"} ], "Class": "AbuseTable" })",
		"{\"Class\":\"AbuseTable\",\"Rows\":[{\"nID\":1,\"Kor\":\"x\\\\\"},7,\"s\",null,true,[1,{\"a\":[]}],-1.5e3]}",
		"\t{\r\n \"Class\" : \"AbuseTable\" ,\n \"Extra\": {\"deep\": [[[]]]}, \"Rows\" : [ ] }\n",
		R"({ "Class": "AbuseTable", "Rows": [ {"nID": 1, "Kor": "a"}, ] })",
		R"({ "Class": "AbuseTable", "Rows": [ {"nID": 1, "Kor": "a"} {"nID": 2} ] })",
		R"({ "Class": "AbuseTable", "Rows": [ {"nID": 1, "Kor": "a"} ], "Rows": [ {"nID": 2, "Kor": "b"} ] })",
		R"({ "Class": "AbuseTable", "Rows": [ {"nID": 1, "Kor": "a"} ] } trailing)",
		R"({ "Class": "AbuseTable", "Rows": [ 1x ] })",
		std::string(R"({ "Class": "AbuseTable", "Rows": [ 12)") + std::string(1, '\0') + R"(34 ] })",
		"{ \"Class\": \"AbuseTable\", \"Rows\": [ \xEF\xBB\xBF{\"nID\": 1} ] }",
		"\xEF\xBB\xBF{ \"Class\": \"AbuseTable\", \"Rows\": [ {\"nID\": 1, \"Kor\": \"a\"} ] }",
		std::string(R"({ "Class": "AbuseTable", "Rows": [ )") + std::string(254, '[') + std::string(254, ']') + " ] }",
		std::string(R"({ "Class": "AbuseTable", "Rows": [ )") + std::string(255, '[') + std::string(255, ']') + " ] }",
	};
	// The cases are std::string because one holds a zero byte between 12 and 34, where a plain C
	// string would end.
	for (const std::string& Case : Cases)
	{
		const FString Text(Case);
		FTableImportReport Streamed;
		UAbuseTable* Table = Cast<UAbuseTable>(FTableAssetLoader::ImportText(Text, TEXT("abuse.json"), FName(TEXT("abuse")), Streamed));

		TSharedPtr<FJsonObject> Document;
		const TArray<TSharedPtr<FJsonValue>>* Rows = nullptr;
		// The reference answer: the text must parse as a whole and have a Rows array. The two
		// bracket cases differ by one level, 254 against 255, so a depth limit has to fall at the
		// same level in both readers.
		const bool bWhole = FJsonSerializer::DeserializeObject(Text, Document) && Document && Document->TryGetArrayField(TEXT("Rows"), Rows) && Rows;
		ASSERT_EQ(Table != nullptr, bWhole) << Case;
		if (!bWhole)
		{
			// Rows read before the fault must leave no messages behind. With a trailing comma, for
			// instance, the first row is good, yet the report holds just the one error for the
			// file.
			ASSERT_EQ(Streamed.Errors.Num(), 1) << Case;
			EXPECT_TRUE(Streamed.Errors[0].Contains(TEXT("not a valid table file"))) << *Streamed.Errors[0];
			continue;
		}
		FTableImportReport Whole;
		// The same file name keeps the message texts comparable, while abuse2 gives the second
		// table an object name of its own.
		UAbuseTable* Again = Cast<UAbuseTable>(FTableAssetLoader::ImportRows(UAbuseTable::StaticClass(), *Rows, TEXT("abuse.json"), FName(TEXT("abuse2")), Whole));
		ASSERT_NE(Again, nullptr);
		EXPECT_EQ(Table->GetKorWords(), Again->GetKorWords()) << Case;
		EXPECT_EQ(Streamed.NumRows, Whole.NumRows) << Case;
		EXPECT_EQ(Streamed.NumSkippedRows, Whole.NumSkippedRows) << Case;
		EXPECT_EQ(Streamed.Errors, Whole.Errors) << Case;
		EXPECT_EQ(Streamed.Warnings, Whole.Warnings) << Case;
	}
}
