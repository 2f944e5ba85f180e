/*
 * Computes HMAC-SHA256 digests in raw and hexadecimal form, compares byte strings in constant time
 * and produces random hexadecimal text. The hexadecimal results share one helper, and both digest
 * forms go through the same OpenSSL call.
 */
#include "Engine/Crypto/HmacSha256.h"

#include <openssl/crypto.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <random>
#include <vector>

namespace
{
	std::string ToHex(const uint8* Bytes, size_t Count)
	{
		static constexpr char Digits[] = "0123456789abcdef";
		std::string Out(Count * 2, '0');
		for (size_t I = 0; I < Count; ++I)
		{
			// High half first, so the byte 0xAF becomes "af".
			Out[2 * I] = Digits[Bytes[I] >> 4];
			Out[2 * I + 1] = Digits[Bytes[I] & 0xF];
		}
		return Out;
	}
}

FHmacSha256::FDigest FHmacSha256::Compute(std::string_view Key, std::string_view Data)
{
	FDigest Digest{};
	unsigned int Length = 0;
	// A null key pointer with length 0 is refused by some OpenSSL versions: give it a real one.
	static const unsigned char Empty = 0;
	const void* KeyBytes = Key.empty() ? static_cast<const void*>(&Empty) : static_cast<const void*>(Key.data());
	const unsigned char* DataBytes = Data.empty() ? &Empty : reinterpret_cast<const unsigned char*>(Data.data());
	if (!HMAC(EVP_sha256(), KeyBytes, int(Key.size()), DataBytes, Data.size(), Digest.data(), &Length) || Length != Digest.size())
	{
		Digest.fill(0);
	}
	return Digest;
}

std::string FHmacSha256::ComputeHex(std::string_view Key, std::string_view Data)
{
	const FDigest Digest = Compute(Key, Data);
	return ToHex(Digest.data(), Digest.size());
}

bool FHmacSha256::ConstantTimeEquals(std::string_view A, std::string_view B)
{
	if (A.size() != B.size())
	{
		return false;
	}
	// Empty views may hold null pointers, so two of them count as equal without reaching
	// CRYPTO_memcmp.
	return A.empty() || CRYPTO_memcmp(A.data(), B.data(), A.size()) == 0;
}

std::string FHmacSha256::RandomHex(int32 Count)
{
	// This has to precede the cast to size_t below, which would turn a Count of -1 into an
	// enormous size.
	if (Count <= 0)
	{
		return std::string();
	}
	std::vector<uint8> Bytes(static_cast<size_t>(Count));
	if (RAND_bytes(Bytes.data(), Count) != 1)
	{
		std::random_device Device;
		for (uint8& Byte : Bytes)
		{
			Byte = uint8(Device());
		}
	}
	return ToHex(Bytes.data(), Bytes.size());
}
