// UFloatingHpBar: the health bar floating over a battle character (the widget of its health-bar
// widget component). Bound to a status component it follows that component's damage event and shows
// the health ratio after each hit; it lets go of the component when bound anew or to nothing.
#pragma once

#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"
#include "Engine/UMG/UserWidget.h"

class QVUnitInt;

class UFloatingHpBar : public UUserWidget
{
	AW_CLASS(UFloatingHpBar, UUserWidget)

public:
	void BindCharacterStatus(UCharacterStatusComponent* Status);
	UCharacterStatusComponent* GetBoundStatus() const { return Status_.Get(); }
	// The health ratio shown (0 to 1), and the hits shown since the binding.
	float GetShownRatio() const { return ShownRatio_; }
	int32 GetShownHits() const { return ShownHits_; }

private:
	void OnSubCurrentHP(const QVUnitInt& Amount);

	TWeakObjectPtr<UCharacterStatusComponent> Status_;
	FDelegateHandle Binding_;
	float ShownRatio_ = 1.0f;
	int32 ShownHits_ = 0;
};
