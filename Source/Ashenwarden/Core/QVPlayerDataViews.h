// What the player data asks of the few widgets it drives itself. The widgets register with the
// player data as objects and implement these; an object that does not is only held, never shown.
#pragma once

#include "Engine/Core/CoreMinimal.h"

// The guide's speech box on the HUD.
class IQVSpeechBoxView
{
public:
	virtual ~IQVSpeechBoxView() = default;
	// True: visible without taking touches; false: collapsed.
	virtual void SetSpeechBoxShown(bool bShown) = 0;
};

// The count-down of a player-versus-player or advancement match.
class IQVCountDownView
{
public:
	virtual ~IQVCountDownView() = default;
	virtual void SetCount(float Seconds) = 0;
};
