// Notify classes and helpers shared by the animation tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Animation/AnimInstance.h"
#include "Engine/Animation/AnimMontage.h"

// Every call the test notifies receive, as "Name@Position" or "Name.Begin" / ".End" / ".Tick".
inline std::vector<std::string>& AnimTestCalls()
{
	// A static inside an inline function is one object for the whole program, so all test files
	// that include this header share the list. Nothing here empties it: a test that checks it must
	// clear it first.
	static std::vector<std::string> Calls;
	return Calls;
}

class UAnimTestNotify : public UAnimNotify
{
	AW_CLASS(UAnimTestNotify, UAnimNotify)

public:
	// Reflected so that an asset can set it by name: "Properties": {"Radius": 250} gives 250 here.
	float Radius = 0.0f;
	AW_REFLECT(Radius)

	void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override
	{
		UAnimInstance* Anim = EventReference.GetAnimInstance();
		char Text[96];
		// A name too long for the buffer is cut, not written past its end. Without an anim
		// instance the position reads -1.0000.
		std::snprintf(Text, sizeof(Text), "%s@%.4f", EventReference.GetNotify()->NotifyName.ToString().GetStd().c_str(),
			Anim ? double(Anim->Montage_GetPosition(nullptr)) : -1.0);
		// Logged before OnFire runs, so calls that OnFire sets off come later in the list.
		AnimTestCalls().push_back(Text);
		if (OnFire)
		{
			OnFire(EventReference);
		}
	}

	TFunction<void(const FAnimNotifyEventReference&)> OnFire;
};

class UAnimTestNotifyState : public UAnimNotifyState
{
	AW_CLASS(UAnimTestNotifyState, UAnimNotifyState)

public:
	void NotifyBegin(USkeletalMeshComponent*, UAnimSequenceBase*, float, const FAnimNotifyEventReference& Ref) override
	{
		AnimTestCalls().push_back(Ref.GetNotify()->NotifyName.ToString().GetStd() + ".Begin");
	}
	void NotifyTick(USkeletalMeshComponent*, UAnimSequenceBase*, float, const FAnimNotifyEventReference& Ref) override
	{
		// Ticks are only counted and add no entry to AnimTestCalls.
		++Ticks;
	}
	void NotifyEnd(USkeletalMeshComponent*, UAnimSequenceBase*, const FAnimNotifyEventReference& Ref) override
	{
		AnimTestCalls().push_back(Ref.GetNotify()->NotifyName.ToString().GetStd() + ".End");
	}
	int32 Ticks = 0;
};

// A montage made in code: length, rate scale and sections "Name:Start>Next".
inline UAnimMontage* MakeMontage(float Length, float RateScale, std::initializer_list<FCompositeSection> Sections = {})
{
	UAnimMontage* Montage = NewObject<UAnimMontage>();
	Montage->SequenceLength = Length;
	Montage->RateScale = RateScale;
	for (const FCompositeSection& Section : Sections)
	{
		Montage->CompositeSections.Add(Section);
	}
	TArray<FString> Problems;
	// Comes last so that it sees length, rate and sections together. The problems it reports are
	// dropped, and the montage is returned either way.
	Montage->Validate(Problems);
	return Montage;
}

inline FCompositeSection Section(const char* Name, float Start, const char* Next = "")
{
	FCompositeSection S;
	S.SectionName = FName(Name);
	S.StartTime = Start;
	// Next is dereferenced, so it may be empty but not null; empty leaves the default FName,
	// meaning no section follows.
	S.NextSectionName = *Next ? FName(Next) : FName();
	return S;
}
