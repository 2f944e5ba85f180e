// Where the repository's own files are, for the tests and benchmarks that read the game's content.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace AwTest
{
	// The repository: AW_SOURCE_DIR as the build defines it or the environment gives it, else the
	// folder two levels above this file (<repository>/Tests/Support).
	inline std::filesystem::path SourceRoot()
	{
#ifdef AW_SOURCE_DIR
		return std::filesystem::path(AW_SOURCE_DIR);
#else
		if (const char* Dir = std::getenv("AW_SOURCE_DIR"))
		{
			return std::filesystem::path(Dir);
		}
		return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
#endif
	}

	// The game's own content folder, <repository>/Content.
	inline std::filesystem::path GameContentDir()
	{
		return SourceRoot() / "Content";
	}

	// True when the game's content holds its table files (tests over it skip without them).
	inline bool HasGameContent()
	{
		return std::filesystem::is_directory(GameContentDir() / "Tavik" / "Table" / "jsons");
	}
}
