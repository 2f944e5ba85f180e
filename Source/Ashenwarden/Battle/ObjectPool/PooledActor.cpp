/*
 * Instantiates TPooledObject for actors once, here; the extern declaration in PooledActor.h keeps
 * other files from repeating it.
 */
#include "Ashenwarden/Battle/ObjectPool/PooledActor.h"

#include "Ashenwarden/Battle/ObjectPool/ObjectPool.h"
#include "Ashenwarden/Battle/ObjectPool/PooledObjectImpl.h"
#include "Ashenwarden/Battle/ObjectPool/SharedObjectPool.h"

template class TPooledObject<AActor, FPooledActorTraits>;

APooledActor::APooledActor()
{
	bForceReCycle = false;
	InitialLifeSpan = 0.0f;
}
