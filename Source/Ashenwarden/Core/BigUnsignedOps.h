// Magnitude addition and subtraction, inline for the signed type's hot paths. Internal to
// Core/BigUnsigned.cpp and Core/BigInteger.cpp.
#pragma once

#include <utility>

#include "Ashenwarden/Core/BigLimbMath.h"
#include "Ashenwarden/Core/BigUnsigned.h"

struct FBigUnsignedOps
{
	using u64 = BigLimb::u64;

	// R = A + B (any of them the same object).
	static inline void Add(FBigUnsigned& R, const FBigUnsigned& A, const FBigUnsigned& B)
	{
		const FBigUnsigned* L = &A;
		const FBigUnsigned* S = &B;
		if (L->Blocks < S->Blocks)
		{
			std::swap(L, S);
		}
		const int32 NL = L->NumWords();
		const int32 NS = S->NumWords();
		// Room for the carry word too, so that the sum needs no second check. The rare cases go
		// to a function of their own, which keeps this path free of calls (and of saved registers).
		if (NS == 0 || NL + 1 > R.CapacityWords)
		{
			AddRare(R, *L, *S);
			return;
		}
		u64* RW = R.WordData();
		const u64* LW = L->Words();
		const u64* SW = S->Words();
		// The top word of the sum stays in a register (no load of what was just stored).
		u64 Top;
		u64 C = BigLimb::AddNTop(RW, LW, SW, NS, Top);
		for (int32 I = NS; I < NL; ++I)
		{
			Top = LW[I] + C;
			C = Top < C;
			RW[I] = Top;
		}
		if (C)
		{
			RW[NL] = 1;
			R.Blocks = 2 * NL + 1;
			return;
		}
		if (Top == 0)
		{
			// Only an operand with zero blocks on top gets here.
			R.SetWordsNormalized(NL);
			return;
		}
		R.Blocks = 2 * NL - ((Top >> 32) == 0 ? 1 : 0);
	}

	// R = A - B for A >= B. With fewer blocks in A than in B nothing is computed (a destination that
	// is also an operand becomes 0); any other A < B gives 0.
	static inline void Subtract(FBigUnsigned& R, const FBigUnsigned& A, const FBigUnsigned& B)
	{
		if (A.Blocks < B.Blocks)
		{
			if (&R == &A || &R == &B)
			{
				R.Blocks = 0;
			}
			return;
		}
		const int32 NA = A.NumWords();
		const int32 NB = B.NumWords();
		// As for the sum, the rare cases apart keep this path free of calls.
		if (NB == 0 || NA > R.CapacityWords)
		{
			SubtractRare(R, A, B);
			return;
		}
		u64* RW = R.WordData();
		const u64* AW = A.Words();
		const u64* BW = B.Words();
		u64 Borrow = BigLimb::SubN(RW, AW, BW, NB);
		int32 I = NB;
		for (; I < NA && Borrow; ++I)
		{
			const u64 V = AW[I];
			RW[I] = V - 1;
			Borrow = V == 0;
		}
		if (Borrow)
		{
			R.Blocks = 0;
			return;
		}
		if (RW != AW)
		{
			for (; I < NA; ++I)
			{
				RW[I] = AW[I];
			}
		}
		R.SetWordsNormalized(NA);
	}

	// R = A x B (any of them the same object).
	static inline void Multiply(FBigUnsigned& R, const FBigUnsigned& A, const FBigUnsigned& B)
	{
		const int32 NA = A.NumWords();
		const int32 NB = B.NumWords();
		if (NA == 0 || NB == 0)
		{
			R.Blocks = 0;
			return;
		}
		if (&R == &A || &R == &B || NA + NB > R.CapacityWords)
		{
			R.MultiplyGeneral(A, B);
			return;
		}
		if ((NA | NB) == 1)
		{
			// Two words of 64 bits, the most common product.
			const BigLimb::u128 P = BigLimb::u128(A.Words()[0]) * B.Words()[0];
			u64* RW = R.WordData();
			RW[0] = u64(P);
			RW[1] = u64(P >> 64);
			R.SetWordsNormalized(2);
			return;
		}
		if (NB == 1)
		{
			MultiplyByWord(R, A, B.Words()[0]);
			return;
		}
		if (NA == 1)
		{
			MultiplyByWord(R, B, A.Words()[0]);
			return;
		}
		MultiplyInto(R, A, B);
	}

private:
	// Add with an empty shorter operand S, or a destination without room for the sum.
	[[gnu::noinline]] static void AddRare(FBigUnsigned& R, const FBigUnsigned& L, const FBigUnsigned& S)
	{
		if (S.Blocks == 0)
		{
			if (&R != &L)
			{
				R = L;
			}
			return;
		}
		R.Reserve(L.NumWords() + 1, R.NumWords());
		Add(R, L, S);
	}
	// Subtract with an empty B, or a destination without room for the difference.
	[[gnu::noinline]] static void SubtractRare(FBigUnsigned& R, const FBigUnsigned& A, const FBigUnsigned& B)
	{
		if (B.Blocks == 0)
		{
			if (&R != &A)
			{
				R = A;
			}
			return;
		}
		R.Reserve(A.NumWords(), R.NumWords());
		Subtract(R, A, B);
	}
	// R = A x W into a destination apart from A with room for the product.
	[[gnu::noinline]] static void MultiplyByWord(FBigUnsigned& R, const FBigUnsigned& A, u64 W);
	// R = A x B (two words or more each) into a destination apart from the operands with room for
	// the product.
	[[gnu::noinline]] static void MultiplyInto(FBigUnsigned& R, const FBigUnsigned& A, const FBigUnsigned& B);
};
