// The battle mode's Grade command for development runs: opens the rating popup.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwGradeDev
{
	// Registers Grade (once).
	void Register();
}
