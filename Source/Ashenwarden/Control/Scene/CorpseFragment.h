// ACorpseFragment: one piece of a body that bursts on death. The character core takes one from the
// spawn object's shared pool per mesh of the character's corpse-fragment row, all at the body's
// place, and calls SetScale, AddDirection and InitMesh on each in that order. The mesh streams in;
// once it is there the piece is thrown (an upward impulse and the same vector as torque), fades
// out through "DisolveAlpha" over 0.7 s when its slot-0 material is translucent, and goes back to
// its pool 2 s after the throw.
//
// A piece whose mesh cannot arrive (an empty reference, an asset that is no static mesh) goes back
// to its pool at once instead of staying out for good; a mesh load that completes after the piece
// went back (or was handed out again) is ignored.
//
// Records (FEngineEventLog):
//   "CorpseFragment.Throw"    fragment  "Impulse=(x,y,z) Torque=(x,y,z) Scale=s"
//   "CorpseFragment.Dissolve" fragment  "DisolveAlpha=a"  (each dissolve frame, the start's 1 included)
//   "CorpseFragment.Return"   fragment  "thrown" | "no mesh"
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PooledActor.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Framework/StaticMesh.h"

class UParticleSystemComponent;
class UShapeComponent;
class UStaticMeshComponent;

class ACorpseFragment : public APooledActor
{
	AW_CLASS(ACorpseFragment, APooledActor)

public:
	static constexpr const TCHAR* ThrowCategory = TEXT("CorpseFragment.Throw");
	static constexpr const TCHAR* DissolveCategory = TEXT("CorpseFragment.Dissolve");
	static constexpr const TCHAR* ReturnCategory = TEXT("CorpseFragment.Return");
	static const FName DissolveParameterName;
	static const FName CollisionProfileName;
	static constexpr float MassInKg = 40.0f;
	static constexpr float ThrownLifeSpan = 2.0f;
	static constexpr float DissolveSeconds = 0.7f;

	ACorpseFragment();
	void PostInitProperties() override;

	void SetScale(float Factor);
	void AddDirection(const FVector& InDirection);
	// Always true.
	bool InitMesh(const TSoftObjectPtr<UStaticMesh>& InMesh);
	void LoadAsyncLoad();
	void OnAsyncMeshLoaded(TSoftObjectPtr<UStaticMesh> LoadedMesh, int32 LoadSerial);
	bool IsLoadAsyncLoad() const;
	// The throw.
	void LoadAsyncComplete();
	void UnloadAsyncLoad();

	void BeginPlay() override;
	void PoolBeginPlay() override;
	void PoolEndPlay() override;
	void Tick(float DeltaSeconds) override;

	bool IsDissolving() const { return bDissolving; }
	float GetDissolveRemaining() const { return DissolveRemaining; }
	const FVector& GetDirection() const { return Direction_; }
	float GetScaleFactor() const { return Scale_; }

	UShapeComponent* ShapeComponent = nullptr;
	UStaticMeshComponent* Mesh = nullptr;
	UParticleSystemComponent* Fx = nullptr;
	float SumDT_ = 0.0f;
	bool Shoot_ = false;
	FVector Direction_ = FVector::ZeroVector;
	TSoftObjectPtr<UStaticMesh> SoftObjectMesh_;
	float Scale_ = 1.0f;

	AW_REFLECT(SumDT_, Shoot_, Direction_, SoftObjectMesh_, Scale_)

	// Since the start of the run (control.dump).
	struct FCounts
	{
		int64 Thrown = 0;
		int64 Dissolves = 0;
		int64 Returned = 0;
		int64 NoMesh = 0;
	};
	static FCounts& GetCounts();

private:
	// A uniform value between the factor and 1.0: min(s, 1) + |s - 1| x u.
	static float DrawScale(float Factor);
	void SetDissolveAlpha(float Alpha);
	// Back to the pool because the mesh cannot arrive.
	void ReturnWithoutMesh();

	float DissolveRemaining = 0.0f;
	float DissolveTime = 0.0f;
	bool bDissolving = false;
	// Thrown during this hand-out (Shoot_ stays set once a piece was ever thrown).
	bool bThrown = false;
	// Tells a completion of this hand-out's load from one requested before the piece was reused.
	int32 LoadSerial_ = 0;
};
