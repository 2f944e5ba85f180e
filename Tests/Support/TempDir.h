// Fresh temporary folders for tests that write files (content, settings, saves).
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace AwTest
{
	// A new, empty folder "<Prefix>_XXXXXX" under the system's temporary folder; an empty path when
	// it cannot be made.
	inline std::filesystem::path MakeTempDir(const std::string& Prefix)
	{
		std::string Pattern = (std::filesystem::temp_directory_path() / (Prefix + "_XXXXXX")).string();
		if (::mkdtemp(Pattern.data()) == nullptr)
		{
			return std::filesystem::path();
		}
		return std::filesystem::path(Pattern);
	}

	// Removes a folder made by MakeTempDir with everything in it; errors are ignored.
	inline void RemoveTempDir(const std::filesystem::path& Dir)
	{
		std::error_code Ignored;
		std::filesystem::remove_all(Dir, Ignored);
	}
}
