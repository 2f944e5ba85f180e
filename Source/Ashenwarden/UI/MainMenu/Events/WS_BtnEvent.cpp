/*
 * Turns a tap on the event button into an open event screen: the first of the client's activity
 * events is looked up in the event table, its row gives a blueprint path, and the widget made from
 * that path receives the event id. Without such events the tap sets the main screen's view kind
 * instead.
 */
#include "Ashenwarden/UI/MainMenu/Events/WS_BtnEvent.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Table/EventInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/MainMenu/Events/Binggo/WL_BinggoEvent.h"
#include "Ashenwarden/UI/MainMenu/Events/Store/WL_EventShop.h"
#include "Ashenwarden/UI/MainMenu/Events/WL_EventBase.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/UITypes.h"

void UWS_BtnEvent::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Button, "btn_Button");
}

void UWS_BtnEvent::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Button->OnClicked.AddUObject(this, &UWS_BtnEvent::Button_Clicked);
	btn_Button->OnReleased.AddUObject(this, &UWS_BtnEvent::Button_Sound_Released);
}

FString UWS_BtnEvent::GetEventScreenPath(int32 EventID)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FEventInfoRow* Row = Tables ? Tables->EventInfo_Find(EventID) : nullptr;
	if (!Row)
	{
		return FString();
	}
	switch (Row->Main_EventType)
	{
	case EEventType::Store: return UWL_EventShop::GetResourcePath();
	// UIType 2 alone picks the second screen; 0, 1 or 3 would all open the first.
	case EEventType::Binggo: return Row->UIType == 2 ? UWL_BinggoEvent_V2::GetResourcePath() : UWL_BinggoEvent::GetResourcePath();
	default: return FString();
	}
}

void UWS_BtnEvent::Button_Clicked()
{
	UClientDataManager* ClientData = UClientDataManager::_Instance.Get();
	const TArray<int32> Events = ClientData ? ClientData->GetEventIDs_ActivityEvents() : TArray<int32>();
	if (Events.IsEmpty())
	{
		const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
		UUICommonDef::SetMainUI_ViewKind(Stages ? Stages->GetStageType() : EBattleKind::None);
		return;
	}
	// Only the first event counts: when it has no screen the tap opens nothing, whatever follows
	// it in the list.
	const FString Path = GetEventScreenPath(Events[0]);
	UUIManager* UI = UUIManager::_Instance.Get();
	if (Path.IsEmpty() || !UI)
	{
		return;
	}
	if (UWL_EventBase* Screen = Cast<UWL_EventBase>(UI->MakeDefaultWidget(Path, nullptr, 0)))
	{
		// The path only chooses the widget class. The screen learns its event here, which also
		// replaces what a reused screen showed before.
		Screen->SetEventInfo(Events[0]);
	}
}

void UWS_BtnEvent::Button_Sound_Released() { AwUI::PlaySound2D(TEXT("UI_BtnClick")); }
