/*
 * Finds a character's nearest living enemy, collects a team's living members and reads a
 * character's id and stats. The first two walk the world's actors anew on each call and keep
 * nothing between calls, while the shape and range searches are passed on to UQVCombatUtil. The
 * free functions at the end accept a null character.
 */
#include "Ashenwarden/Character/QVCharacterWorld.h"

#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCombatUtil.h"
#include "Engine/Framework/World.h"

namespace
{
	bool IsLivingMember(const AQVCharacter* Character, int32 TeamID)
	{
		return Character && Character->IsSpawned() && !Character->IsDead() && Character->GetTeamID() == TeamID;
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
		// Any team but the character's own is hostile here, without asking GetEnemyTeamOf: team 2
		// may pick a target from team 3.
		if (Other == Character || !Other->IsSpawned() || Other->IsDead() || Other->GetTeamID() == Character->GetTeamID())
		{
			continue;
		}
		const double Distance = FVector::DistSquared(Other->GetActorLocation(), Character->GetActorLocation());
		// BestDistance means nothing until Best is set, so the first candidate is taken at any
		// distance. Squared distances order like real ones (25 before 36 for 5 and 6), and on a
		// tie the one met first stays.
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
	// What the caller had in Out is dropped, and a team without living members leaves it empty.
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
	UQVCombatUtil::GetRangeInCharacters(World, Shape, TeamID, Transform, Ignore, Out);
}

void IQVCharacterWorld::GetRangeInCharacters(UWorld* World, float Range, int32 TeamID, const FTransform& Transform, TArray<AQVCharacter*>& Out)
{
	UQVCombatUtil::GetRangeInCharacters(World, Range, TeamID, Transform, Out);
}

int32 GetCharacterCacheUIDOf(const AQVCharacter* Character)
{
	return Character && IsValid(Character) ? Character->CacheUID_ : 0;
}

UObject* GetCharacterAsObject(AQVCharacter* Character)
{
	// The conversion needs the full class, which the header only forward-declares.
	return Character;
}

bool ReadCharacterSimpleStatus(AQVCharacter* Character, FSimpleStatus& Out)
{
	const UCharacterStatusComponent* Status = Character ? Character->GetCharacterStatus() : nullptr;
	if (!Status)
	{
		// Out is left as it was, so its values count only when the result is true.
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
