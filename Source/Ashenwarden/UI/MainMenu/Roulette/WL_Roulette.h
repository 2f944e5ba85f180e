// UWL_Roulette: the ad roulette. A wheel of eight prizes (the roulette table's rows 1 to 8) spun
// for a watched rewarded ad and one roulette ticket, at most once every five minutes.
//
// A spin: the spin button asks for a rewarded ad (a player with the ad remover skips it); once it
// has paid out the wheel turns without end and the summon request (2300, the roulette kind) goes
// out; the answer names the prize, the wheel slows down onto its slot and, once it rests, the
// reward popup lists what was won. The server grants the prize and owns the cool-down: the answer
// brings its end, which the spin button counts down ("MM:SS").
//
// The wheel's motion is the screen's own stand-in for its animation: StartLoopSpin turns it at
// LoopSpeed degrees a second, ReceivedSpin slows it evenly down onto the slot (at least SlowTurns
// more turns), and EndSpin is called once it rests; everything on the game's simulated clock.
// Slot n sits n - 1 eighths of a turn round the wheel, under the arrow when the wheel is turned
// back by that much.
//
// While the wheel turns, the close and spin buttons do nothing. Every outcome that brings no prize
// (an error answer, no answer object, "results" missing, "false" or naming no slot, a request the
// server manager could not queue) ends the spin: the screen closes, or, for the unsent request,
// stays idle. An ad callback that comes after the screen closed is ignored.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/Core/Timespan.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"

class FJsonObject;
class UWS_BtnTypeA;
class UWS_BtnTypeB;

AW_ENUM(ERouletteState, uint8, None = 0, Spin = 1, Spin_SlowDonw = 2, Stop = 3, Max = 4)

class UWL_Roulette : public UBaseUIWidget
{
	AW_CLASS(UWL_Roulette, UBaseUIWidget)

public:
	static constexpr int32 SlotCount = 8;
	// Degrees a second of the endless spin.
	static constexpr float LoopSpeed = 720.f;
	// Whole turns the wheel still makes while it slows down.
	static constexpr int32 SlowTurns = 2;
	// The spin's cool-down, counted from the request.
	static constexpr int64 CoolDownTicks = 300LL * 10000000LL;

	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Roulette/WL_Roulette.WL_Roulette_C'"); }

	TObjectPtr<UWS_BtnTypeA> BtnClose;
	TObjectPtr<UWS_BtnTypeB> BtnSpin;
	TObjectPtr<UImage> spin;
	TObjectPtr<UImage> arrow;
	TArray<int32> ResultItems;
	TObjectPtr<UImage> IconItem01;
	TObjectPtr<UImage> IconItem02;
	TObjectPtr<UImage> IconItem03;
	TObjectPtr<UImage> IconItem04;
	TObjectPtr<UImage> IconItem05;
	TObjectPtr<UImage> IconItem06;
	TObjectPtr<UImage> IconItem07;
	TObjectPtr<UImage> IconItem08;
	TObjectPtr<UTextBlock> TextItem01;
	TObjectPtr<UTextBlock> TextItem02;
	TObjectPtr<UTextBlock> TextItem03;
	TObjectPtr<UTextBlock> TextItem04;
	TObjectPtr<UTextBlock> TextItem05;
	TObjectPtr<UTextBlock> TextItem06;
	TObjectPtr<UTextBlock> TextItem07;
	TObjectPtr<UTextBlock> TextItem08;
	ERouletteState RouletteState = ERouletteState::None;
	FTimerHandle TimerHandle;
	bool bPlaySpin = false;
	EServerState ServerState_ = EServerState::WaitingSend;
	TArray<TObjectPtr<UImage>> ItemIcons;
	TArray<TObjectPtr<UTextBlock>> ItemTexts;

	// The wheel: its angle in degrees, and the slow-down under way.
	float WheelAngle = 0.f;
	float SlowStartAngle = 0.f;
	float SlowDistance = 0.f;
	float SlowDuration = 0.f;
	float SlowElapsed = 0.f;
	// The zero-based slot the wheel slows down onto (-1 before an answer).
	int32 TargetIndex = -1;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
	void UpdateData() override {}
	void OnClose() override;

	void CloseClicked(int32 Index);
	void SpinClicked(int32 Index);
	void ShowAdResult_Callback(int32 Result);
	void resp_Summon(int32 Result, const TSharedPtr<FJsonObject>& Json);
	void GetRemainCoolTime(FTimespan& Timespan);

	// The wheel's events: the endless spin starts; it slows down onto the slot of index Select (0 to 7).
	void StartLoopSpin();
	void ReceivedSpin(int32 Select);
	// The wheel rests: the spin ends and the reward popup shows what was won.
	void EndSpin();
	// ReceivedSpin onto a random slot.
	void TestReceivedSelect();

	// The slot (1 to 8) of the last "id:count" entry of a "results" text with exactly two whole
	// numbers; 0 when none names a slot of the roulette table.
	static int32 FindWonSlot(const FString& Results);
	// Where the wheel rests for a slot index: turned back by that many eighths of a turn.
	static float RestAngle(int32 Index);

	FString DescribeForDump() const override;

private:
	void FillSlots();
	// Turns the wheel to WheelAngle: the wheel image and, around its centre, each slot's back,
	// picture and caption (kept upright), so the slot under the pointer is the one the wheel shows.
	void TurnWheel();
	// Ends a spin that brought no prize: the wheel stands still where it is.
	void StopSpin();
};
