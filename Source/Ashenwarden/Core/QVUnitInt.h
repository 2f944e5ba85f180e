// QVUnitInt: the decimal floating number of the game, mantissa x 10^exponent with a mantissa of at
// most nine digits. Combat power, attack, damage numbers and gauges use it; every operation
// truncates (dropped digits are lost, never carried upward) and saturates instead of failing.
// Exact values go through FBigInteger.
#pragma once

#include <string>
#include <string_view>

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Enum.h"
#include "Engine/Object/Reflection.h"

struct FBigInteger;
struct QVUnitCount;

// How a number is written. None and Comma give every digit; Unit, Kor and Eng a short form with a
// unit suffix.
AW_ENUM(ENumberViewType, uint8, None = 0, Comma = 1, Unit = 2, Kor = 3, Eng = 4)

struct QVUnitInt
{
public:
	// The largest mantissa.
	static constexpr int32 MaxMantissa = 999999999;
	// Exponents stop growing here, so that the digit count still fits an int32.
	static constexpr int32 MaxExponent = 2147483647 - 16;
	// Number of unit suffixes: "" then "a".."z" (10^3..10^78) then "A".."Z" (10^81..10^156).
	static constexpr int32 NumEngUnits = 53;

	// The mantissa with the sign of the value (abs at most 999,999,999).
	int32 _Number = 0;
	// Digits of abs(_Number); 0 when _Number is 0.
	int32 _numCount = 0;
	// The exponent: the value is _Number x 10^_minUnit.
	int32 _minUnit = 0;

	AW_REFLECT(_Number, _numCount, _minUnit)

	static const QVUnitInt Zero;
	// Index k stands for 10^(3k).
	static const TArray<FString> EngUnits_;

	constexpr QVUnitInt() noexcept {}
	constexpr QVUnitInt(int32 Number, int32 NumCount, int32 MinUnit) noexcept
		: _Number(Number), _numCount(NumCount), _minUnit(MinUnit)
	{
	}
	// The nine leading digits of the big integer, with its sign.
	explicit QVUnitInt(const FBigInteger& B);
	explicit QVUnitInt(const QVUnitCount& C);

	static QVUnitInt FromInt64(int64 V) { QVUnitInt R; R.Int64ToNum(V); return R; }
	static QVUnitInt FromDouble(double X) { QVUnitInt R; R.DoubleToNum(X); return R; }
	static QVUnitInt FromString(const FString& Text) { QVUnitInt R; R.StringToNum(Text); return R; }

	// Sets the value from an integer (the nine leading digits, the rest counted in the exponent).
	void Int64ToNum(int64 V);
	// Sets the value from a double (repeated division by 10 while 1e9 or more, then truncation).
	// NaN gives 0; an infinity gives the largest mantissa with the exponent of the division bound.
	void DoubleToNum(double X);
	// Sets the value from decimal text: digits up to the first "." (leading zeros skipped, the first
	// nine significant digits make the mantissa, every later one adds 1 to the exponent), other
	// characters skipped, "-" as the first character makes it negative. No digit but zeros gives
	// (0, 0, 0).
	void StringToNum(const FString& Text);
	void StringToNum(std::string_view Text);

	// The integer value saturated at +-9223372036854775807.
	int64 GetInt64() const;
	// The integer value saturated at +-2147483647.
	int32 GetInt32() const;

	// True when _Number + _numCount + _minUnit is below 1.
	bool IsZero() const { return int64(_Number) + _numCount + _minUnit < 1; }
	int32 GetNumberOfDigits() const
	{
		const int64 D = int64(_numCount) + _minUnit;
		return D > 2147483647 ? 2147483647 : (D < -2147483647 - 1 ? -2147483647 - 1 : int32(D));
	}
	// 1 when the mantissa is 0 or more, 0 when it is negative.
	int32 GetSign() const { return _Number >= 0 ? 1 : 0; }

	// -1, 0 or 1.
	int32 Comparison(const QVUnitInt& Other) const;

	bool operator==(const QVUnitInt& Other) const { return Comparison(Other) == 0; }
	bool operator!=(const QVUnitInt& Other) const { return Comparison(Other) != 0; }
	bool operator>=(const QVUnitInt& Other) const { return Comparison(Other) >= 0; }
	bool operator>(const QVUnitInt& Other) const { return Comparison(Other) > 0; }
	bool operator<=(const QVUnitInt& Other) const { return Comparison(Other) <= 0; }
	bool operator<(const QVUnitInt& Other) const { return Comparison(Other) < 0; }
	bool operator==(int64 V) const { return Comparison(FromInt64(V)) == 0; }
	bool operator!=(int64 V) const { return Comparison(FromInt64(V)) != 0; }
	bool operator<=(int64 V) const { return Comparison(FromInt64(V)) <= 0; }
	bool operator>(int64 V) const { return Comparison(FromInt64(V)) > 0; }
	bool operator>=(int64 V) const { return Comparison(FromInt64(V)) >= 0; }
	bool operator<(int64 V) const { return Comparison(FromInt64(V)) < 0; }

	// this = this + Factor x Other with Factor +1 or -1 (any negative factor subtracts, any other adds).
	// An operand nine or more digits smaller than the other is dropped.
	void Add(const QVUnitInt& Other, int32 Factor);
	QVUnitInt& operator+=(const QVUnitInt& Other) { Add(Other, 1); return *this; }
	QVUnitInt& operator-=(const QVUnitInt& Other) { Add(Other, -1); return *this; }
	QVUnitInt& operator+=(int32 V) { Add(FromInt64(V), 1); return *this; }
	QVUnitInt& operator+=(int64 V) { Add(FromInt64(V), 1); return *this; }
	QVUnitInt& operator*=(const QVUnitInt& Other);
	// The mantissa times X, brought back to nine digits; a product below 1 in the mantissa is 0.
	QVUnitInt& operator*=(double X);
	QVUnitInt operator*(double X) const { QVUnitInt R = *this; R *= X; return R; }
	QVUnitInt operator+(const QVUnitInt& Other) const { QVUnitInt R = *this; R.Add(Other, 1); return R; }
	QVUnitInt operator-(const QVUnitInt& Other) const { QVUnitInt R = *this; R.Add(Other, -1); return R; }
	QVUnitInt operator*(const QVUnitInt& Other) const { QVUnitInt R = *this; R *= Other; return R; }

	// A / B as a fraction (not times 100). A zero mantissa in B gives the floating division by zero.
	static double Percent(const QVUnitInt& A, const QVUnitInt& B);

	FString ToString(ENumberViewType View) const;
	// The unit form: "1a", "1.500a", "12.345c", "-1.234b".
	FString ToStringEng() const;
	// Groups of four digits with the unit words of the client string data.
	FString ToStringKor() const;
	// As ToStringKor with a given unit word list (entry k stands for 10^(4k)).
	FString ToStringKor(const TArray<FString>& Units) const;

	// Appends the unit form to Out without building an FString (used by the formatters).
	void AppendEng(std::string& Out) const;

	// Digits of a non-negative 64-bit value (0 has 0 digits).
	static int32 CountDigits(uint64 V);

private:
	// Sets the value from a magnitude and a sign, bringing the magnitude to nine digits.
	void SetFromMagnitude(uint64 M, bool bNegative, int64 Exponent);
};
