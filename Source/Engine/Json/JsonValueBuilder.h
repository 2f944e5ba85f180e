// FJsonValueBuilder: the engine's JSON values made from a tokenizer's events, for the readers in
// JsonTextReader.h only (both readers feed it, so that they differ in their tokenizer alone).
//
// The events come in document order: a scalar, or Begin..End around the members or elements of a
// container, each member's name (Key) just before its value. The builder keeps the rules of the
// serializer: nesting up to FJsonSerializer::MaxDepth, whole numbers that a double cannot hold
// exactly kept as their digits, a field name given twice keeping its first place and taking the
// later value.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"

namespace AwJson
{
	class FJsonValueBuilder
	{
	public:
		FJsonValueBuilder()
		{
			Stack.reserve(16);
			PendingMembers.reserve(16);
			PendingElements.reserve(16);
		}

		void Null() { Add(MakeShared<FJsonValueNull>()); }
		void Boolean(bool Value) { Add(MakeShared<FJsonValueBoolean>(Value)); }
		void String(FString&& Value) { Add(MakeShared<FJsonValueString>(MoveTemp(Value))); }
		void String(std::string_view Value) { Add(MakeShared<FJsonValueString>(Value)); }
		void Double(double Value) { Add(MakeShared<FJsonValueNumber>(Value)); }
		void Integer(int64 Value)
		{
			if (Value > MaxExactInteger || Value < -MaxExactInteger)
			{
				Digits(std::to_string(Value));
				return;
			}
			Add(MakeShared<FJsonValueNumber>(double(Value)));
		}
		void Unsigned(uint64 Value)
		{
			if (Value > uint64(MaxExactInteger))
			{
				Digits(std::to_string(Value));
				return;
			}
			Add(MakeShared<FJsonValueNumber>(double(Value)));
		}
		// A whole number beyond what a double holds exactly, as its decimal text.
		void Digits(std::string_view Text) { Add(MakeShared<FJsonValueNumberString>(FString(Text))); }

		// False (and the error set) when the container would nest too deep.
		bool BeginObject() { return Begin(true, PendingMembers.size()); }
		bool BeginArray() { return Begin(false, PendingElements.size()); }
		// A name the builder keeps, or one it views: the text viewed must stay as it is until the
		// object closes (simdjson's unescaped strings stay for the whole document).
		void Key(FString&& Name) { PendingMembers.emplace_back(MoveTemp(Name)); }
		void Key(std::string_view Name) { PendingMembers.emplace_back(Name); }

		void EndObject()
		{
			const size_t Start = Stack.back().Start;
			Stack.pop_back();
			// Members wait on one shared list until the object closes, so its map is sized once.
			TSharedPtr<FJsonObject> Object = MakeShared<FJsonObject>();
			Object->Values.Reserve(int32(PendingMembers.size() - Start));
			for (size_t Index = Start; Index < PendingMembers.size(); ++Index)
			{
				// A name given twice keeps its first place and takes the later value. A viewed name is
				// hashed once and made into the map's key right in its slot.
				FPendingMember& Member = PendingMembers[Index];
				if (Member.bOwned)
				{
					Object->Values.Add(MoveTemp(Member.Owned), MoveTemp(Member.Value));
				}
				else
				{
					const std::string_view Name = Member.Name;
					const auto Matches = [Name](const FString& Existing) { return AwString::EqualsIgnoreCase(Existing.View(), Name); };
					Object->Values.EmplaceByStandIn(AwString::HashIgnoreCase(Name), Name, Matches, MoveTemp(Member.Value));
				}
			}
			PendingMembers.erase(PendingMembers.begin() + std::ptrdiff_t(Start), PendingMembers.end());
			Add(MakeShared<FJsonValueObject>(MoveTemp(Object)));
		}

		void EndArray()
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
			Add(MakeShared<FJsonValueArray>(MoveTemp(Elements)));
		}

		// Keeps the first reason given.
		void Fail(const FString& Why)
		{
			if (Error.IsEmpty())
			{
				Error = Why;
			}
		}
		const FString& GetError() const { return Error; }

		// The document's value once the root has been built and no error was met; otherwise null,
		// with the reason (never empty) in OutError.
		bool Finish(TSharedPtr<FJsonValue>& OutValue, FString* OutError)
		{
			const bool bOk = Error.IsEmpty() && Root && Stack.empty();
			if (OutError)
			{
				*OutError = bOk ? FString() : Error.IsEmpty() ? FString(TEXT("Invalid JSON")) : Error;
			}
			OutValue = bOk ? MoveTemp(Root) : TSharedPtr<FJsonValue>();
			return bOk;
		}

	private:
		static constexpr int64 MaxExactInteger = int64(1) << 53;

		// An open object or array; its members so far sit on the pending list from Start on.
		struct FFrame
		{
			bool bObject;
			size_t Start;
		};

		// A member waiting for its object to close: its name, viewed or kept (Owned, when bOwned).
		struct FPendingMember
		{
			explicit FPendingMember(std::string_view InName) : Name(InName), bOwned(false) {}
			explicit FPendingMember(FString&& InName) : Owned(MoveTemp(InName)), bOwned(true) {}

			std::string_view Name;
			FString Owned;
			bool bOwned;
			TSharedPtr<FJsonValue> Value;
		};

		bool Begin(bool bObject, size_t Start)
		{
			if (int32(Stack.size()) >= FJsonSerializer::MaxDepth)
			{
				Fail(TEXT("Invalid JSON: nesting is deeper than the reader allows"));
				return false;
			}
			Stack.push_back(FFrame{bObject, Start});
			return true;
		}

		void Add(TSharedPtr<FJsonValue>&& Value)
		{
			if (Stack.empty())
			{
				Root = MoveTemp(Value);
			}
			else if (Stack.back().bObject)
			{
				// The value of the member whose name came last.
				PendingMembers.back().Value = MoveTemp(Value);
			}
			else
			{
				PendingElements.push_back(MoveTemp(Value));
			}
		}

		TSharedPtr<FJsonValue> Root;
		FString Error;
		std::vector<FFrame> Stack;
		std::vector<FPendingMember> PendingMembers;
		std::vector<TSharedPtr<FJsonValue>> PendingElements;
	};
}
