// Helpers of the number tests: conversions between the game's big integers and GMP, which serves as
// the independent oracle, and random operands.
#pragma once

#include <gmpxx.h>

#include <random>
#include <string>
#include <vector>

#include "Ashenwarden/Core/BigInteger.h"

namespace NumberOracle
{
	// -1, 0 or 1 of a comparison result.
	inline int Sign3(int C)
	{
		return (C > 0) - (C < 0);
	}

	// The exact value of a big integer, read from its blocks and sign (not from its text).
	inline mpz_class ToMpz(const FBigInteger& V)
	{
		const FBigUnsigned& M = V.getMagnitude();
		std::vector<uint32> Blocks;
		for (int32 I = 0; I < M.NumBlocks(); ++I)
		{
			Blocks.push_back(M.GetBlock(I));
		}
		mpz_class R;
		if (!Blocks.empty())
		{
			mpz_import(R.get_mpz_t(), Blocks.size(), -1, sizeof(uint32), 0, 0, Blocks.data());
		}
		if (V.getSign() < 0)
		{
			R = -R;
		}
		return R;
	}

	inline mpz_class ToMpz(const FBigUnsigned& M)
	{
		FBigInteger V;
		V.Mag_ = M;
		V.Sign_ = M.isZero() ? 0 : 1;
		return ToMpz(V);
	}

	// A big integer with the value of Z, built from its blocks (not from text).
	inline FBigInteger FromMpz(const mpz_class& Z)
	{
		FBigInteger R;
		const mpz_class A = abs(Z);
		size_t Count = 0;
		std::vector<uint32> Blocks((mpz_sizeinbase(A.get_mpz_t(), 2) + 31) / 32 + 1);
		mpz_export(Blocks.data(), &Count, -1, sizeof(uint32), 0, 0, A.get_mpz_t());
		R.Mag_.SetBlocks(Blocks.data(), int32(Count));
		R.Sign_ = sgn(Z);
		return R;
	}

	// Random operands: decimal digit counts from MinDigits to MaxDigits, both signs, with a share of
	// values made of runs of all-ones and all-zero words, which stress carries and quotient estimates.
	class FRandomOperands
	{
	public:
		explicit FRandomOperands(uint64 Seed) : Rng(Seed) {}

		mpz_class Next(int32 MinDigits = 1, int32 MaxDigits = 200, bool bAllowNegative = true)
		{
			mpz_class Z;
			const int32 Kind = int32(Rng() % 8);
			const int32 Digits = MinDigits + int32(Rng() % uint64(MaxDigits - MinDigits + 1));
			if (Kind == 0)
			{
				// Words of extreme patterns.
				const int32 Words = 1 + Digits / 19;
				for (int32 I = 0; I < Words; ++I)
				{
					static const uint64 Patterns[] = {0ull, ~0ull, 1ull, 0x8000000000000000ull, 0xFFFFFFFF00000000ull, 0x00000000FFFFFFFFull};
					const uint64 W = (Rng() % 3 == 0) ? Rng() : Patterns[Rng() % 6];
					Z <<= 64;
					Z += mpz_class(std::to_string(W));
				}
				if (Z == 0)
				{
					Z = 1;
				}
			}
			else if (Kind == 1)
			{
				// Near a power of two or of ten.
				mpz_class P;
				if (Rng() % 2)
				{
					mpz_ui_pow_ui(P.get_mpz_t(), 2, unsigned(1 + Rng() % 660));
				}
				else
				{
					mpz_ui_pow_ui(P.get_mpz_t(), 10, unsigned(1 + Rng() % 199));
				}
				Z = P + mpz_class(int(Rng() % 5) - 2);
			}
			else
			{
				std::string Text;
				Text.push_back(char('1' + Rng() % 9));
				for (int32 I = 1; I < Digits; ++I)
				{
					Text.push_back(char('0' + Rng() % 10));
				}
				Z = mpz_class(Text);
			}
			if (bAllowNegative && (Rng() & 1))
			{
				Z = -Z;
			}
			return Z;
		}

		uint64 Raw() { return Rng(); }
		double Uniform(double Lo, double Hi) { return std::uniform_real_distribution<double>(Lo, Hi)(Rng); }

	private:
		std::mt19937_64 Rng;
	};
}
