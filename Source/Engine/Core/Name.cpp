#include "Engine/Core/Name.h"

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace
{
	struct FNameTable
	{
		std::mutex Mutex;
		// Entries never move (deque), so their text pointers stay valid.
		std::deque<std::string> Entries{std::string("None")};
		// Looked up by a folded view, so that finding a name copies nothing to the heap.
		struct FFoldedHash
		{
			using is_transparent = void;
			size_t operator()(std::string_view Text) const { return std::hash<std::string_view>()(Text); }
		};
		std::unordered_map<std::string, uint32, FFoldedHash, std::equal_to<>> ByFolded{{std::string("none"), 0u}};
	};

	FNameTable& GetTable()
	{
		static FNameTable* Table = new FNameTable();
		return *Table;
	}

	uint32 Intern(std::string_view Text)
	{
		if (Text.empty())
		{
			return 0;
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
		const std::string_view FoldedView(Folded, Text.size());
		FNameTable& Table = GetTable();
		std::lock_guard<std::mutex> Lock(Table.Mutex);
		auto It = Table.ByFolded.find(FoldedView);
		if (It != Table.ByFolded.end())
		{
			return It->second;
		}
		const uint32 Index = uint32(Table.Entries.size());
		Table.Entries.emplace_back(Text);
		Table.ByFolded.emplace(std::string(FoldedView), Index);
		return Index;
	}
}

FName::FName(const char* Text) : Index(Intern(Text ? std::string_view(Text) : std::string_view()))
{
}

FName::FName(std::string_view Text) : Index(Intern(Text))
{
}

const char* FName::GetPlainText() const
{
	FNameTable& Table = GetTable();
	std::lock_guard<std::mutex> Lock(Table.Mutex);
	return Table.Entries[Index].c_str();
}

FString FName::ToString() const
{
	return FString(GetPlainText());
}

bool FName::LexicalLess(const FName& Other) const
{
	return Compare(Other) < 0;
}

int32 FName::Compare(const FName& Other) const
{
	if (Index == Other.Index)
	{
		return 0;
	}
	return AwString::CompareIgnoreCase(GetPlainText(), Other.GetPlainText());
}
