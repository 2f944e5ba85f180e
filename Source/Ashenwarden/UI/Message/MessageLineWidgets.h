// The line messages (toast lines that fade by themselves) and the boss warning, in the least form
// the UI manager needs. A line shows its text, plays its fade-out and leaves; without a fade-out
// animation it leaves after FadeTime seconds.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

// The boss warning of an occupation-war stage (layer 2, with the level-up popup).
class UWL_BossWarning : public UBaseUIWidget
{
	AW_CLASS(UWL_BossWarning, UBaseUIWidget)

public:
	UWL_BossWarning() { layerZOrder = UILayer::BossWarning; }
};

// A plain line.
class UWL_MessageLine : public UUserWidget
{
	AW_CLASS(UWL_MessageLine, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_Message;
	TObjectPtr<UWidgetAnimation> FadeOutAnimation;
	float FadeTime = 1.5f;
	AW_REFLECT_DERIVED(UUserWidget, FadeTime)

	// Shows the text and starts the fade-out.
	void SetMassage(const FText& Text);
	// The string as plain text.
	void SetMassage(const FString& Text) { SetMassage(FText::FromString(Text)); }

	void DeclareBindings(FWidgetBindings& Bindings) override;

protected:
	void StartFadeOut();
	void OnFadeOutFinish(UUMGSequencePlayer& Player) { RemoveFromParent(); }
	void OnFadeTimer() { RemoveFromParent(); }
	FTimerHandle FadeTimer;
};

// A line about an item: the text formatted with the item's name ({0}).
class UWL_MessageLineB : public UWL_MessageLine
{
	AW_CLASS(UWL_MessageLineB, UWL_MessageLine)

public:
	TObjectPtr<UImage> img_Item;
	int32 ItemID = 0;

	void SetMassage(int32 InItemID, const FText& Text);
	// The menu string of the key, then as SetMassage.
	void SetMassageByStringID(int32 InItemID, const FString& Key);

	void DeclareBindings(FWidgetBindings& Bindings) override;
};
