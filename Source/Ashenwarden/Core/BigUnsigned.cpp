/*
 * Carries out the arithmetic, storage and decimal conversion of a magnitude held in 64-bit words
 * but counted in 32-bit blocks. The word loops are left to BigLimb; arithmetic results then pass
 * through SetWordsNormalized, which derives the block count from the highest non-zero word. Steps
 * that may overflow work in place first and reserve one more word only for a real carry, fetching
 * the word pointer again because growing moves the words. Text is read and written in base 10^19,
 * and powers of ten come from a table computed at compile time.
 */
#include "Ashenwarden/Core/BigUnsigned.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "Ashenwarden/Core/BigDigitPairs.h"
#include "Ashenwarden/Core/BigLimbMath.h"
#include "Ashenwarden/Core/BigUnsignedOps.h"

namespace
{
	using BigLimb::u64;

	// 10^19, the largest power of ten in a word; its top bit is set.
	constexpr u64 Pow10_19 = 10000000000000000000ull;

	// Scratch words: on the stack for the sizes of the game, on the heap beyond.
	class FScratch
	{
	public:
		explicit FScratch(int32 N)
		{
			if (N > StackWords)
			{
				HeapData = std::make_unique<u64[]>(size_t(N));
				Data = HeapData.get();
			}
			else
			{
				Data = StackData;
			}
		}
		u64* Get() { return Data; }

	private:
		// Two operands of 40 words each still multiply on the stack (40 + 40 = 80); one word more
		// goes to the heap.
		static constexpr int32 StackWords = 80;
		u64 StackData[StackWords];
		std::unique_ptr<u64[]> HeapData;
		u64* Data = nullptr;
	};

	// The literal table of the powers of ten 10^1 .. 10^200 in 32-bit blocks, least significant first,
	// built once by the compiler.
	struct FPow10Table
	{
		static constexpr int32 MaxN = 200;
		static constexpr int32 Capacity = 2400;
		uint32 Blocks[Capacity] = {};
		// 10^N occupies Offset[N] up to Offset[N + 1], so the last power needs an entry after it,
		// hence MaxN + 2.
		int32 Offset[MaxN + 2] = {};
	};

	constexpr FPow10Table MakePow10Table()
	{
		FPow10Table T;
		// 10^200 has 665 bits, which is 21 blocks, so 32 are enough.
		uint32 Cur[32] = {1};
		int32 N = 1;
		int32 Pos = 0;
		T.Offset[0] = 0;
		T.Offset[1] = 0;
		for (int32 Exp = 1; Exp <= FPow10Table::MaxN; ++Exp)
		{
			uint64 Carry = 0;
			for (int32 I = 0; I < N; ++I)
			{
				// At most (2^32 - 1) x 10 + 9, which fits 64 bits and leaves a carry of 9 or less.
				const uint64 P = uint64(Cur[I]) * 10 + Carry;
				Cur[I] = uint32(P);
				Carry = P >> 32;
			}
			if (Carry)
			{
				Cur[N++] = uint32(Carry);
			}
			T.Offset[Exp] = Pos;
			for (int32 I = 0; I < N; ++I)
			{
				T.Blocks[Pos++] = Cur[I];
			}
			T.Offset[Exp + 1] = Pos;
		}
		return T;
	}

	constexpr FPow10Table GPow10 = MakePow10Table();
	static_assert(GPow10.Offset[FPow10Table::MaxN + 1] <= FPow10Table::Capacity);
	// Checks the block order on 10^10 = 2 x 2^32 + 1410065408.
	static_assert(GPow10.Blocks[GPow10.Offset[10]] == 1410065408u && GPow10.Blocks[GPow10.Offset[10] + 1] == 2u);

	// Product of word arrays (NA >= NB >= 1), R overlapping neither.
	inline void MulWords(u64* R, const u64* A, int32 NA, const u64* B, int32 NB)
	{
		BigLimb::MulBasecase(R, A, NA, B, NB);
	}

	void AppendTableBlocks(TArray<uint32>& Out, int32 N, int32 Lo, int32 Hi)
	{
		if (N < Lo || N > Hi)
		{
			return;
		}
		int32 Count = 0;
		const uint32* Src = BigPowersOfTen::GetBlocks(N, Count);
		for (int32 I = 0; I < Count; ++I)
		{
			Out.Add(Src[I]);
		}
	}

	// Writes exactly 19 digits of V (< 10^19), leading zeros included, ending before End.
	inline void Write19(char* End, u64 V)
	{
		// Nine divisions by 100 give 18 digits and leave V / 10^18, a single digit only because V
		// < 10^19.
		for (int I = 0; I < 9; ++I)
		{
			const u64 Q = V / 100;
			const unsigned R = unsigned(V - Q * 100);
			End -= 2;
			End[0] = GDigitPairs.Pairs[2 * R];
			End[1] = GDigitPairs.Pairs[2 * R + 1];
			V = Q;
		}
		*--End = char('0' + V);
	}

	// Digits of V without leading zeros ("0" for 0) appended to Out.
	inline void AppendU64(std::string& Out, u64 V)
	{
		// A 64-bit value has at most 20 digits.
		char Buf[24];
		char* End = Buf + sizeof(Buf);
		char* P = End;
		while (V >= 100)
		{
			const u64 Q = V / 100;
			const unsigned R = unsigned(V - Q * 100);
			P -= 2;
			P[0] = GDigitPairs.Pairs[2 * R];
			P[1] = GDigitPairs.Pairs[2 * R + 1];
			V = Q;
		}
		if (V >= 10)
		{
			P -= 2;
			P[0] = GDigitPairs.Pairs[2 * V];
			P[1] = GDigitPairs.Pairs[2 * V + 1];
		}
		else
		{
			*--P = char('0' + V);
		}
		Out.append(P, size_t(End - P));
	}

	// Eight decimal digits to their value (all characters are digits).
	inline uint32 Parse8(const char* P)
	{
		// Joins neighbours in three steps and relies on little-endian loading, which puts the
		// first character in the lowest byte. "12345678" becomes the digits 1..8, then 12, 34, 56,
		// 78 (2561 = 10 x 2^8 + 1), then 1234, 5678 (6553601 = 100 x 2^16 + 1), then 12345678
		// (10000 x 2^32 + 1).
		uint64 V;
		std::memcpy(&V, P, 8);
		V = (V & 0x0F0F0F0F0F0F0F0Full) * 2561 >> 8;
		V = (V & 0x00FF00FF00FF00FFull) * 6553601 >> 16;
		return uint32((V & 0x0000FFFF0000FFFFull) * 42949672960001ull >> 32);
	}

	// Up to 19 decimal digits to their value.
	inline u64 ParseDigits(const char* P, int32 N)
	{
		u64 V = 0;
		// 19 digits go as 8 + 8 + 3. The result stays below 10^19 and so fits a word; a 20th digit
		// could overflow.
		while (N >= 8)
		{
			V = V * 100000000ull + Parse8(P);
			P += 8;
			N -= 8;
		}
		while (N-- > 0)
		{
			V = V * 10 + u64(*P++ - '0');
		}
		return V;
	}
}

const uint32* BigPowersOfTen::GetBlocks(int32 N, int32& Count)
{
	if (N < 1 || N > FPow10Table::MaxN)
	{
		Count = 0;
		return nullptr;
	}
	Count = GPow10.Offset[N + 1] - GPow10.Offset[N];
	return &GPow10.Blocks[GPow10.Offset[N]];
}

void UBigUnsignedUtil::SetM10_101_150(TArray<uint32>& Blocks, int32 N)
{
	AppendTableBlocks(Blocks, N, 101, 150);
}

void UBigUnsignedUtil2::SetM10_151_180(TArray<uint32>& Blocks, int32 N)
{
	AppendTableBlocks(Blocks, N, 151, 180);
}

void UBigUnsignedUtil3::SetM10_181_200(TArray<uint32>& Blocks, int32 N)
{
	AppendTableBlocks(Blocks, N, 181, 200);
}

// --- storage ---------------------------------------------------------------------------------

void FBigUnsigned::FreeHeap()
{
	// Blocks is left as it was although the words are gone, so a caller that goes on using the
	// object must set it again.
	if (Data != Inline)
	{
		delete[] Data;
	}
	Data = Inline;
	CapacityWords = InlineWords;
}

void FBigUnsigned::Grow(int32 N, int32 Keep)
{
	// Doubling keeps repeated appends cheap: asking for 11 words with 10 in place gives 20.
	const int32 NewCap = std::max(N, CapacityWords * 2);
	u64* NewData = new u64[size_t(NewCap)];
	if (Keep > 0)
	{
		// Must come before the old words are released; the minimum stops the copy from reading
		// past the old room.
		std::memcpy(NewData, Data, sizeof(u64) * size_t(std::min(Keep, CapacityWords)));
	}
	if (Data != Inline)
	{
		delete[] Data;
	}
	Data = NewData;
	CapacityWords = NewCap;
}

void FBigUnsigned::Normalize()
{
	SetWordsNormalized(NumWords());
}

uint32 FBigUnsigned::GetBlock(int32 Index) const
{
	if (Index < 0 || Index >= Blocks)
	{
		return 0;
	}
	return uint32(Words()[Index >> 1] >> (32 * (Index & 1)));
}

TArray<uint32> FBigUnsigned::GetBlocks() const
{
	TArray<uint32> Out;
	Out.Reserve(Blocks);
	for (int32 I = 0; I < Blocks; ++I)
	{
		Out.Add(GetBlock(I));
	}
	return Out;
}

void FBigUnsigned::SetBlocks(const uint32* InBlocks, int32 Count)
{
	Blocks = 0;
	if (!InBlocks || Count <= 0)
	{
		return;
	}
	const int32 N = (Count + 1) / 2;
	Reserve(N, 0);
	u64* W = WordData();
	for (int32 I = 0; I < N; ++I)
	{
		const u64 Lo = InBlocks[2 * I];
		// With an odd Count the upper half of the top word must be 0, since whole words are
		// compared and AppendBlock ORs into that half.
		const u64 Hi = 2 * I + 1 < Count ? InBlocks[2 * I + 1] : 0;
		W[I] = Lo | (Hi << 32);
	}
	Blocks = Count;
}

void FBigUnsigned::AppendBlock(uint32 Block)
{
	// An even count means that the top word is full or that there is none. Assigning the new word
	// also clears its upper half, which the next append fills.
	if ((Blocks & 1) == 0)
	{
		const int32 N = NumWords();
		Reserve(N + 1, N);
		WordData()[N] = Block;
	}
	else
	{
		WordData()[NumWords() - 1] |= u64(Block) << 32;
	}
	++Blocks;
}

// --- arithmetic ------------------------------------------------------------------------------

void FBigUnsigned::add(const FBigUnsigned& A, const FBigUnsigned& B)
{
	FBigUnsignedOps::Add(*this, A, B);
}

void FBigUnsigned::subtract(const FBigUnsigned& A, const FBigUnsigned& B)
{
	FBigUnsignedOps::Subtract(*this, A, B);
}

void FBigUnsigned::multiply(const FBigUnsigned& A, const FBigUnsigned& B)
{
	FBigUnsignedOps::Multiply(*this, A, B);
}

void FBigUnsignedOps::MultiplyByWord(FBigUnsigned& R, const FBigUnsigned& A, u64 W)
{
	const int32 N = A.NumWords();
	u64* RW = R.WordData();
	// The carry is stored even when it is 0, so R needs room for N + 1 words; normalising drops an
	// empty top word.
	RW[N] = BigLimb::Mul1(RW, A.Words(), N, W);
	R.SetWordsNormalized(N + 1);
}

void FBigUnsignedOps::MultiplyInto(FBigUnsigned& R, const FBigUnsigned& A, const FBigUnsigned& B)
{
	const int32 NA = A.NumWords();
	const int32 NB = B.NumWords();
	u64* RW = R.WordData();
	const u64* AW = A.Words();
	const u64* BW = B.Words();
	// The longer operand goes first because MulWords requires NA >= NB; an operand times itself
	// takes the squaring routine.
	if (&A == &B)
	{
		BigLimb::SqrBasecase(RW, AW, NA);
	}
	else if (NA >= NB)
	{
		MulWords(RW, AW, NA, BW, NB);
	}
	else
	{
		MulWords(RW, BW, NB, AW, NA);
	}
	R.SetWordsNormalized(NA + NB);
}

void FBigUnsigned::MultiplyGeneral(const FBigUnsigned& A, const FBigUnsigned& B)
{
	const FBigUnsigned* L = &A;
	const FBigUnsigned* S = &B;
	if (L->NumWords() < S->NumWords())
	{
		std::swap(L, S);
	}
	const int32 NL = L->NumWords();
	const int32 NS = S->NumWords();
	if (NS == 1)
	{
		// By one word: in place, also when the destination is an operand.
		const u64 Factor = S->Words()[0];
		// The factor has already been read, so the destination may be S and lose its words here.
		// When it is L, its words must stay, as they are multiplied where they lie.
		if (this != L)
		{
			Blocks = 0;
			Reserve(NL, 0);
		}
		u64* R = WordData();
		const u64 C = BigLimb::Mul1(R, L->Words(), NL, Factor);
		if (C)
		{
			Reserve(NL + 1, NL);
			WordData()[NL] = C;
			SetWordsNormalized(NL + 1);
			return;
		}
		SetWordsNormalized(NL);
		return;
	}
	const int32 N = NL + NS;
	// Through scratch words: the destination is an operand, or the product may still fit once its
	// top word is known.
	FScratch Tmp(N);
	u64* T = Tmp.Get();
	if (&A == &B)
	{
		BigLimb::SqrBasecase(T, L->Words(), NL);
	}
	else
	{
		MulWords(T, L->Words(), NL, S->Words(), NS);
	}
	// Operands of 6 and 5 words give 11 words, but if the top one is 0 the remaining 10 still fit
	// inline.
	int32 Used = N;
	while (Used > 0 && T[Used - 1] == 0)
	{
		--Used;
	}
	// The operands are not read after this point, so the destination may be one of them.
	Blocks = 0;
	Reserve(Used, 0);
	CopyWords(WordData(), T, Used);
	SetWordsNormalized(Used);
}

void FBigUnsigned::divideWithRemainder(const FBigUnsigned& B, FBigUnsigned& Q)
{
	if (&Q == this)
	{
		return;
	}
	// Both this and Q are overwritten during the division, so a divisor that is either of them is
	// copied first.
	if (&B == this || &B == &Q)
	{
		const FBigUnsigned Copy(B);
		divideWithRemainder(Copy, Q);
		return;
	}
	if (B.Blocks == 0 || Blocks < B.Blocks || B.isZero())
	{
		Q.Blocks = 0;
		return;
	}
	// SetBlocks can leave zero blocks on top, so both lengths are cut to the words really in use.
	int32 ND = B.NumWords();
	const u64* V = B.Words();
	while (ND > 0 && V[ND - 1] == 0)
	{
		--ND;
	}
	int32 NU = NumWords();
	u64* U = WordData();
	while (NU > 0 && U[NU - 1] == 0)
	{
		--NU;
	}
	if (NU < ND)
	{
		Q.Blocks = 0;
		SetWordsNormalized(NU);
		return;
	}
	const int32 NQ = NU - ND + 1;
	Q.Blocks = 0;
	Q.Reserve(NQ, 0);
	u64* QW = Q.WordData();
	if (ND == 1)
	{
		const u64 R = BigLimb::DivRem1(QW, U, NU, V[0]);
		// The remainder is below the one-word divisor, so word 0 holds all of it and normalising
		// to one word discards the rest of the dividend.
		U[0] = R;
		Q.SetWordsNormalized(NQ);
		SetWordsNormalized(1);
		return;
	}
	FScratch Scratch(NU + 1 + ND);
	BigLimb::DivRem(QW, U, NU, V, ND, Scratch.Get());
	Q.SetWordsNormalized(NQ);
	// The remainder is smaller than the divisor and therefore fits in its ND words.
	SetWordsNormalized(ND);
}

int32 FBigUnsigned::toInt() const
{
	// Inline words start uninitialised, so word 0 must not be read when there are no blocks.
	return Blocks == 0 ? 0 : int32(uint32(Words()[0]));
}

int64 FBigUnsigned::toInt64() const
{
	return Blocks == 0 ? 0 : int64(Words()[0]);
}

void FBigUnsigned::operator++(int)
{
	const int32 N = NumWords();
	u64* W = WordData();
	const u64 C = BigLimb::Add1(W, W, N, 1);
	// A carry out means every word wrapped to 0, so the new top word is 1. From zero, N is 0 and
	// the added 1 itself has to come back as the carry, giving one block.
	if (C)
	{
		Reserve(N + 1, N);
		WordData()[N] = 1;
		Blocks = 2 * N + 1;
		return;
	}
	SetWordsNormalized(N);
}

void FBigUnsigned::operator--(int)
{
	// Without this check, subtracting from zero words would wrap them to all ones.
	if (Blocks == 0 || isZero())
	{
		Blocks = 0;
		return;
	}
	const int32 N = NumWords();
	u64* W = WordData();
	BigLimb::Sub1(W, W, N, 1);
	SetWordsNormalized(N);
}

void FBigUnsigned::SetM10(int32 N)
{
	Blocks = 0;
	int32 Count = 0;
	const uint32* Src = BigPowersOfTen::GetBlocks(N, Count);
	SetBlocks(Src, Count);
}

void FBigUnsigned::SetM10_1(int32 N)
{
	// The existing blocks are kept: with two blocks present, 10^N is added 64 bits higher up. Call
	// EmptyBlocks first to get 10^N alone.
	if (N < 1 || N > 100)
	{
		return;
	}
	int32 Count = 0;
	const uint32* Src = BigPowersOfTen::GetBlocks(N, Count);
	for (int32 I = 0; I < Count; ++I)
	{
		AppendBlock(Src[I]);
	}
}

void FBigUnsigned::MultiplySmall(uint64 Factor)
{
	if (Blocks == 0)
	{
		return;
	}
	if (Factor == 0)
	{
		Blocks = 0;
		return;
	}
	const int32 N = NumWords();
	u64* W = WordData();
	const u64 C = BigLimb::Mul1(W, W, N, Factor);
	if (C)
	{
		Reserve(N + 1, N);
		WordData()[N] = C;
		SetWordsNormalized(N + 1);
		return;
	}
	SetWordsNormalized(N);
}

void FBigUnsigned::AddSmall(uint64 Value)
{
	if (Value == 0)
	{
		return;
	}
	const int32 N = NumWords();
	u64* W = WordData();
	const u64 C = BigLimb::Add1(W, W, N, Value);
	if (C)
	{
		Reserve(N + 1, N);
		WordData()[N] = C;
		SetWordsNormalized(N + 1);
		return;
	}
	SetWordsNormalized(N);
}

uint64 FBigUnsigned::DivideSmall(uint64 Divisor)
{
	if (Divisor == 0 || Blocks == 0)
	{
		return 0;
	}
	const int32 N = NumWords();
	u64* W = WordData();
	const u64 R = BigLimb::DivRem1(W, W, N, Divisor);
	SetWordsNormalized(N);
	return R;
}

// --- decimal text ----------------------------------------------------------------------------

void FBigUnsigned::AppendDecimal(std::string& Out) const
{
	int32 N = NumWords();
	const u64* W = Words();
	while (N > 0 && W[N - 1] == 0)
	{
		--N;
	}
	if (N == 0)
	{
		Out.push_back('0');
		return;
	}
	if (N == 1)
	{
		AppendU64(Out, W[0]);
		return;
	}
	// Chunks of 19 digits, least significant first, by repeated division by 10^19.
	const int32 MaxChunks = N * 64 / 63 + 2;
	// 10^19 exceeds 2^63, so each chunk removes more than 63 bits; two words get room for 2 x 64 /
	// 63 + 2 = 4 chunks.
	FScratch Work(N + MaxChunks);
	u64* T = Work.Get();
	u64* Chunks = T + N;
	CopyWords(T, W, N);
	int32 NumChunks = 0;
	while (N > 1)
	{
		Chunks[NumChunks++] = BigLimb::DivRem1(T, T, N, Pow10_19);
		// The divisor is below 2^64, so one division can empty only one word and a single test is
		// enough.
		if (T[N - 1] == 0)
		{
			--N;
		}
	}
	// The top word may still hold a full chunk and a head.
	u64 Head = T[0];
	if (Head >= Pow10_19)
	{
		Chunks[NumChunks++] = Head % Pow10_19;
		Head /= Pow10_19;
	}
	const size_t Start = Out.size();
	if (Head)
	{
		AppendU64(Out, Head);
	}
	else
	{
		// The highest chunk carries the leading digit.
		AppendU64(Out, Chunks[--NumChunks]);
	}
	const size_t HeadLen = Out.size() - Start;
	// Lower chunks keep their leading zeros, so their length is known in advance. 2^64 splits into
	// head 1 and chunk 8446744073709551616, written one after the other.
	Out.resize(Start + HeadLen + size_t(NumChunks) * 19);
	char* P = Out.data() + Start + HeadLen;
	for (int32 I = NumChunks - 1; I >= 0; --I)
	{
		P += 19;
		Write19(P, Chunks[I]);
	}
}

void FBigUnsigned::SetDecimal(const char* Digits, int32 Count)
{
	Blocks = 0;
	if (!Digits || Count <= 0)
	{
		return;
	}
	while (Count > 0 && *Digits == '0')
	{
		++Digits;
		--Count;
	}
	if (Count == 0)
	{
		return;
	}
	// 19 digits take at most 63.2 bits; one more word for the last carry.
	const int32 MaxWords = Count / 19 + 2;
	Reserve(MaxWords, 0);
	u64* W = WordData();
	// The short chunk comes first so that all later ones have exactly 19 digits: 40 digits are
	// read as 2 + 19 + 19.
	int32 First = Count % 19;
	if (First == 0)
	{
		First = 19;
	}
	W[0] = ParseDigits(Digits, First);
	int32 N = 1;
	for (int32 Pos = First; Pos < Count; Pos += 19)
	{
		const u64 Chunk = ParseDigits(Digits + Pos, 19);
		// Starting the carry with the chunk does value x 10^19 + chunk in one pass; the 128-bit
		// sum cannot overflow.
		u64 Carry = Chunk;
		for (int32 I = 0; I < N; ++I)
		{
			const BigLimb::u128 P = BigLimb::u128(W[I]) * Pow10_19 + Carry;
			W[I] = u64(P);
			Carry = u64(P >> 64);
		}
		if (Carry)
		{
			W[N++] = Carry;
		}
	}
	SetWordsNormalized(N);
}
