/*
 * Plays one prize draw as a chain of callbacks on a small state machine. SpinClicked asks for an
 * ad, its callback starts the endless turn and sends the summon request, and resp_Summon turns the
 * answer into a slot for ReceivedSpin. NativeTick then moves WheelAngle by RouletteState, and
 * TurnWheel draws that angle. bPlaySpin is the guard shared by the steps: StartLoopSpin sets it,
 * and EndSpin or StopSpin clears it. StartLoopSpin must come before ReceivedSpin, because the
 * slow-down carries on from the loop's angle and speed.
 */
#include "Ashenwarden/UI/MainMenu/Roulette/WL_Roulette.h"

#include <charconv>
#include <cmath>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/SDKManager.h"
#include "Ashenwarden/Table/SummonRouletteTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/Core/Math.h"
#include "Engine/Json/JsonObject.h"

namespace
{
	// A whole decimal token within int32 (no spaces, no tail).
	bool ReadWholeInt32(std::string_view Text, int32& Out)
	{
		if (Text.empty())
		{
			return false;
		}
		// from_chars reports overflow as an error and stops at the first character it cannot use.
		// "12x" therefore parses as 12 but leaves End short of the text's end and is refused; Out
		// already holds 12 by then, so go by the return value.
		const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Out);
		return Error == std::errc() && End == Text.data() + Text.size();
	}

	float Normalized(float Angle)
	{
		const float Turned = std::fmod(Angle, 360.f);
		// fmod keeps the sign of its input, so a negative rest needs one turn added: 765 gives 45,
		// while -45 gives 315.
		return Turned < 0.f ? Turned + 360.f : Turned;
	}
}

void UWL_Roulette::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(BtnClose, "BtnClose");
	B.Bind(BtnSpin, "BtnSpin");
	B.Bind(spin, "spin");
	B.Bind(arrow, "arrow");
	B.Bind(IconItem01, "IconItem01");
	B.Bind(IconItem02, "IconItem02");
	B.Bind(IconItem03, "IconItem03");
	B.Bind(IconItem04, "IconItem04");
	B.Bind(IconItem05, "IconItem05");
	B.Bind(IconItem06, "IconItem06");
	B.Bind(IconItem07, "IconItem07");
	B.Bind(IconItem08, "IconItem08");
	B.Bind(TextItem01, "TextItem01");
	B.Bind(TextItem02, "TextItem02");
	B.Bind(TextItem03, "TextItem03");
	B.Bind(TextItem04, "TextItem04");
	B.Bind(TextItem05, "TextItem05");
	B.Bind(TextItem06, "TextItem06");
	B.Bind(TextItem07, "TextItem07");
	B.Bind(TextItem08, "TextItem08");
}

void UWL_Roulette::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	BtnClose->OnClickDelegate.BindUObject(this, &UWL_Roulette::CloseClicked);
	BtnSpin->OnClickDelegate.BindUObject(this, &UWL_Roulette::SpinClicked);
	// These arrays give the slots an index. FillSlots reads SlotCount entries from both without a
	// bounds check, so they must be filled first, in slot order.
	ItemIcons = {IconItem01, IconItem02, IconItem03, IconItem04, IconItem05, IconItem06, IconItem07, IconItem08};
	ItemTexts = {TextItem01, TextItem02, TextItem03, TextItem04, TextItem05, TextItem06, TextItem07, TextItem08};
	FillSlots();
}

void UWL_Roulette::FillSlots()
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	for (int32 Index = 0; Index < SlotCount; ++Index)
	{
		// Table rows count from 1 and the arrays from 0: index 0 shows row 1.
		const FSummonRouletteRow* Row = Tables ? Tables->SummonRoulette_Find(Index + 1) : nullptr;
		if (!Row)
		{
			// A slot without its row shows nothing.
			ItemIcons[Index]->SetVisibility(ESlateVisibility::Hidden);
			ItemTexts[Index]->SetText(FText::GetEmpty());
			continue;
		}
		// Without player data the picture stays as the layout has it, but the count is still
		// written.
		if (PlayerData)
		{
			UUICommonDef::SetBrushFromAtlasInterface(ItemIcons[Index].Get(), PlayerData->Item_GetSprite(Row->Result.ItemID), false);
		}
		ItemTexts[Index]->SetText(FText::AsNumber(Row->Result.Count));
	}
}

void UWL_Roulette::NativeConstruct()
{
	Super::NativeConstruct();
	BtnSpin->SetDefaultColor(true);
	BtnSpin->OnRemainCoolTimeDelegate.BindUObject(this, &UWL_Roulette::GetRemainCoolTime);
	BtnSpin->SetCurrentCoin(true);
	BtnSpin->SetData(1, FText::GetEmpty(), 1, EMoneyKind::AD_SUMMON_ROULETTE, 0);
	const FGameData* Record = UClientDataManager::GetGameData();
	BtnSpin->SetEndCoolTime(Record ? Record->ContentInfo_.SummonRouletteEndCoolTime : FDateTime(0));
	// WheelAngle outlives a close, so the slots are placed again to match the angle the wheel last
	// had.
	TurnWheel();
}

void UWL_Roulette::OnClose()
{
	// A closed screen keeps no spin: opened again, it starts idle with the wheel at rest.
	StopSpin();
	Super::OnClose();
}

void UWL_Roulette::CloseClicked(int32 /*Index*/)
{
	// This holds back the button alone: resp_Summon calls Close directly, so a failed answer can
	// close the screen while the wheel turns.
	if (bPlaySpin)
	{
		return;
	}
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
	Close(true);
}

void UWL_Roulette::SpinClicked(int32 /*Index*/)
{
	// The flag turns true in the ad callback, not here, which is why that callback tests it again.
	if (bPlaySpin)
	{
		return;
	}
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
	if (USDKManager* SDK = USDKManager::_Instance.Get())
	{
		SDK->ShowAds(TDelegate<void(int32)>::CreateUObject(this, &UWL_Roulette::ShowAdResult_Callback));
	}
}

void UWL_Roulette::ShowAdResult_Callback(int32 Result)
{
	// An ad that ends after the screen closed, or a second callback of one ad, starts nothing.
	if (Result < 0 || bPlaySpin || isClose || !IsInViewport())
	{
		return;
	}
	// The spin state and WaitingRecv are set before sending, so that they cannot overwrite what an
	// early answer sets.
	StartLoopSpin();
	ServerState_ = EServerState::WaitingRecv;
	UServerMgr* Server = UServerMgr::_Instance.Get();
	if (!Server || !Server->send_Summon(ESummonItemKind::Roulette, ESummonKind::ROULETTE,
					   FServerResponseDelegate::CreateUObject(this, &UWL_Roulette::resp_Summon)))
	{
		// Nothing went out, so no answer will come: the wheel stops and no cool-down starts.
		UE_LOG(LogAshenwarden, Warning, TEXT("Roulette: the spin could not be sent"));
		ServerState_ = EServerState::ResultError;
		StopSpin();
		return;
	}
	BtnSpin->SetCoolTimeState(true);
	// The cool-down starts when the request is sent, whatever the answer.
	if (FGameData* Record = UClientDataManager::GetGameData())
	{
		// A tick is 100 nanoseconds, so CoolDownTicks is 300 seconds. The end is stored in server
		// time because GetRemainCoolTime and the main screen's roulette button subtract server
		// time from it; a local clock here would skew both countdowns.
		Record->ContentInfo_.SummonRouletteEndCoolTime = FDateTime(GetGameServices().GetServerTime().GetTicks() + CoolDownTicks);
	}
}

void UWL_Roulette::resp_Summon(int32 Result, const TSharedPtr<FJsonObject>& Json)
{
	ServerState_ = EServerState::ResultError;
	if (Result != 0)
	{
		Close(true);
		return;
	}
	// Success here means only that the server answered 0. The checks below can still find no prize
	// and close the screen.
	ServerState_ = EServerState::ResultSuccess;
	FString Results;
	// No answer object, no "results", or "false": no prize, so the spin ends with the screen.
	if (!Json || !Json->TryGetStringField(TEXT("results"), Results) || Results.Equals(TEXT("false"), ESearchCase::IgnoreCase))
	{
		Close(true);
		return;
	}
	const int32 Slot = FindWonSlot(Results);
	if (Slot < 1 || Slot > SlotCount)
	{
		Close(true);
		return;
	}
	// FindWonSlot counts from 1 with 0 for no match, the wheel from 0: slot 3 becomes index 2.
	ReceivedSpin(Slot - 1);
}

int32 UWL_Roulette::FindWonSlot(const FString& Results)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	int32 Slot = 0;
	for (const FString& Part : UQVSDataConvert::GetStringArrayByString(Results, TEXT(",")))
	{
		TArray<int32> Numbers;
		bool bWhole = true;
		for (const FString& Piece : UQVSDataConvert::GetStringArrayByString(Part, TEXT(":")))
		{
			int32 Value = 0;
			// An empty piece is passed over rather than counted as bad, so "7:1:" still reads as
			// the pair 7 and 1.
			if (Piece.IsEmpty())
			{
				continue;
			}
			// After one bad piece the rest are no longer parsed and add 0; bWhole keeps such a
			// list from being looked up.
			bWhole = bWhole && ReadWholeInt32(Piece.View(), Value);
			Numbers.Add(Value);
		}
		if (bWhole && Numbers.Num() == 2)
		{
			// Each well-formed pair overwrites the slot found before it. In "7:1,9:2:3,x:4" the
			// second entry has three numbers and the third a letter, so the result of 7 and 1
			// stands.
			Slot = Tables ? Tables->SummonRoulette_FindID(Numbers[0], Numbers[1]) : 0;
		}
	}
	return Slot;
}

void UWL_Roulette::GetRemainCoolTime(FTimespan& Timespan)
{
	const FGameData* Record = UClientDataManager::GetGameData();
	const FDateTime End = Record ? Record->ContentInfo_.SummonRouletteEndCoolTime : FDateTime(0);
	// With no end stored, Timespan keeps the value the caller gave it. Once the end has passed,
	// the result is negative.
	if (End.GetTicks() != 0)
	{
		Timespan = End - GetGameServices().GetServerTime();
	}
}

// With eight slots a step is 45 degrees: index 0 rests at 0, index 1 at 315 and index 2 at 270.
float UWL_Roulette::RestAngle(int32 Index) { return Normalized(-360.f / float(SlotCount) * float(Index)); }

void UWL_Roulette::StartLoopSpin()
{
	bPlaySpin = true;
	RouletteState = ERouletteState::Spin;
	TargetIndex = -1;
}

void UWL_Roulette::ReceivedSpin(int32 Select)
{
	// A bad index leaves a running loop turning, so resp_Summon checks the range first and closes
	// the screen itself.
	if (Select < 0 || Select >= SlotCount)
	{
		return;
	}
	TargetIndex = Select;
	RouletteState = ERouletteState::Spin_SlowDonw;
	SlowStartAngle = WheelAngle;
	// On at least SlowTurns more turns, then to the slot; an even slow-down from the loop's speed.
	SlowDistance = float(SlowTurns) * 360.f + Normalized(RestAngle(Select) - Normalized(WheelAngle));
	// An even slow-down to rest covers half of speed times time, hence twice the distance over the
	// speed. From angle 100 to index 2 (rest 270) the way is 720 + 170 = 890 degrees, which takes
	// about 2.47 seconds. The distance is at least 720, so the duration is never zero when
	// NativeTick divides by it.
	SlowDuration = 2.f * SlowDistance / LoopSpeed;
	SlowElapsed = 0.f;
}

void UWL_Roulette::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	switch (RouletteState)
	{
	case ERouletteState::Spin:
		WheelAngle = Normalized(WheelAngle + LoopSpeed * InDeltaTime);
		break;
	case ERouletteState::Spin_SlowDonw:
	{
		// The clamp matters on a long frame: past SlowDuration the formula below would run the
		// wheel backwards.
		SlowElapsed = std::min(SlowElapsed + InDeltaTime, SlowDuration);
		const float T = SlowElapsed;
		// Distance under constant braking: halfway through the time, three quarters of the way is
		// done.
		const float Travelled = LoopSpeed * T - 0.5f * (LoopSpeed / SlowDuration) * T * T;
		WheelAngle = Normalized(SlowStartAngle + (SlowElapsed >= SlowDuration ? SlowDistance : Travelled));
		if (SlowElapsed >= SlowDuration)
		{
			// The exact rest angle replaces the sum, which may carry float rounding.
			WheelAngle = RestAngle(TargetIndex);
			// Stop is set before EndSpin so that the next tick falls to the default case and the
			// popup is asked for once per spin.
			RouletteState = ERouletteState::Stop;
			TurnWheel();
			EndSpin();
			return;
		}
		break;
	}
	default: return;
	}
	TurnWheel();
}

void UWL_Roulette::TurnWheel()
{
	spin->SetRenderTransformAngle(WheelAngle);
	const auto Centre = [](const UWidget* Widget, FVector2D& Out)
	{
		const UCanvasPanelSlot* Slot = Widget ? Cast<UCanvasPanelSlot>(Widget->Slot.Get()) : nullptr;
		if (!Slot)
		{
			return false;
		}
		// This takes the slot's position as the widget's top-left corner. The hub and the parts
		// must also share one canvas origin for their difference to mean anything.
		Out = Slot->GetPosition() + Slot->GetSize() * 0.5;
		return true;
	};
	FVector2D Hub;
	if (!Centre(spin.Get(), Hub))
	{
		return;
	}
	const double Radians = double(WheelAngle) * 3.14159265358979323846 / 180.0;
	const double Cos = std::cos(Radians);
	const double Sin = std::sin(Radians);
	for (int32 Index = 0; Index < SlotCount; ++Index)
	{
		// Parts are found by names such as "IconItem01". A part renamed in the layout is skipped
		// without a message and stays in place while the wheel turns.
		const FString Number = FString::Printf(TEXT("%02d"), Index + 1);
		for (const TCHAR* Prefix : {TEXT("img_SlotBack"), TEXT("IconItem"), TEXT("img_CountBack"), TEXT("TextItem")})
		{
			UWidget* Part = GetWidgetFromName(FName(FString(Prefix) + Number));
			FVector2D At;
			if (!Centre(Part, At))
			{
				continue;
			}
			// Screen coordinates run downwards, so this turns clockwise as the wheel image does.
			const FVector2D From = At - Hub;
			// At 90 degrees a part 100 above the hub, (0, -100), moves to (100, 0), right of it.
			const FVector2D To(From.X * Cos - From.Y * Sin, From.X * Sin + From.Y * Cos);
			// The offset counts from the laid-out place, which the transform does not change, so
			// repeated calls do not add up.
			Part->SetRenderTranslation(To - From);
		}
	}
}

void UWL_Roulette::EndSpin()
{
	// Cleared before the popup is looked for, so the buttons work again even when there is no
	// reward controller.
	bPlaySpin = false;
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (Client && Client->CtrlActionReward)
	{
		Client->CtrlActionReward->Result_Popup(ERewardPopup::RewardAcquisition, -1);
	}
}

// The cap covers a random value of exactly 1, which would give index 8.
void UWL_Roulette::TestReceivedSelect() { ReceivedSpin(std::min(int32(FMath::FRand() * float(SlotCount)), SlotCount - 1)); }

void UWL_Roulette::StopSpin()
{
	bPlaySpin = false;
	// A screen that has not spun keeps the state None.
	if (RouletteState == ERouletteState::Spin || RouletteState == ERouletteState::Spin_SlowDonw)
	{
		RouletteState = ERouletteState::Stop;
	}
	TargetIndex = -1;
}

FString UWL_Roulette::DescribeForDump() const
{
	TArray<FString> Slots;
	// Counting ItemTexts rather than SlotCount keeps a dump taken before initialization from
	// reading missing entries.
	for (int32 Index = 0; Index < ItemTexts.Num(); ++Index)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		const FSummonRouletteRow* Row = Tables ? Tables->SummonRoulette_Find(Index + 1) : nullptr;
		Slots.Add(Row ? FString::Printf(TEXT("%d:%d x %s"), Index + 1, Row->Result.ItemID, *ItemTexts[Index]->GetText().ToString())
					  : FString::Printf(TEXT("%d:-"), Index + 1));
	}
	return FString::Printf(TEXT("roulette %s%s, request %s, wheel %.1f deg%s, slots [%s], spin button %s"), *EnumToString(RouletteState),
		bPlaySpin ? TEXT(" spinning") : TEXT(""), *EnumToString(ServerState_), WheelAngle,
		TargetIndex >= 0 ? *FString::Printf(TEXT(" onto slot %d"), TargetIndex + 1) : TEXT(""), *FString::Join(Slots, TEXT(", ")),
		BtnSpin ? *BtnSpin->DescribeForDump() : TEXT("none"));
}
