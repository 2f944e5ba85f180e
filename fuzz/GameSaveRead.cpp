// Fuzzes reading the game's own save slots: any stored text must either be refused or give a save
// object that repairs into a consistent record, copies into a game record and writes back to a
// text that reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/Manager/PlayerDBSaveData.h"
#include "Ashenwarden/Manager/SaveDataBase.h"
#include "Engine/SaveGame/SaveGameSystem.h"

namespace
{
	// Aborts in every build, where an assert would vanish under NDEBUG; libFuzzer reports the
	// abort as a crash and keeps the input.
	void Check(bool bCondition)
	{
		if (!bCondition)
		{
			std::abort();
		}
	}

	void CheckRepaired(const UPlayerDBSaveData& Save)
	{
		const TArray<int32>& Slots = Save.EquipInfo_.ActiveSkillSlot1_;
		Check(Slots.Num() >= FEquipInfo::ActiveSkillSlotNum);
		for (int32 Index = 0; Index < Slots.Num(); ++Index)
		{
			// Holds for exactly one place: id 11 missing from the basic attack slot gives false ==
			// true, and a second 11 at another index gives true == false.
			Check((Slots[Index] == 11) == (Index == FEquipInfo::BasicAttackSlotIndex));
		}
		// These lengths are lower bounds, so a save with longer lists passes; only the two bonus
		// count lists must have exactly 4 entries.
		Check(Save.EquipInfo_.ExpendableSlot_.Num() >= FEquipInfo::ExpendableSlotNum);
		Check(Save.StatLevelInfo_.EnhanceLevel_.Num() >= FEnhanceLevelInfo::EntryNum);
		Check(Save.ContentInfo_.WeaponBonusItemCount.Num() == 4 && Save.ContentInfo_.AccessoryBonusItemCount.Num() == 4);
		Check(Save.SkillInfos_.Contains(11) && Save.SkillInfos_.Contains(1001) && Save.SkillInfos_.Contains(1003));
		Check(Save.WeaponInfos_.Num() >= UPlayerDBSaveData::EquipGradeNum);
		Check(Save.SoulInfos_.Num() >= UPlayerDBSaveData::SoulRepairNum);
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	// Runs once, on the first input and before any text is read; the comma operator drops each
	// class pointer and leaves true.
	static const bool bRegistered = (UPlayerDBSaveData::StaticClass(), UPlayerDB_V2SaveData::StaticClass(),
		UServerPlayerDBSaveData::StaticClass(), UAccountSaveData::StaticClass(), UDeviceSaveData::StaticClass(),
		USaveOptionData::StaticClass(), true);
	(void)bRegistered;
	const FString Text(std::string(reinterpret_cast<const char*>(Data), Size));
	FString Error;
	USaveGame* Loaded = FSaveGameSystem::SaveGameFromText(Text, &Error);
	if (Loaded)
	{
		if (UPlayerDBSaveData* Save = Cast<UPlayerDBSaveData>(Loaded))
		{
			Save->Check_Data();
			CheckRepaired(*Save);
			FGameData Record;
			Save->CopyToGameData(Record);
			// The round trip through the game record comes before the text is taken, so the second
			// repair is tried on values that were copied out and back.
			Save->CopyFromGameData(Record);
			// A second repair changes nothing.
			const FString Once = FSaveGameSystem::SaveGameToText(Save);
			Save->Check_Data();
			Check(FSaveGameSystem::SaveGameToText(Save).Equals(Once, ESearchCase::CaseSensitive));
		}
		// Reached by every save class. The comparison starts from the written text, not from the
		// input, since an accepted input may be spelled differently from what the writer gives.
		const FString Stored = FSaveGameSystem::SaveGameToText(Loaded);
		USaveGame* Again = FSaveGameSystem::SaveGameFromText(Stored, &Error);
		Check(Again != nullptr && FSaveGameSystem::SaveGameToText(Again).Equals(Stored, ESearchCase::CaseSensitive));
		Again->MarkAsGarbage();
		Loaded->MarkAsGarbage();
	}
	FObjectSystem::CollectGarbage();
	return 0;
}
