/*
 * Joins the world feedback actors to the spawn object's shared pool and reports what they are
 * showing. FillSpawnObjectClasses loads the classes that are still unset and then registers them
 * with the pool, so the loads have to come first. Dump walks the live texts and level-up marks of
 * the world, then adds running totals from static counters, the event log and the text frame ring.
 * ConsoleDump prints those lines and appends what the battle controller says of its controls.
 */
#include "Ashenwarden/Control/Feedback/FloatingFeedback.h"

#include <cstdio>

#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Control/Feedback/FeedbackView.h"
#include "Ashenwarden/Control/Feedback/FloatingLevelUp.h"
#include "Ashenwarden/Control/Feedback/FloatingText.h"
#include "Ashenwarden/Control/Feedback/SpeechBubble.h"
#include "Ashenwarden/Control/FloatingHpBar.h"
#include "Ashenwarden/Control/Scene/SceneFeedback.h"
#include "Ashenwarden/Control/Input/BattlePlayerController.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/PaperSpriteComponent.h"
#include "Engine/Platform/EngineEventLog.h"

namespace FloatingFeedback
{
	// The _C ending names the class generated from the Blueprint, which StaticLoadClass needs,
	// rather than the Blueprint asset itself.
	const TCHAR* const DamageTextClassPath = TEXT("/Game/Tavik/UMG/DamageText/BP_FloatingTextDamage.BP_FloatingTextDamage_C");
	const TCHAR* const StatusTextClassPath = TEXT("/Game/Tavik/UMG/DamageText/BP_FloatingTextStatus.BP_FloatingTextStatus_C");
	const TCHAR* const LevelUpClassPath = TEXT("/Game/Tavik/UMG/DamageText/BP_FloatingLevelUp.BP_FloatingLevelUp_C");

	// Classes already set are kept, so a caller can put in its own before this runs. One that
	// failed to load is tried again on the next call. The pool step runs on every call that finds
	// a pool, even when nothing had to be loaded.
	void FillSpawnObjectClasses(AQVSpawnObject* SpawnObject)
	{
		if (!SpawnObject)
		{
			return;
		}
		if (!SpawnObject->FloatingTextDamageClass_)
		{
			// The first argument is the base the loaded class has to derive from.
			SpawnObject->FloatingTextDamageClass_ = StaticLoadClass(AFloatingTextDamage::StaticClass(), nullptr, DamageTextClassPath);
		}
		if (!SpawnObject->FloatingTextStatusClass_)
		{
			SpawnObject->FloatingTextStatusClass_ = StaticLoadClass(AFloatingTextStatus::StaticClass(), nullptr, StatusTextClassPath);
		}
		if (!SpawnObject->FloatingLevelUpClass_)
		{
			SpawnObject->FloatingLevelUpClass_ = StaticLoadClass(AFloatingLevelUp::StaticClass(), nullptr, LevelUpClassPath);
		}
		// The shared pool serves only the classes it was given: the texts join it with their pool sizes.
		if (USharedObjectPool* Shared = SpawnObject->GetSharedObjectPool())
		{
			Shared->AddNewClass(SpawnObject->FloatingTextDamageClass_, DamageTextPoolSize);
			Shared->AddNewClass(SpawnObject->FloatingTextStatusClass_, StatusTextPoolSize);
			Shared->AddNewClass(SpawnObject->FloatingLevelUpClass_, LevelUpPoolSize);
		}
	}

	TArray<FString> Dump(const UWorld* World)
	{
		// The kinds in the order they are printed. The live counts are indexed by kind value
		// instead and hold the values 0 to Block, so a kind added past Block needs a larger array
		// as well as an entry here.
		static const EFloatingTextKind Kinds[] = {EFloatingTextKind::Normal, EFloatingTextKind::PlayerTeam, EFloatingTextKind::Critical,
			EFloatingTextKind::Fatal, EFloatingTextKind::SuperCritical, EFloatingTextKind::Miss, EFloatingTextKind::Block};
		int32 Live[int32(EFloatingTextKind::Block) + 1] = {};
		int32 LiveTexts = 0;
		for (TActorIterator<AFloatingTextBase> It(World); It; ++It)
		{
			// The iterator also meets texts that are not out of the pool at the moment; they count
			// in neither number.
			if (It->IsSpawnedInPool())
			{
				++Live[int32(It->GetKind())];
				// A status text with neither the block nor the dodge bit has kind None, which
				// Kinds leaves out: the printed kinds can then add up to less than this total.
				++LiveTexts;
			}
		}
		int32 LiveLevelUps = 0;
		TArray<FString> LevelUpFacings;
		FTransform Camera;
		// Asked once for all marks. Without a camera the marks are still counted, but no facing
		// lines are written.
		const bool bCamera = FeedbackView::GetCameraTransform(World, Camera);
		for (TActorIterator<AFloatingLevelUp> It(World); It; ++It)
		{
			if (!It->IsSpawnedInPool())
			{
				continue;
			}
			++LiveLevelUps;
			// How the sprite faces the camera: its Y axis against the way to the camera, its Z axis
			// against the camera's up (1.000 is square on).
			if (const USceneComponent* Sprite = It->SpriteRender; Sprite && bCamera)
			{
				const FRotationMatrix Axes(Sprite->GetComponentRotation());
				// Made unit length so that the products below are plain cosines: a sprite turned
				// 60 degrees away gives 0.500, one seen edge-on 0.000.
				const FVector ToCamera = (Camera.GetLocation() - Sprite->GetComponentLocation()).GetSafeNormal();
				const FVector CameraUp = Camera.GetRotation().RotateVector(FVector::UpVector);
				LevelUpFacings.Add(FString::Printf(TEXT("level-up %s: rotation %s, Y axis to the camera %.3f, Z axis to the camera's up %.3f"),
					It->GetOwner() ? *It->GetOwner()->GetName() : TEXT("None"), *Sprite->GetComponentRotation().ToString(),
					Axes.GetUnitAxis(EAxis::Y) | ToCamera, Axes.GetUnitAxis(EAxis::Z) | CameraUp));
			}
		}
		TArray<FString> Lines;
		FString Texts = FString::Printf(TEXT("texts live %d:"), LiveTexts);
		FString Shown = TEXT("texts shown since start:");
		for (EFloatingTextKind Kind : Kinds)
		{
			Texts += FString::Printf(TEXT(" %s %d"), GetFloatingTextKindName(Kind), Live[int32(Kind)]);
			Shown += FString::Printf(TEXT(" %s %lld"), GetFloatingTextKindName(Kind), (long long)AFloatingTextBase::GetShownCount(Kind));
		}
		Lines.Add(Texts);
		Lines.Add(Shown);
		int32 BarsShown = 0;
		// One call yields both numbers: the live bars as the result, the shown ones through the
		// pointer.
		const int32 Bars = UFloatingHpBar::CountLiveBars(&BarsShown);
		const FEngineEventLog& Log = FEngineEventLog::Get();
		Lines.Add(FString::Printf(TEXT("bars live %d, shown %d; bar hits recorded %d"), Bars, BarsShown, Log.Count(UFloatingHpBar::RecordCategory)));
		Lines.Add(FString::Printf(TEXT("level-ups live %d; effects played %d; level-up frames recorded %d"), LiveLevelUps,
			AFloatingLevelUp::GetEffectsPlayed(), Log.Count(AFloatingLevelUp::RecordCategory)));
		Lines.Append(LevelUpFacings);
		// Which lines the hero said, by key in first-said order, with the last wording.
		TArray<FString> SpeechKeys;
		TMap<FString, TPair<int32, FString>> SpeechLines;
		// The map gathers count and wording per key, while the separate key array keeps the order
		// of first appearance for printing. A later event of the same key replaces the wording.
		for (const FEngineEvent& Said : Log.GetEvents(USpeechBubble::RecordCategory))
		{
			TPair<int32, FString>& Line = SpeechLines.FindOrAdd(Said.Subject);
			SpeechKeys.AddUnique(Said.Subject);
			++Line.Key;
			Line.Value = Said.Detail;
		}
		FString Speech = FString::Printf(TEXT("speech lines shown %d"), USpeechBubble::GetLinesShown());
		for (const FString& Key : SpeechKeys)
		{
			const TPair<int32, FString>& Line = SpeechLines[Key];
			// Keys are unique, so only the first gets the colon. Key A said twice and B once, with
			// three lines shown, print as: speech lines shown 3: A x2 "...", B x1 "...".
			Speech += FString::Printf(TEXT("%s %s x%d \"%s\""), Key == SpeechKeys[0] ? TEXT(":") : TEXT(","), *Key, Line.Key, *Line.Value);
		}
		Lines.Add(Speech);
		const FFloatingTextRecords& Frames = FFloatingTextRecords::Get();
		Lines.Add(FString::Printf(TEXT("text frames recorded %lld"), (long long)Frames.NumRecorded()));
		// Null until a text has recorded its first frame; the line is then left out.
		if (const FFloatingTextFrame* Last = Frames.Last())
		{
			Lines.Add(FString::Printf(TEXT("last text frame %llu: %s %s"), (unsigned long long)Last->Frame, GetFloatingTextKindName(Last->Kind),
				*Last->FormatDetail()));
		}
		Lines.Append(SceneFeedback::Dump(World));
		return Lines;
	}

	// Writes straight to standard output. With a first controller of another class only the dump's
	// own lines appear.
	void ConsoleDump(const TArray<FString>& Args, UWorld* World)
	{
		for (const FString& Line : Dump(World))
		{
			std::printf("  control: %s\n", *Line);
		}
		// The touch controls: routing, fingers, the stick, the move vector and the camera.
		if (const ABattlePlayerController* Controller = World ? Cast<ABattlePlayerController>(World->GetFirstPlayerController()) : nullptr)
		{
			for (const FString& Line : Controller->DescribeControls())
			{
				std::printf("  control: %s\n", *Line);
			}
		}
	}
}
