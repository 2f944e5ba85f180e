#include "Ashenwarden/Core/QVUnitInt.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "Ashenwarden/Core/BigDigitPairs.h"
#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/Core/QVNumberText.h"

// Out of line and out of the callers' interprocedural analysis: GCC's noipa; clang has no such
// attribute, and noinline is the nearest it has.
#if defined(__clang__)
#define AW_NO_IPA [[gnu::noinline]]
#else
#define AW_NO_IPA [[gnu::noipa]]
#endif

const QVUnitInt QVUnitInt::Zero;

const TArray<FString> QVUnitInt::EngUnits_ = {
	"", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w",
	"x", "y", "z", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
	"U", "V", "W", "X", "Y", "Z"};

namespace
{
	constexpr uint64 Pow10[20] = {
		1ull,
		10ull,
		100ull,
		1000ull,
		10000ull,
		100000ull,
		1000000ull,
		10000000ull,
		100000000ull,
		1000000000ull,
		10000000000ull,
		100000000000ull,
		1000000000000ull,
		10000000000000ull,
		100000000000000ull,
		1000000000000000ull,
		10000000000000000ull,
		100000000000000000ull,
		1000000000000000000ull,
		10000000000000000000ull,
	};

	// The unit letter of index k (1..52) of the unit suffixes; index 0 is the empty text.
	constexpr char EngUnitChar(int32 K)
	{
		return K <= 26 ? char('a' + K - 1) : char('A' + K - 27);
	}

	// Division bound of the conversions from double.
	constexpr int32 MaxDoubleDivisions = 100000;

	// A value read safely from the three fields, whatever they hold: the mantissa's magnitude (at
	// most nine digits), its sign, its digit count and the exponent (0..MaxExponent). For every value
	// in normal form this is exactly the stored value.
	struct FParts
	{
		uint64 M = 0;
		bool bNeg = false;
		int32 C = 0;
		int64 E = 0;

		int64 Signed() const { return bNeg ? -int64(M) : int64(M); }
		int64 Digits() const { return C + E; }
	};

	FParts Load(const QVUnitInt& U)
	{
		FParts P;
		P.bNeg = U._Number < 0;
		P.M = P.bNeg ? uint64(0) - uint64(int64(U._Number)) : uint64(U._Number);
		if (P.M == 0)
		{
			P.bNeg = false;
			return P;
		}
		P.E = U._minUnit < 0 ? 0 : U._minUnit;
		P.C = QVUnitInt::CountDigits(P.M);
		if (P.C > 9)
		{
			// Only a hand-made value gets here (a ten-digit mantissa).
			P.M /= 10;
			P.C = 9;
			P.E += 1;
		}
		if (P.E > QVUnitInt::MaxExponent)
		{
			P.E = QVUnitInt::MaxExponent;
		}
		return P;
	}

	// V / 10^K for 0 <= K <= 19 with constant divisors (a multiply and a shift each, no division).
	inline uint64 DivPow10(uint64 V, int32 K)
	{
		switch (K)
		{
		case 0: return V;
		case 1: return V / 10ull;
		case 2: return V / 100ull;
		case 3: return V / 1000ull;
		case 4: return V / 10000ull;
		case 5: return V / 100000ull;
		case 6: return V / 1000000ull;
		case 7: return V / 10000000ull;
		case 8: return V / 100000000ull;
		case 9: return V / 1000000000ull;
		case 10: return V / 10000000000ull;
		case 11: return V / 100000000000ull;
		case 12: return V / 1000000000000ull;
		case 13: return V / 10000000000000ull;
		case 14: return V / 100000000000000ull;
		case 15: return V / 1000000000000000ull;
		case 16: return V / 10000000000000000ull;
		case 17: return V / 100000000000000000ull;
		case 18: return V / 1000000000000000000ull;
		case 19: return V / 10000000000000000000ull;
		default: return 0;
		}
	}

	// ",000" .. ",999": a comma and the three digits of every group value, one 4-byte load each.
	// Four bytes of padding at the end keep a 4-byte load from any digit of the last entry inside.
	struct FCommaGroups
	{
		char Text[4004];
		constexpr FCommaGroups() : Text()
		{
			for (int I = 0; I < 1000; ++I)
			{
				Text[4 * I] = ',';
				Text[4 * I + 1] = char('0' + I / 100);
				Text[4 * I + 2] = char('0' + I / 10 % 10);
				Text[4 * I + 3] = char('0' + I % 10);
			}
		}
	};
	constexpr FCommaGroups GCommaGroups;

	// The digit counts whose None and Comma texts are built in fixed room.
	constexpr int32 ShortPlainDigits = 40;

	// "0" x 64: the first contents of a text longer than the string's own room.
	constexpr char GZeros[65] = "0000000000000000000000000000000000000000000000000000000000000000";

	// A string holding 15 characters in its own room, no allocation.
	inline FString ShortRoom()
	{
		FString Result;
		Result.GetStd().resize(15);
		return Result;
	}

	// A string of Length zeros (16 to 64), one allocation of exactly that size. Kept out of line
	// and out of the callers' range analysis: knowing the length's bounds the compiler copies with
	// "rep movs", whose start-up costs more than the library copy of these few bytes.
	AW_NO_IPA FString LongRoom(int32 Length)
	{
		return FString(GZeros, Length);
	}

	// Room for a text of Length characters (at most 64), which the caller then writes straight into
	// it and cuts to Length: up to 15 characters the string's own room, a longer text one
	// allocation of exactly its size. Built in place in the caller's result (no move), and never
	// built elsewhere and copied: narrow stores read back by wider loads wait for them.
	inline FString TextRoom(int32 Length)
	{
		return Length <= 15 ? ShortRoom() : LongRoom(Length);
	}

	// The eight digits of V (below 10^8) with leading zeros as the bytes of a 64-bit word, the
	// first digit in the lowest byte (the byte stored first on a little-endian machine): both
	// halves of four digits, then their pairs, then their single digits, side by side in lanes.
	inline uint64 EightDigits(uint32 V)
	{
		const uint64 Halves = uint64(V / 10000) | (uint64(V % 10000) << 32);
		const uint64 Hundreds = ((Halves * 10486) >> 20) & 0x0000007F0000007Full;
		const uint64 Pairs = ((Halves - 100 * Hundreds) << 16) | Hundreds;
		const uint64 Tens = ((Pairs * 103) >> 10) & 0x000F000F000F000Full;
		return (Tens | ((Pairs - 10 * Tens) << 8)) + 0x3030303030303030ull;
	}

	// The C digits of V (C = its digit count, at least 1) written forward at P. Only a big-endian
	// host calls it (a little-endian one writes the digits as one word).
	[[maybe_unused]] inline void WriteDigits(char* P, uint64 V, int32 C)
	{
		char* End = P + C;
		while (V >= 100)
		{
			const uint64 Q = V / 100;
			const uint32 R = uint32(V - Q * 100);
			End -= 2;
			std::memcpy(End, &GDigitPairs.Pairs[2 * R], 2);
			V = Q;
		}
		if (V >= 10)
		{
			End -= 2;
			std::memcpy(End, &GDigitPairs.Pairs[2 * V], 2);
		}
		else
		{
			*--End = char('0' + V);
		}
	}

	// The four digits of V (below 10^4) with leading zeros, at P.
	inline void WriteFourDigits(char* P, uint32 V)
	{
		std::memcpy(P, &GDigitPairs.Pairs[2 * (V / 100)], 2);
		std::memcpy(P + 2, &GDigitPairs.Pairs[2 * (V % 100)], 2);
	}

	// Copies N bytes, N at most 16, with at most two overlapping moves of a fixed size.
	inline void CopyShort(char* Dst, const char* Src, size_t N)
	{
		if (N >= 8)
		{
			uint64 A;
			uint64 B;
			std::memcpy(&A, Src, 8);
			std::memcpy(&B, Src + N - 8, 8);
			std::memcpy(Dst, &A, 8);
			std::memcpy(Dst + N - 8, &B, 8);
		}
		else if (N >= 4)
		{
			uint32 A;
			uint32 B;
			std::memcpy(&A, Src, 4);
			std::memcpy(&B, Src + N - 4, 4);
			std::memcpy(Dst, &A, 4);
			std::memcpy(Dst + N - 4, &B, 4);
		}
		else if (N > 0)
		{
			Dst[0] = Src[0];
			Dst[N / 2] = Src[N / 2];
			Dst[N - 1] = Src[N - 1];
		}
	}

	// The None text of a value with at most ShortPlainDigits digits: zeros, then the mantissa's
	// digits over them from the front.
	FString ShortPlainText(const FParts& P)
	{
		const int32 Length = (P.bNeg ? 1 : 0) + P.C + int32(P.E);
		FString Result = TextRoom(Length);
		std::string& S = Result.GetStd();
		char* Dst = S.data();
		if (Length <= 15)
		{
			std::memcpy(Dst, "000000000000000", 15);
		}
		if (P.bNeg)
		{
			*Dst++ = '-';
		}
		if constexpr (std::endian::native == std::endian::little)
		{
			// The digits as one word: a ninth digit on its own in front, the leading zeros of a
			// shorter mantissa shifted out and '0' shifted in behind (the zeros of the exponent).
			const uint32 M = uint32(P.M);
			uint64 Word;
			if (P.C == 9)
			{
				*Dst++ = char('0' + M / 100000000);
				Word = EightDigits(M % 100000000);
			}
			else
			{
				const int32 Drop = 8 * (8 - P.C);
				Word = EightDigits(M) >> Drop;
				if (Drop != 0)
				{
					Word |= 0x3030303030303030ull << (64 - Drop);
				}
			}
			std::memcpy(Dst, &Word, 8);
		}
		else
		{
			WriteDigits(Dst, P.M, P.C);
		}
		S.resize(size_t(Length));
		return Result;
	}

	// The groups of three digits of the mantissa M (below 10^9, K - Shift digits) times 10^Shift,
	// each from M with a constant divisor of its own (none waits for another), written from the
	// right at Out; returns the start of the text written. The full groups come first, then the
	// lead group without its leading zeros.
	template <uint32 Shift, uint32 K>
	inline char* WriteCommaMantissa(char* Out, uint32 M)
	{
		constexpr uint32 S = Shift == 0 ? 1 : (Shift == 1 ? 10 : 100);
		static_assert(K >= 1 + Shift && K <= 9 + Shift, "a mantissa has one to nine digits");
		constexpr uint32 Full = (K - 1) / 3;
		constexpr uint32 LeadWidth = (K - 1) % 3 + 1;
		const char* const Table = GCommaGroups.Text;
		uint32 Lead;
		if constexpr (Full >= 3)
		{
			std::memcpy(Out - 4, &Table[4 * (M % (1000 / S) * S)], 4);
			std::memcpy(Out - 8, &Table[4 * (M / (1000 / S) % 1000)], 4);
			std::memcpy(Out - 12, &Table[4 * (M / (1000000 / S) % 1000)], 4);
			Out -= 12;
			Lead = M / (1000000000 / S);
		}
		else if constexpr (Full == 2)
		{
			std::memcpy(Out - 4, &Table[4 * (M % (1000 / S) * S)], 4);
			std::memcpy(Out - 8, &Table[4 * (M / (1000 / S) % 1000)], 4);
			Out -= 8;
			Lead = M / (1000000 / S);
		}
		else if constexpr (Full == 1)
		{
			std::memcpy(Out - 4, &Table[4 * (M % (1000 / S) * S)], 4);
			Out -= 4;
			Lead = M / (1000 / S);
		}
		else
		{
			Lead = M * S;
		}
		const char* const LeadText = &Table[4 * Lead];
		if constexpr (LeadWidth == 3)
		{
			std::memcpy(Out - 3, LeadText + 1, 3);
			return Out - 3;
		}
		else if constexpr (LeadWidth == 2)
		{
			std::memcpy(Out - 2, LeadText + 2, 2);
			return Out - 2;
		}
		else
		{
			Out[-1] = LeadText[3];
			return Out - 1;
		}
	}

	// The Comma text of a value with at most ShortPlainDigits digits, written in one pass from the
	// right: the zeros of the exponent as ",000" groups, then the mantissa's groups from the table,
	// then the lead group and the sign.
	FString ShortCommaText(const FParts& P)
	{
		// Unsigned throughout: here the exponent is at most ShortPlainDigits, and dividing by three
		// needs no sign fix-up.
		const uint32 E = uint32(P.E);
		const uint32 Total = uint32(P.C) + E;
		const uint32 Length = (P.bNeg ? 1u : 0u) + Total + (Total - 1) / 3;
		FString Result = TextRoom(int32(Length));
		std::string& S = Result.GetStd();
		char* Out = S.data() + Length;
		for (uint32 Z = E / 3; Z > 0; --Z)
		{
			Out -= 4;
			std::memcpy(Out, ",000", 4);
		}
		// The mantissa moved up by the exponent's remainder lines its groups up with the commas; its
		// digit count and that remainder pick the groups' layout, all of it fixed in one branch.
		const uint32 M = uint32(P.M);
		switch (3 * uint32(P.C) + E % 3)
		{
#define AW_COMMA_LAYOUT(C)                                       \
	case 3 * C: Out = WriteCommaMantissa<0, C>(Out, M); break;       \
	case 3 * C + 1: Out = WriteCommaMantissa<1, C + 1>(Out, M); break; \
	case 3 * C + 2: Out = WriteCommaMantissa<2, C + 2>(Out, M); break;
			AW_COMMA_LAYOUT(1)
			AW_COMMA_LAYOUT(2)
			AW_COMMA_LAYOUT(3)
			AW_COMMA_LAYOUT(4)
			AW_COMMA_LAYOUT(5)
			AW_COMMA_LAYOUT(6)
			AW_COMMA_LAYOUT(7)
			AW_COMMA_LAYOUT(8)
			AW_COMMA_LAYOUT(9)
#undef AW_COMMA_LAYOUT
		default:
			break;
		}
		if (P.bNeg)
		{
			Out[-1] = '-';
		}
		if (Length <= 15)
		{
			// The string's own room holds 15 characters; a longer text was given its exact size.
			S.resize(Length);
		}
		return Result;
	}

	// The None and Comma texts beyond ShortPlainDigits digits: digit by digit from the right, or,
	// far beyond any amount of the game, the digits and the exponent instead of that many zeros.
	FString LongPlainText(const FParts& P, bool bComma);

	// The groups of four with unit words of any length (the short words go through KorText).
	FString KorTextLongWords(bool bNeg, uint64 M, int64 E, const TArray<FString>& Units)
	{
		const int32 Digits = QVUnitInt::CountDigits(M);
		const int32 NumGroups = (Digits + 3) / 4;
		std::string Out;
		if (bNeg)
		{
			Out.push_back('-');
		}
		for (int32 G = NumGroups - 1; G >= 0; --G)
		{
			const uint32 Value = uint32(G == 1 ? M / 10000 : M % 10000);
			char Four[4];
			WriteFourDigits(Four, Value);
			// The highest group without leading zeros, the one below it with them.
			const int32 Width = G == NumGroups - 1 ? QVUnitInt::CountDigits(Value) : 4;
			Out.append(Four + 4 - Width, size_t(Width));
			const int64 WordIndex = E / 4 + G;
			if (WordIndex < Units.Num())
			{
				Out += Units[int32(WordIndex)].GetStd();
			}
		}
		return FString(std::move(Out));
	}

	// The groups of four of High and Low (High 0 for a single group) with unit words of at most 16
	// bytes (null for none), written straight into the result's room.
	FString KorTextShortWords(bool bNeg, uint32 High, uint32 Low, const std::string* HighWord, const std::string* LowWord)
	{
		const size_t LowSize = LowWord ? LowWord->size() : 0;
		const size_t HighSize = HighWord ? HighWord->size() : 0;
		// The highest group without leading zeros: its four padded digits shifted by the zeros,
		// stored at once (the bytes beyond it are written over next or lie past the end).
		const uint32 Lead = High != 0 ? High : Low;
		const int32 Width = 1 + (Lead >= 10 ? 1 : 0) + (Lead >= 100 ? 1 : 0) + (Lead >= 1000 ? 1 : 0);
		const int32 Length = (bNeg ? 1 : 0) + Width + (High != 0 ? 4 : 0) + int32(LowSize + HighSize);
		FString Result = TextRoom(Length);
		std::string& S = Result.GetStd();
		char* Out = S.data();
		*Out = '-';
		Out += bNeg ? 1 : 0;
		uint16 LeadPairs[2];
		std::memcpy(&LeadPairs[0], &GDigitPairs.Pairs[2 * (Lead / 100)], 2);
		std::memcpy(&LeadPairs[1], &GDigitPairs.Pairs[2 * (Lead % 100)], 2);
		if constexpr (std::endian::native == std::endian::little)
		{
			const uint32 Four = (uint32(LeadPairs[0]) | uint32(LeadPairs[1]) << 16) >> (8 * (4 - Width));
			std::memcpy(Out, &Four, 4);
		}
		else
		{
			char Four[4];
			std::memcpy(Four, LeadPairs, 4);
			std::memcpy(Out, Four + 4 - Width, size_t(Width));
		}
		Out += Width;
		if (High != 0)
		{
			if (HighWord)
			{
				CopyShort(Out, HighWord->data(), HighSize);
				Out += HighSize;
			}
			WriteFourDigits(Out, Low);
			Out += 4;
		}
		if (LowWord)
		{
			CopyShort(Out, LowWord->data(), LowSize);
		}
		S.resize(size_t(Length));
		return Result;
	}

	// The groups of four digits of M (1 to 8 digits) from the highest, each followed by the unit
	// word of its position.
	FString KorText(bool bNeg, uint64 M, int64 E, const TArray<FString>& Units)
	{
		const uint32 V = uint32(M);
		const uint32 High = V / 10000;
		const uint32 Low = V - High * 10000;
		const int64 Base = E / 4;
		const int64 NumWords = Units.Num();
		const FString* const Words = Units.GetData();
		const std::string* const LowWord = Base < NumWords ? &Words[Base].GetStd() : nullptr;
		const std::string* const HighWord = High != 0 && Base + 1 < NumWords ? &Words[Base + 1].GetStd() : nullptr;
		if ((LowWord && LowWord->size() > 16) || (HighWord && HighWord->size() > 16))
		{
			return KorTextLongWords(bNeg, M, E, Units);
		}
		return KorTextShortWords(bNeg, High, Low, HighWord, LowWord);
	}

	void AppendDigits(std::string& Out, uint64 V)
	{
		char Buf[24];
		char* End = Buf + sizeof(Buf);
		char* P = End;
		do
		{
			*--P = char('0' + V % 10);
			V /= 10;
		} while (V);
		Out.append(P, size_t(End - P));
	}
}

int32 QVUnitInt::CountDigits(uint64 V)
{
	if (V == 0)
	{
		return 0;
	}
	const int32 Bits = 64 - __builtin_clzll(V);
	const int32 T = (Bits * 1233) >> 12;
	return T + (V >= Pow10[T] ? 1 : 0);
}

void QVUnitInt::SetFromMagnitude(uint64 M, bool bNegative, int64 Exponent)
{
	if (M == 0)
	{
		*this = QVUnitInt();
		return;
	}
	int32 C = CountDigits(M);
	if (C > 9)
	{
		const int32 K = C - 9;
		M = DivPow10(M, K);
		Exponent += K;
		C = 9;
	}
	if (Exponent > MaxExponent)
	{
		Exponent = MaxExponent;
	}
	if (Exponent < 0)
	{
		Exponent = 0;
	}
	_Number = bNegative ? -int32(M) : int32(M);
	_numCount = C;
	_minUnit = int32(Exponent);
}

QVUnitInt::QVUnitInt(const FBigInteger& B)
{
	std::string Text;
	B.AppendString(Text);
	StringToNum(std::string_view(Text));
}

QVUnitInt::QVUnitInt(const QVUnitCount& C)
{
	if (C.IsUnit())
	{
		std::string Text;
		C.GetBigCount().AppendString(Text);
		StringToNum(std::string_view(Text));
	}
	else
	{
		Int64ToNum(C.GetCount());
	}
}

void QVUnitInt::Int64ToNum(int64 V)
{
	const bool bNeg = V < 0;
	SetFromMagnitude(bNeg ? uint64(0) - uint64(V) : uint64(V), bNeg, 0);
}

void QVUnitInt::DoubleToNum(double X)
{
	*this = QVUnitInt();
	if (std::isnan(X))
	{
		return;
	}
	const bool bNeg = std::signbit(X);
	double A = std::fabs(X);
	if (std::isinf(A))
	{
		_Number = bNeg ? -MaxMantissa : MaxMantissa;
		_numCount = 9;
		_minUnit = MaxDoubleDivisions;
		return;
	}
	int32 E = 0;
	while (A >= 1e9 && E < MaxDoubleDivisions)
	{
		A /= 10.0;
		++E;
	}
	const int32 M = int32(A);
	if (M == 0)
	{
		return;
	}
	_Number = bNeg ? -M : M;
	_numCount = CountDigits(uint64(M));
	_minUnit = E;
}

void QVUnitInt::StringToNum(const FString& Text)
{
	StringToNum(Text.View());
}

void QVUnitInt::StringToNum(std::string_view Text)
{
	*this = QVUnitInt();
	if (Text.empty())
	{
		return;
	}
	uint32 M = 0;
	int32 Taken = 0;
	int64 Exponent = 0;
	for (const char Ch : Text)
	{
		if (Ch == '.')
		{
			break;
		}
		const unsigned D = unsigned(Ch) - unsigned('0');
		if (D > 9)
		{
			continue;
		}
		if (Taken == 0 && D == 0)
		{
			// Leading zeros carry no digit of the value.
			continue;
		}
		if (Taken < 9)
		{
			M = M * 10 + D;
			++Taken;
		}
		else if (Exponent < MaxExponent)
		{
			++Exponent;
		}
	}
	if (M == 0)
	{
		// No digit other than zeros: the value is 0, held in the normal form.
		return;
	}
	_Number = Text[0] == '-' ? -int32(M) : int32(M);
	_numCount = CountDigits(M);
	_minUnit = int32(Exponent);
}

int64 QVUnitInt::GetInt64() const
{
	const FParts P = Load(*this);
	if (P.M == 0)
	{
		return 0;
	}
	constexpr int64 Max = std::numeric_limits<int64>::max();
	if (P.Digits() >= 20)
	{
		return P.bNeg ? -Max : Max;
	}
	const uint64 V = P.M * Pow10[P.E];
	if (V > 9223372036854775806ull)
	{
		return P.bNeg ? -Max : Max;
	}
	return P.bNeg ? -int64(V) : int64(V);
}

int32 QVUnitInt::GetInt32() const
{
	const FParts P = Load(*this);
	if (P.M == 0)
	{
		return 0;
	}
	if (P.Digits() > 10)
	{
		return P.bNeg ? -2147483647 : 2147483647;
	}
	int64 V = P.Signed();
	if (P.E > 0)
	{
		V *= int64(Pow10[P.E - 1]);
		if (V > 214748364)
		{
			return 2147483647;
		}
		V *= 10;
	}
	if (V < -2147483646)
	{
		return -2147483647;
	}
	return int32(V);
}

int32 QVUnitInt::Comparison(const QVUnitInt& Other) const
{
	const FParts A = Load(*this);
	const FParts B = Load(Other);
	const int64 SA = A.Signed();
	const int64 SB = B.Signed();
	if (SA == SB)
	{
		if (A.E == B.E)
		{
			return 0;
		}
		if (SA >= 0)
		{
			return A.E > B.E ? 1 : -1;
		}
		return A.E > B.E ? -1 : 1;
	}
	if (SA < 0)
	{
		if (SB >= 0)
		{
			return -1;
		}
		if (A.Digits() != B.Digits())
		{
			return A.Digits() > B.Digits() ? -1 : 1;
		}
	}
	else
	{
		if (SB < 0)
		{
			return 1;
		}
		if (A.Digits() != B.Digits())
		{
			return A.Digits() > B.Digits() ? 1 : -1;
		}
	}
	// Same number of digits: line the mantissas up and compare them.
	int64 MA = SA;
	int64 MB = SB;
	if (A.C < B.C)
	{
		MA *= int64(Pow10[B.C - A.C]);
	}
	else if (B.C < A.C)
	{
		MB *= int64(Pow10[A.C - B.C]);
	}
	return MA < MB ? -1 : (MA > MB ? 1 : 0);
}

void QVUnitInt::Add(const QVUnitInt& Other, int32 Factor)
{
	const FParts A = Load(*this);
	FParts B = Load(Other);
	if (Factor < 0 && B.M != 0)
	{
		B.bNeg = !B.bNeg;
	}
	const int64 DA = A.Digits();
	const int64 DB = B.Digits();
	const int64 Diff = DA > DB ? DA - DB : DB - DA;
	if (Diff >= 9)
	{
		if (DA < DB)
		{
			SetFromMagnitude(B.M, B.bNeg, B.E);
		}
		return;
	}
	const int64 E = A.E < B.E ? A.E : B.E;
	const int64 MA = A.Signed() * int64(Pow10[A.E - E]);
	const int64 MB = B.Signed() * int64(Pow10[B.E - E]);
	const int64 S = MA + MB;
	SetFromMagnitude(S < 0 ? uint64(-S) : uint64(S), S < 0, E);
}

QVUnitInt& QVUnitInt::operator*=(const QVUnitInt& Other)
{
	const FParts A = Load(*this);
	const FParts B = Load(Other);
	const uint64 P = A.M * B.M;
	SetFromMagnitude(P, A.bNeg != B.bNeg, A.E + B.E);
	return *this;
}

QVUnitInt& QVUnitInt::operator*=(double X)
{
	const FParts A = Load(*this);
	const double D = double(A.Signed()) * X;
	*this = QVUnitInt();
	if (std::isnan(D))
	{
		return *this;
	}
	const bool bNeg = std::signbit(D);
	double AD = std::fabs(D);
	int64 E = A.E;
	if (std::isinf(AD))
	{
		E += MaxDoubleDivisions;
		_Number = bNeg ? -MaxMantissa : MaxMantissa;
		_numCount = 9;
		_minUnit = int32(E > MaxExponent ? MaxExponent : E);
		return *this;
	}
	int32 K = 0;
	while (AD >= 1e9 && K < MaxDoubleDivisions)
	{
		AD /= 10.0;
		++K;
	}
	const int32 M = int32(AD);
	if (M == 0)
	{
		return *this;
	}
	E += K;
	_Number = bNeg ? -M : M;
	_numCount = CountDigits(uint64(M));
	_minUnit = int32(E > MaxExponent ? MaxExponent : E);
	return *this;
}

double QVUnitInt::Percent(const QVUnitInt& A, const QVUnitInt& B)
{
	const FParts PA = Load(A);
	const FParts PB = Load(B);
	double R = double(PA.Signed()) / double(PB.Signed());
	int64 Steps = PA.E - PB.E;
	// Once the ratio is 0, infinite or NaN the remaining steps cannot change it.
	if (Steps > 0)
	{
		for (; Steps > 0 && R != 0.0 && std::isfinite(R); --Steps)
		{
			R *= 10.0;
		}
	}
	else
	{
		for (; Steps < 0 && R != 0.0 && std::isfinite(R); ++Steps)
		{
			R *= 0.1;
		}
	}
	return R;
}

// --- text ------------------------------------------------------------------------------------

namespace
{
	FString LongPlainText(const FParts& P, bool bComma)
	{
		std::string Out;
		if (P.E > FBigInteger::MaxTextDigits)
		{
			if (P.bNeg)
			{
				Out.push_back('-');
			}
			AppendDigits(Out, P.M);
			Out.push_back('E');
			AppendDigits(Out, uint64(P.E));
			return FString(std::move(Out));
		}
		const int32 Total = P.C + int32(P.E);
		const int32 Length = Total + (bComma ? (Total - 1) / 3 : 0) + (P.bNeg ? 1 : 0);
		// Written from the right: the zeros of the exponent, then the digits of the mantissa; a comma
		// after every third character placed.
		Out.resize(size_t(Length));
		char* End = Out.data() + Length;
		uint64 M = P.M;
		int32 InGroup = 0;
		for (int32 I = 0; I < Total; ++I)
		{
			if (bComma && InGroup == 3)
			{
				*--End = ',';
				InGroup = 0;
			}
			++InGroup;
			if (I < P.E)
			{
				*--End = '0';
			}
			else
			{
				*--End = char('0' + M % 10);
				M /= 10;
			}
		}
		if (P.bNeg)
		{
			*--End = '-';
		}
		return FString(std::move(Out));
	}

	// The unit form's groups near the end of the unit table, after the width and alignment steps:
	// groups of three digits from the lowest; a group takes the unit of its position while there is
	// one, digits beyond the last unit join the group below. Writes at Out (Buf is the start of the
	// text) and returns the text's length.
	[[gnu::noinline]] int32 WriteEngNearTableEnd(uint64 M, int64 E, char* Buf, char* Out)
	{
		uint64 Group[4] = {0, 0, 0, 0};
		uint64 Scale[4] = {1, 1, 1, 1};
		int64 GroupUnit[4] = {-1, -1, -1, -1};
		int32 NumGroups = 0;
		uint64 Rest = M;
		for (int32 I = 0; Rest != 0; ++I)
		{
			const uint64 D = Rest % 10;
			Rest /= 10;
			if (I % 3 == 0)
			{
				const int64 Unit = (E + I) / 3;
				if (Unit < QVUnitInt::NumEngUnits && NumGroups < 4)
				{
					GroupUnit[NumGroups] = Unit;
					++NumGroups;
				}
				else if (NumGroups == 0)
				{
					NumGroups = 1;
				}
			}
			const int32 G = NumGroups - 1;
			Group[G] += D * Scale[G];
			Scale[G] *= 10;
		}
		if (NumGroups == 0)
		{
			// Not reached for a value read by Load (its mantissa is never 0 here); one group of 0.
			NumGroups = 1;
		}
		const int32 Top = NumGroups - 1;
		// The highest group without leading zeros (it may hold more than three digits).
		{
			char Tmp[24];
			char* T = Tmp + sizeof(Tmp);
			uint64 V = Group[Top];
			do
			{
				*--T = char('0' + V % 10);
				V /= 10;
			} while (V);
			while (T < Tmp + sizeof(Tmp))
			{
				*Out++ = *T++;
			}
		}
		auto Three = [&Out](uint64 V) {
			Out[0] = '.';
			Out[1] = char('0' + V / 100);
			Out[2] = char('0' + V / 10 % 10);
			Out[3] = char('0' + V % 10);
			Out += 4;
		};
		if (NumGroups == 2)
		{
			Three(Group[0]);
		}
		else if (NumGroups >= 3 && Group[Top - 1] != 0)
		{
			Three(Group[Top - 1]);
		}
		const int64 Unit = GroupUnit[Top];
		if (Unit > 0)
		{
			*Out++ = EngUnitChar(int32(Unit));
		}
		return int32(Out - Buf);
	}

	// The mantissa width of the unit forms: a nine-digit mantissa cut to Keep digits, a mantissa
	// shorter than Keep widened while the exponent allows (to Keep digits at most).
	template <int32 Keep>
	inline void FitUnitMantissa(const FParts& P, uint64& M, int64& E)
	{
		if (P.C == 9)
		{
			M /= Pow10[9 - Keep];
			E += 9 - Keep;
		}
		else if (P.C < Keep && E > 0)
		{
			const int64 K = E < Keep - P.C ? E : Keep - P.C;
			M *= Pow10[K];
			E -= K;
		}
	}

	// The unit form into Buf (at most 14 characters; no store reaches beyond the first 15 bytes);
	// returns its length.
	[[gnu::always_inline]] inline int32 WriteEng(const FParts& P, char* Buf)
	{
		char* Out = Buf;
		if (P.M == 0)
		{
			*Out++ = '0';
			return int32(Out - Buf);
		}
		uint64 M = P.M;
		int64 E = P.E;
		FitUnitMantissa<6>(P, M, E);
		// Exponent aligned to a multiple of three.
		const int64 R = E % 3;
		if (R == 1)
		{
			M /= 100;
			E += 2;
		}
		else if (R == 2)
		{
			M /= 10;
			E += 1;
		}
		if (M != 0 && M % 1000 == 0)
		{
			M /= 1000;
			E += 3;
		}
		if (P.bNeg)
		{
			*Out++ = '-';
		}
		if (E / 3 + 2 < QVUnitInt::NumEngUnits)
		{
			// Every group has a unit; at most eight digits remain, so at most three groups. The
			// highest group and the one below it come from the comma table: the lead without its
			// leading zeros, the lower one with "." in place of the comma.
			const uint32 V = uint32(M);
			uint32 Lead = V;
			uint32 Below = 0;
			bool bBelow = false;
			int64 Unit = E / 3;
			if (V >= 1000000)
			{
				Lead = V / 1000000;
				Below = V / 1000 % 1000;
				bBelow = Below != 0;
				Unit += 2;
			}
			else if (V >= 1000)
			{
				Lead = V / 1000;
				Below = V % 1000;
				bBelow = true;
				Unit += 1;
			}
			const int32 Width = 1 + (Lead >= 10 ? 1 : 0) + (Lead >= 100 ? 1 : 0);
			std::memcpy(Out, &GCommaGroups.Text[4 * Lead + 4 - Width], 4);
			Out += Width;
			if (bBelow)
			{
				std::memcpy(Out, &GCommaGroups.Text[4 * Below], 4);
				Out[0] = '.';
				Out += 4;
			}
			if (Unit > 0)
			{
				*Out++ = EngUnitChar(int32(Unit));
			}
			return int32(Out - Buf);
		}
		return WriteEngNearTableEnd(M, E, Buf, Out);
	}

	FString EngText(const FParts& P)
	{
		FString Result;
		std::string& S = Result.GetStd();
		S.resize(15);
		S.resize(size_t(WriteEng(P, S.data())));
		return Result;
	}
}

FString QVUnitInt::ToString(ENumberViewType View) const
{
	const FParts P = Load(*this);
	if (P.M == 0)
	{
		return FString("0");
	}
	switch (View)
	{
	case ENumberViewType::Unit:
	case ENumberViewType::Kor:
	case ENumberViewType::Eng:
		return EngText(P);
	case ENumberViewType::None:
		if (P.E <= ShortPlainDigits - P.C)
		{
			return ShortPlainText(P);
		}
		return LongPlainText(P, false);
	case ENumberViewType::Comma:
		if (P.E <= ShortPlainDigits - P.C)
		{
			return ShortCommaText(P);
		}
		return LongPlainText(P, true);
	default:
		return FString();
	}
}

void QVUnitInt::AppendEng(std::string& Out) const
{
	char Buf[16];
	const int32 N = WriteEng(Load(*this), Buf);
	Out.append(Buf, size_t(N));
}

FString QVUnitInt::ToStringEng() const
{
	return EngText(Load(*this));
}

FString QVUnitInt::ToStringKor() const
{
	if (const TArray<FString>* Units = GetNumberTextServices().FindNumberUnitWords())
	{
		return ToStringKor(*Units);
	}
	// Without the client string data there are no unit words: the unit form instead.
	return ToStringEng();
}

FString QVUnitInt::ToStringKor(const TArray<FString>& Units) const
{
	const FParts P = Load(*this);
	if (P.M == 0)
	{
		return FString("0");
	}
	uint64 M = P.M;
	int64 E = P.E;
	FitUnitMantissa<8>(P, M, E);
	// Exponent aligned to a multiple of four.
	switch (E % 4)
	{
	case 1:
		M /= 1000;
		E += 3;
		break;
	case 2:
		M /= 100;
		E += 2;
		break;
	case 3:
		M /= 10;
		E += 1;
		break;
	default:
		break;
	}
	if (M != 0 && M % 10000 == 0)
	{
		M /= 10000;
		E += 4;
	}
	// Groups of four digits from the highest, each followed by its unit word (at most eight digits
	// remain: two groups).
	if (M == 0)
	{
		return FString(P.bNeg ? "-00" : "00");
	}
	return KorText(P.bNeg, M, E, Units);
}

// --- conversions into the big integers -------------------------------------------------------

FBigUnsigned::FBigUnsigned(const QVUnitInt& U)
{
	if (U == int64(0))
	{
		return;
	}
	SetUnitInt(U);
}

void FBigUnsigned::SetUnitInt(const QVUnitInt& U)
{
	const FParts P = Load(U);
	if (P.M == 0)
	{
		Blocks = 0;
		return;
	}
	if (P.Digits() > 19)
	{
		SetM10(P.E > 200 ? 0 : int32(P.E));
		MultiplySmall(P.M);
		return;
	}
	// Up to 19 digits the magnitude is exact in 64 bits (below 10^19), also from 9223372036854775807
	// up, where the int64 of the value would saturate.
	SetFromUint64(P.M * Pow10[P.E]);
}

FBigInteger::FBigInteger(const QVUnitInt& U)
	: Mag_(U)
{
	Sign_ = Mag_.isZero() ? 0 : (U._Number < 0 ? -1 : 1);
}
