// What the spawn object asks of the floating texts it hands out: the damage number and the status
// text set themselves up from these calls. The text actor classes implement it; a pooled actor that
// does not is not a text and is refused.
#pragma once

#include "Ashenwarden/Core/QVHitRecords.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Engine/Core/CoreMinimal.h"

class IQVFloatingTextSetup
{
public:
	virtual ~IQVFloatingTextSetup() = default;
	// A damage number in Color with an Outline colour (black from the spawn object).
	virtual void SetDamage(const QVUnitInt& Damage, const FLinearColor& Color, const FLinearColor& Outline, EDamageStatusBits Bits) {}
	// A status text (miss, immune ...) in Color.
	virtual void SetStatusText(EDamageStatusBits Bits, const FLinearColor& Color) {}
};
