#include "Engine/Json/JsonTextReader.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	using FNlohmannJson = nlohmann::ordered_json;

	// Builds engine values straight from the parser's events, so no intermediate document is made
	// and the nesting depth can be bounded before anything deep is built.
	class FValueBuilder
	{
	public:
		using number_integer_t = FNlohmannJson::number_integer_t;
		using number_unsigned_t = FNlohmannJson::number_unsigned_t;
		using number_float_t = FNlohmannJson::number_float_t;
		using string_t = FNlohmannJson::string_t;
		using binary_t = FNlohmannJson::binary_t;

		TSharedPtr<FJsonValue> Root;
		FString Error;

		FValueBuilder()
		{
			Stack.reserve(16);
			PendingMembers.reserve(16);
			PendingElements.reserve(16);
		}

		bool null() { return Add(MakeShared<FJsonValueNull>()); }
		bool boolean(bool Value) { return Add(MakeShared<FJsonValueBoolean>(Value)); }
		// Whole numbers that a double cannot hold exactly keep their digits.
		bool number_integer(number_integer_t Value)
		{
			if (Value > MaxExactInteger || Value < -MaxExactInteger)
			{
				return Add(MakeShared<FJsonValueNumberString>(FString(std::to_string(Value))));
			}
			return Add(MakeShared<FJsonValueNumber>(double(Value)));
		}
		bool number_unsigned(number_unsigned_t Value)
		{
			if (Value > number_unsigned_t(MaxExactInteger))
			{
				return Add(MakeShared<FJsonValueNumberString>(FString(std::to_string(Value))));
			}
			return Add(MakeShared<FJsonValueNumber>(double(Value)));
		}
		bool number_float(number_float_t Value, const string_t& Text)
		{
			if (Text.find_first_of(".eE") == std::string_view::npos)
			{
				// An integer beyond 64 bits.
				return Add(MakeShared<FJsonValueNumberString>(FString(Text)));
			}
			return Add(MakeShared<FJsonValueNumber>(double(Value)));
		}
		bool string(string_t& Value) { return Add(MakeShared<FJsonValueString>(FString(MoveTemp(Value)))); }
		bool binary(binary_t&) { return Fail("binary values are not JSON"); }

		bool start_object(std::size_t)
		{
			if (!CheckDepth())
			{
				return false;
			}
			Stack.push_back(FFrame{true, PendingMembers.size()});
			return true;
		}
		bool key(string_t& Key)
		{
			PendingMembers.emplace_back(FString(MoveTemp(Key)), TSharedPtr<FJsonValue>());
			return true;
		}
		bool end_object()
		{
			const size_t Start = Stack.back().Start;
			Stack.pop_back();
			// Members wait on one shared list until the object closes, so its map is sized once.
			TSharedPtr<FJsonObject> Object = MakeShared<FJsonObject>();
			Object->Values.Reserve(int32(PendingMembers.size() - Start));
			for (size_t Index = Start; Index < PendingMembers.size(); ++Index)
			{
				// A name given twice keeps its first place and takes the later value.
				Object->Values.Add(MoveTemp(PendingMembers[Index].first), MoveTemp(PendingMembers[Index].second));
			}
			PendingMembers.resize(Start);
			return Add(MakeShared<FJsonValueObject>(MoveTemp(Object)));
		}
		bool start_array(std::size_t)
		{
			if (!CheckDepth())
			{
				return false;
			}
			Stack.push_back(FFrame{false, PendingElements.size()});
			return true;
		}
		bool end_array()
		{
			const size_t Start = Stack.back().Start;
			Stack.pop_back();
			TArray<TSharedPtr<FJsonValue>> Elements;
			Elements.Reserve(int32(PendingElements.size() - Start));
			for (size_t Index = Start; Index < PendingElements.size(); ++Index)
			{
				Elements.Add(MoveTemp(PendingElements[Index]));
			}
			PendingElements.resize(Start);
			return Add(MakeShared<FJsonValueArray>(MoveTemp(Elements)));
		}
		bool parse_error(std::size_t Position, const std::string& LastToken, const nlohmann::detail::exception& Ex)
		{
			Error = FString::Printf(TEXT("Invalid JSON at byte %llu: %s"), static_cast<unsigned long long>(Position), Ex.what());
			return false;
		}

	private:
		static constexpr int64 MaxExactInteger = int64(1) << 53;

		// An open object or array; its members so far sit on the pending list from Start on.
		struct FFrame
		{
			bool bObject;
			size_t Start;
		};

		bool CheckDepth()
		{
			if (int32(Stack.size()) >= FJsonSerializer::MaxDepth)
			{
				return Fail("nesting is deeper than the reader allows");
			}
			return true;
		}

		bool Fail(const char* Why)
		{
			Error = FString::Printf(TEXT("Invalid JSON: %s"), Why);
			return false;
		}

		bool Add(TSharedPtr<FJsonValue> Value)
		{
			if (Stack.empty())
			{
				Root = MoveTemp(Value);
				return true;
			}
			if (Stack.back().bObject)
			{
				// The value of the member whose name came last.
				PendingMembers.back().second = MoveTemp(Value);
			}
			else
			{
				PendingElements.push_back(MoveTemp(Value));
			}
			return true;
		}

		std::vector<FFrame> Stack;
		std::vector<std::pair<FString, TSharedPtr<FJsonValue>>> PendingMembers;
		std::vector<TSharedPtr<FJsonValue>> PendingElements;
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
		FValueBuilder Builder;
		bool bOk = false;
		try
		{
			// A plain byte range reads faster than string iterators.
			const char* const Begin = Source.data();
			bOk = FNlohmannJson::sax_parse(Begin, Begin + Source.size(), &Builder, nlohmann::json::input_format_t::json, true, false);
		}
		catch (const std::exception& Ex)
		{
			Builder.Error = FString::Printf(TEXT("Invalid JSON: %s"), Ex.what());
			bOk = false;
		}
		if (!bOk || !Builder.Root)
		{
			if (OutError)
			{
				*OutError = Builder.Error.IsEmpty() ? FString(TEXT("Invalid JSON")) : Builder.Error;
			}
			return false;
		}
		if (OutError)
		{
			OutError->Empty();
		}
		OutValue = MoveTemp(Builder.Root);
		return true;
	}
}
