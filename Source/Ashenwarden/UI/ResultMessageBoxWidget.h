// UResultMessageBoxWidget: a short banner (z-order 6) that reports the outcome of an action with one
// of two widget animations and removes itself when it ends. A new one for every report.
#pragma once

#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/UserWidget.h"

class UResultMessageBoxWidget : public UUserWidget
{
	AW_CLASS(UResultMessageBoxWidget, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/Common/WL_ResultMessageBox.WL_ResultMessageBox_C'");

	TObjectPtr<UWidget> Overlay_Main;
	TObjectPtr<UTextBlock> txt_Message;
	TObjectPtr<UWidgetAnimation> SuccessAnimation;
	TObjectPtr<UWidgetAnimation> FailureAnimation;
	float CloseTime = 1.5f;
	AW_REFLECT_DERIVED(UUserWidget, CloseTime)
	FTimerHandle CloseTimerHandler;
	TWeakObjectPtr<UUMGSequencePlayer> AnimationPlayer;

	void SetText(const FText& Text) { txt_Message->SetText(Text); }
	// Plays the success or the failure animation; without it the banner goes at once.
	void StartAnimation(bool bSuccess);
	void OnFadeOutFinish(UUMGSequencePlayer& Player);

	void DeclareBindings(FWidgetBindings& Bindings) override;
};
