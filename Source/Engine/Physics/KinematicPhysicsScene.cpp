#include "Engine/Physics/KinematicPhysicsScene.h"

#include <algorithm>

#include "Engine/Framework/World.h"
#include "Engine/Physics/PrimitiveComponent.h"

namespace
{
	bool BodyGeometry(const UPrimitiveComponent* Body, FCollisionGeom& Out)
	{
		FCollisionShape Shape;
		FVector Center;
		FQuat Rotation;
		if (!Body->GetSceneGeometry(Shape, Center, Rotation))
		{
			return false;
		}
		Out = FCollisionGeom::Make(Shape, Center, Rotation);
		return true;
	}

	// The geometry of a body whose query collision was checked already.
	bool ShapeGeometry(const UPrimitiveComponent* Body, FCollisionGeom& Out)
	{
		FCollisionShape Shape;
		FVector Center;
		FQuat Rotation;
		if (!Body->GetShapeGeometry(Shape, Center, Rotation))
		{
			return false;
		}
		Out = FCollisionGeom::Make(Shape, Center, Rotation);
		return true;
	}

	bool IsOverlapWith(const TArray<FOverlapInfo>& Infos, const UPrimitiveComponent* Other)
	{
		for (const FOverlapInfo& Info : Infos)
		{
			if (Info.OverlapInfo.Component.Get() == Other)
			{
				return true;
			}
		}
		return false;
	}
}

void FKinematicPhysicsScene::AddPrimitive(UPrimitiveComponent* Component)
{
	if (Component && !Bodies.Contains(Component))
	{
		Bodies.Add(Component);
		BodyOwners.Add(Component->GetOwner());
	}
}

void FKinematicPhysicsScene::RemovePrimitive(UPrimitiveComponent* Component)
{
	const int32 Index = Bodies.Find(Component);
	if (Index == INDEX_NONE)
	{
		return;
	}
	Bodies.RemoveAt(Index);
	BodyOwners.RemoveAt(Index);
	// Its overlaps end without events on the others' side (it is leaving the world).
	for (UPrimitiveComponent* Body : Bodies)
	{
		Body->GetMutableOverlapInfos().RemoveAll([Component](const FOverlapInfo& Info) {
			return Info.OverlapInfo.Component.Get(true) == Component || !Info.OverlapInfo.Component.Get();
		});
	}
	Component->GetMutableOverlapInfos().Reset();
}

FKinematicPhysicsScene::FIgnoreSet::FIgnoreSet(const FCollisionQueryParams* Params)
{
	if (!Params)
	{
		return;
	}
	for (const TWeakObjectPtr<AActor>& Actor : Params->GetIgnoredActors())
	{
		if (const AActor* Live = Actor.Get())
		{
			Actors.Add(Live);
		}
	}
	for (const TWeakObjectPtr<UPrimitiveComponent>& Component : Params->GetIgnoredComponents())
	{
		if (const UPrimitiveComponent* Live = Component.Get())
		{
			Components.Add(Live);
		}
	}
}

bool FKinematicPhysicsScene::FIgnoreSet::Contains(const AActor* Actor, const UPrimitiveComponent* Component) const
{
	for (const AActor* Ignored : Actors)
	{
		if (Actor && Ignored == Actor)
		{
			return true;
		}
	}
	for (const UPrimitiveComponent* Ignored : Components)
	{
		if (Component && Ignored == Component)
		{
			return true;
		}
	}
	return false;
}

bool FKinematicPhysicsScene::QueryEnabled(int32 Index) const
{
	const UPrimitiveComponent* Body = Bodies[Index];
	const AActor* Owner = BodyOwners[Index];
	return IsValid(Body) && CollisionEnabledHasQuery(Body->GetCollisionEnabled()) && (!Owner || Owner->GetActorEnableCollision());
}

ECollisionResponse FKinematicPhysicsScene::ResponseTo(int32 Index, const FCollisionQuerySpec& Spec, const FIgnoreSet& Ignored) const
{
	const UPrimitiveComponent* Body = Bodies[Index];
	if (!QueryEnabled(Index))
	{
		return ECR_Ignore;
	}
	if (Ignored.Contains(BodyOwners[Index], Body))
	{
		return ECR_Ignore;
	}
	if (Spec.bByObjectType)
	{
		return Spec.ObjectParams.Contains(Body->GetCollisionObjectType()) ? ECR_Block : ECR_Ignore;
	}
	const ECollisionResponse Own = Body->GetCollisionResponseToChannel(Spec.Channel);
	const ECollisionResponse Query = Spec.QueryResponses.GetResponse(Body->GetCollisionObjectType());
	ECollisionResponse R = FMath::Min(Own, Query);
	if (Spec.Params && ((R == ECR_Block && Spec.Params->bIgnoreBlocks) || (R == ECR_Overlap && Spec.Params->bIgnoreTouches)))
	{
		R = ECR_Ignore;
	}
	return R;
}

bool FKinematicPhysicsScene::Trace(const FCollisionShape& Shape, const FQuat& Rotation, const FVector& Start, const FVector& End,
	const FCollisionQuerySpec& Spec, bool bMulti, TArray<FHitResult>& OutHits)
{
	OutHits.Reset();
	const FCollisionGeom Moving = FCollisionGeom::Make(Shape, Start, Rotation);
	const FVector Delta = End - Start;
	const double Length = Delta.Size();
	const bool bFindInitial = !Spec.Params || Spec.Params->bFindInitialOverlaps;
	FHitResult Block;
	bool bHasBlock = false;
	TArray<FHitResult> Touches;
	double Limit = 1.0;
	const FIgnoreSet Ignored(Spec.Params);
	// The box the moving shape passes through (the first test against each body).
	FBox SweptBounds = Moving.GetBounds();
	SweptBounds += SweptBounds.ShiftBy(Delta);
	SweptBounds = SweptBounds.ExpandBy(CollisionGeometry::Skin);
	for (int32 Index = 0; Index < Bodies.Num(); ++Index)
	{
		UPrimitiveComponent* Body = Bodies[Index];
		const ECollisionResponse Response = ResponseTo(Index, Spec, Ignored);
		if (Response == ECR_Ignore || (!bMulti && Response != ECR_Block && !Spec.bByObjectType))
		{
			continue;
		}
		FCollisionGeom Target;
		if (!ShapeGeometry(Body, Target) || !SweptBounds.Intersect(Target.GetBounds()))
		{
			continue;
		}
		// Once a block is known, later bodies are swept only up to it: a contact beyond it is
		// dropped in any case.
		const bool bShortened = Limit < 1.0 && Limit > 1e-6;
		FSweepContact Contact;
		if (!CollisionGeometry::Sweep(Moving, bShortened ? Delta * Limit : Delta, Target, Contact)
			|| (Contact.bStartPenetrating && !bFindInitial))
		{
			continue;
		}
		if (bShortened)
		{
			Contact.Time *= Limit;
		}
		FHitResult Hit(Start, End);
		Hit.Time = float(Contact.Time);
		Hit.Distance = float(Contact.Time * Length);
		Hit.Location = Start + Delta * Contact.Time;
		Hit.ImpactPoint = Contact.ImpactPoint;
		Hit.Normal = Contact.Normal;
		Hit.ImpactNormal = Contact.Normal;
		Hit.bStartPenetrating = Contact.bStartPenetrating;
		Hit.PenetrationDepth = float(Contact.PenetrationDepth);
		Hit.SetActorAndComponent(BodyOwners[Index], Body);
		// Object-type queries: single traces take the first hit as their block, multi traces
		// report every hit as a touch.
		const bool bBlocking = Spec.bByObjectType ? !bMulti : Response == ECR_Block;
		Hit.bBlockingHit = bBlocking;
		if (bBlocking)
		{
			if (!bHasBlock || Contact.Time < Block.Time)
			{
				Block = Hit;
				bHasBlock = true;
				Limit = Contact.Time;
			}
		}
		else
		{
			Touches.Add(Hit);
		}
	}
	if (bMulti)
	{
		for (const FHitResult& Touch : Touches)
		{
			if (!bHasBlock || Touch.Time <= Block.Time)
			{
				OutHits.Add(Touch);
			}
		}
		std::stable_sort(OutHits.begin(), OutHits.end(), [](const FHitResult& A, const FHitResult& B) { return A.Time < B.Time; });
	}
	if (bHasBlock)
	{
		OutHits.Add(Block);
	}
	return Spec.bByObjectType ? OutHits.Num() > 0 : bHasBlock;
}

bool FKinematicPhysicsScene::Overlap(const FCollisionShape& Shape, const FVector& Position, const FQuat& Rotation,
	const FCollisionQuerySpec& Spec, bool bAnyOnly, bool bBlockingOnly, TArray<FOverlapResult>& OutOverlaps)
{
	OutOverlaps.Reset();
	const FCollisionGeom Query = FCollisionGeom::Make(Shape, Position, Rotation);
	const FBox QueryBounds = Query.GetBounds();
	bool bBlocking = false;
	const FIgnoreSet Ignored(Spec.Params);
	for (int32 Index = 0; Index < Bodies.Num(); ++Index)
	{
		UPrimitiveComponent* Body = Bodies[Index];
		const ECollisionResponse Response = ResponseTo(Index, Spec, Ignored);
		if (Response == ECR_Ignore || (bBlockingOnly && Response != ECR_Block))
		{
			continue;
		}
		FCollisionGeom Target;
		if (!ShapeGeometry(Body, Target) || !QueryBounds.Intersect(Target.GetBounds()) || !CollisionGeometry::Overlap(Query, Target))
		{
			continue;
		}
		FOverlapResult Result;
		Result.OverlapObjectHandle = BodyOwners[Index];
		Result.Component = Body;
		Result.bBlockingHit = !Spec.bByObjectType && Response == ECR_Block;
		bBlocking = bBlocking || Result.bBlockingHit;
		OutOverlaps.Add(Result);
		if (bAnyOnly)
		{
			break;
		}
	}
	if (Spec.bByObjectType || (bAnyOnly && !bBlockingOnly))
	{
		return OutOverlaps.Num() > 0;
	}
	return bBlocking;
}

bool FKinematicPhysicsScene::ComponentEncroachesBlocking(const UPrimitiveComponent* Component, const FVector& Location,
	const FQuat& Rotation, FVector* OutAdjustment)
{
	FCollisionShape Shape;
	if (!Component || !Component->GetCollisionShape(Shape))
	{
		return false;
	}
	const FCollisionGeom Test = FCollisionGeom::Make(Shape, Location, Rotation);
	const FBox Bounds = Test.GetBounds();
	const AActor* Owner = Component->GetOwner();
	bool bEncroaches = false;
	FVector Push = FVector::ZeroVector;
	for (UPrimitiveComponent* Body : Bodies)
	{
		if (Body == Component || !IsValid(Body) || (Owner && Body->GetOwner() == Owner) || !Body->IsQueryCollisionEnabled())
		{
			continue;
		}
		if (Component->GetCollisionResponseToChannel(Body->GetCollisionObjectType()) != ECR_Block
			|| Body->GetCollisionResponseToChannel(Component->GetCollisionObjectType()) != ECR_Block)
		{
			continue;
		}
		FCollisionGeom Target;
		if (!BodyGeometry(Body, Target) || !Bounds.Intersect(Target.GetBounds()))
		{
			continue;
		}
		FVector PA, PB;
		const double Gap = CollisionGeometry::CoreDistance(Test, Target, PA, PB) - (Test.Radius + Target.Radius);
		// Touching is not encroaching.
		if (Gap >= -CollisionGeometry::Skin)
		{
			continue;
		}
		bEncroaches = true;
		FSweepContact Contact;
		CollisionGeometry::Sweep(Test, FVector::ZeroVector, Target, Contact);
		Push += Contact.Normal * (Contact.PenetrationDepth + 0.125);
	}
	if (OutAdjustment)
	{
		*OutAdjustment = Push;
	}
	return bEncroaches;
}

bool FKinematicPhysicsScene::WantsOverlapEvents(const UPrimitiveComponent* Body) const
{
	FCollisionShape Shape;
	return IsValid(Body) && Body->GetGenerateOverlapEvents() && Body->IsQueryCollisionEnabled() && Body->GetCollisionShape(Shape);
}

bool FKinematicPhysicsScene::PairOverlaps(const UPrimitiveComponent* A, const UPrimitiveComponent* B)
{
	if (A->GetOwner() == B->GetOwner())
	{
		return false;
	}
	const ECollisionResponse RA = A->GetCollisionResponseToChannel(B->GetCollisionObjectType());
	const ECollisionResponse RB = B->GetCollisionResponseToChannel(A->GetCollisionObjectType());
	if (FMath::Min(RA, RB) == ECR_Ignore || (RA == ECR_Block && RB == ECR_Block))
	{
		return false;
	}
	FCollisionGeom GA, GB;
	if (!BodyGeometry(A, GA) || !BodyGeometry(B, GB))
	{
		return false;
	}
	return CollisionGeometry::Overlap(GA, GB);
}

void FKinematicPhysicsScene::EndPair(UPrimitiveComponent* A, UPrimitiveComponent* B)
{
	A->GetMutableOverlapInfos().RemoveAll([B](const FOverlapInfo& Info) { return Info.OverlapInfo.Component.Get() == B; });
	B->GetMutableOverlapInfos().RemoveAll([A](const FOverlapInfo& Info) { return Info.OverlapInfo.Component.Get() == A; });
	const TWeakObjectPtr<UPrimitiveComponent> WeakA(A), WeakB(B);
	A->OnComponentEndOverlap.Broadcast(A, B->GetOwner(), B, 0);
	if (WeakA.Get() && WeakB.Get())
	{
		B->OnComponentEndOverlap.Broadcast(B, A->GetOwner(), A, 0);
	}
}

void FKinematicPhysicsScene::BeginPair(UPrimitiveComponent* A, UPrimitiveComponent* B)
{
	A->GetMutableOverlapInfos().Add(FOverlapInfo(B));
	B->GetMutableOverlapInfos().Add(FOverlapInfo(A));
	const TWeakObjectPtr<UPrimitiveComponent> WeakA(A), WeakB(B);
	FHitResult NoSweep;
	NoSweep.SetActorAndComponent(B->GetOwner(), B);
	A->OnComponentBeginOverlap.Broadcast(A, B->GetOwner(), B, 0, false, NoSweep);
	if (WeakA.Get() && WeakB.Get())
	{
		NoSweep.SetActorAndComponent(A->GetOwner(), A);
		B->OnComponentBeginOverlap.Broadcast(B, A->GetOwner(), A, 0, false, NoSweep);
	}
}

void FKinematicPhysicsScene::UpdateOverlaps(UPrimitiveComponent* Only)
{
	// Handlers may move, destroy or re-register components: work on a copy, checked weakly.
	TArray<TWeakObjectPtr<UPrimitiveComponent>> Candidates;
	for (UPrimitiveComponent* Body : Bodies)
	{
		if (WantsOverlapEvents(Body) || Body->GetOverlapInfos().Num() > 0)
		{
			Candidates.Add(TWeakObjectPtr<UPrimitiveComponent>(Body));
		}
	}
	struct FPair
	{
		TWeakObjectPtr<UPrimitiveComponent> A, B;
	};
	TArray<FPair> Ends, Begins;
	TArray<FBox> Bounds;
	TArray<uint8> Wants;
	// No handler runs while the pairs are compared, so the components and their current overlaps
	// are resolved once here.
	TArray<UPrimitiveComponent*> Live;
	TArray<TArray<const UPrimitiveComponent*>> Current;
	Bounds.SetNum(Candidates.Num());
	Wants.SetNum(Candidates.Num());
	Live.SetNum(Candidates.Num());
	Current.SetNum(Candidates.Num());
	for (int32 I = 0; I < Candidates.Num(); ++I)
	{
		UPrimitiveComponent* C = Candidates[I].Get();
		Live[I] = C;
		Wants[I] = (C && WantsOverlapEvents(C)) ? 1 : 0;
		Bounds[I] = Wants[I] ? C->GetBounds() : FBox();
		if (C)
		{
			for (const FOverlapInfo& Info : C->GetOverlapInfos())
			{
				Current[I].Add(Info.OverlapInfo.Component.Get());
			}
		}
	}
	for (int32 I = 0; I < Candidates.Num(); ++I)
	{
		UPrimitiveComponent* A = Live[I];
		if (!A)
		{
			continue;
		}
		for (int32 J = I + 1; J < Candidates.Num(); ++J)
		{
			UPrimitiveComponent* B = Live[J];
			if (!B || (Only && A != Only && B != Only))
			{
				continue;
			}
			const bool bWas = Current[I].Contains(B);
			const bool bNow = Wants[I] && Wants[J] && Bounds[I].Intersect(Bounds[J]) && PairOverlaps(A, B);
			if (bWas && !bNow)
			{
				Ends.Add({Candidates[I], Candidates[J]});
			}
			else if (!bWas && bNow)
			{
				Begins.Add({Candidates[I], Candidates[J]});
			}
		}
	}
	// Overlaps with bodies no longer in the scene go silently.
	for (const TWeakObjectPtr<UPrimitiveComponent>& Weak : Candidates)
	{
		if (UPrimitiveComponent* C = Weak.Get())
		{
			C->GetMutableOverlapInfos().RemoveAll([this](const FOverlapInfo& Info) {
				UPrimitiveComponent* Other = Info.OverlapInfo.Component.Get();
				return !Other || !Bodies.Contains(Other);
			});
		}
	}
	for (const FPair& Pair : Ends)
	{
		UPrimitiveComponent* A = Pair.A.Get();
		UPrimitiveComponent* B = Pair.B.Get();
		if (A && B && IsOverlapWith(A->GetOverlapInfos(), B))
		{
			EndPair(A, B);
		}
	}
	for (const FPair& Pair : Begins)
	{
		UPrimitiveComponent* A = Pair.A.Get();
		UPrimitiveComponent* B = Pair.B.Get();
		if (A && B && !IsOverlapWith(A->GetOverlapInfos(), B) && Bodies.Contains(A) && Bodies.Contains(B))
		{
			BeginPair(A, B);
		}
	}
}

void FKinematicPhysicsScene::RecordEvent(const FRecordedPhysicsEvent& Event)
{
	FRecordedPhysicsEvent Copy = Event;
	Copy.WorldTime = World ? World->GetTimeSeconds() : 0.0;
	Events.Add(Copy);
	// Bounded: a long run keeps the latest records.
	constexpr int32 MaxEvents = 4096;
	if (Events.Num() > MaxEvents)
	{
		Events.RemoveAt(0, Events.Num() - MaxEvents);
	}
}
