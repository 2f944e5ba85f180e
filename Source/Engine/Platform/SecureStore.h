// FPlatformSecureStore: where the platform keeps small secrets of the game (a guest account's key).
//
// A phone keeps them in its key store. Headless, each secret is one file Saved/Secure/<Name>.secret
// in a folder only the user may open (0700), readable and writable only by the user (0600), and
// written atomically (a fresh temporary file, flush, rename, folder sync; FFileHelper's atomic
// write). Secrets are never logged. Names follow the
// rules of save slot names (no path separators, no leading '.', at most 200 bytes).
#pragma once

#include "Engine/Core/CoreMinimal.h"

class FPlatformSecureStore
{
public:
	// False (logged, without the value) when the secret could not be written.
	static bool Set(const FString& Name, const FString& Value);
	// False when there is no such secret or it cannot be read.
	static bool Get(const FString& Name, FString& OutValue);

	enum class ESecretRead : uint8
	{
		Found,
		// No such secret.
		Missing,
		// There is one but it could not be read (permissions, an I/O error, not a secret's file);
		// OutError says why. The file is left as it is.
		Unreadable,
	};
	// As Get, telling a missing secret from one that could not be read.
	static ESecretRead Read(const FString& Name, FString& OutValue, FString* OutError = nullptr);
	static bool Exists(const FString& Name);
	// True when the secret is gone afterwards (also when there was none).
	static bool Delete(const FString& Name);
	// The file of a secret ("" for a refused name).
	static FString GetSecretFilename(const FString& Name);
};
