// FString: the engine's string. UTF-8 text inside a std::string.
//
// Semantics follow the engine: equality, ordering and hashing ignore (ASCII) case; searches take an
// ESearchCase argument; Len() counts bytes, Utf16Len() counts UTF-16 code units where the game counts
// characters. Printf takes C patterns.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

#include "Engine/Core/CoreTypes.h"

// Keeps text as bytes in one std::string and puts the engine's conventions on top; the inline
// members that take a raw pointer read null as empty text. The comparison operators go through the
// AwString case-folding helpers, and FChar reuses the same single-byte folding. FCString and the
// Lex functions turn C strings into numbers and values into text. TArray is only declared here, so
// code that calls the ParseIntoArray functions has to include its definition itself.
template <typename T>
class TArray;

namespace AwString
{
	// Bytes outside A-Z pass through unchanged, so the multi-byte sequences of UTF-8 survive
	// folding intact. For example 'Q' is 16 past 'A' and becomes 'q', 16 past 'a'.
	inline char ToLowerAscii(char C) { return (C >= 'A' && C <= 'Z') ? char(C - 'A' + 'a') : C; }
	inline char ToUpperAscii(char C) { return (C >= 'a' && C <= 'z') ? char(C - 'a' + 'A') : C; }
	// Case-insensitive three-way comparison of two byte ranges (ASCII folding).
	int32 CompareIgnoreCase(std::string_view A, std::string_view B);
	bool EqualsIgnoreCase(std::string_view A, std::string_view B);
	// Case-insensitive hash consistent with EqualsIgnoreCase.
	uint32 HashIgnoreCase(std::string_view S);
	// Number of UTF-16 code units the UTF-8 text takes (invalid bytes count one unit each).
	int32 Utf16Length(std::string_view S);
}

class FString
{
public:
	using ElementType = char;

	FString() = default;
	// The null test is needed because building a std::string from a null pointer is undefined.
	// Being implicit, this constructor also lets literals be passed wherever a const FString& is
	// expected.
	FString(const char* InText) : Data(InText ? InText : "") {}
	// Copies exactly InCount bytes and does not stop at a zero byte, so the caller must have that
	// many readable. A negative count gives an empty string instead of wrapping to a huge size_t.
	FString(const char* InText, int32 InCount) : Data(InText ? std::string(InText, InCount > 0 ? size_t(InCount) : 0) : std::string()) {}
	FString(const std::string& InText) : Data(InText) {}
	FString(std::string&& InText) : Data(std::move(InText)) {}
	// Explicit, so that an owning copy of a view's bytes is made only where the caller spells it
	// out.
	explicit FString(std::string_view InText) : Data(InText) {}
	FString(const FString&) = default;
	FString(FString&&) noexcept = default;
	FString& operator=(const FString&) = default;
	FString& operator=(FString&&) noexcept = default;
	FString& operator=(const char* InText) { Data = InText ? InText : ""; return *this; }

	// Access
	const char* operator*() const { return Data.c_str(); }
	const std::string& GetStd() const { return Data; }
	// No length or hash is cached beside the text, so edits made through this reference need no
	// follow-up call.
	std::string& GetStd() { return Data; }
	// The view borrows the buffer: it must not be used after the string is changed or destroyed.
	std::string_view View() const { return Data; }
	int32 Len() const { return int32(Data.size()); }
	// Differs from Len() once text leaves ASCII: "é" as one code point is 2 bytes but 1 unit, and
	// an emoji beyond U+FFFF is 4 bytes but 2 units. Indexes into this class are byte positions,
	// so don't bound them with this value.
	int32 Utf16Len() const { return AwString::Utf16Length(Data); }
	bool IsEmpty() const { return Data.empty(); }
	// Len() itself is not a valid index, and an empty string has none.
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Len(); }
	char& operator[](int32 Index);
	const char& operator[](int32 Index) const;
	// Slack is capacity to set aside, not length: after Empty(64) the string still has Len() 0.
	void Empty(int32 Slack = 0) { Data.clear(); if (Slack > 0) Data.reserve(size_t(Slack)); }
	void Reset(int32 Slack = 0) { Empty(Slack); }
	// Without the sign test a negative Count would become an enormous size_t and make std::string
	// throw.
	void Reserve(int32 Count) { if (Count > 0) Data.reserve(size_t(Count)); }
	void Shrink() { Data.shrink_to_fit(); }

	// Building
	FString& Append(const FString& Text) { Data += Text.Data; return *this; }
	FString& Append(const char* Text) { if (Text) Data += Text; return *this; }
	FString& Append(const char* Text, int32 Count) { if (Text && Count > 0) Data.append(Text, size_t(Count)); return *this; }
	// Adds one byte. A character outside ASCII takes several bytes in UTF-8 and must be appended
	// as text.
	FString& AppendChar(char C) { Data += C; return *this; }
	FString& AppendInt(int32 Value);
	FString& operator+=(const FString& Text) { Data += Text.Data; return *this; }
	FString& operator+=(const char* Text) { if (Text) Data += Text; return *this; }
	FString& operator+=(char C) { Data += C; return *this; }
	void InsertAt(int32 Index, const FString& Text);
	void InsertAt(int32 Index, char C);
	void RemoveAt(int32 Index, int32 Count = 1);
	void RemoveFromStart(const FString& Prefix, ESearchCase::Type Case = ESearchCase::IgnoreCase);
	void RemoveFromEnd(const FString& Suffix, ESearchCase::Type Case = ESearchCase::IgnoreCase);

	friend FString operator+(const FString& A, const FString& B) { FString R(A); R.Data += B.Data; return R; }
	// Reuses the buffer of a temporary left operand, so in A + B + C only the first step copies A
	// and the second appends to that result.
	friend FString operator+(FString&& A, const FString& B) { A.Data += B.Data; return std::move(A); }
	friend FString operator+(const FString& A, const char* B) { FString R(A); if (B) R.Data += B; return R; }
	friend FString operator+(FString&& A, const char* B) { if (B) A.Data += B; return std::move(A); }
	friend FString operator+(const char* A, const FString& B) { FString R(A); R.Data += B.Data; return R; }
	friend FString operator+(const FString& A, char B) { FString R(A); R.Data += B; return R; }

	// Comparison: the engine compares strings ignoring case.
	bool Equals(const FString& Other, ESearchCase::Type Case = ESearchCase::CaseSensitive) const;
	// The default here is CaseSensitive, unlike the operators below. "Abc" == "abc" is true, so
	// don't swap a plain Compare or Equals for an operator without checking which behaviour the
	// caller needs.
	int32 Compare(const FString& Other, ESearchCase::Type Case = ESearchCase::CaseSensitive) const;
	friend bool operator==(const FString& A, const FString& B) { return AwString::EqualsIgnoreCase(A.Data, B.Data); }
	// Compares the bytes directly without building an FString; a null B equals an empty string.
	friend bool operator==(const FString& A, const char* B) { return AwString::EqualsIgnoreCase(A.Data, B ? B : ""); }
	friend bool operator!=(const FString& A, const FString& B) { return !(A == B); }
	friend bool operator!=(const FString& A, const char* B) { return !(A == B); }
	// The other three orderings are derived from this one, so they stay consistent if it changes.
	// Strings that differ only in case are equivalent here, and a std::map keyed by FString holds
	// one entry for "Key" and "KEY".
	friend bool operator<(const FString& A, const FString& B) { return AwString::CompareIgnoreCase(A.Data, B.Data) < 0; }
	friend bool operator>(const FString& A, const FString& B) { return B < A; }
	friend bool operator<=(const FString& A, const FString& B) { return !(B < A); }
	friend bool operator>=(const FString& A, const FString& B) { return !(A < B); }

	// Searching
	int32 Find(const FString& SubStr, ESearchCase::Type Case = ESearchCase::IgnoreCase,
		ESearchDir::Type Dir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
	int32 Find(const char* SubStr, ESearchCase::Type Case = ESearchCase::IgnoreCase,
		ESearchDir::Type Dir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const
	{
		// FString(SubStr) turns null into an empty search string before the main overload sees it.
		return Find(FString(SubStr), Case, Dir, StartPosition);
	}
	bool Contains(const FString& SubStr, ESearchCase::Type Case = ESearchCase::IgnoreCase,
		ESearchDir::Type Dir = ESearchDir::FromStart) const
	{
		return Find(SubStr, Case, Dir) != INDEX_NONE;
	}
	bool FindChar(char C, int32& OutIndex) const;
	bool FindLastChar(char C, int32& OutIndex) const;
	bool StartsWith(const FString& Prefix, ESearchCase::Type Case = ESearchCase::IgnoreCase) const;
	bool EndsWith(const FString& Suffix, ESearchCase::Type Case = ESearchCase::IgnoreCase) const;

	// Pieces
	FString Left(int32 Count) const;
	FString LeftChop(int32 Count) const;
	FString Right(int32 Count) const;
	FString RightChop(int32 Count) const;
	// The default Count is the largest int32 and means "to the end". Adding a positive Start to it
	// would overflow, so it has to be limited by the remaining length first.
	FString Mid(int32 Start, int32 Count = 0x7fffffff) const;
	bool Split(const FString& InS, FString* LeftS, FString* RightS,
		ESearchCase::Type Case = ESearchCase::IgnoreCase, ESearchDir::Type Dir = ESearchDir::FromStart) const;
	// Splits on every occurrence of Delim; empty pieces are dropped when bCullEmpty is set. Returns the count.
	int32 ParseIntoArray(TArray<FString>& OutArray, const char* Delim, bool bCullEmpty = true) const;
	int32 ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty = true) const;
	int32 ParseIntoArrayWS(TArray<FString>& OutArray, const char* ExtraDelim = nullptr, bool bCullEmpty = true) const;

	// Transforming (returning copies)
	FString Replace(const char* From, const char* To, ESearchCase::Type Case = ESearchCase::IgnoreCase) const;
	int32 ReplaceInline(const char* From, const char* To, ESearchCase::Type Case = ESearchCase::IgnoreCase);
	FString ToLower() const;
	FString ToUpper() const;
	void ToLowerInline();
	void ToUpperInline();
	FString TrimStart() const;
	FString TrimEnd() const;
	FString TrimStartAndEnd() const;
	// The trimmed copy is complete before it replaces this string; pointers and views taken
	// earlier are no longer valid.
	void TrimStartAndEndInline() { *this = TrimStartAndEnd(); }
	FString TrimQuotes(bool* bQuotesRemoved = nullptr) const;
	FString Reverse() const;
	FString LeftPad(int32 ChCount) const;
	FString RightPad(int32 ChCount) const;

	// Numbers
	// True for an optional sign, digits and at most one decimal point (at least one digit).
	bool IsNumeric() const;
	static FString FromInt(int32 Num);
	static FString SanitizeFloat(double InFloat, int32 InMinFractionalDigits = 1);
	static FString Chr(char C) { return FString(std::string(1, C)); }
	// A zero or negative N gives an empty string; ChrN(3, '-') gives "---".
	static FString ChrN(int32 N, char C) { return FString(std::string(N > 0 ? size_t(N) : 0, C)); }

	// Formatting with C patterns ("%d", "%lld", "%0.2f", "%s" with *FString ...).
	static FString Printf(const char* Format, ...)
#if defined(__GNUC__)
		__attribute__((format(printf, 1, 2)))
#endif
		;
	static FString VPrintf(const char* Format, va_list Args);

	// Works on any range whose items can be added with +=. An empty range gives an empty string,
	// and a single item gets no separator.
	template <typename RangeType>
	static FString Join(const RangeType& Items, const char* Separator)
	{
		FString Result;
		bool bFirst = true;
		for (const auto& Item : Items)
		{
			// The flag, not an empty Result, marks the first item, so empty items keep their
			// place: "", "b" joined with "," gives ",b".
			if (!bFirst)
			{
				// A null Separator adds nothing, because += skips null pointers.
				Result += Separator;
			}
			bFirst = false;
			Result += Item;
		}
		return Result;
	}

	// Iteration over bytes.
	auto begin() { return Data.begin(); }
	auto end() { return Data.end(); }
	auto begin() const { return Data.begin(); }
	auto end() const { return Data.end(); }

private:
	// The only state. The length is stored, so zero bytes may occur inside the text, but C
	// functions reading through operator* stop at the first one.
	std::string Data;
};

// Must give equal hashes for strings that operator== calls equal, "Key" and "KEY" included, or
// hashed lookups would miss entries.
uint32 GetTypeHash(const FString& S);

// Conversions with C semantics, never undefined: out-of-range values saturate.
struct FCString
{
	// Base-10 integer: leading blanks, an optional sign, then digits up to the first other character.
	static int32 Atoi(const char* S);
	static int64 Atoi64(const char* S);
	static double Atod(const char* S);
	static float Atof(const char* S);
	// strtol-like with base; End receives the first unread character.
	static int64 Strtoi64(const char* S, const char** End, int32 Base);
	static int32 Strtoi(const char* S, const char** End, int32 Base);
	static uint64 Strtoui64(const char* S, const char** End, int32 Base);
	static int32 Strlen(const char* S);
	static int32 Strcmp(const char* A, const char* B);
	static int32 Stricmp(const char* A, const char* B);
	static bool IsNumeric(const char* S);
};

// The engine's character classes (ASCII).
struct FChar
{
	// Plain range tests do not depend on the locale and accept negative char values, which the C
	// isdigit family does not. Bytes of multi-byte UTF-8 characters fail every class here.
	static bool IsDigit(char C) { return C >= '0' && C <= '9'; }
	static bool IsAlpha(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }
	static bool IsAlnum(char C) { return IsDigit(C) || IsAlpha(C); }
	static bool IsWhitespace(char C) { return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\v' || C == '\f'; }
	static bool IsUpper(char C) { return C >= 'A' && C <= 'Z'; }
	static bool IsLower(char C) { return C >= 'a' && C <= 'z'; }
	static char ToLower(char C) { return AwString::ToLowerAscii(C); }
	static char ToUpper(char C) { return AwString::ToUpperAscii(C); }
};

// Conversions between values and text used across the engine (LexToString/LexFromString).
FString LexToString(int32 Value);
FString LexToString(int64 Value);
FString LexToString(uint32 Value);
FString LexToString(uint64 Value);
FString LexToString(float Value);
FString LexToString(double Value);
FString LexToString(bool Value);
// Lets generic code call LexToString on text without a copy. The result refers to the argument, so
// it must not outlive a temporary passed in.
inline const FString& LexToString(const FString& Value) { return Value; }
// The result is an out parameter because overloads can't differ by return type alone; the type of
// Out picks the conversion.
void LexFromString(int32& Out, const char* S);
void LexFromString(int64& Out, const char* S);
void LexFromString(float& Out, const char* S);
void LexFromString(double& Out, const char* S);
void LexFromString(bool& Out, const char* S);
void LexFromString(FString& Out, const char* S);
