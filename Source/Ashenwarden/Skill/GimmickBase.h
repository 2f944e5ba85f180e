// AGimmickBase: the base of the gimmick actors skills leave in the world (traps, zones).
#pragma once

#include "Engine/Framework/Actor.h"

class AGimmickBase : public AActor
{
	AW_CLASS(AGimmickBase, AActor)
};
