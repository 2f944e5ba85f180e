// AProjectileBase: the base of the projectile actors skills fire.
#pragma once

#include "Engine/Framework/Actor.h"

class AProjectileBase : public AActor
{
	AW_CLASS(AProjectileBase, AActor)
};
