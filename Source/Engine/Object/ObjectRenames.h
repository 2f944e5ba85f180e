// A count of the renames of objects to a new outer, for caches of "which object is this one's
// outer" that must notice one.
#pragma once

#include "Engine/Core/CoreTypes.h"

namespace AwObject
{
	// Counts the renames to a new outer alone (GetOuterChangeSerial also counts the outers freed
	// before their inners): while it stays the same, a live object keeps the outer it had.
	uint64 GetRenameToOuterSerial();
}
