/*
 * Plays one montage on a temporary actor and reports its course. PlayMontageAsync creates the
 * actor, binds the notify and end handlers and then requests the asset, so nothing fired by the
 * playback can be missed. The true it returns only means that the request was made; the rest
 * arrives through the callbacks, and each way a completed load can end destroys the actor.
 */
#include "Ashenwarden/Dev/Engine/AnimDemo.h"

#include "Engine/Animation/AnimInstance.h"
#include "Engine/Framework/Actor.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/World.h"

namespace
{
	// A notify that is neither beginning nor ending adds no word, so its name stands alone in the
	// line.
	const TCHAR* PhaseText(EAnimNotifyPhase Phase)
	{
		switch (Phase)
		{
		case EAnimNotifyPhase::Begin: return TEXT(" begins");
		case EAnimNotifyPhase::End: return TEXT(" ends");
		default: return TEXT("");
		}
	}
}

bool AwAnimDemo::PlayMontageAsync(UWorld* World, const FString& Path, float Rate, TFunction<void(const FString&)> Report)
{
	if (!World || Path.IsEmpty())
	{
		Report(World ? FString(TEXT("no montage path given")) : FString(TEXT("no world")));
		return false;
	}
	AActor* Actor = World->SpawnActor<AActor>();
	UAnimPlayerComponent* Player = Actor->CreateDefaultSubobject<UAnimPlayerComponent>(TEXT("AnimPlayer"));
	UAnimInstance* Anim = Player->InitAnim();
	const double RequestTime = World->GetTimeSeconds();
	// Times in the report count from the request.
	auto Now = [Anim, RequestTime]() {
		const UWorld* W = Anim->GetWorld();
		return W ? W->GetTimeSeconds() - RequestTime : 0.0;
	};
	// The weak binding drops the call once the anim instance is gone, which is what allows the raw
	// Anim and Actor pointers to be captured.
	Anim->OnNotifyFired.AddWeakLambda(Anim, [Anim, Now, Report](const FAnimNotifyEventReference& Ref, EAnimNotifyPhase Phase) {
		Report(FString::Printf(TEXT("%.3f s notify %s%s (montage at %.3f)"), Now(), *Ref.GetNotify()->NotifyName.ToString(), PhaseText(Phase),
			double(Anim->Montage_GetPosition(nullptr))));
	});
	Anim->OnMontageEnded.AddWeakLambda(Anim, [Now, Report, Actor](UAnimMontage* Montage, bool bInterrupted) {
		Report(FString::Printf(TEXT("%.3f s montage %s %s"), Now(), Montage ? *Montage->GetName() : TEXT("(gone)"),
			bInterrupted ? TEXT("interrupted") : TEXT("ended")));
		Actor->Destroy();
	});
	const TSoftObjectPtr<UAnimMontage> Soft(Path);
	UAssetManager::GetStreamableManager().RequestAsyncLoad(Soft.ToSoftObjectPath(),
		FStreamableDelegate::CreateWeakLambda(Anim, [Anim, Soft, Rate, Actor, Now, Report]() {
			UAnimMontage* Montage = Soft.Get();
			if (!Montage)
			{
				Report(FString::Printf(TEXT("\"%s\" gives no montage"), *Soft.ToString()));
				Actor->Destroy();
				return;
			}
			const float Duration = Anim->Montage_Play(Montage, Rate, EMontagePlayReturnType::Duration);
			Report(FString::Printf(TEXT("%.3f s loaded %s, plays %.3f s"), Now(), *Montage->GetName(), double(Duration)));
			// With no playing time there is no end to wait for, so the actor is removed here
			// instead of in the end handler.
			if (Duration <= 0.0f)
			{
				Actor->Destroy();
			}
		}));
	return true;
}

const TCHAR* const AwAnimDemo::PlayMontageHelp =
	TEXT("Loads the montage of the first value (the hero's attack without one) asynchronously and plays it at the rate of the second, "
		 "printing its notifies");

void AwAnimDemo::PlayMontageCommand(const TArray<FString>& Args, TFunction<void(const FString&)> Report)
{
	const FString Path = Args.Num() >= 1 ? Args[0] : FString(TEXT("/Game/Tavik/Character/Hero/AM_Hero_Attack.AM_Hero_Attack"));
	const float Rate = Args.Num() >= 2 ? FCString::Atof(*Args[1]) : 1.0f;
	FEngineLoop* Loop = FEngineLoop::Get();
	PlayMontageAsync(Loop ? Loop->GetWorld() : nullptr, Path, Rate, Report);
}
