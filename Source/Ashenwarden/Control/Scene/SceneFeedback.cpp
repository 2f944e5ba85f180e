/*
 * Builds the scene part of the control dump as lines of text, and changes nothing it reads. Dump
 * walks the world's actors for what lives now (corpse fragments, see-through and camera
 * components, following lights) and joins that with static counters and the entries of the shared
 * event log. The two kinds of figure need not agree: a world without fragments can still report
 * many throws.
 */
#include "Ashenwarden/Control/Scene/SceneFeedback.h"

#include "Ashenwarden/Character/QVCharacterMesLook.h"

#include "Ashenwarden/Control/Feedback/FeedbackView.h"
#include "Ashenwarden/Control/Scene/CorpseFragment.h"
#include "Ashenwarden/Control/Scene/CorpseFragmentBurst.h"
#include "Ashenwarden/Control/Scene/MatParameterControlComponent.h"
#include "Ashenwarden/Control/Scene/PlayerFollowingActor.h"
#include "Ashenwarden/Control/Scene/SeeThroughComponent.h"
#include "Engine/Framework/World.h"
#include "Engine/Platform/EngineEventLog.h"

namespace SceneFeedback
{
	TArray<FString> Dump(const UWorld* World)
	{
		TArray<FString> Lines;
		int32 LiveFragments = 0;
		int32 Dissolving = 0;
		for (TActorIterator<ACorpseFragment> It(World); It; ++It)
		{
			// The iterator also meets fragments that are not spawned in the pool, so both counts
			// ask for that first; the dissolving count is therefore part of the live one and never
			// exceeds it.
			LiveFragments += It->IsSpawnedInPool() ? 1 : 0;
			Dissolving += It->IsSpawnedInPool() && It->IsDissolving() ? 1 : 0;
		}
		const ACorpseFragment::FCounts& Counts = ACorpseFragment::GetCounts();
		Lines.Add(FString::Printf(TEXT("fragments live %d (dissolving %d); bursts %lld, thrown %lld, dissolves %lld, returned %lld, returned without mesh %lld"),
			LiveFragments, Dissolving, (long long)CorpseFragmentBurst::GetBurstCount(), (long long)Counts.Thrown, (long long)Counts.Dissolves,
			(long long)Counts.Returned, (long long)Counts.NoMesh));
		const FEngineEventLog& Log = FEngineEventLog::Get();
		const TArray<FEngineEvent> Throws = Log.GetEvents(ACorpseFragment::ThrowCategory);
		// This line is left out when no throw is logged, because Last needs a non-empty array; the
		// number of lines returned therefore varies.
		if (Throws.Num() > 0)
		{
			Lines.Add(FString::Printf(TEXT("last fragment throw: %s %s"), *Throws.Last().Subject, *Throws.Last().Detail));
		}
		int32 Fading = 0;
		const int32 SeeThrough = USeeThroughComponent::CountLive(World, &Fading);
		int32 Cameras = 0;
		FString CameraAt = TEXT("-");
		FString Faded;
		for (TActorIterator<AActor> It(World); It; ++It)
		{
			TArray<UCameraSeeThroughComponent*> Found;
			It->GetComponents(Found);
			for (const UCameraSeeThroughComponent* Camera : Found)
			{
				++Cameras;
				// With several camera components the count covers them all, but the place shown is
				// that of the last one visited; "-" means there was none.
				CameraAt = FeedbackView::FormatVector(Camera->GetComponentLocation());
				for (const USeeThroughComponent* Component : Camera->GetFadedComponents())
				{
					// Each entry brings its own leading space, which is why the formats below put
					// "%s" straight after the colon and the fallback text is " none".
					Faded += FString::Printf(TEXT(" %s(opacity %.2f)"), Component->GetOwner() ? *Component->GetOwner()->GetName() : TEXT("None"),
						double(Component->GetLastOpacity()));
				}
			}
		}
		Lines.Add(FString::Printf(TEXT("see-through components %d, fading or faded %d; camera components %d at %s, traces %lld (%lld traced afresh); on the line:%s"), SeeThrough,
			Fading, Cameras, *CameraAt, (long long)UCameraSeeThroughComponent::GetTraceCount(),
			(long long)UCameraSeeThroughComponent::GetFreshTraceCount(), Faded.IsEmpty() ? TEXT(" none") : *Faded));
		Lines.Add(FString::Printf(TEXT("see-through fades %d, opacity frames %d, restores %d"), Log.Count(USeeThroughComponent::FadeCategory),
			Log.Count(USeeThroughComponent::OpacityCategory), Log.Count(USeeThroughComponent::RestoreCategory)));
		Lines.Add(FString::Printf(TEXT("crowd-control looks: %d swaps to a state's materials, %d returns to the mesh's own"),
			Log.Count(AwMesLook::SwapCategory), Log.Count(AwMesLook::RestoreCategory)));
		FString Values;
		// Every event returned is appended, so a parameter with several events shows up several
		// times, scalars before vectors.
		for (const FEngineEvent& Event : Log.GetEvents(TEXT("MaterialCollection.Scalar")))
		{
			Values += FString::Printf(TEXT(" %s.%s"), *Event.Subject, *Event.Detail);
		}
		for (const FEngineEvent& Event : Log.GetEvents(TEXT("MaterialCollection.Vector")))
		{
			Values += FString::Printf(TEXT(" %s.%s"), *Event.Subject, *Event.Detail);
		}
		int32 Lights = 0;
		float Radius = 0.0f;
		for (TActorIterator<APlayerFollowingPointLight> It(World); It; ++It)
		{
			++Lights;
			// As with the camera's place, the last light visited gives the radius, and a light
			// without its component gives 0.
			Radius = It->PointLightComponent ? It->PointLightComponent->AttenuationRadius : 0.0f;
		}
		Lines.Add(FString::Printf(TEXT("collection writers %d; values:%s; following lights %d (radius %.0f)"), UMatParameterControlComponent::GetWriteCount(),
			Values.IsEmpty() ? TEXT(" none") : *Values, Lights, double(Radius)));
		return Lines;
	}
}
