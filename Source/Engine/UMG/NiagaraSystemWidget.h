// UNiagaraSystemWidget: a particle effect drawn inside the widget tree. Headless nothing is
// simulated: the widget keeps whether its system runs and records every call made on it, in order,
// so that tests and the dump show what a player would have seen play. A system runs from an
// activation until it is deactivated; it is complete when it does not run.
#pragma once

#include "Engine/UMG/Widget.h"

class UNiagaraSystemWidget : public UWidget
{
	AW_CLASS(UNiagaraSystemWidget, UWidget)

public:
	// The calls kept for the dump (the oldest go first).
	static constexpr int32 MaxEvents = 16;

	// The system's asset path ("/Game/FX/NS_LevelUp.NS_LevelUp").
	FString NiagaraSystemReference;
	// Activates the system when the widget enters a shown tree.
	bool bAutoActivate = true;
	FVector2D Size = FVector2D(100.0, 100.0);
	AW_REFLECT_DERIVED(UWidget, NiagaraSystemReference, bAutoActivate, Size)

	// Starts the system; with bReset from its start even when it runs.
	void ActivateSystem(bool bReset);
	void DeactivateSystem();
	bool IsActive() const { return bActive; }
	bool IsComplete() const { return !bActive; }
	// Another system, not running until activated.
	void UpdateNiagaraSystemReference(const FString& SystemPath);

	// The calls so far, oldest first: "activate", "activate reset", "auto-activate", "deactivate",
	// "system <path>".
	const TArray<FString>& GetEvents() const { return Events; }
	// Every activation since the widget was made (the first frames of a play).
	int32 GetNumActivations() const { return NumActivations; }

	FVector2D ComputeDesiredSize() const override { return Size; }
	FString DescribeForDump() const override;
	void OnTreeShown() override;

private:
	void Record(FString Event);

	TArray<FString> Events;
	bool bActive = false;
	int32 NumActivations = 0;
};
