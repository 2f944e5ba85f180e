// USpeechBubble: the hint bubble over the hero. Every ten seconds of silence it looks for something
// useful to say about the player's situation, shows the line of the speech-bubble string table for
// ten seconds and keeps that hint quiet for its own cool-down. Cool-downs are kept as UTC ticks.
//
// Each shown hint writes one "SpeechBubble" entry to the engine's event log (the hint's name).
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class USpeechBubble : public UUserWidget
{
	AW_CLASS(USpeechBubble, UUserWidget)

public:
	static constexpr const TCHAR* RecordCategory = TEXT("SpeechBubble");
	static constexpr const TCHAR* StringTablePath = TEXT("/Game/StringTables/SpeechBubbleStrings.SpeechBubbleStrings");
	static constexpr int32 NumStates = 13;
	static constexpr float LookInterval = 10.0f;
	static constexpr float ShowSeconds = 10.0f;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	// The first hint whose cool-down has passed and whose condition holds, else None.
	ESpeechState GetSuggestion();
	void SetState(ESpeechState State);
	// Seconds a hint keeps quiet after it was shown.
	static int32 GetCoolDownSeconds(ESpeechState State);

	ESpeechState GetState() const { return State_; }
	// Lines shown since the start of the run (the dump).
	static int32 GetLinesShown();
	int64 GetEndStateTicks(ESpeechState State) const;

	TObjectPtr<UTextBlock> TextDesc;
	TArray<int64> EndStateTicks_;
	ESpeechState State_ = ESpeechState::None;
	float EndTime_ = 0.0f;
	float StepTime_ = 0.0f;
};
