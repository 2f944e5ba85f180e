#include "Engine/Core/Name.h"

#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace
{
	struct FNameTable
	{
		std::mutex Mutex;
		// Entries never move (deque), so their text pointers stay valid.
		std::deque<std::string> Entries{std::string("None")};
		std::unordered_map<std::string, uint32> ByFolded{{std::string("none"), 0u}};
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
		std::string Folded(Text);
		for (char& C : Folded)
		{
			C = AwString::ToLowerAscii(C);
		}
		FNameTable& Table = GetTable();
		std::lock_guard<std::mutex> Lock(Table.Mutex);
		auto It = Table.ByFolded.find(Folded);
		if (It != Table.ByFolded.end())
		{
			return It->second;
		}
		const uint32 Index = uint32(Table.Entries.size());
		Table.Entries.emplace_back(Text);
		Table.ByFolded.emplace(std::move(Folded), Index);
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
