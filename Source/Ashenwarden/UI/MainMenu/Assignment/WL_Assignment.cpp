/*
 * Builds the daily and loop assignment lists as rows and sends the player's take requests. Each
 * row keeps a pointer to its record and reads progress and state from it again at a fixed
 * interval, so changes in the player data appear without a rebuild. A click only sends a request,
 * and only for kinds that the player data reports as ready. The rewards come back later through
 * resp_Reward, which refreshes the matching daily rows and moves them to the end. Switching tabs
 * changes which list is visible and leaves the rows as they are.
 */
#include "Ashenwarden/UI/MainMenu/Assignment/WL_Assignment.h"

#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Assignment.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_CoinCount.h"
#include "Ashenwarden/UI/Kit/WS_IconHero.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	// Silent when the table manager does not exist.
	void PlayClick()
	{
		if (UTableManager* Tables = UTableManager::_Instance.Get())
		{
			Tables->PlaySound2D(TEXT("UI_BtnClick"));
		}
	}
}

// ---- Row ----------------------------------------------------------------------------------------

void UWS_AssignmentListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_progBack, "img_progBack");
	B.Bind(img_progFront, "img_progFront");
	B.Bind(img_add_reward, "img_add_reward");
	B.Bind(txt_Exp, "txt_Exp");
	B.Bind(txt_progText, "txt_progText");
	B.Bind(txt_Assignment, "txt_Assignment");
	B.Bind(ws_IconItem, "ws_IconItem");
	B.Bind(ws_BtnTypeA_Button, "ws_BtnTypeA_Button");
	B.Bind(SizeBox_Lock, "SizeBox_Lock");
}

void UWS_AssignmentListBar::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ws_BtnTypeA_Button->SetDefaultColor(true);
	// Starts high so that the first tick already refreshes the row, as long as the check interval
	// is no more than 100 seconds.
	UpdateDeltaTime = 100.f;
}

void UWS_AssignmentListBar::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	UpdateDeltaTime += InDeltaTime;
	if (UpdateDeltaTime >= UUICommonDef::GetTickCheckTime_CoinCheck())
	{
		UpdateDeltaTime = 0.f;
		Update();
	}
}

void UWS_AssignmentListBar::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	// A null item leaves the row as it is. An object of another type becomes null in the cast, and
	// SetData then drops the row's record.
	if (!ListItemObject)
	{
		return;
	}
	SetData(Cast<UData_Assignment>(ListItemObject));
}

void UWS_AssignmentListBar::SetData(UData_Assignment* Data)
{
	// Stored before the null check, so a row given null reports ID 0 and kind None, and its
	// periodic update stops. Its texts and icon keep their last content.
	pData_Assignment = Data;
	if (!Data)
	{
		return;
	}
	txt_Exp->SetText(Data->GetFTextExp());
	ShowProgressAndState();
	ws_IconItem->SetImageByItemID(Data->GetRewardItemID());
	ws_IconItem->SetCount(QVUnitCount(Data->GetRewardCount()));
	// The extra reward's icon and text are shown from a count of 1. Both visibilities are set
	// either way, because a row can be given another record and must lose the marks of the
	// previous one.
	const bool bAdditional = Data->GetAddRewardCount() >= 1;
	img_add_reward->SetVisibility(bAdditional ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	txt_Assignment->SetVisibility(bAdditional ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	if (bAdditional)
	{
		txt_Assignment->SetText(Data->GetFTextAddRewardExp());
	}
}

// Refreshes only what changes while the screen is open, which is progress, label, colour and lock.
// Description and rewards are written by SetData alone.
void UWS_AssignmentListBar::Update() const
{
	if (pData_Assignment)
	{
		ShowProgressAndState();
	}
}

void UWS_AssignmentListBar::ShowProgressAndState() const
{
	txt_progText->SetText(pData_Assignment->GetFTextAssignmentPercent());
	// The value is used directly as the horizontal scale, so 0.5 draws the bar at half its width.
	img_progFront->SetRenderScale(FVector2D(pData_Assignment->GetAssignmentPercent(), 1.0));
	// Each case sets label, colour and lock together, so a row that leaves DailyFinish also loses
	// its lock. A state outside the three keeps the previous look.
	switch (pData_Assignment->GetState())
	{
	case EAssignmentState::Doing:
		ws_BtnTypeA_Button->SetName(UStringMgr::GetStringMenu(TEXT("Proceeding")));
		ws_BtnTypeA_Button->SetDefaultColor(false);
		SizeBox_Lock->SetVisibility(ESlateVisibility::Collapsed);
		break;
	case EAssignmentState::CanTake:
		ws_BtnTypeA_Button->SetName(UStringMgr::GetStringMenu(TEXT("GetRewarded")));
		ws_BtnTypeA_Button->SetDefaultColor(true);
		SizeBox_Lock->SetVisibility(ESlateVisibility::Collapsed);
		break;
	case EAssignmentState::DailyFinish:
		ws_BtnTypeA_Button->SetName(UStringMgr::GetStringMenu(TEXT("ReceiptCompleted")));
		ws_BtnTypeA_Button->SetDefaultColor(false);
		SizeBox_Lock->SetVisibility(ESlateVisibility::Visible);
		break;
	default:
		break;
	}
}

int32 UWS_AssignmentListBar::GetID() const { return pData_Assignment ? pData_Assignment->GetID() : 0; }

EAssignmentKind UWS_AssignmentListBar::GetKind() const { return pData_Assignment ? pData_Assignment->GetKind() : EAssignmentKind::None; }

FString UWS_AssignmentListBar::DescribeForDump() const
{
	if (!pData_Assignment)
	{
		return "none";
	}
	static const char* const States[] = {"doing", "ready", "done today"};
	const int32 State = int32(pData_Assignment->GetState());
	// The label is picked by the state's number, so the States array must follow the order of the
	// enum. The range check keeps an added state from reading past the array and prints "?" for
	// it.
	return FString::Printf("id %d %s %s item %d x %lld", GetID(), txt_progText ? *txt_progText->GetText().ToString() : "",
		State >= 0 && State < 3 ? States[State] : "?", pData_Assignment->GetRewardItemID(), (long long)pData_Assignment->GetRewardCount());
}

// ---- Screen -------------------------------------------------------------------------------------

void UWL_Assignment::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Title, "txt_Title");
	B.Bind(btn_Back, "btn_Back");
	B.Bind(Button_Back, "Button_Back");
	B.Bind(ws_AchievementPoint, "ws_AchievementPoint");
	B.Bind(ScrollBox_LoopAssignment, "ScrollBox_LoopAssignment");
	B.Bind(ScrollBox_Assignment, "ScrollBox_Assignment");
	B.Bind(ws_BtnTypeA_GetAll, "ws_BtnTypeA_GetAll");
	B.Bind(Button_Daily, "Button_Daily");
	B.Bind(Button_Loop, "Button_Loop");
}

void UWL_Assignment::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Both back buttons act alike: the click starts the shrink and the release plays the sound.
	// These bindings add to a list, so they belong in the one-time initialisation; repeated at
	// each construction they would fire several times.
	for (UButton* Back : {btn_Back.Get(), Button_Back.Get()})
	{
		Back->OnClicked.AddUObject(this, &UWL_Assignment::ButtonBack_Clicked);
		Back->OnReleased.AddUObject(this, &UWL_Assignment::Button_Sound_Released);
	}
	Button_Daily->btn_Button->OnClicked.AddUObject(this, &UWL_Assignment::TabDaily_Clicked);
	Button_Loop->btn_Button->OnClicked.AddUObject(this, &UWL_Assignment::TabLoop_Clicked);
}

void UWL_Assignment::NativeConstruct()
{
	Super::NativeConstruct();
	ws_AchievementPoint->SetMoneyKind(EMoneyKind::ACHIEVEMENT_POINT, 0);
	MakeAssignmentList();
	// A single binding that replaces the previous one, so repeating it at every construction is
	// harmless.
	ws_BtnTypeA_GetAll->OnClickedDelegate.BindUObject(this, &UWL_Assignment::ButtonAll_Clicked);
	ws_BtnTypeA_GetAll->SetDefaultColor(true);
	AssignmentCategory = EAssignmentCategory::DAILY;
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->Indicate_CheckAll();
	}
	// MakeAssignmentList has already called this, but with the tab left from the last opening. The
	// second call applies the reset to the daily tab.
	UpdateData();
	Tween_Appear();
}

void UWL_Assignment::UpdateData()
{
	Button_Loop->SetSelect(AssignmentCategory == EAssignmentCategory::LOOP);
	Button_Daily->SetSelect(AssignmentCategory == EAssignmentCategory::DAILY);
	if (AssignmentCategory == EAssignmentCategory::DAILY)
	{
		ScrollBox_Assignment->SetVisibility(ESlateVisibility::Visible);
		ScrollBox_LoopAssignment->SetVisibility(ESlateVisibility::Collapsed);
	}
	else if (AssignmentCategory == EAssignmentCategory::LOOP)
	{
		ScrollBox_Assignment->SetVisibility(ESlateVisibility::Collapsed);
		ScrollBox_LoopAssignment->SetVisibility(ESlateVisibility::Visible);
	}
}

void UWL_Assignment::TabDaily_Clicked()
{
	AssignmentCategory = EAssignmentCategory::DAILY;
	UpdateData();
}

void UWL_Assignment::TabLoop_Clicked()
{
	AssignmentCategory = EAssignmentCategory::LOOP;
	UpdateData();
}

void UWL_Assignment::Button_Sound_Released() { PlayClick(); }

// Creates one row per record and sorts the rows by state, keeping table order within each group.
// Records A in progress, B ready, C finished and D ready give the list B, D, A, C.
void UWL_Assignment::FillList(UScrollBox* Box, const TArray<TObjectPtr<UData_Assignment>>& Records)
{
	// Without this, each further construction would append a second set of rows.
	Box->ClearChildren();
	UUIManager* UI = UUIManager::_Instance.Get();
	TArray<UWS_AssignmentListBar*> Groups[3];
	for (const TObjectPtr<UData_Assignment>& Record : Records)
	{
		UWS_AssignmentListBar* Row = UI ? Cast<UWS_AssignmentListBar>(UI->MakeUserWidget(UWS_AssignmentListBar::ResourcePath, nullptr, false, -1)) : nullptr;
		if (!Row)
		{
			// Stops creating rows; those already made are still added below.
			break;
		}
		Row->SetData(Record.Get());
		Row->ws_BtnTypeA_Button->OnClickedDelegate.BindUObject(this, &UWL_Assignment::BtnAssignment_Clicked);
		// The click handler takes this number as the assignment ID.
		Row->ws_BtnTypeA_Button->ButtonIndex = Row->GetID();
		// A row without a record is placed with the ones in progress. A state that matches no case
		// leaves its row out of the list.
		switch (Record ? Record->GetState() : EAssignmentState::Doing)
		{
		case EAssignmentState::CanTake: Groups[0].Add(Row); break;
		case EAssignmentState::Doing: Groups[1].Add(Row); break;
		case EAssignmentState::DailyFinish: Groups[2].Add(Row); break;
		default: break;
		}
	}
	for (const TArray<UWS_AssignmentListBar*>& Group : Groups)
	{
		for (UWS_AssignmentListBar* Row : Group)
		{
			Box->AddChild(Row);
		}
	}
}

void UWL_Assignment::MakeAssignmentList()
{
	const UClientDataManager* Client = UClientDataManager::_Instance.Get();
	const UCtrl_Assignment* Assignments = Client ? Client->CtrlAssignment.Get() : nullptr;
	// Stands in when there is no controller, so both lists are emptied and do not keep old rows.
	static const TArray<TObjectPtr<UData_Assignment>> None;
	FillList(ScrollBox_LoopAssignment.Get(), Assignments ? Assignments->GetLoopAssignments() : None);
	FillList(ScrollBox_Assignment.Get(), Assignments ? Assignments->GetDailyAssignments() : None);
	UpdateData();
}

void UWL_Assignment::BtnAssignment_Clicked(int32 ID) const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!Tables || !PlayerData)
	{
		return;
	}
	const EAssignmentKind Kind = Tables->Assignment_FindKind(ID);
	// Asks the player data at the moment of the click, because the row's label can be as old as
	// one check interval.
	if (PlayerData->Assignment_GetState(Kind) != EAssignmentState::CanTake)
	{
		return;
	}
	PlayerData->SendAssignmentsReq({ID});
}

// Gathers every ready kind into one request, with both bounds of the range included. The button
// index is not used.
void UWL_Assignment::ButtonAll_Clicked(int32)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!Tables || !PlayerData)
	{
		return;
	}
	TArray<int32> IDs;
	for (int32 Kind = FirstTakeAllKind; Kind <= LastTakeAllKind; ++Kind)
	{
		if (PlayerData->Assignment_GetState(EAssignmentKind(Kind)) == EAssignmentState::CanTake)
		{
			IDs.Add(Tables->Assignment_FindID(EAssignmentKind(Kind)));
		}
	}
	// With nothing ready, no request is sent.
	if (!IDs.IsEmpty())
	{
		PlayerData->SendAssignmentsReq(IDs);
	}
}

void UWL_Assignment::resp_Reward(const TArray<FAssignmentRewardInfo>& Rewards)
{
	// Each reward moves its row to the end, so the rows finish in the order of the answer. Rows A,
	// B, C, D with rewards B, A become C, D, B, A.
	for (const FAssignmentRewardInfo& Reward : Rewards)
	{
		TakeReward(Reward);
	}
}

// Searches the daily list only and stops at the first row of that kind. A reward without a daily
// row changes nothing here, the stored count included.
void UWL_Assignment::TakeReward(const FAssignmentRewardInfo& Reward) const
{
	for (UWS_AssignmentListBar* Row : GetRows(ScrollBox_Assignment.Get()))
	{
		// A row without a record reports kind None, so the second test matters when the reward's
		// kind is None too.
		if (Row->GetKind() != Reward.Kind || !Row->pData_Assignment)
		{
			continue;
		}
		// The answer already stored the count and the day's finish; the count is written again
		// without touching the finish flag.
		if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
		{
			PlayerData->Assignment_SetCount(Reward.Kind, Reward.Count, false);
		}
		// Shows the new state at once; otherwise the row would keep its old label until its next
		// timed refresh.
		Row->Update();
		ScrollBox_Assignment->RemoveChild(Row);
		ScrollBox_Assignment->AddChild(Row);
		return;
	}
}

// Returns a separate array, so a caller may move children of the box while walking it. A null box
// gives an empty array, and children of other types are skipped.
TArray<UWS_AssignmentListBar*> UWL_Assignment::GetRows(const UScrollBox* Box)
{
	TArray<UWS_AssignmentListBar*> Rows;
	const int32 Count = Box ? Box->GetChildrenCount() : 0;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		if (UWS_AssignmentListBar* Row = Cast<UWS_AssignmentListBar>(Box->GetChildAt(Index)))
		{
			Rows.Add(Row);
		}
	}
	return Rows;
}

FString UWL_Assignment::DescribeForDump() const
{
	return FString::Printf("%s, %d daily rows, %d loop rows", AssignmentCategory == EAssignmentCategory::LOOP ? "loop" : "daily",
		GetRows(ScrollBox_Assignment.Get()).Num(), GetRows(ScrollBox_LoopAssignment.Get()).Num());
}
