// Console commands and variables run from text.
#include <gtest/gtest.h>

#include "ConfigTestSupport.h"
#include "Engine/Config/ConsoleManager.h"

namespace
{
	// Collects console responses.
	class FCapture : public FOutputDevice
	{
	public:
		// Keeps the text alone, so the tests compare responses without verbosity or category.
		void Serialize(const char* Message, ELogVerbosity::Type, const FName&) override { Lines.Add(FString(Message)); }
		TArray<FString> Lines;
	};

	// RecordArgs is bound as a plain function and has no object to write to, so its results go
	// into these globals. They live as long as the program, and a test has to reset GCalls before
	// it counts.
	TArray<FString> GLastArgs;
	int32 GCalls = 0;
	void RecordArgs(const TArray<FString>& Args)
	{
		GLastArgs = Args;
		++GCalls;
	}

	// Registered at static initialisation, as the game's own commands are.
	FAutoConsoleCommand GStaticCommand(TEXT("aw.Test.Static"), TEXT("0 : Off\n1 : On"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&RecordArgs));
	TAutoConsoleVariable<int32> GStaticVariable(TEXT("aw.Test.Level"), 3, TEXT("Level"));
}

TEST(Console, CommandsTakeTheWordsAfterTheirName)
{
	IConsoleManager& Console = IConsoleManager::Get();
	// The command was registered as aw.Test.Static; lookup ignores case.
	IConsoleObject* Command = Console.FindConsoleObject(TEXT("AW.TEST.STATIC"));
	ASSERT_NE(Command, nullptr);
	ASSERT_NE(Command->AsCommand(), nullptr);
	EXPECT_EQ(FString(Command->GetHelp()).GetStd(), "0 : Off\n1 : On");

	GCalls = 0;
	EXPECT_TRUE(Console.Exec(TEXT("  aw.test.static   1.5  extra ")));
	EXPECT_EQ(GCalls, 1);
	// The name is not among the arguments, and runs of spaces do not produce empty ones.
	EXPECT_EQ(GLastArgs, (TArray<FString>{TEXT("1.5"), TEXT("extra")}));
	EXPECT_TRUE(Console.Exec(TEXT("aw.Test.Static")));
	// The command ran with an empty list, which replaced the two words recorded before.
	EXPECT_EQ(GLastArgs.Num(), 0);
	EXPECT_FALSE(Console.Exec(TEXT("aw.Test.Unknown 1")));
	EXPECT_FALSE(Console.Exec(TEXT("   ")));
	// The unknown name and the blank line returned false without running anything, so the count
	// stays at the two good calls.
	EXPECT_EQ(GCalls, 2);
}

TEST(Console, ScopedRegistrationEndsWithItsOwner)
{
	int32 Calls = 0;
	{
		// Scoped unregisters the command when the inner block ends. Calls is declared outside that
		// block because the lambda holds a reference to it.
		FAutoConsoleCommand Scoped(TEXT("aw.Test.Scoped"), TEXT(""),
			FConsoleCommandDelegate::CreateLambda([&Calls] { ++Calls; }));
		EXPECT_TRUE(IConsoleManager::Get().Exec(TEXT("aw.Test.Scoped")));
	}
	EXPECT_FALSE(IConsoleManager::Get().Exec(TEXT("aw.Test.Scoped")));
	EXPECT_EQ(Calls, 1);

	// A command may unregister itself while it runs.
	IConsoleManager::Get().RegisterConsoleCommand(TEXT("aw.Test.Once"), TEXT(""),
		FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>&) { IConsoleManager::Get().UnregisterConsoleObject(TEXT("aw.Test.Once")); }));
	// The lambda removes the very command that Exec is running. The call still counts as handled,
	// and the next Exec no longer finds the name.
	EXPECT_TRUE(IConsoleManager::Get().Exec(TEXT("aw.Test.Once")));
	EXPECT_FALSE(IConsoleManager::Get().Exec(TEXT("aw.Test.Once")));
}

TEST(Console, VariablesOfEachKind)
{
	IConsoleManager& Console = IConsoleManager::Get();
	IConsoleVariable* Percent = Console.RegisterConsoleVariable(TEXT("r.ScreenPercentage"), 100, TEXT("Screen percentage"));
	IConsoleVariable* Scale = Console.RegisterConsoleVariable(TEXT("aw.Test.Scale"), 1.5f, TEXT(""));
	IConsoleVariable* Label = Console.RegisterConsoleVariable(TEXT("aw.Test.Label"), TEXT("none"), TEXT(""));
	IConsoleVariable* Flag = Console.RegisterConsoleVariable(TEXT("aw.Test.Flag"), false, TEXT(""));
	ASSERT_TRUE(Percent && Scale && Label && Flag);

	int32 Changes = 0;
	Percent->SetOnChangedCallback(FConsoleVariableDelegate::CreateLambda([&Changes](IConsoleVariable*) { ++Changes; }));
	FCapture Capture;
	EXPECT_TRUE(Console.ProcessUserConsoleInput(TEXT("r.ScreenPercentage 80"), &Capture));
	EXPECT_EQ(Percent->GetInt(), 80);
	EXPECT_FLOAT_EQ(Percent->GetFloat(), 80.0f);
	EXPECT_EQ(Changes, 1);
	EXPECT_TRUE(Console.ProcessUserConsoleInput(TEXT("r.screenpercentage"), &Capture));
	// A name without a value prints the current value, with the name as it was registered and not
	// as it was typed.
	EXPECT_EQ(Capture.Lines.Last().GetStd(), "r.ScreenPercentage = \"80\"");
	EXPECT_TRUE(Console.ProcessUserConsoleInput(TEXT("r.ScreenPercentage ?"), &Capture));
	// A question mark asks for the help text and does not become the value.
	EXPECT_EQ(Capture.Lines.Last().GetStd(), "Screen percentage");

	// The console set outranks later sets from code.
	EXPECT_FALSE(Percent->Set(50));
	EXPECT_EQ(Percent->GetInt(), 80);
	// Equal rank is enough to replace a value, so a set marked as coming from the console can
	// change what the console set.
	EXPECT_TRUE(Percent->Set(TEXT("60"), ECVF_SetByConsole));
	EXPECT_EQ(Percent->GetInt(), 60);

	EXPECT_TRUE(Scale->Set(TEXT("2.25")));
	EXPECT_FLOAT_EQ(Scale->GetFloat(), 2.25f);
	// Reading a float variable as an integer drops the fraction: 2.25 gives 2.
	EXPECT_EQ(Scale->GetInt(), 2);
	EXPECT_TRUE(Console.Exec(TEXT("aw.Test.Label \"two words\"")));
	// The quotes group both words into one value and are not stored.
	EXPECT_EQ(Label->GetString().GetStd(), "two words");
	EXPECT_TRUE(Flag->Set(TEXT("true")));
	EXPECT_TRUE(Flag->GetBool());
	// A bool is stored in one form, so "true" reads back as "1".
	EXPECT_EQ(Flag->GetString().GetStd(), "1");
	EXPECT_TRUE(Scale->Set(TEXT("1e30")));
	// 1e30 is far beyond int32, and a plain C++ conversion would be undefined, so the value is
	// held at the largest int32.
	EXPECT_EQ(Scale->GetInt(), INT32_MAX);

	// Registering a variable again keeps the first one and its value.
	EXPECT_EQ(Console.RegisterConsoleVariable(TEXT("R.SCREENPERCENTAGE"), 5, TEXT("")), Percent);
	EXPECT_EQ(Percent->GetInt(), 60);
	EXPECT_EQ(GStaticVariable.GetValueOnGameThread(), 3);
}

TEST(Console, ReadOnlyAndReferenceVariables)
{
	IConsoleManager& Console = IConsoleManager::Get();
	Console.RegisterConsoleVariable(TEXT("aw.Test.Fixed"), 1, TEXT(""), ECVF_ReadOnly);
	// Exec returns true because the name was found; that does not mean the value changed, as the
	// next check shows.
	EXPECT_TRUE(Console.Exec(TEXT("aw.Test.Fixed 2")));
	EXPECT_EQ(Console.FindConsoleVariable(TEXT("aw.Test.Fixed"))->GetInt(), 1);

	int32 Storage = 4;
	{
		FAutoConsoleVariableRef Ref(TEXT("aw.Test.Ref"), Storage, TEXT(""));
		EXPECT_TRUE(Console.Exec(TEXT("aw.Test.Ref 9")));
		EXPECT_EQ(Storage, 9);
		Storage = 11;
		// The variable reads Storage itself and holds no copy, so a direct write from code is
		// visible at once. Storage therefore has to outlive Ref, which unregisters the name when
		// its block ends.
		EXPECT_EQ(Ref->GetInt(), 11);
	}
	EXPECT_EQ(Console.FindConsoleVariable(TEXT("aw.Test.Ref")), nullptr);
}

using ConsoleConfigTest = FTempProjectTest;

TEST_F(ConsoleConfigTest, VariablesFromASettingsSection)
{
	WriteFile("Config/DefaultEngine.ini", "[ConsoleVariables]\naw.Test.FromIni=7\naw.Test.Later=hello\n");
	IConsoleManager& Console = IConsoleManager::Get();
	IConsoleVariable* FromIni = Console.RegisterConsoleVariable(TEXT("aw.Test.FromIni"), 1, TEXT(""));
	// aw.Test.Later is not registered yet at this point. Its value is kept and applied when the
	// name is registered below, where it wins over the default passed there.
	Console.ApplyConfigSection(TEXT("ConsoleVariables"), GEngineIni);
	EXPECT_EQ(FromIni->GetInt(), 7);
	IConsoleVariable* Later = Console.RegisterConsoleVariable(TEXT("aw.Test.Later"), TEXT("default"), TEXT(""));
	EXPECT_EQ(Later->GetString().GetStd(), "hello");
	// A later settings value does not undo what code or the console set.
	EXPECT_TRUE(Console.Exec(TEXT("aw.Test.FromIni 3")));
	Console.ApplyConfigSection(TEXT("ConsoleVariables"), GEngineIni);
	EXPECT_EQ(FromIni->GetInt(), 3);
}
