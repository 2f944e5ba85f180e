// FLoginHeadlessPlayer: the player's finger on the title and scenario screens when the game runs
// headless. Each frame it looks at the screens on the viewport and presses what a new player
// would: both boxes and OK of the terms popup, start on the login panel, the guest button among
// the platform sign-ins, the nickname of the setting [/Script/Ashenwarden.LoginGameMode]
// HeadlessNickName ("Guest" when unset) typed into the nickname box and OK on the nickname panel,
// OK on the notice popup, and Next through the intro scenario. In the battle, after a lost
// occupation war (the answer turns the HUD's auto switch off), it farms the story stage it was sent
// back to for HeadlessWarRetrySeconds of play and then taps the switch on again, so that the story
// enters the war anew; a war lost again waits as long again. A reward popup that the reward queue
// opened (the day's attendance, the offline reward, an offer, the rating, a delivery) is read for
// RewardPopupReadSeconds (or the setting HeadlessRewardPopupReadSeconds) and then closed with its
// own close button, as a player closes it: the queue opens the next one only once it is closed (or
// gone from the screen), and the story's move on waits while an attendance popup waits or shows.
// Every press goes through the widgets' own input (a hidden or disabled button takes none) and
// is logged with its widget path.
// A nickname the screen's rules refuse is one error naming the rule, and the run presses no more;
// a refused nickname is not sent again, and the login panel is started at most MaxStartPresses
// times, so a failing login ends in the state it failed in.
//
// On while [/Script/Ashenwarden.LoginGameMode] bHeadlessPlayer is true (the shipped setting).
// Game thread only.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Runtime/Tickable.h"

class FLoginHeadlessPlayer final : public FTickableGameObject
{
public:
	static constexpr int32 MaxStartPresses = 3;
	// A network box the login meets (no connection, no answer in time) is answered with its
	// reconnect button after this many seconds, as a player would, at most this many times a run.
	static constexpr float ReConnectDelaySeconds = 3.0f;
	static constexpr int32 MaxReConnectPresses = 20;
	static constexpr const TCHAR* DefaultNickName = TEXT("Guest");
	// Seconds of story play after a lost war before the auto switch is tapped on again, unless the
	// setting HeadlessWarRetrySeconds gives others.
	static constexpr float DefaultWarRetrySeconds = 120.0f;
	// Seconds a reward popup of the queue is read before its close button is pressed, unless the
	// setting HeadlessRewardPopupReadSeconds gives others.
	static constexpr float RewardPopupReadSeconds = 8.0f;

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
	void Press(const TCHAR* What, const class UWidget* Widget);
	// Clicks the button and records the press (with the button's path); false when it took no input.
	bool Click(class UButton* Button, const TCHAR* What);
	// The battle HUD's auto switch after a lost war (see above).
	void RetryLostWar(float DeltaTime);
	// The reward popup on screen, closed once read (see above).
	void CloseReadRewardPopup(float DeltaTime);

	// The screens found on the viewport, looked for again when its trees or any object's life
	// changed (until then the walk would find the same ones).
	struct FScreens
	{
		TWeakObjectPtr<class UWL_TermsOfUse> Terms;
		TWeakObjectPtr<class ULoginMainUI> Login;
		TWeakObjectPtr<class UScenarioMainUI> Scenario;
		TWeakObjectPtr<class UNet_MessageBoxWidget> NetBox;
		TWeakObjectPtr<class UWL_NoticePost> Notice;
		// The topmost reward popup of the kinds the reward queue opens.
		TWeakObjectPtr<class UBaseUIWidget> RewardPopup;
		// 0 until the first look: the viewport's revision starts at 1.
		uint64 TreeRevision = 0;
		uint64 DestroyCount = 0;
	};
	void FindScreens();
	FScreens Screens;

	TArray<FString> Presses;
	int32 StartPresses = 0;
	int32 ReConnectPresses = 0;
	float NetBoxShownSeconds = 0.f;
	FString NickNameSent;
	bool bNickNameRefused = false;
	// A war was seen lost (its switch off) and not yet retried; the story play counted since, and
	// the play it waits for (the setting when the loss was seen).
	bool bWarLost = false;
	float StoryPlaySeconds = 0.f;
	float WarRetrySeconds = DefaultWarRetrySeconds;
	uint8 LastActedState = 0xFF;
	// The reward popup being read, for how long, and how long it is read (the setting when it
	// showed).
	TWeakObjectPtr<class UBaseUIWidget> ReadRewardPopup;
	float RewardPopupShownSeconds = 0.f;
	float RewardPopupReadFor = RewardPopupReadSeconds;
};
