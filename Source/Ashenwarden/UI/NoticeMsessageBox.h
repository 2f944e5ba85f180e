// UNoticeMsessageBox: the scrolling notice ticker (z-order 41). One line enters at the right edge
// (viewport width - 100) and runs left at MessageMoveVelocity until it has left the screen, a given
// number of passes (3 for a count below 1), each pass taking at least MessageMinTime. An empty
// notice takes the ticker down. One instance, owned by the game instance.
#pragma once

#include "Engine/UMG/UserWidget.h"

class UNoticeMsessageBox : public UUserWidget
{
	AW_CLASS(UNoticeMsessageBox, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/Common/WL_NoticeMsgBox.WL_NoticeMsgBox_C'");
	static constexpr float StartDelay = 0.1f;
	static constexpr float StartInset = 100.f;
	static TWeakObjectPtr<UNoticeMsessageBox> s_Instance;

	TObjectPtr<UTextBlock> txt_Message;
	float MessageMoveVelocity = 300.f;
	float MessageMinTime = 3.f;
	AW_REFLECT_DERIVED(UUserWidget, MessageMoveVelocity, MessageMinTime)
	int32 RepeatCount = 1;
	FText MessageText;

	static void OpenMessageBox(const FText& Text, int32 Count);
	static void CreateMessageBoxWidget();

	void Update_Data();
	// One pass of txt_Message (the widget argument is not read).
	void StartAnimation(UWidget* Widget, bool bRetry);

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeConstruct() override;
	void NativeDestruct() override;

private:
	float GetStartOffset() const;
	void OnPassComplete(UWidget* Widget) { StartAnimation(txt_Message.Get(), false); }
};
