// String-table CSV files: any bytes parse without a fault, and every row read has a key.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Engine/Text/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Text(std::string(reinterpret_cast<const char*>(Data), Size));
	TArray<TPair<FString, FString>> Rows;
	FString Error;
	int32 Skipped = 0;
	const bool bOk = FStringTable::ParseCsv(Text, Rows, Error, &Skipped);
	if (bOk != Error.IsEmpty() || Skipped < 0)
	{
		std::abort();
	}
	for (const TPair<FString, FString>& Row : Rows)
	{
		if (Row.Key.IsEmpty())
		{
			std::abort();
		}
	}
	return 0;
}
