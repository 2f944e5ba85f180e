/*
 * Makes a soul hit with its hero's figures by asking the hero's status anew on each call.
 * OnInitCharacterStatus takes the hero from the soul, which has looked it up in InitCharacter
 * before calling the core. A hero that appears or changes later is not picked up until the status
 * is set up again.
 */
#include "Ashenwarden/Character/SoulStatusComponent.h"

#include "Ashenwarden/Character/QVSoulCharacter.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

void USoulStatusComponent::OnInitCharacterStatus()
{
	// Without this a failed cast would leave the hero of an earlier setup in place.
	PlayerCharacter.Reset();
	IQVCharacterHost* Host = GetHost();
	if (const AQVSoulCharacter* Soul = Host ? Cast<AQVSoulCharacter>(Host->GetQVCharacter()) : nullptr)
	{
		PlayerCharacter = Soul->GetOwnerCharacter();
	}
}

const UCharacterStatusComponent* USoulStatusComponent::OwnerStatus() const
{
	// The weak pointer is resolved on each call, so a departed hero gives null, not a dangling
	// pointer.
	const AQVCharacter* Hero = PlayerCharacter.Get();
	return Hero ? Hero->GetCharacterStatus() : nullptr;
}

QVUnitInt USoulStatusComponent::GetAttackPower() const
{
	const UCharacterStatusComponent* Hero = OwnerStatus();
	if (!Hero)
	{
		return UQVPlayerDataManager::DmgIntType_Zero;
	}
	return Hero->GetAttackPower() * GetBasicStatFloat(EBasicStatFloat::ATTACK_POWER_RATE);
}

QVUnitInt USoulStatusComponent::GetMagicPower() const
{
	const UCharacterStatusComponent* Hero = OwnerStatus();
	if (!Hero)
	{
		return UQVPlayerDataManager::DmgIntType_Zero;
	}
	// Only the rate comes from this component: a hero's 800 at a rate of 0.5 gives 400.
	return Hero->GetMagicPower() * GetBasicStatFloat(EBasicStatFloat::MAGIC_POWER_RATE);
}

int64 USoulStatusComponent::GetAccuracy() const
{
	const UCharacterStatusComponent* Hero = OwnerStatus();
	return Hero ? Hero->GetAccuracy() : Super::GetAccuracy();
}

double USoulStatusComponent::GetCriticalDamage() const
{
	const UCharacterStatusComponent* Hero = OwnerStatus();
	return Hero ? Hero->GetCriticalDamage() : Super::GetCriticalDamage();
}

double USoulStatusComponent::GetCriticalChance(bool bDefaultStat) const
{
	const UCharacterStatusComponent* Hero = OwnerStatus();
	// The caller's bDefaultStat is passed on unchanged on both paths.
	return Hero ? Hero->GetCriticalChance(bDefaultStat) : Super::GetCriticalChance(bDefaultStat);
}

double USoulStatusComponent::GetFatalDamage() const
{
	const UCharacterStatusComponent* Hero = OwnerStatus();
	return Hero ? Hero->GetFatalDamage() : Super::GetFatalDamage();
}

double USoulStatusComponent::GetFatalChance(bool bDefaultStat) const
{
	const UCharacterStatusComponent* Hero = OwnerStatus();
	return Hero ? Hero->GetFatalChance(bDefaultStat) : Super::GetFatalChance(bDefaultStat);
}
