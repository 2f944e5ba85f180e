// An actor shared by the collision tests: its root is one shape component of the test's choosing.
#pragma once

#include "Engine/Framework/Actor.h"

class APhysicsTestActor : public AActor
{
	AW_CLASS(APhysicsTestActor, AActor)

public:
	template <typename T>
	T* MakeRoot()
	{
		T* Shape = CreateDefaultSubobject<T>(FName(TEXT("Shape")));
		SetRootComponent(Shape);
		return Shape;
	}
};
