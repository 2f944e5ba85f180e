/*
 * Checks QVUnitCount, an amount held either as a plain int64 or as a big integer, with IsUnit()
 * true for the big form. The tests pin both the value and the form, because text, sums and
 * products each choose the form by a rule of their own. Values are compared through GMP integers,
 * which stay exact beyond int64. Fixed tables cover the borders first; the oracle tests at the end
 * repeat sums, comparison, text and products on seeded random amounts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/Manager/Ctrl_StringData.h"
#include "Ashenwarden/Core/BigNumberOracle.h"
#include "Engine/Object/Reflection.h"

using NumberOracle::FromMpz;
using NumberOracle::ToMpz;

namespace
{
	// Converts through the big integer in both forms, so a value check never depends on the form;
	// the form needs its own check.
	mpz_class Value(const QVUnitCount& C)
	{
		return ToMpz(C.ToBigInteger());
	}

	// Forces the big form even for a small value such as 5, which short text would leave plain.
	QVUnitCount BigOf(int64 V)
	{
		return QVUnitCount(FBigInteger(V));
	}

	// Publishes a string data object for the duration of a test.
	class FScopedStringData
	{
	public:
		FScopedStringData()
		{
			Data = NewObject<UCtrl_StringData>();
			Data->SetNumberUnit();
			UCtrl_StringData::SetClientStringData(Data);
		}
		~FScopedStringData()
		{
			// The shared pointer is cleared before the object is marked as garbage, so it is not
			// left pointing at a discarded object.
			UCtrl_StringData::SetClientStringData(nullptr);
			Data->MarkAsGarbage();
		}
		UCtrl_StringData* Data = nullptr;
	};
}

TEST(QVUnitCountTest, TextChoosesTheForm)
{
	struct FCase
	{
		const char* Text;
		bool bBig;
		const char* Expected;
	};
	// The length of the text chooses the form, not the value: 18 characters stay plain, while
	// nineteen characters of zeros and a 1 go big. The plain reader stops at the first foreign
	// character ("12abc" gives 12); the big reader rejects the whole text and yields 0.
	const FCase Cases[] = {
		{"999999999999999999", false, "999999999999999999"},
		{"1000000000000000000", true, "1000000000000000000"},
		{"0000000000000000001", true, "1"},
		{"", false, "0"},
		{"12abc", false, "12"},
		{"  42", false, "42"},
		{"-42", false, "-42"},
		{"+7", false, "7"},
		{"-99999999999999999", false, "-99999999999999999"},
		{"-100000000000000000000", true, "-100000000000000000000"},
		{"123456789012345678901234567890", true, "123456789012345678901234567890"},
		{"1234567890123456789abc", true, "0"},
		{"                   5", true, "0"},
	};
	for (const FCase& C : Cases)
	{
		const QVUnitCount V{FString(C.Text)};
		EXPECT_EQ(V.IsUnit(), C.bBig) << C.Text;
		EXPECT_EQ(Value(V), mpz_class(C.Expected)) << C.Text;
	}
	// Out starts at 5 to show that a failed parse overwrites it with a plain zero instead of
	// leaving the old amount.
	QVUnitCount Out(5);
	EXPECT_FALSE(QVUnitCount::TryParse("1234567890123456789abc", Out));
	EXPECT_FALSE(Out.IsUnit());
	EXPECT_TRUE(Out.IsZero());
	EXPECT_TRUE(QVUnitCount::TryParse("12abc", Out));
	EXPECT_EQ(Out.GetCount(), 12);
}

TEST(QVUnitCountTest, SumsSwitchOnceForGood)
{
	// The operands are tested, not the result: two halves of 10^18 add up to a plain 10^18, and
	// only the next addition, which starts from that amount, switches to the big form.
	QVUnitCount A(500000000000000000ll);
	A += QVUnitCount(500000000000000000ll);
	EXPECT_FALSE(A.IsUnit());
	EXPECT_EQ(A.GetCount(), 1000000000000000000ll);
	A += QVUnitCount(1);
	EXPECT_TRUE(A.IsUnit());
	EXPECT_EQ(Value(A), mpz_class("1000000000000000001"));
	// The value is back at 10^18, but a big amount does not return to the plain form.
	A -= QVUnitCount(1);
	EXPECT_TRUE(A.IsUnit());
	EXPECT_EQ(Value(A), mpz_class("1000000000000000000"));

	QVUnitCount B(10);
	B -= QVUnitCount(3000000000ll);
	EXPECT_FALSE(B.IsUnit());
	EXPECT_EQ(B.GetCount(), -(3000000000ll - 10));

	// The single-precision logarithm: just below the limit stays plain, the limit itself does not.
	QVUnitCount C(QVUnitCount::SumLimit - 1);
	C += QVUnitCount(0);
	EXPECT_FALSE(C.IsUnit());
	QVUnitCount D(QVUnitCount::SumLimit);
	D += QVUnitCount(0);
	EXPECT_TRUE(D.IsUnit());
	// The right operand is tested too, and by magnitude: here the left one is 0 and the right one
	// is negative.
	QVUnitCount E(0);
	E -= QVUnitCount(-QVUnitCount::SumLimit);
	EXPECT_TRUE(E.IsUnit());

	// Amounts beyond the int64 range are exact in the big form.
	QVUnitCount F(std::numeric_limits<int64>::min());
	F += QVUnitCount(std::numeric_limits<int64>::min());
	EXPECT_TRUE(F.IsUnit());
	EXPECT_EQ(Value(F), mpz_class("-18446744073709551616"));
	// Subtracting the int64 minimum cannot be done by negating it, since +9223372036854775808 does
	// not fit; the exact result is that number plus 5.
	QVUnitCount G(5);
	G -= QVUnitCount(std::numeric_limits<int64>::min());
	EXPECT_EQ(Value(G), mpz_class("9223372036854775813"));
	QVUnitCount H(-9000000000000000000ll);
	H -= QVUnitCount(1000000000000000000ll);
	EXPECT_EQ(Value(H), mpz_class("-10000000000000000000"));

	// Both operands the same object.
	QVUnitCount Self = BigOf(21);
	Self += Self;
	EXPECT_EQ(Value(Self), 42);
	Self -= Self;
	EXPECT_TRUE(Self.IsZero());
	EXPECT_TRUE(Self.IsUnit());
}

TEST(QVUnitCountTest, Products)
{
	struct FCase
	{
		int64 Count;
		double X;
		bool bBig;
		const char* Expected;
	};
	const double NaN = std::numeric_limits<double>::quiet_NaN();
	const double Inf = std::numeric_limits<double>::infinity();
	// The form does not follow the size of the result: 5 * 10^17 stays plain, while 10^10 times
	// 1.005 goes big. There the factor is cut to 100 hundredths, so the amount is unchanged. An
	// infinite factor becomes the int64 maximum in hundredths: 5 * 9223372036854775807 / 100 gives
	// 461168601842738790. Division rounds down, which is why -3 ends in 275 and not 274.
	const FCase Cases[] = {
		{1000000000ll, 1.5, false, "1500000000"},
		{5000000000ll, 1.5, false, "7500000000"},
		{10000000000ll, 1.005, true, "10000000000"},
		{1000000000000000000ll, 0.5, false, "500000000000000000"},
		{7, 0.0, false, "0"},
		{7, NaN, false, "0"},
		{0, Inf, false, "0"},
		{5, Inf, true, "461168601842738790"},
		{-3, Inf, true, "-276701161105643275"},
		{-5, 1e10, true, "-50000000000"},
		{5000000000ll, -3.0, false, "-15000000000"},
		{50000000000ll, -3.0, true, "-150000000000"},
		{-50000000000ll, -3.0, false, "150000000000"},
		{-1000000000000000000ll, -1e300, false, "9223372036854775807"},
		{2, 1e40, true, "184467440737095516"},
		{123, 2.75, false, "338"},
	};
	for (const FCase& C : Cases)
	{
		const QVUnitCount R = QVUnitCount(C.Count) * C.X;
		EXPECT_EQ(R.IsUnit(), C.bBig) << C.Count << " x " << C.X;
		EXPECT_EQ(Value(R), mpz_class(C.Expected)) << C.Count << " x " << C.X;
	}
	// The big form keeps two decimals of the factor.
	EXPECT_EQ(Value(BigOf(1000) * 1.234), 1230);
	EXPECT_TRUE((BigOf(1000) * 1.234).IsUnit());
}

TEST(QVUnitCountTest, ComparisonAndConversions)
{
	EXPECT_GT(QVUnitCount(FBigInteger(FString("100000000000000000000"))).Compare(QVUnitCount(1000000000000000000ll)), 0);
	EXPECT_TRUE(BigOf(5) == QVUnitCount(5));
	EXPECT_TRUE(QVUnitCount(4) < BigOf(5));
	EXPECT_TRUE(BigOf(-5) < QVUnitCount(-4));
	EXPECT_TRUE(QVUnitCount(3) != QVUnitCount(4));
	EXPECT_TRUE(QVUnitCount(4) >= QVUnitCount(4));

	// This is -(2^64 + 5). The narrowing conversions return the low bits of the magnitude without
	// the sign, hence 5 and not -5; the saturated one stops at the int64 minimum.
	const QVUnitCount Big(FBigInteger(FString("-18446744073709551621")));
	EXPECT_EQ(Big.ToInt64(), 5);
	EXPECT_EQ(Big.ToInt32(), 5);
	EXPECT_EQ(Big.ToInt64Saturated(), std::numeric_limits<int64>::min());
	EXPECT_EQ(QVUnitCount(0x1234567890ll).ToInt32(), int32(0x34567890));
	EXPECT_EQ(QVUnitCount(-7).ToInt64(), -7);

	EXPECT_EQ(ToMpz(FBigInteger(QVUnitCount(-7))), -7);
	EXPECT_EQ(ToMpz(FBigInteger(Big)), mpz_class("-18446744073709551621"));
	// The display number keeps the nine leading digits of the twenty, which leaves an exponent of
	// 11.
	const QVUnitInt Display(Big);
	EXPECT_EQ(Display._Number, -184467440);
	EXPECT_EQ(Display._minUnit, 11);
	EXPECT_EQ(QVUnitInt(QVUnitCount(1234567890123ll))._Number, 123456789);

	// Copying takes the form and the field it selects.
	QVUnitCount A = BigOf(99);
	A = QVUnitCount(3);
	EXPECT_FALSE(A.IsUnit());
	EXPECT_EQ(Value(A), 3);
	A = BigOf(-8);
	EXPECT_TRUE(A.IsUnit());
	EXPECT_EQ(Value(A), -8);
}

TEST(QVUnitCountTest, Text)
{
	EXPECT_EQ(QVUnitCount(-42).ToString(ENumberViewType::None), FString("-42"));
	EXPECT_EQ(BigOf(-42).ToString(ENumberViewType::None), FString("-42"));
	EXPECT_EQ(BigOf(-42).ToJsonString(), FString("-42"));
	EXPECT_EQ(QVUnitCount(std::numeric_limits<int64>::min()).ToString(ENumberViewType::None), FString("-9223372036854775808"));

	// Formatted views: the big form through the display number, the plain form through the client
	// string data (empty without it).
	EXPECT_EQ(QVUnitCount(FBigInteger(FString("1234567890123456789012"))).ToString(ENumberViewType::Eng), FString("1.234g"));
	EXPECT_EQ(BigOf(-1234567).ToString(ENumberViewType::Comma), FString("-1,234,567"));
	EXPECT_EQ(QVUnitCount(1234567).ToString(ENumberViewType::Eng), FString());
	{
		// The inner scope ends before the last check, so that check sees the string data withdrawn
		// again.
		FScopedStringData StringData;
		EXPECT_EQ(QVUnitCount(1234567).ToString(ENumberViewType::Eng), FString("1.234b"));
		EXPECT_EQ(QVUnitCount(1234567).ToString(ENumberViewType::Kor), FString("1.234b"));
		EXPECT_EQ(QVUnitCount(-1234567).ToString(ENumberViewType::Comma), FString("-1,234,567"));
	}
	EXPECT_EQ(QVUnitCount(1234567).ToString(ENumberViewType::Eng), FString());
}

TEST(QVUnitCountTest, ReflectedAsDecimalText)
{
	FItemCount Item(6001, QVUnitCount(FBigInteger(FString("-123456789012345678901234"))));
	TArray<FString> Names;
	// Field points into Item itself, so SetText changes Item.Count. A failed ASSERT leaves only
	// this call of the lambda, not the test.
	AwReflection::ForEachField(Item, [&](const char* Name, void* Field, const FTypeInfo& Type) {
		Names.Add(FString(Name));
		if (FString(Name) == FString("Count"))
		{
			ASSERT_EQ(Type.Kind, EReflectedKind::Text);
			EXPECT_EQ(Type.GetText(Field), FString("-123456789012345678901234"));
			EXPECT_TRUE(Type.SetText(Field, FString("77")));
			EXPECT_FALSE(Type.SetText(Field, FString("1234567890123456789xyz")));
			// The last accepted text is the value expected after the loop; the rejected one before
			// it must not be the final state.
			EXPECT_TRUE(Type.SetText(Field, FString("9999999999999999999999")));
		}
	});
	ASSERT_EQ(Names.Num(), 2);
	EXPECT_EQ(Names[0], FString("ItemID"));
	EXPECT_EQ(Value(Item.Count), mpz_class("9999999999999999999999"));
	EXPECT_TRUE(Item.Count.IsUnit());

	const FTypeInfo& BigType = TTypeInfo<FBigInteger>::Get();
	EXPECT_EQ(BigType.Kind, EReflectedKind::Text);
	FBigInteger Big;
	EXPECT_TRUE(BigType.SetText(&Big, FString("-5")));
	EXPECT_EQ(BigType.GetText(&Big), FString("-5"));
	// Unlike a short count text, which accepts "12abc", the big integer refuses trailing letters
	// at any length shown here.
	EXPECT_FALSE(BigType.SetText(&Big, FString("5x")));

	QVInt Q;
	EXPECT_EQ(Q._Int.Num(), 10);
	EXPECT_EQ(Q._flag, 1);
	const QVInt128 W;
	EXPECT_EQ(W.Low, 0);
	EXPECT_EQ(W.High, 0);
}

TEST(QVUnitCountTest, LogarithmTablesMatchLog10f)
{
	// The digit test must give exactly trunc(log10f(f)); check every float around each threshold
	// and a sweep of the whole range.
	auto Reference = [](float F) { return int32(std::trunc(std::log10(F))); };
	for (int32 K = 0; K <= 38; ++K)
	{
		const float Around = std::pow(10.0f, float(K));
		uint32 Bits;
		std::memcpy(&Bits, &Around, 4);
		for (int32 D = -300; D <= 300; ++D)
		{
			// Neighbouring positive floats have consecutive bit patterns, so adding D to the bits
			// moves D floats up or down; negative steps work through unsigned wrap-around.
			const uint32 B = Bits + uint32(D);
			float F;
			std::memcpy(&F, &B, 4);
			// Written as a negation so that NaN is skipped as well. Steps below 1.0 occur for K =
			// 0.
			if (!(F >= 1.0f) || std::isinf(F))
			{
				continue;
			}
			ASSERT_EQ(QVUnitCount::FloatLog10Digits(F), Reference(F)) << F;
		}
	}
	// Steps through the bit patterns from 1.0f up to infinity, about 262,000 floats.
	for (uint32 B = 0x3f800000u; B < 0x7f800000u; B += 4099)
	{
		float F;
		std::memcpy(&F, &B, 4);
		ASSERT_EQ(QVUnitCount::FloatLog10Digits(F), Reference(F)) << F;
	}
	// Inputs outside the tested range have fixed answers: -1000 for zero, 0 for negatives and NaN,
	// and 39 for infinity.
	EXPECT_EQ(QVUnitCount::FloatLog10Digits(0.0f), -1000);
	EXPECT_EQ(QVUnitCount::FloatLog10Digits(-5.0f), 0);
	EXPECT_EQ(QVUnitCount::FloatLog10Digits(std::numeric_limits<float>::quiet_NaN()), 0);
	EXPECT_EQ(QVUnitCount::FloatLog10Digits(std::numeric_limits<float>::infinity()), 39);
	// The sum limit is the first int64 whose float fails the test.
	EXPECT_EQ(Reference(float(QVUnitCount::SumLimit)), 18);
	EXPECT_EQ(Reference(float(QVUnitCount::SumLimit - 1)), 17);
}

class QVUnitCountOracleTest : public ::testing::Test
{
protected:
	// The seed is fixed and gtest builds a new fixture for each test, so every run of a test draws
	// the same operands.
	NumberOracle::FRandomOperands Random{0xc0ffee77ull};

	QVUnitCount RandomAmount(mpz_class& Exact)
	{
		if (Random.Raw() % 3 == 0)
		{
			Exact = Random.Next(1, 60);
			return QVUnitCount(FromMpz(Exact));
		}
		const int32 Digits = 1 + int32(Random.Raw() % 19);
		// V starts below 10^18 and loses one digit per pass: for Digits = 5, thirteen divisions
		// leave at most five digits. 18 and 19 both leave it uncut.
		int64 V = int64(Random.Raw() % 1000000000000000000ull);
		for (int32 I = Digits; I < 18; ++I)
		{
			V /= 10;
		}
		if (Random.Raw() & 1)
		{
			V = -V;
		}
		Exact = mpz_class(std::to_string(V));
		return QVUnitCount(V);
	}
};

TEST_F(QVUnitCountOracleTest, ExactSumsComparisonAndText)
{
	for (int32 I = 0; I < 3000; ++I)
	{
		mpz_class EA;
		mpz_class EB;
		const QVUnitCount A = RandomAmount(EA);
		const QVUnitCount B = RandomAmount(EB);
		QVUnitCount S = A;
		S += B;
		ASSERT_EQ(Value(S), EA + EB);
		// A plain sum requires two plain operands, while a big sum may also come from plain ones
		// near the limit.
		ASSERT_TRUE(S.IsUnit() || (!A.IsUnit() && !B.IsUnit()));
		QVUnitCount D = A;
		D -= B;
		ASSERT_EQ(Value(D), EA - EB);
		ASSERT_EQ(A.Compare(B), NumberOracle::Sign3(cmp(EA, EB)));
		// The text form round-trips the value.
		QVUnitCount Back;
		// Only the value has to survive: a small amount in the big form has a short text and comes
		// back plain.
		ASSERT_TRUE(QVUnitCount::TryParse(A.ToJsonString().View(), Back));
		ASSERT_EQ(Value(Back), EA);
		ASSERT_EQ(A.ToJsonString().GetStd(), EA.get_str());
	}
}

TEST_F(QVUnitCountOracleTest, Products)
{
	for (int32 I = 0; I < 3000; ++I)
	{
		mpz_class E;
		const QVUnitCount A = RandomAmount(E);
		const double X = Random.Raw() % 4 == 0 ? Random.Uniform(-5.0, 5.0) : Random.Uniform(0.0, 1e6);
		const QVUnitCount P = A * X;
		if (P.IsUnit())
		{
			mpz_class Expected;
			const mpz_class F(std::to_string(int64(X * 100.0)));
			const mpz_class Product = E * F;
			// Rounds toward minus infinity, as the big form does: -7 times 1.5 is -1050 / 100,
			// which gives -11 and not -10.
			mpz_fdiv_q_ui(Expected.get_mpz_t(), Product.get_mpz_t(), 100);
			ASSERT_EQ(Value(P), Expected) << E << " x " << X;
		}
		else
		{
			ASSERT_FALSE(A.IsUnit());
			const double D = double(A.GetCount()) * X;
			// As a double this bound is 2^63, which int64 cannot hold, so equality must saturate
			// too before the cast.
			const int64 Expected = D >= 9223372036854775807.0 ? std::numeric_limits<int64>::max()
				: (D <= -9223372036854775808.0 ? std::numeric_limits<int64>::min() : int64(D));
			ASSERT_EQ(P.GetCount(), Expected) << E << " x " << X;
		}
	}
}
