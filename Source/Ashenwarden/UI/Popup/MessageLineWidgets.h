// The toast lines: one-line messages over whatever screen is open that rise, fade and remove
// themselves. Only the UI manager makes them (ViewLineMessage, ViewLineMessageByStringID); it keeps
// no reference, so a line lives its whole life from the one call that gives it its text.
//
// A line counts FadeValue down from FadeTime (2.0) by 0.02 on a looping 0.02 s timer: every step
// it rises 3 units; below 1.0 the value is also the alpha of its background strip and its text
// (the text turns white); at 0 or less it leaves its parent. From 2.0 that is 50 opaque steps, 50
// fading ones, and removal on the 101st (about 2.02 s, 300 units up). Setting a text again restarts
// the count but keeps the alpha and the height reached.
//
// The boss warning of an occupation-war stage lives beside them (WL_BossWarning.h).
#pragma once

#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

// The fade's constants, the same for both lines.
namespace AwMessageLine
{
	inline constexpr float FadeStep = 0.02f;
	inline constexpr float RiseStep = 3.0f;
}

// A plain line.
class UWL_MessageLine : public UUserWidget
{
	AW_CLASS(UWL_MessageLine, UUserWidget)

public:
	TObjectPtr<UImage> img_LineBack;
	TObjectPtr<UTextBlock> txt_Message;
	FTimerHandle TimerHandle;
	float FadeValue = 0.f;
	float FadeTime = 2.0f;

	// Shows the text and starts the fade.
	void SetMassage(const FText& Text);
	void SetMassage(const FString& Text) { SetMassage(FText::FromString(Text)); }
	// The count from FadeTime and its looping timer (one handle: a running fade is replaced).
	void SetFadeOut();
	// One step of the fade.
	void RunFadeOut();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	FString DescribeForDump() const override;
};

// A line about an item: the item's icon beside a text in which "{0}" is the item's name. A line of
// its own beside the plain one, fading the same way.
class UWL_MessageLineB : public UUserWidget
{
	AW_CLASS(UWL_MessageLineB, UUserWidget)

public:
	TObjectPtr<UImage> img_LineBack;
	TObjectPtr<UImage> img_Item;
	TObjectPtr<UTextBlock> txt_Message;
	TObjectPtr<UTextBlock> TextUp;
	FTimerHandle TimerHandle;
	float FadeValue = 0.f;
	float FadeTime = 2.0f;

	// Below 1 the text as given (the icon as the layout has it); else the item's sprite and the
	// text as a pattern with the item's name as its one argument. Callers pass string-table texts
	// only: outside text goes in as the argument, never as the pattern.
	void SetMassage(int32 InItemID, const FText& Text);
	// The menu string of the key, then as SetMassage.
	void SetMassageByStringID(int32 InItemID, const FString& Key);
	// As the plain line's.
	void SetFadeOut();
	void RunFadeOut();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	FString DescribeForDump() const override;
};
