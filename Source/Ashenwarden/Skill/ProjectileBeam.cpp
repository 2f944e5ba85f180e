/*
 * Turns a pooled projectile into a standing beam that strikes a chain of characters without flying
 * or colliding. At launch it picks the targets, stores them as a node list whose entry 0 is the
 * beam itself, makes sure there are segment meshes to draw with, and deals the first hit. From
 * then on Tick follows the living targets, redraws each link and repeats the hit at the damage
 * interval. Drawing and hitting both read that node list, so it must be built before either runs.
 */
#include "Ashenwarden/Skill/ProjectileBeam.h"

#include <algorithm>

#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Engine/Character/ProjectileMovementComponent.h"
#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/SplineComponents.h"

namespace
{
	const FName NoCollisionProfile(TEXT("NoCollision"));
	const FName GlowColorName(TEXT("GlowColor"));
	const FName LineColorName(TEXT("LineColor"));
	const FName NodeWidthMaxName(TEXT("NodeWidthMax"));
	const FName BeamUVScaleSpeedName(TEXT("BeamUVScaleSpeed"));

	// A vector counts as a direction once one component exceeds 1e-4; below that, the drawing code
	// falls back to a computed tangent.
	bool HasDirection(const FVector& V) { return FMath::Abs(V.X) > 1e-4 || FMath::Abs(V.Y) > 1e-4 || FMath::Abs(V.Z) > 1e-4; }
	// Vectors shorter than 1e-4 become zero instead of being divided by a near-zero length.
	FVector SafeUnit(const FVector& V) { return V.SizeSquared() < 1e-8 ? FVector::ZeroVector : V / V.Size(); }
}

AProjectileBeam::AProjectileBeam()
{
	// Redrawing and the interval hits both run from Tick, so the beam does nothing after its first
	// hit without this.
	PrimaryActorTick.bCanEverTick = true;
}

void AProjectileBeam::PostInitProperties()
{
	Super::PostInitProperties();
	// The class template gets no spline and no component changes; only real instances do.
	if (IsTemplate())
	{
		return;
	}
	Spline_ = CreateDefaultSubobject<USplineComponent>(TEXT("Spline"));
	Spline_->SetupAttachment(GetRootComponent());
	if (Movement_)
	{
		Movement_->bAutoActivate = false;
		Movement_->SetActive(false);
	}
	if (Mesh)
	{
		Mesh->SetHiddenInGame(true);
	}
	// With collision and overlaps off, the inherited touch rules stay silent and damage comes from
	// ApplyBeamHit alone.
	if (CollisionComponent)
	{
		CollisionComponent->SetCollisionProfileName(NoCollisionProfile, false);
		CollisionComponent->SetGenerateOverlapEvents(false);
	}
}

void AProjectileBeam::PoolBeginPlay() { Super::PoolBeginPlay(); }

void AProjectileBeam::PoolEndPlay() { Super::PoolEndPlay(); }

// Both arguments are ignored: the set-up reads ProjectileData_ and StartLocation_, which must be
// filled before this call.
void AProjectileBeam::OnInitProjectile(const FTransform&, const FProjectileData&)
{
	DamageIntervalTime_ = 0.0f;
	HitCount_ = 1;
	if (DamageInterval_ > 0.0f)
	{
		// The number of hits that share the damage, rounded down: a life span of 3 s at an
		// interval of 0.5 s gives 6. An interval longer than the life span gives 0, which
		// ApplyBeamHit treats like a single full hit.
		HitCount_ = int32(LifeSpanPool / DamageInterval_);
	}
	if (Movement_)
	{
		// The pool activates every component at a take; a beam never moves.
		Movement_->SetActive(false);
	}
	if (CollisionComponent)
	{
		CollisionComponent->SetCollisionProfileName(NoCollisionProfile, false);
		CollisionComponent->SetGenerateOverlapEvents(false);
	}
	// A target count of 1 or more in the hit data replaces the chain length; otherwise ChainNum_
	// stays as it is.
	if (HitData_.RangeHitTargetNum >= 1)
	{
		ChainNum_ = HitData_.RangeHitTargetNum;
	}
	CreateNode();
	DirtyChain_ = true;
	ApplyBeamHit();
}

void AProjectileBeam::CreateNode()
{
	UWorld* World = GetWorld();
	const FVector Aim = SafeUnit(ProjectileData_.TargetLocation - StartLocation_);
	const int32 EnemyTeam = EnemyTeamOf(ProjectileData_.TeamID);
	TArray<AQVCharacter*> Targets;
	if (HitCollision_.ShapeType != EHitCollisionShape::None)
	{
		const FTransform Placement = GetRootComponent() ? GetRootComponent()->GetComponentTransform() : FTransform::Identity;
		if (World)
		{
			GetCharacterWorld().GetRangeInCharacters(World, HitCollision_, EnemyTeam, Placement, GetOwner(), Targets);
		}
		if (ChainNum_ >= 1 && Targets.Num() > ChainNum_)
		{
			Targets.SetNum(ChainNum_);
		}
	}
	else
	{
		// The battle's team lists (the team manager serves them while it is up).
		TArray<AQVCharacter*> Team;
		if (World)
		{
			GetCharacterWorld().GetTeamCharacters(World, EnemyTeam, Team);
		}
		// Distances are compared squared to spare the roots: a reach of 1000 cm becomes 1,000,000,
		// and a character 900 cm away passes with 810,000.
		const float ReachSquared = BeamLenght_ * BeamLenght_;
		TArray<AQVCharacter*> Candidates;
		for (AQVCharacter* Each : Team)
		{
			if (!IsValid(Each) || Each->IsDead())
			{
				continue;
			}
			const float DistSquared = float(FVector::DistSquared(Each->GetActorLocation(), StartLocation_));
			// The lower bound drops a character within 0.1 cm of the start, where no direction
			// could be measured.
			if (DistSquared >= 0.01f && DistSquared < ReachSquared)
			{
				Candidates.Add(Each);
			}
		}
		if (Candidates.Num() >= 2)
		{
			const FVector Start = StartLocation_;
			// A right angle to the aim still counts as ahead. With a zero aim everyone is ahead
			// with cosine 0, so the stable sort keeps the team's order.
			auto Ahead = [&](const AQVCharacter* C) { return FVector::DotProduct(Aim, C->GetActorLocation() - Start) >= 0.0; };
			auto Cosine = [&](const AQVCharacter* C) {
				const FVector To = C->GetActorLocation() - Start;
				const double Size = To.Size();
				return Size > 0.0 ? FVector::DotProduct(Aim, To) / Size : 0.0;
			};
			// Living before dead; ahead before behind, then the smaller angle to the aim first.
			std::stable_sort(Candidates.begin(), Candidates.end(), [&](const AQVCharacter* X, const AQVCharacter* Y) {
				if (X->IsDead() != Y->IsDead())
				{
					return !X->IsDead();
				}
				const bool bXAhead = Ahead(X);
				const bool bYAhead = Ahead(Y);
				if (bXAhead != bYAhead)
				{
					return bXAhead;
				}
				// Two characters behind compare as equal and keep their order. With the aim along
				// X, an offset of (400, 300, 0) has cosine 0.8 and goes before (300, 400, 0) with
				// 0.6.
				return bXAhead && Cosine(X) > Cosine(Y);
			});
		}
		if (Candidates.Num() > 0)
		{
			Targets.Add(Candidates[0]);
			// Later links search the whole team, not the candidates, so the chain may run past
			// BeamLenght_ or behind the start. Only the distance from the previous link limits it.
			TArray<AQVCharacter*> Remaining = Team;
			const float TraceSquared = TraceRadius_ * TraceRadius_;
			while (Targets.Num() < ChainNum_)
			{
				AQVCharacter* Last = Targets.Last();
				Remaining.Remove(Last);
				if (Remaining.Num() == 0)
				{
					break;
				}
				AQVCharacter* Nearest = nullptr;
				// Starting from the squared radius makes one comparison both the range limit and
				// the nearest test. With a radius of 500 cm, a character exactly 500 cm away is
				// not taken.
				float NearestSquared = TraceSquared;
				for (AQVCharacter* Each : Remaining)
				{
					// A dead character still in the team list would take a chain place and never be hit.
					if (!IsValid(Each) || Each->IsDead() || Targets.Contains(Each))
					{
						continue;
					}
					const float DistSquared = float(FVector::DistSquared(Each->GetActorLocation(), Last->GetActorLocation()));
					if (DistSquared < NearestSquared)
					{
						NearestSquared = DistSquared;
						Nearest = Each;
					}
				}
				if (!Nearest)
				{
					break;
				}
				Targets.Add(Nearest);
			}
		}
	}

	BeamNodeList_.Reset();
	FBeamNode Source;
	Source.ParentIndex = 0;
	Source.TargetActor = this;
	Source.TargetLocation = RootLocation();
	Source.SourceDir = GetRootComponent() ? GetActorForwardVector() : FVector(1.0, 0.0, 0.0);
	BeamNodeList_.Add(Source);
	for (int32 Index = 0; Index < Targets.Num(); ++Index)
	{
		FBeamNode Node;
		// Targets follow the source node, so Targets[2] becomes node 3, hangs from node 2 and is
		// drawn by mesh 2.
		Node.ParentIndex = Index;
		Node.TargetActor = Targets[Index];
		Node.TargetLocation = Targets[Index]->GetActorLocation();
		BeamNodeList_.Add(Node);
	}

	// Surviving meshes are reused by later launches; walking backwards keeps the remaining indices
	// right while entries are removed.
	for (int32 Index = Meshes_.Num() - 1; Index >= 0; --Index)
	{
		if (!IsValid(Meshes_[Index]))
		{
			Meshes_.RemoveAt(Index);
		}
	}
	while (Meshes_.Num() < ChainNum_)
	{
		const int32 Before = Meshes_.Num();
		CreateBeam();
		// CreateBeam adds nothing when it fails, so an unchanged count must end the loop or it
		// would never finish.
		if (Meshes_.Num() == Before)
		{
			break;
		}
	}
}

void AProjectileBeam::CreateBeam()
{
	const FName Name(*FString::Printf(TEXT("BeamSegment_%d"), Meshes_.Num()));
	USplineMeshComponent* Segment = CreateDefaultSubobject<USplineMeshComponent>(Name);
	if (!Segment)
	{
		return;
	}
	Meshes_.Add(Segment);
	UStaticMesh* Template = SegmentMesh_ ? SegmentMesh_ : (Mesh ? Mesh->GetStaticMesh() : nullptr);
	if (Template)
	{
		Segment->SetStaticMesh(Template);
	}
	// Stays hidden until Tick finds a node for it.
	Segment->SetVisibility(false);
	Segment->SetCollisionProfileName(NoCollisionProfile, false);
	Segment->SetGenerateOverlapEvents(false);
	Segment->AttachToComponent(GetRootComponent(), FAttachmentTransformRules::SnapToTargetNotIncludingScale);
	if (BaseMaterial_)
	{
		// DrawBeam sets width and texture flow only when slot 0 holds a dynamic material, which is
		// created here.
		if (UMaterialInstanceDynamic* Material = Segment->CreateDynamicMaterialInstance(0, BaseMaterial_))
		{
			Material->SetVectorParameterValue(GlowColorName, GlowColor_);
			Material->SetVectorParameterValue(LineColorName, LineColor_);
		}
	}
}

void AProjectileBeam::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if (!bDataSetting)
	{
		return;
	}
	for (int32 Index = BeamNodeList_.Num() - 1; Index >= 0; --Index)
	{
		FBeamNode& Node = BeamNodeList_[Index];
		AQVCharacter* Character = Cast<AQVCharacter>(Node.TargetActor.Get());
		// Node 0 is the beam, not a character, so it fails this cast and keeps the location it had
		// at launch.
		if (!Character)
		{
			continue;
		}
		if (Character->IsDead())
		{
			// Dropping the actor ends its hits, but the node keeps its last location so the links
			// through it still have an end point.
			Node.TargetActor = nullptr;
		}
		else
		{
			Node.TargetLocation = Character->GetActorLocation();
		}
	}
	const int32 Segments = BeamNodeList_.Num() - 1;
	for (int32 Index = 0; Index < Meshes_.Num(); ++Index)
	{
		if (USplineMeshComponent* Segment = Meshes_[Index]; IsValid(Segment))
		{
			// Hides meshes left from a longer chain: with 5 meshes and 3 nodes, only meshes 0 and
			// 1 show.
			Segment->SetVisibility(Index < Segments);
		}
	}
	const int32 Last = FMath::Min(Segments, Meshes_.Num());
	for (int32 Node = 1; Node <= Last; ++Node)
	{
		PreapreAndDrawBeam(Node);
	}
	if (DamageInterval_ > 0.0f)
	{
		DamageIntervalTime_ += DeltaSeconds;
		if (DamageIntervalTime_ > DamageInterval_)
		{
			// Subtracting the interval instead of clearing the timer carries the excess over: 0.12
			// s at an interval of 0.1 s leaves 0.02 s. One tick deals at most one hit.
			DamageIntervalTime_ -= DamageInterval_;
			ApplyBeamHit();
		}
	}
}

void AProjectileBeam::PreapreAndDrawBeam(int32 NodeIndex)
{
	if (!BeamNodeList_.IsValidIndex(NodeIndex))
	{
		return;
	}
	const FBeamNode& Node = BeamNodeList_[NodeIndex];
	if (!BeamNodeList_.IsValidIndex(Node.ParentIndex))
	{
		return;
	}
	const FBeamNode& Parent = BeamNodeList_[Node.ParentIndex];
	const FVector Start = Parent.TargetLocation;
	const FVector End = Node.TargetLocation;
	const FVector Delta = End - Start;
	const float Length = float(Delta.Size());
	const float Height = FMath::Min(Length, BeamLenght_);
	const FVector Rise(0.0, 0.0, 0.65 * double(Height));
	// Without a set direction the link bows upwards. For a span of (1000, 0, 0) and a BeamLenght_
	// of 800, the rise is 520, giving tangents (600, 0, 520) and (600, 0, -520).
	const FVector StartTangent = HasDirection(Parent.SourceDir) ? Parent.SourceDir * double(FMath::Min(Length, 1000.0f)) : Delta * 0.6 + Rise;
	const FVector EndTangent = HasDirection(Node.TargetNormal) ? Node.TargetNormal * double(Height) : Delta * 0.6 - Rise;
	DrawBeam(NodeIndex - 1, Start, StartTangent, End, EndTangent, FVector::ZeroVector, 0.0f);
}

void AProjectileBeam::DrawBeam(int32 SegmentIndex, FVector StartPos, FVector StartTangent, FVector EndPos, FVector EndTangent, FVector, float)
{
	if (!Meshes_.IsValidIndex(SegmentIndex) || !IsValid(Meshes_[SegmentIndex]))
	{
		return;
	}
	USplineMeshComponent* Segment = Meshes_[SegmentIndex];
	const FTransform Root = GetRootComponent() ? GetRootComponent()->GetComponentTransform() : FTransform::Identity;
	// The segment is attached to the root, so world positions and tangents are converted into the
	// root's space first.
	Segment->SetStartAndEnd(Root.InverseTransformPosition(StartPos), Root.InverseTransformVector(StartTangent), Root.InverseTransformPosition(EndPos),
		Root.InverseTransformVector(EndTangent), true);
	float Length = 0.0f;
	if (Spline_)
	{
		// The spline only measures the curve's length here; the first three calls put off its
		// update and the last one triggers it.
		Spline_->SetLocationAtSplinePoint(0, StartPos, ESplineCoordinateSpace::World, false);
		Spline_->SetLocationAtSplinePoint(1, EndPos, ESplineCoordinateSpace::World, false);
		Spline_->SetTangentAtSplinePoint(0, StartTangent, ESplineCoordinateSpace::Local, false);
		Spline_->SetTangentAtSplinePoint(1, EndTangent, ESplineCoordinateSpace::Local, true);
		Length = Spline_->GetSplineLength();
	}
	if (UMaterialInstanceDynamic* Material = Cast<UMaterialInstanceDynamic>(Segment->GetMaterial(0)))
	{
		Material->SetScalarParameterValue(NodeWidthMaxName, SplineWidthScale_);
		Material->SetVectorParameterValue(BeamUVScaleSpeedName,
			FLinearColor((Length + 200.0f) * UVScale_, 0.0f, float(UVSpeed_.X), float(UVSpeed_.Y)));
		Segment->SetSplineUpDir(FVector(0.0, 0.0, 1.0), false);
		// Width grows with length: 1000 cm at 0.001 per cm plus a base of 0.5 gives 1.5.
		const float Width = Length * SplineSizeFromLength_ + SplineSizeBase_;
		Segment->SetStartScale(FVector2D(Width, Width), false);
		Segment->SetEndScale(FVector2D(Width, Width), true);
	}
}

void AProjectileBeam::ApplyBeamHit()
{
	AQVCharacter* Attacker = Cast<AQVCharacter>(GetOwner());
	FHitParam Param = MakeHitParam(Attacker);
	Param.ImpulsVector = FVector::ZeroVector;
	if (HitCount_ > 1)
	{
		// Only this call's copy is divided, so the shares do not shrink from one hit to the next.
		Param.HitData.DamageWeight /= float(HitCount_);
	}
	ImpulseData_.ActorFoward = GetRootComponent() ? GetActorForwardVector() : FVector(1.0, 0.0, 0.0);
	ImpulseData_.UseImpulse = UseImpulse;
	// Starts at 1 because node 0 is the beam itself.
	for (int32 Index = 1; Index < BeamNodeList_.Num(); ++Index)
	{
		AQVCharacter* Target = Cast<AQVCharacter>(BeamNodeList_[Index].TargetActor.Get());
		if (!IsValid(Target) || Target->IsDead())
		{
			continue;
		}
		// A copy per target keeps one target's location and push out of the next one's hit.
		FHitParam Each = Param;
		Each.Location = Target->GetActorLocation();
		if (UseImpulse)
		{
			Each.ImpulsVector = ImpulseVectorFor(ImpulseData_, Each.Location, Target);
		}
		Target->Hit(Attacker, this, Each, QVUnitInt());
	}
}

int32 AProjectileBeam::GetVisibleSegmentNum() const
{
	int32 Count = 0;
	for (const USplineMeshComponent* Segment : Meshes_)
	{
		if (IsValid(Segment) && Segment->IsVisible())
		{
			++Count;
		}
	}
	return Count;
}
