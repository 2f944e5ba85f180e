// Fuzzes the reader of the offline server's database log: any bytes as a log left in the folder.
// The reader never reads past the bytes, stops at the first record that is cut or fails its seal
// (saying why), and every record it returns is written back byte for byte by the record writer, so
// that the good part of a log is exactly the records before the damage. The input is also tried
// with a whole record of its own bytes in front (so that the reader passes a good record and meets
// the damage after it).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "Ashenwarden/Server/Offline/OfflineDatabase.h"

namespace
{
	using AwFuzz::Check;

	void CheckLog(const std::string& Bytes)
	{
		size_t Good = 0;
		FString Why;
		const TArray<OfflineDatabase::FLogRecord> Records = OfflineDatabase::ReadLog(Bytes, Good, Why);
		Check(Good <= Bytes.size());
		Check(Why.IsEmpty() == (Good == Bytes.size()));
		std::string Again;
		for (const OfflineDatabase::FLogRecord& Record : Records)
		{
			Check(!Record.Slot.IsEmpty());
			Check(!Record.bRemoved || Record.Text.IsEmpty());
			Again += OfflineDatabase::MakeLogRecord(Record);
		}
		Check(Again == Bytes.substr(0, Good));
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
	CheckLog(Bytes);
	OfflineDatabase::FLogRecord Front;
	Front.Slot = TEXT("fuzz_player_DBServerV2");
	Front.Text = FString(Bytes.substr(0, Size / 2));
	Front.Version = Size;
	CheckLog(OfflineDatabase::MakeLogRecord(Front) + Bytes);
	return 0;
}
