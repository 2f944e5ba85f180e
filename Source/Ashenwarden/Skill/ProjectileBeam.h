// AProjectileBeam: the projectile that does not fly. Launched like any projectile, it picks a chain
// of enemy characters at once, shapes a curved beam from its own position through them as a row of
// spline mesh segments, follows the living targets every frame and hits all of them at a fixed
// interval for as long as its pool life span lasts. Its class asset gives the segment mesh, the
// material and the beam's numbers.
//
// The chain is chosen once, at launch: targets that die stay in it as fixed points that are no longer
// hit, and nobody new joins. Segment components stay with the pooled actor and are reused.
#pragma once

#include "Ashenwarden/Skill/ProjectileBase.h"
#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Physics/StaticMeshComponent.h"

class USplineComponent;
class USplineMeshComponent;

AW_ENUM(EBeamTargetAction, uint8,
	None = 0,
	Remove = 1,
	Generate = 2,
	DeActive = 3)

// One point of the chain.
struct FBeamNode
{
	// The node the segment into this node starts from.
	int32 ParentIndex = 0;
	// The actor the node follows (the beam itself for node 0); cleared when the character dies.
	TWeakObjectPtr<AActor> TargetActor;
	FVector TargetLocation = FVector::ZeroVector;
	// End direction of the segment into this node; zero gives an arched end.
	FVector TargetNormal = FVector::ZeroVector;
	// Start direction of segments leaving this node; zero gives an arched start.
	FVector SourceDir = FVector::ZeroVector;
	EBeamTargetAction NullTarget = EBeamTargetAction::None;

	AW_REFLECT(ParentIndex, TargetLocation, TargetNormal, SourceDir, NullTarget)
};

class AProjectileBeam : public AProjectileBase
{
	AW_CLASS(AProjectileBeam, AProjectileBase)

public:
	AProjectileBeam();
	void PostInitProperties() override;
	void Tick(float DeltaSeconds) override;
	void PoolBeginPlay() override;
	void PoolEndPlay() override;
	void OnInitProjectile(const FTransform& SpawnTransform, const FProjectileData& Data) override;

	USplineComponent* Spline_ = nullptr;
	// run: the segment components.
	TArray<USplineMeshComponent*> Meshes_;
	// The segments' mesh (the template of every segment).
	UStaticMesh* SegmentMesh_ = nullptr;
	UMaterialInterface* BaseMaterial_ = nullptr;
	float UVScale_ = 0.001f;
	FVector2D UVSpeed_ = FVector2D(-0.3, 0.2);
	bool WorldSpaceRotation_ = true;
	float SplineSizeFromLength_ = 0.0f;
	float SplineSizeBase_ = 1.0f;
	float SplineWidthScale_ = 50.0f;
	FLinearColor GlowColor_ = FLinearColor(0.3f, 0.1f, 3.0f, 1.0f);
	FLinearColor LineColor_ = FLinearColor(0.2f, 1.0f, 2.0f, 1.0f);
	// Reach (cm) for the first target, and the cap of the arch height.
	float BeamLenght_ = 700.0f;
	// Reach (cm) from one chained target to the next.
	float TraceRadius_ = 300.0f;
	// run: the chain, node 0 being the beam's own position.
	TArray<FBeamNode> BeamNodeList_;
	float UpdateChainDealy_ = 1.0f;
	int32 ChainNum_ = 4;
	bool DirtyChain_ = false;
	// Seconds between two hit pulses; 0 or less: one pulse only.
	float DamageInterval_ = 0.2f;
	float DamageIntervalTime_ = 0.0f;
	// run: the number of pulses the damage is spread over.
	int32 HitCount_ = 1;

	AW_REFLECT_DERIVED(AProjectileBase, SegmentMesh_, BaseMaterial_, UVScale_, UVSpeed_, WorldSpaceRotation_, SplineSizeFromLength_,
		SplineSizeBase_, SplineWidthScale_, GlowColor_, LineColor_, BeamLenght_, TraceRadius_, UpdateChainDealy_, ChainNum_, DamageInterval_)

	// Picks the chain and rebuilds BeamNodeList_.
	void CreateNode();
	// Adds one segment component.
	void CreateBeam();
	// One hit pulse on the living targets.
	void ApplyBeamHit();
	void PreapreAndDrawBeam(int32 NodeIndex);
	void DrawBeam(int32 SegmentIndex, FVector StartPos, FVector StartTangent, FVector EndPos, FVector EndTangent, FVector, float);
	// The number of segments shown this frame.
	int32 GetVisibleSegmentNum() const;
};
