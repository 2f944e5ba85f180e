// Word-level kernels of the big integers: arrays of 64-bit words, least significant first.
// Internal to the number types; nothing outside Core/BigUnsigned.cpp and Core/BigInteger.cpp uses them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>


// The x86-64 kernels in GCC inline assembly (baseline instructions only); every one has a portable
// form beside it, which a build with AW_BIGLIMB_PORTABLE defined uses everywhere.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(AW_BIGLIMB_PORTABLE)
#define AW_BIGLIMB_X86_ASM 1
#else
#define AW_BIGLIMB_X86_ASM 0
#endif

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
#if AW_BIGLIMB_X86_ASM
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
#if AW_BIGLIMB_X86_ASM
		// One carry chain through adc, four words a pass. A length that is not a multiple of four
		// enters the first pass at its last N mod 4 words, so that no words are handled apart;
		// the index starts below zero to match. lea, dec, mov and jmp leave the carry flag alone,
		// and every branch into the chain comes with the carry flag clear.
		u64 T0 = u64(N & 3);
		u64 T1;
		long Index = T0 == 0 ? 0 : long(T0) - 4;
		long Passes = (N + 3) >> 2;
		__asm__(
			"testq %[t0], %[t0]\n\t"
			"jz 10f\n\t"
			"cmpq $2, %[t0]\n\t"
			"je 12f\n\t"
			"ja 13f\n\t"
			"clc\n\t"
			"jmp 11f\n"
			"10:\n\t"
			"movq (%[a],%[i],8), %[t0]\n\t"
			"adcq (%[b],%[i],8), %[t0]\n\t"
			"movq %[t0], (%[r],%[i],8)\n"
			"13:\n\t"
			"movq 8(%[a],%[i],8), %[t1]\n\t"
			"adcq 8(%[b],%[i],8), %[t1]\n\t"
			"movq %[t1], 8(%[r],%[i],8)\n"
			"12:\n\t"
			"movq 16(%[a],%[i],8), %[t0]\n\t"
			"adcq 16(%[b],%[i],8), %[t0]\n\t"
			"movq %[t0], 16(%[r],%[i],8)\n"
			"11:\n\t"
			"movq 24(%[a],%[i],8), %[t1]\n\t"
			"adcq 24(%[b],%[i],8), %[t1]\n\t"
			"movq %[t1], 24(%[r],%[i],8)\n\t"
			"leaq 4(%[i]), %[i]\n\t"
			"decq %[n]\n\t"
			"jnz 10b\n\t"
			"setc %b[t0]\n\t"
			"movzbl %b[t0], %k[t0]"
			: [t0] "+&r"(T0), [t1] "=&r"(T1), [i] "+&r"(Index), [n] "+&r"(Passes)
			: [a] "r"(A), [b] "r"(B), [r] "r"(R)
			: "cc", "memory");
		Top = T1;
		return T0;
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
#if AW_BIGLIMB_X86_ASM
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
		int I = 0;
#if AW_BIGLIMB_X86_ASM
		// The products of four words first (mul sets the flags), then one carry chain adds each high
		// word to the next low word: the chain costs five additions per four words rather than two
		// additions per word.
		for (; I + 4 <= N; I += 4)
		{
			u64 L0;
			u64 H0;
			u64 L1;
			u64 H1;
			u64 L2;
			u64 H2;
			u64 L3;
			u64 H3;
			__asm__(
				"movq (%[a]), %%rax\n\t"
				"mulq %[b]\n\t"
				"movq %%rax, %[l0]\n\t"
				"movq %%rdx, %[h0]\n\t"
				"movq 8(%[a]), %%rax\n\t"
				"mulq %[b]\n\t"
				"movq %%rax, %[l1]\n\t"
				"movq %%rdx, %[h1]\n\t"
				"movq 16(%[a]), %%rax\n\t"
				"mulq %[b]\n\t"
				"movq %%rax, %[l2]\n\t"
				"movq %%rdx, %[h2]\n\t"
				"movq 24(%[a]), %%rax\n\t"
				"mulq %[b]\n\t"
				"addq %[c], %[l0]\n\t"
				"adcq %[h0], %[l1]\n\t"
				"adcq %[h1], %[l2]\n\t"
				"adcq %[h2], %%rax\n\t"
				"adcq $0, %%rdx\n\t"
				"movq %[l0], (%[r])\n\t"
				"movq %[l1], 8(%[r])\n\t"
				"movq %[l2], 16(%[r])\n\t"
				"movq %%rax, 24(%[r])"
				: [l0] "=&r"(L0), [h0] "=&r"(H0), [l1] "=&r"(L1), [h1] "=&r"(H1), [l2] "=&r"(L2), [h2] "=&r"(H2),
				  "=&a"(L3), "=&d"(H3)
				: [a] "r"(A + I), [r] "r"(R + I), [b] "r"(B), [c] "r"(Carry)
				: "cc", "memory");
			Carry = H3;
		}
		if (I + 2 <= N)
		{
			u64 L0;
			u64 H0;
			u64 L1;
			u64 H1;
			__asm__(
				"movq (%[a]), %%rax\n\t"
				"mulq %[b]\n\t"
				"movq %%rax, %[l0]\n\t"
				"movq %%rdx, %[h0]\n\t"
				"movq 8(%[a]), %%rax\n\t"
				"mulq %[b]\n\t"
				"addq %[c], %[l0]\n\t"
				"adcq %[h0], %%rax\n\t"
				"adcq $0, %%rdx\n\t"
				"movq %[l0], (%[r])\n\t"
				"movq %%rax, 8(%[r])"
				: [l0] "=&r"(L0), [h0] "=&r"(H0), "=&a"(L1), "=&d"(H1)
				: [a] "r"(A + I), [r] "r"(R + I), [b] "r"(B), [c] "r"(Carry)
				: "cc", "memory");
			Carry = H1;
			I += 2;
		}
#endif
		for (; I < N; ++I)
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

	// (C2, C1, C0) += A * B, a three-word column sum.
	[[gnu::always_inline]] inline void MulAcc(u64 A, u64 B, u64& C0, u64& C1, u64& C2)
	{
#if AW_BIGLIMB_X86_ASM
		u64 Hi;
		__asm__(
			"mulq %[b]\n\t"
			"addq %%rax, %[c0]\n\t"
			"adcq %%rdx, %[c1]\n\t"
			"adcq $0, %[c2]"
			: "+&a"(A), "=&d"(Hi), [c0] "+&r"(C0), [c1] "+&r"(C1), [c2] "+&r"(C2)
			: [b] "rm"(B)
			: "cc");
#else
		const u128 P = u128(A) * B;
		const u128 S0 = u128(C0) + u64(P);
		C0 = u64(S0);
		const u128 S1 = u128(C1) + u64(P >> 64) + u64(S0 >> 64);
		C1 = u64(S1);
		C2 += u64(S1 >> 64);
#endif
	}

	// (C2, C1, C0) += the sum of A[J] * B[-J] over the J given: one column of a product, written out.
	template <int... J>
	[[gnu::always_inline]] inline void MulAccColumn(
		const u64* A, const u64* B, u64& C0, u64& C1, u64& C2, std::integer_sequence<int, J...>)
	{
		(MulAcc(A[J], B[-J], C0, C1, C2), ...);
	}

	// Moves the column sum on by one word after its low word has been stored.
	[[gnu::always_inline]] inline void NextColumn(u64& C0, u64& C1, u64& C2)
	{
		C0 = C1;
		C1 = C2;
		C2 = 0;
	}

	// R (NA + NB words) = A * B; R overlaps neither operand. NA >= NB >= 1, any size.
	// Column by column: every product of a column goes into one three-word sum, which then gives
	// the column's word; no partial row is stored and read back.
	inline void MulColumns(u64* R, const u64* A, int NA, const u64* B, int NB)
	{
		u64 C0 = 0;
		u64 C1 = 0;
		u64 C2 = 0;
		const int NR = NA + NB;
		for (int K = 0; K < NR - 1; ++K)
		{
			const int Lo = K < NB ? 0 : K - NB + 1;
			const int Hi = K < NA ? K : NA - 1;
			const u64* PA = A + Lo;
			const u64* PB = B + (K - Lo);
			for (int I = Lo; I <= Hi; ++I)
			{
				MulAcc(*PA++, *PB--, C0, C1, C2);
			}
			R[K] = C0;
			NextColumn(C0, C1, C2);
		}
		R[NR - 1] = C0;
	}

	// The columns K .. NB - 2 where a product of a shorter operand of NB words starts: column K has
	// the products A[I] * B[K - I], I = 0 .. K.
	template <int NB, int K>
	[[gnu::always_inline]] inline void MulColumnsHead(u64* R, const u64* A, const u64* B, u64& C0, u64& C1, u64& C2)
	{
		if constexpr (K < NB - 1)
		{
			MulAccColumn(A, B + K, C0, C1, C2, std::make_integer_sequence<int, K + 1>{});
			R[K] = C0;
			NextColumn(C0, C1, C2);
			MulColumnsHead<NB, K + 1>(R, A, B, C0, C1, C2);
		}
	}

	// The columns NA + T .. NA + NB - 2 where it ends: column NA + T has NB - 1 - T products, the
	// last one with the top word of A.
	template <int NB, int T>
	[[gnu::always_inline]] inline void MulColumnsTail(
		u64* R, const u64* A, int NA, const u64* B, u64& C0, u64& C1, u64& C2)
	{
		if constexpr (T < NB - 1)
		{
			MulAccColumn(A + (NA - NB + 1 + T), B + (NB - 1), C0, C1, C2, std::make_integer_sequence<int, NB - 1 - T>{});
			R[NA + T] = C0;
			NextColumn(C0, C1, C2);
			MulColumnsTail<NB, T + 1>(R, A, NA, B, C0, C1, C2);
		}
	}

	// As MulColumns for a shorter operand of NB words fixed at compile time: the columns where the
	// product starts and ends are written out, the full columns between them (NA - NB + 1 of them)
	// run in a loop of NB straight products each.
	template <int NB>
	inline void MulColumnsFixed(u64* R, const u64* A, int NA, const u64* B)
	{
		u64 C0 = 0;
		u64 C1 = 0;
		u64 C2 = 0;
		MulColumnsHead<NB, 0>(R, A, B, C0, C1, C2);
		for (int K = NB - 1; K < NA; ++K)
		{
			MulAccColumn(A + (K - NB + 1), B + (NB - 1), C0, C1, C2, std::make_integer_sequence<int, NB>{});
			R[K] = C0;
			NextColumn(C0, C1, C2);
		}
		MulColumnsTail<NB, 0>(R, A, NA, B, C0, C1, C2);
		R[NA + NB - 1] = C0;
	}

	// R (NA + NB words) = A * B; R overlaps neither operand. NA >= NB >= 1. The shorter operands up
	// to ten words (the values that stay in the object) have a written-out product each.
	inline void MulBasecase(u64* R, const u64* A, int NA, const u64* B, int NB)
	{
		switch (NB)
		{
		case 1: R[NA] = Mul1(R, A, NA, B[0]); return;
		case 2: MulColumnsFixed<2>(R, A, NA, B); return;
		case 3: MulColumnsFixed<3>(R, A, NA, B); return;
		case 4: MulColumnsFixed<4>(R, A, NA, B); return;
		case 5: MulColumnsFixed<5>(R, A, NA, B); return;
		case 6: MulColumnsFixed<6>(R, A, NA, B); return;
		case 7: MulColumnsFixed<7>(R, A, NA, B); return;
		case 8: MulColumnsFixed<8>(R, A, NA, B); return;
		case 9: MulColumnsFixed<9>(R, A, NA, B); return;
		case 10: MulColumnsFixed<10>(R, A, NA, B); return;
		default: MulColumns(R, A, NA, B, NB); return;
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
}
