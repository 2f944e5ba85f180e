// The developer console's look at the range guide mesh: a shape handed to a guide component, and
// the mesh data and scene proxy it builds.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwRangeGuidDemo
{
	// The console's form: [angle, 90] [radius, 300] [shape, Sector].
	extern const TCHAR* const RangeGuideHelp;
	void RangeGuideCommand(const TArray<FString>& Args, TFunction<void(const FString& Line)> Report);
}
