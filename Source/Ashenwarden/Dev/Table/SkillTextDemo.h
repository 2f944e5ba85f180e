// The developer console's look at a skill's description: the row's description parser text, what
// each argument is bound to, and the description of the skill's string table entry filled with the
// values of the level asked for, in English and in Korean (the current culture is restored).
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwSkillTextDemo
{
	// The console's form: [skill id, 201] [level, 1] [awaken level, 1].
	extern const TCHAR* const SkillTextHelp;
	void SkillTextCommand(const TArray<FString>& Args, TFunction<void(const FString& Line)> Report);
}
