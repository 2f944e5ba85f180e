// The engine's JSON reader: simdjson's on-demand walk over the text, feeding the value builder.
//
// simdjson validates the text as it indexes it (UTF-8, unescaped control characters, structure)
// and unescapes strings and member names; the walk visits every value in document order, so
// that a member given twice reaches the builder twice, as it stands in the text. Whole numbers in
// a container are taken as simdjson reads them, as 64-bit integers; fractions (simdjson 3.0
// misreads those of more than 19 digits) and whole numbers beyond 64 bits are read from their
// text here, by the JSON number grammar, std::from_chars and, out of its range, the C library's
// strtod. The literals are matched by their whole token, and a scalar document by all of its
// text (simdjson 3.0 reads a root token only as far as its own buffers reach).
//
// simdjson reads up to SIMDJSON_PADDING bytes past the end of the text: it reads a copy with that
// room, kept per thread.
#include "Engine/Json/JsonTextReader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <memory>
#include <string>
#include <utility>

#include <simdjson.h>

#include "Engine/Json/JsonValueBuilder.h"

namespace
{
	namespace ondemand = simdjson::ondemand;

	constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

	bool IsDigit(char C)
	{
		return C >= '0' && C <= '9';
	}

	bool IsBlank(char C)
	{
		return C == ' ' || C == '\n' || C == '\r' || C == '\t';
	}

	std::string_view TrimBlanks(std::string_view Text)
	{
		while (!Text.empty() && IsBlank(Text.front()))
		{
			Text.remove_prefix(1);
		}
		while (!Text.empty() && IsBlank(Text.back()))
		{
			Text.remove_suffix(1);
		}
		return Text;
	}

	// Whether the text is one JSON number (RFC 8259), and whether it is a whole one.
	bool IsJsonNumber(std::string_view Text, bool& bOutWhole)
	{
		const size_t End = Text.size();
		size_t At = 0;
		const auto SkipDigits = [&] { while (At < End && IsDigit(Text[At])) ++At; };
		if (At < End && Text[At] == '-')
		{
			++At;
		}
		if (At == End || !IsDigit(Text[At]))
		{
			return false;
		}
		// A leading zero stands alone.
		if (Text[At] == '0')
		{
			++At;
		}
		else
		{
			SkipDigits();
		}
		bOutWhole = true;
		if (At < End && Text[At] == '.')
		{
			bOutWhole = false;
			++At;
			if (At == End || !IsDigit(Text[At]))
			{
				return false;
			}
			SkipDigits();
		}
		if (At < End && (Text[At] == 'e' || Text[At] == 'E'))
		{
			bOutWhole = false;
			++At;
			if (At < End && (Text[At] == '+' || Text[At] == '-'))
			{
				++At;
			}
			if (At == End || !IsDigit(Text[At]))
			{
				return false;
			}
			SkipDigits();
		}
		return At == End;
	}

	// strtod as in the "C" locale, whatever locale the process has set.
	double StrtodC(std::string_view Text)
	{
		static const locale_t CLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
		const std::string Token(Text);
		return strtod_l(Token.c_str(), nullptr, CLocale);
	}

	// The parser and a padded copy of the text, kept per thread from one document to the next so
	// that reading a document allocates neither anew.
	class FReaderState
	{
	public:
		ondemand::parser Parser;

		// The text copied to room that simdjson may read past its end (the padding is zeroed).
		simdjson::padded_string_view Pad(std::string_view Text)
		{
			const size_t Needed = Text.size() + simdjson::SIMDJSON_PADDING;
			if (Needed > Capacity)
			{
				Buffer.reset(new char[Needed]);
				Capacity = Needed;
			}
			if (!Text.empty())
			{
				std::memcpy(Buffer.get(), Text.data(), Text.size());
			}
			std::memset(Buffer.get() + Text.size(), 0, simdjson::SIMDJSON_PADDING);
			return simdjson::padded_string_view(Buffer.get(), Text.size(), Capacity);
		}

		const char* Data() const { return Buffer.get(); }

		// The room a very large document took is not kept.
		void Trim()
		{
			constexpr size_t KeptBytes = size_t(16) << 20;
			if (Capacity > KeptBytes)
			{
				Buffer.reset();
				Capacity = 0;
				Parser = ondemand::parser();
			}
		}

	private:
		std::unique_ptr<char[]> Buffer;
		size_t Capacity = 0;
	};

	class FSimdjsonWalk
	{
	public:
		FSimdjsonWalk(AwJson::FJsonValueBuilder& InBuilder, ondemand::document& InDocument, const char* InBase, size_t InSkipped)
			: Builder(InBuilder), Document(InDocument), Base(InBase), Skipped(InSkipped)
		{
		}

		// The root value and nothing after it; RootText is the text without the byte order mark.
		bool ReadDocument(std::string_view RootText)
		{
			ondemand::json_type Type;
			if (const simdjson::error_code Error = Document.type().get(Type))
			{
				return Fail(Error);
			}
			if (Type == ondemand::json_type::object || Type == ondemand::json_type::array)
			{
				ondemand::value Root;
				if (const simdjson::error_code Error = Document.get_value().get(Root))
				{
					return Fail(Error);
				}
				if (!ReadValue(Root))
				{
					return false;
				}
			}
			// A scalar document: its token is all of the text but the blanks around it, read as
			// text but for a string.
			else if (Type != ondemand::json_type::string)
			{
				return Type == ondemand::json_type::number ? ReadNumberText(TrimBlanks(RootText)) : ReadScalar(Document, Type, [RootText] { return TrimBlanks(RootText); });
			}
			else if (!ReadScalar(Document, Type, [RootText] { return TrimBlanks(RootText); }))
			{
				return false;
			}
			// Past the last token the document has no location.
			const char* Rest = nullptr;
			if (Document.current_location().get(Rest) != simdjson::OUT_OF_BOUNDS)
			{
				return Fail("more text after the document");
			}
			return true;
		}

	private:
		AwJson::FJsonValueBuilder& Builder;
		ondemand::document& Document;
		// The padded copy of the text, and how many bytes of the text came before it.
		const char* const Base;
		const size_t Skipped;

		bool Fail(const char* Why)
		{
			const char* Location = nullptr;
			if (Document.current_location().get(Location) == simdjson::SUCCESS && Location >= Base)
			{
				Builder.Fail(FString::Printf(TEXT("Invalid JSON at byte %llu: %s"), static_cast<unsigned long long>(size_t(Location - Base) + Skipped), Why));
			}
			else
			{
				Builder.Fail(FString::Printf(TEXT("Invalid JSON: %s"), Why));
			}
			return false;
		}

		bool Fail(simdjson::error_code Error)
		{
			return Fail(simdjson::error_message(Error));
		}

		// The value is taken by reference: a copy of simdjson's iterator, put together field by
		// field and read back whole, stalls the store-to-load forwarding at every member.
		bool ReadValue(ondemand::value& Value)
		{
			ondemand::json_type Type;
			if (const simdjson::error_code Error = Value.type().get(Type))
			{
				return Fail(Error);
			}
			switch (Type)
			{
			case ondemand::json_type::object:
			{
				ondemand::object Object;
				if (const simdjson::error_code Error = Value.get_object().get(Object))
				{
					return Fail(Error);
				}
				return ReadObject(Object);
			}
			case ondemand::json_type::array:
			{
				ondemand::array Array;
				if (const simdjson::error_code Error = Value.get_array().get(Array))
				{
					return Fail(Error);
				}
				return ReadArray(Array);
			}
			default:
				// The token runs to the next structural character, blanks included; it is looked at
				// only for the literals and the numbers simdjson leaves.
				return ReadScalar(Value, Type, [&Value] { return TrimBlanks(Value.raw_json_token()); });
			}
		}

		bool ReadObject(ondemand::object& Object)
		{
			if (!Builder.BeginObject())
			{
				return false;
			}
			for (auto Member : Object)
			{
				// The field is read where simdjson put it, not copied out.
				if (const simdjson::error_code Error = Member.error())
				{
					return Fail(Error);
				}
				ondemand::field& Field = Member.value_unsafe();
				std::string_view Name;
				if (const simdjson::error_code Error = Field.unescaped_key().get(Name))
				{
					return Fail(Error);
				}
				Builder.Key(Name);
				if (!ReadValue(Field.value()))
				{
					return false;
				}
			}
			Builder.EndObject();
			return true;
		}

		bool ReadArray(ondemand::array& Array)
		{
			if (!Builder.BeginArray())
			{
				return false;
			}
			for (auto Element : Array)
			{
				ondemand::value Value;
				if (const simdjson::error_code Error = std::move(Element).get(Value))
				{
					return Fail(Error);
				}
				if (!ReadValue(Value))
				{
					return false;
				}
			}
			Builder.EndArray();
			return true;
		}

		// A string, number, boolean or null, from a value or a scalar document; TokenOf gives the
		// value's token.
		template <typename SourceType, typename TokenType>
		bool ReadScalar(SourceType& Source, ondemand::json_type Type, const TokenType& TokenOf)
		{
			switch (Type)
			{
			case ondemand::json_type::string:
			{
				std::string_view Text;
				if (const simdjson::error_code Error = Source.get_string().get(Text))
				{
					return Fail(Error);
				}
				Builder.String(Text);
				return true;
			}
			// The literals by their whole token, so that "falsey" is no "false".
			case ondemand::json_type::boolean:
			{
				const std::string_view Token = TokenOf();
				if (Token != "true" && Token != "false")
				{
					return Fail("a value was expected");
				}
				Builder.Boolean(Token == "true");
				return true;
			}
			case ondemand::json_type::null:
				if (TokenOf() != "null")
				{
					return Fail("a value was expected");
				}
				Builder.Null();
				return true;
			case ondemand::json_type::number:
				return ReadNumber(Source, TokenOf);
			default:
				return Fail("a value was expected");
			}
		}

		template <typename SourceType, typename TokenType>
		bool ReadNumber(SourceType& Source, const TokenType& TokenOf)
		{
			// Most numbers are whole ones that fit 64 signed bits: simdjson reads those in one go,
			// and takes no other (what it refuses it leaves unread).
			int64_t Whole = 0;
			if (Source.get_int64().get(Whole) == simdjson::SUCCESS)
			{
				Builder.Integer(Whole);
				return true;
			}
			ondemand::number_type Kind;
			if (Source.get_number_type().get(Kind) == simdjson::SUCCESS)
			{
				switch (Kind)
				{
				case ondemand::number_type::signed_integer:
				{
					int64_t Value = 0;
					if (Source.get_int64().get(Value) == simdjson::SUCCESS)
					{
						Builder.Integer(Value);
						return true;
					}
					break;
				}
				case ondemand::number_type::unsigned_integer:
				{
					uint64_t Value = 0;
					if (Source.get_uint64().get(Value) == simdjson::SUCCESS)
					{
						Builder.Unsigned(Value);
						return true;
					}
					break;
				}
				default:
					// simdjson 3.0 misreads doubles of more than 19 digits: every fraction is read
					// from its text.
					break;
				}
			}
			// What simdjson leaves: fractions, malformed numbers, and integers beyond 64 bits.
			return ReadNumberText(TokenOf());
		}

		// A number from its text alone.
		bool ReadNumberText(std::string_view Token)
		{
			bool bWhole = false;
			if (!IsJsonNumber(Token, bWhole))
			{
				return Fail("a malformed number");
			}
			const char* const First = Token.data();
			const char* const Last = First + Token.size();
			if (bWhole)
			{
				int64_t Signed = 0;
				uint64_t Unsigned = 0;
				if (const std::from_chars_result Result = std::from_chars(First, Last, Signed); Result.ec == std::errc() && Result.ptr == Last)
				{
					Builder.Integer(Signed);
					return true;
				}
				if (const std::from_chars_result Result = std::from_chars(First, Last, Unsigned); Result.ec == std::errc() && Result.ptr == Last)
				{
					Builder.Unsigned(Unsigned);
					return true;
				}
			}
			double Value = 0.0;
			if (const std::from_chars_result Result = std::from_chars(First, Last, Value); Result.ec != std::errc() || Result.ptr != Last)
			{
				// Out of range: too large is refused, too small reads as the nearest double.
				Value = StrtodC(Token);
			}
			if (!std::isfinite(Value))
			{
				return Fail("a number beyond the range of a double");
			}
			if (bWhole)
			{
				// Beyond 64 bits: kept as its digits.
				Builder.Digits(Token);
			}
			else
			{
				Builder.Double(Value);
			}
			return true;
		}
	};
}

namespace AwJson
{
	bool ReadJsonText(std::string_view Text, TSharedPtr<FJsonValue>& OutValue, FString* OutError)
	{
		OutValue.reset();
		const size_t Skipped = Text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
		const std::string_view Body = Text.substr(Skipped);

		thread_local FReaderState State;
		FJsonValueBuilder Builder;
		{
			ondemand::document Document;
			if (const simdjson::error_code Error = State.Parser.iterate(State.Pad(Body)).get(Document))
			{
				Builder.Fail(FString::Printf(TEXT("Invalid JSON: %s"), simdjson::error_message(Error)));
			}
			else
			{
				FSimdjsonWalk(Builder, Document, State.Data(), Skipped).ReadDocument(Body);
			}
		}
		const bool bRead = Builder.Finish(OutValue, OutError);
		State.Trim();
		return bRead;
	}
}
