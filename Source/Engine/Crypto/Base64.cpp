#include "Engine/Crypto/Base64.h"

#include <algorithm>

#include <openssl/evp.h>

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

bool FBase64::Decode(std::string_view Text, std::string& OutBytes)
{
	OutBytes.clear();

	// Drop blanks, check the alphabet and where the padding stands.
	std::string Clean;
	const bool bHasBlank = std::any_of(Text.begin(), Text.end(), [](char C) { return IsBlank(static_cast<unsigned char>(C)); });
	std::string_view Data = Text;
	if (bHasBlank)
	{
		Clean.reserve(Text.size());
		for (char C : Text)
		{
			if (!IsBlank(static_cast<unsigned char>(C)))
			{
				Clean.push_back(C);
			}
		}
		Data = Clean;
	}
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
	OutBytes.resize(NumGroups * 3);
	unsigned char* Out = reinterpret_cast<unsigned char*>(OutBytes.data());
	auto Put = [](unsigned char* Dest, uint32 A, uint32 B, uint32 C, uint32 D)
	{
		const uint32 Bits = (A << 18) | (B << 12) | (C << 6) | D;
		Dest[0] = static_cast<unsigned char>(Bits >> 16);
		Dest[1] = static_cast<unsigned char>(Bits >> 8);
		Dest[2] = static_cast<unsigned char>(Bits);
	};
	for (size_t Group = 0; Group + 1 < NumGroups; ++Group, In += 4, Out += 3)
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
