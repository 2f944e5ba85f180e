// What the two programs share on their command lines: setting overrides, the clock's start and the
// game's folder.
#pragma once

#include <filesystem>
#include <system_error>

#include "Engine/Core/CoreMinimal.h"

namespace AwProgram
{
	// "Section:Key=Value" into its parts; the section may stand in brackets.
	inline bool ParseIniOverride(const FString& Text, FString& Section, FString& Key, FString& Value)
	{
		FString Left;
		if (!Text.Split(TEXT("="), &Left, &Value, ESearchCase::CaseSensitive, ESearchDir::FromStart) ||
			!Left.Split(TEXT(":"), &Section, &Key, ESearchCase::CaseSensitive, ESearchDir::FromEnd))
		{
			return false;
		}
		Section = Section.TrimStartAndEnd();
		Key = Key.TrimStartAndEnd();
		if (Section.StartsWith(TEXT("[")) && Section.EndsWith(TEXT("]")))
		{
			Section = Section.Mid(1, Section.Len() - 2);
		}
		return !Section.IsEmpty() && !Key.IsEmpty();
	}

	// The message for a --clock value that is not a time.
	inline constexpr const char* ClockUsage = "--clock takes a UTC time as YYYY-MM-DDTHH:MM:SS";

	// A --clock value, a UTC time as YYYY-MM-DDTHH:MM:SS, as ticks since 0001-01-01; false for a
	// missing value or anything that is not such a time.
	inline bool ParseClock(const char* Text, int64& Ticks)
	{
		FDateTime Start;
		if (!Text || !FDateTime::ParseIso8601(*FString(Text), Start) || Start.GetTicks() <= 0)
		{
			return false;
		}
		Ticks = Start.GetTicks();
		return true;
	}

	// A folder with Content/Maps/Login.json: the working directory, else the program's folder and
	// the folders above it (a build folder lies inside the repository).
	inline FString FindGameRoot()
	{
		namespace fs = std::filesystem;
		std::error_code Ignored;
		auto IsRoot = [&Ignored](const fs::path& Dir) { return fs::exists(Dir / "Content" / "Maps" / "Login.json", Ignored); };
		const fs::path Cwd = fs::current_path(Ignored);
		if (IsRoot(Cwd))
		{
			return FString(Cwd.string());
		}
		for (fs::path Dir = fs::read_symlink("/proc/self/exe", Ignored).parent_path(); !Dir.empty(); Dir = Dir.parent_path())
		{
			if (IsRoot(Dir))
			{
				return FString(Dir.string());
			}
			if (Dir == Dir.root_path())
			{
				break;
			}
		}
		return FString(Cwd.string());
	}
}
