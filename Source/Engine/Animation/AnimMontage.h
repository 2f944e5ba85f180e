// Animation assets: sequences and montages.
//
// An animation asset is a JSON file under the content folder:
//     { "Class": "AnimMontage", "SequenceLength": 3.0, "RateScale": 2.0,
//       "BlendInTime": 0.25, "BlendOutTime": 0.25,
//       "CompositeSections": [ {"SectionName": "Default", "StartTime": 0, "NextSectionName": "Loop"},
//                              {"SectionName": "Loop", "StartTime": 1.5, "NextSectionName": ""} ],
//       "Notifies": [ {"Time": 1.0, "Class": "AN_HitRange", "BranchingPoint": true,
//                      "Properties": {"Radius": 200}},
//                     {"Time": 2.0, "Name": "Footstep"} ],
//       "NotifyStates": [ {"Start": 0.5, "End": 1.25, "Class": "ANS_PlaySkill"} ] }
// A notify's "Class" names a UAnimNotify (a state's a UAnimNotifyState) by class name or class
// asset path; "Properties" fill the notify object's reflected fields. A notify without a class is a
// named notify: it reaches the anim instance's OnNotify only.
//
// Loading checks the asset and mends what it can, each with a warning naming the asset: a length
// that is not positive and finite leaves the asset unplayable (length 0: playing it fails with an
// error); a rate scale that is not positive and finite becomes 1; section starts are clamped into
// the length and sorted, sections with an empty or repeated name dropped, links to unknown
// sections cleared; a montage without sections gets "Default" at 0; notify times are clamped into
// the length; a notify class that is unknown or of the wrong kind leaves a named notify.
//
// Blend times are data only: montages start and stop at full weight at once.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Animation/AnimNotify.h"
#include "Engine/Object/Object.h"

class UAnimSequenceBase : public UObject, public IJsonAssetReader
{
	AW_CLASS(UAnimSequenceBase, UObject)

public:
	float SequenceLength = 0.0f;
	float RateScale = 1.0f;
	AW_REFLECT(SequenceLength, RateScale)

	// The notify track, sorted by trigger time (stable for equal times).
	TArray<FAnimNotifyEvent> Notifies;
	// The asset path it was loaded from (empty for an asset made in code), for messages.
	FString AssetPath;
	// The asset path, else the object's name.
	FString GetDescription() const { return AssetPath.IsEmpty() ? GetName() : AssetPath; }

	float GetPlayLength() const { return SequenceLength; }
	virtual float CalculateSequenceLength() const { return SequenceLength; }
	bool IsPlayable() const { return SequenceLength > 0.0f; }

	// Notify editing for assets built in code (tests, tools); the events stay sorted by time.
	FAnimNotifyEvent& AddNotify(float Time, UAnimNotify* Notify, FName Name = NAME_None, bool bBranchingPoint = false);
	FAnimNotifyEvent& AddNotifyState(float Start, float End, UAnimNotifyState* State, FName Name = NAME_None, bool bBranchingPoint = false);

	// Checks and mends the asset (see above); the problems found, for the caller to report.
	virtual void Validate(TArray<FString>& OutProblems);

	void ReadAssetJson(const FJsonObject& Json, const FString& AssetPath, TArray<FString>& OutProblems) override;

protected:
	void SortNotifies();
};

class UAnimSequence : public UAnimSequenceBase
{
	AW_CLASS(UAnimSequence, UAnimSequenceBase)
};

struct FCompositeSection
{
	FName SectionName;
	float StartTime = 0.0f;
	// The section that follows when this one ends; none ends the montage.
	FName NextSectionName;
	AW_REFLECT(SectionName, StartTime, NextSectionName)
};

class UAnimMontage : public UAnimSequenceBase
{
	AW_CLASS(UAnimMontage, UAnimSequenceBase)

public:
	static const FName DefaultSectionName;

	TArray<FCompositeSection> CompositeSections;
	float BlendInTime = 0.25f;
	float BlendOutTime = 0.25f;
	bool bEnableAutoBlendOut = true;
	AW_REFLECT_DERIVED(UAnimSequenceBase, CompositeSections, BlendInTime, BlendOutTime, bEnableAutoBlendOut)

	int32 GetSectionIndex(FName SectionName) const;
	FName GetSectionName(int32 SectionIndex) const;
	int32 GetNumSections() const { return CompositeSections.Num(); }
	// The section holding the position (the last one starting at or before it).
	int32 GetSectionIndexFromPosition(float Position) const;
	// Where the section ends: the next section's start, or the length for the last one.
	float GetSectionEndTime(int32 SectionIndex) const;
	float GetSectionLength(int32 SectionIndex) const;
	void GetSectionStartAndEndTime(int32 SectionIndex, float& OutStart, float& OutEnd) const;

	void Validate(TArray<FString>& OutProblems) override;
};
