#include "Ashenwarden/Character/QVCharacterWorld.h"

#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Engine/Framework/World.h"

namespace
{
	bool IsLivingMember(const AQVCharacter* Character, int32 TeamID)
	{
		return Character && Character->IsSpawned() && !Character->IsDead() && Character->GetTeamID() == TeamID;
	}

	// Whether a character's capsule (its effective radius, horizontally) touches a hit shape placed
	// at a transform. Spheres, capsules and sectors reach Radius around their centre (a sector only
	// within Angle / 2 of its forward direction); boxes reach their half extents in their own frame.
	bool ShapeTouches(const FHitCollision& Shape, const FTransform& Transform, const AQVCharacter& Character)
	{
		const FVector Centre = Transform.TransformPosition(Shape.Location);
		const FQuat Rotation = Transform.GetRotation() * Shape.Rotation;
		const FVector Location = Character.GetActorLocation();
		const double Radius = Character.GetEffectiveRadius();
		switch (Shape.ShapeType)
		{
		case EHitCollisionShape::Box:
		{
			const FVector Local = Rotation.UnrotateVector(Location - Centre);
			return FMath::Abs(Local.X) <= Shape.BoxHalfExtent.X + Radius && FMath::Abs(Local.Y) <= Shape.BoxHalfExtent.Y + Radius;
		}
		case EHitCollisionShape::Sphere:
		case EHitCollisionShape::Capsule: return FVector::Dist2D(Location, Centre) - Radius <= Shape.Radius;
		case EHitCollisionShape::Sector:
		{
			FVector Offset = Location - Centre;
			Offset.Z = 0.0;
			if (Offset.Size() - Radius > Shape.Radius)
			{
				return false;
			}
			if (Offset.SizeSquared() < 1e-8)
			{
				return true;
			}
			FVector Forward = Rotation.RotateVector(FVector(1.0, 0.0, 0.0));
			Forward.Z = 0.0;
			const double Cosine = FVector::DotProduct(Forward.GetSafeNormal(), Offset.GetSafeNormal());
			return Cosine >= FMath::Cos(FMath::DegreesToRadians(double(Shape.Angle) * 0.5));
		}
		default: return false;
		}
	}
}

AQVCharacter* IQVCharacterWorld::FindHighPriorityEnemy(AQVCharacter* Character)
{
	if (!Character)
	{
		return nullptr;
	}
	AQVCharacter* Best = nullptr;
	double BestDistance = 0.0;
	for (TActorIterator<AQVCharacter> It(Character->GetWorld()); It; ++It)
	{
		AQVCharacter* Other = *It;
		if (Other == Character || !Other->IsSpawned() || Other->IsDead() || Other->GetTeamID() == Character->GetTeamID())
		{
			continue;
		}
		const double Distance = FVector::DistSquared(Other->GetActorLocation(), Character->GetActorLocation());
		if (!Best || Distance < BestDistance)
		{
			Best = Other;
			BestDistance = Distance;
		}
	}
	return Best;
}

void IQVCharacterWorld::GetTeamCharacters(UWorld* World, int32 TeamID, TArray<AQVCharacter*>& Out)
{
	Out.Reset();
	for (TActorIterator<AQVCharacter> It(World); It; ++It)
	{
		if (IsLivingMember(*It, TeamID))
		{
			Out.Add(*It);
		}
	}
}

void IQVCharacterWorld::GetRangeInCharacters(UWorld* World, const FHitCollision& Shape, int32 TeamID, const FTransform& Transform,
	const AActor* Ignore, TArray<AQVCharacter*>& Out)
{
	TArray<AQVCharacter*> Team;
	GetTeamCharacters(World, TeamID, Team);
	Out.Reset();
	for (AQVCharacter* Character : Team)
	{
		if (Character != Ignore && ShapeTouches(Shape, Transform, *Character))
		{
			Out.Add(Character);
		}
	}
}

void IQVCharacterWorld::GetRangeInCharacters(UWorld* World, float Range, int32 TeamID, const FTransform& Transform, TArray<AQVCharacter*>& Out)
{
	TArray<AQVCharacter*> Team;
	GetTeamCharacters(World, TeamID, Team);
	Out.Reset();
	for (AQVCharacter* Character : Team)
	{
		if (FVector::Dist2D(Character->GetActorLocation(), Transform.GetLocation()) - Character->GetEffectiveRadius() <= Range)
		{
			Out.Add(Character);
		}
	}
}

int32 GetCharacterCacheUIDOf(const AQVCharacter* Character)
{
	return Character && IsValid(Character) ? Character->CacheUID_ : 0;
}

UObject* GetCharacterAsObject(AQVCharacter* Character)
{
	return Character;
}

bool ReadCharacterSimpleStatus(AQVCharacter* Character, FSimpleStatus& Out)
{
	const UCharacterStatusComponent* Status = Character ? Character->GetCharacterStatus() : nullptr;
	if (!Status)
	{
		return false;
	}
	Out.TeamID = Character->GetTeamID();
	Out.CharacterCategory = Character->GetCharacterCategory();
	Out.AttackDamage = Status->GetAttackDamage(false);
	Out.MagicDamage = Status->GetMagicDamage(false);
	Out.CriticalChance = Status->GetCriticalChance(false);
	Out.CriticalPower = Status->GetCriticalDamage();
	Out.FatalChance = Status->GetFatalChance(false);
	Out.FatalPower = Status->GetFatalDamage();
	Out.SuperCriticalChance = Status->GetSuperCriticalChance(false);
	Out.SuperCriticalPower = Status->GetSuperCriticalDamage();
	Out.Accuracy = Status->GetAccuracy();
	Out.MinDamage_P = Status->GetMinDamage_P();
	Out.MaxDamage_P = Status->GetMaxDamage_P();
	Out.PenetrationArmor = Status->GetPenetrationArmor();
	Out.PenetrationMagicResist = Status->GetPenetrationMagicResist();
	Out.Armor = Status->GetArmor();
	Out.MagicResist = Status->GetMagicResist();
	Out.PenetrationDamage = Status->GetPenetrationDamage();
	Out.MagicPenetrationDamage = Status->GetMagicPenetrationDamage();
	Out.ArmorAdd = Status->GetArmorAdd();
	Out.MagicResistAdd = Status->GetMagicResistAdd();
	return true;
}
