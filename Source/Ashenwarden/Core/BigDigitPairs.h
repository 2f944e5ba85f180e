// The decimal digits of 0 .. 99 two at a time, for the number types' text writers: the digits of V
// are Pairs[2 * V] and Pairs[2 * V + 1]. Internal to the number types.
#pragma once

struct FDigitPairs
{
	char Pairs[200];
	constexpr FDigitPairs() : Pairs()
	{
		for (int I = 0; I < 100; ++I)
		{
			Pairs[2 * I] = char('0' + I / 10);
			Pairs[2 * I + 1] = char('0' + I % 10);
		}
	}
};

inline constexpr FDigitPairs GDigitPairs;
