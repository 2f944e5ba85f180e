/*
 * Shows the attendance days as tiles and closes after stamping today's tile. The day records are
 * built once at initialisation, and a later fill only changes their marks and refreshes the tiles.
 * Day numbers link everything: they decide the marks and find the record to stamp. The row filter,
 * the numbering and the popup kind are virtual, so the new-member popup reuses this whole path.
 */
#include "Ashenwarden/UI/MainMenu/DailyReward/WL_DailyReward.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/DailyRewardTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/MainMenu/DailyReward/WS_IconDaily.h"
#include "Ashenwarden/UI/UITypes.h"

void UWL_DailyReward::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Back, "btn_Back");
	B.Bind(txt_vAttendanceCount, "txt_vAttendanceCount");
	B.Bind(TileView_Reward, "TileView_Reward");
}

void UWL_DailyReward::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Back->OnClicked.AddUnique(this, &UWL_DailyReward::ButtonBack_Clicked);
	BuildDays();
}

void UWL_DailyReward::BuildDays()
{
	RewardList_.Reset();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables)
	{
		return;
	}
	const TArray<FDailyRewardRow>& Rows = Tables->DailyReward_All();
	RewardList_.Reserve(Rows.Num());
	// Counts accepted rows only, since skipped ones never reach the increment. With table IDs 1,
	// 2, 100, 101 the new-member popup numbers its days 1 and 2.
	int32 Running = 1;
	for (const FDailyRewardRow& Row : Rows)
	{
		if (!TakesRow(Row.nID))
		{
			continue;
		}
		UData_Reward* Day = NewObject<UData_Reward>(this);
		Day->RewardID = DayNumberOf(Row.nID, Running++);
		Day->RewardState = ERewardState::None;
		Day->AddRewardItem(Row.ItemID, QVUnitCount(int64(Row.ItemCount)), FString());
		RewardList_.Add(Day);
	}
}

void UWL_DailyReward::NativeConstruct()
{
	Super::NativeConstruct();
	TileView_Reward->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	Tween_Appear();
}

void UWL_DailyReward::SetDailyAction(int32 Day)
{
	AttendanceDate_ = Day;
	// The day is kept, but marks, list and count text stay as they were.
	if (Day < 1)
	{
		return;
	}
	for (UData_Reward* Record : RewardList_)
	{
		// For day 3, records 1 and 2 become Take, 3 becomes ING and the later ones None.
		Record->RewardState = Record->RewardID == Day ? ERewardState::ING : Record->RewardID < Day ? ERewardState::Take : ERewardState::None;
	}
	TileView_Reward->SetListItems(RewardList_);
	// The records are reused objects: tiles already shown show their new marks too.
	for (UUserWidget* Entry : TileView_Reward->GetDisplayedEntryWidgets())
	{
		if (UWS_IconDaily* Tile = Cast<UWS_IconDaily>(Entry))
		{
			Tile->UpdateData();
		}
	}
	txt_vAttendanceCount->SetText(FText::FromString(FString::FromInt(Day)));
}

void UWL_DailyReward::SetDailyData(int32 Day, const FItemCount& Item)
{
	// The day's item was added to the record when the server's answer arrived, as the server granted
	// it; the popup only shows it, so a second fill cannot grant it twice.
	RewardItem_ = Item;
	SetDailyAction(Day);
}

void UWL_DailyReward::ButtonBack_Clicked()
{
	if (isClose)
	{
		return;
	}
	// Read only by the dump text; the guard above relies on isClose.
	bClosing_ = true;
	UData_Reward* Today = nullptr;
	for (UData_Reward* Record : RewardList_)
	{
		if (Record && Record->RewardID == AttendanceDate_)
		{
			Today = Record;
			break;
		}
	}
	UWS_IconDaily* Tile = Today ? TileView_Reward->GetEntryWidgetFromItem<UWS_IconDaily>(Today) : nullptr;
	FTimerManager* Timers = AwUI::GetTimerManager();
	// A tile exists only while its record is displayed, so there may be nothing to stamp.
	if (!Tile || !Timers)
	{
		Tween_Disappear();
		return;
	}
	Tile->Tween_Appear();
	// Further presses during the delay would otherwise set the timer again and put off the close.
	btn_Back->OnClicked.RemoveAll(this);
	// Bound weakly: a popup closed another way before the second is over is not touched.
	Timers->SetTimer(CloseTimer_, this, &UWL_DailyReward::CloseAfterStamp, CloseDelay, false);
}

void UWL_DailyReward::OnClose()
{
	if (FTimerManager* Timers = AwUI::GetTimerManager())
	{
		// The popup can close before the delay is over, and the pending call must not outlive it.
		Timers->ClearTimer(CloseTimer_);
	}
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->CloseRewardPopup(PopupKind());
	}
}

FString UWL_DailyReward::DescribeForDump() const
{
	int32 Rewarded = 0;
	for (const UData_Reward* Record : RewardList_)
	{
		// Today is marked ING and does not count, so day 3 reports 2 rewarded.
		Rewarded += Record && Record->RewardState == ERewardState::Take ? 1 : 0;
	}
	return FString::Printf(TEXT("day %d of %d, %d rewarded, item %d x %s%s"), AttendanceDate_, RewardList_.Num(), Rewarded, RewardItem_.ItemID,
		*RewardItem_.Count.ToJsonString(), bClosing_ ? TEXT(", closing") : TEXT(""));
}
