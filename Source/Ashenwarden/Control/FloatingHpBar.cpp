#include "Ashenwarden/Control/FloatingHpBar.h"

#include "Ashenwarden/Character/CharacterStatusComponent.h"

void UFloatingHpBar::BindCharacterStatus(UCharacterStatusComponent* Status)
{
	if (UCharacterStatusComponent* Old = Status_.Get())
	{
		Old->OnSubCurrentHP.Remove(Binding_);
	}
	Binding_.Reset();
	Status_ = Status;
	ShownHits_ = 0;
	ShownRatio_ = Status ? Status->GetHpRatio() : 1.0f;
	if (Status)
	{
		Binding_ = Status->OnSubCurrentHP.AddUObject(this, &UFloatingHpBar::OnSubCurrentHP);
	}
}

void UFloatingHpBar::OnSubCurrentHP(const QVUnitInt& Amount)
{
	const UCharacterStatusComponent* Status = Status_.Get();
	// A health below zero (the world boss between two phase updates) shows as an empty bar.
	ShownRatio_ = Status ? FMath::Clamp(Status->GetHpRatio(), 0.0f, 1.0f) : 0.0f;
	++ShownHits_;
}
