/*
 * Provides the character instantiation of TPooledObject that PooledCharacter.h declares extern.
 */
#include "Ashenwarden/Battle/ObjectPool/PooledCharacter.h"

#include "Ashenwarden/Battle/ObjectPool/ObjectPool.h"
#include "Ashenwarden/Battle/ObjectPool/PooledObjectImpl.h"

template class TPooledObject<ACharacter, FPooledCharacterTraits>;
