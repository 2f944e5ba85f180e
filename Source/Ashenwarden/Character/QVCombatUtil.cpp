/*
 * Works out which characters a hit shape, skill or table row reaches, and delivers the hits to
 * them. The Apply functions choose a team, gather targets by a range search or take the
 * character's current target, fill one FHitParam with landing point and impulse, and pass it to
 * Target->Hit. Range searches mix two sources: team lists measured by flat distance, and physics
 * overlaps filtered by team and life afterwards. The sector searches instead split the circle
 * around a point and keep the fullest slice. Searches and hits add to one shared set of counters.
 */
#include "Ashenwarden/Character/QVCombatUtil.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Core/QVConvertUtil.h"
#include "Ashenwarden/Core/QVMathUtil.h"
#include "Ashenwarden/Core/QVUtil.h"
#include "Ashenwarden/Table/BattleDataTableRows_Stage.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/CameraShake.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/CollisionTypes.h"

namespace
{
	// Applied to each axis of a sweep offset by IsNoSweep; an offset within it on all three axes
	// counts as a shape that stands still.
	constexpr float NoSweepTolerance = 1e-4f;
	// Compared with squared lengths, so it stands for a length of 0.0001.
	constexpr double NormalizeTolerance = 1e-8;
	// A half extent: the box laid along a swept sector reaches this far above and below its
	// centre, 200 units in all.
	constexpr float SectorSweepHalfHeight = 100.0f;
	constexpr int32 FewestAroundSectors = 4;
	const FVector WorldUp(0.0, 0.0, 1.0);
	const FVector WorldForward(1.0, 0.0, 0.0);

	bool IsAlive(const AQVCharacter* Character) { return Character && IsValid(Character) && !Character->IsDead(); }

	// Ignores Z, so a height difference does not count. The radius comparisons that use it
	// subtract a body or capsule radius from the result.
	float FlatDistance(const FVector& A, const FVector& B)
	{
		const double DX = A.X - B.X;
		const double DY = A.Y - B.Y;
		return float(std::sqrt(DX * DX + DY * DY));
	}

	float FlatDistanceSquared(const FVector& A, const FVector& B)
	{
		const float DX = float(A.X - B.X);
		const float DY = float(A.Y - B.Y);
		return DX * DX + DY * DY;
	}

	// Unlike the flat variants this one counts height. Callers compare it with a squared reach,
	// which saves the square root.
	float DistanceSquared(const FVector& A, const FVector& B)
	{
		const float DX = float(A.X - B.X);
		const float DY = float(A.Y - B.Y);
		const float DZ = float(A.Z - B.Z);
		return DX * DX + DY * DY + DZ * DZ;
	}

	// X and Y normalised with Z 0; zero when too short, unchanged when already of unit length.
	FVector FlatUnit(const FVector& V)
	{
		const double LengthSquared = V.X * V.X + V.Y * V.Y;
		if (LengthSquared < NormalizeTolerance)
		{
			return FVector::ZeroVector;
		}
		if (LengthSquared == 1.0)
		{
			return FVector(V.X, V.Y, 0.0);
		}
		const double Scale = 1.0 / std::sqrt(LengthSquared);
		return FVector(V.X * Scale, V.Y * Scale, 0.0);
	}

	// Normalised when long enough, else as it is.
	FVector NormalIfLong(const FVector& V)
	{
		const double LengthSquared = V.SizeSquared();
		return LengthSquared > NormalizeTolerance ? V / std::sqrt(LengthSquared) : V;
	}

	bool IsNoSweep(const FVector& Offset)
	{
		return std::fabs(Offset.X) <= NoSweepTolerance && std::fabs(Offset.Y) <= NoSweepTolerance && std::fabs(Offset.Z) <= NoSweepTolerance;
	}

	// The larger of the body and capsule radius, so a target is measured from its outermost edge.
	// The character must not be null, since GetBodyRadius is called on it directly.
	float ReachRadius(const AQVCharacter* Character)
	{
		return FMath::Max(Character->GetBodyRadius(), UQVCombatUtil::GetCapsuleRadius(Character));
	}

	FTransform RootTransform(const AActor* Actor)
	{
		const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
		return Root ? Root->GetComponentTransform() : FTransform::Identity;
	}

	// The shape's own offset is applied first and the owner's transform second. With a shape
	// location of (100, 0, 0) and an unscaled owner at (500, 0, 0) turned by a yaw of 90, the
	// shape lands at (500, 100, 0).
	FTransform ShapePlacement(const FHitCollision& Shape, const FTransform& Transform)
	{
		return FTransform(Shape.Rotation, Shape.Location) * Transform;
	}

	// Every AQVCharacter overlapping the shape on channel 15, once per overlapping component, in the
	// order the collision world reports them.
	void OverlapCharacters(UWorld* World, const FVector& Centre, const FQuat& Rotation, const FCollisionShape& CollisionShape,
		const AActor* Owner, TArray<AQVCharacter*>& Out)
	{
		TArray<FOverlapResult> Overlaps;
		FCollisionQueryParams Params;
		// Keeps the launcher out of its own overlap result.
		Params.AddIgnoredActor(Owner);
		World->OverlapMultiByChannel(Overlaps, Centre, Rotation, ECC_GameTraceChannel2, CollisionShape, Params);
		for (const FOverlapResult& Overlap : Overlaps)
		{
			if (AQVCharacter* Character = Cast<AQVCharacter>(Overlap.GetActor()))
			{
				Out.Add(Character);
			}
		}
	}

	// The axes of a rotation, worked out once for many vectors; Rotate and Unrotate give exactly what
	// FRotator::RotateVector and UnrotateVector give.
	struct FTurnAxes
	{
		explicit FTurnAxes(const FRotator& Turn)
		{
			if (Turn.Pitch == 0.0 && Turn.Roll == 0.0)
			{
				// A turn about Z alone: the rotation matrix with the pitch and roll terms at sin 0 and
				// cos 1, one sine and cosine instead of three pairs for each of the three axes.
				double S = 0.0;
				double C = 1.0;
				FMath::SinCos(&S, &C, FMath::DegreesToRadians(Turn.Yaw));
				X = FVector(C, S, 0.0);
				Y = FVector(-S, C, 0.0);
				Z = FVector(0.0, 0.0, 1.0);
				return;
			}
			X = Turn.RotateVector(FVector(1.0, 0.0, 0.0));
			Y = Turn.RotateVector(FVector(0.0, 1.0, 0.0));
			Z = Turn.RotateVector(FVector(0.0, 0.0, 1.0));
		}
		FVector Rotate(const FVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
		// The three axes are perpendicular and of unit length, so the dot products undo Rotate
		// without a second set of axes.
		FVector Unrotate(const FVector& V) const { return FVector(X | V, Y | V, Z | V); }
		FVector X, Y, Z;
	};

	// Keeps the order of first discovery, which lets overlapping parts of a sweep be merged
	// without listing anybody twice.
	void AddUniqueAll(TArray<AQVCharacter*>& Set, const TArray<AQVCharacter*>& Items)
	{
		for (AQVCharacter* Item : Items)
		{
			Set.AddUnique(Item);
		}
	}

	int32 EnemyTeamOf(int32 TeamID) { return GetCharacterWorld().GetEnemyTeamOf(TeamID); }

	UWorld* WorldOf(const AActor* Actor) { return Actor ? Actor->GetWorld() : nullptr; }

	// Cuts a list down to Limit random members. A limit below 1 means no limit, and a list already
	// within it keeps its order, so 7 targets with a limit of 3 are shuffled and cut, while 2
	// targets stay untouched.
	void ShuffleAndKeep(TArray<AQVCharacter*>& Targets, int32 Limit)
	{
		if (Limit < 1 || Targets.Num() <= Limit)
		{
			return;
		}
		const int32 Count = Targets.Num();
		for (int32 I = 0; I < Count; ++I)
		{
			// The Min covers a random value of exactly 1: with 5 targets that gives index 5, which
			// is brought back to 4.
			const int32 J = FMath::Min(int32(FMath::FRand() * float(Count)), Count - 1);
			if (I != J)
			{
				Targets.Swap(I, J);
			}
		}
		Targets.SetNum(Limit);
	}

	FVector ForwardOf(const AActor* Actor)
	{
		const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
		return Root ? Root->GetForwardVector() : WorldForward;
	}

	// The effect asset a row names, loaded on first use; null (with one error per path) for a path
	// outside the game's content or an asset of another kind.
	UFXSystemAsset* LoadRowEffect(const FString& Path)
	{
		// A row without an effect is an ordinary case, so it gives null without an error.
		if (Path.IsEmpty())
		{
			return nullptr;
		}
		// The prefix alone is not enough, because a path with two dots could start under /Game/
		// and still climb out of it.
		if (!Path.StartsWith(TEXT("/Game/")) || Path.Contains(TEXT("..")))
		{
			// Static, so it remembers reported paths between calls and a row used on many hits
			// logs its error once.
			static TSet<FString> Reported;
			if (!Reported.Contains(Path))
			{
				Reported.Add(Path);
				UE_LOG(LogTemp, Error, TEXT("Instant damage effect '%s' is outside the game's content; no effect is spawned"), *Path);
			}
			return nullptr;
		}
		// Waits for the asset when it is not in memory yet, so the caller can spawn the effect at
		// once.
		return TSoftObjectPtr<UFXSystemAsset>(FSoftObjectPath(Path)).LoadSynchronous();
	}

	// A free effect at a world location: it lives on a short-lived holder of its own, so it follows
	// nobody.
	void SpawnRowEffect(UWorld* World, UFXSystemAsset* Asset, const FVector& Location, const FVector& Scale)
	{
		if (!World || !Asset)
		{
			return;
		}
		// Seconds until the holder is removed, and with it the component the effect is attached
		// to.
		constexpr float HolderLifeSpan = 5.0f;
		AActor* Holder = World->SpawnActor<AActor>(AActor::StaticClass(), Location, FRotator::ZeroRotator);
		if (!Holder)
		{
			return;
		}
		// The effect needs a component to attach to, so the plain holder gets a root here. The
		// location is set on that root before the effect is spawned at zero offset from it.
		USceneComponent* Root = Cast<USceneComponent>(Holder->CreateComponent(UDefaultSceneRootComponent::StaticClass(), NAME_None));
		Holder->SetRootComponent(Root);
		Root->SetWorldLocationAndRotation(Location, FRotator::ZeroRotator);
		Holder->SetLifeSpan(HolderLifeSpan);
		UQVUtil::SpawnEmitterAttached(Asset, Root, NAME_None, FVector::ZeroVector, FRotator::ZeroRotator, Scale, false,
			EAttachLocation::KeepRelativeOffset, true, EPSCPoolMethod::AutoRelease, true);
	}

	void RememberRangeHit(const TArray<AQVCharacter*>& Targets)
	{
		FQVCombatCounters& Counters = UQVCombatUtil::GetCombatCounters();
		++Counters.RangeHits;
		Counters.RangeHitTargets += Targets.Num();
		// The counts add up over all range hits, but the names are replaced each time and describe
		// the latest hit alone. A null target still gets an empty name, which keeps the list as
		// long as the target list.
		Counters.LastRangeHitTargets.Reset();
		for (const AQVCharacter* Target : Targets)
		{
			Counters.LastRangeHitTargets.Add(Target ? Target->GetName() : FString());
		}
	}
}

// A function-local static handed out by reference: callers increment the one shared instance,
// which is created on first use and is not reset here.
FQVCombatCounters& UQVCombatUtil::GetCombatCounters()
{
	static FQVCombatCounters Counters;
	return Counters;
}

// An actor that is null or has no root yields the world origin, so a caller that must tell the two
// apart has to check the actor first.
FVector UQVCombatUtil::GetRootLocation(const AActor* Actor)
{
	const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
	return Root ? Root->GetComponentLocation() : FVector::ZeroVector;
}

// The radius includes the component's scale. Without a character or capsule it is 0, which makes
// the reach tests treat the character as a point.
float UQVCombatUtil::GetCapsuleRadius(const AQVCharacter* Character)
{
	const UCapsuleComponent* Capsule = Character ? Character->GetCapsuleComponent() : nullptr;
	return Capsule ? Capsule->GetScaledCapsuleRadius() : 0.0f;
}

// ---- Range searches -----------------------------------------------------------------------------

void UQVCombatUtil::GetRangeInCharacters(UWorld* World, const FHitCollision& Shape, int32 TeamID, const FTransform& Transform,
	const AActor* Owner, TArray<AQVCharacter*>& Out)
{
	// Fills Out with the living characters of TeamID that the shape reaches. A shape of type None
	// picks at most one character, an unswept shape is tested in one place, and a swept one at its
	// start, at its end and in a box between them. Out is emptied first, so a null world leaves it
	// empty.
	Out.Reset();
	if (!World)
	{
		return;
	}
	++GetCombatCounters().RangeSearches;

	if (Shape.ShapeType == EHitCollisionShape::None)
	{
		// The owner's own enemy comes first when it stands within reach.
		if (const AQVCharacter* OwnerCharacter = Cast<AQVCharacter>(Owner))
		{
			AQVCharacter* Enemy = OwnerCharacter->GetEnemyPresent();
			// Measured to the enemy's edge: 250 apart with a body radius of 60 gives 190, which is
			// within a shape radius of 200. This path answers without consulting TeamID or looking
			// for somebody nearer.
			if (IsAlive(Enemy)
				&& FlatDistance(GetRootLocation(OwnerCharacter), GetRootLocation(Enemy)) - Enemy->GetBodyRadius() < Shape.Radius)
			{
				Out.Add(Enemy);
				GetCombatCounters().RangeSearchHits += 1;
				return;
			}
		}
		TArray<AQVCharacter*> Team;
		GetCharacterWorld().GetTeamCharacters(World, TeamID, Team);
		AQVCharacter* Nearest = nullptr;
		float BestKey = FLT_MAX;
		for (AQVCharacter* Character : Team)
		{
			if (!IsAlive(Character) || Character == Owner)
			{
				continue;
			}
			const float Key = FlatDistance(Transform.GetTranslation(), GetRootLocation(Character)) - Character->GetBodyRadius();
			// An equal key replaces the earlier one, so of two members at the same distance the
			// later in the team list wins.
			if (Key <= BestKey)
			{
				BestKey = Key;
				Nearest = Character;
			}
		}
		// The nearest member is chosen first and tested against the radius once; if even that one
		// is too far, nobody is within reach.
		if (Nearest && BestKey <= Shape.Radius)
		{
			Out.Add(Nearest);
		}
		GetCombatCounters().RangeSearchHits += Out.Num();
		return;
	}

	// Placed includes the shape's own offset and rotation, while Forward comes from the owner's
	// transform alone.
	const FTransform Placed = ShapePlacement(Shape, Transform);
	const FVector Forward = Transform.GetRotation().RotateVector(WorldForward);

	if (IsNoSweep(Shape.SweepOffset))
	{
		switch (Shape.ShapeType)
		{
		case EHitCollisionShape::Sector:
		{
			TArray<AQVCharacter*> InRadius;
			// The radius overload does the distance test for the sector and leaves the counters
			// alone, so one search is counted once.
			GetRangeInCharacters(World, Shape.Radius, TeamID, Placed, InRadius);
			if (Shape.Angle >= 360.0f)
			{
				Out = MoveTemp(InRadius);
			}
			else
			{
				// Takes the unplaced Transform, since GetInAngleCharacters applies the shape's
				// placement itself.
				Out = GetInAngleCharacters(Transform, Shape, Forward, InRadius);
			}
			break;
		}
		case EHitCollisionShape::Box:
		case EHitCollisionShape::Sphere:
		case EHitCollisionShape::Capsule:
		{
			TArray<AQVCharacter*> Overlapping;
			OverlapCharacters(World, Placed.GetTranslation(), Placed.GetRotation(), UQVConvertUtil::HitCollisionToCollisionShape(Shape), Owner,
				Overlapping);
			for (AQVCharacter* Character : Overlapping)
			{
				// The overlap reports characters of any team, dead ones included, so both tests
				// are needed here.
				if (Character->GetTeamID() == TeamID && IsAlive(Character))
				{
					Out.Add(Character);
				}
			}
			break;
		}
		default: break;
		}
		GetCombatCounters().RangeSearchHits += Out.Num();
		return;
	}

	// A swept shape: every character once, in the order it was first found.
	const FVector Offset = Shape.SweepOffset;
	const float HalfLength = float(Offset.Size()) * 0.5f;
	// The middle of the sweep. A flat offset of 400 units gives a half length of 200 and a point
	// 200 units along it.
	const FVector MidPoint = Placed.GetTranslation() + FlatUnit(Offset) * double(HalfLength);
	TArray<AQVCharacter*> Found;
	switch (Shape.ShapeType)
	{
	case EHitCollisionShape::Sector:
	{
		const FVector PlacedForward = Placed.GetRotation().RotateVector(WorldForward);
		FTransform End = Placed;
		End.SetTranslation(Placed.GetTranslation() + Offset);
		// The sector is tested at both ends of its path; the box further down covers the ground
		// between them.
		for (const FTransform& Placement : {Placed, End})
		{
			TArray<AQVCharacter*> InRadius;
			GetRangeInCharacters(World, Shape.Radius, TeamID, Placement, InRadius);
			if (Shape.Angle < 360.0f)
			{
				InRadius = GetInAngleCharacters(Placement, Shape, PlacedForward, InRadius);
			}
			AddUniqueAll(Found, InRadius);
		}
		const float HalfAngle = FMath::DegreesToRadians(Shape.Angle * 0.5f);
		FVector Centre = MidPoint;
		// Below a half circle the box moves forward to the chord between the two ends of the arc.
		// With an angle of 120 and a radius of 300 the half angle is 60, so the centre moves by
		// 150 and the half width is about 260. From 180 upward the centre stays on the path.
		if (Shape.Angle < 180.0f)
		{
			Centre += Forward * double(Shape.Radius * std::cos(HalfAngle));
		}
		TArray<AQVCharacter*> Overlapping;
		OverlapCharacters(World, Centre, Transform.GetRotation(),
			FCollisionShape::MakeBox(FVector(HalfLength, Shape.Radius * std::sin(HalfAngle), SectorSweepHalfHeight)), Owner, Overlapping);
		AddUniqueAll(Found, Overlapping);
		break;
	}
	case EHitCollisionShape::Sphere:
	{
		const FCollisionShape Sphere = FCollisionShape::MakeSphere(Shape.Radius);
		TArray<AQVCharacter*> Overlapping;
		OverlapCharacters(World, Placed.GetTranslation(), Placed.GetRotation(), Sphere, Owner, Overlapping);
		AddUniqueAll(Found, Overlapping);
		Overlapping.Reset();
		OverlapCharacters(World, Placed.GetTranslation() + Offset, Placed.GetRotation(), Sphere, Owner, Overlapping);
		AddUniqueAll(Found, Overlapping);
		Overlapping.Reset();
		// Joins the two end spheres: half the sweep long, and as wide and high as the sphere's
		// radius to each side.
		OverlapCharacters(World, MidPoint, Transform.GetRotation(), FCollisionShape::MakeBox(FVector(HalfLength, Shape.Radius, Shape.Radius)),
			Owner, Overlapping);
		AddUniqueAll(Found, Overlapping);
		break;
	}
	default:
	{
		// Only spheres and sectors sweep; nothing in the game launches a swept box or capsule.
		if (GetCombatCounters().SweptBoxOrCapsule++ == 0)
		{
			UE_LOG(LogTemp, Warning, TEXT("A swept %s hit shape finds nobody: only spheres and sectors can be swept"),
				Shape.ShapeType == EHitCollisionShape::Box ? TEXT("box") : TEXT("capsule"));
		}
		break;
	}
	}
	for (AQVCharacter* Character : Found)
	{
		// Overlaps were merged without regard to team or life, so the whole merged list is
		// filtered here. Out keeps the order of discovery.
		if (Character && Character->GetTeamID() == TeamID && IsAlive(Character))
		{
			Out.Add(Character);
		}
	}
	GetCombatCounters().RangeSearchHits += Out.Num();
}

// Takes the living members of a team whose edge lies within Radius, by flat distance and with the
// boundary included. At 260 units with a reach radius of 60, a member is just inside a radius of
// 200.
void UQVCombatUtil::GetRangeInCharacters(UWorld* World, float Radius, int32 TeamID, const FTransform& Transform, TArray<AQVCharacter*>& Out)
{
	Out.Reset();
	TArray<AQVCharacter*> Team;
	GetCharacterWorld().GetTeamCharacters(World, TeamID, Team);
	for (AQVCharacter* Character : Team)
	{
		if (IsAlive(Character)
			&& FlatDistance(Transform.GetTranslation(), GetRootLocation(Character)) - ReachRadius(Character) <= Radius)
		{
			Out.Add(Character);
		}
	}
}

// Keeps the candidates that touch a wedge around Direction. Each edge of the wedge becomes a half
// plane through the apex, and the candidate's capsule radius pushes that plane outward, so a body
// that merely overlaps the edge counts. The order of the candidates is kept and null entries are
// dropped unless the angle is a full circle.
TArray<AQVCharacter*> UQVCombatUtil::GetInAngleCharacters(const FTransform& Transform, const FHitCollision& Shape, const FVector& Direction,
	const TArray<AQVCharacter*>& Candidates)
{
	if (Shape.Angle >= 360.0f)
	{
		return Candidates;
	}
	// The apex counts the shape's Location twice: once in the placement, once more on top.
	const FVector Apex = ShapePlacement(Shape, Transform).GetTranslation() + Shape.Location;
	const FVector Edge1 = NormalIfLong(Direction.RotateAngleAxis(double(Shape.Angle) * 0.5, WorldUp));
	const FVector Edge2 = NormalIfLong(Direction.RotateAngleAxis(-double(Shape.Angle) * 0.5, WorldUp));
	// Both cross products are ordered to point into the wedge. For a direction along X and an
	// angle of 90, the edges lie at 45 degrees to either side and the normals are (0.707, -0.707,
	// 0) and (0.707, 0.707, 0).
	const FVector Inner1 = FVector::CrossProduct(Edge1, WorldUp);
	const FVector Inner2 = FVector::CrossProduct(WorldUp, Edge2);
	// Past 180 degrees the two half planes together cover the wedge, while their overlap is too
	// small. At 270 degrees a point straight to the side passes one test and fails the other, yet
	// lies inside.
	const bool bUnion = Shape.Angle > 180.0f;
	TArray<AQVCharacter*> Out;
	for (AQVCharacter* Candidate : Candidates)
	{
		if (!Candidate)
		{
			continue;
		}
		const double Radius = GetCapsuleRadius(Candidate);
		FVector Offset = GetRootLocation(Candidate) - Apex;
		// Height is dropped, so the wedge works like an endless upright column.
		Offset.Z = 0.0;
		// With a 90 degree wedge along X, a candidate at (0, 100) gives -70.7 against this edge: a
		// capsule radius of 80 brings it in, one of 50 does not.
		const bool bIn1 = Radius + FVector::DotProduct(Inner1, Offset) >= 0.0;
		const bool bIn2 = Radius + FVector::DotProduct(Inner2, Offset) >= 0.0;
		if (bUnion ? (bIn1 || bIn2) : (bIn1 && bIn2))
		{
			Out.Add(Candidate);
		}
	}
	return Out;
}

// Returns the members of the fullest of SectorCount equal slices around Centre, among living team
// members inside a ring. Both ring bounds are squared distances and exclusive, so a member exactly
// at Centre is left out even with a minimum of 0.
TArray<AQVCharacter*> UQVCombatUtil::FindTargetList_SectorSearch(UWorld* World, float MinDistSquared, float MaxDistSquared,
	const FVector& Centre, int32 SectorCount, int32 TeamID)
{
	// Scratch kept between searches (nothing here runs a search inside another): a warm search
	// allocates only the list it returns.
	static thread_local TArray<AQVCharacter*> Team;
	static thread_local TArray<AQVCharacter*> Candidates;
	static thread_local TArray<FVector> Directions;
	Team.Reset();
	Candidates.Reset();
	GetCharacterWorld().GetTeamCharacters(World, TeamID, Team);
	for (AQVCharacter* Character : Team)
	{
		if (!IsAlive(Character))
		{
			continue;
		}
		const float DistSquared = FlatDistanceSquared(GetRootLocation(Character), Centre);
		if (DistSquared > MinDistSquared && DistSquared < MaxDistSquared)
		{
			Candidates.Add(Character);
		}
	}
	Team.Reset();
	if (SectorCount <= 1)
	{
		// With one sector or fewer there is nothing to divide and the whole ring is the answer.
		// The caller receives a copy, since the static list is reused by the next search.
		return Candidates;
	}
	const float SectorAngle = 360.0f / float(SectorCount);
	const float HalfAngle = FMath::DegreesToRadians(SectorAngle * 0.5f);
	// A direction lies in a slice when its cosine against the slice's middle reaches this value.
	// Four sectors give slices of 90 degrees, a half angle of 45 and a limit of about 0.707.
	const float MinCosine = std::cos(HalfAngle);
	Directions.Reset();
	for (const AQVCharacter* Candidate : Candidates)
	{
		Directions.Add(FlatUnit(GetRootLocation(Candidate) - Centre));
	}
	// IsInSector(HalfAngle, Direction) with the cosine worked out once. A direction is of unit length
	// (or zero), so its X is the cosine the test compares up to a few units in the last place: only
	// one near the edge needs the exact test.
	const auto InSector = [MinCosine](const FVector& Direction) {
		constexpr double Margin = 1e-6;
		const double Gap = Direction.X - double(MinCosine);
		if (Gap > Margin)
		{
			return true;
		}
		if (Gap < -Margin)
		{
			return false;
		}
		return UQVMathUtil::IsInSector_V2(MinCosine, Direction);
	};
	const auto Turned = [&](int32 K, const FTurnAxes& Turn, int32 Index) {
		return K == 0 ? Directions[Index] : Turn.Rotate(Directions[Index]);
	};
	// The first fullest sector wins; only its members are gathered.
	int32 BestSector = INDEX_NONE;
	int32 BestCount = 0;
	for (int32 K = 0; K < SectorCount; ++K)
	{
		// The candidates are turned instead of the slice, and the test is always made against the
		// X axis. With four sectors, K = 1 turns by 90 degrees and brings a candidate at yaw -90
		// onto X, so rising K walks round toward negative yaw.
		const FTurnAxes Turn(FRotator(0.0, double(SectorAngle) * double(K), 0.0));
		int32 Count = 0;
		for (int32 Index = 0; Index < Directions.Num(); ++Index)
		{
			Count += InSector(Turned(K, Turn, Index)) ? 1 : 0;
		}
		// Strictly greater, so a tie stays with the lowest K. Empty sectors never win and leave
		// BestSector unset.
		if (Count > BestCount)
		{
			BestCount = Count;
			BestSector = K;
		}
	}
	TArray<AQVCharacter*> Best;
	if (BestSector != INDEX_NONE)
	{
		Best.Reserve(BestCount);
		// The same turn and test as in the counting pass, so exactly the BestCount members counted
		// there are gathered.
		const FTurnAxes Turn(FRotator(0.0, double(SectorAngle) * double(BestSector), 0.0));
		for (int32 Index = 0; Index < Directions.Num(); ++Index)
		{
			if (InSector(Turned(BestSector, Turn, Index)))
			{
				Best.Add(Candidates[Index]);
			}
		}
	}
	return Best;
}

// The actor version of the slice search: no distance, team or life test, and null entries are
// dropped first. With fewer than two sectors or two actors the remaining list is returned whole.
TArray<AActor*> UQVCombatUtil::GetBestTarget_SectorSearch(const FVector& Centre, int32 SectorCount, const TArray<AActor*>& Actors)
{
	TArray<AActor*> Copy;
	for (AActor* Actor : Actors)
	{
		if (Actor)
		{
			Copy.Add(Actor);
		}
	}
	if (SectorCount < 2 || Copy.Num() < 2)
	{
		return Copy;
	}
	const float SectorAngle = 360.0f / float(SectorCount);
	const float MinCosine = std::cos(FMath::DegreesToRadians(SectorAngle * 0.5f));
	TArray<AActor*> Best;
	TArray<AActor*> Sector;
	for (int32 K = 0; K < SectorCount; ++K)
	{
		const FTurnAxes Turn(FRotator(0.0, double(SectorAngle) * double(K), 0.0));
		Sector.Reset();
		for (AActor* Actor : Copy)
		{
			const FVector Offset = GetRootLocation(Actor) - Centre;
			// Unrotate turns the offset back by the sector's yaw, so here rising K walks toward
			// positive yaw, the other way round from FindTargetList_SectorSearch. For equally full
			// sectors this decides which one comes first.
			if (UQVMathUtil::IsInSector_V2(MinCosine, K == 0 ? Offset : Turn.Unrotate(Offset)))
			{
				Sector.Add(Actor);
			}
		}
		if (Sector.Num() > Best.Num())
		{
			Best = Sector;
		}
	}
	return Best;
}

// Gathers who a skill may aim at, by the row's target kind, then narrows the list by range.
// Without a row, or with kind None, the caster's present enemy is the one candidate. A null caster
// or an unknown kind gives an empty list.
TArray<AQVCharacter*> UQVCombatUtil::GetSkillTargetList_InRange(const AQVCharacter* Caster, const FSkillRow* Row)
{
	TArray<AQVCharacter*> Candidates;
	if (!Caster)
	{
		return Candidates;
	}
	if (!Row)
	{
		if (AQVCharacter* Enemy = Caster->GetEnemyPresent())
		{
			Candidates.Add(Enemy);
		}
		return Candidates;
	}
	switch (Row->SkillTarget)
	{
	case ESkillTarget::None:
		if (AQVCharacter* Enemy = Caster->GetEnemyPresent())
		{
			Candidates.Add(Enemy);
		}
		break;
	case ESkillTarget::TARGET: GetCharacterWorld().GetTeamCharacters(Caster->GetWorld(), EnemyTeamOf(Caster->GetTeamID()), Candidates); break;
	// Returned at once, as a distance test against the caster itself has no meaning. The cast is
	// needed because the list holds non-const pointers.
	case ESkillTarget::SELF: Candidates.Add(const_cast<AQVCharacter*>(Caster)); return Candidates;
	case ESkillTarget::TEAM: GetCharacterWorld().GetTeamCharacters(Caster->GetWorld(), Caster->GetTeamID(), Candidates); break;
	default: break;
	}
	// A range of practically zero means the row sets no limit; the list then goes back as
	// gathered, without the distance or life test below.
	if (Candidates.IsEmpty() || Row->Range <= 1e-8f)
	{
		return Candidates;
	}
	TArray<AQVCharacter*> Out;
	const FVector From = GetRootLocation(Caster);
	const float CasterRadius = GetCapsuleRadius(Caster);
	for (AQVCharacter* Candidate : Candidates)
	{
		if (!IsAlive(Candidate))
		{
			continue;
		}
		// The range runs from edge to edge. A range of 300 with capsule radii of 40 and 50 allows
		// 390 between the centres, so a candidate 380 away, height included, is in.
		const float Reach = Row->Range + CasterRadius + GetCapsuleRadius(Candidate);
		if (Reach * Reach >= DistanceSquared(From, GetRootLocation(Candidate)))
		{
			Out.Add(Candidate);
		}
	}
	return Out;
}

// Picks the one target around which a hit catches the most. Without bSearchAround it compares the
// given targets with each other, and an empty Targets is filled for the caller as a side effect.
// With bSearchAround it tries the shape in several facings and uses Targets merely to learn the
// team.
AQVCharacter* UQVCombatUtil::GetBestHitTarget(const FHitCollision& Shape, bool bSearchAround, const AQVCharacter* Caster, const FSkillRow* Row,
	TArray<AQVCharacter*>& Targets, int32 SectorCount)
{
	if (!Caster)
	{
		return nullptr;
	}
	int32 TeamID = 0;
	// The first target's team wins. An empty list falls back on the row's kind, and a list whose
	// first entry is null leads to the enemy team.
	if (!Targets.IsEmpty() && Targets[0])
	{
		TeamID = Targets[0]->GetTeamID();
	}
	else if (Targets.IsEmpty() && Row && (Row->SkillTarget == ESkillTarget::SELF || Row->SkillTarget == ESkillTarget::TEAM))
	{
		TeamID = Caster->GetTeamID();
	}
	else
	{
		TeamID = EnemyTeamOf(Caster->GetTeamID());
	}
	const UCharacterStatusComponent* Status = Caster->GetCharacterStatus();
	// The shape's own length comes first, then the row's range, and the caster's attack range only
	// when there is no row.
	const auto ReachOf = [&]() {
		const float MaxLength = Shape.GetMaxLength();
		if (MaxLength != 0.0f)
		{
			return MaxLength;
		}
		return Row ? Row->Range : (Status ? Status->GetAttackRange() : 0.0f);
	};

	if (!bSearchAround)
	{
		if (Targets.IsEmpty())
		{
			Targets = GetSkillTargetList_InRange(Caster, Row);
		}
		if (Targets.IsEmpty())
		{
			return nullptr;
		}
		const float Reach = ReachOf();
		if (Reach == 0.0f)
		{
			return nullptr;
		}
		const float ReachSquared = Reach * Reach;
		AQVCharacter* Best = nullptr;
		// Starts below zero so that the first non-null target is always accepted.
		int32 BestCount = -1;
		for (AQVCharacter* Target : Targets)
		{
			if (!Target)
			{
				continue;
			}
			int32 Count = 0;
			for (const AQVCharacter* Other : Targets)
			{
				// A target counts itself, being at distance 0. For targets at 0, 100 and 200 on a
				// line and a reach of 150 the counts are 2, 3 and 2, so the middle one is chosen.
				Count += Other && DistanceSquared(GetRootLocation(Target), GetRootLocation(Other)) < ReachSquared ? 1 : 0;
			}
			if (Count > BestCount)
			{
				BestCount = Count;
				Best = Target;
			}
		}
		return Best;
	}

	// At least four facings are tried, even for a SectorCount of 0; a count of 6 gives steps of 60
	// degrees.
	const int32 Sectors = SectorCount > FewestAroundSectors ? SectorCount : FewestAroundSectors;
	FVector Origin = GetRootLocation(Caster);
	if (const USkeletalMeshComponent* Mesh = Caster->GetMesh())
	{
		Origin += Mesh->GetRelativeLocation();
	}
	const USceneComponent* Root = Caster->GetRootComponent();
	const FRotator Start = Root ? Root->GetComponentTransform().Rotator() : FRotator::ZeroRotator;
	TArray<AQVCharacter*> Best;
	TArray<AQVCharacter*> Inside;
	for (int32 K = 0; K < Sectors; ++K)
	{
		FRotator Facing = Start;
		Facing.Yaw += double(K) * 360.0 / double(Sectors);
		GetCharacterWorld().GetRangeInCharacters(Caster->GetWorld(), Shape, TeamID, FTransform(Facing, Origin), Caster, Inside);
		// The first facing with the highest count is kept, so the caster's current facing, tried
		// at K = 0, wins a tie.
		if (Inside.Num() > Best.Num())
		{
			Best = Inside;
		}
	}
	// No facing caught anybody, so the slice search looks at everyone within reach of the caster,
	// whatever the shape's form.
	if (Best.IsEmpty())
	{
		const float Reach = Shape.GetMaxLength() > 0.0f ? Shape.GetMaxLength() : ReachOf();
		Best = FindTargetList_SectorSearch(Caster->GetWorld(), 0.0f, Reach * Reach, GetRootLocation(Caster), Sectors, TeamID);
	}
	if (Best.IsEmpty())
	{
		return nullptr;
	}
	// Of the group found, the member nearest its average position is returned. For members at 0,
	// 100 and 500 on a line the average is 200, so the one at 100 is chosen.
	FVector Centroid = FVector::ZeroVector;
	for (const AQVCharacter* Member : Best)
	{
		Centroid += GetRootLocation(Member);
	}
	Centroid /= double(Best.Num());
	AQVCharacter* Nearest = nullptr;
	float NearestDistance = FLT_MAX;
	for (AQVCharacter* Member : Best)
	{
		const float Distance = DistanceSquared(GetRootLocation(Member), Centroid);
		if (!Nearest || Distance < NearestDistance)
		{
			Nearest = Member;
			NearestDistance = Distance;
		}
	}
	return Nearest;
}

// ---- Hit application ----------------------------------------------------------------------------

FVector UQVCombatUtil::GetLandingPoint(const FVector& Origin, const AQVCharacter* Target)
{
	// The point on the target's capsule radius that faces the origin. An origin at (0, 0, 0) and a
	// target at (200, 0, 0) with a radius of 40 give (160, 0, 0); when both coincide, it stays at
	// the target's root.
	const FVector Location = GetRootLocation(Target);
	return Location + NormalIfLong(Origin - Location) * double(GetCapsuleRadius(Target));
}

// Hits whatever the shape covers at the causer's position. The team lists settle which team is
// meant, then a separate range search finds the actual targets. Hit belongs to the caller and is
// rewritten for each target, so afterwards it holds the values of the last one. Causer is
// required, while Character may be null.
void UQVCombatUtil::Apply_HitRange(AActor* Causer, AQVCharacter* Character, FHitParam& Hit, const FHitCollision& Shape, FImpulseData& Impulse)
{
	if (!Causer)
	{
		return;
	}
	UWorld* World = WorldOf(Causer);
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FSkillRow* Row = Tables && Hit.SkillData.SkillID != 0 ? Tables->SkillTable_Find_BySkillID(Hit.SkillData.SkillID, Hit.SkillData.AwakenLevel)
																  : nullptr;
	// A plain attack, with skill id 0 or no row, is treated as aimed at the enemy team.
	const ESkillTarget Kind = Row ? Row->SkillTarget : ESkillTarget::TARGET;
	if (Kind == ESkillTarget::SELF)
	{
		return;
	}
	const int32 AttackerTeam = Hit.AttackerStatus.TeamID;
	TArray<AQVCharacter*> Candidates;
	// These candidates are not the ones hit; the nearest of them supplies the team for the range
	// search, and an empty list ends the hit early.
	GetCharacterWorld().GetTeamCharacters(World, Kind == ESkillTarget::TEAM ? AttackerTeam : EnemyTeamOf(AttackerTeam), Candidates);
	Candidates.RemoveAll([](const AQVCharacter* C) { return C == nullptr; });
	if (Candidates.IsEmpty())
	{
		return;
	}

	// The candidate nearest the causer's edge (unstable: equal keys come in no fixed order).
	if (Candidates.Num() >= 2)
	{
		const FVector From = GetRootLocation(Causer);
		const auto EdgeKey = [&From](const AQVCharacter* C) {
			// Clamped at 0, so candidates already overlapping the causer's position count as
			// equally near.
			return FMath::Max(FlatDistance(From, GetRootLocation(C)) - ReachRadius(C), 0.0f);
		};
		std::sort(Candidates.GetData(), Candidates.GetData() + Candidates.Num(),
			[&EdgeKey](const AQVCharacter* A, const AQVCharacter* B) { return EdgeKey(A) < EdgeKey(B); });
	}
	AQVCharacter* Nearest = Candidates[0];
	AQVCharacter* Primary = Nearest;
	// When the nearest candidate of a skill hit is dead, the character is asked for another
	// target. If it has none the hit is dropped; without a character the dead candidate still
	// supplies the team.
	if (Hit.SkillData.SkillID != 0 && !IsAlive(Nearest) && Character)
	{
		Primary = Character->FindSkillTarget(Hit.SkillData.SkillID, true, true);
	}
	if (!Primary)
	{
		return;
	}
	const int32 TeamID = Primary->GetTeamID();

	FTransform Placement = RootTransform(Causer);
	// Applies when the character itself is the causer: the shape then starts from the mesh's
	// offset and not from the root. A separate causer uses its own root.
	if (Character && Character == Causer)
	{
		if (const USkeletalMeshComponent* Mesh = Character->GetMesh())
		{
			Placement = FTransform(Mesh->GetRelativeLocation()) * Placement;
		}
	}
	TArray<AQVCharacter*> Targets;
	GetCharacterWorld().GetRangeInCharacters(World, Shape, TeamID, Placement, Kind == ESkillTarget::TEAM ? nullptr : Character, Targets);
	if (Targets.IsEmpty())
	{
		return;
	}
	// Landing points and impulses start from the shape's place relative to the causer's root,
	// without the mesh offset used for the search.
	const FVector Origin = ShapePlacement(Shape, RootTransform(Causer)).GetTranslation();

	ShuffleAndKeep(Targets, Hit.HitData.RangeHitTargetNum);

	// Recorded after the cut, so the counters match the targets really hit, and before the hits,
	// so the names are read while the list is still untouched by them.
	RememberRangeHit(Targets);
	for (AQVCharacter* Target : Targets)
	{
		Hit.Location = GetLandingPoint(Origin, Target);
		// Without an impulse, ImpulsVector keeps what the caller put there.
		if (Impulse.UseImpulse)
		{
			Hit.ImpulsVector = GetImpulseVector(Impulse, Origin, Target);
		}
		Target->Hit(Character, Causer, Hit, QVUnitInt());
	}
}

// Hits a single target without a shape. A skill uses the character's chosen skill target and makes
// no distance test; a plain attack uses the present enemy and requires it to be within attack
// range.
void UQVCombatUtil::Apply_HitTarget(AActor* Causer, AQVCharacter* Character, FHitParam& Hit, FImpulseData& Impulse)
{
	if (!Causer || !Character)
	{
		return;
	}
	AQVCharacter* Target = nullptr;
	if (Hit.SkillData.SkillID != 0)
	{
		Target = Character->GetSkillTarget();
		if (!Target)
		{
			return;
		}
	}
	else
	{
		Target = Character->GetEnemyPresent();
		const UCharacterStatusComponent* Status = Character->GetCharacterStatus();
		// Measured flat from root to root, with no radius taken off. Without a status the range is
		// 0, so practically no target passes.
		if (!Target
			|| FlatDistance(GetRootLocation(Character), GetRootLocation(Target)) > (Status ? Status->GetAttackRange() : 0.0f))
		{
			return;
		}
	}
	const FVector From = GetRootLocation(Character);
	if (Impulse.UseImpulse)
	{
		Hit.ImpulsVector = GetImpulseVector(Impulse, From, Target);
	}
	Hit.Location = GetLandingPoint(From, Target);
	++GetCombatCounters().TargetHits;
	Target->Hit(Character, Causer, Hit, QVUnitInt());
}

// Builds the push on a target from two parts: a unit direction times ImpulseStrength, and an
// additive vector read in the frame of the attacker's facing. A null or dead target gets no push.
FVector UQVCombatUtil::GetImpulseVector(const FImpulseData& Impulse, const FVector& Origin, const AQVCharacter* Target)
{
	if (!IsAlive(Target))
	{
		return FVector::ZeroVector;
	}
	const FVector TargetLocation = GetRootLocation(Target);
	FVector Direction = FVector::ZeroVector;
	switch (Impulse.ImpulseDir)
	{
	case EImpulseDirection::NoDirection: break;
	case EImpulseDirection::Radial: Direction = TargetLocation - Origin; break;
	case EImpulseDirection::Side:
	{
		const FVector& Facing = Impulse.ActorFoward;
		// A facing that is already flat and of unit length is used as it is, which spares it the
		// rounding of another normalisation.
		const FVector Flat = Facing.X * Facing.X + Facing.Y * Facing.Y == 1.0 && Facing.Z == 0.0 ? Facing : FlatUnit(Facing);
		if (Flat.IsZero())
		{
			break;
		}
		const FVector Across(TargetLocation.X - Origin.X, TargetLocation.Y - Origin.Y, 0.0);
		const float Along = float(FVector::DotProduct(Flat, Across));
		// Takes away the part along the facing and leaves the sideways part. With a facing of (1,
		// 0, 0) and a target offset of (100, 30, 0) the rest is (0, 30, 0), so the target is
		// pushed to the side it already stands on.
		Direction = Across - Flat * double(Along);
		if (IsNoSweep(Direction))
		{
			// On the line of the attack: a random side.
			Direction = Flat.RotateAngleAxis(int32(FMath::FRand() * 2.0f) == 0 ? -90.0 : 90.0, WorldUp);
		}
		break;
	}
	// Any other kind pushes along the attacker's facing.
	default: Direction = Impulse.ActorFoward; break;
	}
	const double LengthSquared = Direction.SizeSquared();
	// A direction too short to normalise becomes zero, so only the additive part is left and there
	// is no division by a tiny length.
	if (LengthSquared < NormalizeTolerance)
	{
		Direction = FVector::ZeroVector;
	}
	else if (LengthSquared != 1.0)
	{
		Direction = Direction / std::sqrt(LengthSquared);
	}
	const FVector Push = Direction * double(Impulse.ImpulseStrength);
	// Without a facing there is no frame to build, so the additive vector is taken in world axes.
	if (Impulse.ActorFoward.X == 0.0 && Impulse.ActorFoward.Y == 0.0 && Impulse.ActorFoward.Z == 0.0)
	{
		return Push + Impulse.AdditiveImpulseVector;
	}
	// The frame whose X axis is the facing, without roll.
	const FVector XAxis = Impulse.ActorFoward.GetSafeNormal();
	// A facing that is almost vertical is nearly parallel to WorldUp, and their cross product
	// would vanish; another reference axis keeps the frame defined.
	const FVector Up = std::fabs(XAxis.Z) < 0.9999 ? WorldUp : WorldForward;
	const FVector YAxis = FVector::CrossProduct(Up, XAxis).GetSafeNormal();
	const FVector ZAxis = FVector::CrossProduct(XAxis, YAxis);
	const FVector& Add = Impulse.AdditiveImpulseVector;
	// With a facing of (0, 1, 0), YAxis is (-1, 0, 0) and ZAxis is (0, 0, 1), so an additive
	// vector of (100, 0, 50) becomes (0, 100, 50): forward and up as the attacker sees it.
	return Push + XAxis * Add.X + YAxis * Add.Y + ZAxis * Add.Z;
}

void UQVCombatUtil::PlayCameraShake(UWorld* World, UClass* ShakeClass)
{
	// The class is checked before the start, so a null class or one that is not a legacy shake is
	// ignored without an error.
	if (World && ShakeClass && ShakeClass->IsChildOf(ULegacyCameraShake::StaticClass()))
	{
		ULegacyCameraShake::StartLegacyCameraShake(World, ShakeClass, 1.0f);
	}
}

// ---- Instant damage ----------------------------------------------------------------------------

void UQVCombatUtil::Apply_InstanceDamage(AActor* Causer, AQVCharacter* Attacker, AQVCharacter* Target, float DamageWeight, FName RowName,
	int64 BaseAmount)
{
	// Damages one known target directly, with no range search. Nobody damages themselves this way,
	// but a null attacker is let through.
	if (!Target || Attacker == Target)
	{
		return;
	}
	FQVCombatCounters& Counters = GetCombatCounters();
	FHitParam Hit;
	UTableManager* Tables = UTableManager::_Instance.Get();
	// The row supplies hit data, impulse and effect. When it is missing the target is still hit,
	// with a default FHitParam, and the miss is counted.
	if (const FInstanceDamageDTRow* Row = Tables ? Tables->InstanceDamageDataTable_Find(RowName) : nullptr)
	{
		Hit = Row->HitParam;
		if (Causer && Row->ImpulseData_.UseImpulse)
		{
			// Worked on as a copy, because the facing is filled in per call and the table row must
			// stay as it is.
			FImpulseData Impulse = Row->ImpulseData_;
			Impulse.ActorFoward = ForwardOf(Causer);
			Hit.ImpulsVector = GetImpulseVector(Impulse, GetRootLocation(Causer), Target);
		}
		if (Causer && !Row->EffectAsset.IsEmpty())
		{
			if (UFXSystemAsset* Effect = LoadRowEffect(Row->EffectAsset))
			{
				SpawnRowEffect(WorldOf(Causer), Effect, GetRootLocation(Causer), Row->EffectScale);
			}
		}
	}
	else
	{
		++Counters.InstantDamageMissingRows;
	}
	const FVector TargetLocation = GetRootLocation(Target);
	// Without a causer the landing point is placed at the front of the target, as if the hit came
	// from where it looks.
	const FVector Toward = Causer ? GetRootLocation(Causer) - TargetLocation : ForwardOf(Target);
	Hit.Location = TargetLocation + NormalIfLong(Toward) * double(GetCapsuleRadius(Target));
	Hit.AttackerStatus.SetStatus(Attacker);
	// Set after the row's HitParam was copied in, which would otherwise overwrite it.
	Hit.HitData.DamageWeight = DamageWeight;
	++Counters.InstantDamages;
	++Counters.InstantDamageTargets;
	Target->Hit(Attacker, Causer, Hit, QVUnitInt::FromInt64(BaseAmount));
}

// Damages everyone a row's shape reaches at a given transform, with no attacking actor: the
// attacker is known by the status passed in. Unlike Apply_InstanceDamage, a missing row ends the
// call.
void UQVCombatUtil::Apply_InstanceDamage_AutoTarget(UWorld* World, FSimpleStatus Attacker, int32 TeamID, FTransform Transform, float DamageWeight,
	FName RowName, int64 BaseAmount)
{
	FQVCombatCounters& Counters = GetCombatCounters();
	UTableManager* Tables = UTableManager::_Instance.Get();
	const FInstanceDamageDTRow* Row = Tables ? Tables->InstanceDamageDataTable_Find(RowName) : nullptr;
	if (!Row)
	{
		++Counters.InstantDamageMissingRows;
		return;
	}
	FHitParam Hit = Row->HitParam;
	const FImpulseData Impulse = Row->ImpulseData_;
	const FHitCollision Shape = Row->HitCollision;
	// The damage goes with its effect: a row without a loadable effect does nothing.
	UFXSystemAsset* Effect = LoadRowEffect(Row->EffectAsset);
	if (!Effect)
	{
		++Counters.InstantDamageNoEffect;
		return;
	}
	// Spawned before the search, so the effect appears even when nobody is within the shape.
	SpawnRowEffect(World, Effect, Transform.GetTranslation(), Row->EffectScale);

	TArray<AQVCharacter*> Targets;
	GetCharacterWorld().GetRangeInCharacters(World, Shape, TeamID, Transform, nullptr, Targets);
	if (Targets.IsEmpty())
	{
		return;
	}
	const FVector Origin = ShapePlacement(Shape, Transform).GetTranslation();
	ShuffleAndKeep(Targets, Hit.HitData.RangeHitTargetNum);
	Hit.HitData.DamageWeight = DamageWeight;
	Hit.AttackerStatus = Attacker;
	++Counters.InstantDamages;
	// Counted after the cut to the row's target limit, so it adds the number really hit.
	Counters.InstantDamageTargets += Targets.Num();
	const QVUnitInt Base = QVUnitInt::FromInt64(BaseAmount);
	for (AQVCharacter* Target : Targets)
	{
		Hit.Location = GetLandingPoint(Origin, Target);
		// Written on every pass, with zero when there is no impulse, so no vector from the row's
		// own HitParam reaches a target.
		Hit.ImpulsVector = Impulse.UseImpulse ? GetImpulseVector(Impulse, Origin, Target) : FVector::ZeroVector;
		// Attacker and causer are null here; who dealt the damage travels in Hit.AttackerStatus.
		Target->Hit(nullptr, nullptr, Hit, Base);
	}
}
