// Word-level kernels of the big integers: arrays of 64-bit words, least significant first.
// Internal to the number types; nothing outside Core/BigUnsigned.cpp and Core/BigInteger.cpp uses them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>


namespace BigLimb
{
	using u64 = std::uint64_t;
	using u128 = unsigned __int128;

	// Word addition and subtraction with a carry (borrow) bit. Written without the carry intrinsics,
	// whose out-parameter GCC keeps in memory and so puts a store and a load in the carry chain.
	inline u64 AddCarry(u64 A, u64 B, unsigned char& Carry)
	{
		const u128 S = u128(A) + B + Carry;
		Carry = (unsigned char)(S >> 64);
		return u64(S);
	}

	inline u64 SubBorrow(u64 A, u64 B, unsigned char& Borrow)
	{
		const u128 D = u128(A) - B - Borrow;
		Borrow = (unsigned char)((D >> 64) & 1);
		return u64(D);
	}

	// R = A + B over N words; returns the carry. R may be A or B.
	inline u64 AddN(u64* R, const u64* A, const u64* B, int N)
	{
#if defined(__x86_64__) && defined(__GNUC__)
		// One carry chain through adc, two words a step; lea and dec leave the carry flag alone.
		u64 C = 0;
		long Index = 0;
		if (N & 1)
		{
			const u64 V = A[0];
			const u64 W = V + B[0];
			C = W < V;
			R[0] = W;
			Index = 1;
		}
		long Pairs = N >> 1;
		if (Pairs == 0)
		{
			return C;
		}
		u64 T0;
		u64 T1;
		__asm__(
			"negq %[c]\n"
			"1:\n\t"
			"movq (%[a],%[i],8), %[t0]\n\t"
			"movq 8(%[a],%[i],8), %[t1]\n\t"
			"adcq (%[b],%[i],8), %[t0]\n\t"
			"adcq 8(%[b],%[i],8), %[t1]\n\t"
			"movq %[t0], (%[r],%[i],8)\n\t"
			"movq %[t1], 8(%[r],%[i],8)\n\t"
			"leaq 2(%[i]), %[i]\n\t"
			"decq %[n]\n\t"
			"jnz 1b\n\t"
			"setc %b[c]\n\t"
			"movzbl %b[c], %k[c]"
			: [t0] "=&r"(T0), [t1] "=&r"(T1), [i] "+&r"(Index), [n] "+&r"(Pairs), [c] "+&q"(C)
			: [a] "r"(A), [b] "r"(B), [r] "r"(R)
			: "cc", "memory");
		return C;
#else
		unsigned char C = 0;
		for (int I = 0; I < N; ++I)
		{
			R[I] = AddCarry(A[I], B[I], C);
		}
		return C;
#endif
	}

	// R = A + B over N >= 1 words; returns the carry and sets Top to the last word written (which
	// then needs no load). R may be A or B.
	inline u64 AddNTop(u64* R, const u64* A, const u64* B, int N, u64& Top)
	{
#if defined(__x86_64__) && defined(__GNUC__)
		// The words below a multiple of four first (one carry chain through adc), then four words
		// a step; lea, dec and mov leave the carry flag alone.
		u64 C = 0;
		long Index = 0;
		const int Head = N & 3;
		u64 T0;
		u64 T1;
		u64 T2;
		u64 T3;
		if (Head == 1)
		{
			const u64 V = A[0];
			const u64 W = V + B[0];
			C = W < V;
			R[0] = W;
			Top = W;
			Index = 1;
		}
		else if (Head >= 2)
		{
			if (Head == 2)
			{
				__asm__(
					"movq (%[a]), %[t0]\n\t"
					"movq 8(%[a]), %[t1]\n\t"
					"addq (%[b]), %[t0]\n\t"
					"adcq 8(%[b]), %[t1]\n\t"
					"movq %[t0], (%[r])\n\t"
					"movq %[t1], 8(%[r])\n\t"
					"setc %b[c]\n\t"
					"movzbl %b[c], %k[c]"
					: [t0] "=&r"(T0), [t1] "=&r"(T1), [c] "+&q"(C)
					: [a] "r"(A), [b] "r"(B), [r] "r"(R)
					: "cc", "memory");
				Top = T1;
			}
			else
			{
				__asm__(
					"movq (%[a]), %[t0]\n\t"
					"movq 8(%[a]), %[t1]\n\t"
					"movq 16(%[a]), %[t2]\n\t"
					"addq (%[b]), %[t0]\n\t"
					"adcq 8(%[b]), %[t1]\n\t"
					"adcq 16(%[b]), %[t2]\n\t"
					"movq %[t0], (%[r])\n\t"
					"movq %[t1], 8(%[r])\n\t"
					"movq %[t2], 16(%[r])\n\t"
					"setc %b[c]\n\t"
					"movzbl %b[c], %k[c]"
					: [t0] "=&r"(T0), [t1] "=&r"(T1), [t2] "=&r"(T2), [c] "+&q"(C)
					: [a] "r"(A), [b] "r"(B), [r] "r"(R)
					: "cc", "memory");
				Top = T2;
			}
			Index = Head;
		}
		long Quads = N >> 2;
		if (Quads == 0)
		{
			return C;
		}
		__asm__(
			"negq %[c]\n"
			"1:\n\t"
			"movq (%[a],%[i],8), %[t0]\n\t"
			"movq 8(%[a],%[i],8), %[t1]\n\t"
			"movq 16(%[a],%[i],8), %[t2]\n\t"
			"movq 24(%[a],%[i],8), %[t3]\n\t"
			"adcq (%[b],%[i],8), %[t0]\n\t"
			"adcq 8(%[b],%[i],8), %[t1]\n\t"
			"adcq 16(%[b],%[i],8), %[t2]\n\t"
			"adcq 24(%[b],%[i],8), %[t3]\n\t"
			"movq %[t0], (%[r],%[i],8)\n\t"
			"movq %[t1], 8(%[r],%[i],8)\n\t"
			"movq %[t2], 16(%[r],%[i],8)\n\t"
			"movq %[t3], 24(%[r],%[i],8)\n\t"
			"leaq 4(%[i]), %[i]\n\t"
			"decq %[n]\n\t"
			"jnz 1b\n\t"
			"setc %b[c]\n\t"
			"movzbl %b[c], %k[c]"
			: [t0] "=&r"(T0), [t1] "=&r"(T1), [t2] "=&r"(T2), [t3] "=&r"(T3), [i] "+&r"(Index), [n] "+&r"(Quads),
			  [c] "+&q"(C)
			: [a] "r"(A), [b] "r"(B), [r] "r"(R)
			: "cc", "memory");
		Top = T3;
		return C;
#else
		unsigned char C = 0;
		for (int I = 0; I < N; ++I)
		{
			R[I] = AddCarry(A[I], B[I], C);
		}
		Top = R[N - 1];
		return C;
#endif
	}

	// R = A + C over N words; returns the carry. R may be A.
	inline u64 Add1(u64* R, const u64* A, int N, u64 C)
	{
		int I = 0;
		for (; I < N && C; ++I)
		{
			const u64 S = A[I] + C;
			C = S < C;
			R[I] = S;
		}
		if (R != A)
		{
			for (; I < N; ++I)
			{
				R[I] = A[I];
			}
		}
		return C;
	}

	// R = A - B over N words; returns the borrow. R may be A or B.
	inline u64 SubN(u64* R, const u64* A, const u64* B, int N)
	{
#if defined(__x86_64__) && defined(__GNUC__)
		// One carry chain through sbb, two words a step; lea and dec leave the carry flag alone.
		u64 C = 0;
		long Index = 0;
		if (N & 1)
		{
			const u64 V = A[0];
			const u64 W = V - B[0];
			C = V < B[0];
			R[0] = W;
			Index = 1;
		}
		long Pairs = N >> 1;
		if (Pairs == 0)
		{
			return C;
		}
		u64 T0;
		u64 T1;
		__asm__(
			"negq %[c]\n"
			"1:\n\t"
			"movq (%[a],%[i],8), %[t0]\n\t"
			"movq 8(%[a],%[i],8), %[t1]\n\t"
			"sbbq (%[b],%[i],8), %[t0]\n\t"
			"sbbq 8(%[b],%[i],8), %[t1]\n\t"
			"movq %[t0], (%[r],%[i],8)\n\t"
			"movq %[t1], 8(%[r],%[i],8)\n\t"
			"leaq 2(%[i]), %[i]\n\t"
			"decq %[n]\n\t"
			"jnz 1b\n\t"
			"setc %b[c]\n\t"
			"movzbl %b[c], %k[c]"
			: [t0] "=&r"(T0), [t1] "=&r"(T1), [i] "+&r"(Index), [n] "+&r"(Pairs), [c] "+&q"(C)
			: [a] "r"(A), [b] "r"(B), [r] "r"(R)
			: "cc", "memory");
		return C;
#else
		unsigned char C = 0;
		for (int I = 0; I < N; ++I)
		{
			R[I] = SubBorrow(A[I], B[I], C);
		}
		return C;
#endif
	}

	// R = A - C over N words; returns the borrow. R may be A.
	inline u64 Sub1(u64* R, const u64* A, int N, u64 C)
	{
		int I = 0;
		for (; I < N && C; ++I)
		{
			const u64 V = A[I];
			R[I] = V - C;
			C = V < C;
		}
		if (R != A)
		{
			for (; I < N; ++I)
			{
				R[I] = A[I];
			}
		}
		return C;
	}

	// R = A * B (one word); returns the high word. R may be A.
	inline u64 Mul1(u64* R, const u64* A, int N, u64 B)
	{
		u64 Carry = 0;
		for (int I = 0; I < N; ++I)
		{
			const u128 P = u128(A[I]) * B + Carry;
			R[I] = u64(P);
			Carry = u64(P >> 64);
		}
		return Carry;
	}

	// R += A * B (one word) over N words; returns the high word.
	inline u64 AddMul1(u64* R, const u64* A, int N, u64 B)
	{
		u64 Carry = 0;
		for (int I = 0; I < N; ++I)
		{
			const u128 P = u128(A[I]) * B + R[I] + Carry;
			R[I] = u64(P);
			Carry = u64(P >> 64);
		}
		return Carry;
	}

	// R -= A * B (one word) over N words; returns the word still to subtract above R[N-1].
	inline u64 SubMul1(u64* R, const u64* A, int N, u64 B)
	{
		u64 Carry = 0;
		for (int I = 0; I < N; ++I)
		{
			const u128 P = u128(A[I]) * B + Carry;
			const u64 Lo = u64(P);
			const u64 V = R[I];
			R[I] = V - Lo;
			Carry = u64(P >> 64) + (V < Lo);
		}
		return Carry;
	}

	// R[0..N-1] += A * (B0 + B1 x 2^64); R[N] and R[N+1] receive the top two words (they are not
	// read). Two rows at a time halve the loads and stores of R.
	inline void AddMul2(u64* R, const u64* A, int N, u64 B0, u64 B1)
	{
		u64 C0 = 0;
		u64 C1 = 0;
		for (int I = 0; I < N; ++I)
		{
			const u64 AI = A[I];
			const u128 T0 = u128(AI) * B0 + R[I] + C0;
			R[I] = u64(T0);
			const u128 T1 = u128(AI) * B1 + u64(T0 >> 64) + C1;
			C0 = u64(T1);
			C1 = u64(T1 >> 64);
		}
		R[N] = C0;
		R[N + 1] = C1;
	}

	// R (NA + NB words) = A * B; R overlaps neither operand. NA >= NB >= 1.
	inline void MulBasecase(u64* R, const u64* A, int NA, const u64* B, int NB)
	{
		R[NA] = Mul1(R, A, NA, B[0]);
		int J = 1;
		for (; J + 1 < NB; J += 2)
		{
			AddMul2(R + J, A, NA, B[J], B[J + 1]);
		}
		if (J < NB)
		{
			R[NA + J] = AddMul1(R + J, A, NA, B[J]);
		}
	}

	// R (2N words) = A * A; R does not overlap A.
	inline void SqrBasecase(u64* R, const u64* A, int N)
	{
		if (N == 1)
		{
			const u128 P = u128(A[0]) * A[0];
			R[0] = u64(P);
			R[1] = u64(P >> 64);
			return;
		}
		// Cross products once, doubled, then the squares of the words added in.
		R[0] = 0;
		R[N] = Mul1(R + 1, A + 1, N - 1, A[0]);
		for (int I = 1; I < N - 1; ++I)
		{
			R[N + I] = AddMul1(R + 2 * I + 1, A + I + 1, N - I - 1, A[I]);
		}
		R[2 * N - 1] = 0;
		// Double.
		u64 Top = 0;
		for (int I = 1; I < 2 * N; ++I)
		{
			const u64 V = R[I];
			R[I] = (V << 1) | Top;
			Top = V >> 63;
		}
		unsigned char C = 0;
		for (int I = 0; I < N; ++I)
		{
			const u128 P = u128(A[I]) * A[I];
			R[2 * I] = AddCarry(R[2 * I], u64(P), C);
			R[2 * I + 1] = AddCarry(R[2 * I + 1], u64(P >> 64), C);
		}
	}

	inline int CountLeadingZeros(u64 V)
	{
		return V ? __builtin_clzll(V) : 64;
	}

	// The reciprocal of a normalised divisor D (top bit set): floor((2^128 - 1) / D) - 2^64.
	inline u64 Reciprocal(u64 D)
	{
		const u128 Num = ~u128(0) - (u128(D) << 64);
		return u64(Num / D);
	}

	// (NH, NL) / D with NH < D, D normalised, Inv its reciprocal: the quotient, and the remainder in R.
	inline u64 DivPreinv(u64 NH, u64 NL, u64 D, u64 Inv, u64& R)
	{
		u128 Q = u128(NH) * Inv;
		Q += (u128(NH + 1) << 64) | NL;
		u64 Q1 = u64(Q >> 64);
		const u64 Q0 = u64(Q);
		u64 Rem = NL - Q1 * D;
		if (Rem > Q0)
		{
			--Q1;
			Rem += D;
		}
		if (Rem >= D)
		{
			++Q1;
			Rem -= D;
		}
		R = Rem;
		return Q1;
	}

	// Q = A / D (one word, not zero) over N words; returns the remainder. Q may be A.
	inline u64 DivRem1(u64* Q, const u64* A, int N, u64 D)
	{
		const int Shift = CountLeadingZeros(D);
		const u64 DN = D << Shift;
		const u64 Inv = Reciprocal(DN);
		u64 R = 0;
		if (Shift == 0)
		{
			for (int I = N - 1; I >= 0; --I)
			{
				Q[I] = DivPreinv(R, A[I], DN, Inv, R);
			}
			return R;
		}
		// Shift the dividend on the fly.
		u64 Hi = A[N - 1];
		R = Hi >> (64 - Shift);
		for (int I = N - 1; I >= 0; --I)
		{
			const u64 Lo = I > 0 ? A[I - 1] : 0;
			const u64 W = (Hi << Shift) | (Lo >> (64 - Shift));
			Q[I] = DivPreinv(R, W, DN, Inv, R);
			Hi = Lo;
		}
		return R >> Shift;
	}

	// Long division. U (NU words, with NU >= ND) becomes the remainder (ND words, rest zeroed),
	// Q (NU - ND + 1 words) the quotient. V has ND >= 2 words with a non-zero top word.
	// Scratch needs NU + 1 + ND words.
	inline void DivRem(u64* Q, u64* U, int NU, const u64* V, int ND, u64* Scratch)
	{
		const int Shift = CountLeadingZeros(V[ND - 1]);
		u64* UN = Scratch;           // NU + 1 words
		u64* VN = Scratch + NU + 1;  // ND words
		if (Shift)
		{
			for (int I = ND - 1; I > 0; --I)
			{
				VN[I] = (V[I] << Shift) | (V[I - 1] >> (64 - Shift));
			}
			VN[0] = V[0] << Shift;
			UN[NU] = U[NU - 1] >> (64 - Shift);
			for (int I = NU - 1; I > 0; --I)
			{
				UN[I] = (U[I] << Shift) | (U[I - 1] >> (64 - Shift));
			}
			UN[0] = U[0] << Shift;
		}
		else
		{
			std::memcpy(VN, V, sizeof(u64) * ND);
			std::memcpy(UN, U, sizeof(u64) * NU);
			UN[NU] = 0;
		}
		const u64 D1 = VN[ND - 1];
		const u64 D0 = VN[ND - 2];
		const u64 Inv = Reciprocal(D1);
		for (int J = NU - ND; J >= 0; --J)
		{
			const u64 N2 = UN[J + ND];
			const u64 N1 = UN[J + ND - 1];
			const u64 N0 = UN[J + ND - 2];
			u64 QHat;
			u64 RHat;
			bool RHatOverflow = false;
			if (N2 >= D1)
			{
				// N2 == D1: the estimate is the largest word.
				QHat = ~u64(0);
				const u64 S = N1 + D1;
				RHatOverflow = S < N1;
				RHat = S;
			}
			else
			{
				QHat = DivPreinv(N2, N1, D1, Inv, RHat);
			}
			while (!RHatOverflow)
			{
				const u128 P = u128(QHat) * D0;
				if (P <= ((u128(RHat) << 64) | N0))
				{
					break;
				}
				--QHat;
				const u64 S = RHat + D1;
				RHatOverflow = S < RHat;
				RHat = S;
			}
			const u64 Borrow = SubMul1(UN + J, VN, ND, QHat);
			const u64 Top = UN[J + ND];
			UN[J + ND] = Top - Borrow;
			if (Top < Borrow)
			{
				--QHat;
				const u64 C = AddN(UN + J, UN + J, VN, ND);
				UN[J + ND] += C;
			}
			Q[J] = QHat;
		}
		// Unnormalise the remainder.
		if (Shift)
		{
			for (int I = 0; I < ND - 1; ++I)
			{
				U[I] = (UN[I] >> Shift) | (UN[I + 1] << (64 - Shift));
			}
			U[ND - 1] = UN[ND - 1] >> Shift;
		}
		else
		{
			std::memcpy(U, UN, sizeof(u64) * ND);
		}
		for (int I = ND; I < NU; ++I)
		{
			U[I] = 0;
		}
	}

	// Compare two arrays of N words: -1, 0 or 1.
	inline int CmpN(const u64* A, const u64* B, int N)
	{
		for (int I = N - 1; I >= 0; --I)
		{
			if (A[I] != B[I])
			{
				return A[I] < B[I] ? -1 : 1;
			}
		}
		return 0;
	}
}
