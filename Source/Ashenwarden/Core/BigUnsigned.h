// FBigUnsigned: a non-negative integer of any size, the magnitude of FBigInteger.
//
// The value is a sequence of 32-bit blocks, least significant first (value = sum of block i x 2^(32 i)).
// Zero is no block at all; the normal form has no zero block at the top. Internally the blocks are
// kept in pairs as 64-bit words so that the arithmetic runs a word at a time; an odd number of
// blocks leaves the upper half of the top word zero. Values below 2^640 (more than 10^192) live in
// the object itself and never touch the heap.
//
// Every operation is exact; a subtraction that would go below zero and a division by zero follow
// the rules written at each operation instead of failing.
#pragma once

#include <concepts>
#include <string>

#include "Engine/Core/CoreMinimal.h"

struct QVUnitInt;

struct FBigUnsigned
{
public:
	// Words held inside the object (20 blocks).
	static constexpr int32 InlineWords = 10;

	FBigUnsigned() noexcept {}

	// abs(V) for signed integers (the most negative value gives its exact magnitude), V for unsigned.
	template <std::integral T>
	FBigUnsigned(T V) noexcept
	{
		SetFromUint64(AbsAsUint64(V));
	}

	// The magnitude of a display number; 0 when it equals the integer 0.
	explicit FBigUnsigned(const QVUnitInt& U);

	FBigUnsigned(const FBigUnsigned& Other)
	{
		const int32 N = Other.NumWords();
		if (N > InlineWords)
		{
			Grow(N, 0);
		}
		CopyWords(Data, Other.Data, N);
		Blocks = Other.Blocks;
	}
	FBigUnsigned(FBigUnsigned&& Other) noexcept
	{
		if (Other.Data != Other.Inline)
		{
			Data = Other.Data;
			CapacityWords = Other.CapacityWords;
			Other.Data = Other.Inline;
			Other.CapacityWords = InlineWords;
		}
		else
		{
			CopyWords(Data, Other.Data, Other.NumWords());
		}
		Blocks = Other.Blocks;
		Other.Blocks = 0;
	}
	FBigUnsigned& operator=(const FBigUnsigned& Other)
	{
		if (this != &Other)
		{
			const int32 N = Other.NumWords();
			Blocks = 0;
			Reserve(N, 0);
			CopyWords(Data, Other.Data, N);
			Blocks = Other.Blocks;
		}
		return *this;
	}
	FBigUnsigned& operator=(FBigUnsigned&& Other) noexcept
	{
		if (this != &Other)
		{
			if (Other.Data != Other.Inline)
			{
				FreeHeap();
				Data = Other.Data;
				CapacityWords = Other.CapacityWords;
				Other.Data = Other.Inline;
				Other.CapacityWords = InlineWords;
			}
			else
			{
				// Our own room (inline or heap) holds the few inline words.
				CopyWords(Data, Other.Data, Other.NumWords());
			}
			Blocks = Other.Blocks;
			Other.Blocks = 0;
		}
		return *this;
	}
	~FBigUnsigned()
	{
		if (Data != Inline)
		{
			FreeHeap();
		}
	}

	// this = A + B. The destination may be an operand.
	void add(const FBigUnsigned& A, const FBigUnsigned& B);
	// this = A - B for A >= B. With fewer blocks in A than in B nothing is computed (a destination that
	// is also an operand becomes 0); any other A < B gives 0.
	void subtract(const FBigUnsigned& A, const FBigUnsigned& B);
	// this = A x B. The destination may be an operand.
	void multiply(const FBigUnsigned& A, const FBigUnsigned& B);
	// Q = floor(this / B), this = this mod B. B zero, or fewer blocks in this than in B: Q = 0 and this
	// stays as it is. When Q is this nothing happens.
	void divideWithRemainder(const FBigUnsigned& B, FBigUnsigned& Q);

	// -1, 0 or 1. More blocks means larger, then the blocks from the top decide.
	int32 compareTo(const FBigUnsigned& Other) const
	{
		if (Blocks != Other.Blocks)
		{
			return Blocks < Other.Blocks ? -1 : 1;
		}
		const uint64* A = Words();
		const uint64* B = Other.Words();
		for (int32 I = NumWords() - 1; I >= 0; --I)
		{
			if (A[I] != B[I])
			{
				return A[I] < B[I] ? -1 : 1;
			}
		}
		return 0;
	}
	// True when there are no blocks or every block is 0.
	bool isZero() const
	{
		const uint64* W = Words();
		for (int32 I = NumWords() - 1; I >= 0; --I)
		{
			if (W[I])
			{
				return false;
			}
		}
		return true;
	}
	// The bits of the lowest block, no range check (2^31 and above come out negative).
	int32 toInt() const;
	// The lowest two blocks as one 64-bit pattern, higher blocks ignored.
	int64 toInt64() const;

	void operator++(int);
	// 0 stays 0.
	void operator--(int);

	// 10^N for 1 <= N <= 200, otherwise 0.
	void SetM10(int32 N);
	// Appends the blocks of 10^N when 1 <= N <= 100.
	void SetM10_1(int32 N);

	// Sets the value to the magnitude of a display number (see QVUnitInt).
	void SetUnitInt(const QVUnitInt& U);

	// Block access (the stored form: least significant first).
	int32 NumBlocks() const { return Blocks; }
	uint32 GetBlock(int32 Index) const;
	TArray<uint32> GetBlocks() const;
	// Replaces the blocks as given, a zero top block included.
	void SetBlocks(const uint32* InBlocks, int32 Count);
	void SetBlocks(const TArray<uint32>& InBlocks) { SetBlocks(InBlocks.GetData(), InBlocks.Num()); }
	void AppendBlock(uint32 Block);
	void EmptyBlocks() { Blocks = 0; }
	// Removes zero blocks at the top.
	void Normalize();

	// Decimal digits of the value ("0" for zero), appended to Out.
	void AppendDecimal(std::string& Out) const;
	// Sets the value from decimal digits only ('0'..'9', no sign, leading zeros allowed, empty is 0).
	void SetDecimal(const char* Digits, int32 Count);

	// Small operands, used by the signed type and the display conversions.
	void MultiplySmall(uint64 Factor);
	void AddSmall(uint64 Value);
	// Divides in place; returns the remainder. Divisor 0 leaves the value and returns 0.
	uint64 DivideSmall(uint64 Divisor);

	bool operator==(const FBigUnsigned& Other) const { return compareTo(Other) == 0; }

	// Word view of the value for the number types' algorithms.
	int32 NumWords() const { return (Blocks + 1) >> 1; }
	const uint64* Words() const { return Data; }
	bool IsInline() const { return Data == Inline; }

private:
	template <std::integral T>
	static constexpr uint64 AbsAsUint64(T V)
	{
		if constexpr (std::is_signed_v<T>)
		{
			return V < 0 ? uint64(0) - uint64(V) : uint64(V);
		}
		else
		{
			return uint64(V);
		}
	}

	void SetFromUint64(uint64 V)
	{
		Blocks = 0;
		if (V)
		{
			Data[0] = V;
			Blocks = (V >> 32) ? 2 : 1;
		}
	}

	uint64* WordData() { return Data; }
	static void CopyWords(uint64* Dst, const uint64* Src, int32 N)
	{
		for (int32 I = 0; I < N; ++I)
		{
			Dst[I] = Src[I];
		}
	}
	// Room for N words; keeps the first Keep words.
	void Reserve(int32 N, int32 Keep)
	{
		if (N > CapacityWords)
		{
			Grow(N, Keep);
		}
	}
	void Grow(int32 N, int32 Keep);
	// Multiplication when the destination is an operand or lacks room.
	[[gnu::noinline]] void MultiplyGeneral(const FBigUnsigned& A, const FBigUnsigned& B);
	// Sets the size in words, normalised: the block count follows from the top word.
	void SetWordsNormalized(int32 NWords)
	{
		const uint64* W = Words();
		while (NWords > 0 && W[NWords - 1] == 0)
		{
			--NWords;
		}
		Blocks = NWords == 0 ? 0 : 2 * NWords - ((W[NWords - 1] >> 32) == 0 ? 1 : 0);
	}
	void FreeHeap();

	// The words: Inline, or a heap block of CapacityWords words.
	uint64* Data = Inline;
	int32 Blocks = 0;
	int32 CapacityWords = InlineWords;
	uint64 Inline[InlineWords];

	friend struct FBigInteger;
	friend struct FBigUnsignedOps;
};

// Holders of the literal tables of the powers of ten above 10^100.
class UBigUnsignedUtil
{
public:
	// Appends the blocks of 10^N when 101 <= N <= 150.
	static void SetM10_101_150(TArray<uint32>& Blocks, int32 N);
};

class UBigUnsignedUtil2
{
public:
	// Appends the blocks of 10^N when 151 <= N <= 180.
	static void SetM10_151_180(TArray<uint32>& Blocks, int32 N);
};

class UBigUnsignedUtil3
{
public:
	// Appends the blocks of 10^N when 181 <= N <= 200.
	static void SetM10_181_200(TArray<uint32>& Blocks, int32 N);
};

namespace BigPowersOfTen
{
	// The blocks of 10^N, least significant first, for 1 <= N <= 200 (Count 0 otherwise).
	const uint32* GetBlocks(int32 N, int32& Count);
}
