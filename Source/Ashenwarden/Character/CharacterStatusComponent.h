// UCharacterStatusComponent: a character's figures in battle, and UQVPlayerStatusComponent, the
// hero's.
//
// For now they hold the least the model reads: the current HP and MP. Every other figure answers
// the neutral value of IQVStatusSource until the characters keep their own stats.
#pragma once

#include "Ashenwarden/Core/QVStatusSource.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/ActorComponent.h"

class UCharacterStatusComponent : public UActorComponent, public IQVStatusSource
{
	AW_CLASS(UCharacterStatusComponent, UActorComponent)

public:
	const FBigInteger& GetCurrentHP() const override { return CurrentHP_; }
	int64 GetCurrentMP() const override { return CurrentMP_; }
	void SetCurrentHP(const FBigInteger& HP) override { CurrentHP_ = HP; }
	void SetCurrentMP(int64 MP) override { CurrentMP_ = MP; }

protected:
	FBigInteger CurrentHP_;
	int64 CurrentMP_ = 0;
};

class UQVPlayerStatusComponent : public UCharacterStatusComponent, public IQVPlayerStatusSource
{
	AW_CLASS(UQVPlayerStatusComponent, UCharacterStatusComponent)
};
