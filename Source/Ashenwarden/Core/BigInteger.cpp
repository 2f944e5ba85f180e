#include "Ashenwarden/Core/BigInteger.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "Ashenwarden/Core/BigNumberLog.h"
#include "Ashenwarden/Core/BigUnsignedOps.h"

DEFINE_LOG_CATEGORY(LogQVNumber);

namespace
{
	bool IsDigit(char C)
	{
		return C >= '0' && C <= '9';
	}
}

FBigInteger::FBigInteger(const FString& Text)
{
	SetFromText(Text.View());
}

FBigInteger::FBigInteger(const char* Text)
{
	SetFromText(Text ? std::string_view(Text) : std::string_view());
}

void FBigInteger::SetFromText(std::string_view Text)
{
	if (!TryParse(Text, *this))
	{
		UE_LOG(LogQVNumber, Warning, TEXT("Refused number text of %d characters (\"%.40s\"): read as 0"),
			int32(std::min<size_t>(Text.size(), 0x7fffffff)), std::string(Text.substr(0, 40)).c_str());
	}
}

bool FBigInteger::TryParse(std::string_view Text, FBigInteger& Out)
{
	Out.Sign_ = 0;
	Out.Mag_.EmptyBlocks();
	size_t I = 0;
	const bool bNegative = !Text.empty() && Text[0] == '-';
	if (bNegative)
	{
		I = 1;
	}
	while (I < Text.size() && Text[I] == '0')
	{
		++I;
	}
	const size_t First = I;
	for (; I < Text.size(); ++I)
	{
		if (!IsDigit(Text[I]))
		{
			return false;
		}
	}
	const size_t Count = Text.size() - First;
	if (Count > size_t(MaxTextDigits))
	{
		return false;
	}
	Out.Mag_.SetDecimal(Text.data() + First, int32(Count));
	Out.Sign_ = Out.Mag_.isZero() ? 0 : (bNegative ? -1 : 1);
	return true;
}

// The sign invariant (Sign_ is 0 exactly for a zero magnitude) lets the sign stand for the zero
// tests below.
void FBigInteger::add(const FBigInteger& A, const FBigInteger& B)
{
	const int32 SA = A.Sign_;
	if (SA == B.Sign_ && SA != 0)
	{
		// Equal signs, the common case: a small function with the magnitude sum alone. The sign
		// first (it is the operands' sign also when this is one of them), so that the sum ends it.
		Sign_ = SA;
		FBigUnsignedOps::Add(Mag_, A.Mag_, B.Mag_);
		return;
	}
	AddMixed(A, B);
}

void FBigInteger::AddMixed(const FBigInteger& A, const FBigInteger& B)
{
	const int32 SA = A.Sign_;
	const int32 SB = B.Sign_;
	if (SA == 0)
	{
		if (this != &B)
		{
			*this = B;
		}
		return;
	}
	if (SB == 0)
	{
		if (this != &A)
		{
			*this = A;
		}
		return;
	}
	if (SA == SB)
	{
		FBigUnsignedOps::Add(Mag_, A.Mag_, B.Mag_);
		Sign_ = SA;
		return;
	}
	const int32 C = A.Mag_.compareTo(B.Mag_);
	if (C == 0)
	{
		Sign_ = 0;
		Mag_.EmptyBlocks();
	}
	else if (C > 0)
	{
		FBigUnsignedOps::Subtract(Mag_, A.Mag_, B.Mag_);
		Sign_ = SA;
	}
	else
	{
		FBigUnsignedOps::Subtract(Mag_, B.Mag_, A.Mag_);
		Sign_ = SB;
	}
}

void FBigInteger::subtract(const FBigInteger& A, const FBigInteger& B)
{
	const int32 SA = A.Sign_;
	if (SA == B.Sign_ && SA != 0)
	{
		// Equal signs, the common case: the smaller magnitude from the larger.
		const int32 C = A.Mag_.compareTo(B.Mag_);
		if (C > 0)
		{
			FBigUnsignedOps::Subtract(Mag_, A.Mag_, B.Mag_);
			Sign_ = SA;
		}
		else if (C < 0)
		{
			FBigUnsignedOps::Subtract(Mag_, B.Mag_, A.Mag_);
			Sign_ = -SA;
		}
		else
		{
			Sign_ = 0;
			Mag_.EmptyBlocks();
		}
		return;
	}
	SubtractMixed(A, B);
}

void FBigInteger::SubtractMixed(const FBigInteger& A, const FBigInteger& B)
{
	const int32 SA = A.Sign_;
	const int32 SB = B.Sign_;
	if (SA == 0)
	{
		if (this != &B)
		{
			*this = B;
		}
		Sign_ = -SB;
		return;
	}
	if (SB == 0)
	{
		if (this != &A)
		{
			*this = A;
		}
		return;
	}
	if (SA != SB)
	{
		FBigUnsignedOps::Add(Mag_, A.Mag_, B.Mag_);
		Sign_ = SA;
		return;
	}
	const int32 C = A.Mag_.compareTo(B.Mag_);
	if (C == 0)
	{
		Sign_ = 0;
		Mag_.EmptyBlocks();
	}
	else if (C < 0)
	{
		FBigUnsignedOps::Subtract(Mag_, B.Mag_, A.Mag_);
		Sign_ = -SB;
	}
	else
	{
		FBigUnsignedOps::Subtract(Mag_, A.Mag_, B.Mag_);
		Sign_ = SA;
	}
}

void FBigInteger::multiply(const FBigInteger& A, const FBigInteger& B)
{
	if (A.Sign_ == 0 || B.Sign_ == 0)
	{
		Sign_ = 0;
		Mag_.EmptyBlocks();
		return;
	}
	const int32 S = A.Sign_ * B.Sign_;
	FBigUnsignedOps::Multiply(Mag_, A.Mag_, B.Mag_);
	Sign_ = S;
}

void FBigInteger::divideWithRemainder(const FBigInteger& B, FBigInteger& Q)
{
	if (&Q == this)
	{
		return;
	}
	if (&B == this || &B == &Q)
	{
		const FBigInteger Copy(B);
		divideWithRemainder(Copy, Q);
		return;
	}
	if (B.isZero() || isZero())
	{
		Q.Sign_ = 0;
		Q.Mag_.EmptyBlocks();
		return;
	}
	const bool bDifferent = Sign_ != B.Sign_;
	if (bDifferent)
	{
		Mag_--;
	}
	Mag_.divideWithRemainder(B.Mag_, Q.Mag_);
	if (bDifferent)
	{
		Q.Mag_++;
		// Remainder = |B| - remainder - 1.
		FBigUnsigned R(B.Mag_);
		R.subtract(R, Mag_);
		R--;
		Mag_ = std::move(R);
	}
	Q.Sign_ = Q.Mag_.isZero() ? 0 : (bDifferent ? -1 : 1);
	Sign_ = Mag_.isZero() ? 0 : B.Sign_;
}

FBigInteger& FBigInteger::operator/=(const FBigInteger& Other)
{
	FBigInteger Q;
	divideWithRemainder(Other, Q);
	if (Other.isZero())
	{
		Q = FBigInteger();
	}
	*this = std::move(Q);
	return *this;
}

FBigInteger& FBigInteger::operator%=(const FBigInteger& Other)
{
	FBigInteger Q;
	divideWithRemainder(Other, Q);
	return *this;
}

int64 FBigInteger::ToInt64Saturated() const
{
	if (isZero())
	{
		return 0;
	}
	const int32 N = Mag_.NumWords();
	const uint64* W = Mag_.Words();
	int32 Top = N;
	while (Top > 0 && W[Top - 1] == 0)
	{
		--Top;
	}
	const uint64 M = W[0];
	if (Sign_ > 0)
	{
		return (Top > 1 || M > uint64(std::numeric_limits<int64>::max())) ? std::numeric_limits<int64>::max() : int64(M);
	}
	if (Top > 1 || M > (uint64(1) << 63))
	{
		return std::numeric_limits<int64>::min();
	}
	return int64(uint64(0) - M);
}

void FBigInteger::AppendString(std::string& Out) const
{
	if (isZero())
	{
		Out.push_back('0');
		return;
	}
	if (Sign_ < 0)
	{
		Out.push_back('-');
	}
	Mag_.AppendDecimal(Out);
}

FString FBigInteger::ToString() const
{
	std::string Out;
	AppendString(Out);
	return FString(std::move(Out));
}

FString FBigInteger::ToStringAbs() const
{
	std::string Out;
	Mag_.AppendDecimal(Out);
	return FString(std::move(Out));
}

FBigInteger& FBigInteger::operator*=(const double& X)
{
	const int64 F = FMath::TruncToInt64(X * 100.0);
	if (F == 0 || isZero())
	{
		Sign_ = 0;
		Mag_.EmptyBlocks();
		return *this;
	}
	// value x F, then floor division by 100.
	Mag_.multiply(Mag_, FBigUnsigned(F));
	if (F < 0)
	{
		Sign_ = -Sign_;
	}
	const uint64 R = Mag_.DivideSmall(100);
	if (Sign_ < 0 && R != 0)
	{
		Mag_++;
	}
	if (Mag_.isZero())
	{
		Sign_ = 0;
		Mag_.EmptyBlocks();
	}
	return *this;
}

FBigInteger FBigInteger::operator*(const double& X) const
{
	FBigInteger R(*this);
	R *= X;
	return R;
}

double FBigInteger::GetRatio(const FBigInteger& A, const FBigInteger& B)
{
	FBigInteger AC(A);
	if (AC.compareTo(FBigInteger()) < 0)
	{
		AC = FBigInteger();
	}
	if (AC.compareTo(B) > 0)
	{
		AC = B;
	}
	AC *= 10000.0;
	FBigInteger Q;
	AC.divideWithRemainder(B, Q);
	return double(Q.ToInt()) * 0.0001;
}

bool FBigInteger::TryParseMultiplier(std::string_view Text, FString& Out)
{
	// One pass over the text: mantissa digits (with the fractional ones counted) and exponent text.
	std::string Mantissa;
	std::string Exponent;
	Mantissa.reserve(Text.size());
	bool bNegative = false;
	bool bFraction = false;
	bool bExponent = false;
	bool bSeenMantissa = false;
	bool bNegativeExponent = false;
	int64 FracDigits = 0;
	for (size_t I = 0; I < Text.size(); ++I)
	{
		const char C = Text[I];
		if (C == '\0' || C == '+')
		{
			continue;
		}
		if (C == '-')
		{
			// Dropping every minus read -5 as 5 and 1E-3 as 1000: a minus in front of the number or
			// of the exponent keeps its sign; any other is skipped.
			if (!bExponent && !bSeenMantissa && !bFraction)
			{
				bNegative = true;
			}
			else if (bExponent && Exponent.empty())
			{
				bNegativeExponent = true;
			}
			continue;
		}
		if (C == '.')
		{
			bFraction = true;
			continue;
		}
		if (C == 'E')
		{
			bExponent = true;
			bFraction = false;
			continue;
		}
		if (bExponent)
		{
			Exponent.push_back(C);
			if (bFraction)
			{
				++FracDigits;
			}
		}
		else
		{
			Mantissa.push_back(C);
			bSeenMantissa = true;
			if (bFraction)
			{
				++FracDigits;
			}
		}
	}

	// The exponent as a floating number (C rules: leading blanks, then the longest number), truncated.
	double ExpValue = 0.0;
	{
		size_t P = 0;
		while (P < Exponent.size() && (Exponent[P] == ' ' || (Exponent[P] >= '\t' && Exponent[P] <= '\r')))
		{
			++P;
		}
		const char* Begin = Exponent.data() + P;
		const char* End = Exponent.data() + Exponent.size();
		const auto Res = std::from_chars(Begin, End, ExpValue);
		if (Res.ec == std::errc::result_out_of_range)
		{
			// Too large: only the direction matters.
			ExpValue = std::numeric_limits<double>::infinity();
		}
		else if (Res.ec != std::errc())
		{
			ExpValue = 0.0;
		}
	}
	if (std::isnan(ExpValue))
	{
		ExpValue = 0.0;
	}
	// An exponent beyond +-2^40 overflowed the digit arithmetic below: it acts as that limit (every
	// such text is refused or cut to 0 anyway).
	constexpr int64 ExponentLimit = int64(1) << 40;
	const int64 E = std::clamp<int64>(FMath::TruncToInt64(bNegativeExponent ? -ExpValue : ExpValue), -ExponentLimit, ExponentLimit);

	bool bWhole = true;
	// Zeros to append, or digits to cut from the right when the value is not whole.
	const int64 Shift = E - FracDigits;
	std::string Result;
	if (bNegative)
	{
		Result.push_back('-');
	}
	if (Shift >= 0)
	{
		size_t Lead = 0;
		while (Lead < Mantissa.size() && Mantissa[Lead] == '0')
		{
			++Lead;
		}
		const int64 Significant = int64(Mantissa.size() - Lead);
		Result += Mantissa;
		if (Significant == 0)
		{
			// Zero stays zero whatever the exponent.
			if (Shift <= int64(MaxTextDigits))
			{
				Result.append(size_t(Shift), '0');
			}
		}
		else if (Shift > int64(MaxTextDigits) || Significant + Shift > int64(MaxTextDigits))
		{
			// A huge exponent asked for billions of zeros and exhausted memory: such a text reads as empty.
			Out = FString();
			return false;
		}
		else
		{
			Result.append(size_t(Shift), '0');
		}
	}
	else
	{
		// Appending no zeros kept every digit of a value that is not whole (1.25E1 read as 125): only the
		// whole part is kept.
		const int64 Cut = -Shift;
		bool bCutNonZero = false;
		if (Cut >= int64(Mantissa.size()))
		{
			for (char C : Mantissa)
			{
				bCutNonZero |= C != '0';
			}
			Result.push_back('0');
		}
		else
		{
			const size_t Keep = Mantissa.size() - size_t(Cut);
			for (size_t I = Keep; I < Mantissa.size(); ++I)
			{
				bCutNonZero |= Mantissa[I] != '0';
			}
			Result.append(Mantissa, 0, Keep);
		}
		bWhole = !bCutNonZero;
	}
	if (Result == "-")
	{
		Result.clear();
	}
	else if (Result == "-0")
	{
		// A value cut to zero has no sign.
		Result = "0";
	}
	Out = FString(std::move(Result));
	return bWhole;
}

FString FBigInteger::GetParseMultiplier(const FString& Text)
{
	FString Out;
	if (!TryParseMultiplier(Text.View(), Out))
	{
		if (Out.IsEmpty())
		{
			UE_LOG(LogQVNumber, Verbose, TEXT("Number text in E-notation too long or too large (\"%.40s\"): read as empty"), *Text);
		}
		else
		{
			UE_LOG(LogQVNumber, Verbose, TEXT("Number text \"%.40s\" is not a whole number: read as %s"), *Text, *Out);
		}
	}
	return Out;
}
