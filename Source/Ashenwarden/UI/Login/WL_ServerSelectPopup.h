// UWL_ServerSelectPopup: the game server (shard) choice, opened from the title menu (layer 5). Its
// list holds one row per shard of the ServerInfos table, the saved choice marked; a tap marks one
// row, OK stores the marked shard in the server settings and the account save (no new endpoint),
// Cancel closes.
//
// As the game has it, the popup closes itself on the tick after every construction, so it shows
// for one frame only (a known fault of the title menu's server choice, whose button is collapsed).
//
// Layout: /Game/UI/MainMenu/Popup/WL_ServerSelectPopup (rows: WS_ServerSelect_ListBar). Game
// thread only.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/ServerInfoTable.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"

class UData_ServerInfo : public UObject
{
	AW_CLASS(UData_ServerInfo, UObject)

public:
	FServerInfoRow ServerInfoRow;
	bool bSelectFlag = false;
};

class UWS_ServerSelect_ListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_ServerSelect_ListBar, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_ServerName;
	TObjectPtr<UWidget> img_Select;
	TObjectPtr<UData_ServerInfo> Data_ServerInfo_;

	void Update_State();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnListItemObjectSet(UObject* ListItemObject) override;
};

class UWL_ServerSelectPopup : public UBaseUIWidget
{
	AW_CLASS(UWL_ServerSelectPopup, UBaseUIWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Popup/WL_ServerSelectPopup.WL_ServerSelectPopup_C'"); }

	TObjectPtr<UListView> ListView_Server;
	TObjectPtr<UWS_BtnTypeA> WS_BtnTypeA_OK;
	TObjectPtr<UWS_BtnTypeA> WS_BtnTypeA_Cancel;
	TArray<TObjectPtr<UData_ServerInfo>> ServerDataList_;

	ESelectServer GetChosenServer() const { return ChosenServer; }

	// One row per shard of the table (none without the table), the saved choice marked.
	void FillServerList();
	void OnOKBtn_Clicked(int32 Index);
	void OnCancelBtn_Clicked(int32 Index);
	void ListView_ItemClicked(UObject* Item);

	void UpdateData() override;
	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

private:
	void CloseOnNextTick();

	ESelectServer ChosenServer = ESelectServer::None;
	FTimerHandle CloseTimer;
};
