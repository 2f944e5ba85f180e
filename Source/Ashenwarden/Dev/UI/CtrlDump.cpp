/*
 * Keeps one process-wide list of named printers and runs them for the ctrl.dump command or for
 * other callers. AddSection fills the list; Run looks a name up, prints its heading and hands the
 * remaining words to the section. Output goes through the caller's print function, so the console
 * and a view share one path.
 */
#include "Ashenwarden/Dev/UI/CtrlDump.h"

#include <cstdio>

#include "Engine/Config/ConsoleManager.h"

namespace AwCtrlDump
{
	namespace
	{
		struct FEntry
		{
			FString Name;
			FString Help;
			FSection Section;
		};

		TArray<FEntry>& Sections()
		{
			// Built on first use, so a section can be added before Register has run.
			static TArray<FEntry> GSections;
			return GSections;
		}

		// The pointer aims into the array, so it holds only until the next Add.
		FEntry* Find(const FString& Name)
		{
			for (FEntry& Entry : Sections())
			{
				if (Entry.Name.Equals(Name, ESearchCase::IgnoreCase))
				{
					return &Entry;
				}
			}
			return nullptr;
		}
	}

	void AddSection(const FString& Name, const FString& Help, FSection Section)
	{
		if (FEntry* Existing = Find(Name))
		{
			Existing->Help = Help;
			Existing->Section = MoveTemp(Section);
			return;
		}
		Sections().Add(FEntry{Name, Help, MoveTemp(Section)});
	}

	bool Run(const TArray<FString>& Args, const FPrint& Print)
	{
		if (Args.Num() == 0)
		{
			if (Sections().Num() == 0)
			{
				Print(TEXT("ctrl.dump: no controller sections"));
			}
			for (const FEntry& Entry : Sections())
			{
				Print(FString::Printf(TEXT("[%s]"), *Entry.Name));
				Entry.Section(TArray<FString>(), Print);
			}
			return true;
		}
		FEntry* Entry = Find(Args[0]);
		if (!Entry)
		{
			Print(FString::Printf(TEXT("ctrl.dump: unknown section '%s'; sections:"), *Args[0]));
			for (const FEntry& Each : Sections())
			{
				Print(FString::Printf(TEXT("  %s: %s"), *Each.Name, *Each.Help));
			}
			return false;
		}
		TArray<FString> Rest;
		// Starts past the name: "ranking STAGE_STORY" reaches the section as the single argument
		// STAGE_STORY.
		for (int32 Index = 1; Index < Args.Num(); ++Index)
		{
			Rest.Add(Args[Index]);
		}
		Print(FString::Printf(TEXT("[%s]"), *Entry->Name));
		Entry->Section(Rest, Print);
		return true;
	}

	void Register()
	{
		static FAutoConsoleCommand GCtrlDumpCommand(TEXT("ctrl.dump"),
			TEXT("ctrl.dump [section [args]]: prints the view records of the controllers (every section without arguments)"),
			FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>& Args) {
				Run(Args, [](const FString& Line) { std::printf("  ctrl: %s\n", *Line); });
			}));
	}
}
