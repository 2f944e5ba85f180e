/*
 * Turns request text into the enciphered form field the game server takes, and turns its answers
 * back into an error code, a sequence number and a payload object. Outgoing text passes through
 * the cipher, Base64 and URL encoding in that order, and DecodeRequest undoes them in reverse.
 * DecodeAnswer chains DecipherAnswer and ParseEnvelope and reports which of them stopped it. No
 * state is kept between calls: the key and IV come in each time, and each output text or answer is
 * cleared first, so a failure leaves it empty.
 */
#include "Ashenwarden/Server/ServerMessageCodec.h"

#include <cstring>

#include "Engine/Crypto/Aes256Cbc.h"
#include "Engine/Crypto/Base64.h"
#include "Engine/Crypto/PlatformHttp.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Json/JsonTextReader.h"

bool FServerCipherKey::IsValid() const
{
	return FAes256Cbc::IsValidKey(Key.View()) && FAes256Cbc::IsValidIv(IV.View());
}

namespace
{
	using FJsonTextReadFunction = bool (*)(std::string_view, TSharedPtr<FJsonValue>&, FString*);

	// The object a text holds; null when it is not JSON object text.
	TSharedPtr<FJsonObject> ReadObject(std::string_view Text, FJsonTextReadFunction Read)
	{
		TSharedPtr<FJsonValue> Value;
		const TSharedPtr<FJsonObject>* Object = nullptr;
		if (Read(Text, Value, nullptr) && Value->TryGetObject(Object) && *Object)
		{
			// Object points at a shared pointer held elsewhere; returning by value takes a share
			// of its own, so the object outlives Value.
			return *Object;
		}
		return nullptr;
	}

	// The reader is a parameter so that both parsers go through the same field rules; it reads the
	// envelope and then the text inside "message".
	bool ReadEnvelope(const FString& PlainText, FServerAnswer& OutAnswer, FJsonTextReadFunction Read)
	{
		OutAnswer = FServerAnswer();
		const TSharedPtr<FJsonObject> Envelope = ReadObject(PlainText.View(), Read);
		if (!Envelope)
		{
			return false;
		}
		double Number = 0.0;
		// Number only shows that the field is there; without it Errors keeps its default of 0.
		if (Envelope->TryGetNumberField(TEXT("errors"), Number))
		{
			OutAnswer.Errors = Envelope->GetIntegerField(TEXT("errors"));
		}
		// Every parsed answer carries the next sequence number; a missing one reads as 0.
		OutAnswer.SessionSeq = Envelope->GetIntegerField(TEXT("SessionSeq"));
		const TSharedPtr<FJsonValue> Message = Envelope->TryGetField(TEXT("message"));
		// Only a string can hold object text (a number or a boolean reads as its digits or word).
		if (Message && Message->Type == EJson::String)
		{
			// The string is a second JSON document:
			// {"errors":0,"SessionSeq":7,"message":"{\"a\":5}"} gives SessionSeq 7 and a Payload
			// whose "a" is 5. Text that is not an object leaves Payload null, yet the envelope
			// still counts as read. The type test above is what makes this cast valid.
			OutAnswer.Payload = ReadObject(static_cast<const FJsonValueString&>(*Message).GetValue().View(), Read);
		}
		return true;
	}
}

namespace ServerMessageCodec
{
	bool EncodeRequest(const FString& JsonText, const FServerCipherKey& Cipher, FString& OutMsg)
	{
		OutMsg.Empty();
		// The text goes out up to its first NUL character.
		std::string_view Plain = JsonText.View();
		const size_t Nul = Plain.find('\0');
		if (Nul != std::string_view::npos)
		{
			Plain = Plain.substr(0, Nul);
		}
		std::string Enciphered;
		if (!FAes256Cbc::Encrypt(Plain, Cipher.Key.View(), Cipher.IV.View(), Enciphered))
		{
			return false;
		}
		const std::string Base64 = FBase64::Encode(Enciphered);
		std::string Encoded;
		// Base64 can hold '+', '/' and '='; in a form body a bare '+' would be read as a space, so
		// the text is escaped.
		FGenericPlatformHttp::UrlEncodeAppend(Base64, Encoded);
		OutMsg = FString(std::move(Encoded));
		return true;
	}

	// EncodedMsg is inserted as it is, so it must already be URL-encoded, as EncodeRequest leaves
	// it.
	FString MakeFormBody(const FString& EncodedMsg, int32 Seq, const FDateTime& SendTime)
	{
		const FString Time = SendTime.ToString(TEXT("%Y.%m.%d-%H.%M.%S"));
		FString Body;
		// The fixed parts take 4 + 5 + 10 = 19 characters and the longest int32, -2147483648,
		// takes 11, so 32 covers the remaining 30 without regrowth.
		Body.Reserve(EncodedMsg.Len() + Time.Len() + 32);
		Body += TEXT("Msg=");
		Body += EncodedMsg;
		Body += TEXT("&seq=");
		Body.AppendInt(Seq);
		Body += TEXT("&sendTime=");
		Body += Time;
		return Body;
	}

	// OutError is written only on failure; a caller that wants None on success must set it
	// beforehand, as DecodeAnswer does.
	bool DecipherAnswer(const FString& Body, const FServerCipherKey& Cipher, FString& OutPlain, EServerAnswerError* OutError)
	{
		OutPlain.Empty();
		std::string Bytes;
		if (!FBase64::Decode(Body.View(), Bytes))
		{
			if (OutError)
			{
				*OutError = EServerAnswerError::NotBase64;
			}
			return false;
		}
		std::string Plain;
		// An answer that does not decipher is refused, not read as plain text: otherwise any
		// unenciphered body on the way would be taken for the server's answer.
		if (!FAes256Cbc::Decrypt(Bytes, Cipher.Key.View(), Cipher.IV.View(), Plain))
		{
			if (OutError)
			{
				*OutError = EServerAnswerError::NotEnciphered;
			}
			return false;
		}
		// The deciphered bytes are UTF-8 text; the JSON reader refuses anything else.
		OutPlain = FString(std::move(Plain));
		return true;
	}

	bool ParseEnvelope(const FString& PlainText, FServerAnswer& OutAnswer)
	{
		return ReadEnvelope(PlainText, OutAnswer, &AwJson::ReadJsonText);
	}

	bool ParseEnvelopeReference(const FString& PlainText, FServerAnswer& OutAnswer)
	{
		return ReadEnvelope(PlainText, OutAnswer, &AwJson::ReadJsonTextWithLibrary);
	}

	bool DecodeAnswer(const FString& Body, const FServerCipherKey& Cipher, FServerAnswer& OutAnswer, EServerAnswerError* OutError)
	{
		if (OutError)
		{
			*OutError = EServerAnswerError::None;
		}
		// Needed for a reused OutAnswer: when deciphering fails, ReadEnvelope never runs to reset
		// it.
		OutAnswer = FServerAnswer();
		FString Plain;
		if (!DecipherAnswer(Body, Cipher, Plain, OutError))
		{
			return false;
		}
		if (!ParseEnvelope(Plain, OutAnswer))
		{
			if (OutError)
			{
				*OutError = EServerAnswerError::NotJsonObject;
			}
			return false;
		}
		return true;
	}

	bool EncodeAnswer(int32 Errors, int32 SessionSeq, const FString& MessageJson, const FServerCipherKey& Cipher, FString& OutBody)
	{
		OutBody.Empty();
		TSharedPtr<FJsonObject> Envelope = MakeShared<FJsonObject>();
		Envelope->SetNumberField(TEXT("errors"), Errors);
		Envelope->SetNumberField(TEXT("SessionSeq"), SessionSeq);
		// MessageJson goes in as a string, not as a nested object, because ReadEnvelope parses it
		// a second time. It is not checked here.
		Envelope->SetStringField(TEXT("message"), MessageJson);
		const FString Text = FJsonSerializer::ToCondensedString(Envelope);
		std::string Enciphered;
		if (!FAes256Cbc::Encrypt(Text.View(), Cipher.Key.View(), Cipher.IV.View(), Enciphered))
		{
			return false;
		}
		// An answer is the whole body rather than a form field, so there is no URL encoding step.
		OutBody = FString(FBase64::Encode(Enciphered));
		return true;
	}

	bool DecodeRequest(const FString& EncodedMsg, const FServerCipherKey& Cipher, FString& OutJsonText)
	{
		OutJsonText.Empty();
		std::string Base64;
		std::string Bytes;
		std::string Plain;
		// EncodedMsg is the value of "Msg" alone, not the whole form body. Each step feeds the
		// next, and the first to fail skips the rest.
		if (!FGenericPlatformHttp::TryUrlDecode(EncodedMsg.View(), Base64) || !FBase64::Decode(Base64, Bytes)
			|| !FAes256Cbc::Decrypt(Bytes, Cipher.Key.View(), Cipher.IV.View(), Plain))
		{
			return false;
		}
		OutJsonText = FString(std::move(Plain));
		return true;
	}

	const TCHAR* LexToString(EServerAnswerError Error)
	{
		switch (Error)
		{
		case EServerAnswerError::None: return TEXT("none");
		case EServerAnswerError::NotBase64: return TEXT("not Base64");
		case EServerAnswerError::NotEnciphered: return TEXT("does not decipher");
		case EServerAnswerError::NotJsonObject: return TEXT("not a JSON object");
		}
		// Reached only by a value outside the enumerators. Without a default case, the compiler
		// can warn about an enumerator that has no text.
		return TEXT("unknown");
	}
}
