// What the player data asks of the battle world when a kill is shown, and what the drops ask of the
// HUD when one is picked up: a drop item at the kill, a line of the HUD's drop log and where the
// HUD's gold counter is.
//
// The game instance installs the live implementation while it is up (TQVServices<IQVDropServices>);
// without it, and in tests that install none, nothing is shown and nothing is logged: the items were
// credited before either is asked for. Game thread only.
#pragma once

#include "Ashenwarden/Core/QVServices.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Core/Transform.h"

class UObject;

class IQVDropServices
{
public:
	virtual ~IQVDropServices() = default;

	// A drop item for Count of ItemID at Transform in WorldContext's world; false when none is shown
	// (no spawner, nothing free, or an item without a drop look).
	virtual bool ShowDropItem(const UObject* WorldContext, const FTransform& Transform, int32 ItemID, int64 Count) { return false; }
	// Count of ItemID goes to the HUD's drop log.
	virtual void ItemDropLog_AddItem(int32 ItemID, int64 Count) {}
	// Where the HUD shows the gold counter, in screen pixels; zero while the HUD has not set it.
	virtual FVector2D GetGoldPosition2D() const { return FVector2D(0.0, 0.0); }
};

inline IQVDropServices& GetDropServices() { return TQVServices<IQVDropServices>::Get(); }
using FScopedDropServices = TScopedQVServices<IQVDropServices>;
