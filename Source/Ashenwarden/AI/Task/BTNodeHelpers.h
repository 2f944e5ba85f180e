// What the game's tree nodes share: the character a tree drives, flat distances and the AI's random
// fraction.
#pragma once

#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Core/QVConvertUtil.h"
#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/GameFramework.h"

namespace AwBTNodes
{
	// The pawn of the controller running the tree, as a battle character (null otherwise).
	inline AQVCharacter* ControlledCharacter(const UBehaviorTreeComponent& OwnerComp) { return Cast<AQVCharacter>(OwnerComp.GetPawn()); }

	// The distance between two actors in X and Y only.
	inline double HorizontalDistance(const AActor& A, const AActor& B) { return FVector::Dist2D(A.GetActorLocation(), B.GetActorLocation()); }
	inline double HorizontalDistanceSquared(const AActor& A, const AActor& B)
	{
		return FVector::DistSquared2D(A.GetActorLocation(), B.GetActorLocation());
	}

	// A random fraction in [0, 1], both ends included: the low 24 bits of one draw of the C-library
	// stream (FMath::Rand) over 16777215.
	inline float RandomFraction() { return float(FMath::Rand() & 0xFFFFFF) / 16777215.0f; }

	// The name of a character state ("CS_Stand"); empty for a value outside the enumeration.
	inline FString StateName(ECharState State)
	{
		static const bool bKnown = (UQVConvertUtil::RegisterEnum<ECharState>(), true);
		(void)bKnown;
		return UQVConvertUtil::EnumToString(TEXT("ECharState"), int32(State));
	}

	// The plain or the inverted text of a condition node.
	inline FString ConditionText(const UBTDecorator& Node, const TCHAR* Plain, const TCHAR* Inverted)
	{
		return FString(Node.IsInversed() ? Inverted : Plain);
	}
}
