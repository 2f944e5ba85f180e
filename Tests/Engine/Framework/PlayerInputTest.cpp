// Injected input: delivery in phase 1 to the pre-processors and then the first player controller,
// in queue order and at the frame asked for; keys through the action mapping of the settings.
#include <gtest/gtest.h>

#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/PlayerInput.h"
#include "Engine/Framework/SlateApplication.h"
#include "Engine/Framework/World.h"

namespace
{
	// Queues touches and keys, runs single frames and compares what arrived. The recording
	// pre-processor and the test controller both append to this one list, so its order shows who
	// saw an event first as well as what they saw. The list lives as long as the process, so the
	// test resets it before each step. Action mappings are process-wide as well and are reloaded
	// once the harness has booted with its own input settings. The last test needs no engine and
	// parses single mapping entries.
	TArray<FString>& Seen()
	{
		static TArray<FString> Lines;
		return Lines;
	}

	class FRecordingProcessor : public IInputProcessor
	{
	public:
		void Tick(const float DeltaTime, FSlateApplication& SlateApp) override {}
		bool HandleMouseButtonDownEvent(FSlateApplication& SlateApp, const FPointerEvent& Event) override { return Note(TEXT("down"), Event); }
		bool HandleMouseButtonUpEvent(FSlateApplication& SlateApp, const FPointerEvent& Event) override { return Note(TEXT("up"), Event); }
		bool HandleMouseMoveEvent(FSlateApplication& SlateApp, const FPointerEvent& Event) override { return Note(TEXT("move"), Event); }
		// Shared by the three handlers. Returning false leaves the event unconsumed, which is what
		// lets it go on to the player controller.
		bool Note(const TCHAR* What, const FPointerEvent& Event)
		{
			// A finger on the screen holds the left mouse button until the touch ends.
			Seen().Add(FString::Printf(TEXT("slate %s %u%s"), What, Event.GetPointerIndex(), Event.IsMouseButtonDown(EKeys::LeftMouseButton) ? " held" : ""));
			return false;
		}
	};
}

class APlayerInputTestController : public APlayerController
{
	AW_CLASS(APlayerInputTestController, APlayerController)

public:
	bool InputTouch(uint32 Handle, ETouchType::Type Type, const FVector2D& Location, float Force, FDateTime Time, uint32 Pad) override
	{
		// Noted before the base handles the touch. Only X is printed, without decimals, so each
		// test touch uses an X that identifies it: 5.0 reads as "5".
		Seen().Add(FString::Printf(TEXT("touch %u %s %.0f"), Handle, ETouchType::ToString(Type), Location.X));
		return Super::InputTouch(Handle, Type, Location, Force, Time, Pad);
	}
	void Zoom() { Seen().Add(TEXT("action ZoomIn")); }

protected:
	// Bound to the press only, so one key press gives one "action ZoomIn" line.
	void SetupInputComponent() override { InputComponent->BindAction(FName(TEXT("ZoomIn")), IE_Pressed, this, &APlayerInputTestController::Zoom); }
};

TEST(PlayerInputTest, TouchesReachThePreProcessorsThenThePlayerAtTheirFrameInOrder)
{
	FEngineTestHarness Harness;
	Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": []})"));
	// Written before Boot, which resets the config cache. Two keys share one action, and the F1
	// entry names no action at all.
	Harness.WriteFile("Config/DefaultInput.ini", "[/Script/Engine.InputSettings]\n+ActionMappings=(ActionName=\"ZoomIn\",Key=PageUp)\n"
												 "+ActionMappings=(ActionName=\"ZoomIn\",Key=\"Gamepad_RightShoulder\")\n+ActionMappings=(Key=F1)\n");
	ASSERT_TRUE(Harness.Boot());
	// Mappings read earlier in the process could still be held, so they are read again from this
	// harness's file.
	UInputSettings::Reload();
	TSharedPtr<FRecordingProcessor> Processor = MakeShared<FRecordingProcessor>();
	FSlateApplication::Get().RegisterInputPreProcessor(Processor);
	// Touches go to the first player controller, so the one made at boot has to go before the
	// test's own is added.
	if (APlayerController* Default = Harness.GetWorld()->GetFirstPlayerController())
	{
		Default->Destroy();
	}
	APlayerInputTestController* Player = Harness.GetWorld()->SpawnActor<APlayerInputTestController>(FVector::ZeroVector, FRotator::ZeroRotator);
	Harness.GetWorld()->AddPlayerController(Player);
	// Drops anything noted during setup, so the comparisons below start from an empty list.
	Seen().Reset();

	FInputInjector& Injector = FInputInjector::Get();
	// The last argument delays delivery by one frame. This touch is queued first yet arrives in
	// the second frame, after everything queued below it.
	Injector.QueueTouch(1, ETouchType::Moved, FVector2D(7.0, 0.0), 1.0f, 1);
	Injector.QueueTouch(0, ETouchType::Began, FVector2D(5.0, 0.0));
	Injector.QueueKey(FName(TEXT("PageUp")));
	Injector.QueueKey(FName(TEXT("Gamepad_RightShoulder")));
	// No action is mapped to F1, so this key must leave no line in the list.
	Injector.QueueKey(FName(TEXT("F1")));
	EXPECT_TRUE(Seen().IsEmpty()) << "nothing before the frame";
	Harness.RunFrames(1);
	// The touch passes the pre-processor and then the player; the two mapped keys follow in queue
	// order, each firing the same action once.
	EXPECT_EQ(Seen(), TArray<FString>({TEXT("slate down 0 held"), TEXT("touch 0 Began 5"), TEXT("action ZoomIn"), TEXT("action ZoomIn")}));
	Seen().Reset();
	Harness.RunFrames(1);
	// Only the delayed move was left. It reads "held" because a moving finger is still down.
	EXPECT_EQ(Seen(), TArray<FString>({TEXT("slate move 1 held"), TEXT("touch 1 Moved 7")}));
	EXPECT_EQ(Injector.NumQueued(), 0);
	EXPECT_EQ(UInputSettings::GetActionMappings().Num(), 2) << "the entry without an action is skipped";

	// Without a player the touch still reaches the pre-processors.
	Player->Destroy();
	Seen().Reset();
	Injector.QueueTouch(2, ETouchType::Ended, FVector2D(1.0, 1.0));
	Harness.RunFrames(1);
	// An ended touch no longer holds the button, hence no "held", and with the controller
	// destroyed no "touch" line follows.
	EXPECT_EQ(Seen(), TArray<FString>({TEXT("slate up 2")}));
	// The Slate application outlives this test and would go on calling the processor in later
	// ones.
	FSlateApplication::Get().UnregisterInputPreProcessor(Processor);
	UInputSettings::Reload();
}

TEST(PlayerInputTest, ActionMappingEntries)
{
	struct FCase
	{
		const TCHAR* Text;
		bool bOk;
		const TCHAR* Action;
		const TCHAR* Key;
	};
	// Accepted entries may list their fields in either order and carry others, such as bShift. The
	// refusals are missing parentheses, a quote that never closes, an empty action name, and
	// MyKey, which must not be taken for Key just because it ends in it.
	for (const FCase& Case : {FCase{TEXT("(ActionName=\"ZoomIn\",Key=PageUp)"), true, TEXT("ZoomIn"), TEXT("PageUp")},
			 FCase{TEXT("(ActionName=\"Back\",bShift=False,Key=Escape)"), true, TEXT("Back"), TEXT("Escape")},
			 FCase{TEXT("(Key=Escape,ActionName=Back)"), true, TEXT("Back"), TEXT("Escape")},
			 FCase{TEXT("ActionName=Back,Key=Escape"), false, TEXT(""), TEXT("")}, FCase{TEXT("(ActionName=\"Back,Key=Escape)"), false, TEXT(""), TEXT("")},
			 FCase{TEXT("(ActionName=,Key=Escape)"), false, TEXT(""), TEXT("")}, FCase{TEXT("(MyKey=A,ActionName=B)"), false, TEXT(""), TEXT("")}})
	{
		FInputActionKeyMapping Mapping;
		EXPECT_EQ(UInputSettings::ParseActionMapping(FString(Case.Text), Mapping), Case.bOk) << Case.Text;
		// After a refusal the mapping's contents are not checked, so callers should rely on the
		// return value alone.
		if (Case.bOk)
		{
			EXPECT_EQ(Mapping.ActionName, FName(Case.Action));
			EXPECT_EQ(Mapping.Key, FName(Case.Key));
		}
	}
}
