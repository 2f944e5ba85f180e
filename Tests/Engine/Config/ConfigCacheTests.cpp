// Settings: layered files, the ini syntax, values saved by the game, and the environment and
// command-line overrides.
#include <cstdlib>

#include "ConfigTestSupport.h"

namespace
{
	// Writes a shipped and a local ini file into a temporary project and reads them back through
	// the global GConfig. On top of the files come values set at run time, then environment
	// variables, then command-line arguments, and the tests check which one wins. The base fixture
	// resets GConfig around each test, so values do not leak from one to the next. The round-trip
	// test uses just the parse and write functions on text.
	class ConfigCacheTest : public FTempProjectTest
	{
	protected:
		void SetUp() override
		{
			// This resets GConfig before the ini files exist, so the tests depend on the files
			// being read at a later lookup.
			FTempProjectTest::SetUp();
			WriteFile("Config/DefaultGame.ini",
				"; shipped settings\n"
				"[/Script/Ashenwarden.Server]\n"
				"Url=http://example.invalid/\n"
				"CipherKey=\n"
				"Timeout = 30.5 \n"
				"Enabled=True\n"
				"+Hosts=a\n"
				"+Hosts=b\n"
				"+Hosts=a\n"
				".Hosts=a\n"
				"Quoted=\"  padded \\\"x\\\" \"\n"
				"# comment\n"
				"orphan line\n"
				"\n"
				"[Other]\n"
				"Count=12abc\n");
			// Section and key are spelled in another case than in the shipped file and still have
			// to land on the same entries.
			WriteFile("Config/LocalGame.ini",
				"[/script/ashenwarden.server]\n"
				"cipherkey=12345678901234567890123456789012\n"
				"-Hosts=b\n");
		}
	};
}

TEST_F(ConfigCacheTest, LayersAndSyntax)
{
	FString Text;
	EXPECT_TRUE(GConfig->GetString(TEXT("/Script/Ashenwarden.Server"), TEXT("Url"), Text, GGameIni));
	EXPECT_EQ(Text.GetStd(), "http://example.invalid/");
	// The local file overrides the shipped one; names ignore case.
	EXPECT_TRUE(GConfig->GetString(TEXT("/Script/Ashenwarden.Server"), TEXT("CipherKey"), Text, TEXT("DefaultGame.ini")));
	// Asking for DefaultGame.ini returns the value from LocalGame.ini, so a file name stands for
	// the whole layered branch.
	EXPECT_EQ(Text.GetStd(), "12345678901234567890123456789012");
	EXPECT_TRUE(GConfig->GetString(TEXT("/Script/Ashenwarden.Server"), TEXT("Quoted"), Text, GGameIni));
	// Quotes keep the outer spaces, and an escaped quote inside them becomes a plain one.
	EXPECT_EQ(Text.GetStd(), "  padded \"x\" ");

	float Timeout = 0;
	EXPECT_TRUE(GConfig->GetFloat(TEXT("/Script/Ashenwarden.Server"), TEXT("Timeout"), Timeout, GGameIni));
	EXPECT_FLOAT_EQ(Timeout, 30.5f);
	bool bEnabled = false;
	EXPECT_TRUE(GConfig->GetBool(TEXT("/Script/Ashenwarden.Server"), TEXT("Enabled"), bEnabled, GGameIni));
	EXPECT_TRUE(bEnabled);
	int32 Count = 0;
	EXPECT_TRUE(GConfig->GetInt(TEXT("Other"), TEXT("Count"), Count, GGameIni));
	// Leading digits are read and the rest is ignored, so 12abc gives 12.
	EXPECT_EQ(Count, 12);

	TArray<FString> Hosts;
	EXPECT_EQ(GConfig->GetArray(TEXT("/Script/Ashenwarden.Server"), TEXT("Hosts"), Hosts, GGameIni), 2);
	// "+" adds a value unless it is already there, "." adds it regardless, and "-" removes it. The
	// shipped lines give a, then a b, then a b again, then a b a; the local "-Hosts=b" leaves a a.
	EXPECT_EQ(Hosts, (TArray<FString>{TEXT("a"), TEXT("a")}));

	int32 Unchanged = 7;
	EXPECT_FALSE(GConfig->GetInt(TEXT("Other"), TEXT("Missing"), Unchanged, GGameIni));
	EXPECT_FALSE(GConfig->GetInt(TEXT("NoSection"), TEXT("Count"), Unchanged, GGameIni));
	EXPECT_FALSE(GConfig->GetInt(TEXT("Other"), TEXT("Count"), Unchanged, GEngineIni));
	// A failed lookup does not touch the output, so callers can put their default in it
	// beforehand.
	EXPECT_EQ(Unchanged, 7);
	EXPECT_FALSE(GConfig->GetString(TEXT("/Script/Ashenwarden.Server"), TEXT("orphan line"), Text, GGameIni));

	TArray<FString> Names;
	GConfig->GetSectionNames(GGameIni, Names);
	// Two and not three, because the lower-case section of the local file merges into the shipped
	// one.
	EXPECT_EQ(Names.Num(), 2);
}

TEST_F(ConfigCacheTest, SavedValuesPersistWithoutTheShippedOrLocalOnes)
{
	GConfig->SetString(TEXT("Internationalization"), TEXT("Culture"), TEXT("ko"), GGameUserSettingsIni);
	GConfig->SetInt(TEXT("/Script/Ashenwarden.Server"), TEXT("Retries"), 3, GGameIni);
	FString Culture;
	EXPECT_TRUE(GConfig->GetString(TEXT("Internationalization"), TEXT("Culture"), Culture, GGameUserSettingsIni));
	EXPECT_EQ(Culture.GetStd(), "ko");
	EXPECT_TRUE(GConfig->Flush());

	const std::string Saved = ReadFile("Saved/Config/Game.ini");
	// Just the value set at run time is written. Url and CipherKey come from the shipped and local
	// files and must not be copied into the saved one.
	EXPECT_EQ(Saved, "[/Script/Ashenwarden.Server]\nRetries=3\n");
	EXPECT_EQ(Saved.find("Cipher"), std::string::npos);
	EXPECT_EQ(ReadFile("Saved/Config/GameUserSettings.ini"), "[Internationalization]\nCulture=ko\n");

	// A later start reads them back on top of the shipped files.
	GConfig->Reset();
	int32 Retries = 0;
	EXPECT_TRUE(GConfig->GetInt(TEXT("/Script/Ashenwarden.Server"), TEXT("Retries"), Retries, GGameIni));
	EXPECT_EQ(Retries, 3);
	FString Url;
	EXPECT_TRUE(GConfig->GetString(TEXT("/Script/Ashenwarden.Server"), TEXT("Url"), Url, GGameIni));
	EXPECT_TRUE(GConfig->GetString(TEXT("Internationalization"), TEXT("Culture"), Culture, GGameUserSettingsIni));
	EXPECT_EQ(Culture.GetStd(), "ko");
}

TEST_F(ConfigCacheTest, EnvironmentAndCommandLineOverride)
{
	const FString EnvName = FConfigCacheIni::EnvironmentVariableName(GGameIni, TEXT("/Script/Ashenwarden.Server"), TEXT("Url"));
	// Branch, section and key are joined with underscores and upper-cased, and the slashes and the
	// dot become underscores too. The double underscore after GAME is the separator followed by
	// the section's leading slash.
	EXPECT_EQ(EnvName.GetStd(), "AW_GAME__SCRIPT_ASHENWARDEN_SERVER_URL");
	::setenv(*EnvName, "http://env/", 1);
	FString Url;
	EXPECT_TRUE(GConfig->GetString(TEXT("/Script/Ashenwarden.Server"), TEXT("Url"), Url, GGameIni));
	EXPECT_EQ(Url.GetStd(), "http://env/");

	struct FCase
	{
		const char* Argument;
		const char* Branch;
		const char* Section;
		const char* Key;
		const char* Expected;
	};
	// Brackets let a section name contain a colon, as in [A:B]. The case that names no branch is
	// looked up in Input.
	const FCase Cases[] = {
		{"-ini:Game:[/Script/Ashenwarden.Server]:Url=http://cli/", "Game", "/Script/Ashenwarden.Server", "Url", "http://cli/"},
		{"-ini:Engine:Core.Log:LogJson=Verbose", "Engine", "Core.Log", "LogJson", "Verbose"},
		{"-ini:Section:Key=\"quoted value\"", "Input", "Section", "Key", "quoted value"},
		{"-ini:Game:[A:B]:K=1", "Game", "A:B", "K", "1"},
	};
	// These three carry no usable setting and stand first, so the valid arguments after them must
	// still be read.
	TArray<FString> Arguments = {TEXT("-frames=10"), TEXT("-ini:NoValue"), TEXT("-ini:OnlyKey=1")};
	for (const FCase& Case : Cases)
	{
		Arguments.Add(Case.Argument);
	}
	GConfig->SetCommandLineOverrides(Arguments);
	for (const FCase& Case : Cases)
	{
		FString Value;
		EXPECT_TRUE(GConfig->GetString(Case.Section, Case.Key, Value, Case.Branch)) << Case.Argument;
		EXPECT_EQ(Value.GetStd(), Case.Expected) << Case.Argument;
	}
	// The command line outranks the environment, which outranks the files and saved values.
	GConfig->SetString(TEXT("/Script/Ashenwarden.Server"), TEXT("Url"), TEXT("http://set/"), GGameIni);
	EXPECT_TRUE(GConfig->GetString(TEXT("/Script/Ashenwarden.Server"), TEXT("Url"), Url, GGameIni));
	EXPECT_EQ(Url.GetStd(), "http://cli/");
	GConfig->ClearOverrides();
	EXPECT_TRUE(GConfig->GetString(TEXT("/Script/Ashenwarden.Server"), TEXT("Url"), Url, GGameIni));
	EXPECT_EQ(Url.GetStd(), "http://env/");
	::unsetenv(*EnvName);
	// Removing the variable takes effect at the next lookup, with no reset in between.
	EXPECT_TRUE(GConfig->GetString(TEXT("/Script/Ashenwarden.Server"), TEXT("Url"), Url, GGameIni));
	EXPECT_EQ(Url.GetStd(), "http://set/");
}

TEST_F(ConfigCacheTest, IniTextRoundTrip)
{
	TArray<FConfigCacheIni::FSection> Sections;
	FConfigCacheIni::ParseIniText(TEXT("[S]\nA=1\n+L=x\n+L= y \nQ=\" q\"\n"), Sections);
	const FString Written = FConfigCacheIni::WriteIniText(Sections);
	TArray<FConfigCacheIni::FSection> Again;
	FConfigCacheIni::ParseIniText(Written, Again);
	ASSERT_EQ(Again.Num(), 1);
	// Four lines give three entries, since both L lines are collected under one key.
	ASSERT_EQ(Again[0].Entries.Num(), 3);
	EXPECT_EQ(Again[0].Find(TEXT("L"))->Values, (TArray<FString>{TEXT("x"), TEXT("y")}));
	// The writer has to quote this value again: an unquoted leading space is trimmed by the
	// parser, as " y " became "y" above.
	EXPECT_EQ(Again[0].Find(TEXT("Q"))->Values[0].GetStd(), " q");
}
