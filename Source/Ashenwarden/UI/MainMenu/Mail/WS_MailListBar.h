// UWS_MailListBar: one row of the mailbox, the pooled entry of the mail list for a UData_Mail record.
// It shows the mail's title, then either its attachments as reward tiles with how long ago it was
// sent and how long it stays (page 0), or its body as rich text (page 1). The title and body of the
// mail's preset win over the mail's own strings; the mail's own strings come from the server and are
// shown as text (their markup is escaped), the presets' string-table texts keep their markup. The
// take and delete buttons both run the row's take delegate with the mail's id (0 without a record).
// The times are worked out when the row is filled; nothing counts them down.
#pragma once

#include "Engine/Object/DelegateMacros.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/RichTextBlock.h"
#include "Engine/UMG/ScrollBox.h"
#include "Engine/UMG/UserWidget.h"

class UData_Mail;
class UData_RewardItem;
class UWS_BtnTypeA;

DECLARE_DELEGATE_OneParam(FOnMailTakeClicked, int64);

class UWS_MailListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_MailListBar, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Mail/WS_MailListBar.WS_MailListBar_C'");
	// The switcher's pages.
	static constexpr int32 PageAttachments = 0;
	static constexpr int32 PageBody = 1;

	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_0;
	TObjectPtr<UTextBlock> txt_ExpireTime;
	TObjectPtr<UTextBlock> txt_SendTime;
	TObjectPtr<UTileView> TileView_RewardList;
	TObjectPtr<UScrollBox> Scrollbox_Desc;
	TObjectPtr<URichTextBlock> txt_Desc;
	TObjectPtr<UWidget> Overlay_Reward;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Ok;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Delete;
	TObjectPtr<UData_Mail> pData_Mail;

	// The row's take: the screen binds it to its own take handler.
	FOnMailTakeClicked OnMailTakeClicked;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* ListItemObject) override;

	void UpdateData();
	void UpdateData_Reward();
	void UpdateData_Time();
	void Btn_Clicked(int32 ButtonIndex);

	// The attachment tiles' records of the last fill, in attachment order.
	const TArray<TObjectPtr<UData_RewardItem>>& GetRewardItems() const { return RewardItems_; }

	FString DescribeForDump() const override;

private:
	TArray<TObjectPtr<UData_RewardItem>> RewardItems_;
};
