// Date-time texts from the server: FDateTime::Parse, the HTTP date forms, ISO 8601 and GUID texts.
// Whatever parses must print and parse back to the same value.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Guid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Text(std::string(reinterpret_cast<const char*>(Data), Size));

	FDateTime Parsed;
	if (FDateTime::Parse(Text, Parsed))
	{
		FDateTime Again;
		if (!FDateTime::Parse(Parsed.ToString("%Y.%m.%d-%H.%M.%S.%s"), Again) || Again != Parsed)
		{
			std::abort();
		}
	}
	if (FDateTime::ParseHttpDate(Text, Parsed))
	{
		FDateTime Again;
		if (!FDateTime::ParseHttpDate(Parsed.ToHttpDate(), Again) || Again != Parsed)
		{
			std::abort();
		}
	}
	if (FDateTime::ParseIso8601(*Text, Parsed))
	{
		FDateTime Again;
		if (!FDateTime::ParseIso8601(*Parsed.ToIso8601(), Again) || Again != Parsed)
		{
			std::abort();
		}
	}
	FGuid Guid;
	if (FGuid::Parse(Text, Guid))
	{
		FGuid Again;
		if (!FGuid::Parse(Guid.ToString(EGuidFormats::DigitsWithHyphens), Again) || Again != Guid)
		{
			std::abort();
		}
	}
	return 0;
}
