// UTeamManager: the companions of the heroes. One pet and up to four souls (one per kind slot) per
// side are spawned beside their hero, swapped or removed when the equipment changes, moved along
// when the player's hero teleports to a stage's start, and pushed apart every frame so that souls,
// heroes and bosses do not stack on each other. Game thread only.
#include "Ashenwarden/Battle/TeamManager.h"

#include <cmath>

#include "Ashenwarden/Battle/ObjectPool/ObjectPool.h"
#include "Ashenwarden/Battle/ObjectPool/PooledCharacter.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVPetCharacter.h"
#include "Ashenwarden/Character/QVSoulCharacter.h"
#include "Ashenwarden/Table/PetsTable.h"
#include "Ashenwarden/Table/SoulsInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Framework/World.h"
#include "Engine/Navigation/NavigationSystem.h"
#include "Engine/Physics/PrimitiveComponent.h"

DEFINE_LOG_CATEGORY_STATIC(LogQVCompanions, Log, All);

namespace
{
	// Souls start this far above the navigation point, before their capsule lift is added; pets
	// use a lift of 0.
	constexpr float SoulSpawnLift = 50.0f;
	constexpr float TeleportLift = 30.0f;
	// World units a pushed character moves per second.
	constexpr float PushSpeed = 200.0f;

	// Characters that are not APooledCharacter fail the cast and are left as they are.
	void SendBack(AQVCharacter* Character)
	{
		if (APooledCharacter* Pooled = Cast<APooledCharacter>(static_cast<UObject*>(Character)))
		{
			Pooled->ReturnToPool();
		}
	}

	// A uniformly random point of the disc of the radius around the origin, at the origin's height
	// (the engine's stream).
	FVector RandomPointInDisc(const FVector& Origin, float Radius)
	{
		// The square root spreads the points evenly over the area. With radius 100, a draw of 0.25
		// gives distance 50, and the disc within 50 holds just a quarter of the area; without the
		// root, points would crowd the centre.
		const double Distance = double(Radius) * std::sqrt(double(FMath::FRand()));
		const double Angle = 2.0 * DOUBLE_PI * double(FMath::FRand());
		return Origin + FVector(Distance * std::cos(Angle), Distance * std::sin(Angle), 0.0);
	}

	// Out is written only on success, so callers must test the result before reading it. A null
	// navigation system counts as a miss, which makes each try fail in a level without one.
	bool ProjectToNavigation(UNavigationSystemV1* Navigation, const FVector& Point, FVector& Out)
	{
		FNavLocation Projected;
		if (!Navigation || !Navigation->ProjectPointToNavigation(Point, Projected, FVector::ZeroVector))
		{
			return false;
		}
		Out = Projected.Location;
		return true;
	}

	// Horizontal unit vector: from (0, 0, 0) to (3, 4, 50) it gives (0.6, 0.8, 0). Points that
	// nearly coincide in XY return their tiny difference unnormalised, so callers must not count
	// on length 1.
	FVector FlatDirection(const FVector& From, const FVector& To)
	{
		FVector Direction = To - From;
		Direction.Z = 0.0;
		return Direction.SizeSquared() > 1e-8 ? Direction.GetSafeNormal() : Direction;
	}

	// The capsule's half height times its world scale Z, plus 5 (single precision); 5 without one.
	float CapsuleLift(const AQVCharacter& Character)
	{
		const UCapsuleComponent* Capsule = Character.GetCapsuleComponent();
		// A half height of 88 at scale 1.5 gives 132, and the method returns 137. Added to a
		// ground point, this keeps the capsule's lower end 5 above the ground when the actor's
		// location is the capsule's centre.
		const float HalfHeight = Capsule ? Capsule->GetUnscaledCapsuleHalfHeight() * float(Capsule->GetComponentScale().Z) : 0.0f;
		return HalfHeight + 5.0f;
	}

	// A pool that names no character class of the kind hands out the kind's native class.
	template <typename TKind>
	void EnsurePoolClass(UCharacterPool* Pool)
	{
		// IsChildOf also accepts the kind's own class, so a pool already set to it or to a
		// subclass keeps its template. This has to run before CreateCharacter, which draws from
		// the pool.
		if (Pool && (!Pool->TemplateClass || !Pool->TemplateClass->IsChildOf(TKind::StaticClass())))
		{
			Pool->InitializeObjectPoolWithNewTemplateClass(TKind::StaticClass(), 1);
		}
	}
}

// ---- Spawn place --------------------------------------------------------------------------------

FTransform UTeamManager::CompanionSpawnTransform(const AQVCharacter& Owner, float ProjectedLift) const
{
	const bool bRoot = Owner.GetRootComponent() != nullptr;
	const FVector Origin = bRoot ? Owner.GetActorLocation() : FVector::ZeroVector;
	// This starting value is also the fallback: if no try reaches the navigation, the companion
	// gets its owner's own place, rotation and scale. An owner without a root component is treated
	// as standing at the origin.
	FTransform Transform = bRoot ? FTransform(Owner.GetActorRotation(), Origin, Owner.GetActorScale3D()) : FTransform::Identity;
	UWorld* World = GetWorld();
	UNavigationSystemV1* Navigation = World ? UNavigationSystemV1::GetCurrent(World) : nullptr;
	for (int32 Try = 0; Try < SpawnPointTries; ++Try)
	{
		FVector Projected;
		if (!ProjectToNavigation(Navigation, RandomPointInDisc(Origin, float(SpawnPointRadius)), Projected))
		{
			continue;
		}
		// The lift goes only onto a projected point, never onto the fallback. The facing below
		// ignores height, so raising the point does not tilt the companion.
		Projected.Z += double(ProjectedLift);
		Transform.SetLocation(Projected);
		// The companion faces its owner.
		Transform.SetRotation(FQuat(FlatDirection(Projected, Origin).ToOrientationRotator()));
		break;
	}
	return Transform;
}

// ---- The pet ------------------------------------------------------------------------------------

AQVCharacter* UTeamManager::PetSpawn(int32 TeamID, int32 PetID)
{
	AQVCharacter* Owner = GetPlayerCharacter(TeamID);
	if (!Owner)
	{
		return nullptr;
	}
	TWeakObjectPtr<AQVCharacter>* Slot = TeamID == 1 ? &Pet_ : (TeamID == 2 ? &OpponentPet_ : nullptr);
	if (AQVCharacter* Current = Slot ? Slot->Get() : nullptr)
	{
		if (Current->GetCharacterID() == PetID)
		{
			return Current;
		}
		// The slot is emptied before the pet goes back, so nothing that runs inside ReturnToPool
		// can still reach the leaving pet through Pet_Get.
		Slot->Reset();
		SendBack(Current);
	}
	// Tested only after the swap above: id 0 means no pet, and returning earlier would leave the
	// old one standing. For the same reason an id without a table row also ends with the old pet
	// gone.
	if (PetID == 0)
	{
		return nullptr;
	}
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FPetInfoRow* Row = Tables ? Tables->PetInfo_Find(PetID) : nullptr;
	if (!Row || Row->PetID == 0)
	{
		UE_LOG(LogQVCompanions, Warning, TEXT("Pet %d has no pet-table row; team %d goes without a pet"), PetID, TeamID);
		return nullptr;
	}
	// The pet's capsule can only be measured once the pet exists, so it is created at the unlifted
	// point and moved up afterwards.
	FTransform Transform = CompanionSpawnTransform(*Owner, 0.0f);
	if (AQVSpawnObject* SpawnObject = GetSpawnObject())
	{
		EnsurePoolClass<AQVPetCharacter>(SpawnObject->GetPetsPool());
	}
	// The new pet is not written into Slot here; filing it is left to CreateCharacter.
	AQVCharacter* Pet = CreateCharacter(TeamID, ECharacterCategory::Pet, Row->PetID, 1.0f, Transform);
	if (!Pet)
	{
		return nullptr;
	}
	FVector Location = Transform.GetLocation();
	// With a half height of 40 at scale 1, the pet ends up 45 above the chosen point.
	Location.Z += double(CapsuleLift(*Pet));
	Transform.SetLocation(Location);
	// The place and facing; the companion keeps the size its character row gave it.
	Pet->SetActorLocationAndRotation(Transform.GetLocation(), Transform.Rotator(), false, nullptr, ETeleportType::None);
	UE_LOG(LogQVCompanions, Log, TEXT("Team %d: pet %d out at (%.0f, %.0f, %.0f)"), TeamID, Row->PetID, Location.X, Location.Y, Location.Z);
	return Pet;
}

// Side is used directly as the team id. The result is dropped, since a null answer is normal here:
// it also follows from removing the pet with id 0.
void UTeamManager::PetEquipChanged(int32 Side, int32 PetID)
{
	PetSpawn(Side, PetID);
}

AQVCharacter* UTeamManager::Pet_Get(int32 TeamID) const
{
	// Every id other than 1 reads the opponent's slot. A pet that has been destroyed reads null.
	return TeamID == 1 ? Pet_.Get() : OpponentPet_.Get();
}

// Returns false, with the companion unmoved, when there is no navigation or every drawn point
// misses it.
bool UTeamManager::TeleportCompanion(AQVCharacter& Companion, const FTransform& SpawnCenterTr)
{
	UWorld* World = GetWorld();
	UNavigationSystemV1* Navigation = World ? UNavigationSystemV1::GetCurrent(World) : nullptr;
	const FVector Center = SpawnCenterTr.GetLocation();
	for (int32 Try = 0; Try < SpawnPointTries; ++Try)
	{
		const FVector Point = RandomPointInDisc(Center, float(SpawnPointRadius));
		FVector Projected;
		// The projection only decides; the companion goes to the drawn point.
		if (ProjectToNavigation(Navigation, Point, Projected))
		{
			// The drawn point has the centre's height, so the result does not follow the projected
			// ground: a centre at Z 100 over navigation at Z 90 puts the companion at 130. It
			// takes the centre's rotation instead of turning towards the hero.
			Companion.TeleportTo(Point + FVector(0.0, 0.0, double(TeleportLift)), SpawnCenterTr.Rotator(), false, false);
			return true;
		}
	}
	return false;
}

void UTeamManager::Pet_TeleportStage(const FTransform& SpawnCenterTr)
{
	if (AQVCharacter* Pet = Pet_.Get())
	{
		TeleportCompanion(*Pet, SpawnCenterTr);
	}
}

// ---- Souls --------------------------------------------------------------------------------------

int32 UTeamManager::GetSoulKind(const AQVCharacter* Soul)
{
	// A soul character knows its own slot; any other class has it worked out from its character
	// id. Null gives 0, which is outside the slots 1 to 4.
	if (const AQVSoulCharacter* Kind = Cast<AQVSoulCharacter>(Soul))
	{
		return Kind->GetKind();
	}
	return Soul ? AQVSoulCharacter::KindOfSoulID(Soul->GetCharacterID()) : 0;
}

AQVCharacter* UTeamManager::Soul_Spawn(int32 TeamID, int32 SoulID)
{
	// Team 0 is refused first because the map choice below treats every id except 1 as the
	// opponent.
	if (TeamID == 0)
	{
		return nullptr;
	}
	AQVCharacter* Owner = GetPlayerCharacter(TeamID);
	if (!Owner)
	{
		return nullptr;
	}
	// By the slot formula, 2103 gives (2103 - 2000) / 100 = 1 in whole numbers and 2215 gives 2,
	// so two souls of the same hundred replace each other.
	const int32 Kind = AQVSoulCharacter::KindOfSoulID(SoulID);
	TMap<int32, TWeakObjectPtr<AQVCharacter>>& Souls = TeamID == 1 ? Souls_ : OpponentSouls_;
	if (const TWeakObjectPtr<AQVCharacter>* Held = Souls.Find(Kind))
	{
		AQVCharacter* Current = Held->Get();
		if (Current && Current->GetCharacterID() == SoulID)
		{
			return Current;
		}
		// Reached for a different soul and also for an entry whose soul was destroyed, which
		// clears the stale entry. Held points into the map and must not be read after this
		// removal.
		Soul_Unspawn(TeamID, Kind);
	}
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FSoulInfoRow* Row = Tables ? Tables->SoulsInfo_Find(SoulID) : nullptr;
	if (!Row || Row->CharacterID == 0)
	{
		UE_LOG(LogQVCompanions, Warning, TEXT("Soul %d has no soul-table row; slot %d of team %d stays empty"), SoulID, Kind, TeamID);
		return nullptr;
	}
	// On a projected point the soul is raised twice: with a half height of 40 at scale 1 it ends
	// 50 + 45 = 95 above the navigation. At the owner's fallback place only the 45 is added.
	FTransform Transform = CompanionSpawnTransform(*Owner, SoulSpawnLift);
	if (AQVSpawnObject* SpawnObject = GetSpawnObject())
	{
		EnsurePoolClass<AQVSoulCharacter>(SpawnObject->GetSoulPool());
	}
	AQVCharacter* Soul = CreateCharacter(TeamID, ECharacterCategory::Soul, Row->CharacterID, 1.0f, Transform);
	if (!Soul)
	{
		return nullptr;
	}
	FVector Location = Transform.GetLocation();
	Location.Z += double(CapsuleLift(*Soul));
	Transform.SetLocation(Location);
	// The place and facing; the companion keeps the size its character row gave it.
	Soul->SetActorLocationAndRotation(Transform.GetLocation(), Transform.Rotator(), false, nullptr, ETeleportType::None);
	UE_LOG(LogQVCompanions, Log, TEXT("Team %d: soul %d out in slot %d at (%.0f, %.0f, %.0f)"), TeamID, Row->CharacterID, Kind, Location.X,
		Location.Y, Location.Z);
	return Soul;
}

void UTeamManager::Soul_Unspawn(int32 TeamID, int32 Kind)
{
	TMap<int32, TWeakObjectPtr<AQVCharacter>>& Souls = TeamID == 1 ? Souls_ : OpponentSouls_;
	const TWeakObjectPtr<AQVCharacter>* Held = Souls.Find(Kind);
	if (!Held)
	{
		return;
	}
	// The pointer is taken out before Remove, because Held refers to the entry being removed. An
	// entry whose soul is already gone is still dropped, with nothing to send back.
	AQVCharacter* Soul = Held->Get();
	Souls.Remove(Kind);
	if (Soul)
	{
		SendBack(Soul);
	}
}

AQVCharacter* UTeamManager::Soul_Get(int32 TeamID, int32 Kind) const
{
	const TWeakObjectPtr<AQVCharacter>* Soul = (TeamID == 1 ? Souls_ : OpponentSouls_).Find(Kind);
	return Soul ? Soul->Get() : nullptr;
}

void UTeamManager::Soul_TeleportStage(const FTransform& SpawnCenterTr)
{
	// Only the player's side is moved. Each soul draws its own points, so one may find a place
	// while another stays behind.
	for (int32 Kind = 1; Kind <= 4; ++Kind)
	{
		if (AQVCharacter* Soul = Soul_Get(1, Kind))
		{
			TeleportCompanion(*Soul, SpawnCenterTr);
		}
	}
}

// ---- Push-apart ---------------------------------------------------------------------------------

void UTeamManager::Souls_Push_Tick(float DeltaSeconds)
{
	// The player's souls stand once in the list.
	TArray<AQVCharacter*>& List = PushList_;
	// Reset keeps the allocated room, so refilling the list each frame normally allocates nothing.
	List.Reset();
	for (const TMap<int32, TWeakObjectPtr<AQVCharacter>>* Souls : {&Souls_, &OpponentSouls_})
	{
		for (const auto& Entry : *Souls)
		{
			if (AQVCharacter* Soul = Entry.Value.Get())
			{
				List.Add(Soul);
			}
		}
	}
	if (AQVCharacter* Hero = PlayerCharacter_.Get())
	{
		List.Add(Hero);
	}
	for (const TArray<TWeakObjectPtr<AQVCharacter>>* Others : {&OpponentPlayers_, &Bosses_})
	{
		for (const TWeakObjectPtr<AQVCharacter>& Entry : *Others)
		{
			if (AQVCharacter* Character = Entry.Get())
			{
				List.Add(Character);
			}
		}
	}
	Soul_Push_Tick(List, DeltaSeconds);
	// Emptied at once so that no raw pointer outlives the frame; a character may be destroyed
	// before the next one.
	List.Reset();
}

void UTeamManager::Soul_Push_Tick(const TArray<AQVCharacter*>& Characters, float DeltaSeconds)
{
	// At 60 frames a second the step is about 3.3 units. It does not depend on how deep the
	// overlap is, and it applies per pair, so a character overlapped by two others is moved twice.
	const float Step = DeltaSeconds * PushSpeed;
	for (AQVCharacter* A : Characters)
	{
		if (!A)
		{
			continue;
		}
		// Both loops run over the whole list, so each pair is met twice with the roles swapped,
		// and both sides move unless a rule below exempts one.
		for (AQVCharacter* B : Characters)
		{
			if (!B || B == A)
			{
				continue;
			}
			// Souls never push a hero; bosses are never pushed.
			if (A->GetCharacterCategory() == ECharacterCategory::Soul && B->GetCharacterCategory() == ECharacterCategory::Player)
			{
				continue;
			}
			const float RadiusA = A->GetPushRadius();
			const float RadiusB = B->GetPushRadius();
			// Only the pushed role is skipped: as A, a boss still pushes the others away.
			if (B->IsBoss())
			{
				continue;
			}
			// Locations are read afresh for each pair, so moves made earlier in this step already
			// count and the list's order affects the result.
			const FVector LocationA = A->GetActorLocation();
			const FVector LocationB = B->GetActorLocation();
			// Radii 50 and 80 give 4000, so pushing stops at a distance of about 63, not at the
			// sum of 130.
			if (FVector::DistSquared2D(LocationA, LocationB) >= double(RadiusA * RadiusB))
			{
				continue;
			}
			const FVector Direction = FlatDirection(LocationA, LocationB);
			B->SetActorLocation(LocationB + Direction * double(Step), false, nullptr, ETeleportType::None);
		}
	}
}
