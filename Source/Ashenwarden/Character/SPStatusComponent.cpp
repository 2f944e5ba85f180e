/*
 * Ties a shadow's status to its hero and answers the damage figures from the hero's status at the
 * time of each call. OnInitCharacterStatus fetches the hero from the shadow, so the shadow must
 * know its hero by then. The getters all go through OwnerStatus and store nothing, so a change to
 * the hero shows at the next read.
 */
#include "Ashenwarden/Character/SPStatusComponent.h"

#include "Ashenwarden/Character/QVSPCharacter.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

void USPStatusComponent::OnInitCharacterStatus()
{
	// Cleared first, so a repeated setup with no host or another kind of character leaves no old
	// hero behind.
	PlayerCharacter.Reset();
	IQVCharacterHost* Host = GetHost();
	if (const AQVSPCharacter* Shadow = Host ? Cast<AQVSPCharacter>(Host->GetQVCharacter()) : nullptr)
	{
		PlayerCharacter = Shadow->GetOwnerCharacter();
	}
}

const UCharacterStatusComponent* USPStatusComponent::OwnerStatus() const
{
	const AQVCharacter* Hero = PlayerCharacter.Get();
	// Null both when the hero is gone and when it has no status; callers treat the two alike.
	return Hero ? Hero->GetCharacterStatus() : nullptr;
}

QVUnitInt USPStatusComponent::GetAttackPower() const
{
	const UCharacterStatusComponent* Hero = OwnerStatus();
	if (!Hero)
	{
		return UQVPlayerDataManager::DmgIntType_Zero;
	}
	// The rate is the shadow's own: a hero's 2000 at a rate of 0.25 gives 500.
	return Hero->GetAttackPower() * GetBasicStatFloat(EBasicStatFloat::ATTACK_POWER_RATE);
}

QVUnitInt USPStatusComponent::GetMagicPower() const
{
	const UCharacterStatusComponent* Hero = OwnerStatus();
	if (!Hero)
	{
		return UQVPlayerDataManager::DmgIntType_Zero;
	}
	return Hero->GetMagicPower() * GetBasicStatFloat(EBasicStatFloat::MAGIC_POWER_RATE);
}

int64 USPStatusComponent::GetAccuracy() const
{
	const UCharacterStatusComponent* Hero = OwnerStatus();
	return Hero ? Hero->GetAccuracy() : Super::GetAccuracy();
}

double USPStatusComponent::GetCriticalDamage() const
{
	const UCharacterStatusComponent* Hero = OwnerStatus();
	return Hero ? Hero->GetCriticalDamage() : Super::GetCriticalDamage();
}

double USPStatusComponent::GetCriticalChance(bool bDefaultStat) const
{
	const UCharacterStatusComponent* Hero = OwnerStatus();
	return Hero ? Hero->GetCriticalChance(bDefaultStat) : Super::GetCriticalChance(bDefaultStat);
}

double USPStatusComponent::GetFatalDamage() const
{
	const UCharacterStatusComponent* Hero = OwnerStatus();
	return Hero ? Hero->GetFatalDamage() : Super::GetFatalDamage();
}

double USPStatusComponent::GetFatalChance(bool bDefaultStat) const
{
	const UCharacterStatusComponent* Hero = OwnerStatus();
	return Hero ? Hero->GetFatalChance(bDefaultStat) : Super::GetFatalChance(bDefaultStat);
}
