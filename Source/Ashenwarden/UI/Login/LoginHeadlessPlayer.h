// FLoginHeadlessPlayer: the player's finger on the title and scenario screens when the game runs
// headless. Each frame it looks at the screens on the viewport and presses what a new player
// would: both boxes and OK of the terms popup, start on the login panel, the guest button among
// the platform sign-ins, the nickname of the setting [/Script/Ashenwarden.LoginGameMode]
// HeadlessNickName ("Guest" when unset) and OK on the nickname panel, and Next through the intro
// scenario. Every press goes through the widgets' own input (a hidden or disabled button takes
// none). A refused nickname is not sent again, and the login panel is started at most
// MaxStartPresses times, so a failing login ends in the state it failed in.
//
// On while [/Script/Ashenwarden.LoginGameMode] bHeadlessPlayer is true (the shipped setting).
// Game thread only.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Runtime/Tickable.h"

class FLoginHeadlessPlayer final : public FTickableGameObject
{
public:
	static constexpr int32 MaxStartPresses = 3;
	static constexpr const TCHAR* DefaultNickName = TEXT("Guest");

	// Whether the setting asks for the headless player.
	static bool IsWanted();

	void Tick(float DeltaTime) override;
	TStatId GetStatId() const override { return TStatId(); }
	ETickableTickType GetTickableTickType() const override { return ETickableTickType::Always; }

	// The presses made, as "screen:button" in order (the program's report and tests).
	const TArray<FString>& GetPresses() const { return Presses; }
	// The presses in one line, repeats of one button folded ("scenario:Next x13").
	FString DescribePresses() const;

private:
	void Press(const TCHAR* What);

	TArray<FString> Presses;
	int32 StartPresses = 0;
	FString NickNameSent;
	uint8 LastActedState = 0xFF;
};
