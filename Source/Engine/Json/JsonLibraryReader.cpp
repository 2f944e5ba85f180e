#include "Engine/Json/JsonTextReader.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Json/JsonValueBuilder.h"

namespace
{
	using FNlohmannJson = nlohmann::ordered_json;

	// The library parser's events, handed to the builder the engine's reader uses, so that no
	// intermediate document is made and the depth is bounded before anything deep is built.
	class FLibraryEvents
	{
	public:
		using number_integer_t = FNlohmannJson::number_integer_t;
		using number_unsigned_t = FNlohmannJson::number_unsigned_t;
		using number_float_t = FNlohmannJson::number_float_t;
		using string_t = FNlohmannJson::string_t;
		using binary_t = FNlohmannJson::binary_t;

		AwJson::FJsonValueBuilder Builder;

		bool null() { Builder.Null(); return true; }
		bool boolean(bool Value) { Builder.Boolean(Value); return true; }
		bool number_integer(number_integer_t Value) { Builder.Integer(Value); return true; }
		bool number_unsigned(number_unsigned_t Value) { Builder.Unsigned(Value); return true; }
		bool number_float(number_float_t Value, const string_t& Text)
		{
			if (Text.find_first_of(".eE") == std::string_view::npos)
			{
				// An integer beyond 64 bits.
				Builder.Digits(Text);
			}
			else
			{
				Builder.Double(Value);
			}
			return true;
		}
		bool string(string_t& Value) { Builder.String(FString(MoveTemp(Value))); return true; }
		bool binary(binary_t&) { return Fail("binary values are not JSON"); }
		bool start_object(std::size_t) { return Builder.BeginObject(); }
		bool key(string_t& Key) { Builder.Key(FString(MoveTemp(Key))); return true; }
		bool end_object() { Builder.EndObject(); return true; }
		bool start_array(std::size_t) { return Builder.BeginArray(); }
		bool end_array() { Builder.EndArray(); return true; }
		bool parse_error(std::size_t Position, const std::string& LastToken, const nlohmann::detail::exception& Ex)
		{
			Builder.Fail(FString::Printf(TEXT("Invalid JSON at byte %llu: %s"), static_cast<unsigned long long>(Position), Ex.what()));
			return false;
		}

		bool Fail(const char* Why)
		{
			Builder.Fail(FString::Printf(TEXT("Invalid JSON: %s"), Why));
			return false;
		}
	};
}

namespace AwJson
{
	bool ReadJsonTextWithLibrary(std::string_view Source, TSharedPtr<FJsonValue>& OutValue, FString* OutError)
	{
		OutValue.reset();
		// The parser takes a NUL byte for the end of the text, so "{}\0junk" would pass as "{}".
		// A NUL is never part of JSON text (inside strings it must be escaped): refuse it.
		if (Source.find('\0') != std::string_view::npos)
		{
			if (OutError)
			{
				*OutError = FString::Printf(TEXT("Invalid JSON: a NUL character at offset %d"), int32(Source.find('\0')));
			}
			return false;
		}
		FLibraryEvents Events;
		try
		{
			// A plain byte range reads faster than string iterators.
			const char* const Begin = Source.data();
			if (!FNlohmannJson::sax_parse(Begin, Begin + Source.size(), &Events, nlohmann::json::input_format_t::json, true, false))
			{
				Events.Fail("the parser stopped");
			}
		}
		catch (const std::exception& Ex)
		{
			Events.Fail(Ex.what());
		}
		return Events.Builder.Finish(OutValue, OutError);
	}
}
