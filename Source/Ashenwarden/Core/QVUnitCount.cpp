/*
 * Holds the slower half of the amount type: text, copying, changes of form and the arithmetic that
 * the inline operators pass on. Those operators try two plain values first; what fails their tests
 * arrives here, where AddSlow and SubtractSlow move the left side to the big form through
 * SwitchToBig when needed. MultiplySlow instead chooses the form by digit counts, taken from a
 * table built at compile time. bUnit tells which of Count and BigCount holds the amount, so the
 * flag and its field must change together.
 */
#include "Ashenwarden/Core/QVUnitCount.h"

#include <bit>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>

#include "Ashenwarden/Core/QVNumberText.h"

namespace
{
	// Bit patterns of the smallest float F_k with trunc(log10f(F_k)) >= k, k = 1..38, as the
	// platform's log10f gives them (the number tests check this table against log10f itself).
	constexpr uint32 Log10Thresholds[39] = {
		0x3f800000u, // k = 0: 1.0
		0x41200000u, 0x42c7fffeu, 0x4479fffau, 0x461c3ffeu, 0x47c34ff9u, 0x497423f7u, 0x4b18967bu, 0x4cbebc19u,
		0x4e6e6b16u, 0x501502efu, 0x51ba43aau, 0x5368d494u, 0x551184ddu, 0x56b5e614u, 0x58635f99u, 0x5a0e1bc0u,
		0x5bb1a2a3u, 0x5d5e0b4cu, 0x5f0ac70fu, 0x60ad78d3u, 0x6258d708u, 0x64078665u, 0x65a967feu, 0x6753c1feu,
		0x6904593fu, 0x6aa56f8eu, 0x6c4ecb72u, 0x6e013f27u, 0x6fa18ef1u, 0x7149f2adu, 0x72fc6f57u, 0x749dc597u,
		0x764536e1u, 0x77f68499u, 0x799a12e0u, 0x7b409797u, 0x7cf0bd7cu, 0x7e96766eu,
	};

	// For each binary exponent 0..127 of a float >= 1: the digit count at the start of its binade
	// (each binade holds at most one threshold, since 10 > 2).
	struct FBinadeTable
	{
		int8 Base[128] = {};
		constexpr FBinadeTable()
		{
			for (int32 E = 0; E < 128; ++E)
			{
				// The bit pattern of 2^E. Positive floats order like their bit patterns, so
				// thresholds compare as integers.
				const uint32 Bits = uint32(E + 127) << 23;
				int32 K = 0;
				while (K < 38 && Log10Thresholds[K + 1] <= Bits)
				{
					++K;
				}
				Base[E] = int8(K);
			}
		}
	};
	constexpr FBinadeTable GBinades;

	// Stands for the logarithm of zero (minus infinity): the product stays plain.
	constexpr int32 Log10OfZero = -1000;
	// Stands for the logarithm of infinity: above every finite float.
	constexpr int32 Log10OfInfinity = 39;

	// trunc(log10f(F)) without undefined conversions: 0 and -0 give Log10OfZero, negative values and
	// NaN (whose logarithm is not a number) count as 0, infinity as Log10OfInfinity.
	int32 Log10Digits(float F)
	{
		// Written as a negated test so that NaN, which fails every comparison, is caught here too.
		if (!(F > 0.0f))
		{
			return F == 0.0f ? Log10OfZero : 0;
		}
		const uint32 Bits = std::bit_cast<uint32>(F);
		if (Bits >= 0x7f800000u)
		{
			return Log10OfInfinity;
		}
		if (Bits < 0x3f800000u)
		{
			// Between 0 and 1: the logarithm lies in (-inf, 0) and truncates to 0 or less.
			return int32(std::trunc(std::log10(F)));
		}
		// For 12.0 the exponent is 3, whose binade starts at 8 with count 0; 12.0 is past the
		// threshold for 10, so the result is 1.
		const int32 E = int32(Bits >> 23) - 127;
		const int32 K = GBinades.Base[E];
		return (K < 38 && Bits >= Log10Thresholds[K + 1]) ? K + 1 : K;
	}
}

int32 QVUnitCount::FloatLog10Digits(float F)
{
	return Log10Digits(F);
}

QVUnitCount::QVUnitCount(const FString& Text)
{
	SetFromText(Text.View());
}

QVUnitCount::QVUnitCount(const char* Text)
{
	SetFromText(Text ? std::string_view(Text) : std::string_view());
}

QVUnitCount::QVUnitCount(std::string_view Text)
{
	SetFromText(Text);
}

void QVUnitCount::SetFromText(std::string_view Text)
{
	// The length counts signs and leading zeros too, so a small value padded to 19 characters also
	// takes the big form.
	if (Text.size() >= size_t(BigTextLength))
	{
		bUnit = true;
		Count = 0;
		BigCount = FBigInteger(FString(Text));
		return;
	}
	// At most 18 characters get here, so the text and its terminator fit and the value stays
	// within int64.
	char Buf[BigTextLength + 1];
	Text.copy(Buf, Text.size());
	Buf[Text.size()] = '\0';
	bUnit = false;
	Count = FCString::Atoi64(Buf);
}

bool QVUnitCount::TryParse(std::string_view Text, QVUnitCount& Out)
{
	if (Text.size() >= size_t(BigTextLength))
	{
		FBigInteger Big;
		if (!FBigInteger::TryParse(Text, Big))
		{
			Out = QVUnitCount();
			return false;
		}
		Out = QVUnitCount(Big);
		return true;
	}
	// A short text is never refused: one without a number gives 0 and true.
	Out.SetFromText(Text);
	return true;
}

QVUnitCount& QVUnitCount::operator=(const QVUnitCount& Other)
{
	if (this != &Other)
	{
		// Only the field that the form selects is copied. The other keeps its old contents, so
		// test bUnit before reading either.
		bUnit = Other.bUnit;
		if (bUnit)
		{
			BigCount = Other.BigCount;
		}
		else
		{
			Count = Other.Count;
		}
	}
	return *this;
}

QVUnitCount& QVUnitCount::operator=(QVUnitCount&& Other) noexcept
{
	if (this != &Other)
	{
		bUnit = Other.bUnit;
		if (bUnit)
		{
			// The source stays in the big form with a moved-from number; assign to it before
			// reading it again.
			BigCount = std::move(Other.BigCount);
		}
		else
		{
			Count = Other.Count;
		}
	}
	return *this;
}

FBigInteger::FBigInteger(const QVUnitCount& C)
	: FBigInteger(C.ToBigInteger())
{
}

FBigInteger QVUnitCount::ToBigInteger() const
{
	return bUnit ? BigCount : FBigInteger(Count);
}

int64 QVUnitCount::ToInt64() const
{
	return bUnit ? BigCount.ToInt64() : Count;
}

int32 QVUnitCount::ToInt32() const
{
	// Going through unsigned types keeps the low 32 bits: 4294967301 gives 5.
	return bUnit ? BigCount.ToInt() : int32(uint32(uint64(Count)));
}

int64 QVUnitCount::ToInt64Saturated() const
{
	return bUnit ? BigCount.ToInt64Saturated() : Count;
}

void QVUnitCount::SwitchToBig()
{
	if (!bUnit)
	{
		// BigCount must take the amount before Count is cleared.
		BigCount = FBigInteger(Count);
		Count = 0;
		bUnit = true;
	}
}

QVUnitCount& QVUnitCount::AddSlow(const QVUnitCount& Other)
{
	if (!bUnit && !Other.bUnit)
	{
		int64 Sum;
		// SumLimit bounds only the upper side; negative amounts stay plain until the sum
		// overflows.
		if (Count < SumLimit && Other.Count < SumLimit && !__builtin_add_overflow(Count, Other.Count, &Sum))
		{
			Count = Sum;
			return *this;
		}
		// Too large for the plain sum (or two negative amounts beyond the int64 range): exact in
		// the big form.
		const int64 OtherCount = Other.Count;
		// OtherCount is read before this because in x += x the switch clears Other.Count as well.
		SwitchToBig();
		BigCount.add(BigCount, FBigInteger(OtherCount));
		return *this;
	}
	if (Other.bUnit)
	{
		if (&Other == this)
		{
			BigCount.add(BigCount, BigCount);
			return *this;
		}
		SwitchToBig();
		BigCount.add(BigCount, Other.BigCount);
		return *this;
	}
	const int64 OtherCount = Other.Count;
	SwitchToBig();
	BigCount.add(BigCount, FBigInteger(OtherCount));
	return *this;
}

QVUnitCount& QVUnitCount::SubtractSlow(const QVUnitCount& Other)
{
	if (!bUnit && !Other.bUnit)
	{
		const int64 OtherCount = Other.Count;
		int64 Sum;
		// The minimum is excluded first, since negating it would overflow.
		if (OtherCount != std::numeric_limits<int64>::min() && Count < SumLimit && -OtherCount < SumLimit
			&& !__builtin_sub_overflow(Count, OtherCount, &Sum))
		{
			Count = Sum;
			return *this;
		}
		SwitchToBig();
		BigCount.subtract(BigCount, FBigInteger(OtherCount));
		return *this;
	}
	if (Other.bUnit)
	{
		if (&Other == this)
		{
			BigCount = FBigInteger();
			return *this;
		}
		SwitchToBig();
		BigCount.subtract(BigCount, Other.BigCount);
		return *this;
	}
	const int64 OtherCount = Other.Count;
	SwitchToBig();
	BigCount.subtract(BigCount, FBigInteger(OtherCount));
	return *this;
}

int32 QVUnitCount::CompareSlow(const QVUnitCount& Other) const
{
	if (!bUnit && !Other.bUnit)
	{
		return Count < Other.Count ? -1 : (Count > Other.Count ? 1 : 0);
	}
	if (bUnit && Other.bUnit)
	{
		return BigCount.compareTo(Other.BigCount);
	}
	if (bUnit)
	{
		// The plain side is lifted to a big number, so a plain 5 equals a big 5.
		return BigCount.compareTo(FBigInteger(Other.Count));
	}
	return FBigInteger(Count).compareTo(Other.BigCount);
}

QVUnitCount QVUnitCount::MultiplySlow(double X) const
{
	QVUnitCount R;
	if (bUnit)
	{
		R.bUnit = true;
		R.BigCount = BigCount * X;
		return R;
	}
	if (!std::isnan(X) && X != 0.0)
	{
		// The fraction is cut before narrowing: 9.99999999 would otherwise round to 10.0f and gain
		// a digit. Factors between -1 and 1 become zero here and leave the product plain.
		const int32 DA = Log10Digits(FMath::NarrowToFloat(std::trunc(X)));
		const int32 DC = Log10Digits(float(Count));
		// 9000000000 times 10 gives 9 + 1 = 10 and goes big; 5000 times 1000000 gives 3 + 6 = 9
		// and stays plain. Negative operands count as 0.
		if (DA != Log10OfZero && DC != Log10OfZero && DA + DC >= 10)
		{
			R.bUnit = true;
			R.BigCount = FBigInteger(Count);
			R.BigCount *= X;
			return R;
		}
	}
	R.Count = FMath::TruncToInt64(double(Count) * X);
	return R;
}

void QVUnitCount::AppendString(std::string& Out) const
{
	if (bUnit)
	{
		BigCount.AppendString(Out);
		return;
	}
	// Room for the longest int64, 19 digits and a sign. to_chars writes no terminator, so its end
	// pointer sets the length.
	char Buf[24];
	Out.append(Buf, std::to_chars(Buf, Buf + sizeof(Buf), Count).ptr);
}

FString QVUnitCount::ToString(ENumberViewType View) const
{
	if (View == ENumberViewType::None)
	{
		std::string Out;
		AppendString(Out);
		return FString(std::move(Out));
	}
	if (bUnit)
	{
		// QVUnitInt keeps nine leading digits, so 1234567890123 in the Comma view reads
		// 1,234,567,890,000.
		return QVUnitInt(BigCount).ToString(View);
	}
	FString Text;
	GetNumberTextServices().FormatCount(Count, View, Text);
	return Text;
}
