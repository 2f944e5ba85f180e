// The offline server's treasure merge (2120).
//
// "treasures" lists the groups to merge, "grade:id:id:id:id" each, joined by ",". Every group turns
// into one treasure of the next grade, of the kind of its first copy (the lowest id of that kind and
// grade when the table has several). The whole request is refused (-1) and changes nothing when any
// group is malformed (not five whole numbers), names an id that is no treasure or a treasure of
// another grade than the group's, has no next grade of its kind (the top grade), or when the copies
// of all groups together are more than the player holds (an equipped treasure keeps its worn copy).
// The answer's "treasures" gives the granted treasures as "id:count" entries joined by ",".
#include <charconv>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/Table/TreasuresInfoTable.h"

namespace
{
	constexpr int32 CopiesPerGroup = 4;

	bool ReadWholeInt32(std::string_view Text, int32& Out)
	{
		if (Text.empty())
		{
			return false;
		}
		const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Out);
		return Error == std::errc() && End == Text.data() + Text.size();
	}

	TArray<std::string_view> Split(std::string_view Text, char Separator)
	{
		TArray<std::string_view> Out;
		size_t Start = 0;
		while (true)
		{
			const size_t At = Text.find(Separator, Start);
			Out.Add(Text.substr(Start, At == std::string_view::npos ? std::string_view::npos : At - Start));
			if (At == std::string_view::npos)
			{
				return Out;
			}
			Start = At + 1;
		}
	}

	// The treasure of the kind one grade up; null at the top grade.
	const FTreasureInfoRow* NextGradeOf(const UTableManager& Tables, const FTreasureInfoRow& Row)
	{
		const FTreasureInfoRow* Best = nullptr;
		for (const auto& Pair : Tables.TreasureInfo_All())
		{
			const FTreasureInfoRow& Each = Pair.Value;
			if (Each.Type == Row.Type && Each.Grade == Row.Grade + 1 && (!Best || Each.nID < Best->nID))
			{
				Best = &Each;
			}
		}
		return Best;
	}
}

void FOfflineServer::Update_MergeTreasure(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	FString Text;
	if (!IsDatabaseUsable() || !Manager || !Tables || !ReadText(Request, TEXT("treasures"), Text) || Text.IsEmpty())
	{
		Code = EOfflineResult::Refused;
		return;
	}
	auto Refuse = [&Code](const TCHAR* Why)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: treasure merge refused: %s"), Why);
		Code = EOfflineResult::Refused;
	};

	// Copies taken per id and treasures granted per id, both in the order first named.
	TMap<int32, int32> Taken;
	TMap<int32, int32> Granted;
	for (const std::string_view Group : Split(Text.View(), ','))
	{
		const TArray<std::string_view> Fields = Split(Group, ':');
		int32 Grade = 0;
		if (Fields.Num() != CopiesPerGroup + 1 || !ReadWholeInt32(Fields[0], Grade))
		{
			Refuse(TEXT("a group is not a grade and four ids"));
			return;
		}
		const FTreasureInfoRow* First = nullptr;
		for (int32 i = 1; i <= CopiesPerGroup; ++i)
		{
			int32 ID = 0;
			const FTreasureInfoRow* Row = ReadWholeInt32(Fields[i], ID) ? Tables->TreasureInfo_Find(ID) : nullptr;
			if (!Row || Row->Grade != Grade)
			{
				Refuse(TEXT("an id is no treasure of the group's grade"));
				return;
			}
			First = First ? First : Row;
			++Taken.FindOrAdd(ID);
		}
		const FTreasureInfoRow* Next = NextGradeOf(*Tables, *First);
		if (!Next)
		{
			Refuse(TEXT("a group of the top grade"));
			return;
		}
		++Granted.FindOrAdd(Next->nID);
	}

	TArray<int32> Worn;
	Manager->Treasure_GetEquipAllItemIDs(Worn);
	for (const auto& Pair : Taken)
	{
		const int32 Free = Manager->Treasure_GetCount(Pair.Key) - (Worn.Contains(Pair.Key) ? 1 : 0);
		if (Pair.Value > Free)
		{
			Refuse(TEXT("more copies than the player holds"));
			return;
		}
	}
	for (const auto& Pair : Taken)
	{
		Manager->Treasure_SubCount(Pair.Key, Pair.Value);
	}
	TArray<FString> Entries;
	for (const auto& Pair : Granted)
	{
		Manager->Treasure_AddCount(Pair.Key, Pair.Value);
		Entries.Add(FString::Printf(TEXT("%d:%d"), Pair.Key, Pair.Value));
	}
	Writer.WriteValue(TEXT("treasures"), FString::Join(Entries, TEXT(",")));
}
