// qv.Dev.Notices [count]: the notice popup on sample notices, as the login answer would leave them
// (newest first), without a server: count notices (3 when not given, at most MaxNotices) replace the
// client data's list and the popup opens at its layer. For snapshots and the notice list's bench.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwLoginScreensDev
{
	constexpr int32 MaxNotices = 1000;
	// Fills the client data's notice list with Count sample notices, newest first.
	void FillSampleNotices(int32 Count);
	void Register();
}
