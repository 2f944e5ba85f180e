// Fuzzes the save-game reader: any stored text must either be refused or give an object whose
// stored text reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Engine/SaveGame/SaveGameSystem.h"

namespace
{
	// Reads the input as a stored save; a refused text ends the check. An accepted one is written
	// back as Stored, read into a second object and written once more, and the two written texts
	// must match. UFuzzSave supplies the properties for this, with scalars, an enum, a date, a
	// struct and containers keyed by number, enum, text and struct.
	AW_ENUM(EFuzzKind, uint8, None, First, Second, Jump = 10);

	struct FFuzzEntry
	{
		int32 ID = 0;
		int64 Count = 0;
		bool bFlag = false;
		TArray<FString> Names;
		AW_REFLECT(ID, Count, bFlag, Names)
	};

	struct FFuzzKey
	{
		int32 A = 0;
		FString B;
		bool operator==(const FFuzzKey& Other) const { return A == Other.A && B == Other.B; }
		friend uint32 GetTypeHash(const FFuzzKey& K) { return HashCombine(::GetTypeHash(K.A), GetTypeHash(K.B)); }
		AW_REFLECT(A, B)
	};

	class UFuzzSave : public USaveGame
	{
		AW_CLASS(UFuzzSave, USaveGame)
	public:
		float AutoSaveInterval = 10.0f;
		double Precise = 0.5;
		uint8 Small = 1;
		uint64 Big = 2;
		FString Key = TEXT("Palyer_DB");
		FName Tag;
		EFuzzKind Kind = EFuzzKind::First;
		FDateTime When;
		FFuzzEntry Entry;
		TArray<int32> Levels = TArray<int32>{1, 2, 3};
		TSet<int32> Seen;
		TMap<int32, FFuzzEntry> ByID;
		TMap<EFuzzKind, double> ByKind;
		TMap<FString, TArray<int32>> ByName;
		TMap<FFuzzKey, int32> ByPair;
		AW_REFLECT(AutoSaveInterval, Precise, Small, Big, Key, Tag, Kind, When, Entry, Levels, Seen, ByID, ByKind, ByName, ByPair)
	};

	// Takes null, so a refused text needs no branch of its own. It only marks the object;
	// CollectGarbage at the end of the run does the freeing.
	void Destroy(USaveGame* Object)
	{
		if (Object)
		{
			Object->MarkAsGarbage();
		}
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	// The static's initialiser calls StaticClass() once, on the first input and before any text is
	// read.
	static const bool bRegistered = (UFuzzSave::StaticClass(), true);
	(void)bRegistered;
	const FString Text(std::string(reinterpret_cast<const char*>(Data), Size));
	FString Error;
	USaveGame* Loaded = FSaveGameSystem::SaveGameFromText(Text, &Error);
	if (Loaded)
	{
		const FString Stored = FSaveGameSystem::SaveGameToText(Loaded);
		USaveGame* Again = FSaveGameSystem::SaveGameFromText(Stored, &Error);
		// The null test comes first because Again is written out next. Stored is the reference,
		// not the input, which may spell the same values differently.
		if (!Again || !FSaveGameSystem::SaveGameToText(Again).Equals(Stored, ESearchCase::CaseSensitive))
		{
			std::abort();
		}
		Destroy(Again);
	}
	Destroy(Loaded);
	FObjectSystem::CollectGarbage();
	return 0;
}
