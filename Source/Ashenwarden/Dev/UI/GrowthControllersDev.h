// The development view of the skills-and-growth controllers: ctrl.dump sections for the active
// skills and the class advancement ladder, printed as their screens read the records.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwGrowthControllersDev
{
	// Adds the sections to ctrl.dump (once).
	void Register();
}
