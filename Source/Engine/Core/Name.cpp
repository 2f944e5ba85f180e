#include "Engine/Core/Name.h"

#include <charconv>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace
{
	// The largest number a name carries (stored plus one).
	constexpr int32 MaxNumber = std::numeric_limits<int32>::max() - 1;

	// "Base_N", a base and N written without leading zeros ("_0" is 0): the base and N.
	bool SplitNumber(std::string_view Text, std::string_view& OutBase, int32& OutNumber)
	{
		const size_t Underscore = Text.rfind('_');
		if (Underscore == std::string_view::npos || Underscore == 0)
		{
			return false;
		}
		const std::string_view Digits = Text.substr(Underscore + 1);
		if (Digits.empty() || Digits.size() > 10 || (Digits.size() > 1 && Digits[0] == '0'))
		{
			return false;
		}
		int64 Value = 0;
		for (const char C : Digits)
		{
			if (C < '0' || C > '9')
			{
				return false;
			}
			Value = Value * 10 + (C - '0');
		}
		if (Value > MaxNumber)
		{
			return false;
		}
		OutBase = Text.substr(0, Underscore);
		OutNumber = int32(Value);
		return true;
	}

	struct FNameTable
	{
		// A whole text in its first-seen spelling, with the base entry and number it splits into
		// (itself and 0 when it ends in no number).
		struct FEntry
		{
			std::string Text;
			uint32 Base = 0;
			int32 Number = 0;
		};

		std::mutex Mutex;
		// Entries never move (deque), so their text pointers stay valid.
		std::deque<FEntry> Entries{FEntry{std::string("None"), 0, 0}};
		// Looked up by a folded view, so that finding a name copies nothing to the heap.
		struct FFoldedHash
		{
			using is_transparent = void;
			size_t operator()(std::string_view Text) const { return std::hash<std::string_view>()(Text); }
		};
		std::unordered_map<std::string, uint32, FFoldedHash, std::equal_to<>> ByFolded{{std::string("none"), 0u}};

		// Under the lock: the entry of Text (Folded its folded form), added with its split.
		uint32 FindOrAdd(std::string_view Text, std::string_view Folded)
		{
			auto It = ByFolded.find(Folded);
			if (It != ByFolded.end())
			{
				return It->second;
			}
			const uint32 Index = uint32(Entries.size());
			Entries.push_back(FEntry{std::string(Text), Index, 0});
			ByFolded.emplace(std::string(Folded), Index);
			std::string_view Base;
			int32 Number = 0;
			if (SplitNumber(Text, Base, Number))
			{
				const uint32 BaseIndex = FindOrAdd(Base, Folded.substr(0, Base.size()));
				Entries[Index].Base = BaseIndex;
				Entries[Index].Number = Number + 1;
			}
			return Index;
		}
	};

	FNameTable& GetTable()
	{
		static FNameTable* Table = new FNameTable();
		return *Table;
	}

	struct FInterned
	{
		uint32 Entry = 0;
		uint32 Base = 0;
		int32 Number = 0;
	};

	// The entry of a whole text (first-seen spelling, found ignoring case) and its split.
	FInterned Intern(std::string_view Text)
	{
		if (Text.empty())
		{
			return FInterned{};
		}
		// Short names (nearly all) fold on the stack.
		char Stack[128];
		std::string Long;
		char* Folded = Stack;
		if (Text.size() > sizeof(Stack))
		{
			Long.resize(Text.size());
			Folded = Long.data();
		}
		for (size_t I = 0; I < Text.size(); ++I)
		{
			Folded[I] = AwString::ToLowerAscii(Text[I]);
		}
		FNameTable& Table = GetTable();
		std::lock_guard<std::mutex> Lock(Table.Mutex);
		const uint32 Entry = Table.FindOrAdd(Text, std::string_view(Folded, Text.size()));
		return FInterned{Entry, Table.Entries[Entry].Base, Table.Entries[Entry].Number};
	}

	const char* EntryText(uint32 Index)
	{
		FNameTable& Table = GetTable();
		std::lock_guard<std::mutex> Lock(Table.Mutex);
		return Table.Entries[Index].Text.c_str();
	}

	// "_N" for a number of 0 or more; the length written.
	size_t WriteSuffix(int32 Number, char (&Out)[16])
	{
		Out[0] = '_';
		return size_t(std::to_chars(Out + 1, Out + sizeof(Out), Number).ptr - Out);
	}

	std::string Joined(std::string_view Base, int32 Number)
	{
		char Suffix[16];
		std::string Text(Base);
		Text.append(Suffix, WriteSuffix(Number, Suffix));
		return Text;
	}
}

FName::FName(const char* Text) : FName(Text ? std::string_view(Text) : std::string_view())
{
}

FName::FName(std::string_view Text)
{
	const FInterned Interned = Intern(Text);
	Index = Interned.Base;
	Number = Interned.Number;
	Display = Interned.Entry;
}

FName::FName(const FName& Base, int32 InNumber)
{
	if (InNumber < 0)
	{
		*this = Base;
	}
	else if (Base.Number == 0 && InNumber <= MaxNumber)
	{
		// Nothing looked up: objects are named so every frame.
		Index = Base.Index;
		Number = InNumber + 1;
		Display = SpelledByBase;
	}
	else
	{
		*this = FName(std::string_view(Joined(Base.ToString().View(), InNumber)));
	}
}

FName::FName(const char* Base, int32 InNumber)
{
	if (InNumber < 0)
	{
		*this = FName(Base);
	}
	else
	{
		*this = FName(std::string_view(Joined(Base ? std::string_view(Base) : std::string_view(), InNumber)));
	}
}

const char* FName::GetPlainText() const
{
	return EntryText(Index);
}

void FName::AppendString(FString& Out) const
{
	if (Display != SpelledByBase)
	{
		Out += EntryText(Display);
		return;
	}
	Out += EntryText(Index);
	char Suffix[16];
	Out.Append(Suffix, int32(WriteSuffix(Number - 1, Suffix)));
}

FString FName::ToString() const
{
	FString Out;
	AppendString(Out);
	return Out;
}

bool FName::LexicalLess(const FName& Other) const
{
	return Compare(Other) < 0;
}

int32 FName::Compare(const FName& Other) const
{
	if (*this == Other)
	{
		return 0;
	}
	if (Display != SpelledByBase && Other.Display != SpelledByBase)
	{
		return AwString::CompareIgnoreCase(EntryText(Display), EntryText(Other.Display));
	}
	return AwString::CompareIgnoreCase(ToString().View(), Other.ToString().View());
}
