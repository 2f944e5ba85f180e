/*
 * Burst makes sure the shared pool knows the fragment class, then takes and sets up a fragment for
 * each mesh path; loading, throwing and returning are left to the fragment.
 */
#include "Ashenwarden/Control/Scene/CorpseFragmentBurst.h"

#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Control/Scene/CorpseFragment.h"
#include "Ashenwarden/Table/BattleDataTableRows_Stage.h"
#include "Engine/Framework/Actor.h"

namespace CorpseFragmentBurst
{
	namespace
	{
		int64 GBursts = 0;
	}

	int64 GetBurstCount() { return GBursts; }

	void AddToSpawnObject(AQVSpawnObject* SpawnObject)
	{
		if (USharedObjectPool* Shared = SpawnObject ? SpawnObject->GetSharedObjectPool() : nullptr)
		{
			Shared->AddNewClass(ACorpseFragment::StaticClass(), PoolSize);
		}
	}

	int32 Burst(const AActor* Body, const FCorpseFragmentDTRow& Row, float SizeFactor, const FVector& Direction)
	{
		AQVSpawnObject* SpawnObject = Body ? AQVSpawnObject::Find(Body) : nullptr;
		if (!SpawnObject)
		{
			return 0;
		}
		AddToSpawnObject(SpawnObject);
		// The body's scale is left out; a piece gets its size from SetScale.
		const FTransform At(Body->GetActorRotation(), Body->GetActorLocation());
		// The pieces tumble: physics and tick on, query and physics collision through their profile.
		const FPoolSpawnOptions Options(EPoolCollisionType::QueryAndPhysics, true, true, true);
		int32 Spawned = 0;
		for (const FString& MeshPath : Row.Meshs)
		{
			ACorpseFragment* Fragment = Cast<ACorpseFragment>(SpawnObject->SpawnActor(ACorpseFragment::StaticClass(), At, Options));
			if (!Fragment)
			{
				// A failed spawn costs only this mesh; the others are still tried.
				continue;
			}
			Fragment->SetScale(SizeFactor);
			Fragment->AddDirection(Direction);
			// This comes last because it starts the load and, for an empty path, can return the
			// piece to the pool at once.
			Fragment->InitMesh(TSoftObjectPtr<UStaticMesh>(MeshPath));
			++Spawned;
		}
		GBursts += Spawned > 0 ? 1 : 0;
		return Spawned;
	}
}
