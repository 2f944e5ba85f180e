/*
 * Supplies the steps that finish sound, grade and character rows from their JSON, and keeps the
 * shared sound objects by path. RegisterReaders attaches one reader to each row struct. A reader
 * receives its row as an untyped pointer, so it must be attached to the very struct it casts to.
 * Problems are added to the caller's list and do not stop the program.
 */
#include "Ashenwarden/Table/BattleDataTableRows.h"

#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/QVTableBase.h"

namespace
{
	void ReadSoundRow(const FJsonObject& Row, void* Data, TArray<FString>& OutProblems)
	{
		FSoundDTRow& Sound = *static_cast<FSoundDTRow*>(Data);
		FString Path;
		if (!Row.TryGetStringField(TEXT("Sound"), Path) || Path.IsEmpty())
		{
			OutProblems.Add(TEXT("field Sound: the row names no sound"));
			return;
		}
		Sound.Sound = AwBattleDataTableRows::FindOrCreateSound(Path);
		if (!Sound.Sound)
		{
			OutProblems.Add(FString::Printf(TEXT("field Sound: \"%s\" is not a sound path under /Game/"), *Path));
		}
	}

	void ReadGradeRow(const FJsonObject& Row, void* Data, TArray<FString>& OutProblems)
	{
		FGradeDTRow& Grade = *static_cast<FGradeDTRow*>(Data);
		const TSharedPtr<FJsonObject>* Color = nullptr;
		if (!Row.TryGetObjectField(TEXT("BaseColor"), Color) || !Color || !*Color)
		{
			OutProblems.Add(TEXT("field BaseColor: expected an object with R, G, B and A"));
			return;
		}
		// A channel that is missing or not a number keeps the value the row already has. Others
		// are clamped before the conversion to float, so 5000000 is stored as 1000000.
		auto Channel = [&](const TCHAR* Name, float& Out)
		{
			double Value = 0.0;
			if ((*Color)->TryGetNumberField(Name, Value))
			{
				Out = float(FMath::Clamp(Value, -1.0e6, 1.0e6));
			}
		};
		Channel(TEXT("R"), Grade.BaseColor.R);
		Channel(TEXT("G"), Grade.BaseColor.G);
		Channel(TEXT("B"), Grade.BaseColor.B);
		Channel(TEXT("A"), Grade.BaseColor.A);
	}

	// A map keyed by an enumeration may be written with numbers as keys; a number that no enumerator
	// has is reported and its entry dropped (names are checked by the field reader).
	template <typename E, typename V>
	void DropUnnamedKeys(TMap<E, V>& Map, const TCHAR* Field, TArray<FString>& OutProblems)
	{
		const UEnum* Enum = StaticEnum<E>();
		// The keys are collected first and removed in a second loop, because removing entries
		// while iterating over the map would disturb the iteration.
		TArray<E> Unnamed;
		for (const TPair<E, V>& Pair : Map)
		{
			if (!Enum->IsValidEnumValue(int64(Pair.Key)))
			{
				Unnamed.Add(Pair.Key);
			}
		}
		for (const E Key : Unnamed)
		{
			OutProblems.Add(FString::Printf(TEXT("field %s[%d]: no %s has this value; the entry is dropped"), Field, int32(Key),
				*Enum->GetName()));
			Map.Remove(Key);
		}
	}

	void ReadCharacterRow(const FJsonObject& Row, void* Data, TArray<FString>& OutProblems)
	{
		FCharacterDTRow& Looks = *static_cast<FCharacterDTRow*>(Data);
		DropUnnamedKeys(Looks.Montages, TEXT("Montages"), OutProblems);
		DropUnnamedKeys(Looks.PreViewMontages, TEXT("PreViewMontages"), OutProblems);
		DropUnnamedKeys(Looks.StateSounds, TEXT("StateSounds"), OutProblems);
	}
}

const FGradeDTRow& FGradeDTRow::White()
{
	// Built on the first call and kept until the program ends, so callers may hold the reference.
	// It carries the struct's default values.
	static const FGradeDTRow Row;
	return Row;
}

void AwBattleDataTableRows::RegisterReaders()
{
	StaticStruct<FSoundDTRow>()->SetPostRead(&ReadSoundRow);
	StaticStruct<FGradeDTRow>()->SetPostRead(&ReadGradeRow);
	StaticStruct<FCharacterDTRow>()->SetPostRead(&ReadCharacterRow);
}

USoundBase* AwBattleDataTableRows::FindOrCreateSound(const FString& ObjectPath)
{
	// Headless, a sound is its name: one sound object per path, kept for the whole run.
	static TMap<FString, TWeakObjectPtr<USoundBase>> Sounds;
	// Null here is what makes ReadSoundRow report the path as a problem.
	if (!ObjectPath.StartsWith(TEXT("/Game/")) || ObjectPath.Contains(TEXT("..")))
	{
		return nullptr;
	}
	if (const TWeakObjectPtr<USoundBase>* Found = Sounds.Find(ObjectPath))
	{
		// The map holds weak pointers, so an entry may outlive its sound; in that case a new one
		// is made below and replaces it under the same path.
		if (USoundBase* Sound = Found->Get())
		{
			return Sound;
		}
	}
	FString Leaf = ObjectPath;
	FString Folder;
	ObjectPath.Split(TEXT("/"), &Folder, &Leaf, ESearchCase::CaseSensitive, ESearchDir::FromEnd);
	int32 Dot = INDEX_NONE;
	// The object name is the last path part up to its first dot: "/Game/Audio/Hit.Hit" gives
	// "Hit.Hit" and then "Hit". A path that ends in a slash leaves an empty name and gives null.
	if (Leaf.FindChar('.', Dot))
	{
		Leaf = Leaf.Left(Dot);
	}
	if (Leaf.IsEmpty())
	{
		return nullptr;
	}
	USoundCue* Sound = NewObject<USoundCue>(GetTransientPackage(), USoundCue::StaticClass(), FName(Leaf));
	// The weak pointer in the map does not own the sound, so the flag marks it as one to keep
	// without references.
	Sound->SetFlags(RF_Standalone);
	Sounds.Add(ObjectPath, Sound);
	return Sound;
}
