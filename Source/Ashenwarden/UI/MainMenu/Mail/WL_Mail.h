// UWL_Mail: the mailbox screen. Each opening rebuilds the list from the game record (after the
// expired mails are dropped) into the pooled mail list, one UWS_MailListBar per mail; the rows shown
// are refilled in place, since the mail controller reuses its record objects. A row's button takes
// its mail, the take-all button every listed mail (each id once) through one 4010 request; while a
// take is on its way the wait lock holds and further takes are ignored. A take is checked against
// what the game record holds now, not only against the list as last built: a mail taken elsewhere
// since is not sent again. A request the server manager does not queue releases the lock at once.
// On success the list is built again from the record, which the answer has already changed.
// The screen grows in and shrinks away by itself (0.2 s).
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/ScrollBox.h"

class FJsonObject;
class UWS_BtnTypeA;

class UWL_Mail : public UBasePopupWidget
{
	AW_CLASS(UWL_Mail, UBasePopupWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Mail/WL_Mail.WL_Mail_C'");
	static FString GetResourcePath() { return ResourcePath; }

	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UTextBlock> txt_EmptyMail;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UImage> img_AutoBack;
	TObjectPtr<UButton> Button_Back;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_TakeAll;
	TObjectPtr<UScrollBox> ScrollBox_RewardList;
	TObjectPtr<UListView> ListView_MailList;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void UpdateData() override;
	void OnClose() override;
	UWidget* GetTweenWindow() const override { return const_cast<UWL_Mail*>(this); }
	// The base exit closes at once.
	void Exit() override { UBaseUIWidget::Exit(); }
	// The end of the shrink only closes.
	void Tween_DisappearOnComplete(UWidget* Tweened) override { Close(true); }

	void MakeRewardList();
	void MailListView_EntryWidgetGenerated(UUserWidget& Widget);
	void OnMailRecv_Clicked(int64 MailId);
	void BtnTakeAll_Clicked(int32 ButtonIndex);
	void resp_RecvMail(int32 Result, const TSharedPtr<FJsonObject>& Answer, TArray<int64> MailIds);
	void ButtonBack_Clicked() { Tween_Disappear(); }
	void Button_Sound_Released();

	bool IsTakeInFlight() const { return bTakeInFlight_; }

	FString DescribeForDump() const override;

private:
	// Sends the ids (already checked) with the wait lock; false when nothing went out.
	bool SendTake(const TArray<int64>& MailIds);

	bool bTakeInFlight_ = false;
};
