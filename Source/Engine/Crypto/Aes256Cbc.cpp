/*
 * Enciphers and deciphers byte strings with AES-256-CBC through one shared routine, which the two
 * public methods call with just the direction changed. It checks the sizes, sets up an OpenSSL
 * context, feeds the input in pieces into a buffer sized beforehand, lets the final call settle
 * the padding and trims the buffer to the bytes written. The input must not view the output
 * string's storage, because the output is cleared before the input is read.
 */
#include "Engine/Crypto/Aes256Cbc.h"

#include <climits>
#include <memory>

#include <openssl/err.h>
#include <openssl/evp.h>

namespace
{
	struct FCipherCtxDeleter
	{
		void operator()(EVP_CIPHER_CTX* Ctx) const { EVP_CIPHER_CTX_free(Ctx); }
	};
	using FCipherCtxPtr = std::unique_ptr<EVP_CIPHER_CTX, FCipherCtxDeleter>;

	const unsigned char* AsBytes(std::string_view Text)
	{
		return reinterpret_cast<const unsigned char*>(Text.data());
	}

	// Runs one whole encipherment or decipherment. Input larger than an int can hold is fed in
	// pieces; the output buffer has room for one extra block (padding on the way in).
	bool RunCipher(bool bEncrypt, std::string_view In, std::string_view Key, std::string_view Iv, std::string& Out)
	{
		Out.clear();
		if (!FAes256Cbc::IsValidKey(Key) || !FAes256Cbc::IsValidIv(Iv))
		{
			return false;
		}
		if (!bEncrypt && (In.empty() || In.size() % FAes256Cbc::BlockSize != 0))
		{
			return false;
		}
		FCipherCtxPtr Ctx(EVP_CIPHER_CTX_new());
		if (!Ctx)
		{
			ERR_clear_error();
			return false;
		}
		if (EVP_CipherInit_ex(Ctx.get(), EVP_aes_256_cbc(), nullptr, AsBytes(Key), AsBytes(Iv), bEncrypt ? 1 : 0) != 1)
		{
			ERR_clear_error();
			return false;
		}
		// Checked by subtraction, because In.size() + 16 could wrap round.
		if (In.size() > Out.max_size() - FAes256Cbc::BlockSize)
		{
			return false;
		}
		// Padding adds 1 to 16 bytes: 15 bytes in give 16 out, and 16 in give 32.
		Out.resize(In.size() + FAes256Cbc::BlockSize);
		unsigned char* Dest = reinterpret_cast<unsigned char*>(Out.data());
		size_t Written = 0;
		size_t Offset = 0;
		// Rounded down to whole blocks: 1073741823 / 16 * 16 = 1073741808, so a piece plus one
		// held-back block still fits an int.
		constexpr size_t MaxPiece = static_cast<size_t>(INT_MAX / 2) / FAes256Cbc::BlockSize * FAes256Cbc::BlockSize;
		while (Offset < In.size())
		{
			const size_t Piece = std::min(MaxPiece, In.size() - Offset);
			int OutLen = 0;
			if (EVP_CipherUpdate(Ctx.get(), Dest + Written, &OutLen, AsBytes(In) + Offset, static_cast<int>(Piece)) != 1)
			{
				ERR_clear_error();
				Out.clear();
				return false;
			}
			Written += static_cast<size_t>(OutLen);
			Offset += Piece;
		}
		int FinalLen = 0;
		if (EVP_CipherFinal_ex(Ctx.get(), Dest + Written, &FinalLen) != 1)
		{
			// Bad padding or a missing last block.
			ERR_clear_error();
			// The updates have already put deciphered text in the buffer; it is dropped so that a
			// failure returns none of it.
			Out.clear();
			return false;
		}
		Written += static_cast<size_t>(FinalLen);
		Out.resize(Written);
		return true;
	}
}

bool FAes256Cbc::Encrypt(std::string_view Plain, std::string_view Key, std::string_view Iv, std::string& OutCipher)
{
	return RunCipher(true, Plain, Key, Iv, OutCipher);
}

bool FAes256Cbc::Decrypt(std::string_view Cipher, std::string_view Key, std::string_view Iv, std::string& OutPlain)
{
	return RunCipher(false, Cipher, Key, Iv, OutPlain);
}
