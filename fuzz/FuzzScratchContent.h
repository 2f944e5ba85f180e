// A content folder of the fuzz run's own under the temporary folder: the inputs are written there as
// asset files, so that they go through the real asset loader.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

#include "Engine/Config/Paths.h"
#include "Engine/Core/Logging.h"

namespace AwFuzz
{
	class FScratchContent
	{
	public:
		// Makes <temp>/<Prefix>XXXXXX/Content, quiets the log and makes it the content folder.
		explicit FScratchContent(const char* Prefix)
		{
			GLog->SetConsoleVerbosity(ELogVerbosity::NoLogging);
			std::string Template = (std::filesystem::temp_directory_path() / (std::string(Prefix) + "XXXXXX")).string();
			if (!mkdtemp(Template.data()))
			{
				std::abort();
			}
			Dir = std::filesystem::path(Template) / "Content";
			FPaths::SetProjectContentDir(FString(Dir.string()));
		}

		// Writes (or replaces) the file at a path below the content folder.
		void Write(const char* RelativePath, const uint8_t* Data, size_t Size) const
		{
			const std::filesystem::path Path = Dir / RelativePath;
			std::filesystem::create_directories(Path.parent_path());
			std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
			Out.write(reinterpret_cast<const char*>(Data), std::streamsize(Size));
		}

		std::filesystem::path Dir;
	};
}
