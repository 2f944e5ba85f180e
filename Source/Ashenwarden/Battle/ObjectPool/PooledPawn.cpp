/*
 * Compiles the pooled pawn's template bodies where both of its pool classes are complete.
 */
#include "Ashenwarden/Battle/ObjectPool/PooledPawn.h"

#include "Ashenwarden/Battle/ObjectPool/ObjectPool.h"
#include "Ashenwarden/Battle/ObjectPool/PooledObjectImpl.h"
#include "Ashenwarden/Battle/ObjectPool/SharedObjectPool.h"

template class TPooledObject<APawn, FPooledPawnTraits>;
