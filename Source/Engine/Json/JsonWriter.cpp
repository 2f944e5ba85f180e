/*
 * Turns a sequence of write calls into JSON text appended straight to the caller's string, without
 * building a document tree first. Two pieces of state decide what may come next: the stack of open
 * objects and arrays, and the last token written. Named writes go through BeginMember for
 * separator, name and colon; values then go through BeginElement, which adds the comma, blank or
 * line break their place calls for. Both refuse a call that does not fit that place, with an
 * ensure and no text written, so opens and closes have to pair up in order.
 */
#include "Engine/Json/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace
{
	bool IsShortValue(EJsonToken Token)
	{
		return Token == EJsonToken::Number || Token == EJsonToken::True || Token == EJsonToken::False || Token == EJsonToken::Null;
	}
}

FJsonWriterBase::FJsonWriterBase(FString* InStream, bool bInPretty, int32 InInitialIndentLevel)
	: Stream(InStream)
	, bPretty(bInPretty)
	, IndentLevel(InInitialIndentLevel > 0 ? InInitialIndentLevel : 0)
{
	check(Stream != nullptr);
}

void FJsonWriterBase::NewLine()
{
	if (!bPretty)
	{
		return;
	}
	std::string& Out = Stream->GetStd();
	Out += '\n';
	if (IndentLevel > 0)
	{
		Out.append(size_t(IndentLevel), '\t');
	}
}

// An opening bracket, a name or the empty start takes no comma after it. This has to run before
// PreviousTokenWritten is changed for the new token.
void FJsonWriterBase::WriteCommaIfNeeded()
{
	if (PreviousTokenWritten != EJsonToken::CurlyOpen && PreviousTokenWritten != EJsonToken::SquareOpen
		&& PreviousTokenWritten != EJsonToken::Identifier && PreviousTokenWritten != EJsonToken::None)
	{
		Stream->AppendChar(',');
	}
}

// With nothing open only one root value passes: once it is written the last token is no longer
// None, so a second root is refused. Inside an object a value must directly follow a name.
bool FJsonWriterBase::CanWriteValueWithoutIdentifier() const
{
	return Stack.IsEmpty() ? PreviousTokenWritten == EJsonToken::None || PreviousTokenWritten == EJsonToken::Identifier
		: (Stack.Last() == EJson::Array || PreviousTokenWritten == EJsonToken::Identifier);
}

void FJsonWriterBase::AppendEscaped(std::string_view Text)
{
	std::string& Out = Stream->GetStd();
	Out += '"';
	// Runs of characters that need no escape are copied whole.
	size_t Run = 0;
	for (size_t At = 0; At < Text.size(); ++At)
	{
		// Where char is signed, bytes from 0x80 up would be negative, fall below 0x20 and be
		// escaped. As unsigned they pass through unchanged.
		const unsigned char C = static_cast<unsigned char>(Text[At]);
		if (C >= 0x20 && C != '"' && C != '\\')
		{
			continue;
		}
		// Flush the plain run, then start the next one after this character. For a, line feed, b
		// the stop at index 1 copies a, sets Run to 2 and writes the escape; the copy after the
		// loop adds b.
		Out.append(Text.data() + Run, At - Run);
		Run = At + 1;
		switch (C)
		{
		case '\\': Out += "\\\\"; break;
		case '"': Out += "\\\""; break;
		case '\n': Out += "\\n"; break;
		case '\t': Out += "\\t"; break;
		case '\b': Out += "\\b"; break;
		case '\f': Out += "\\f"; break;
		case '\r': Out += "\\r"; break;
		default:
		{
			constexpr char Hex[] = "0123456789abcdef";
			const char Escape[] = {'\\', 'u', '0', '0', Hex[C >> 4], Hex[C & 15]};
			Out.append(Escape, sizeof(Escape));
		}
		}
	}
	Out.append(Text.data() + Run, Text.size() - Run);
	Out += '"';
}

// Accepts a name only directly in an object and not straight after another name. It leaves
// Identifier as the last token, which lets the next unnamed write pass BeginElement as this
// member's value.
bool FJsonWriterBase::BeginMember(std::string_view Identifier)
{
	if (Stack.IsEmpty() || Stack.Last() != EJson::Object || PreviousTokenWritten == EJsonToken::Identifier)
	{
		ensureMsgf(false, "A named JSON member may only be written directly inside an object");
		return false;
	}
	WriteCommaIfNeeded();
	NewLine();
	AppendEscaped(Identifier);
	Stream->AppendChar(':');
	PreviousTokenWritten = EJsonToken::Identifier;
	return true;
}

bool FJsonWriterBase::BeginElement(EJsonToken ValueToken)
{
	if (!CanWriteValueWithoutIdentifier())
	{
		ensureMsgf(false, "A JSON value without a name may only be written inside an array or after a name");
		return false;
	}
	// The name already brought its comma and line, so at most a blank is due. An object opened
	// this way stays on the name's line, unlike one from WriteNamedObjectStart.
	if (PreviousTokenWritten == EJsonToken::Identifier)
	{
		// The value of a member whose name was written on its own.
		if (bPretty)
		{
			Stream->AppendChar(' ');
		}
		return true;
	}
	WriteCommaIfNeeded();
	if (PreviousTokenWritten == EJsonToken::None)
	{
		return true;
	}
	// Both neighbours must be short to share a line. In the array 1, 2, "a", 3 the 2 follows on
	// the same line, "a" takes a new one, and so does 3 because a string precedes it.
	if (IsShortValue(ValueToken) && (PreviousTokenWritten == EJsonToken::SquareOpen || IsShortValue(PreviousTokenWritten)))
	{
		if (bPretty)
		{
			Stream->AppendChar(' ');
		}
	}
	else
	{
		NewLine();
	}
	return true;
}

EJsonToken FJsonWriterBase::AppendNumberText(double Value, bool bSingle)
{
	if (!std::isfinite(Value))
	{
		Stream->Append(TEXT("null"));
		return EJsonToken::Null;
	}
	// As "%.9g" / "%.17g" write them.
	char Buffer[64];
	const std::to_chars_result Made = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value, std::chars_format::general, bSingle ? 9 : 17);
	Stream->GetStd().append(Buffer, Made.ptr);
	return EJsonToken::Number;
}

void FJsonWriterBase::WriteObjectStart()
{
	if (!BeginElement(EJsonToken::CurlyOpen))
	{
		return;
	}
	Stream->AppendChar('{');
	// Raised after the brace so that members sit one level deeper. WriteObjectEnd lowers it before
	// its line break, which puts the closing brace back at the outer level.
	++IndentLevel;
	Stack.Add(EJson::Object);
	PreviousTokenWritten = EJsonToken::CurlyOpen;
}

void FJsonWriterBase::WriteObjectStart(const FString& Identifier)
{
	WriteNamedObjectStart(Identifier.View());
}

void FJsonWriterBase::WriteNamedObjectStart(std::string_view Identifier)
{
	if (!BeginMember(Identifier))
	{
		return;
	}
	NewLine();
	Stream->AppendChar('{');
	++IndentLevel;
	Stack.Add(EJson::Object);
	PreviousTokenWritten = EJsonToken::CurlyOpen;
}

void FJsonWriterBase::WriteObjectEnd()
{
	if (Stack.IsEmpty() || Stack.Last() != EJson::Object)
	{
		ensureMsgf(false, "WriteObjectEnd without an open object");
		return;
	}
	--IndentLevel;
	NewLine();
	Stream->AppendChar('}');
	Stack.Pop();
	PreviousTokenWritten = EJsonToken::CurlyClose;
}

void FJsonWriterBase::WriteArrayStart()
{
	if (!BeginElement(EJsonToken::SquareOpen))
	{
		return;
	}
	Stream->AppendChar('[');
	++IndentLevel;
	Stack.Add(EJson::Array);
	PreviousTokenWritten = EJsonToken::SquareOpen;
}

void FJsonWriterBase::WriteArrayStart(const FString& Identifier)
{
	if (!BeginMember(Identifier.View()))
	{
		return;
	}
	if (bPretty)
	{
		Stream->AppendChar(' ');
	}
	Stream->AppendChar('[');
	++IndentLevel;
	Stack.Add(EJson::Array);
	PreviousTokenWritten = EJsonToken::SquareOpen;
}

void FJsonWriterBase::WriteArrayEnd()
{
	if (Stack.IsEmpty() || Stack.Last() != EJson::Array)
	{
		ensureMsgf(false, "WriteArrayEnd without an open array");
		return;
	}
	--IndentLevel;
	// The last element alone decides where the bracket goes: after a string, object or array it
	// takes a new line.
	if (PreviousTokenWritten == EJsonToken::SquareOpen || IsShortValue(PreviousTokenWritten))
	{
		if (bPretty)
		{
			Stream->AppendChar(' ');
		}
	}
	else
	{
		NewLine();
	}
	Stream->AppendChar(']');
	Stack.Pop();
	PreviousTokenWritten = EJsonToken::SquareClose;
}

// Members --------------------------------------------------------------------------------------

void FJsonWriterBase::WriteValue(const FString& Identifier, bool Value)
{
	if (BeginMember(Identifier.View()))
	{
		WriteValue(Value);
	}
}

void FJsonWriterBase::WriteValue(const FString& Identifier, float Value)
{
	if (BeginMember(Identifier.View()))
	{
		WriteValue(Value);
	}
}

void FJsonWriterBase::WriteValue(const FString& Identifier, double Value)
{
	if (BeginMember(Identifier.View()))
	{
		WriteValue(Value);
	}
}

void FJsonWriterBase::WriteValue(const FString& Identifier, const FString& Value)
{
	if (BeginMember(Identifier.View()))
	{
		WriteValue(Value);
	}
}

// Without a pointer overload, a text literal would convert to bool in preference to FString and be
// written as true.
void FJsonWriterBase::WriteValue(const FString& Identifier, const TCHAR* Value)
{
	WriteValue(Identifier, FString(Value));
}

void FJsonWriterBase::WriteValue(const FString& Identifier, const TArray<FString>& Array)
{
	WriteArrayStart(Identifier);
	for (const FString& Element : Array)
	{
		WriteValue(Element);
	}
	WriteArrayEnd();
}

void FJsonWriterBase::WriteNull(const FString& Identifier)
{
	if (BeginMember(Identifier.View()))
	{
		WriteNull();
	}
}

void FJsonWriterBase::WriteRawJSONValue(const FString& Identifier, const FString& Value)
{
	if (BeginMember(Identifier.View()))
	{
		WriteRawJSONValue(Value);
	}
}

void FJsonWriterBase::WriteIdentifierPrefix(const FString& Identifier)
{
	BeginMember(Identifier.View());
}

void FJsonWriterBase::WriteIdentifierPrefix(std::string_view Identifier)
{
	BeginMember(Identifier);
}

void FJsonWriterBase::WriteSignedMember(const FString& Identifier, int64 Value)
{
	if (BeginMember(Identifier.View()))
	{
		WriteSignedElement(Value);
	}
}

void FJsonWriterBase::WriteUnsignedMember(const FString& Identifier, uint64 Value)
{
	if (BeginMember(Identifier.View()))
	{
		WriteUnsignedElement(Value);
	}
}

// Elements -------------------------------------------------------------------------------------

void FJsonWriterBase::WriteValue(bool Value)
{
	const EJsonToken Token = Value ? EJsonToken::True : EJsonToken::False;
	if (BeginElement(Token))
	{
		Stream->Append(Value ? TEXT("true") : TEXT("false"));
		PreviousTokenWritten = Token;
	}
}

void FJsonWriterBase::WriteValue(float Value)
{
	if (BeginElement(EJsonToken::Number))
	{
		PreviousTokenWritten = AppendNumberText(double(Value), true);
	}
}

void FJsonWriterBase::WriteValue(double Value)
{
	if (BeginElement(EJsonToken::Number))
	{
		PreviousTokenWritten = AppendNumberText(Value, false);
	}
}

void FJsonWriterBase::WriteValue(const FString& Value)
{
	if (BeginElement(EJsonToken::String))
	{
		AppendEscaped(Value.View());
		PreviousTokenWritten = EJsonToken::String;
	}
}

void FJsonWriterBase::WriteValue(const TCHAR* Value)
{
	WriteValue(FString(Value));
}

void FJsonWriterBase::WriteNull()
{
	if (BeginElement(EJsonToken::Null))
	{
		Stream->Append(TEXT("null"));
		PreviousTokenWritten = EJsonToken::Null;
	}
}

void FJsonWriterBase::WriteRawJSONValue(const FString& Value)
{
	// Raw text is placed like a string: on its own line inside arrays.
	if (BeginElement(EJsonToken::String))
	{
		Stream->Append(Value);
		// Recorded as a string whatever the text holds, so the next array element or the closing
		// bracket starts a new line. The text is not escaped, so it has to be one complete JSON
		// value.
		PreviousTokenWritten = EJsonToken::String;
	}
}

void FJsonWriterBase::WriteRawNumberValue(const FString& Identifier, const FString& NumberText)
{
	if (BeginMember(Identifier.View()))
	{
		WriteRawNumberValue(NumberText);
	}
}

void FJsonWriterBase::WriteRawNumberValue(const FString& NumberText)
{
	if (BeginElement(EJsonToken::Number))
	{
		Stream->Append(NumberText);
		PreviousTokenWritten = EJsonToken::Number;
	}
}

void FJsonWriterBase::WriteSignedElement(int64 Value)
{
	if (BeginElement(EJsonToken::Number))
	{
		char Buffer[32];
		// The longest 64-bit results take 20 characters, so the buffer has room for any value. No
		// terminator is written; ptr marks the end.
		Stream->GetStd().append(Buffer, std::to_chars(Buffer, Buffer + sizeof(Buffer), Value).ptr);
		PreviousTokenWritten = EJsonToken::Number;
	}
}

void FJsonWriterBase::WriteUnsignedElement(uint64 Value)
{
	if (BeginElement(EJsonToken::Number))
	{
		char Buffer[32];
		Stream->GetStd().append(Buffer, std::to_chars(Buffer, Buffer + sizeof(Buffer), Value).ptr);
		PreviousTokenWritten = EJsonToken::Number;
	}
}
