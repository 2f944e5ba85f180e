#include "Engine/Crypto/Base64.h"

#include <algorithm>

#include <openssl/evp.h>

namespace
{
	// Whole groups of 3 bytes (encoding) or 4 characters (decoding) per call, well inside an int.
	constexpr size_t EncodePiece = 3u * 1024u * 1024u;
	constexpr size_t DecodePiece = 4u * 1024u * 1024u;

	bool IsAlphabet(unsigned char C)
	{
		return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '+' || C == '/';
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
	for (size_t i = 0; i < Data.size() - Padding; ++i)
	{
		if (!IsAlphabet(static_cast<unsigned char>(Data[i])))
		{
			return false;
		}
	}

	OutBytes.resize(Data.size() / 4 * 3 + 1);
	size_t Written = 0;
	for (size_t Offset = 0; Offset < Data.size(); Offset += DecodePiece)
	{
		const size_t Piece = std::min(DecodePiece, Data.size() - Offset);
		const int Len = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(OutBytes.data()) + Written,
			reinterpret_cast<const unsigned char*>(Data.data()) + Offset, static_cast<int>(Piece));
		if (Len < 0)
		{
			OutBytes.clear();
			return false;
		}
		Written += static_cast<size_t>(Len);
	}
	// EVP_DecodeBlock counts the padding characters as zero bytes.
	Written -= Padding;
	OutBytes.resize(Written);
	return true;
}
