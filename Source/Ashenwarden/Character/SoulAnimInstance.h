// USoulAnimInstance: the native base of the souls' animation classes. A soul shows only two poses:
// moving while it is in CS_Move, standing in every other state (patrol moves included).
#pragma once

#include "Ashenwarden/Character/QVCharacterAnimInstance.h"

class USoulAnimInstance : public UQVCharacterAnimInstance
{
	AW_CLASS(USoulAnimInstance, UQVCharacterAnimInstance)

public:
	void NativeUpdateAnimation(float DeltaSeconds) override;
	void OnInitAnimValues() override;
};
