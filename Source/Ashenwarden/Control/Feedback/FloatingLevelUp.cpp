/*
 * Animates a pooled sprite that turns to the camera, rises and grows, and fires one effect per
 * use. PoolBeginPlay resets the clock, poses the sprite for time zero and plays the effect or sets
 * a timer for it. Each Tick then turns the sprite, advances the clock through RunUpdateCycle and
 * logs the result. PoolEndPlay cancels an effect still waiting.
 */
#include "Ashenwarden/Control/Feedback/FloatingLevelUp.h"

#include "Ashenwarden/Control/Feedback/FeedbackView.h"
#include "Ashenwarden/Core/QVGameUtil.h"
#include "Ashenwarden/Core/QVUtil.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Framework/Sound.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/PaperSpriteComponent.h"
#include "Engine/Platform/EngineEventLog.h"

namespace
{
	// Shared by all marks and not reset between pool uses.
	int32 GEffectsPlayed = 0;
}

int32 AFloatingLevelUp::GetEffectsPlayed() { return GEffectsPlayed; }

AFloatingLevelUp::AFloatingLevelUp()
{
	PrimaryActorTick.bCanEverTick = true;
}

void AFloatingLevelUp::PostInitProperties()
{
	Super::PostInitProperties();
	// The root stays where the actor was placed and the sprite moves relative to it, so the
	// sprite's relative Z is the height risen.
	RootComp_ = CreateDefaultSubobject<USceneComponent>(FName(TEXT("RootComp")));
	SetRootComponent(RootComp_);
	SpriteRender = CreateDefaultSubobject<UPaperSpriteComponent>(FName(TEXT("SpriteRenderComponent")));
	SpriteRender->SetupAttachment(RootComp_);
}

void AFloatingLevelUp::Initialize()
{
	APooledActor::Initialize();
}

float AFloatingLevelUp::GetAnimationFraction() const
{
	// The offset makes the animation finish before the life does. With a life of 1.25 and an
	// offset of 0.25 the fraction is 0.5 after 0.5 seconds, 1 after one second and 1.25 at the
	// end.
	const float Span = LifeSpanPool - AnimOffset_;
	return Span > 0.0f ? UpdateIteration_ / Span : 0.0f;
}

void AFloatingLevelUp::PoolBeginPlay()
{
	Super::PoolBeginPlay();
	PrimaryActorTick.bCanEverTick = true;
	SetActorTickEnabled(true);
	// A reused mark still holds the clock of its last use; it has to be zero before the update
	// below, or the mark would start part way up.
	UpdateIteration_ = 0.0f;
	const USceneComponent* Root = GetRootComponent();
	BaseLocation_ = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
	RunUpdateCycle(0.0f);
	UWorld* World = GetWorld();
	if (EffectDelay > 0.0f && World)
	{
		World->GetTimerManager().SetTimer(EffectDealyTImerHandler, this, &AFloatingLevelUp::PlayEffect, EffectDelay, false);
	}
	else
	{
		PlayEffect();
	}
}

void AFloatingLevelUp::PoolEndPlay()
{
	Super::PoolEndPlay();
	if (UWorld* World = GetWorld())
	{
		// Otherwise a mark returned before its delay ran out would play its effect from inside the
		// pool.
		World->GetTimerManager().ClearTimer(EffectDealyTImerHandler);
	}
}

void AFloatingLevelUp::PlayEffect()
{
	// Without an effect asset the sound is not played either, as it comes only after a loaded
	// effect.
	if (EffectDataAsset_.IsNull())
	{
		return;
	}
	UEffectDataAsset* Effect = Cast<UEffectDataAsset>(EffectDataAsset_.LoadSynchronous());
	if (!Effect)
	{
		return;
	}
	++GEffectsPlayed;
	FEngineEventLog::Get().Add(TEXT("FloatingLevelUp.Effect"), Effect->GetName(), FeedbackView::FormatVector(Effect->LocationOffset));
	UQVUtil::SpawnEmitterAttached(Effect->PSTemplate, SpriteRender, Effect->SocketName, Effect->LocationOffset, Effect->RotationOffset,
		Effect->Scale, Effect->Attached, EAttachLocation::KeepRelativeOffset, true, EPSCPoolMethod::AutoRelease, true);
	if (Sound_)
	{
		UQVGameUtil::PlayBattleSound(this, Sound_, Effect->LocationOffset, 1.0f, 1.0f, true);
	}
}

void AFloatingLevelUp::Update_Location()
{
	if (!SpriteRender)
	{
		return;
	}
	const float T = GetAnimationFraction();
	const float H = HeightCurveData_ ? HeightCurveData_->GetFloatValue(T) : T;
	// With no curve, a fraction of 0.5 and a maximum of 35 put the sprite 17.5 above the root.
	SpriteRender->SetRelativeLocation(FVector(0.0, 0.0, double(H * MaxHeight_)));
}

void AFloatingLevelUp::Update_Scale()
{
	if (!SpriteRender)
	{
		return;
	}
	const float T = GetAnimationFraction();
	const float S = ScaleCurveData_ ? ScaleCurveData_->GetFloatValue(T) : T;
	// Runs from the start scale to the maximum: 1 and 2 at S = 0.5 give 1.5. With equal ends the
	// scale stays constant whatever the curve says.
	const double Scale = double(StartScale_ + S * (MaxScale_ - StartScale_));
	SpriteRender->SetRelativeScale3D(FVector(Scale, Scale, Scale));
}

void AFloatingLevelUp::RunUpdateCycle(float DeltaSeconds)
{
	// The clock moves first, so that height and scale are taken at the same new time.
	UpdateIteration_ += DeltaSeconds;
	Update_Location();
	Update_Scale();
}

void AFloatingLevelUp::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	FTransform Camera;
	if (!GetWorld() || !FeedbackView::GetCameraTransform(GetWorld(), Camera))
	{
		// The clock stands still without a camera: the mark neither rises nor logs a frame.
		return;
	}
	if (SpriteRender)
	{
		// The sprite's Y axis towards the camera and its Z axis as near the camera's up as that
		// allows: its face looks at the camera and stays upright on the screen.
		const FVector ToCamera = Camera.GetLocation() - SpriteRender->GetComponentLocation();
		const FVector CameraUp = Camera.GetRotation().RotateVector(FVector::UpVector);
		// The turn uses the sprite's place from before this frame's rise.
		SpriteRender->SetWorldRotation(FRotationMatrix::MakeFromYZ(ToCamera, CameraUp).Rotator());
	}
	RunUpdateCycle(DeltaSeconds);
	if (SpriteRender)
	{
		FEngineEventLog::Get().Add(RecordCategory, GetOwner() ? GetOwner()->GetName() : FString(TEXT("None")),
			FString::Printf(TEXT("Height=%.2f Scale=%.3f Location=%s"), SpriteRender->GetRelativeLocation().Z, SpriteRender->GetRelativeScale3D().X,
				*FeedbackView::FormatVector(SpriteRender->GetComponentLocation())));
	}
}
