#include "Ashenwarden/Server/ServerMessageCodec.h"

#include <cstring>

#include "Engine/Crypto/Aes256Cbc.h"
#include "Engine/Crypto/Base64.h"
#include "Engine/Crypto/PlatformHttp.h"
#include "Engine/Json/JsonSerializer.h"

bool FServerCipherKey::IsValid() const
{
	return FAes256Cbc::IsValidKey(Key.View()) && FAes256Cbc::IsValidIv(IV.View());
}

namespace
{
	// The "message" text as an object; null when it is not JSON object text.
	TSharedPtr<FJsonObject> ParsePayload(const FString& MessageText)
	{
		TSharedPtr<FJsonObject> Payload;
		if (FJsonSerializer::DeserializeObject(MessageText, Payload) && Payload)
		{
			return Payload;
		}
		return nullptr;
	}

	// The envelope as servers write it: one object of "errors" and "SessionSeq" as small whole
	// numbers and "message" as a string, each at most once, in any order. Reading it by hand
	// spares the JSON reader a pass over the (long, escaped) message text. Anything else it
	// leaves to the JSON reader (returns false), so the result never differs from the general
	// reader's.
	struct FPlainEnvelope
	{
		int32 Errors = 0;
		int32 SessionSeq = 0;
		bool bHasMessage = false;
		std::string Message;
	};

	// The bytes that end a plain run inside a string: the quote, the escape, controls and
	// every byte of a multi-byte UTF-8 sequence.
	struct FStopTable
	{
		bool bStop[256];
		FStopTable()
		{
			for (int32 C = 0; C < 256; ++C)
			{
				bStop[C] = C == '"' || C == '\\' || C < 0x20 || C >= 0x80;
			}
		}
	};

	const FStopTable& GetStopTable()
	{
		static const FStopTable Table;
		return Table;
	}

	class FPlainEnvelopeReader
	{
	public:
		explicit FPlainEnvelopeReader(std::string_view InText) : Text(InText) {}

		bool Read(FPlainEnvelope& Out)
		{
			SkipBlanks();
			if (!Take('{'))
			{
				return false;
			}
			SkipBlanks();
			if (Take('}'))
			{
				return AtEnd();
			}
			bool bErrors = false;
			bool bSeq = false;
			for (;;)
			{
				std::string_view Key;
				if (!ReadKey(Key))
				{
					return false;
				}
				SkipBlanks();
				if (!Take(':'))
				{
					return false;
				}
				SkipBlanks();
				if (Key == "errors" && !bErrors)
				{
					bErrors = true;
					if (!ReadSmallInteger(Out.Errors))
					{
						return false;
					}
				}
				else if (Key == "SessionSeq" && !bSeq)
				{
					bSeq = true;
					if (!ReadSmallInteger(Out.SessionSeq))
					{
						return false;
					}
				}
				else if (Key == "message" && !Out.bHasMessage)
				{
					Out.bHasMessage = true;
					if (!ReadString(Out.Message))
					{
						return false;
					}
				}
				else
				{
					// Another member, a repeated one or a name in other case: the general reader.
					return false;
				}
				SkipBlanks();
				if (Take(','))
				{
					SkipBlanks();
					continue;
				}
				return Take('}') && AtEnd();
			}
		}

	private:
		bool AtEnd()
		{
			SkipBlanks();
			return Pos == Text.size();
		}

		void SkipBlanks()
		{
			while (Pos < Text.size() && (Text[Pos] == ' ' || Text[Pos] == '\t' || Text[Pos] == '\n' || Text[Pos] == '\r'))
			{
				++Pos;
			}
		}

		bool Take(char C)
		{
			if (Pos < Text.size() && Text[Pos] == C)
			{
				++Pos;
				return true;
			}
			return false;
		}

		// A member name of plain printable ASCII without escapes.
		bool ReadKey(std::string_view& OutKey)
		{
			if (!Take('"'))
			{
				return false;
			}
			const size_t Start = Pos;
			while (Pos < Text.size())
			{
				const unsigned char C = static_cast<unsigned char>(Text[Pos]);
				if (C == '"')
				{
					OutKey = Text.substr(Start, Pos - Start);
					++Pos;
					return true;
				}
				if (C < 0x20 || C >= 0x7F || C == '\\')
				{
					return false;
				}
				++Pos;
			}
			return false;
		}

		// "-"? and one to nine digits, no leading zero, no fraction or exponent.
		bool ReadSmallInteger(int32& Out)
		{
			const bool bNegative = Take('-');
			const size_t Start = Pos;
			int32 Value = 0;
			while (Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '9')
			{
				if (Pos - Start == 9)
				{
					return false;
				}
				Value = Value * 10 + (Text[Pos] - '0');
				++Pos;
			}
			const size_t Digits = Pos - Start;
			if (Digits == 0 || (Digits > 1 && Text[Start] == '0'))
			{
				return false;
			}
			if (Pos < Text.size() && (Text[Pos] == '.' || Text[Pos] == 'e' || Text[Pos] == 'E'))
			{
				return false;
			}
			Out = bNegative ? -Value : Value;
			return true;
		}

		static int32 HexValue(char C)
		{
			if (C >= '0' && C <= '9')
			{
				return C - '0';
			}
			if (C >= 'a' && C <= 'f')
			{
				return C - 'a' + 10;
			}
			if (C >= 'A' && C <= 'F')
			{
				return C - 'A' + 10;
			}
			return -1;
		}

		bool ReadHex4(uint32& Out)
		{
			if (Text.size() - Pos < 4)
			{
				return false;
			}
			Out = 0;
			for (int32 i = 0; i < 4; ++i)
			{
				const int32 Digit = HexValue(Text[Pos + i]);
				if (Digit < 0)
				{
					return false;
				}
				Out = Out * 16 + uint32(Digit);
			}
			Pos += 4;
			return true;
		}

		static void AppendUtf8(uint32 CodePoint, std::string& Out)
		{
			if (CodePoint < 0x80)
			{
				Out.push_back(char(CodePoint));
			}
			else if (CodePoint < 0x800)
			{
				Out.push_back(char(0xC0 | (CodePoint >> 6)));
				Out.push_back(char(0x80 | (CodePoint & 0x3F)));
			}
			else if (CodePoint < 0x10000)
			{
				Out.push_back(char(0xE0 | (CodePoint >> 12)));
				Out.push_back(char(0x80 | ((CodePoint >> 6) & 0x3F)));
				Out.push_back(char(0x80 | (CodePoint & 0x3F)));
			}
			else
			{
				Out.push_back(char(0xF0 | (CodePoint >> 18)));
				Out.push_back(char(0x80 | ((CodePoint >> 12) & 0x3F)));
				Out.push_back(char(0x80 | ((CodePoint >> 6) & 0x3F)));
				Out.push_back(char(0x80 | (CodePoint & 0x3F)));
			}
		}

		// The length of the well-formed UTF-8 sequence at Pos (RFC 3629), or 0.
		size_t Utf8SequenceLength() const
		{
			const size_t Left = Text.size() - Pos;
			const unsigned char* P = reinterpret_cast<const unsigned char*>(Text.data()) + Pos;
			auto Cont = [P](size_t i) { return P[i] >= 0x80 && P[i] <= 0xBF; };
			const unsigned char C = P[0];
			if (C >= 0xC2 && C <= 0xDF)
			{
				return (Left >= 2 && Cont(1)) ? 2 : 0;
			}
			if (C >= 0xE0 && C <= 0xEF)
			{
				if (Left < 3 || !Cont(2))
				{
					return 0;
				}
				const unsigned char Lo = C == 0xE0 ? 0xA0 : 0x80;
				const unsigned char Hi = C == 0xED ? 0x9F : 0xBF;
				return (P[1] >= Lo && P[1] <= Hi) ? 3 : 0;
			}
			if (C >= 0xF0 && C <= 0xF4)
			{
				if (Left < 4 || !Cont(2) || !Cont(3))
				{
					return 0;
				}
				const unsigned char Lo = C == 0xF0 ? 0x90 : 0x80;
				const unsigned char Hi = C == 0xF4 ? 0x8F : 0xBF;
				return (P[1] >= Lo && P[1] <= Hi) ? 4 : 0;
			}
			return 0;
		}

		bool ReadString(std::string& Out)
		{
			if (!Take('"'))
			{
				return false;
			}
			Out.clear();
			Out.reserve(Text.size() - Pos);
			for (;;)
			{
				// Copy the plain run up to the next quote, escape, control or non-ASCII byte.
				const size_t Start = Pos;
				const FStopTable& Stops = GetStopTable();
				while (Pos < Text.size() && !Stops.bStop[static_cast<unsigned char>(Text[Pos])])
				{
					++Pos;
				}
				Out.append(Text.data() + Start, Pos - Start);
				if (Pos >= Text.size())
				{
					return false;
				}
				const unsigned char C = static_cast<unsigned char>(Text[Pos]);
				if (C == '"')
				{
					++Pos;
					return true;
				}
				if (C < 0x20)
				{
					return false;
				}
				if (C >= 0x80)
				{
					const size_t Len = Utf8SequenceLength();
					if (Len == 0)
					{
						return false;
					}
					Out.append(Text.data() + Pos, Len);
					Pos += Len;
					continue;
				}
				// An escape.
				++Pos;
				if (Pos >= Text.size())
				{
					return false;
				}
				const char E = Text[Pos++];
				switch (E)
				{
				case '"': Out.push_back('"'); break;
				case '\\': Out.push_back('\\'); break;
				case '/': Out.push_back('/'); break;
				case 'b': Out.push_back('\b'); break;
				case 'f': Out.push_back('\f'); break;
				case 'n': Out.push_back('\n'); break;
				case 'r': Out.push_back('\r'); break;
				case 't': Out.push_back('\t'); break;
				case 'u':
				{
					uint32 Unit = 0;
					if (!ReadHex4(Unit))
					{
						return false;
					}
					if (Unit >= 0xDC00 && Unit <= 0xDFFF)
					{
						return false;
					}
					if (Unit >= 0xD800 && Unit <= 0xDBFF)
					{
						uint32 Low = 0;
						if (!Take('\\') || !Take('u') || !ReadHex4(Low) || Low < 0xDC00 || Low > 0xDFFF)
						{
							return false;
						}
						Unit = 0x10000 + ((Unit - 0xD800) << 10) + (Low - 0xDC00);
					}
					AppendUtf8(Unit, Out);
					break;
				}
				default:
					return false;
				}
			}
		}

		std::string_view Text;
		size_t Pos = 0;
	};

	bool ReadPlainEnvelope(std::string_view Text, FPlainEnvelope& Out)
	{
		Out = FPlainEnvelope();
		FPlainEnvelopeReader Reader(Text);
		return Reader.Read(Out);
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
		FGenericPlatformHttp::UrlEncodeAppend(Base64, Encoded);
		OutMsg = FString(std::move(Encoded));
		return true;
	}

	FString MakeFormBody(const FString& EncodedMsg, int32 Seq, const FDateTime& SendTime)
	{
		const FString Time = SendTime.ToString(TEXT("%Y.%m.%d-%H.%M.%S"));
		FString Body;
		Body.Reserve(EncodedMsg.Len() + Time.Len() + 32);
		Body += TEXT("Msg=");
		Body += EncodedMsg;
		Body += TEXT("&seq=");
		Body.AppendInt(Seq);
		Body += TEXT("&sendTime=");
		Body += Time;
		return Body;
	}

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

	bool ParseEnvelopeReference(const FString& PlainText, FServerAnswer& OutAnswer)
	{
		OutAnswer = FServerAnswer();
		TSharedPtr<FJsonObject> Envelope;
		if (!FJsonSerializer::DeserializeObject(PlainText, Envelope) || !Envelope)
		{
			return false;
		}
		double Number = 0.0;
		if (Envelope->TryGetNumberField(TEXT("errors"), Number))
		{
			OutAnswer.Errors = Envelope->GetIntegerField(TEXT("errors"));
		}
		// Every parsed answer carries the next sequence number; a missing one reads as 0.
		OutAnswer.SessionSeq = Envelope->GetIntegerField(TEXT("SessionSeq"));
		FString MessageText;
		if (Envelope->TryGetStringField(TEXT("message"), MessageText))
		{
			OutAnswer.Payload = ParsePayload(MessageText);
		}
		return true;
	}

	bool ParseEnvelope(const FString& PlainText, FServerAnswer& OutAnswer)
	{
		OutAnswer = FServerAnswer();
		FPlainEnvelope Plain;
		if (!ReadPlainEnvelope(PlainText.View(), Plain))
		{
			return ParseEnvelopeReference(PlainText, OutAnswer);
		}
		OutAnswer.Errors = Plain.Errors;
		OutAnswer.SessionSeq = Plain.SessionSeq;
		if (Plain.bHasMessage)
		{
			OutAnswer.Payload = ParsePayload(FString(std::move(Plain.Message)));
		}
		return true;
	}

	bool DecodeAnswer(const FString& Body, const FServerCipherKey& Cipher, FServerAnswer& OutAnswer, EServerAnswerError* OutError)
	{
		if (OutError)
		{
			*OutError = EServerAnswerError::None;
		}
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
		Envelope->SetStringField(TEXT("message"), MessageJson);
		const FString Text = FJsonSerializer::ToCondensedString(Envelope);
		std::string Enciphered;
		if (!FAes256Cbc::Encrypt(Text.View(), Cipher.Key.View(), Cipher.IV.View(), Enciphered))
		{
			return false;
		}
		OutBody = FString(FBase64::Encode(Enciphered));
		return true;
	}

	bool DecodeRequest(const FString& EncodedMsg, const FServerCipherKey& Cipher, FString& OutJsonText)
	{
		OutJsonText.Empty();
		std::string Base64;
		std::string Bytes;
		std::string Plain;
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
		return TEXT("unknown");
	}
}
