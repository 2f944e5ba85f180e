/*
 * Runs the screen around two switches: the mode held by the player data, and a lock flag that
 * turns RemoveFromParent into a no-op. NativeConstruct sets both, fills the texts and starts three
 * looping timers; the slider's capture events turn the mode off and on while the screen stays up;
 * OnClose releases the lock, the timers and the mode. The gain and kill figures are read from the
 * player data's tallies at each refresh, and only the minute count is kept here.
 */
#include "Ashenwarden/UI/WL_PowerSaving.h"

#include "Ashenwarden/Core/QVConvert_IDUtil.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Platform/PlatformMisc.h"

namespace
{
	UQVPlayerDataManager* PlayerData() { return UQVPlayerDataManager::Get(); }

	FText MoneyTally(EMoneyKind Kind)
	{
		// Without player data the amount keeps its default value and is formatted like any other.
		FBigInteger Amount;
		if (const UQVPlayerDataManager* Data = PlayerData())
		{
			Data->PowerSavingMode_GetMoney(Kind, Amount);
		}
		return FText::FromString(QVUnitInt(Amount).ToStringEng());
	}
}

UWL_PowerSaving* UWL_PowerSaving::OpenInViewport()
{
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!UI)
	{
		return nullptr;
	}
	// A failed creation or cast leaves the slot null, so the next call tries again.
	if (!UI->PowerSavingUI_)
	{
		UI->PowerSavingUI_ = Cast<UBaseUIWidget>(UI->MakeUserWidget(GetResourcePath(), nullptr, false, -1));
	}
	UWL_PowerSaving* Screen = Cast<UWL_PowerSaving>(UI->PowerSavingUI_.Get());
	if (Screen && !Screen->IsInViewport())
	{
		Screen->AddToViewport(Screen->GetLayerZOrder());
	}
	return Screen;
}

void UWL_PowerSaving::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Bg, "img_Bg");
	B.Bind(Slider_Lock, "Slider_Lock");
	B.Bind(txt_Time, "txt_Time");
	B.Bind(txt_StageName, "txt_StageName");
	B.Bind(txt_Battery, "txt_Battery");
	B.Bind(TextPowerSavingMinute, "TextPowerSavingMinute");
	B.Bind(TextKillCount, "TextKillCount");
	B.Bind(TextGold, "TextGold");
	B.Bind(TextAbrasive, "TextAbrasive");
	B.Bind(TextGrowthStone, "TextGrowthStone");
	B.Bind(TextExp, "TextExp");
	B.Bind(TileView_Items, "TileView_Items");
}

void UWL_PowerSaving::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	Lock_RemoveFromParent = true;
	// Kept across levels: the screen must not go with the world it was made in.
	if (UGameInstance* GameInstance = AwUI::GetGameInstance())
	{
		Rename(NAME_None, GameInstance);
	}
	// Bound here and not in NativeConstruct, because this runs once per widget while
	// NativeConstruct runs on every opening and would bind the handlers again.
	Slider_Lock->OnValueChanged.AddDynamic(this, &UWL_PowerSaving::OnSliderValueChange);
	Slider_Lock->OnMouseCaptureBegin.AddDynamic(this, &UWL_PowerSaving::OnSliderHandlerCaptureBegin);
	Slider_Lock->OnMouseCaptureEnd.AddDynamic(this, &UWL_PowerSaving::OnSliderHandlerCaptureEnd);
}

void UWL_PowerSaving::NativeConstruct()
{
	Super::NativeConstruct();
	// Every opening refuses outside removals, not only the first: a reopened screen taken away by
	// a viewport clean-up would leave the mode on with nothing to leave it by.
	Lock_RemoveFromParent = true;
	if (UQVPlayerDataManager* Data = PlayerData())
	{
		Data->SetPowerSavingMode(true);
	}
	// NativeDestruct reads this to tell a close from a plain removal. Left true from an earlier
	// showing, it would make the next NativeDestruct skip its clean-up.
	isClose = false;
	// The widget is reused, and the slider may have left the background faded at the end of the
	// last showing.
	img_Bg->SetOpacity(1.f);
	UpdateData();
	if (FTimerManager* Timers = AwUI::GetTimerManager())
	{
		// The handles can be local because the timers are never stopped one by one:
		// ClearAllTimersForObject ends all three.
		FTimerHandle TimeHandle;
		FTimerHandle MinuteHandle;
		FTimerHandle ItemHandle;
		const float Second = float(FDateTime::Now().GetSecond());
		// The first delay runs to the next full minute, so the clock changes with the real one:
		// opened at second 20, it ticks after 60 - 20 = 40 s and then every 60 s.
		Timers->SetTimer(TimeHandle, this, &UWL_PowerSaving::Update_Time, MinutePeriod, true, MinutePeriod - Second);
		Timers->SetTimer(MinuteHandle, this, &UWL_PowerSaving::Update_Minute, MinutePeriod, true, MinutePeriod);
		Timers->SetTimer(ItemHandle, this, &UWL_PowerSaving::Update_Item, ItemPeriod, true, ItemPeriod);
	}
	// Must follow UpdateData, whose Update_Minute has already counted one minute. Back at 0, the
	// count reaches 1 on the first minute tick, and the gain texts read 0 until the item timer
	// first fires after 5 s.
	ResetCounters();
}

void UWL_PowerSaving::NativeDestruct()
{
	Super::NativeDestruct();
	// Taken down without its close (the game going away): left on, the mode kept the world undrawn
	// and the frame rate at 15 with no screen left to end it.
	if (!isClose)
	{
		if (FTimerManager* Timers = AwUI::GetTimerManager())
		{
			// The object can outlive its removal, since the UI manager keeps it, and the looping
			// timers would go on calling it.
			Timers->ClearAllTimersForObject(this);
		}
		UQVPlayerDataManager* Data = PlayerData();
		// The mode is already off if the screen goes away while the slider handle is held.
		if (Data && Data->IsPowerSavingMode())
		{
			Data->SetPowerSavingMode(false);
		}
	}
}

void UWL_PowerSaving::ResetCounters()
{
	const FText Zero = FText::FromString(TEXT("0"));
	for (UTextBlock* Text : {TextPowerSavingMinute.Get(), TextKillCount.Get(), TextGold.Get(), TextAbrasive.Get(), TextGrowthStone.Get(), TextExp.Get()})
	{
		Text->SetText(Zero);
	}
	DurationMinutes = 0;
}

void UWL_PowerSaving::RemoveFromParent()
{
	if (Lock_RemoveFromParent)
	{
		return;
	}
	Super::RemoveFromParent();
}

// Not a pure refresh: through Update_Minute each call also advances the minute count by one.
void UWL_PowerSaving::UpdateData()
{
	const UQVPlayerDataManager* Data = PlayerData();
	const int32 StageID = Data ? Data->GetLastPlayStageID() : 0;
	txt_StageName->SetText(FText::FromString(FString::Printf(TEXT("%d-%d"), UQVConvert_IDUtil::StoryStage_ID_To_Chapter(StageID),
		UQVConvert_IDUtil::StoryStage_ID_To_ChapterStep(StageID))));
	Update_Time();
	Update_Minute();
	Update_Item();
}

void UWL_PowerSaving::Update_Time()
{
	txt_Time->SetText(FText::FromString(FDateTime::Now().ToString(TEXT("%H:%M"))));
}

void UWL_PowerSaving::Update_Minute()
{
	txt_Battery->SetText(FText::AsPercent(double(FPlatformMisc::GetBatteryLevel()) * 0.01));
	// Counted before the division below, so the divisor is at least 1 after a reset. The rate is a
	// whole number over the entire span: 125 kills in 2 minutes show as 62.
	++DurationMinutes;
	TextPowerSavingMinute->SetText(FText::AsNumber(DurationMinutes));
	const UQVPlayerDataManager* Data = PlayerData();
	const uint64 Kills = Data ? uint64(Data->PowerSavingMode_GetDeath()) : 0;
	TextKillCount->SetText(FText::AsNumber(Kills / uint64(DurationMinutes)));
}

void UWL_PowerSaving::Update_Item()
{
	TextGold->SetText(MoneyTally(EMoneyKind::GOLD));
	TextAbrasive->SetText(MoneyTally(EMoneyKind::ABRASIVE));
	TextGrowthStone->SetText(MoneyTally(EMoneyKind::GROWTH_STONE));
	TextExp->SetText(MoneyTally(EMoneyKind::EXPERIENCE_POINT));

	// The old records are set aside, not destroyed yet, because the tile view still shows them
	// until SetListItems hands it the new ones.
	TArray<TObjectPtr<UData_RewardItem>> Previous = MoveTemp(ShownItems_);
	ShownItems_.Empty();
	TArray<UObject*> Items;
	if (const UQVPlayerDataManager* Data = PlayerData())
	{
		for (const auto& Pair : Data->PowerSavingMode_GetItem())
		{
			// Entries with a zero or negative ID or count get no tile.
			if (Pair.Key > 0 && Pair.Value > 0)
			{
				UData_RewardItem* Record = NewObject<UData_RewardItem>(this);
				Record->ItemID = Pair.Key;
				Record->Count = FBigInteger(Pair.Value);
				ShownItems_.Add(Record);
				Items.Add(Record);
			}
		}
	}
	TileView_Items->SetListItems(Items);
	// Only now does the list no longer use these records, so they can be destroyed. Doing it
	// before SetListItems would leave the view holding dead entries.
	for (const TObjectPtr<UData_RewardItem>& Old : Previous)
	{
		if (Old)
		{
			Old->MarkAsGarbage();
		}
	}
}

void UWL_PowerSaving::OnSliderValueChange(float Value)
{
	float Opacity = BgFadeOutAlphaMax;
	if (Value < FadeStartValue)
	{
		Opacity = 1.f;
	}
	else if (Value <= FadeEndValue)
	{
		// Falls in a straight line from 1 at 0.3 to BgFadeOutAlphaMax at 0.8. The factor 2 is 1 /
		// (0.8 - 0.3) and must change with those two constants. With the default 0.1, a value of
		// 0.55 gives 1 + 2 * 0.25 * -0.9 = 0.55.
		Opacity = 1.f + 2.f * (Value - FadeStartValue) * (BgFadeOutAlphaMax - 1.f);
	}
	img_Bg->SetOpacity(Opacity);
}

void UWL_PowerSaving::OnSliderHandlerCaptureBegin()
{
	UQVPlayerDataManager* Data = PlayerData();
	if (Data && Data->IsPowerSavingMode())
	{
		Data->SetPowerSavingMode(false);
	}
}

void UWL_PowerSaving::OnSliderHandlerCaptureEnd()
{
	if (Slider_Lock->GetValue() >= UnlockValue)
	{
		Exit();
		return;
	}
	UQVPlayerDataManager* Data = PlayerData();
	if (Data && !Data->IsPowerSavingMode())
	{
		Data->SetPowerSavingMode(true);
		// The minutes start again with the tallies: kept, they divided the new kills by minutes
		// whose kills were dropped, and the screen showed too low a rate.
		ResetCounters();
	}
	Slider_Lock->SetValue(0.f);
}

void UWL_PowerSaving::OnClose()
{
	Super::OnClose();
	// From here on RemoveFromParent works again; NativeConstruct sets the lock anew at the next
	// opening.
	Lock_RemoveFromParent = false;
	if (FTimerManager* Timers = AwUI::GetTimerManager())
	{
		Timers->ClearAllTimersForObject(this);
	}
	if (UQVPlayerDataManager* Data = PlayerData())
	{
		Data->SetPowerSavingMode(false);
	}
}
