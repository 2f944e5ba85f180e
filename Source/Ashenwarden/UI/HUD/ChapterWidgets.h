// The HUD's stage label and the chapter panel.
//   - UWS_InfoChapter: the story stage as "chapter-step", one of four step markers lit, and on every
//     fifth step the boss signal (which starts the boss warning in an occupation war). It registers
//     with the UI manager, through which the battle game mode redraws it at each stage start; it
//     also checks the stage id itself once a second.
//   - UWS_Chapter: a small part always there, and a middle and a large part that its two buttons open
//     and close, with a pulsing notice on the largest open part.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

class UWS_InfoChapter : public UUserWidget
{
	AW_CLASS(UWS_InfoChapter, UUserWidget)

public:
	static constexpr float Period = 1.f;
	static constexpr int32 NumSteps = 4;

	TObjectPtr<UTextBlock> txt_StageID;
	TObjectPtr<UImage> Step[NumSteps];
	TArray<UImage*> Steps;

	int32 ShownStageID_ = 0;
	float UpdateTime_ = 0.f;
	// Boss signals given so far (for the dump).
	int32 BossSignals = 0;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	// Redraws from the current stage id.
	void UpdateData();
	// True on the fifth step of a group: starts the boss warning.
	virtual void SetBoss(bool bBoss);

	// The stage being played: the stage manager's, else the record's last played stage.
	static int32 GetCurrentStageID();
};

class UWS_Chapter : public UUserWidget
{
	AW_CLASS(UWS_Chapter, UUserWidget)

public:
	static constexpr float NoticePeriod = 0.2f;

	TObjectPtr<UTextBlock> txt_Chapter;
	TObjectPtr<UTextBlock> txt_ChapterName;
	TObjectPtr<UTextBlock> txt_Exp;
	TObjectPtr<UImage> img_SmallNotice;
	TObjectPtr<UImage> img_MiddleNotice;
	TObjectPtr<UImage> img_LargeNotice;
	TObjectPtr<UButton> btn_Small;
	TObjectPtr<UButton> btn_Middle;
	TObjectPtr<USizeBox> SizeBox_Middle;
	TObjectPtr<USizeBox> SizeBox_Large;

	bool bOpenMiddle_ = false;
	bool bOpenLarge_ = false;
	// 0: the notice hidden; 1: shown and pulsing.
	int32 NoticeState_ = 1;
	float NoticeCheckTime_ = 0.f;
	float NoticePhase_ = 0.f;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	void ButtonSmall_Clicked();
	void ButtonMiddle_Clicked();
	// Shows the parts and the notice by the two flags and the notice state.
	void OpenWindow();
};
