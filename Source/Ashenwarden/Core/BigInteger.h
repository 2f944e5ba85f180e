// FBigInteger: the exact signed integer of any size (health, experience, costs, damage logs and every
// amount beyond 64 bits).
//
// Sign_ is -1, 0 or +1 and is 0 exactly when the magnitude is zero. Division is floor division:
// the quotient is rounded down and the remainder takes the sign of the divisor; a division by zero
// gives the quotient 0 and leaves the dividend as the remainder.
//
// Text form: optional "-" and decimal digits, written by ToString and read by the text constructor.
// This is how big integers travel in server JSON and sit in table rows.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "Ashenwarden/Core/BigUnsigned.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Reflection.h"

struct QVUnitInt;
struct QVUnitCount;

struct FBigInteger
{
public:
	// Significant digits (leading zeros not counted) that a text may hold; longer texts are refused.
	static constexpr int32 MaxTextDigits = 4096;

	int32 Sign_ = 0;
	FBigUnsigned Mag_;

	FBigInteger() noexcept {}

	template <std::integral T>
	FBigInteger(T V) noexcept
		: Sign_(V == 0 ? 0 : (std::is_signed_v<T> && V < 0 ? -1 : 1))
		, Mag_(V)
	{
	}

	// The value of a decimal text: "-" (optional) then digits, leading zeros allowed. The empty text
	// and "-" alone are 0. Any other text (signs elsewhere, spaces, letters, more than MaxTextDigits
	// significant digits) is refused: the value is 0 and a warning is logged.
	explicit FBigInteger(const FString& Text);
	explicit FBigInteger(const char* Text);
	explicit FBigInteger(const QVUnitInt& U);
	explicit FBigInteger(const QVUnitCount& C);

	// Strict reading of a decimal text as above; false (and Out = 0) when the text is refused.
	static bool TryParse(std::string_view Text, FBigInteger& Out);

	// this = A + B, A - B, A x B. The destination may be an operand.
	void add(const FBigInteger& A, const FBigInteger& B);
	void subtract(const FBigInteger& A, const FBigInteger& B);
	void multiply(const FBigInteger& A, const FBigInteger& B);
	// Q = floor(this / B), this = this - Q x B (the remainder has the sign of B). Q and this must be
	// different objects (when they are the same nothing happens). B zero or this zero: Q = 0 and this
	// stays as it is.
	void divideWithRemainder(const FBigInteger& B, FBigInteger& Q);

	// The sign decides first (-1 < 0 < +1), then the magnitudes.
	int32 compareTo(const FBigInteger& Other) const
	{
		if (Sign_ != Other.Sign_)
		{
			return Sign_ < Other.Sign_ ? -1 : 1;
		}
		if (Sign_ == 0)
		{
			return 0;
		}
		const int32 C = Mag_.compareTo(Other.Mag_);
		return Sign_ > 0 ? C : -C;
	}
	bool isZero() const { return Sign_ == 0 || Mag_.isZero(); }
	int32 getSign() const { return Sign_; }
	const FBigUnsigned& getMagnitude() const { return Mag_; }

	// The low bits of the magnitude; the sign is not applied and the range is not checked.
	int32 ToInt() const { return Mag_.toInt(); }
	int64 ToInt64() const { return Mag_.toInt64(); }
	// The value as an int64, saturated at the int64 limits.
	int64 ToInt64Saturated() const;

	// Decimal text, "-" in front of a negative value; "0" for zero.
	FString ToString() const;
	// Decimal text of the magnitude, without a sign.
	FString ToStringAbs() const;
	void AppendString(std::string& Out) const;

	// Multiplication by a factor kept to two decimals: floor(value x trunc(x x 100) / 100).
	// trunc(x x 100) saturates at the int64 limits; NaN acts as 0.
	FBigInteger& operator*=(const double& X);
	FBigInteger operator*(const double& X) const;

	// Turns a number text in E-notation into plain digits: "1.5E+3" gives "1500", "2E10" gives
	// "20000000000", "123" gives "123". Only an upper-case "E" starts the exponent. A leading "-" of
	// the number is kept; other signs are skipped. A value that is not whole ("7.25E1", "1.5E-3") is
	// cut to its whole part; a result of more than MaxTextDigits digits gives the empty text. Both are
	// Verbose log lines only: the number types report nothing.
	static FString GetParseMultiplier(const FString& Text);
	// As above; false when the text is not a whole number or too long (Out then holds the result
	// GetParseMultiplier gives). Logs nothing.
	static bool TryParseMultiplier(std::string_view Text, FString& Out);

	// a / b clamped to 0..1 and truncated to steps of 0.0001; 0.0 when b is 0.
	static double GetRatio(const FBigInteger& A, const FBigInteger& B);

	// Operators for the game code; they follow the named operations above.
	FBigInteger& operator+=(const FBigInteger& Other) { add(*this, Other); return *this; }
	FBigInteger& operator-=(const FBigInteger& Other) { subtract(*this, Other); return *this; }
	FBigInteger& operator*=(const FBigInteger& Other) { multiply(*this, Other); return *this; }
	// Floor division and its remainder; a zero divisor gives 0 and leaves the value.
	FBigInteger& operator/=(const FBigInteger& Other);
	FBigInteger& operator%=(const FBigInteger& Other);
	FBigInteger operator+(const FBigInteger& Other) const { FBigInteger R; R.add(*this, Other); return R; }
	FBigInteger operator-(const FBigInteger& Other) const { FBigInteger R; R.subtract(*this, Other); return R; }
	FBigInteger operator*(const FBigInteger& Other) const { FBigInteger R; R.multiply(*this, Other); return R; }
	FBigInteger operator/(const FBigInteger& Other) const { FBigInteger R = *this; R /= Other; return R; }
	FBigInteger operator%(const FBigInteger& Other) const { FBigInteger R = *this; R %= Other; return R; }
	FBigInteger operator-() const { FBigInteger R = *this; R.Sign_ = -R.Sign_; return R; }
	void negate() { Sign_ = -Sign_; }

	bool operator==(const FBigInteger& Other) const { return compareTo(Other) == 0; }
	bool operator!=(const FBigInteger& Other) const { return compareTo(Other) != 0; }
	bool operator<(const FBigInteger& Other) const { return compareTo(Other) < 0; }
	bool operator<=(const FBigInteger& Other) const { return compareTo(Other) <= 0; }
	bool operator>(const FBigInteger& Other) const { return compareTo(Other) > 0; }
	bool operator>=(const FBigInteger& Other) const { return compareTo(Other) >= 0; }

private:
	void SetFromText(std::string_view Text);
	// add with a zero operand or different signs.
	[[gnu::noinline]] void AddMixed(const FBigInteger& A, const FBigInteger& B);
	// subtract with a zero operand or different signs.
	[[gnu::noinline]] void SubtractMixed(const FBigInteger& A, const FBigInteger& B);
};

// Stored fields of type FBigInteger (records, save games, server JSON) hold its decimal text.
template <>
struct TReflectAsText<FBigInteger> : std::true_type
{
	static FString ToText(const FBigInteger& V) { return V.ToString(); }
	static bool FromText(FBigInteger& V, const FString& S) { return FBigInteger::TryParse(S.View(), V); }
};
