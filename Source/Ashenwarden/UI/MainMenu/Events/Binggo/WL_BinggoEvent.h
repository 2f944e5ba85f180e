// The two bingo event screens.
//
// UWL_BinggoEvent (the first bingo): the player pays the event money to open a card of the 5 x 5
// board; every card opened grants the item the server chose, which the card then shows. Once every
// card is open the board can be reset. A countdown shows how long the event still runs.
//
// UWL_BinggoEvent_V2 (the second bingo): a play button asks the server to open a closed card of its
// choice; complete lines are drawn over the board, and a list of line rewards offers one reward per
// target number of complete lines, each taken once. The board resets only once every line reward
// is taken.
//
// Requests are 2810 (UServerMgr::send_Open_EventBox); the server layer applies a successful answer
// to the event's progress before the screen refreshes from it. The countdown runs once a second
// from the first fill until the event's end; closing the screen does not stop it.
#pragma once

#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/UI/MainMenu/Events/WL_EventBase.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"

class FJsonObject;
class UData_RewardItem;
class UWS_Binggo;
class UWS_BtnTypeA;
class UWS_CoinCount;
struct FEventBingoInfoRow;
struct FEventInfoRow;
struct FEventInfo_Detail;

DECLARE_DELEGATE_OneParam(FOnLineRewardReceive, int32);

class UWL_BinggoEvent : public UWL_EventBase
{
	AW_CLASS(UWL_BinggoEvent, UWL_EventBase)

public:
	static const TCHAR* GetResourcePath()
	{
		return TEXT("/Script/UMGEditor.WidgetBlueprint'/Game/UI/MainMenu/Events/Binggo/WL_BinggoEvent.WL_BinggoEvent_C'");
	}

	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UTextBlock> txt_EventDate;
	TObjectPtr<UWS_CoinCount> WS_CoinCount;
	TObjectPtr<UWS_Binggo> WS_Bingo;
	TObjectPtr<UWS_BtnTypeA> WS_BtnTypeA_Reset;
	const FEventInfoRow* pEventInfoRow = nullptr;
	const FEventBingoInfoRow* pBingoInfoRow = nullptr;
	int32 CardOpenCost = 0;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

	void ButtonBack_Click();
	void Update_EventData() override;
	virtual void Update_StaticData();
	void Update_CardState();
	virtual void Update_ButtonState();
	void Update_Timer() override;
	void OnCardItem_Clicked(int32 CardNumber);
	virtual void ButtonReset_Click(int32 ButtonIndex);
	void recv_OpenCard(int32 Errors, const TSharedPtr<FJsonObject>& Payload, int32 CardNumber, bool bReset);
	FString DescribeForDump() const override;

protected:
	FEventInfo_Detail* GetProgress() const;
	// Every card holds an item (or the board has none).
	bool IsBoardFull() const;
	// Whether the player holds a card's price in the event money; tells the player when not.
	bool CanPayCard() const;
	void WriteRemainTime();
	bool IsExpired() const;
};

// One line reward: the target number of complete lines, its items, the board's complete lines at the
// last refresh and whether it was taken.
class UData_Bingo_CompleteLineReward : public UObject
{
	AW_CLASS(UData_Bingo_CompleteLineReward, UObject)

public:
	int32 TargetLine = 0;
	TArray<FItemCount> Rewards;
	int32 CurCompleteLineCount = 0;
	bool bReceiveComplete = false;
	AW_REFLECT(TargetLine, Rewards, CurCompleteLineCount, bReceiveComplete)
};

class UWS_Bingo_CompleteLineReward_ListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_Bingo_CompleteLineReward_ListBar, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UTextBlock> txt_Progress;
	TObjectPtr<UTileView> TileView_RewardList;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Ok;
	TObjectPtr<UWidget> img_Complete;
	TObjectPtr<UData_Bingo_CompleteLineReward> pData_Item;
	TArray<TObjectPtr<UData_RewardItem>> RewardDatas;
	FOnLineRewardReceive OnReceiveClicked;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* Item) override;
	void BtnReceive_Clicked(int32 ButtonIndex);
	void Update_Data();
	FString DescribeForDump() const override;
};

class UWL_BinggoEvent_V2 : public UWL_BinggoEvent
{
	AW_CLASS(UWL_BinggoEvent_V2, UWL_BinggoEvent)

public:
	static const TCHAR* GetResourcePath()
	{
		return TEXT("/Script/UMGEditor.WidgetBlueprint'/Game/UI/MainMenu/Events/Binggo/WL_BinggoEvent_V2.WL_BinggoEvent_V2_C'");
	}

	TObjectPtr<UListView> ListView_LineReward;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_PlayBtn;
	TObjectPtr<UWS_BtnTypeA> WS_BtnTypeA_Play;
	TArray<TObjectPtr<UData_Bingo_CompleteLineReward>> LineReward_Datas;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

	void ButtonPlay_Click(int32 ButtonIndex);
	void ListView_EntryWidget(UUserWidget& Entry);
	void CompleteLine_RewardReceive_Click(int32 Target);
	void Update_EventData() override;
	void Update_LineRewardState(bool bNavigate);
	void Update_ButtonState() override;
	void ButtonReset_Click(int32 ButtonIndex) override;
	void recv_OpenCard(int32 Errors, const TSharedPtr<FJsonObject>& Payload);
	void recv_CompleteReward(int32 Errors, const TSharedPtr<FJsonObject>& Payload, int32 Target);
	void recv_Reset(int32 Errors, const TSharedPtr<FJsonObject>& Payload);
	FString DescribeForDump() const override;
};
