// FCommandScript: console commands to run at given simulated times, as the program's --at flags and
// --script files give them.
//
// A script is text of lines "<seconds> <command>": the time in simulated seconds from the start of
// the run (a decimal number from 0 to one simulated year), blanks, then the command as the console
// takes it. Blank lines and lines starting with '#' are skipped. A line whose time is not such a
// number, or that has no command, is an error: it is reported with its line number and skipped,
// the other lines stand. Commands are kept in time order; commands of equal time keep the order
// they were given in.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class FCommandScript
{
public:
	struct FEntry
	{
		double Seconds = 0.0;
		FString Command;
	};

	static constexpr double MaxSeconds = 525600.0 * 60.0;
	static constexpr int32 MaxCommandLength = 4096;

	// Adds one command at a time; false (with the reason) when the time or the command is refused.
	bool Add(double Seconds, const FString& Command, FString* OutError = nullptr);
	// Reads a time as the script and --at take it; false when it is no number in range.
	static bool ParseSeconds(const FString& Text, double& OutSeconds);
	// Adds every line of a script; the errors (one line each, "line N: ...") go to OutErrors.
	// Returns the number of commands added.
	int32 AddScriptText(const FString& Text, TArray<FString>& OutErrors);

	// The commands, in time order.
	const TArray<FEntry>& GetEntries() const { return Entries; }
	int32 Num() const { return Entries.Num(); }
	bool IsEmpty() const { return Entries.Num() == 0; }

	// Running: the commands whose time has come (Seconds <= Now) and that have not run yet, in order;
	// each is handed out once.
	TArray<FEntry> TakeDue(double NowSeconds);
	// The time of the next command not yet handed out, or a negative number when none is left.
	double GetNextTime() const;
	int32 GetNumTaken() const { return NextIndex; }

private:
	TArray<FEntry> Entries;
	int32 NextIndex = 0;
};
