// ctrl.dump [section ...]: prints the view records the client data manager's controllers hold,
// one section a controller family (equipment, summons, skills, ...). Each family adds its section
// at start; without arguments every section prints, in the order they were added.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwCtrlDump
{
	// Prints one line of a section.
	using FPrint = TFunction<void(const FString& Line)>;
	// Prints the section's records; Args are the words after the section's name.
	using FSection = TFunction<void(const TArray<FString>& Args, const FPrint& Print)>;

	// Adds (or replaces) a section; Name is one word, matched without regard to case.
	void AddSection(const FString& Name, const FString& Help, FSection Section);

	// Runs "ctrl.dump" with its arguments; answers false (and prints the sections there are) for
	// an unknown section.
	bool Run(const TArray<FString>& Args, const FPrint& Print);

	// Registers the console command (once).
	void Register();
}
