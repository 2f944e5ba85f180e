// AGimmickBase: the base of the gimmick pawns skills leave in the world (traps, zones). A gimmick
// is taken from the shared pawn pool through the projectile manager.
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PooledPawn.h"

class AGimmickBase : public APooledPawn
{
	AW_CLASS(AGimmickBase, APooledPawn)
};
