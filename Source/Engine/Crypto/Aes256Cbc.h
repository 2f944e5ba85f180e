// AES-256 in CBC mode with PKCS#7 padding, over OpenSSL's EVP cipher interface.
// Every operation reports success or failure explicitly: a caller can refuse to send a message
// that did not encipher and treat a message that does not decipher as garbage.
#pragma once

#include <string>
#include <string_view>

#include "Engine/Core/CoreTypes.h"

class FAes256Cbc
{
public:
	static constexpr int32 KeySize = 32;
	static constexpr int32 IvSize = 16;
	static constexpr int32 BlockSize = 16;

	// A key is exactly 32 bytes and an initialisation vector exactly 16 bytes.
	static bool IsValidKey(std::string_view Key) { return Key.size() == static_cast<size_t>(KeySize); }
	static bool IsValidIv(std::string_view Iv) { return Iv.size() == static_cast<size_t>(IvSize); }

	// Enciphers Plain (any bytes, empty included) into OutCipher (a multiple of 16 bytes).
	// Fails, leaving OutCipher empty, on a wrong key or IV size or a cipher error.
	static bool Encrypt(std::string_view Plain, std::string_view Key, std::string_view Iv, std::string& OutCipher);

	// Deciphers Cipher into OutPlain and checks the padding. Fails, leaving OutPlain empty, on a
	// wrong key or IV size, an empty or misaligned input, or bad padding.
	static bool Decrypt(std::string_view Cipher, std::string_view Key, std::string_view Iv, std::string& OutPlain);
};
