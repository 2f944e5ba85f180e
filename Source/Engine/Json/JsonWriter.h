// TJsonWriter: writes JSON text into a string as the engine's writer does.
//
// Pretty layout (TPrettyJsonPrintPolicy, the default), byte for byte:
//   {
//   <TAB>"action": 2000,
//   <TAB>"name": "x",
//   <TAB>"list": [ 1, 2, 3 ],
//   <TAB>"texts": [
//   <TAB><TAB>"a",
//   <TAB><TAB>"b"
//   <TAB>],
//   <TAB>"inner":
//   <TAB>{
//   <TAB><TAB>"k": true
//   <TAB>}
//   }
// Each member starts a new line indented by tabs and has one blank after the colon; a named
// object opens on the line after its name; array elements that are numbers, booleans or null
// stay on the array's line separated by ", " (an empty array is "[ ]"), strings, objects and
// arrays inside an array go on lines of their own; lines end with "\n" and there is no final
// line end. TCondensedJsonPrintPolicy writes the same tokens with no blanks or line ends.
//
// Numbers: integers in decimal, doubles with 17 significant digits ("%.17g"), floats with 9.
// A non-finite number (which JSON cannot hold) is written as null. Strings escape '"', '\\',
// the control characters (\b \f \n \r \t, others as \u00XX) and nothing else.
#pragma once

#include <string_view>
#include <type_traits>

#include "Engine/Json/JsonValue.h"

template <class CharType = TCHAR>
struct TPrettyJsonPrintPolicy
{
	static constexpr bool bPretty = true;
};

template <class CharType = TCHAR>
struct TCondensedJsonPrintPolicy
{
	static constexpr bool bPretty = false;
};

enum class EJsonToken : uint8
{
	None,
	Comma,
	CurlyOpen,
	CurlyClose,
	SquareOpen,
	SquareClose,
	Colon,
	String,
	Number,
	True,
	False,
	Null,
	Identifier
};

// The writer proper; TJsonWriter only picks the layout.
class FJsonWriterBase
{
public:
	FJsonWriterBase(FString* InStream, bool bInPretty, int32 InInitialIndentLevel);
	virtual ~FJsonWriterBase() = default;

	FJsonWriterBase(const FJsonWriterBase&) = delete;
	FJsonWriterBase& operator=(const FJsonWriterBase&) = delete;

	void WriteObjectStart();
	void WriteObjectStart(const FString& Identifier);
	void WriteObjectEnd();
	void WriteArrayStart();
	void WriteArrayStart(const FString& Identifier);
	void WriteArrayEnd();

	// Members of an object
	void WriteValue(const FString& Identifier, bool Value);
	void WriteValue(const FString& Identifier, float Value);
	void WriteValue(const FString& Identifier, double Value);
	void WriteValue(const FString& Identifier, const FString& Value);
	void WriteValue(const FString& Identifier, const TCHAR* Value);
	void WriteValue(const FString& Identifier, std::nullptr_t) { WriteNull(Identifier); }
	template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
	void WriteValue(const FString& Identifier, T Value)
	{
		if constexpr (std::is_signed_v<T>)
		{
			WriteSignedMember(Identifier, int64(Value));
		}
		else
		{
			WriteUnsignedMember(Identifier, uint64(Value));
		}
	}
	// A member whose value is an array of strings.
	void WriteValue(const FString& Identifier, const TArray<FString>& Array);
	void WriteNull(const FString& Identifier);
	// Writes already-formed JSON text as the member's value.
	void WriteRawJSONValue(const FString& Identifier, const FString& Value);
	// Writes number text as it stands (placed like any number).
	void WriteRawNumberValue(const FString& Identifier, const FString& NumberText);
	// Writes the member name and colon; the next value written without a name is its value.
	void WriteIdentifierPrefix(const FString& Identifier);
	void WriteIdentifierPrefix(std::string_view Identifier);
	// WriteObjectStart(Identifier) for a name that is no FString (a reflected field's, say).
	void WriteNamedObjectStart(std::string_view Identifier);

	// Elements of an array (or the document's single value)
	void WriteValue(bool Value);
	void WriteValue(float Value);
	void WriteValue(double Value);
	void WriteValue(const FString& Value);
	void WriteValue(const TCHAR* Value);
	void WriteValue(std::nullptr_t) { WriteNull(); }
	template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
	void WriteValue(T Value)
	{
		if constexpr (std::is_signed_v<T>)
		{
			WriteSignedElement(int64(Value));
		}
		else
		{
			WriteUnsignedElement(uint64(Value));
		}
	}
	void WriteNull();
	void WriteRawJSONValue(const FString& Value);
	void WriteRawNumberValue(const FString& NumberText);

	// True when every object and array that was opened has been closed.
	bool Close() { return Stack.IsEmpty(); }

	int32 GetIndentLevel() const { return IndentLevel; }
	bool IsPretty() const { return bPretty; }

private:
	void WriteSignedMember(const FString& Identifier, int64 Value);
	void WriteUnsignedMember(const FString& Identifier, uint64 Value);
	void WriteSignedElement(int64 Value);
	void WriteUnsignedElement(uint64 Value);

	// Member: ",\n<tabs>"key":" then a blank; returns false (and writes nothing) outside an object.
	bool BeginMember(std::string_view Identifier);
	// Element: the separator and placement that the value's kind asks for.
	bool BeginElement(EJsonToken ValueToken);
	EJsonToken AppendNumberText(double Value, bool bSingle);
	void WriteCommaIfNeeded();
	void NewLine();
	void AppendEscaped(std::string_view Text);
	bool CanWriteValueWithoutIdentifier() const;

	FString* Stream;
	bool bPretty;
	int32 IndentLevel;
	TArray<EJson> Stack;
	EJsonToken PreviousTokenWritten = EJsonToken::None;
};

template <class CharType = TCHAR, class PrintPolicy = TPrettyJsonPrintPolicy<CharType>>
class TJsonWriter : public FJsonWriterBase
{
public:
	explicit TJsonWriter(FString* InStream, int32 InInitialIndentLevel = 0)
		: FJsonWriterBase(InStream, PrintPolicy::bPretty, InInitialIndentLevel)
	{
	}
};

template <class CharType = TCHAR, class PrintPolicy = TPrettyJsonPrintPolicy<CharType>>
class TJsonWriterFactory
{
public:
	// The writer appends to *Stream, which must outlive it.
	static TSharedRef<TJsonWriter<CharType, PrintPolicy>> Create(FString* const Stream, int32 InitialIndentLevel = 0)
	{
		return MakeShared<TJsonWriter<CharType, PrintPolicy>>(Stream, InitialIndentLevel);
	}
};
