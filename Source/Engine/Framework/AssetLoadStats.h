// What the object asset loader has counted: the paint pass reports it beside its pictures.
#pragma once

#include "Engine/Core/CoreTypes.h"

namespace AwObjectAssets
{
	// How many object loads have failed since the program started (each is logged as it fails).
	int32 GetFailedLoadCount();
}
