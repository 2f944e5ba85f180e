// Every number text reader on arbitrary bytes: the big integer's text constructor, E-notation,
// the display number's text, the amount's text and the Korean-unit reader. None may crash, hang or
// misbehave under the sanitizers; accepted texts must round-trip, and the arithmetic on the values
// read must keep its identities.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/BigNumberLog.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Manager/Ctrl_StringData.h"

namespace
{
	void Require(bool bCondition)
	{
		if (!bCondition)
		{
			std::abort();
		}
	}

	UCtrl_StringData* StringData()
	{
		static UCtrl_StringData* Data = [] {
			UCtrl_StringData* D = NewObject<UCtrl_StringData>();
			D->SetNumberUnit();
			return D;
		}();
		return Data;
	}

	// The canonical text of an accepted decimal text: sign only for a non-zero value, no leading zeros.
	std::string Canonical(std::string_view Text)
	{
		const bool bNegative = !Text.empty() && Text[0] == '-';
		std::string_view Digits = bNegative ? Text.substr(1) : Text;
		while (!Digits.empty() && Digits[0] == '0')
		{
			Digits.remove_prefix(1);
		}
		if (Digits.empty())
		{
			return "0";
		}
		return (bNegative ? "-" : "") + std::string(Digits);
	}

	void CheckArithmetic(const FBigInteger& A, const FBigInteger& B)
	{
		FBigInteger Sum;
		Sum.add(A, B);
		FBigInteger Back;
		Back.subtract(Sum, B);
		Require(Back == A);
		FBigInteger Product;
		Product.multiply(A, B);
		if (!B.isZero())
		{
			// Floor division: A = Q x B + R with R of the sign of B and below it in size.
			FBigInteger R = A;
			FBigInteger Q;
			R.divideWithRemainder(B, Q);
			FBigInteger Check;
			Check.multiply(Q, B);
			Check.add(Check, R);
			Require(Check == A);
			Require(R.isZero() || R.getSign() == B.getSign());
			Require(R.getMagnitude().compareTo(B.getMagnitude()) < 0);
			FBigInteger P = Product;
			P.divideWithRemainder(B, Q);
			Require(Q == A);
			Require(P.isZero());
		}
		// Texts are read up to MaxTextDigits significant digits; a longer product is refused.
		const FString ProductText = Product.ToString();
		FBigInteger Reread;
		const bool bFits = ProductText.Len() - (Product.getSign() < 0 ? 1 : 0) <= FBigInteger::MaxTextDigits;
		Require(FBigInteger::TryParse(ProductText.View(), Reread) == bFits);
		Require(!bFits || Reread == Product);
	}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	LogQVNumber.SetVerbosity(ELogVerbosity::NoLogging);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
	const FString Str{Text};

	// The big integer: strict reading, canonical text back.
	FBigInteger Value;
	if (FBigInteger::TryParse(Text, Value))
	{
		const FString Back = Value.ToString();
		Require(Back.GetStd() == Canonical(Text));
		Require(FBigInteger(Back) == Value);
		Require(Value.getSign() == (Value.isZero() ? 0 : Value.getSign()));
	}
	else
	{
		Require(Value.isZero());
	}
	const FBigInteger Constructed(Str);

	// E-notation, then the big integer it feeds.
	FString Digits;
	FBigInteger::TryParseMultiplier(Text, Digits);
	Require(Digits.Len() <= int32(Size) + FBigInteger::MaxTextDigits + 1);
	const FBigInteger FromTable(FBigInteger::GetParseMultiplier(Str));

	// Arithmetic on the values read: split the text in two numbers.
	const size_t Half = Size / 2;
	FBigInteger A;
	FBigInteger B;
	if (FBigInteger::TryParse(Text.substr(0, Half), A) && FBigInteger::TryParse(Text.substr(Half), B))
	{
		CheckArithmetic(A, B);
		CheckArithmetic(B, A);
		const double Ratio = FBigInteger::GetRatio(A, B);
		Require(Ratio >= 0.0 && Ratio <= 1.0);
	}
	CheckArithmetic(FromTable, Constructed);

	// The display number: normal form, and its texts.
	QVUnitInt Unit;
	Unit.StringToNum(Str);
	Require(Unit._Number == 0 ? (Unit._numCount == 0 && Unit._minUnit == 0) : (Unit._numCount >= 1 && Unit._numCount <= 9));
	Unit.GetInt64();
	Unit.GetInt32();
	Unit.ToString(ENumberViewType::None);
	Unit.ToString(ENumberViewType::Comma);
	Unit.ToStringEng();
	Unit.ToStringKor(StringData()->GetArrayNumUnit());
	QVUnitInt Sum = Unit;
	Sum += QVUnitInt(Value);
	Sum *= Unit;
	Sum *= 1.5;
	FBigInteger Exact(Unit);

	// The amount: either form, its text round-trips the value.
	const QVUnitCount Amount(Str);
	QVUnitCount Back;
	Require(QVUnitCount::TryParse(Amount.ToJsonString().View(), Back));
	Require(Back == Amount);
	QVUnitCount Total = Amount;
	Total += Amount;
	Total -= Amount;
	Require(Total == Amount);
	(Amount * 1.25).ToString(ENumberViewType::None);
	Amount.ToString(ENumberViewType::Eng);

	// Korean-unit text to digits.
	const FString Korean = StringData()->GetKorNumString_To_NumString(Str, true);
	Require(Korean.Len() <= int32(Size) * 2 + 200);
	return 0;
}
