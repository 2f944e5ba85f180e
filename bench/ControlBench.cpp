// The battle's world feedback in an empty level: one frame of 200 live damage texts and 50 health
// bars easing after a hit, and a damage text taken from the shared pool and handed back; and the
// touch controls: one frame of a held stick that a second finger turns into a pinch (the routing,
// the component ticks, the axis events and move vector, the pinch zoom and the arm's easing).
// Goals: the feedback frame under 100 microseconds; a take and return under 1 microsecond with no
// heap allocation once warm (allocations are reported per operation); the controls frame under 5
// microseconds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "BenchCountedNew.h"

#include "Ashenwarden/Battle/ObjectPool/SharedObjectPool.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Control/Feedback/FloatingFeedback.h"
#include "Ashenwarden/Control/Feedback/FloatingText.h"
#include "Ashenwarden/Control/FloatingHpBar.h"
#include "Ashenwarden/Control/Scene/SceneryActor.h"
#include "Ashenwarden/Control/Scene/SeeThroughComponent.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Control/Input/BattlePlayerController.h"
#include "Ashenwarden/Control/Input/MTC/MTCJoyStickComponent.h"
#include "Ashenwarden/Control/Input/MTC/MTCPinchComponent.h"
#include "Ashenwarden/Control/Input/MTC/MTCTapComponent.h"
#include "Engine/Framework/CameraComponents.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/World.h"
#include "Engine/Platform/EngineEventLog.h"

class ABenchFeedbackCharacter : public AQVCharacter
{
	AW_CLASS(ABenchFeedbackCharacter, AQVCharacter)
};

class UBenchFeedbackStatus : public UCharacterStatusComponent
{
	AW_CLASS(UBenchFeedbackStatus, UCharacterStatusComponent)

public:
	const FBigInteger& GetMaxHP(bool bRaw) const override { return Max; }
	FBigInteger Max = FBigInteger(1000000);
};

namespace
{
	constexpr int32 LiveTexts = 200;
	constexpr int32 LiveBars = 50;

	class FFeedbackLevel
	{
	public:
		FFeedbackLevel()
		{
			Saved = std::filesystem::temp_directory_path() / ("aw_control_bench_" + std::to_string(::getpid()));
			std::filesystem::create_directories(Saved);
			FEngineLoopSettings Settings;
			Settings.RootDir = FString(AW_SOURCE_DIR);
			Settings.SavedDir = FString(Saved.string());
			Settings.GameInstanceClass = UGameInstance::StaticClass();
			Settings.DefaultMap = TEXT("Login");
			FPaths::SetProjectDir(Settings.RootDir);
			GConfig->Reset();
			FString Error;
			bOk = Loop.Init(Settings, &Error);
			World = bOk ? Loop.GetWorld() : nullptr;
			if (!World)
			{
				return;
			}
			Spawner = World->SpawnActor<AQVSpawnObject>(FVector(0.0, 0.0, -10000.0), FRotator::ZeroRotator);
			Spawner->FloatingTextDamageClass_ = AFloatingTextDamage::StaticClass();
			Spawner->FloatingTextStatusClass_ = AFloatingTextStatus::StaticClass();
			// Room for every live text of the frame before the regular sizes are added.
			Spawner->GetSharedObjectPool()->AddNewClass(AFloatingTextDamage::StaticClass(), LiveTexts + 1);
			FloatingFeedback::FillSpawnObjectClasses(Spawner);
			Monster = World->SpawnActor<ABenchFeedbackCharacter>(FVector(0.0, 0.0, 0.0), FRotator::ZeroRotator);
			Monster->TeamID_ = 99;
		}
		~FFeedbackLevel()
		{
			Loop.Shutdown();
			FPaths::ResetRoots();
			std::error_code Ignored;
			std::filesystem::remove_all(Saved, Ignored);
		}

		std::filesystem::path Saved;
		FEngineLoop Loop;
		UWorld* World = nullptr;
		AQVSpawnObject* Spawner = nullptr;
		ABenchFeedbackCharacter* Monster = nullptr;
		bool bOk = false;
	};

	FFeedbackLevel& Level()
	{
		static FFeedbackLevel Instance;
		return Instance;
	}

	// The see-through set-up of both trace benchmarks: a viewed pawn that the level's player
	// controller possesses, a see-through wall before it and a camera component on a rig behind the
	// wall, whose line to the pawn meets the wall. All three go when the rig does.
	class FSeeThroughRig
	{
	public:
		explicit FSeeThroughRig(UWorld* World)
		{
			Viewed = World->SpawnActor<ABenchFeedbackCharacter>(FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
			if (APlayerController* Controller = World->GetFirstPlayerController())
			{
				Controller->Possess(Viewed);
			}
			FActorSpawnParameters Deferred;
			Deferred.bDeferConstruction = true;
			Wall = World->SpawnActor<ASceneryActor>(FVector(-500.0, 0.0, 100.0), FRotator::ZeroRotator, Deferred);
			FLevelActorProperties Properties;
			Properties.Strings.Add(TEXT("Mesh"), TEXT("/Game/Tavik/Scene/Mesh/SM_Canopy.SM_Canopy"));
			Properties.Strings.Add(TEXT("SeeThroughMaterial"), TEXT("/Game/Tavik/Scene/Material/M_SeeThrough.M_SeeThrough"));
			Properties.Numbers.Add(TEXT("Extent"), {20.0, 300.0, 300.0});
			Wall->ApplyLevelProperties(Properties);
			Wall->FinishSpawning(FTransform(FRotator::ZeroRotator, FVector(-500.0, 0.0, 100.0)));
			CameraRig = World->SpawnActor<ASceneryActor>(FVector(-1000.0, 0.0, 600.0), FRotator::ZeroRotator);
			Camera = NewObject<UCameraSeeThroughComponent>(CameraRig);
			CameraRig->AddOwnedComponent(Camera);
			Camera->SetupAttachment(CameraRig->GetRootComponent());
			Camera->BeginPlay();
		}
		~FSeeThroughRig()
		{
			CameraRig->Destroy();
			Wall->Destroy();
			Viewed->Destroy();
		}
		FSeeThroughRig(const FSeeThroughRig&) = delete;
		FSeeThroughRig& operator=(const FSeeThroughRig&) = delete;

		APawn* Viewed = nullptr;
		ASceneryActor* Wall = nullptr;
		ASceneryActor* CameraRig = nullptr;
		UCameraSeeThroughComponent* Camera = nullptr;
	};

	void BM_FeedbackFrame_200Texts50Bars(benchmark::State& State)
	{
		FFeedbackLevel& L = Level();
		if (!L.bOk)
		{
			State.SkipWithError("the level did not start");
			return;
		}
		TArray<AFloatingTextDamage*> Texts;
		for (int32 I = 0; I < LiveTexts; ++I)
		{
			const EDamageStatusBits Bits = (I % 4 == 0) ? EDamageStatusBits::EDB_Critical : EDamageStatusBits::EDB_Default;
			Texts.Add(Cast<AFloatingTextDamage>(L.Spawner->SpawnFloatingDamage(L.Monster, FTransform(FRotator::ZeroRotator, FVector(I, 0.0, 100.0)),
				QVUnitInt::FromInt64(1000 + I), FLinearColor::White, Bits)));
		}
		TArray<UFloatingHpBar*> Bars;
		TArray<UBenchFeedbackStatus*> Statuses;
		for (int32 I = 0; I < LiveBars; ++I)
		{
			UBenchFeedbackStatus* Status = NewObject<UBenchFeedbackStatus>(L.World);
			Status->SetCurrentHP(FBigInteger(1000000));
			UFloatingHpBar* Bar = NewObject<UFloatingHpBar>(L.World);
			Bar->Bar_HpProgress = NewObject<UProgressBar>(Bar);
			Bar->Bar_HPImage = NewObject<UImage>(Bar);
			Bar->BindCharacterStatus(Status);
			Bars.Add(Bar);
			Statuses.Add(Status);
		}
		// One see-through trace a frame: the camera's line to the viewed pawn meets one wall.
		FSeeThroughRig Rig(L.World);
		UCameraSeeThroughComponent* Camera = Rig.Camera;
		USeeThroughComponent* Fade = Rig.Wall->GetSeeThrough();
		const FGeometry Geometry;
		int32 Frame = 0;
		std::uint64_t News = 0;
		for (auto _ : State)
		{
			// Each bar is hit again every half second of frames, so that every bar eases.
			if (Frame % 30 == 0)
			{
				State.PauseTiming();
				for (UBenchFeedbackStatus* Status : Statuses)
				{
					Status->SubCurrentHP(FBigInteger(10));
				}
				for (AFloatingTextDamage* Text : Texts)
				{
					Text->UpdateIteration_ = 0.0f;
				}
				FEngineEventLog::Get().Clear();
				State.ResumeTiming();
			}
			const std::uint64_t Before = AwBench::GNumNews;
			for (AFloatingTextDamage* Text : Texts)
			{
				Text->Tick(1.0f / 60.0f);
			}
			for (UFloatingHpBar* Bar : Bars)
			{
				Bar->NativeTick(Geometry, 1.0f / 60.0f);
			}
			Camera->TickComponent(1.0f / 60.0f, LEVELTICK_All, nullptr);
			if (Fade && Fade->IsComponentTickEnabled())
			{
				Fade->TickComponent(1.0f / 60.0f, LEVELTICK_All, nullptr);
			}
			News += AwBench::GNumNews - Before;
			++Frame;
		}
		State.counters["allocs_per_frame"] = benchmark::Counter(double(News) / double(Frame ? Frame : 1));
		for (AFloatingTextDamage* Text : Texts)
		{
			Text->ReturnToPool();
		}
		for (UFloatingHpBar* Bar : Bars)
		{
			Bar->MarkAsGarbage();
		}
		State.counters["see_through_faded"] = benchmark::Counter(Fade && !Fade->IsFadeIn() ? 1.0 : 0.0);
	}
	BENCHMARK(BM_FeedbackFrame_200Texts50Bars);

	// The see-through trace alone: the camera's line to the viewed pawn through one wall.
	void BM_SeeThroughTrace(benchmark::State& State)
	{
		FFeedbackLevel& L = Level();
		if (!L.bOk)
		{
			State.SkipWithError("the level did not start");
			return;
		}
		FSeeThroughRig Rig(L.World);
		UCameraSeeThroughComponent* Camera = Rig.Camera;
		Camera->TickComponent(1.0f / 60.0f, LEVELTICK_All, nullptr);
		std::uint64_t News = 0;
		int64 Frames = 0;
		for (auto _ : State)
		{
			const std::uint64_t Before = AwBench::GNumNews;
			Camera->TickComponent(1.0f / 60.0f, LEVELTICK_All, nullptr);
			News += AwBench::GNumNews - Before;
			++Frames;
		}
		State.counters["allocs_per_trace"] = benchmark::Counter(double(News) / double(Frames ? Frames : 1));
		State.counters["walls_met"] = benchmark::Counter(double(Camera->GetFadedComponents().Num()));
	}
	BENCHMARK(BM_SeeThroughTrace);

	void BM_DamageTextTakeAndReturn(benchmark::State& State)
	{
		FFeedbackLevel& L = Level();
		if (!L.bOk)
		{
			State.SkipWithError("the level did not start");
			return;
		}
		const FTransform At(FRotator::ZeroRotator, FVector(0.0, 0.0, 100.0));
		const QVUnitInt Damage = QVUnitInt::FromInt64(12345);
		// Warm: the pool's lists and the text's strings have their room.
		for (int32 I = 0; I < 8; ++I)
		{
			L.Spawner->SpawnFloatingDamage(L.Monster, At, Damage, FLinearColor::White, EDamageStatusBits::EDB_Default)->ReturnToPool();
		}
		FEngineEventLog::Get().Clear();
		std::uint64_t News = 0;
		int64 Operations = 0;
		for (auto _ : State)
		{
			const std::uint64_t Before = AwBench::GNumNews;
			APooledActor* Text = L.Spawner->SpawnFloatingDamage(L.Monster, At, Damage, FLinearColor::White, EDamageStatusBits::EDB_Default);
			Text->ReturnToPool();
			News += AwBench::GNumNews - Before;
			++Operations;
			if ((Operations & 1023) == 0)
			{
				State.PauseTiming();
				FEngineEventLog::Get().Clear();
				State.ResumeTiming();
			}
		}
		State.counters["allocs_per_op"] = benchmark::Counter(double(News) / double(Operations ? Operations : 1));
	}
	BENCHMARK(BM_DamageTextTakeAndReturn);

	void BM_ControlsFrame_HeldStickAndSecondFingerPinch(benchmark::State& State)
	{
		FFeedbackLevel& L = Level();
		if (!L.bOk)
		{
			State.SkipWithError("the level did not start");
			return;
		}
		static ABattlePlayerController* PC = nullptr;
		if (!PC)
		{
			if (APlayerController* Default = L.World->GetFirstPlayerController())
			{
				Default->Destroy();
			}
			PC = L.World->SpawnActor<ABattlePlayerController>(FVector::ZeroVector, FRotator::ZeroRotator);
			L.World->AddPlayerController(PC);
			AQVPlayerCharacter* Hero = L.World->SpawnActor<AQVPlayerCharacter>(FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
			PC->Possess(Hero);
		}
		const float Dt = 1.0f / 60.0f;
		const FVector2D Stick = PC->JoystickComponent->BoundsOrigin_ + PC->JoystickComponent->BoundsSize_ * 0.5;
		const FDateTime Now = FDateTime::UtcNow();
		int64 Frames = 0;
		for (auto _ : State)
		{
			const double Wobble = double(Frames & 7);
			// The stick held and moved: one-finger routing, the axes broadcast to the move vector.
			PC->InputTouch(0, ETouchType::Began, Stick, 1.0f, Now, 0);
			PC->InputTouch(0, ETouchType::Moved, Stick + FVector2D(30.0 + Wobble, -60.0), 1.0f, Now, 0);
			PC->JoystickComponent->TickComponent(Dt, LEVELTICK_All, nullptr);
			// A second finger: two-finger routing takes the first from the stick; the pinch zooms.
			PC->InputTouch(1, ETouchType::Began, Stick + FVector2D(300.0, 0.0), 1.0f, Now, 0);
			PC->InputTouch(1, ETouchType::Moved, Stick + FVector2D(340.0 + Wobble, 0.0), 1.0f, Now, 0);
			PC->JoystickComponent->TickComponent(Dt, LEVELTICK_All, nullptr);
			PC->PinchComponent->TickComponent(Dt, LEVELTICK_All, nullptr);
			PC->TapComponent->TickComponent(Dt, LEVELTICK_All, nullptr);
			PC->Tick(Dt);
			PC->InputTouch(1, ETouchType::Ended, Stick, 1.0f, Now, 0);
			PC->InputTouch(0, ETouchType::Ended, Stick, 1.0f, Now, 0);
			benchmark::DoNotOptimize(PC->GetDirectToMove());
			benchmark::DoNotOptimize(PC->GetArmLength());
			++Frames;
		}
	}
	BENCHMARK(BM_ControlsFrame_HeldStickAndSecondFingerPinch);
}
