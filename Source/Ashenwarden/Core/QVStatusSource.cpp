/*
 * Hands out one shared zero by reference, built on first use.
 */
#include "Ashenwarden/Core/QVStatusSource.h"

const FBigInteger& IQVStatusSource::NeutralZero()
{
	static const FBigInteger Zero;
	return Zero;
}
