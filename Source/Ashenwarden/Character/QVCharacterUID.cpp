/*
 * Steps on from the last id handed out, so a released id comes round again only after the counter
 * wraps.
 */
#include "Ashenwarden/Character/QVCharacterUID.h"

int32 FQVCharacterUID::Global_UID_ = 0;
TArray<int32> FQVCharacterUID::Creative_UID_List;

int32 FQVCharacterUID::NewUID()
{
	// 0 is never handed out: 2147483647 and negatives lead to 1.
	auto Next = [](int32 UID) { return UID >= 2147483647 || UID < 0 ? 1 : UID + 1; };
	int32 UID = Next(Global_UID_);
	while (Creative_UID_List.Contains(UID))
	{
		UID = Next(UID);
	}
	Global_UID_ = UID;
	Creative_UID_List.Add(UID);
	return UID;
}

void FQVCharacterUID::ReleaseUID(int32 UID)
{
	Creative_UID_List.RemoveAll([UID](int32 Used) { return Used == UID; });
}
