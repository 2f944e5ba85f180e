#include "Engine/Json/JsonTextReader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <locale.h>
#include <memory>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	constexpr int64 MaxExactInteger = int64(1) << 53;

	bool IsDigit(char C)
	{
		return C >= '0' && C <= '9';
	}

	// The first byte from P on that ends a plain run of string text: the quote, the escape, a
	// control character or any byte of a multi-byte UTF-8 sequence.
	const char* FindStringStop(const char* P, const char* End)
	{
#if defined(__SSE2__)
		const __m128i Quote = _mm_set1_epi8('"');
		const __m128i Backslash = _mm_set1_epi8('\\');
		// A signed compare: below 0x20, and every byte from 0x80 on (negative as a signed byte).
		const __m128i Space = _mm_set1_epi8(0x20);
		while (End - P >= 16)
		{
			const __m128i Chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
			const __m128i Stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(Chunk, Quote), _mm_cmpeq_epi8(Chunk, Backslash)),
				_mm_cmplt_epi8(Chunk, Space));
			const int Mask = _mm_movemask_epi8(Stops);
			if (Mask != 0)
			{
				return P + __builtin_ctz(unsigned(Mask));
			}
			P += 16;
		}
#endif
		for (; P < End; ++P)
		{
			const unsigned char C = static_cast<unsigned char>(*P);
			if (C == '"' || C == '\\' || C < 0x20 || C >= 0x80)
			{
				return P;
			}
		}
		return End;
	}

	// The length of the well-formed UTF-8 sequence at P (2 to 4 bytes), or 0.
	int32 Utf8SequenceLength(const unsigned char* P, const unsigned char* End)
	{
		const unsigned char Lead = P[0];
		int32 Length = 0;
		unsigned char SecondLow = 0x80;
		unsigned char SecondHigh = 0xBF;
		if (Lead >= 0xC2 && Lead <= 0xDF)
		{
			Length = 2;
		}
		else if (Lead >= 0xE0 && Lead <= 0xEF)
		{
			Length = 3;
			SecondLow = Lead == 0xE0 ? 0xA0 : 0x80;
			SecondHigh = Lead == 0xED ? 0x9F : 0xBF;
		}
		else if (Lead >= 0xF0 && Lead <= 0xF4)
		{
			Length = 4;
			SecondLow = Lead == 0xF0 ? 0x90 : 0x80;
			SecondHigh = Lead == 0xF4 ? 0x8F : 0xBF;
		}
		else
		{
			return 0;
		}
		if (End - P < Length || P[1] < SecondLow || P[1] > SecondHigh)
		{
			return 0;
		}
		for (int32 I = 2; I < Length; ++I)
		{
			if (P[I] < 0x80 || P[I] > 0xBF)
			{
				return 0;
			}
		}
		return Length;
	}

	// Writes the code point's UTF-8 bytes at W (at most four); returns how many.
	int32 WriteUtf8(char* W, uint32 CodePoint)
	{
		if (CodePoint < 0x80)
		{
			W[0] = char(CodePoint);
			return 1;
		}
		if (CodePoint < 0x800)
		{
			W[0] = char(0xC0 | (CodePoint >> 6));
			W[1] = char(0x80 | (CodePoint & 0x3F));
			return 2;
		}
		if (CodePoint < 0x10000)
		{
			W[0] = char(0xE0 | (CodePoint >> 12));
			W[1] = char(0x80 | ((CodePoint >> 6) & 0x3F));
			W[2] = char(0x80 | (CodePoint & 0x3F));
			return 3;
		}
		W[0] = char(0xF0 | (CodePoint >> 18));
		W[1] = char(0x80 | ((CodePoint >> 12) & 0x3F));
		W[2] = char(0x80 | ((CodePoint >> 6) & 0x3F));
		W[3] = char(0x80 | (CodePoint & 0x3F));
		return 4;
	}

	bool IsStringStop(unsigned char C)
	{
		return C == '"' || C == '\\' || C < 0x20 || C >= 0x80;
	}

	// The character each one-letter escape stands for, by the letter after the backslash; 0 for
	// every other byte.
	struct FSimpleEscapes
	{
		char Bytes[256];
		constexpr FSimpleEscapes() : Bytes()
		{
			Bytes[static_cast<unsigned char>('"')] = '"';
			Bytes[static_cast<unsigned char>('\\')] = '\\';
			Bytes[static_cast<unsigned char>('/')] = '/';
			Bytes[static_cast<unsigned char>('b')] = '\b';
			Bytes[static_cast<unsigned char>('f')] = '\f';
			Bytes[static_cast<unsigned char>('n')] = '\n';
			Bytes[static_cast<unsigned char>('r')] = '\r';
			Bytes[static_cast<unsigned char>('t')] = '\t';
		}
	};
	constexpr FSimpleEscapes GSimpleEscapes;

	// Room for the unescaped text of a string; grows without clearing what it adds.
	class FStringBuffer
	{
	public:
		char* Data() { return Bytes.get(); }
		// At least Extra bytes free past the first Used.
		void Reserve(size_t Used, size_t Extra)
		{
			if (Used + Extra <= Capacity)
			{
				return;
			}
			const size_t NewCapacity = std::max(Capacity * 2, std::max<size_t>(Used + Extra, 1024));
			std::unique_ptr<char[]> Grown(new char[NewCapacity]);
			if (Used > 0)
			{
				std::memcpy(Grown.get(), Bytes.get(), Used);
			}
			Bytes = std::move(Grown);
			Capacity = NewCapacity;
		}

		void Trim(size_t KeptCapacity)
		{
			if (Capacity > KeptCapacity)
			{
				Bytes.reset();
				Capacity = 0;
			}
		}

	private:
		std::unique_ptr<char[]> Bytes;
		size_t Capacity = 0;
	};

	// Freed blocks of the values the reader makes wait on the freeing thread for the next values
	// of their size, which spares the general heap a burst of small blocks with every document.
	// Every block comes from operator new on its own, so any thread may free any block.
	class FNodeCache
	{
	public:
		static constexpr size_t Granule = 16;
		static constexpr size_t NumClasses = 12;
		static constexpr uint32 MaxPerClass = 8192;

		static void* Allocate(size_t Size)
		{
			const size_t Class = ClassOf(Size);
			if (Class < NumClasses && !bClosed)
			{
				FList& List = Lists[Class];
				if (List.Head)
				{
					FFree* Block = List.Head;
					List.Head = Block->Next;
					--List.Count;
					return Block;
				}
				// Every block of a class has the class's size, so that any of them fits any request.
				return ::operator new((Class + 1) * Granule);
			}
			return ::operator new(Size);
		}

		static void Free(void* Block, size_t Size)
		{
			const size_t Class = ClassOf(Size);
			if (Class < NumClasses)
			{
				FList& List = Lists[Class];
				if (!bClosed && List.Count < MaxPerClass)
				{
					FFree* Entry = static_cast<FFree*>(Block);
					Entry->Next = List.Head;
					List.Head = Entry;
					++List.Count;
					return;
				}
			}
			::operator delete(Block);
		}

	private:
		struct FFree
		{
			FFree* Next;
		};
		struct FList
		{
			FFree* Head = nullptr;
			uint32 Count = 0;
		};
		// Empties the thread's lists when the thread ends; blocks freed after that go straight back.
		struct FCloser
		{
			~FCloser()
			{
				bClosed = true;
				for (FList& List : Lists)
				{
					while (List.Head)
					{
						FFree* Next = List.Head->Next;
						::operator delete(List.Head);
						List.Head = Next;
					}
					List.Count = 0;
				}
			}
		};

		static size_t ClassOf(size_t Size)
		{
			// Registers the closer on the thread's first use of the cache.
			thread_local FCloser Closer;
			(void)Closer;
			return (Size + Granule - 1) / Granule - 1;
		}

		// Plain thread-local data: readable on the thread until its very end.
		static thread_local FList Lists[NumClasses];
		static thread_local bool bClosed;
	};
	thread_local FNodeCache::FList FNodeCache::Lists[FNodeCache::NumClasses];
	thread_local bool FNodeCache::bClosed = false;

	template <typename T>
	struct TNodeAllocator
	{
		using value_type = T;
		TNodeAllocator() = default;
		template <typename U>
		TNodeAllocator(const TNodeAllocator<U>&) {}
		T* allocate(size_t Count) { return static_cast<T*>(FNodeCache::Allocate(Count * sizeof(T))); }
		void deallocate(T* Block, size_t Count) { FNodeCache::Free(Block, Count * sizeof(T)); }
		template <typename U>
		bool operator==(const TNodeAllocator<U>&) const { return true; }
	};

	template <typename T, typename... ArgTypes>
	TSharedPtr<T> MakeNode(ArgTypes&&... Args)
	{
		return std::allocate_shared<T>(TNodeAllocator<T>(), std::forward<ArgTypes>(Args)...);
	}

	// strtod as in the "C" locale, whatever locale the process has set.
	double StrtodC(const char* Begin, const char* End)
	{
		static const locale_t CLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
		const std::string Token(Begin, End);
		return strtod_l(Token.c_str(), nullptr, CLocale);
	}

	// The reader's working lists, kept per thread from one document to the next so that reading
	// a document does not allocate them anew.
	struct FReaderLists
	{
		std::vector<std::pair<std::string_view, TSharedPtr<FJsonValue>>> PendingMembers;
		std::vector<TSharedPtr<FJsonValue>> PendingElements;
		FStringBuffer Scratch;
		// Member names that held escapes, for the document being read (a deque keeps them in place).
		std::deque<std::string> CopiedNames;

		// A very large document's lists are not kept.
		void Trim()
		{
			constexpr size_t KeptEntries = 4096;
			if (PendingMembers.capacity() > KeptEntries)
			{
				std::vector<std::pair<std::string_view, TSharedPtr<FJsonValue>>>().swap(PendingMembers);
			}
			if (PendingElements.capacity() > KeptEntries)
			{
				std::vector<TSharedPtr<FJsonValue>>().swap(PendingElements);
			}
			Scratch.Trim(64 * 1024);
		}
	};

	class FTextReader
	{
	public:
		FTextReader(std::string_view Text, FReaderLists& Lists)
			: Begin(Text.data()), P(Text.data()), End(Text.data() + Text.size()), PendingMembers(Lists.PendingMembers),
			  PendingElements(Lists.PendingElements), Scratch(Lists.Scratch), CopiedNames(Lists.CopiedNames)
		{
			PendingMembers.clear();
			PendingElements.clear();
			CopiedNames.clear();
		}

		bool ReadDocument(TSharedPtr<FJsonValue>& OutValue)
		{
			if (End - P >= 3 && std::memcmp(P, "\xEF\xBB\xBF", 3) == 0)
			{
				P += 3;
			}
			SkipBlanks();
			if (P == End)
			{
				return Fail("the text holds no value");
			}
			if (!ReadValue(OutValue))
			{
				return false;
			}
			SkipBlanks();
			if (P != End)
			{
				OutValue.reset();
				return Fail(*P == '\0' ? "a NUL character after the document" : "more text after the document");
			}
			return true;
		}

		FString Error;

	private:
		const char* const Begin;
		const char* P;
		const char* const End;
		int32 Depth = 0;
		// Members and elements of the open containers wait here until their container closes,
		// so that each map and array is sized once.
		std::vector<std::pair<std::string_view, TSharedPtr<FJsonValue>>>& PendingMembers;
		std::vector<TSharedPtr<FJsonValue>>& PendingElements;
		// The text of a string that holds escapes or multi-byte characters.
		FStringBuffer& Scratch;
		std::deque<std::string>& CopiedNames;

		bool Fail(const char* Why)
		{
			if (Error.IsEmpty())
			{
				Error = FString::Printf(TEXT("Invalid JSON at byte %lld: %s"), static_cast<long long>(P - Begin), Why);
			}
			return false;
		}

		void SkipBlanks()
		{
			while (P < End && (*P == ' ' || *P == '\n' || *P == '\r' || *P == '\t'))
			{
				++P;
			}
		}

		bool ReadValue(TSharedPtr<FJsonValue>& Out)
		{
			switch (*P)
			{
			case '{':
				return ReadObject(Out);
			case '[':
				return ReadArray(Out);
			case '"':
			{
				++P;
				std::string_view Text;
				bool bCopied = false;
				if (!ReadString(Text, bCopied))
				{
					return false;
				}
				Out = MakeNode<FJsonValueString>(Text);
				return true;
			}
			case 't':
				return ReadWord("true", 4) && (Out = MakeNode<FJsonValueBoolean>(true), true);
			case 'f':
				return ReadWord("false", 5) && (Out = MakeNode<FJsonValueBoolean>(false), true);
			case 'n':
				return ReadWord("null", 4) && (Out = MakeNode<FJsonValueNull>(), true);
			case '\0':
				return Fail("a NUL character where a value should be");
			default:
				if (*P == '-' || IsDigit(*P))
				{
					return ReadNumber(Out);
				}
				return Fail("a value was expected");
			}
		}

		bool ReadWord(const char* Word, size_t Length)
		{
			if (size_t(End - P) < Length || std::memcmp(P, Word, Length) != 0)
			{
				return Fail("a value was expected");
			}
			P += Length;
			return true;
		}

		// From just after the opening quote to just after the closing one. The text is a view of
		// the document when the string holds no escapes or multi-byte characters, otherwise of the
		// unescaped copy in Scratch (bCopied), which the next string read overwrites.
		bool ReadString(std::string_view& Out, bool& bCopied)
		{
			const char* const Start = P;
			P = FindStringStop(P, End);
			if (P < End && *P == '"')
			{
				Out = std::string_view(Start, size_t(P - Start));
				bCopied = false;
				++P;
				return true;
			}
			// Escapes or multi-byte characters: the text is copied, a plain run at a time. The copy
			// is never longer than what it is read from, and a wide copy writes at most 16 bytes
			// past the end of what it keeps, so room for the rest of the document is enough.
			const size_t Length = size_t(P - Start);
			Scratch.Reserve(0, size_t(End - Start) + 16);
			char* const Base = Scratch.Data();
			std::memcpy(Base, Start, Length);
			char* W = Base + Length;
			while (true)
			{
#if defined(__SSE2__)
				// Far from the end: a 16-byte window at a time, its one-letter escapes taken from the
				// window's masks without reading the text again between them. After each escape the
				// text from just past it is stored again one place further left, which puts every
				// byte up to the window's end where it belongs. Any other stop ends the window there.
				while (End - P >= 48)
				{
					const __m128i Chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
					_mm_storeu_si128(reinterpret_cast<__m128i*>(W), Chunk);
					const uint32 Escapes = uint32(_mm_movemask_epi8(_mm_cmpeq_epi8(Chunk, _mm_set1_epi8('\\'))));
					const uint32 Others = uint32(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(Chunk, _mm_set1_epi8('"')), _mm_cmplt_epi8(Chunk, _mm_set1_epi8(0x20)))));
					uint32 Stops = Escapes | Others;
					if (Stops == 0)
					{
						P += 16;
						W += 16;
						continue;
					}
					// Bytes from P + Done on are stored from W on.
					uint32 Done = 0;
					bool bOtherStop = false;
					while (Stops != 0)
					{
						const uint32 At = uint32(__builtin_ctz(Stops));
						const char Simple = GSimpleEscapes.Bytes[static_cast<unsigned char>(P[At + 1])];
						if ((Escapes >> At & 1) == 0 || Simple == 0)
						{
							bOtherStop = true;
							W += At - Done;
							Done = At;
							break;
						}
						W += At - Done;
						*W++ = Simple;
						Done = At + 2;
						_mm_storeu_si128(reinterpret_cast<__m128i*>(W), _mm_loadu_si128(reinterpret_cast<const __m128i*>(P + Done)));
						// The escaped character is no stop of its own (Done is at most 17).
						Stops &= ~0u << Done;
					}
					if (bOtherStop)
					{
						P += Done;
						break;
					}
					const uint32 Next = Done > 16 ? Done : 16;
					W += Next - Done;
					P += Next;
				}
#endif
				// The last bytes of the document byte by byte (nothing to do at a stop the window left).
				while (P < End && !IsStringStop(static_cast<unsigned char>(*P)))
				{
					*W++ = *P++;
				}
				if (P == End)
				{
					return Fail("the string is not closed");
				}
				const unsigned char C = static_cast<unsigned char>(*P);
				if (C == '"')
				{
					++P;
					break;
				}
				if (C == '\\')
				{
					// The one-letter escapes straight from a table; \u and errors the long way.
					if (End - P >= 2)
					{
						const char Simple = GSimpleEscapes.Bytes[static_cast<unsigned char>(P[1])];
						if (Simple != 0)
						{
							*W++ = Simple;
							P += 2;
							continue;
						}
					}
					int32 Written = 0;
					if (!ReadEscape(W, Written))
					{
						return false;
					}
					W += Written;
				}
				else if (C < 0x20)
				{
					return Fail(C == 0 ? "a NUL character in a string" : "a control character in a string");
				}
				else
				{
					const int32 SequenceLength = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(P), reinterpret_cast<const unsigned char*>(End));
					if (SequenceLength == 0)
					{
						return Fail("ill-formed UTF-8 in a string");
					}
					std::memcpy(W, P, size_t(SequenceLength));
					P += SequenceLength;
					W += SequenceLength;
				}
			}
			Out = std::string_view(Base, size_t(W - Base));
			bCopied = true;
			return true;
		}

		bool ReadHex4(uint32& Out)
		{
			if (End - P < 4)
			{
				return Fail("a \\u escape needs four hexadecimal digits");
			}
			uint32 Value = 0;
			for (int32 I = 0; I < 4; ++I)
			{
				const char C = P[I];
				uint32 Digit = 0;
				if (C >= '0' && C <= '9')
				{
					Digit = uint32(C - '0');
				}
				else if (C >= 'a' && C <= 'f')
				{
					Digit = uint32(C - 'a' + 10);
				}
				else if (C >= 'A' && C <= 'F')
				{
					Digit = uint32(C - 'A' + 10);
				}
				else
				{
					return Fail("a \\u escape needs four hexadecimal digits");
				}
				Value = Value * 16 + Digit;
			}
			P += 4;
			Out = Value;
			return true;
		}

		// At the backslash; writes the character's bytes at W (at most four).
		bool ReadEscape(char* W, int32& OutWritten)
		{
			OutWritten = 1;
			++P;
			if (P == End)
			{
				return Fail("the string is not closed");
			}
			const char C = *P++;
			switch (C)
			{
			case '"': *W = '"'; return true;
			case '\\': *W = '\\'; return true;
			case '/': *W = '/'; return true;
			case 'b': *W = '\b'; return true;
			case 'f': *W = '\f'; return true;
			case 'n': *W = '\n'; return true;
			case 'r': *W = '\r'; return true;
			case 't': *W = '\t'; return true;
			case 'u':
			{
				uint32 CodePoint = 0;
				if (!ReadHex4(CodePoint))
				{
					return false;
				}
				if (CodePoint >= 0xDC00 && CodePoint <= 0xDFFF)
				{
					return Fail("a low surrogate escape without a high one before it");
				}
				if (CodePoint >= 0xD800 && CodePoint <= 0xDBFF)
				{
					uint32 Low = 0;
					if (End - P < 2 || P[0] != '\\' || P[1] != 'u')
					{
						return Fail("a high surrogate escape without a low one after it");
					}
					P += 2;
					if (!ReadHex4(Low))
					{
						return false;
					}
					if (Low < 0xDC00 || Low > 0xDFFF)
					{
						return Fail("a high surrogate escape without a low one after it");
					}
					CodePoint = 0x10000 + ((CodePoint - 0xD800) << 10) + (Low - 0xDC00);
				}
				OutWritten = WriteUtf8(W, CodePoint);
				return true;
			}
			default:
				--P;
				return Fail("an unknown escape in a string");
			}
		}

		bool ReadNumber(TSharedPtr<FJsonValue>& Out)
		{
			const char* const Start = P;
			const bool bNegative = *P == '-';
			if (bNegative)
			{
				++P;
			}
			if (P == End || !IsDigit(*P))
			{
				return Fail("a digit was expected");
			}
			// Digits of the whole part; a leading zero stands alone.
			const char* const Digits = P;
			if (*P == '0')
			{
				++P;
			}
			else
			{
				while (P < End && IsDigit(*P))
				{
					++P;
				}
			}
			const char* const DigitsEnd = P;
			bool bWhole = true;
			if (P < End && *P == '.')
			{
				bWhole = false;
				++P;
				if (P == End || !IsDigit(*P))
				{
					return Fail("a digit was expected after the decimal point");
				}
				while (P < End && IsDigit(*P))
				{
					++P;
				}
			}
			if (P < End && (*P == 'e' || *P == 'E'))
			{
				bWhole = false;
				++P;
				if (P < End && (*P == '+' || *P == '-'))
				{
					++P;
				}
				if (P == End || !IsDigit(*P))
				{
					return Fail("a digit was expected in the exponent");
				}
				while (P < End && IsDigit(*P))
				{
					++P;
				}
			}
			if (bWhole)
			{
				const size_t NumDigits = size_t(DigitsEnd - Digits);
				if (NumDigits <= 19)
				{
					uint64 Magnitude = 0;
					for (const char* D = Digits; D < DigitsEnd; ++D)
					{
						Magnitude = Magnitude * 10 + uint64(*D - '0');
					}
					// Nineteen digits always fit 64 bits unsigned; a negative one may pass the range.
					const bool bFits = !bNegative || NumDigits < 19 || Magnitude <= uint64(1) << 63;
					if (bFits)
					{
						if (Magnitude > uint64(MaxExactInteger))
						{
							Out = MakeNode<FJsonValueNumberString>(FString(std::string_view(Start, size_t(P - Start))));
						}
						else
						{
							// "-0" reads as 0, as any integer does.
							Out = MakeNode<FJsonValueNumber>(double(bNegative ? -int64(Magnitude) : int64(Magnitude)));
						}
						return true;
					}
				}
				else if (NumDigits == 20 && !bNegative && std::string_view(Digits, NumDigits) <= std::string_view("18446744073709551615"))
				{
					Out = MakeNode<FJsonValueNumberString>(FString(std::string_view(Start, size_t(P - Start))));
					return true;
				}
				// Beyond 64 bits: kept as its digits while a double can still hold its size.
				if (!std::isfinite(StrtodC(Start, P)))
				{
					return Fail("a number beyond the range of a double");
				}
				Out = MakeNode<FJsonValueNumberString>(FString(std::string_view(Start, size_t(P - Start))));
				return true;
			}
			double Value = 0.0;
			const std::from_chars_result Result = std::from_chars(Start, P, Value);
			if (Result.ec != std::errc() || Result.ptr != P)
			{
				// Out of range: too large is refused, too small reads as the nearest double.
				Value = StrtodC(Start, P);
			}
			if (!std::isfinite(Value))
			{
				return Fail("a number beyond the range of a double");
			}
			Out = MakeNode<FJsonValueNumber>(Value);
			return true;
		}

		bool Enter()
		{
			if (Depth >= FJsonSerializer::MaxDepth)
			{
				return Fail("nesting is deeper than the reader allows");
			}
			++Depth;
			++P;
			SkipBlanks();
			return true;
		}

		bool ReadObject(TSharedPtr<FJsonValue>& Out)
		{
			if (!Enter())
			{
				return false;
			}
			const size_t Start = PendingMembers.size();
			if (P < End && *P == '}')
			{
				++P;
			}
			else
			{
				while (true)
				{
					if (P == End || *P != '"')
					{
						return Fail("a member name was expected");
					}
					++P;
					std::string_view Name;
					bool bCopied = false;
					if (!ReadString(Name, bCopied))
					{
						return false;
					}
					if (bCopied)
					{
						// The next string read reuses the copy's room: an unescaped name is kept apart.
						Name = CopiedNames.emplace_back(Name);
					}
					SkipBlanks();
					if (P == End || *P != ':')
					{
						return Fail("a colon was expected after the member name");
					}
					++P;
					SkipBlanks();
					if (P == End)
					{
						return Fail("a value was expected");
					}
					PendingMembers.emplace_back(MoveTemp(Name), TSharedPtr<FJsonValue>());
					// By index: reading the value may grow the list.
					const size_t Index = PendingMembers.size() - 1;
					TSharedPtr<FJsonValue> Value;
					if (!ReadValue(Value))
					{
						return false;
					}
					PendingMembers[Index].second = MoveTemp(Value);
					SkipBlanks();
					if (P < End && *P == ',')
					{
						++P;
						SkipBlanks();
						continue;
					}
					if (P < End && *P == '}')
					{
						++P;
						break;
					}
					return Fail("a comma or a closing brace was expected");
				}
			}
			TSharedPtr<FJsonObject> Object = MakeNode<FJsonObject>();
			Object->Values.Reserve(int32(PendingMembers.size() - Start));
			for (size_t Index = Start; Index < PendingMembers.size(); ++Index)
			{
				// Each name is made into a key once, in its place in the map, hashed as the map hashes
				// its keys. A name given twice keeps its first place and takes the later value.
				const std::string_view Name = PendingMembers[Index].first;
				Object->Values.EmplaceByStandIn(AwString::HashIgnoreCase(Name), Name,
					[Name](const FString& Key) { return AwString::EqualsIgnoreCase(Key.View(), Name); },
					MoveTemp(PendingMembers[Index].second));
			}
			PendingMembers.resize(Start);
			--Depth;
			Out = MakeNode<FJsonValueObject>(MoveTemp(Object));
			return true;
		}

		bool ReadArray(TSharedPtr<FJsonValue>& Out)
		{
			if (!Enter())
			{
				return false;
			}
			const size_t Start = PendingElements.size();
			if (P < End && *P == ']')
			{
				++P;
			}
			else
			{
				while (true)
				{
					if (P == End)
					{
						return Fail("a value was expected");
					}
					TSharedPtr<FJsonValue> Value;
					if (!ReadValue(Value))
					{
						return false;
					}
					PendingElements.push_back(MoveTemp(Value));
					SkipBlanks();
					if (P < End && *P == ',')
					{
						++P;
						SkipBlanks();
						continue;
					}
					if (P < End && *P == ']')
					{
						++P;
						break;
					}
					return Fail("a comma or a closing bracket was expected");
				}
			}
			TArray<TSharedPtr<FJsonValue>> Elements;
			Elements.Reserve(int32(PendingElements.size() - Start));
			for (size_t Index = Start; Index < PendingElements.size(); ++Index)
			{
				Elements.Add(MoveTemp(PendingElements[Index]));
			}
			PendingElements.resize(Start);
			--Depth;
			Out = MakeNode<FJsonValueArray>(MoveTemp(Elements));
			return true;
		}
	};
}

namespace AwJson
{
	bool ReadJsonText(std::string_view Text, TSharedPtr<FJsonValue>& OutValue, FString* OutError)
	{
		OutValue.reset();
		thread_local FReaderLists Lists;
		TSharedPtr<FJsonValue> Value;
		FTextReader Reader(Text, Lists);
		const bool bRead = Reader.ReadDocument(Value);
		// A failed read leaves members behind.
		Lists.PendingMembers.clear();
		Lists.PendingElements.clear();
		Lists.CopiedNames.clear();
		Lists.Trim();
		if (!bRead)
		{
			if (OutError)
			{
				*OutError = Reader.Error;
			}
			return false;
		}
		if (OutError)
		{
			OutError->Empty();
		}
		OutValue = MoveTemp(Value);
		return true;
	}
}
