// Fuzzes the reader of the offline server's database log: any bytes as a log left in the folder.
// The reader never reads past the bytes, and it accounts for every byte: the whole records it
// returns and the damaged stretches it reports lie end to end, in order, from the first byte to the
// last; every record it returns is written back byte for byte by the record writer at the place it
// was read from. The input is also tried between whole records of its own bytes (so that the
// reader passes a good record, meets the damage, and must find the good record after it).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "Ashenwarden/Server/Offline/OfflineDatabase.h"

namespace
{
	using AwFuzz::Check;

	TArray<OfflineDatabase::FLogRecord> CheckLog(const std::string& Bytes)
	{
		TArray<OfflineDatabase::FLogDamage> Damage;
		const TArray<OfflineDatabase::FLogRecord> Records = OfflineDatabase::ReadLog(Bytes, Damage);
		size_t At = 0;
		int32 NextRecord = 0;
		int32 NextDamage = 0;
		while (NextRecord < Records.Num() || NextDamage < Damage.Num())
		{
			if (NextRecord < Records.Num() && Records[NextRecord].At == At)
			{
				const OfflineDatabase::FLogRecord& Record = Records[NextRecord++];
				Check(!Record.Slot.IsEmpty());
				Check(!Record.bRemoved || Record.Text.IsEmpty());
				const std::string Again = OfflineDatabase::MakeLogRecord(Record);
				Check(Bytes.compare(At, Again.size(), Again) == 0);
				At += Again.size();
				continue;
			}
			Check(NextDamage < Damage.Num() && Damage[NextDamage].At == At);
			const OfflineDatabase::FLogDamage& Stretch = Damage[NextDamage++];
			Check(Stretch.Bytes > 0 && Stretch.Bytes <= Bytes.size() - At);
			Check(Stretch.Records >= 1 && Stretch.Slots.Num() == Stretch.Records);
			Check(!Stretch.Why.IsEmpty());
			// A cut stretch is the end of the log.
			Check(!Stretch.bCut || At + Stretch.Bytes == Bytes.size());
			At += Stretch.Bytes;
		}
		Check(At == Bytes.size());
		return Records;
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
	OfflineDatabase::FLogRecord Back = Front;
	Back.Slot = TEXT("fuzz_other_DBServerV2");
	Back.Version = Size + 1;
	const std::string Good = OfflineDatabase::MakeLogRecord(Back);
	const TArray<OfflineDatabase::FLogRecord> Read = CheckLog(OfflineDatabase::MakeLogRecord(Front) + Bytes + Good);
	// The whole record after the damage is found again, whatever the damage was (inputs this short
	// stay inside the search's budget, however many record headers they hold).
	if (Size <= 8192)
	{
		Check(Read.Num() >= 2 && Read.Last().Slot == Back.Slot && Read.Last().Version == Back.Version);
	}
	return 0;
}
