// The small message widgets that widget blueprints place and fill themselves:
//   UMW_BaseSimpleMessage  closes once, on its back button or a press on its background;
//   UMW_SimpleMessage      the same, and on the next touch anywhere (the game's input pre-processor);
//   UMW_SimpleExpSkill     a skill explanation that closes like UMW_SimpleMessage;
//   UMW_ExpSkill           a skill explanation that closes on every click of its back button;
//   UMW_SimpleMessageB     a toast: placed once it has a size, pops in over 0.2 s, holds 3 s, then
//                          fades by 0.02 every 0.02 s and removes itself.
// None is a single instance; no code opens them by name.
//
// The size boxes are bound as plain widgets (their overrides are the blueprint's) and the rich
// texts of the skill explanation as text blocks.
#pragma once

#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UMW_BaseSimpleMessage : public UUserWidget
{
	AW_CLASS(UMW_BaseSimpleMessage, UUserWidget)

public:
	TObjectPtr<UImage> img_Back;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UWidget> SizeBox_Box;
	bool bIsOpen = false;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

	void OnOkButtonClick() { CloseMessageBox(); }
	// Closes; handled, so the press reaches nothing below.
	FEventReply OnBackImageClick(FGeometry MyGeometry, const FPointerEvent& MouseEvent);
	// Once: the first call removes the widget, later ones do nothing.
	virtual void CloseMessageBox();
};

class UMW_SimpleMessage : public UMW_BaseSimpleMessage
{
	AW_CLASS(UMW_SimpleMessage, UMW_BaseSimpleMessage)

public:
	TObjectPtr<UTextBlock> txt_Message;
	TObjectPtr<UWidget> SizeBox_Button;
	FTimerHandle TimerHandle;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	// Closes on a touch that went down since the pre-processor was last asked.
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
};

class UMW_SimpleExpSkill : public UMW_BaseSimpleMessage
{
	AW_CLASS(UMW_SimpleExpSkill, UMW_BaseSimpleMessage)

public:
	TObjectPtr<UTextBlock> richtxt_Name;
	TObjectPtr<UTextBlock> richtxt_NickName;
	TObjectPtr<UTextBlock> richtxt_Lv1;
	TObjectPtr<UTextBlock> richtxt_Lv2;
	TObjectPtr<UTextBlock> richtxt_Lv3;
	TObjectPtr<UTextBlock> richtxt_Lv4;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
};

class UMW_ExpSkill : public UUserWidget
{
	AW_CLASS(UMW_ExpSkill, UUserWidget)

public:
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UImage> img_Back;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	// Binds the back button (uniquely: a construction after a re-add binds nothing twice).
	void NativeConstruct() override;
	void OnButtonBackClick() { RemoveFromParent(); }
};

class UMW_SimpleMessageB : public UUserWidget
{
	AW_CLASS(UMW_SimpleMessageB, UUserWidget)

public:
	static constexpr float PopInSeconds = 0.2f;
	static constexpr float HoldSeconds = 3.0f;
	static constexpr float FadeStepSeconds = 0.02f;
	static constexpr float FadeStep = 0.02f;

	TObjectPtr<UWidget> SizeBox_Box;
	TObjectPtr<UTextBlock> txt_Message;
	FTimerHandle TimerHandle;
	float FadeOpacity = 0.f;
	// The offset of the toast's centre from the screen's centre; kept on screen when placed.
	FVector2D TargetPosition = FVector2D(0.0, 0.0);
	bool bPositioned = false;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	// Invisible until placed.
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	// Places the toast (once it has a desired size) and starts its pop-in and its timer; false while
	// it has no size yet.
	bool SetNewPosition();
	void SetFadeOut();
	void RunFadeOut();
	// The render translation that keeps a toast of DesiredSize on a screen of ScreenSize.
	static FVector2D ClampToScreen(FVector2D Target, const FVector2D& DesiredSize, const FVector2D& ScreenSize);
};
