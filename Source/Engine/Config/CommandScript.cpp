/*
 * Keeps console commands in one array sorted by simulated time, with NextIndex dividing those
 * already handed out from those still waiting. Script text is cut into lines whose times go
 * through ParseSeconds and whose commands go through Add, the one place that inserts. TakeDue
 * moves NextIndex forward as time passes, so taken entries stay in the array.
 */
#include "Engine/Config/CommandScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

bool FCommandScript::ParseSeconds(const FString& Text, double& OutSeconds)
{
	const FString Trimmed = Text.TrimStartAndEnd();
	if (Trimmed.IsEmpty())
	{
		return false;
	}
	// Plain decimals only: no signs, hexadecimal, infinities or not-a-number.
	for (const char C : Trimmed.GetStd())
	{
		if (!((C >= '0' && C <= '9') || C == '.'))
		{
			return false;
		}
	}
	char* End = nullptr;
	errno = 0;
	const double Value = std::strtod(*Trimmed, &End);
	// "1.5" passes, but "1.2.3" stops at the second dot and "." converts nothing, so both leave
	// End short of the terminator and are refused.
	if (errno != 0 || !End || *End != '\0' || !std::isfinite(Value) || Value < 0.0 || Value > MaxSeconds)
	{
		return false;
	}
	OutSeconds = Value;
	return true;
}

bool FCommandScript::Add(double Seconds, const FString& Command, FString* OutError)
{
	if (!std::isfinite(Seconds) || Seconds < 0.0 || Seconds > MaxSeconds)
	{
		if (OutError)
		{
			*OutError = TEXT("the time is no number of seconds from 0 to one year");
		}
		return false;
	}
	const FString Trimmed = Command.TrimStartAndEnd();
	if (Trimmed.IsEmpty() || Trimmed.Len() > MaxCommandLength)
	{
		if (OutError)
		{
			*OutError = Trimmed.IsEmpty() ? FString(TEXT("no command")) : FString(TEXT("the command is too long"));
		}
		return false;
	}
	// After every entry of an earlier or equal time, so that equal times keep their order.
	int32 At = Entries.Num();
	// The walk stops at NextIndex, so a late command is not placed among those already taken. With
	// waiting times 1, 3, 3, a new 2 lands after the 1 and a new 3 goes last.
	while (At > NextIndex && Entries[At - 1].Seconds > Seconds)
	{
		--At;
	}
	FEntry Entry;
	Entry.Seconds = Seconds;
	Entry.Command = Trimmed;
	Entries.Insert(MoveTemp(Entry), At);
	return true;
}

int32 FCommandScript::AddScriptText(const FString& Text, TArray<FString>& OutErrors)
{
	int32 Added = 0;
	const std::string& S = Text.GetStd();
	size_t Begin = 0;
	int32 LineNumber = 0;
	while (Begin <= S.size())
	{
		size_t End = S.find('\n', Begin);
		if (End == std::string::npos)
		{
			End = S.size();
		}
		++LineNumber;
		const FString Line = FString(S.substr(Begin, End - Begin)).TrimStartAndEnd();
		Begin = End + 1;
		if (Line.IsEmpty() || Line[0] == '#')
		{
			if (End == S.size())
			{
				break;
			}
			continue;
		}
		const std::string& L = Line.GetStd();
		// A line holding just a time leaves an empty command here, which Add refuses.
		size_t Space = 0;
		while (Space < L.size() && L[Space] != ' ' && L[Space] != '\t')
		{
			++Space;
		}
		double Seconds = 0.0;
		FString Error;
		if (!ParseSeconds(FString(L.substr(0, Space)), Seconds))
		{
			OutErrors.Add(FString::Printf(TEXT("line %d: the time is no number of seconds from 0 to one year"), LineNumber));
		}
		else if (!Add(Seconds, FString(Space < L.size() ? L.substr(Space) : std::string()), &Error))
		{
			OutErrors.Add(FString::Printf(TEXT("line %d: %s"), LineNumber, *Error));
		}
		else
		{
			++Added;
		}
		if (End == S.size())
		{
			break;
		}
	}
	return Added;
}

TArray<FCommandScript::FEntry> FCommandScript::TakeDue(double NowSeconds)
{
	TArray<FEntry> Due;
	while (NextIndex < Entries.Num() && Entries[NextIndex].Seconds <= NowSeconds)
	{
		Due.Add(Entries[NextIndex]);
		++NextIndex;
	}
	return Due;
}

double FCommandScript::GetNextTime() const
{
	// Add refuses negative times, so -1 cannot be mistaken for a real one.
	return NextIndex < Entries.Num() ? Entries[NextIndex].Seconds : -1.0;
}
