// The game utilities of the core: the next daily reset and the battle sound caps' refusals.
#include <gtest/gtest.h>

#include "Ashenwarden/Core/QVGameUtil.h"
#include "Ashenwarden/Core/QVUtil.h"
#include "Engine/Framework/Sound.h"
#include "Engine/UMG/UserWidget.h"

// Checks three static utilities: rounding a time up to midnight, limiting the battle sounds of a
// frame, and finding an object by the name of a field or animation. The sound counters are static
// and outlive a test, so the sound test opens a new frame first and measures refusals against a
// starting value. The lookup test builds its own widget class, whose reflected fields differ in
// type so that object fields can be told from the rest.
TEST(GameUtilTest, DailyResetIsTheNextMidnight)
{
	// The reset rounds up to a whole day, so a time already on midnight stays put. In the last row
	// a single tick past zero gives 864000000000, one day in ticks of 100 nanoseconds.
	const struct
	{
		const char* Name;
		FDateTime Time;
		FDateTime Expected;
	} Cases[] = {
		{"exactly midnight returns itself", FDateTime(2026, 3, 1), FDateTime(2026, 3, 1)},
		{"a millisecond later: the next midnight", FDateTime(2026, 3, 1, 0, 0, 0, 1), FDateTime(2026, 3, 2)},
		{"late in the day", FDateTime(2026, 12, 31, 23, 59, 59, 999), FDateTime(2027, 1, 1)},
		{"the zero time stays zero", FDateTime(0), FDateTime(0)},
		{"one tick after zero", FDateTime(1), FDateTime(864000000000LL)},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(UQVUtil::Calc_DailyResetTime(Case.Time), Case.Expected) << Case.Name;
	}
}

TEST(GameUtilTest, RefusedBattleSoundsAreCountedAndFramesStartAfresh)
{
	TArray<USoundBase*> Sounds;
	for (int32 I = 0; I < 8; ++I)
	{
		// Each sound gets its own name, so the limit per name stays out of play and the frame's
		// total limit alone refuses two of the eight.
		Sounds.Add(NewObject<USoundWave>(GetTransientPackage(), USoundWave::StaticClass(), FName(*FString::Printf(TEXT("S_Cap%d"), I))));
	}
	UQVGameUtil::PlayBattleSoundStartFrame();
	// Starting a frame clears the play total but not this count, so the checks below use
	// differences: two refusals in the first frame, one more in the second.
	const int64 Before = UQVGameUtil::GetRefusedBattleSounds();
	for (USoundBase* Sound : Sounds)
	{
		UQVGameUtil::PlayBattleSound(nullptr, Sound, FVector::ZeroVector, 1.0f, 1.0f, false);
	}
	EXPECT_EQ(UQVGameUtil::GetTotalSoundPlay(), 6) << "six a frame, counted even without a game instance";
	EXPECT_EQ(UQVGameUtil::GetRefusedBattleSounds(), Before + 2);

	UQVGameUtil::PlayBattleSoundStartFrame();
	for (int32 I = 0; I < 3; ++I)
	{
		UQVGameUtil::PlayBattleSound(nullptr, Sounds[0], FVector::ZeroVector, 1.0f, 1.0f, false);
	}
	EXPECT_EQ(UQVGameUtil::GetTotalSoundPlay(), 2) << "two of one name a frame";
	EXPECT_EQ(UQVGameUtil::GetRefusedBattleSounds(), Before + 3);
	UQVGameUtil::PlayBattleSound(nullptr, nullptr, FVector::ZeroVector, 1.0f, 1.0f, false);
	EXPECT_EQ(UQVGameUtil::GetRefusedBattleSounds(), Before + 3) << "no sound is not a refusal";
	UQVGameUtil::PlayBattleSoundStartFrame();
	EXPECT_EQ(UQVGameUtil::GetTotalSoundPlay(), 0);
	for (USoundBase* Sound : Sounds)
	{
		Sound->MarkAsGarbage();
	}
}

namespace
{
	class UBlueprintVariableHolder : public UUserWidget
	{
		AW_CLASS(UBlueprintVariableHolder, UUserWidget)

	public:
		UObject* HeldObject = nullptr;
		TObjectPtr<UObject> HeldPtr;
		int32 Count = 3;
		FString Label;
		// Count and Label are listed too, so the null expected for them below comes from their
		// type and not from a missing name.
		AW_REFLECT(HeldObject, HeldPtr, Count, Label)
	};
}

TEST(GameUtilTest, BlueprintVariablesAreTheObjectFieldsAndAnimationsOfTheClass)
{
	UBlueprintVariableHolder* Holder = NewObject<UBlueprintVariableHolder>();
	UWidgetAnimation* Target = NewObject<UWidgetAnimation>();
	Holder->HeldObject = Target;
	Holder->HeldPtr = Target;
	// The object's name is the lookup key. No reflected field is called FadeTranslate, so this
	// result can come only from the widget's animations.
	UWidgetAnimation* Fade = NewObject<UWidgetAnimation>(Holder, FName("FadeTranslate"));
	Holder->AddAnimation(Fade);
	const struct
	{
		const char* Name;
		UObject* Object;
		const TCHAR* Field;
		UObject* Expected;
	} Cases[] = {
		{"no object", nullptr, TEXT("HeldObject"), nullptr},
		{"an object without fields", Target, TEXT("HeldObject"), nullptr},
		{"a raw object field", Holder, TEXT("HeldObject"), Target},
		{"an object pointer field, any case", Holder, TEXT("heldptr"), Target},
		{"a number field", Holder, TEXT("Count"), nullptr},
		{"a text field", Holder, TEXT("Label"), nullptr},
		{"no such field", Holder, TEXT("Missing"), nullptr},
		{"the blueprint's animation", Holder, TEXT("FadeTranslate"), Fade},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(UQVUtil::GetBlueprintVariable(Case.Object, Case.Field), Case.Expected) << Case.Name;
	}
	Holder->HeldObject = nullptr;
	// An empty field gives the same null as a missing name, a non-object field or a null object; a
	// caller can't tell these apart by the result.
	EXPECT_EQ(UQVUtil::GetBlueprintVariable(Holder, TEXT("HeldObject")), nullptr) << "an empty field";
	Holder->MarkAsGarbage();
	Target->MarkAsGarbage();
}
