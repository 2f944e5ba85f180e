// The game server's message format.
//
// Request: the JSON text (as UTF-8, up to its first NUL) is enciphered with AES-256-CBC, written
// as one line of Base64 and URL-encoded; the form body is
//   Msg=<that text>&seq=<sequence number>&sendTime=<game clock as %Y.%m.%d-%H.%M.%S>
// Answer: the body is Base64 of the encipherment (same key and IV) of a JSON object with
// "errors" (number, 0 when missing), "SessionSeq" (number, 0 when missing) and "message" (the
// action's answer as JSON text inside a string).
//
// Every step reports failure: a request that does not encipher is never sent in the clear, and
// an answer that does not decode, decipher or parse is a decode failure, never read as it is.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Json/JsonObject.h"

class FJsonObject;

// The key (32 bytes) and initialisation vector (16 bytes) of the message cipher.
struct FServerCipherKey
{
	FString Key;
	FString IV;

	bool IsSet() const { return !Key.IsEmpty() && !IV.IsEmpty(); }
	// Both the right length (the game uses 32 and 16 ASCII digits).
	bool IsValid() const;
};

// One decoded answer.
struct FServerAnswer
{
	int32 Errors = 0;
	int32 SessionSeq = 0;
	// The parsed "message" object; null when "message" is missing or not JSON object text.
	TSharedPtr<FJsonObject> Payload;
};

enum class EServerAnswerError : uint8
{
	None,
	// Not Base64.
	NotBase64,
	// Base64 of bytes that do not decipher with the key (wrong length or bad padding).
	NotEnciphered,
	// Deciphered bytes that are not UTF-8 JSON object text.
	NotJsonObject,
};

namespace ServerMessageCodec
{
	// Request text to the URL-encoded Base64 of its encipherment. False on a cipher failure.
	bool EncodeRequest(const FString& JsonText, const FServerCipherKey& Cipher, FString& OutMsg);

	// The form body of a queued request.
	FString MakeFormBody(const FString& EncodedMsg, int32 Seq, const FDateTime& SendTime);

	// Deciphers an answer body into its plain text. False when it is not Base64 or does not
	// decipher.
	bool DecipherAnswer(const FString& Body, const FServerCipherKey& Cipher, FString& OutPlain, EServerAnswerError* OutError = nullptr);

	// Reads deciphered answer text (the envelope). False when it is not a JSON object.
	bool ParseEnvelope(const FString& PlainText, FServerAnswer& OutAnswer);
	// The same through the JSON library's own parser (slower; tests and the fuzzer hold the two
	// against each other).
	bool ParseEnvelopeReference(const FString& PlainText, FServerAnswer& OutAnswer);

	// The whole answer path: body to envelope.
	bool DecodeAnswer(const FString& Body, const FServerCipherKey& Cipher, FServerAnswer& OutAnswer, EServerAnswerError* OutError = nullptr);

	// The reverse of DecodeAnswer, as the server writes it (for the offline server and tests).
	bool EncodeAnswer(int32 Errors, int32 SessionSeq, const FString& MessageJson, const FServerCipherKey& Cipher, FString& OutBody);

	// The reverse of EncodeRequest (for the offline server and tests).
	bool DecodeRequest(const FString& EncodedMsg, const FServerCipherKey& Cipher, FString& OutJsonText);

	const TCHAR* LexToString(EServerAnswerError Error);
}
