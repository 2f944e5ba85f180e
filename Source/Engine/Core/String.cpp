/*
 * Does the text work behind the engine's strings: comparison, hashing, searching, slicing,
 * splitting, formatting and number parsing. Case folding changes ASCII letters only, and the
 * eight-byte fold must agree with the single-byte one, because equality mixes both and the hash
 * has to match equality. Substring searches share two helpers that work in size_t and npos, which
 * the public methods turn into int32 and INDEX_NONE. Integer parsing runs through one saturating
 * routine shared by the Atoi and Strtoi families, and the Lex functions at the end build on these
 * parsers.
 */
#include "Engine/Core/String.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Engine/Core/Array.h"
#include "Engine/Core/Assert.h"

namespace
{
	// Copies the bytes, because P may be unaligned and a cast would break aliasing rules. Eight
	// bytes must be readable at P.
	uint64 LoadWord(const char* P)
	{
		uint64 Word;
		std::memcpy(&Word, P, 8);
		return Word;
	}

	// The eight bytes of W with every ASCII capital letter made small (as ToLowerAscii does each
	// byte): a byte's low seven bits are tested against 'A' and 'Z' without carries between the
	// bytes, and bytes from 0x80 on are left alone.
	uint64 FoldAsciiUpper(uint64 W)
	{
		constexpr uint64 Ones = 0x0101010101010101ull;
		constexpr uint64 High = 0x8080808080808080ull;
		const uint64 Low7 = W & ~High;
		// Adding 0x3F sets a byte's high bit from 'A' (0x41) up, and adding 0x25 below sets it
		// from '[' (0x5B) up. The largest sum is 0x7F + 0x3F = 0xBE, so nothing carries into the
		// next byte.
		const uint64 FromA = Low7 + Ones * (0x80 - 'A');
		const uint64 AboveZ = Low7 + Ones * (0x7F - 'Z');
		const uint64 Capitals = FromA & ~AboveZ & ~W & High;
		// Each capital is marked by 0x80, and shifted right by two that is 0x20, the bit between
		// 'A' (0x41) and 'a' (0x61).
		return W | (Capitals >> 2);
	}
}

namespace AwString
{
	int32 CompareIgnoreCase(std::string_view A, std::string_view B)
	{
		const size_t N = std::min(A.size(), B.size());
		for (size_t i = 0; i < N; ++i)
		{
			// Compared as unsigned, so bytes from 0x80 on sort after ASCII whether or not char is
			// signed. Folding to small letters also puts '_' (0x5F) before every letter.
			const unsigned char CA = (unsigned char)ToLowerAscii(A[i]);
			const unsigned char CB = (unsigned char)ToLowerAscii(B[i]);
			if (CA != CB)
			{
				return CA < CB ? -1 : 1;
			}
		}
		if (A.size() == B.size())
		{
			return 0;
		}
		// With a common beginning the shorter text sorts first: "Ab" comes before "abc".
		return A.size() < B.size() ? -1 : 1;
	}

	bool EqualsIgnoreCase(std::string_view A, std::string_view B)
	{
		if (A.size() != B.size())
		{
			return false;
		}
		const size_t N = A.size();
		size_t i = 0;
		// Eight bytes at a time: equal words need no folding, others are compared folded.
		for (; i + 8 <= N; i += 8)
		{
			const uint64 WA = LoadWord(A.data() + i);
			const uint64 WB = LoadWord(B.data() + i);
			if (WA != WB && FoldAsciiUpper(WA) != FoldAsciiUpper(WB))
			{
				return false;
			}
		}
		// The last zero to seven bytes are compared singly, since a full word load would read past
		// the end.
		for (; i < N; ++i)
		{
			if (ToLowerAscii(A[i]) != ToLowerAscii(B[i]))
			{
				return false;
			}
		}
		return true;
	}

	uint32 HashIgnoreCase(std::string_view S)
	{
		// Eight folded bytes at a time, each word mixed in by a multiply; the last word overlaps
		// the one before it when the length is not a multiple of eight, and a text of fewer than
		// eight bytes is put together from narrower loads. The length goes in first.
		constexpr uint64 Mix = 0xFF51AFD7ED558CCDull;
		const char* P = S.data();
		const size_t N = S.size();
		uint64 Hash = 0x9E3779B97F4A7C15ull ^ uint64(N);
		if (N >= 8)
		{
			size_t i = 0;
			for (; i + 8 <= N; i += 8)
			{
				Hash = (Hash ^ FoldAsciiUpper(LoadWord(P + i))) * Mix;
				Hash ^= Hash >> 29;
			}
			// For 11 bytes the loop takes bytes 0 to 7 and this takes 3 to 10. The overlap is
			// harmless, as equal texts overlap in the same way.
			if (i < N)
			{
				Hash = (Hash ^ FoldAsciiUpper(LoadWord(P + N - 8))) * Mix;
				Hash ^= Hash >> 29;
			}
		}
		else if (N > 0)
		{
			uint64 Word;
			if (N >= 4)
			{
				uint32 Front;
				uint32 Back;
				std::memcpy(&Front, P, 4);
				std::memcpy(&Back, P + N - 4, 4);
				// Four to seven bytes are covered by two loads that may overlap: for five, bytes 0
				// to 3 and 1 to 4.
				Word = uint64(Front) | (uint64(Back) << 32);
			}
			else
			{
				// One to three bytes are covered by the first, middle and last: "a" is read three
				// times, "ab" as a, b, b. The length mixed in at the start keeps "a" and "aaa"
				// from starting alike.
				Word = uint64(uint8(P[0])) | (uint64(uint8(P[N / 2])) << 8) | (uint64(uint8(P[N - 1])) << 16);
			}
			Hash = (Hash ^ FoldAsciiUpper(Word)) * Mix;
			Hash ^= Hash >> 29;
		}
		Hash *= Mix;
		// Folds the high half into the low one, so that the 32 bits returned depend on both.
		return uint32(Hash ^ (Hash >> 32));
	}

	// Counts the UTF-16 units the UTF-8 text would take without converting it. A four-byte
	// sequence counts as two, a surrogate pair, and shorter ones as one. A byte that starts no
	// complete sequence counts as one unit and the scan moves on by one byte, so malformed text
	// still ends the loop.
	int32 Utf16Length(std::string_view S)
	{
		int32 Units = 0;
		size_t i = 0;
		while (i < S.size())
		{
			const unsigned char C = (unsigned char)S[i];
			size_t Len = 1;
			int32 Add = 1;
			if (C >= 0xF0 && C < 0xF8)
			{
				Len = 4;
				Add = 2;
			}
			else if (C >= 0xE0)
			{
				// Bytes from 0xF8 on also land here, and are taken singly because they start no
				// sequence.
				Len = (C < 0xF0) ? 3 : 1;
			}
			else if (C >= 0xC0)
			{
				Len = 2;
			}
			// A sequence cut off by the end of the text is counted byte by byte; this test also
			// keeps the loop below within the text.
			if (i + Len > S.size())
			{
				Len = 1;
				Add = 1;
			}
			else
			{
				for (size_t k = 1; k < Len; ++k)
				{
					if (((unsigned char)S[i + k] & 0xC0) != 0x80)
					{
						Len = 1;
						Add = 1;
						break;
					}
				}
			}
			Units += Add;
			i += Len;
		}
		return Units;
	}
}

namespace
{
	size_t FindIn(std::string_view Hay, std::string_view Needle, ESearchCase::Type Case, size_t From)
	{
		if (Case == ESearchCase::CaseSensitive)
		{
			return Hay.find(Needle, From);
		}
		// Returns early when no position could fit; the loop bound below adds rather than
		// subtracts, so it cannot wrap below zero.
		if (Needle.size() > Hay.size())
		{
			return std::string_view::npos;
		}
		for (size_t i = From; i + Needle.size() <= Hay.size(); ++i)
		{
			if (AwString::EqualsIgnoreCase(Hay.substr(i, Needle.size()), Needle))
			{
				return i;
			}
		}
		return std::string_view::npos;
	}

	size_t RFindIn(std::string_view Hay, std::string_view Needle, ESearchCase::Type Case, size_t LastStart)
	{
		if (Needle.size() > Hay.size())
		{
			return std::string_view::npos;
		}
		size_t Start = std::min(LastStart, Hay.size() - Needle.size());
		// Visits Start down to 0 inclusive. The test comes before the decrement because an
		// unsigned i is never negative.
		for (size_t i = Start + 1; i-- > 0;)
		{
			const std::string_view Piece = Hay.substr(i, Needle.size());
			if (Case == ESearchCase::CaseSensitive ? Piece == Needle : AwString::EqualsIgnoreCase(Piece, Needle))
			{
				return i;
			}
		}
		return std::string_view::npos;
	}
}

char& FString::operator[](int32 Index)
{
	check(Index >= 0 && Index < Len());
	return Data[size_t(Index)];
}

const char& FString::operator[](int32 Index) const
{
	check(Index >= 0 && Index < Len());
	return Data[size_t(Index)];
}

FString& FString::AppendInt(int32 Value)
{
	Data += std::to_string(Value);
	return *this;
}

void FString::InsertAt(int32 Index, const FString& Text)
{
	// An index below 0 inserts at the front and one past the end appends.
	const size_t At = size_t(std::clamp(Index, 0, Len()));
	Data.insert(At, Text.Data);
}

void FString::InsertAt(int32 Index, char C)
{
	const size_t At = size_t(std::clamp(Index, 0, Len()));
	Data.insert(Data.begin() + std::ptrdiff_t(At), C);
}

void FString::RemoveAt(int32 Index, int32 Count)
{
	if (Index < 0 || Index >= Len() || Count <= 0)
	{
		return;
	}
	// The count is cut to what remains, without forming Index + Count, which could overflow for a
	// large Count.
	Data.erase(size_t(Index), size_t(std::min(Count, Len() - Index)));
}

void FString::RemoveFromStart(const FString& Prefix, ESearchCase::Type Case)
{
	if (!Prefix.IsEmpty() && StartsWith(Prefix, Case))
	{
		Data.erase(0, Prefix.Data.size());
	}
}

void FString::RemoveFromEnd(const FString& Suffix, ESearchCase::Type Case)
{
	if (!Suffix.IsEmpty() && EndsWith(Suffix, Case))
	{
		Data.erase(Data.size() - Suffix.Data.size());
	}
}

bool FString::Equals(const FString& Other, ESearchCase::Type Case) const
{
	return Case == ESearchCase::CaseSensitive ? Data == Other.Data : AwString::EqualsIgnoreCase(Data, Other.Data);
}

int32 FString::Compare(const FString& Other, ESearchCase::Type Case) const
{
	if (Case == ESearchCase::IgnoreCase)
	{
		return AwString::CompareIgnoreCase(Data, Other.Data);
	}
	// The library promises only the sign of its result, so it is brought to -1, 0 or 1.
	const int R = Data.compare(Other.Data);
	return R < 0 ? -1 : (R > 0 ? 1 : 0);
}

int32 FString::Find(const FString& SubStr, ESearchCase::Type Case, ESearchDir::Type Dir, int32 StartPosition) const
{
	// An empty text is never found, unlike in std::string, where it matches at once. Split
	// therefore fails on an empty separator.
	if (SubStr.IsEmpty())
	{
		return INDEX_NONE;
	}
	size_t Pos;
	if (Dir == ESearchDir::FromStart)
	{
		const size_t From = StartPosition == INDEX_NONE ? 0 : size_t(std::max(StartPosition, 0));
		if (From > Data.size())
		{
			return INDEX_NONE;
		}
		Pos = FindIn(Data, SubStr.Data, Case, From);
	}
	else
	{
		// From the end: StartPosition is the index before which the match must end.
		size_t LastStart = Data.size();
		if (StartPosition != INDEX_NONE)
		{
			// A match ending by StartPosition needs at least its own length before it. This also
			// keeps the subtraction below from wrapping.
			if (StartPosition < int32(SubStr.Data.size()))
			{
				return INDEX_NONE;
			}
			// Searching "abcabc" for "bc" with StartPosition 4 gives a last start of 2, so the
			// match at 1 is found and the one at 4 is not.
			LastStart = size_t(StartPosition) - SubStr.Data.size();
		}
		Pos = RFindIn(Data, SubStr.Data, Case, LastStart);
	}
	return Pos == std::string_view::npos ? INDEX_NONE : int32(Pos);
}

bool FString::FindChar(char C, int32& OutIndex) const
{
	const size_t Pos = Data.find(C);
	OutIndex = Pos == std::string::npos ? INDEX_NONE : int32(Pos);
	return OutIndex != INDEX_NONE;
}

bool FString::FindLastChar(char C, int32& OutIndex) const
{
	const size_t Pos = Data.rfind(C);
	OutIndex = Pos == std::string::npos ? INDEX_NONE : int32(Pos);
	return OutIndex != INDEX_NONE;
}

bool FString::StartsWith(const FString& Prefix, ESearchCase::Type Case) const
{
	if (Prefix.Data.size() > Data.size())
	{
		return false;
	}
	const std::string_view Head = std::string_view(Data).substr(0, Prefix.Data.size());
	return Case == ESearchCase::CaseSensitive ? Head == Prefix.Data : AwString::EqualsIgnoreCase(Head, Prefix.Data);
}

bool FString::EndsWith(const FString& Suffix, ESearchCase::Type Case) const
{
	if (Suffix.Data.size() > Data.size())
	{
		return false;
	}
	const std::string_view Tail = std::string_view(Data).substr(Data.size() - Suffix.Data.size());
	return Case == ESearchCase::CaseSensitive ? Tail == Suffix.Data : AwString::EqualsIgnoreCase(Tail, Suffix.Data);
}

FString FString::Left(int32 Count) const
{
	return FString(Data.substr(0, size_t(std::clamp(Count, 0, Len()))));
}

FString FString::LeftChop(int32 Count) const
{
	// Removes Count characters from the end: 2 off "abcde" leaves "abc". A count beyond the length
	// leaves nothing.
	return FString(Data.substr(0, size_t(std::clamp(Len() - Count, 0, Len()))));
}

FString FString::Right(int32 Count) const
{
	const int32 N = std::clamp(Count, 0, Len());
	return FString(Data.substr(size_t(Len() - N)));
}

FString FString::RightChop(int32 Count) const
{
	const int32 Start = std::clamp(Count, 0, Len());
	return FString(Data.substr(size_t(Start)));
}

FString FString::Mid(int32 Start, int32 Count) const
{
	// Same clamping as the engine: a negative start eats into the count.
	int64 End = int64(Start) + int64(Count);
	// Mid(-2, 5) of "abcdef" ends at 3 and starts at 0, giving "abc". The sum is 64-bit so that a
	// very large Count cannot overflow, and a start past the end gives an empty text.
	const int64 S = std::clamp<int64>(Start, 0, Len());
	End = std::clamp<int64>(End, S, Len());
	return FString(Data.substr(size_t(S), size_t(End - S)));
}

bool FString::Split(const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type Case, ESearchDir::Type Dir) const
{
	// On failure neither output is written. "a=b=c" split at "=" from the start gives "a" and
	// "b=c"; from the end it gives "a=b" and "c". Either output may be null.
	const int32 Pos = Find(InS, Case, Dir);
	if (Pos == INDEX_NONE)
	{
		return false;
	}
	if (LeftS)
	{
		*LeftS = Left(Pos);
	}
	if (RightS)
	{
		*RightS = Mid(Pos + InS.Len());
	}
	return true;
}

int32 FString::ParseIntoArray(TArray<FString>& OutArray, const char* Delim, bool bCullEmpty) const
{
	OutArray.Reset();
	const std::string_view D = Delim ? Delim : "";
	// Without a delimiter the whole text is the single piece, and the loop below, which would
	// never advance on an empty one, is not entered.
	if (D.empty())
	{
		if (!Data.empty() || !bCullEmpty)
		{
			OutArray.Add(*this);
		}
		return OutArray.Num();
	}
	size_t Start = 0;
	while (true)
	{
		const size_t Pos = Data.find(D, Start);
		const size_t End = Pos == std::string::npos ? Data.size() : Pos;
		// "a,,b" gives "a" and "b" when culling, else "a", "" and "b". The piece after the last
		// delimiter follows the same rule.
		if (End > Start || !bCullEmpty)
		{
			OutArray.Add(FString(Data.substr(Start, End - Start)));
		}
		if (Pos == std::string::npos)
		{
			break;
		}
		Start = Pos + D.size();
	}
	return OutArray.Num();
}

int32 FString::ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty) const
{
	OutArray.Reset();
	size_t Start = 0;
	for (size_t i = 0; i <= Data.size(); ++i)
	{
		// The loop runs one step past the last character so that the final line is stored too. The
		// size test must come first, before Data[i] is looked at.
		if (i == Data.size() || Data[i] == '\n' || Data[i] == '\r')
		{
			if (i > Start || !bCullEmpty)
			{
				OutArray.Add(FString(Data.substr(Start, i - Start)));
			}
			// "\r\n" is one break, so its second character is skipped; otherwise an empty line
			// would appear between the two when not culling.
			if (i + 1 < Data.size() && Data[i] == '\r' && Data[i + 1] == '\n')
			{
				++i;
			}
			Start = i + 1;
		}
	}
	return OutArray.Num();
}

int32 FString::ParseIntoArrayWS(TArray<FString>& OutArray, const char* ExtraDelim, bool bCullEmpty) const
{
	OutArray.Reset();
	const std::string_view Extra = ExtraDelim ? ExtraDelim : "";
	size_t Start = 0;
	size_t i = 0;
	while (i <= Data.size())
	{
		size_t DelimLen = 0;
		if (i < Data.size())
		{
			if (FChar::IsWhitespace(Data[i]))
			{
				DelimLen = 1;
			}
			else if (!Extra.empty() && Data.compare(i, Extra.size(), Extra) == 0)
			{
				DelimLen = Extra.size();
			}
		}
		if (i == Data.size() || DelimLen > 0)
		{
			if (i > Start || !bCullEmpty)
			{
				OutArray.Add(FString(Data.substr(Start, i - Start)));
			}
			// At the end of the text no delimiter was found, so the step of 1 carries i past the
			// size and ends the loop.
			i += DelimLen > 0 ? DelimLen : 1;
			Start = i;
		}
		else
		{
			++i;
		}
	}
	return OutArray.Num();
}

FString FString::Replace(const char* From, const char* To, ESearchCase::Type Case) const
{
	FString Copy(*this);
	Copy.ReplaceInline(From, To, Case);
	return Copy;
}

int32 FString::ReplaceInline(const char* From, const char* To, ESearchCase::Type Case)
{
	const std::string_view F = From ? From : "";
	const std::string_view T = To ? To : "";
	if (F.empty() || Data.empty())
	{
		return 0;
	}
	// The result is built apart and Data stays unchanged until the end, so From and To may point
	// into this string.
	std::string Out;
	Out.reserve(Data.size());
	int32 Count = 0;
	size_t Start = 0;
	while (true)
	{
		const size_t Pos = FindIn(Data, F, Case, Start);
		if (Pos == std::string_view::npos)
		{
			break;
		}
		Out.append(Data, Start, Pos - Start);
		Out.append(T);
		// The search goes on after the match in the old text, so replacements are never searched
		// again: "aa" to "b" in "aaa" gives "ba" and a count of 1, and replacing "a" with "aa"
		// ends.
		Start = Pos + F.size();
		++Count;
	}
	if (Count > 0)
	{
		Out.append(Data, Start, std::string::npos);
		Data = std::move(Out);
	}
	return Count;
}

FString FString::ToLower() const
{
	FString Copy(*this);
	Copy.ToLowerInline();
	return Copy;
}

FString FString::ToUpper() const
{
	FString Copy(*this);
	Copy.ToUpperInline();
	return Copy;
}

void FString::ToLowerInline()
{
	for (char& C : Data)
	{
		C = AwString::ToLowerAscii(C);
	}
}

void FString::ToUpperInline()
{
	for (char& C : Data)
	{
		C = AwString::ToUpperAscii(C);
	}
}

FString FString::TrimStart() const
{
	size_t i = 0;
	while (i < Data.size() && FChar::IsWhitespace(Data[i]))
	{
		++i;
	}
	return FString(Data.substr(i));
}

FString FString::TrimEnd() const
{
	size_t n = Data.size();
	while (n > 0 && FChar::IsWhitespace(Data[n - 1]))
	{
		--n;
	}
	return FString(Data.substr(0, n));
}

FString FString::TrimStartAndEnd() const
{
	return TrimStart().TrimEnd();
}

FString FString::TrimQuotes(bool* bQuotesRemoved) const
{
	bool bRemoved = false;
	std::string_view V = Data;
	// Each end is handled by itself, so a quote on one side only is removed too. A text that is a
	// single quote is empty after this step, which the second test allows for.
	if (!V.empty() && V.front() == '"')
	{
		V.remove_prefix(1);
		bRemoved = true;
	}
	if (!V.empty() && V.back() == '"')
	{
		V.remove_suffix(1);
		bRemoved = true;
	}
	if (bQuotesRemoved)
	{
		*bQuotesRemoved = bRemoved;
	}
	return FString(V);
}

FString FString::Reverse() const
{
	FString Copy(*this);
	std::reverse(Copy.Data.begin(), Copy.Data.end());
	return Copy;
}

FString FString::LeftPad(int32 ChCount) const
{
	// Text already as long as ChCount is returned whole, never shortened.
	const int32 Pad = ChCount - Len();
	return Pad > 0 ? ChrN(Pad, ' ') + *this : *this;
}

FString FString::RightPad(int32 ChCount) const
{
	const int32 Pad = ChCount - Len();
	return Pad > 0 ? *this + ChrN(Pad, ' ') : *this;
}

bool FString::IsNumeric() const
{
	return FCString::IsNumeric(Data.c_str());
}

FString FString::FromInt(int32 Num)
{
	return FString(std::to_string(Num));
}

FString FString::SanitizeFloat(double InFloat, int32 InMinFractionalDigits)
{
	// Handled apart, since the library's spelling of these values can vary, for instance in the
	// sign of a nan.
	if (!std::isfinite(InFloat))
	{
		return std::isnan(InFloat) ? FString("nan") : FString(InFloat > 0 ? "inf" : "-inf");
	}
	char Buffer[64];
	std::snprintf(Buffer, sizeof(Buffer), "%f", InFloat);
	std::string S = Buffer;
	// Strip trailing zeros but keep the requested fractional digits.
	const size_t Dot = S.find('.');
	if (Dot != std::string::npos)
	{
		// "%f" writes six decimals, so 1.5 is "1.500000" and becomes "1.5". For 2.0, a minimum of
		// 1 gives "2.0" and a minimum of 0 leaves "2.", whose dot is dropped below. Asking for
		// more than six adds no zeros.
		size_t Keep = Dot + 1 + size_t(std::max(InMinFractionalDigits, 0));
		size_t End = S.size();
		while (End > Keep && S[End - 1] == '0')
		{
			--End;
		}
		S.resize(End);
		if (S.back() == '.')
		{
			S.pop_back();
		}
	}
	return FString(std::move(S));
}

FString FString::Printf(const char* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	FString Result = VPrintf(Format, Args);
	va_end(Args);
	return Result;
}

FString FString::VPrintf(const char* Format, va_list Args)
{
	if (!Format)
	{
		return FString();
	}
	char Stack[512];
	// The first formatting pass uses up its argument list, so it gets a copy and Args stays fresh
	// for the second pass.
	va_list Copy;
	va_copy(Copy, Args);
	const int N = std::vsnprintf(Stack, sizeof(Stack), Format, Copy);
	va_end(Copy);
	if (N < 0)
	{
		return FString();
	}
	// N leaves out the terminator, so 511 characters still fit the stack buffer and 512 take the
	// second pass.
	if (size_t(N) < sizeof(Stack))
	{
		return FString(std::string(Stack, size_t(N)));
	}
	// One byte more than the text, for the terminator vsnprintf writes; the resize afterwards
	// takes it off again.
	std::string Big(size_t(N) + 1, '\0');
	std::vsnprintf(Big.data(), Big.size(), Format, Args);
	Big.resize(size_t(N));
	return FString(std::move(Big));
}

uint32 GetTypeHash(const FString& S)
{
	// Texts that differ only in ASCII case hash alike, so a container's equality may ignore case
	// or not.
	return AwString::HashIgnoreCase(S.View());
}

// ---------------------------------------------------------------------------------------------

namespace
{
	// Parses [blanks][sign]digits in the base, saturating at the limits. End gets the first unread char.
	template <typename TResult>
	TResult ParseInteger(const char* S, const char** End, int32 Base, bool bSigned)
	{
		// Set before anything is read, so that when no digit is found the caller sees nothing
		// consumed, not even blanks or a sign.
		if (End)
		{
			*End = S;
		}
		if (!S)
		{
			return 0;
		}
		const char* P = S;
		while (FChar::IsWhitespace(*P))
		{
			++P;
		}
		bool bNegative = false;
		if (*P == '+' || *P == '-')
		{
			bNegative = *P == '-';
			++P;
		}
		// Base 0 picks the base from the prefix. For octal the leading zero is not skipped: it
		// counts as a digit, so a plain "0" is a valid number.
		if (Base == 0)
		{
			if (P[0] == '0' && (P[1] == 'x' || P[1] == 'X'))
			{
				Base = 16;
				P += 2;
			}
			else if (P[0] == '0')
			{
				Base = 8;
			}
			else
			{
				Base = 10;
			}
		}
		else if (Base == 16 && P[0] == '0' && (P[1] == 'x' || P[1] == 'X'))
		{
			P += 2;
		}
		if (Base < 2 || Base > 36)
		{
			return 0;
		}
		uint64 Magnitude = 0;
		bool bOverflow = false;
		bool bAny = false;
		while (true)
		{
			int32 Digit;
			const char C = *P;
			if (C >= '0' && C <= '9')
			{
				Digit = C - '0';
			}
			else if (C >= 'a' && C <= 'z')
			{
				Digit = C - 'a' + 10;
			}
			else if (C >= 'A' && C <= 'Z')
			{
				Digit = C - 'A' + 10;
			}
			else
			{
				break;
			}
			// A digit too large for the base ends the number like any other character: "12a" is 12
			// in base 10, with End at the 'a'.
			if (Digit >= Base)
			{
				break;
			}
			bAny = true;
			// After an overflow digits are still consumed but no longer added, so End lands behind
			// the whole number.
			if (!bOverflow)
			{
				// Tests before multiplying, as the product itself could wrap. In base 10, with
				// 1844674407370955161 read so far, a 5 still fits and gives UINT64_MAX, while a 6
				// overflows.
				if (Magnitude > (UINT64_MAX - uint64(Digit)) / uint64(Base))
				{
					bOverflow = true;
				}
				else
				{
					Magnitude = Magnitude * uint64(Base) + uint64(Digit);
				}
			}
			++P;
		}
		if (!bAny)
		{
			return 0;
		}
		if (End)
		{
			*End = P;
		}
		if (bSigned)
		{
			using Limits = std::numeric_limits<TResult>;
			const uint64 MaxPos = uint64(Limits::max());
			const uint64 MaxNeg = MaxPos + 1;
			if (bNegative)
			{
				// The lowest value is returned directly, because its magnitude, 2147483648 for
				// int32, is one more than the type's maximum; for int64 it could not be negated
				// below.
				if (bOverflow || Magnitude >= MaxNeg)
				{
					return Limits::min();
				}
				return TResult(-int64(Magnitude));
			}
			if (bOverflow || Magnitude > MaxPos)
			{
				return Limits::max();
			}
			return TResult(Magnitude);
		}
		if (bOverflow)
		{
			return std::numeric_limits<TResult>::max();
		}
		// strtoul semantics: a negative text wraps.
		return bNegative ? TResult(0 - Magnitude) : TResult(Magnitude);
	}
}

int32 FCString::Atoi(const char* S)
{
	return ParseInteger<int32>(S, nullptr, 10, true);
}

int64 FCString::Atoi64(const char* S)
{
	return ParseInteger<int64>(S, nullptr, 10, true);
}

double FCString::Atod(const char* S)
{
	if (!S)
	{
		return 0.0;
	}
	return std::strtod(S, nullptr);
}

float FCString::Atof(const char* S)
{
	const double D = Atod(S);
	// Converting a finite double outside float's range is undefined in C++, so infinity of the
	// right sign is chosen here. A nan or infinity passes through the cast.
	if (std::isfinite(D) && std::fabs(D) > double(std::numeric_limits<float>::max()))
	{
		return D > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
	}
	return float(D);
}

int64 FCString::Strtoi64(const char* S, const char** End, int32 Base)
{
	return ParseInteger<int64>(S, End, Base, true);
}

int32 FCString::Strtoi(const char* S, const char** End, int32 Base)
{
	return ParseInteger<int32>(S, End, Base, true);
}

uint64 FCString::Strtoui64(const char* S, const char** End, int32 Base)
{
	return ParseInteger<uint64>(S, End, Base, false);
}

int32 FCString::Strlen(const char* S)
{
	return S ? int32(std::strlen(S)) : 0;
}

int32 FCString::Strcmp(const char* A, const char* B)
{
	// Null counts as the empty text, so null and "" compare equal.
	const int R = std::strcmp(A ? A : "", B ? B : "");
	return R < 0 ? -1 : (R > 0 ? 1 : 0);
}

int32 FCString::Stricmp(const char* A, const char* B)
{
	return AwString::CompareIgnoreCase(A ? A : "", B ? B : "");
}

// Accepts an optional sign, digits and at most one dot: "+.5" and "5." pass, while "1e5", " 5" and
// a lone "-" or "." do not.
bool FCString::IsNumeric(const char* S)
{
	if (!S || !*S)
	{
		return false;
	}
	const char* P = S;
	if (*P == '-' || *P == '+')
	{
		++P;
	}
	bool bDot = false;
	bool bDigit = false;
	for (; *P; ++P)
	{
		if (*P == '.')
		{
			if (bDot)
			{
				return false;
			}
			bDot = true;
		}
		else if (FChar::IsDigit(*P))
		{
			bDigit = true;
		}
		else
		{
			return false;
		}
	}
	// At least one digit is required, which rejects a text of only a sign or a dot.
	return bDigit;
}

// ---------------------------------------------------------------------------------------------

FString LexToString(int32 Value) { return FString(std::to_string(Value)); }
FString LexToString(int64 Value) { return FString(std::to_string(Value)); }
FString LexToString(uint32 Value) { return FString(std::to_string(Value)); }
FString LexToString(uint64 Value) { return FString(std::to_string(Value)); }
// At most six decimals survive, so a float smaller than that, such as 0.0000001, is written as
// zero.
FString LexToString(float Value) { return FString::SanitizeFloat(Value); }
FString LexToString(double Value) { return FString::SanitizeFloat(Value); }
FString LexToString(bool Value) { return FString(Value ? "true" : "false"); }

void LexFromString(int32& Out, const char* S) { Out = FCString::Atoi(S); }
void LexFromString(int64& Out, const char* S) { Out = FCString::Atoi64(S); }
void LexFromString(float& Out, const char* S) { Out = FCString::Atof(S); }
void LexFromString(double& Out, const char* S) { Out = FCString::Atod(S); }
void LexFromString(FString& Out, const char* S) { Out = S; }
void LexFromString(bool& Out, const char* S)
{
	const FString T(S);
	// Besides the three words, a plain number counts as true unless it is zero: "2" is true, "0.0"
	// is false. Other text gives false, as IsNumeric guards the parse.
	Out = T == "true" || T == "yes" || T == "on" || (T.IsNumeric() && FCString::Atod(S) != 0.0);
}
