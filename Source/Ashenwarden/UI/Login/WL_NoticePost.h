// UWL_NoticePost: the server's notices of the last login, shown when the first battle level after
// the login begins (layer 22). One row per notice (newest first) in a pooled list; a row shows its
// title and, while open, its text. At most one row is open: the newest on arrival; tapping a closed
// row opens it (closing the other) and scrolls it to the top, tapping the open row closes it.
// Closing by any way with "do not show again" ticked stores now + 24 hours as the notice lock and
// saves the options; without the tick nothing is stored.
//
// The notice text is server text: it is shown in a rich text block without image or link
// decorators, so its markup can style text and nothing more.
//
// Layout: /Game/UI/Common/WL_NoticePost (rows: /Game/UI/Common/WS_NoticePost_ListBar). Game thread
// only.
#pragma once

#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"

class URichTextBlock;
class UWidgetSwitcher;

class UData_NoticePost : public UObject
{
	AW_CLASS(UData_NoticePost, UObject)

public:
	FNoticePostInfo NoticePostInfo;
	bool bDetailFlag = false;
};

class UWS_NoticePost_ListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_NoticePost_ListBar, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_title;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_OpenFlag;
	TObjectPtr<UWidget> SizeBox_Bottom;
	TObjectPtr<URichTextBlock> RichTextBlock_Desc;
	TObjectPtr<UData_NoticePost> Data_NoticePost_;

	void Update_Data();
	void Update_State();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* ListItemObject) override;
};

class UWL_NoticePost : public UBaseUIWidget
{
	AW_CLASS(UWL_NoticePost, UBaseUIWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/Common/WL_NoticePost.WL_NoticePost_C'"); }
	static constexpr int32 LayerZOrder = 22;
	// 24 hours in ticks of 100 ns.
	static constexpr int64 LockTicks = 864000000000LL;

	TObjectPtr<UListView> ListView_NoticePost;
	TObjectPtr<UImage> btn_Close;
	TObjectPtr<UButton> btn_Ok;
	TObjectPtr<UCheckBox> CheckBox_Skip;
	TArray<TObjectPtr<UData_NoticePost>> Items;

	void ChkBox_StateChange(bool bIsChecked) {}
	FEventReply CloseBtn_Clicked(FGeometry MyGeometry, const FPointerEvent& MouseEvent);
	void OkBtn_Clicked();
	void OkBtn_Released();
	void ListView_ItemClicked(UObject* Item);

	void UpdateData() override;
	void OnClose() override;
	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
};
