/*
 * Implements the reads that turn one JSON value into another kind, plus deep equality. The As
 * reads call the matching virtual TryGet read and, when it fails, log and hand back a fallback.
 * Narrower numeric reads go through the virtual double read, so a node kind that supplies a double
 * gains float and integer reads too; numbers kept as digits bypass that route for 64-bit integers.
 * Failed TryGet reads leave the output argument untouched.
 */
#include "Engine/Json/JsonValue.h"

#include <cmath>
#include <limits>

#include "Engine/Json/JsonObject.h"

DEFINE_LOG_CATEGORY(LogJson);

namespace
{
	// Truncates toward zero and clamps to the range of T; NaN gives 0. Never undefined.
	template <typename T>
	T ClampToInteger(double Value)
	{
		// NaN needs its own exit because both range comparisons below are false for it, and it
		// would reach the cast. Infinities do compare, so they clamp to the ends.
		if (std::isnan(Value))
		{
			return T(0);
		}
		// Truncating before the range tests keeps fractions near the ends in range: for uint8,
		// 255.9 becomes 255 and -0.5 becomes zero, while 256 clamps to 255.
		const double Truncated = std::trunc(Value);
		constexpr double Lowest = double(std::numeric_limits<T>::lowest());
		// The largest value of a 64-bit type is not representable as a double; compare against the
		// first power of two above it instead.
		constexpr double UpperExclusive = std::numeric_limits<T>::digits >= 53
			? double(T(1) << (std::numeric_limits<T>::digits - 1)) * 2.0
			: double(std::numeric_limits<T>::max()) + 1.0;
		if (Truncated < Lowest)
		{
			return std::numeric_limits<T>::lowest();
		}
		if (Truncated >= UpperExclusive)
		{
			return std::numeric_limits<T>::max();
		}
		return T(Truncated);
	}

	template <typename T>
	bool TryGetInteger(const FJsonValue& Value, T& Out)
	{
		// The double argument selects the virtual overload, so the node's own kind decides the
		// result.
		double Number = 0.0;
		if (!Value.TryGetNumber(Number))
		{
			return false;
		}
		Out = ClampToInteger<T>(Number);
		return true;
	}
}

const TCHAR* FJsonValue::GetTypeName(EJson InType)
{
	switch (InType)
	{
	case EJson::None: return TEXT("None");
	case EJson::Null: return TEXT("Null");
	case EJson::String: return TEXT("String");
	case EJson::Number: return TEXT("Number");
	case EJson::Boolean: return TEXT("Boolean");
	case EJson::Array: return TEXT("Array");
	case EJson::Object: return TEXT("Object");
	}
	return TEXT("None");
}

void FJsonValue::ErrorMessage(const TCHAR* WantedType) const
{
	// Verbose lies below the category's declared default of Log, so these messages stay hidden
	// until its verbosity is raised.
	UE_LOG(LogJson, Verbose, TEXT("Json Value of type '%s' used as a '%s'."), GetTypeName(Type), WantedType);
}

double FJsonValue::AsNumber() const
{
	double Number = 0.0;
	if (!TryGetNumber(Number))
	{
		ErrorMessage(TEXT("Number"));
		return 0.0;
	}
	return Number;
}

FString FJsonValue::AsString() const
{
	FString String;
	if (!TryGetString(String))
	{
		ErrorMessage(TEXT("String"));
		return FString();
	}
	return String;
}

bool FJsonValue::AsBool() const
{
	bool Bool = false;
	if (!TryGetBool(Bool))
	{
		ErrorMessage(TEXT("Boolean"));
		return false;
	}
	return Bool;
}

const TArray<TSharedPtr<FJsonValue>>& FJsonValue::AsArray() const
{
	// Static because the method returns a reference, which must outlive the call. On success the
	// reference points into this value and lasts only as long as its array does.
	static const TArray<TSharedPtr<FJsonValue>> EmptyArray;
	const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
	if (!TryGetArray(Array) || Array == nullptr)
	{
		ErrorMessage(TEXT("Array"));
		return EmptyArray;
	}
	return *Array;
}

TSharedPtr<FJsonObject> FJsonValue::AsObject() const
{
	const TSharedPtr<FJsonObject>* Object = nullptr;
	if (!TryGetObject(Object) || Object == nullptr || !*Object)
	{
		ErrorMessage(TEXT("Object"));
		// Each failed read creates a separate object, so changes made to it never reach this
		// value; a successful read shares the stored object.
		return MakeShared<FJsonObject>();
	}
	return *Object;
}

bool FJsonValue::TryGetNumber(float& OutNumber) const
{
	double Number = 0.0;
	if (!TryGetNumber(Number))
	{
		return false;
	}
	// Narrowing a double beyond the float range is undefined; clamp it to the largest float.
	constexpr double MaxFloat = double(std::numeric_limits<float>::max());
	// Only finite values are clamped, so 1e39 gives the largest float while an infinity stays
	// infinite.
	if (std::isfinite(Number) && (Number > MaxFloat || Number < -MaxFloat))
	{
		OutNumber = Number > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
	}
	else
	{
		OutNumber = float(Number);
	}
	return true;
}

bool FJsonValue::TryGetNumber(int8& OutNumber) const { return TryGetInteger(*this, OutNumber); }
bool FJsonValue::TryGetNumber(int16& OutNumber) const { return TryGetInteger(*this, OutNumber); }
bool FJsonValue::TryGetNumber(int32& OutNumber) const { return TryGetInteger(*this, OutNumber); }
bool FJsonValue::TryGetNumber(int64& OutNumber) const { return TryGetInteger(*this, OutNumber); }

namespace
{
	// True for an optional '-' followed by digits only.
	bool IsIntegerText(const FString& Text)
	{
		const std::string& S = Text.GetStd();
		size_t Index = (!S.empty() && S[0] == '-') ? 1 : 0;
		if (Index >= S.size())
		{
			// Rejects both an empty text and a lone '-'.
			return false;
		}
		for (; Index < S.size(); ++Index)
		{
			if (S[Index] < '0' || S[Index] > '9')
			{
				return false;
			}
		}
		return true;
	}
}

bool FJsonValueNumberString::TryGetNumber(int64& OutNumber) const
{
	// Plain digits skip the double, which would turn 9007199254740993 into 9007199254740992. Text
	// such as "1e20" takes the base route through double and clamps.
	if (!IsIntegerText(Value))
	{
		return FJsonValue::TryGetNumber(OutNumber);
	}
	// Atoi64 saturates at the ends of the range.
	OutNumber = FCString::Atoi64(*Value);
	return true;
}

bool FJsonValueNumberString::TryGetNumber(uint64& OutNumber) const
{
	if (!IsIntegerText(Value))
	{
		return FJsonValue::TryGetNumber(OutNumber);
	}
	// The check above guarantees at least one character here. A negative gives zero, as clamping
	// does on the double route.
	if (Value[0] == '-')
	{
		OutNumber = 0;
		return true;
	}
	const char* End = nullptr;
	OutNumber = FCString::Strtoui64(*Value, &End, 10);
	return true;
}
bool FJsonValue::TryGetNumber(uint8& OutNumber) const { return TryGetInteger(*this, OutNumber); }
bool FJsonValue::TryGetNumber(uint16& OutNumber) const { return TryGetInteger(*this, OutNumber); }
bool FJsonValue::TryGetNumber(uint32& OutNumber) const { return TryGetInteger(*this, OutNumber); }
bool FJsonValue::TryGetNumber(uint64& OutNumber) const { return TryGetInteger(*this, OutNumber); }

bool FJsonValue::CompareEqual(const FJsonValue& Lhs, const FJsonValue& Rhs)
{
	// Kinds must match before any conversion, so the string "1" never equals the number 1, and
	// None differs from Null.
	if (Lhs.Type != Rhs.Type)
	{
		return false;
	}
	switch (Lhs.Type)
	{
	case EJson::None:
	case EJson::Null:
		return true;
	case EJson::String:
		return Lhs.AsString().Equals(Rhs.AsString(), ESearchCase::CaseSensitive);
	case EJson::Number:
	{
		const FJsonValueNumberString* A = dynamic_cast<const FJsonValueNumberString*>(&Lhs);
		const FJsonValueNumberString* B = dynamic_cast<const FJsonValueNumberString*>(&Rhs);
		// Two digit texts are compared as text, because distinct whole numbers above 2^53 can
		// round to the same double. A mixed pair is compared as doubles.
		if (A && B)
		{
			return A->GetText().Equals(B->GetText(), ESearchCase::CaseSensitive);
		}
		return Lhs.AsNumber() == Rhs.AsNumber();
	}
	case EJson::Boolean:
		return Lhs.AsBool() == Rhs.AsBool();
	case EJson::Array:
	{
		const TArray<TSharedPtr<FJsonValue>>& A = Lhs.AsArray();
		const TArray<TSharedPtr<FJsonValue>>& B = Rhs.AsArray();
		if (A.Num() != B.Num())
		{
			return false;
		}
		for (int32 Index = 0; Index < A.Num(); ++Index)
		{
			const bool bANull = !A[Index];
			const bool bBNull = !B[Index];
			// Array slots may hold null pointers; two nulls match, and neither may reach the
			// dereference below.
			if (bANull || bBNull)
			{
				if (bANull != bBNull)
				{
					return false;
				}
				continue;
			}
			if (!CompareEqual(*A[Index], *B[Index]))
			{
				return false;
			}
		}
		return true;
	}
	case EJson::Object:
	{
		// A value holding a null object reads as a new empty one here, so it equals an empty
		// object.
		const TSharedPtr<FJsonObject> A = Lhs.AsObject();
		const TSharedPtr<FJsonObject> B = Rhs.AsObject();
		if (A->Values.Num() != B->Values.Num())
		{
			return false;
		}
		for (const auto& Pair : A->Values)
		{
			// With equal counts and unique names, finding each of A's names in B is enough; B
			// needs no second pass.
			const TSharedPtr<FJsonValue>* Other = B->Values.Find(Pair.Key);
			if (!Other)
			{
				return false;
			}
			if (!Pair.Value || !*Other)
			{
				if (bool(Pair.Value) != bool(*Other))
				{
					return false;
				}
				continue;
			}
			if (!CompareEqual(*Pair.Value, **Other))
			{
				return false;
			}
		}
		return true;
	}
	}
	return false;
}

bool FJsonValueString::TryGetNumber(double& OutNumber) const
{
	// Tested before converting, so text that is not a number fails instead of reading as zero.
	if (!Value.IsNumeric())
	{
		return false;
	}
	OutNumber = FCString::Atod(*Value);
	return true;
}

bool FJsonValueString::TryGetBool(bool& OutBool) const
{
	const char* Text = *Value;
	if (FCString::Stricmp(Text, "true") == 0 || FCString::Stricmp(Text, "yes") == 0 || FCString::Stricmp(Text, "on") == 0)
	{
		OutBool = true;
	}
	else if (FCString::Stricmp(Text, "false") == 0 || FCString::Stricmp(Text, "no") == 0 || FCString::Stricmp(Text, "off") == 0)
	{
		OutBool = false;
	}
	else
	{
		// Other text goes by its leading integer: "2" is true, "0.5" is false. This read therefore
		// always succeeds.
		OutBool = FCString::Atoi(Text) != 0;
	}
	return true;
}

// Zero minimum fractional digits makes 12.0 read as "12" rather than "12.0".
bool FJsonValueNumber::TryGetString(FString& OutString) const
{
	// Negative zero reads as "0".
	OutString = FString::SanitizeFloat(Value == 0.0 ? 0.0 : Value, 0);
	return true;
}

bool FJsonValueObject::TryGetObject(const TSharedPtr<FJsonObject>*& OutObject) const
{
	// A null object counts as a failed read, so callers that succeed can dereference the result.
	// The pointer given refers to this value's own member and must not outlive it.
	if (!Value)
	{
		return false;
	}
	OutObject = &Value;
	return true;
}
