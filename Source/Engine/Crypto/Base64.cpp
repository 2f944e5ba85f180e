#include "Engine/Crypto/Base64.h"

#include <algorithm>

#include <openssl/evp.h>

#if defined(__x86_64__)
#include <immintrin.h>
#define AW_BASE64_AVX2 1
#endif

namespace
{
	// Whole groups of 3 bytes (encoding) or 4 characters (decoding) per call, well inside an int.
	constexpr size_t EncodePiece = 3u * 1024u * 1024u;

	// The value of each character of the alphabet; Invalid for every other byte ('=' included).
	struct FDecodeTable
	{
		static constexpr uint8 Invalid = 0xFF;
		uint8 Values[256];

		FDecodeTable()
		{
			for (uint8& V : Values)
			{
				V = Invalid;
			}
			const char* Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
			for (uint8 i = 0; i < 64; ++i)
			{
				Values[static_cast<unsigned char>(Alphabet[i])] = i;
			}
		}
	};

	const FDecodeTable& GetDecodeTable()
	{
		static const FDecodeTable Table;
		return Table;
	}

	bool IsBlank(unsigned char C)
	{
		return C == ' ' || C == '\t' || C == '\r' || C == '\n' || C == '\v' || C == '\f';
	}

#if AW_BASE64_AVX2
	// Decodes blocks of 32 characters (24 bytes each) while every character is in the alphabet;
	// returns how many characters it took. Each block stores 32 bytes, so Out needs 8 bytes of
	// room past the last block's 24.
	__attribute__((target("avx2"))) size_t DecodeBlocksAvx2(const unsigned char* In, size_t NumBlocks, unsigned char* Out)
	{
		// A character is in the alphabet when the bit masks of its low and its high nibble do
		// not meet; the offset that maps it to its value is picked by the high nibble ('/' apart).
		const __m256i LowMasks = _mm256_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A,
			0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
		const __m256i HighMasks = _mm256_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10,
			0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
		const __m256i Offsets = _mm256_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0,
			0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
		const __m256i Nibble = _mm256_set1_epi8(0x0F);
		const __m256i Slash = _mm256_set1_epi8('/');
		// Four 6-bit values to three bytes: pairs into 12 bits, pairs of those into 24, then the
		// three bytes of each group in order and the six groups of the two lanes together.
		const __m256i PairWeights = _mm256_set1_epi32(0x01400140);
		const __m256i QuadWeights = _mm256_set1_epi32(0x00011000);
		const __m256i GroupBytes = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1,
			2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
		const __m256i LaneWords = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
		size_t Block = 0;
		for (; Block < NumBlocks; ++Block)
		{
			const __m256i Text = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(In + Block * 32));
			const __m256i High = _mm256_and_si256(_mm256_srli_epi32(Text, 4), Nibble);
			const __m256i Low = _mm256_and_si256(Text, Nibble);
			if (!_mm256_testz_si256(_mm256_shuffle_epi8(LowMasks, Low), _mm256_shuffle_epi8(HighMasks, High)))
			{
				break;
			}
			const __m256i Offset = _mm256_shuffle_epi8(Offsets, _mm256_add_epi8(_mm256_cmpeq_epi8(Text, Slash), High));
			const __m256i Values = _mm256_add_epi8(Text, Offset);
			const __m256i Merged = _mm256_madd_epi16(_mm256_maddubs_epi16(Values, PairWeights), QuadWeights);
			const __m256i Bytes = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(Merged, GroupBytes), LaneWords);
			_mm256_storeu_si256(reinterpret_cast<__m256i*>(Out + Block * 24), Bytes);
		}
		return Block * 32;
	}

	bool HasAvx2()
	{
		static const bool bHas = __builtin_cpu_supports("avx2");
		return bHas;
	}
#endif
}

std::string FBase64::Encode(std::string_view Bytes)
{
	std::string Out;
	Out.resize(GetEncodedSize(Bytes.size()) + 1);
	size_t Written = 0;
	for (size_t Offset = 0; Offset < Bytes.size(); Offset += EncodePiece)
	{
		const size_t Piece = std::min(EncodePiece, Bytes.size() - Offset);
		const int Len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(Out.data()) + Written,
			reinterpret_cast<const unsigned char*>(Bytes.data()) + Offset, static_cast<int>(Piece));
		Written += static_cast<size_t>(Len);
	}
	Out.resize(Written);
	return Out;
}

namespace
{
	// Decodes text without blanks. False (and no bytes) for anything outside the alphabet, a
	// length that is not a whole number of groups or misplaced padding.
	bool DecodeCompact(std::string_view Data, std::string& OutBytes)
	{
		OutBytes.clear();
		if (Data.empty())
		{
			return true;
		}
		if (Data.size() % 4 != 0)
		{
			return false;
		}
		size_t Padding = 0;
		if (Data[Data.size() - 1] == '=')
		{
			Padding = (Data[Data.size() - 2] == '=') ? 2 : 1;
		}

		// One pass over the groups with a table; '=' is allowed only as the padding at the end.
		const FDecodeTable& Table = GetDecodeTable();
		const unsigned char* In = reinterpret_cast<const unsigned char*>(Data.data());
		const size_t NumGroups = Data.size() / 4;
		// Room for the wide stores of the vector loop; cut to size at the end.
		OutBytes.resize(NumGroups * 3 + 8);
		unsigned char* Out = reinterpret_cast<unsigned char*>(OutBytes.data());
		size_t FirstGroup = 0;
	#if AW_BASE64_AVX2
		// The last group (it may hold the padding) is always left to the loop below.
		if (NumGroups > 8 && HasAvx2())
		{
			FirstGroup = DecodeBlocksAvx2(In, (NumGroups - 1) / 8, Out) / 4;
			In += FirstGroup * 4;
			Out += FirstGroup * 3;
		}
	#endif
		auto Put = [](unsigned char* Dest, uint32 A, uint32 B, uint32 C, uint32 D)
		{
			const uint32 Bits = (A << 18) | (B << 12) | (C << 6) | D;
			Dest[0] = static_cast<unsigned char>(Bits >> 16);
			Dest[1] = static_cast<unsigned char>(Bits >> 8);
			Dest[2] = static_cast<unsigned char>(Bits);
		};
		for (size_t Group = FirstGroup; Group + 1 < NumGroups; ++Group, In += 4, Out += 3)
		{
			const uint8 A = Table.Values[In[0]];
			const uint8 B = Table.Values[In[1]];
			const uint8 C = Table.Values[In[2]];
			const uint8 D = Table.Values[In[3]];
			if ((A | B | C | D) & 0x80)
			{
				OutBytes.clear();
				return false;
			}
			Put(Out, A, B, C, D);
		}
		// The last group may end in the padding.
		uint32 Last[4];
		for (int32 i = 0; i < 4; ++i)
		{
			const uint8 V = Table.Values[In[i]];
			if (V == FDecodeTable::Invalid)
			{
				if (!(In[i] == '=' && size_t(i) >= 4 - Padding))
				{
					OutBytes.clear();
					return false;
				}
				Last[i] = 0;
			}
			else
			{
				Last[i] = V;
			}
		}
		Put(Out, Last[0], Last[1], Last[2], Last[3]);
		size_t Written = NumGroups * 3;
		// The padding characters stand for no bytes.
		Written -= Padding;
		OutBytes.resize(Written);
		return true;
	}
}

bool FBase64::Decode(std::string_view Text, std::string& OutBytes)
{
	OutBytes.clear();

	if (DecodeCompact(Text, OutBytes))
	{
		return true;
	}
	// Blanks are rare (the server writes one line): only a text that fails is searched for them.
	if (!std::any_of(Text.begin(), Text.end(), [](char C) { return IsBlank(static_cast<unsigned char>(C)); }))
	{
		return false;
	}
	std::string Clean;
	Clean.reserve(Text.size());
	for (char C : Text)
	{
		if (!IsBlank(static_cast<unsigned char>(C)))
		{
			Clean.push_back(C);
		}
	}
	return DecodeCompact(Clean, OutBytes);
}
