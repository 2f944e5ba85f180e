/*
 * Reads an animation's notifies from JSON, keeps them in time order, corrects values that playback
 * cannot use and answers which montage section a position falls in. ReadAssetJson hands its
 * entries to ReadNotify, which creates the notify object and adds the event through AddNotify or
 * AddNotifyState; Validate runs last, over the finished list. Bad input does not abort the read:
 * it is dropped or corrected, usually with a line in OutProblems. The section queries rely on what
 * the montage's Validate establishes: at least one section, unique names, ascending start times
 * and a first section at 0.
 */
#include "Engine/Animation/AnimMontage.h"

#include <cmath>

#include "Engine/Framework/StreamableManager.h"
#include "Engine/Json/JsonObjectConverter.h"

const FName UAnimMontage::DefaultSectionName(TEXT("Default"));

namespace
{
	bool IsFinite(float Value) { return std::isfinite(Value); }

	// The notify class a "Class" entry names: a class name, or a class asset's path.
	UClass* FindNotifyClass(const FString& ClassName, UClass* Base, FString& OutError)
	{
		// A leading slash marks an asset path, which may have to be loaded; a plain name is only
		// looked up among the known classes.
		UClass* Class = ClassName.StartsWith(TEXT("/")) ? StaticLoadClass(nullptr, nullptr, ClassName) : UClass::FindClass(ClassName);
		if (!Class)
		{
			OutError = FString::Printf(TEXT("the notify class \"%s\" is not known"), *ClassName);
			return nullptr;
		}
		// ReadNotify instantiates the result and casts it to the base, so an abstract or unrelated
		// class has to be refused here.
		if (!Class->IsChildOf(Base) || Class->IsAbstract())
		{
			OutError = FString::Printf(TEXT("\"%s\" is no %s"), *ClassName, *Base->GetName());
			return nullptr;
		}
		return Class;
	}

	// Reads one entry of "Notifies" or "NotifyStates".
	void ReadNotify(UAnimSequenceBase& Asset, const FJsonObject& Entry, bool bState, int32 Position, TArray<FString>& OutProblems)
	{
		const TCHAR* List = bState ? TEXT("NotifyStates") : TEXT("Notifies");
		double Start = 0.0;
		double End = 0.0;
		if (!Entry.TryGetNumberField(bState ? TEXT("Start") : TEXT("Time"), Start) || !std::isfinite(Start))
		{
			OutProblems.Add(FString::Printf(TEXT("%s[%d] has no time; it is left out"), List, Position));
			return;
		}
		// An end equal to the start is refused too, so a state read from JSON has a positive span,
		// at least in double precision.
		if (bState && (!Entry.TryGetNumberField(TEXT("End"), End) || !std::isfinite(End) || End <= Start))
		{
			OutProblems.Add(FString::Printf(TEXT("%s[%d] has no end after its start; it is left out"), List, Position));
			return;
		}
		FString Name;
		Entry.TryGetStringField(TEXT("Name"), Name);
		bool bBranching = false;
		Entry.TryGetBoolField(TEXT("BranchingPoint"), bBranching);

		UObject* NotifyObject = nullptr;
		FString ClassName;
		if (Entry.TryGetStringField(TEXT("Class"), ClassName) && !ClassName.IsEmpty())
		{
			FString Error;
			if (UClass* Class = FindNotifyClass(ClassName, bState ? UAnimNotifyState::StaticClass() : UAnimNotify::StaticClass(), Error))
			{
				// The asset is the outer of the notify object. Properties that fail to convert are
				// reported below, but the object and its event are kept.
				NotifyObject = NewObject<UObject>(&Asset, Class);
				TSharedPtr<FJsonObject> Properties;
				if (Entry.TryGetObjectField(TEXT("Properties"), Properties) && Properties)
				{
					FJsonReadReport Report;
					FJsonObjectConverter::JsonObjectToObject(*Properties, NotifyObject, &Report);
					for (const FString& Problem : Report.Problems)
					{
						OutProblems.Add(FString::Printf(TEXT("%s[%d]: property %s"), List, Position, *Problem));
					}
				}
			}
			else
			{
				OutProblems.Add(FString::Printf(TEXT("%s[%d]: %s; it stays a named notify"), List, Position, *Error));
			}
			// This also runs when the class was not found, so the event can still be recognised by
			// the text of its "Class" entry. A name set here takes precedence over the notify's
			// own GetNotifyName in AddNotify and AddNotifyState.
			if (Name.IsEmpty())
			{
				Name = ClassName;
			}
		}
		if (bState)
		{
			Asset.AddNotifyState(float(Start), float(End), Cast<UAnimNotifyState>(NotifyObject), FName(Name), bBranching);
		}
		else
		{
			Asset.AddNotify(float(Start), Cast<UAnimNotify>(NotifyObject), FName(Name), bBranching);
		}
	}
}

FAnimNotifyEvent& UAnimSequenceBase::AddNotify(float Time, UAnimNotify* Notify, FName Name, bool bBranchingPoint)
{
	FAnimNotifyEvent& Event = Notifies.AddDefaulted_GetRef();
	Event.TriggerTime = Time;
	Event.Notify = Notify;
	Event.NotifyName = !Name.IsNone() ? Name : (Notify ? FName(Notify->GetNotifyName()) : FName());
	Event.bBranchingPoint = bBranchingPoint || (Notify && Notify->bIsNativeBranchingPoint);
	// Sorting moves elements, so Event may refer to a different notify from here on. The new one
	// is found again by its Index, the highest in the list. The returned reference holds only
	// until the list is next changed or sorted.
	SortNotifies();
	return *Notifies.FindByPredicate([&](const FAnimNotifyEvent& E) { return E.Index == Notifies.Num() - 1; });
}

FAnimNotifyEvent& UAnimSequenceBase::AddNotifyState(float Start, float End, UAnimNotifyState* State, FName Name, bool bBranchingPoint)
{
	FAnimNotifyEvent& Event = Notifies.AddDefaulted_GetRef();
	Event.TriggerTime = Start;
	// Two doubles that differ can round to the same float; the duration is then 0 rather than
	// negative.
	Event.Duration = End > Start ? End - Start : 0.0f;
	Event.NotifyStateClass = State;
	Event.NotifyName = !Name.IsNone() ? Name : (State ? FName(State->GetNotifyName()) : FName());
	Event.bBranchingPoint = bBranchingPoint || (State && State->bIsNativeBranchingPoint);
	SortNotifies();
	return *Notifies.FindByPredicate([&](const FAnimNotifyEvent& E) { return E.Index == Notifies.Num() - 1; });
}

void UAnimSequenceBase::SortNotifies()
{
	// The newest event has no index yet: it goes after the events already placed at its time.
	for (int32 I = 0; I < Notifies.Num(); ++I)
	{
		// Index records the order of adding, not the place in the array: adding at 2.0 and then at
		// 1.0 leaves the list as index 1, index 0. The value is unique only if this runs after
		// each single add, because all events without an index would get the same one.
		if (Notifies[I].Index == INDEX_NONE)
		{
			Notifies[I].Index = Notifies.Num() - 1;
		}
	}
	Notifies.StableSort([](const FAnimNotifyEvent& A, const FAnimNotifyEvent& B) { return A.TriggerTime < B.TriggerTime; });
}

void UAnimSequenceBase::Validate(TArray<FString>& OutProblems)
{
	if (!IsFinite(SequenceLength) || SequenceLength <= 0.0f)
	{
		// With length 0 the events below all collapse to time 0, and Montage_Play refuses the
		// asset.
		OutProblems.Add(FString::Printf(TEXT("length %g is not positive; the animation cannot play"), double(SequenceLength)));
		SequenceLength = 0.0f;
	}
	// A play's duration is divided by the rate scale, so 0 must not get through.
	if (!IsFinite(RateScale) || RateScale <= 0.0f)
	{
		OutProblems.Add(FString::Printf(TEXT("rate scale %g is not positive; 1 is used"), double(RateScale)));
		RateScale = 1.0f;
	}
	bool bMoved = false;
	for (FAnimNotifyEvent& Event : Notifies)
	{
		const float Start = FMath::Clamp(Event.TriggerTime, 0.0f, SequenceLength);
		// The end is computed from the original trigger time, so moving the start does not shift
		// it. With length 2, a state from -0.5 to 1 becomes 0 to 1, one from 1.5 to 2.5 becomes
		// 1.5 to 2, and one from 3 to 4 shrinks to duration 0 at 2.
		const float End = FMath::Clamp(Event.TriggerTime + Event.Duration, Start, SequenceLength);
		if (Start != Event.TriggerTime || (Event.Duration > 0.0f && End != Event.TriggerTime + Event.Duration))
		{
			OutProblems.Add(FString::Printf(TEXT("notify %s at %g lies outside the length; moved inside"), *Event.NotifyName.ToString(),
				double(Event.TriggerTime)));
			bMoved = true;
		}
		Event.TriggerTime = Start;
		Event.Duration = Event.Duration > 0.0f ? End - Start : 0.0f;
	}
	if (bMoved)
	{
		// Events clamped to the same time keep their relative order: 2.5 and 3 in a length of 2
		// both land on 2, the former still first.
		Notifies.StableSort([](const FAnimNotifyEvent& A, const FAnimNotifyEvent& B) { return A.TriggerTime < B.TriggerTime; });
	}
}

void UAnimSequenceBase::ReadAssetJson(const FJsonObject& Json, const FString& AssetPath, TArray<FString>& OutProblems)
{
	this->AssetPath = AssetPath;
	Notifies.Reset();
	// Single notifies are read first, so at equal times they stand before the states in the sorted
	// list.
	for (const TCHAR* List : {TEXT("Notifies"), TEXT("NotifyStates")})
	{
		const TArray<TSharedPtr<FJsonValue>>* Entries = nullptr;
		if (!Json.TryGetArrayField(List, Entries) || !Entries)
		{
			continue;
		}
		// A notify track is a few dozen events; a file with thousands is not an animation.
		constexpr int32 MaxNotifies = 1024;
		// The cap applies to each list separately, and malformed entries count towards it.
		for (int32 Position = 0; Position < Entries->Num() && Position < MaxNotifies; ++Position)
		{
			const TSharedPtr<FJsonValue>& Value = (*Entries)[Position];
			const TSharedPtr<FJsonObject>* Entry = nullptr;
			if (!Value || !Value->TryGetObject(Entry) || !Entry || !*Entry)
			{
				OutProblems.Add(FString::Printf(TEXT("%s[%d] is not an object; it is left out"), List, Position));
				continue;
			}
			// The seventh character tells the lists apart: 'S' in "NotifyStates", 'e' in
			// "Notifies".
			ReadNotify(*this, **Entry, List[6] == 'S', Position, OutProblems);
		}
		if (Entries->Num() > MaxNotifies)
		{
			OutProblems.Add(FString::Printf(TEXT("%s holds more than %d events; the rest are left out"), List, MaxNotifies));
		}
	}
	Validate(OutProblems);
}

// ---- Montages -----------------------------------------------------------------------------------

int32 UAnimMontage::GetSectionIndex(FName SectionName) const
{
	return CompositeSections.IndexOfByPredicate([&](const FCompositeSection& S) { return S.SectionName == SectionName; });
}

FName UAnimMontage::GetSectionName(int32 SectionIndex) const
{
	return CompositeSections.IsValidIndex(SectionIndex) ? CompositeSections[SectionIndex].SectionName : FName();
}

int32 UAnimMontage::GetSectionIndexFromPosition(float Position) const
{
	// Finds the last section starting at or before the position, which needs ascending starts.
	// With starts 0, 1 and 2.5, position 1 gives index 1 and 3 gives index 2; a negative position
	// falls back to 0. Of sections sharing a start, the last wins. INDEX_NONE comes back only when
	// there are no sections.
	int32 Found = CompositeSections.IsEmpty() ? INDEX_NONE : 0;
	for (int32 I = 0; I < CompositeSections.Num(); ++I)
	{
		if (CompositeSections[I].StartTime <= Position)
		{
			Found = I;
		}
	}
	return Found;
}

float UAnimMontage::GetSectionEndTime(int32 SectionIndex) const
{
	if (!CompositeSections.IsValidIndex(SectionIndex))
	{
		return SequenceLength;
	}
	// A section stores no end of its own: it runs to the next one's start, and the last to the
	// montage's end. With starts 0, 1 and 2.5 and length 4, section 1 ends at 2.5 and section 2 at
	// 4.
	return SectionIndex + 1 < CompositeSections.Num() ? CompositeSections[SectionIndex + 1].StartTime : SequenceLength;
}

float UAnimMontage::GetSectionLength(int32 SectionIndex) const
{
	float Start = 0.0f;
	float End = 0.0f;
	GetSectionStartAndEndTime(SectionIndex, Start, End);
	return End - Start;
}

void UAnimMontage::GetSectionStartAndEndTime(int32 SectionIndex, float& OutStart, float& OutEnd) const
{
	// An invalid index yields the whole montage, from 0 to SequenceLength, instead of an error.
	OutStart = CompositeSections.IsValidIndex(SectionIndex) ? CompositeSections[SectionIndex].StartTime : 0.0f;
	OutEnd = GetSectionEndTime(SectionIndex);
}

void UAnimMontage::Validate(TArray<FString>& OutProblems)
{
	// Must come first: the section starts below are clamped to the corrected SequenceLength.
	Super::Validate(OutProblems);
	if (!IsFinite(BlendInTime) || BlendInTime < 0.0f)
	{
		BlendInTime = 0.0f;
	}
	if (!IsFinite(BlendOutTime) || BlendOutTime < 0.0f)
	{
		BlendOutTime = 0.0f;
	}
	TArray<FCompositeSection> Sections;
	for (FCompositeSection& Section : CompositeSections)
	{
		if (Section.SectionName.IsNone())
		{
			OutProblems.Add(TEXT("a section without a name is left out"));
			continue;
		}
		// Duplicates are judged in the order given, before sorting, so the earlier entry survives
		// even if it starts later in time. Links and GetSectionIndex go by name and need it to be
		// unique.
		if (Sections.ContainsByPredicate([&](const FCompositeSection& S) { return S.SectionName == Section.SectionName; }))
		{
			OutProblems.Add(FString::Printf(TEXT("section %s is named twice; the second is left out"), *Section.SectionName.ToString()));
			continue;
		}
		// A start that is not finite becomes 0 and is reported as moved, since it differs from the
		// stored value.
		const float Start = IsFinite(Section.StartTime) ? FMath::Clamp(Section.StartTime, 0.0f, SequenceLength) : 0.0f;
		if (Start != Section.StartTime)
		{
			OutProblems.Add(FString::Printf(TEXT("section %s starts outside the length; moved inside"), *Section.SectionName.ToString()));
		}
		Section.StartTime = Start;
		Sections.Add(Section);
	}
	if (Sections.IsEmpty())
	{
		FCompositeSection& Default = Sections.AddDefaulted_GetRef();
		Default.SectionName = DefaultSectionName;
	}
	// The sort is stable, so sections with equal starts keep their given order. Sections at 2 and
	// 0.5 become 0.5, 2, and the first is then pulled to 0 without a report.
	Sections.StableSort([](const FCompositeSection& A, const FCompositeSection& B) { return A.StartTime < B.StartTime; });
	// The first section covers the montage's start.
	Sections[0].StartTime = 0.0f;
	// Links are checked only once the list is complete, because a section may link to one listed
	// after it. They hold names, so the sorting above does not disturb them.
	for (FCompositeSection& Section : Sections)
	{
		if (!Section.NextSectionName.IsNone()
			&& !Sections.ContainsByPredicate([&](const FCompositeSection& S) { return S.SectionName == Section.NextSectionName; }))
		{
			OutProblems.Add(FString::Printf(TEXT("section %s links to the unknown section %s; the link is cleared"),
				*Section.SectionName.ToString(), *Section.NextSectionName.ToString()));
			// Without a link the montage ends at this section's end, unless the play overrides it
			// with Montage_SetNextSection.
			Section.NextSectionName = FName();
		}
	}
	CompositeSections = MoveTemp(Sections);
}
