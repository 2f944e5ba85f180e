/*
 * Connects a console command to the growth simulation singleton: Register installs the command,
 * and its lambda hands the arguments to GrowUpCommand and sends the printed lines to standard
 * output.
 */
#include "Ashenwarden/Dev/Battle/GrowUpDev.h"

#include <cstdio>

#include "Ashenwarden/Manager/QVAutoGrowUp.h"
#include "Engine/Config/ConsoleManager.h"

namespace AwGrowUpDev
{
	const TCHAR* Help = TEXT("qv.Dev.GrowUp <0 or 1>: the growth simulation plays and grows the hero by itself (1) or stops and logs what it grew (0)");

	bool GrowUpCommand(const TArray<FString>& Args, const TFunction<void(const FString&)>& Print)
	{
		UQVAutoGrowUp* GrowUp = UQVAutoGrowUp::_Instance.Get();
		// The instance is tested first. Whole strings are compared, so 01 or true gets the usage
		// line and leaves the simulation as it was.
		if (!GrowUp || Args.Num() != 1 || (Args[0] != TEXT("0") && Args[0] != TEXT("1")))
		{
			Print(TEXT("usage: qv.Dev.GrowUp <0 or 1>"));
			return false;
		}
		GrowUp->SwitchSimulation(Args[0] == TEXT("1"));
		return true;
	}

	void Register()
	{
		static FAutoConsoleCommand GGrowUp(TEXT("qv.Dev.GrowUp"), Help, FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>& Args) {
			GrowUpCommand(Args, [](const FString& Line) { std::printf("  grow up: %s\n", *Line); });
		}));
	}
}
