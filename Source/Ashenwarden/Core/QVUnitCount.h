// QVUnitCount: the amount of a currency or an item. It computes in a plain int64 while amounts are
// small and switches for good to an FBigInteger when they grow beyond what 64 bits hold comfortably:
// sums once an operand reaches about 10^18, products once the digits of factor and amount add up
// to 10, texts of 19 characters or more. No arithmetic returns to the plain form.
//
// Text form (server JSON): the decimal digits of ToString(ENumberViewType::None), "-" in front of a
// negative amount; read back with the text constructor.
//
// FItemCount is the item line of mails, rewards and ranking rewards; QVInt and QVInt128 are two
// further records of the same family without operations.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Engine/Core/CoreMinimal.h"

struct QVUnitCount
{
public:
	// Texts of this many characters or more are read in the big form.
	static constexpr int32 BigTextLength = 19;

	QVUnitCount() noexcept {}
	// The plain amount V, whatever its size (an integer of any type, taken as an int64).
	template <std::integral T>
	QVUnitCount(T V) noexcept : Count(int64(V)) {}
	// The big form with the given value.
	explicit QVUnitCount(const FBigInteger& V) : bUnit(true), BigCount(V) {}
	// A text of 19 characters or more: the big form read by FBigInteger's text constructor. A shorter
	// text: the plain form read as a base-10 int64 up to the first character that is not part of the
	// number (leading blanks and a sign allowed, the empty text gives 0, saturating).
	explicit QVUnitCount(const FString& Text);
	explicit QVUnitCount(const char* Text);
	explicit QVUnitCount(std::string_view Text);
	// As the text constructor; false (and Out = plain 0) when the big form refuses the text.
	static bool TryParse(std::string_view Text, QVUnitCount& Out);

	QVUnitCount(const QVUnitCount& Other) = default;
	QVUnitCount(QVUnitCount&& Other) noexcept = default;
	// Copies the form and the field it selects.
	QVUnitCount& operator=(const QVUnitCount& Other);
	QVUnitCount& operator=(QVUnitCount&& Other) noexcept;

	// True in the big form.
	bool IsUnit() const { return bUnit; }
	// The plain field (meaningful only when !IsUnit()).
	int64 GetCount() const { return Count; }
	// The big field (meaningful only when IsUnit()).
	const FBigInteger& GetBigCount() const { return BigCount; }

	FBigInteger ToBigInteger() const;
	// Big form: the low 64 bits of the magnitude, without sign; plain form: Count.
	int64 ToInt64() const;
	// Big form: the low 32 bits of the magnitude, without sign; plain form: the low 32 bits of Count.
	int32 ToInt32() const;
	// The amount as an int64, saturated at the int64 limits, with its sign in both forms.
	int64 ToInt64Saturated() const;
	bool IsZero() const { return bUnit ? BigCount.isZero() : Count == 0; }
	bool IsNegative() const { return bUnit ? BigCount.getSign() < 0 : Count < 0; }

	QVUnitCount& operator+=(const QVUnitCount& Other)
	{
		int64 Sum;
		if (!bUnit && !Other.bUnit && Count < SumLimit && Other.Count < SumLimit && !__builtin_add_overflow(Count, Other.Count, &Sum))
		{
			Count = Sum;
			return *this;
		}
		return AddSlow(Other);
	}
	QVUnitCount& operator-=(const QVUnitCount& Other)
	{
		int64 Sum;
		if (!bUnit && !Other.bUnit && Other.Count > -SumLimit && Count < SumLimit && !__builtin_sub_overflow(Count, Other.Count, &Sum))
		{
			Count = Sum;
			return *this;
		}
		return SubtractSlow(Other);
	}
	QVUnitCount operator+(const QVUnitCount& Other) const { QVUnitCount R = *this; R += Other; return R; }
	QVUnitCount operator-(const QVUnitCount& Other) const { QVUnitCount R = *this; R -= Other; return R; }

	// -1, 0 or 1 by value (the two forms compare by value).
	int32 Compare(const QVUnitCount& Other) const
	{
		if (!bUnit && !Other.bUnit)
		{
			return Count < Other.Count ? -1 : (Count > Other.Count ? 1 : 0);
		}
		return CompareSlow(Other);
	}
	bool operator==(const QVUnitCount& Other) const { return Compare(Other) == 0; }
	bool operator!=(const QVUnitCount& Other) const { return Compare(Other) != 0; }
	bool operator>=(const QVUnitCount& Other) const { return Compare(Other) >= 0; }
	bool operator<=(const QVUnitCount& Other) const { return Compare(Other) <= 0; }
	bool operator>(const QVUnitCount& Other) const { return Compare(Other) > 0; }
	bool operator<(const QVUnitCount& Other) const { return Compare(Other) < 0; }

	// The amount times a factor: in the plain form with full double precision (truncated toward zero,
	// NaN gives 0, saturating), in the big form with two decimals of X.
	QVUnitCount operator*(const double& X) const
	{
		// Factors from 1 to 10 have no decimal digit of their own, so amounts below 9 x 10^9 stay
		// plain; their product fits the int64 range.
		if (!bUnit && X >= 1.0 && X < 10.0 && Count < 9000000000ll && Count > -900000000000000000ll)
		{
			return QVUnitCount(int64(double(Count) * X));
		}
		return MultiplySlow(X);
	}

	// None: the decimal digits. Other views: the big form through QVUnitInt, the plain form through
	// the client string data (the empty text when there is none).
	FString ToString(ENumberViewType View) const;
	// The text form of server JSON: ToString(None).
	FString ToJsonString() const { return ToString(ENumberViewType::None); }
	void AppendString(std::string& Out) const;

	// The decimal logarithm test of the plain sums: trunc(log10f(float(V))) < 18, with 0 and negative
	// values passing.
	static bool IsSmallForSum(int64 V) { return V < SumLimit; }
	// trunc(log10f(F)) for F >= 1 (finite or infinite); -1 stands for everything below 1 and NaN.
	static int32 FloatLog10Digits(float F);

	// The smallest positive int64 that fails the sum test (the first whose float has a decimal
	// logarithm of 18 in single precision; the number tests check it against log10f).
	static constexpr int64 SumLimit = 999997819643232256;

private:
	void SetFromText(std::string_view Text);
	void SwitchToBig();
	QVUnitCount& AddSlow(const QVUnitCount& Other);
	QVUnitCount& SubtractSlow(const QVUnitCount& Other);
	int32 CompareSlow(const QVUnitCount& Other) const;
	QVUnitCount MultiplySlow(double X) const;

	bool bUnit = false;
	int64 Count = 0;
	FBigInteger BigCount;
};

struct FItemCount
{
	int32 ItemID = 0;
	QVUnitCount Count;

	AW_REFLECT(ItemID, Count)

	FItemCount() = default;
	FItemCount(int32 InItemID, const QVUnitCount& InCount) : ItemID(InItemID), Count(InCount) {}

	// Item lines compare by id and amount.
	bool operator==(const FItemCount& Other) const = default;
};

struct QVInt
{
	// Ten entries.
	TArray<int32> _Int = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
	int32 _maxUnit = 0;
	int32 _flag = 1;

	AW_REFLECT(_Int, _maxUnit, _flag)
};

struct QVInt128
{
	int64 Low = 0;
	int64 High = 0;

	AW_REFLECT(Low, High)
};

// Stored amounts (records, save games, server JSON) hold their decimal text, read back by the text
// constructor; a text the big form refuses is reported as not accepted.
template <>
struct TReflectAsText<QVUnitCount> : std::true_type
{
	static FString ToText(const QVUnitCount& V) { return V.ToJsonString(); }
	static bool FromText(QVUnitCount& V, const FString& S) { return QVUnitCount::TryParse(S.View(), V); }
};
