// Content locks: whether a content is open for the player yet, and the text of what opens it.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include <cmath>
#include <cstdlib>

#include "Ashenwarden/Core/QVConvert_IDUtil.h"
#include "Ashenwarden/Core/QVDefine.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/ContentsControlTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Object/Enum.h"
#include "Engine/Platform/RemoteConfig.h"

namespace
{
	// The table cuts chains that lead back to themselves at load; a chain longer than this (rows
	// changed after the check) is treated as closed rather than followed further.
	constexpr int32 MaxDependencyDepth = 16;

	// The name of a parameter text. The red dots ask for the same few texts every frame; a name,
	// once made, stands for its text for good, so each text is turned into a name once per thread.
	FName ParamName(const FString& Param)
	{
		if (Param.IsEmpty())
		{
			return FName();
		}
		thread_local TMap<FString, FName> Names;
		if (const FName* Known = Names.Find(Param))
		{
			return *Known;
		}
		return Names.Add(Param, FName(*Param));
	}

	const FContentsControlRow* FindRowByName(EOpenContent Content, FName Param)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		return Tables ? Tables->ContentControl_Find(Content, Param) : nullptr;
	}

	const FContentsControlRow* FindRow(EOpenContent Content, const FString& Param)
	{
		return FindRowByName(Content, ParamName(Param));
	}

	// The content an OpenContentType row depends on, or None when its name names nothing.
	EOpenContent DependencyOf(const FContentsControlRow& Row)
	{
		EOpenContent Target = EOpenContent::None;
		if (Row.ContentLimitType_Sub.IsEmpty() || !StringToEnum(Row.ContentLimitType_Sub, Target))
		{
			return EOpenContent::None;
		}
		return Target;
	}

	// The stat an EnhanceLevel row names; None for a name that names nothing.
	EEnhanceLevel StatOf(const FContentsControlRow& Row)
	{
		EEnhanceLevel Stat = EEnhanceLevel::None;
		return StringToEnum(Row.ContentLimitType_Sub, Stat) ? Stat : EEnhanceLevel::None;
	}

	bool IsStageCategory(const FContentsControlRow& Row)
	{
		static const FName X10(TEXT("x10"));
		static const FName X50(TEXT("x50"));
		return Row.SubCategoryName == X10 || Row.SubCategoryName == X50;
	}

	// A skill id written in decimal (an optional sign, digits with at most one point); any other
	// text, and a value outside 32 bits, is 0.
	int32 SkillIdOf(const FString& Text)
	{
		if (!Text.IsNumeric())
		{
			return 0;
		}
		const double Value = std::strtod(*Text, nullptr);
		return std::isfinite(Value) && std::fabs(Value) < 2147483648.0 ? int32(Value) : 0;
	}

	FString DecimalOf(int32 Param)
	{
		return FString::Printf(TEXT("%d"), Param);
	}
}

namespace AwOpenContents
{
	bool IsOpen(UQVPlayerDataManager& PlayerData, EOpenContent Content, FName Param, int32 Depth);
	// The same answer, clearing bOnlyLevelAndStage when the rows read the player's data beyond the
	// level and the occupied stage (a remote switch, an enhance level, a skill level).
	bool IsOpenRead(UQVPlayerDataManager& PlayerData, EOpenContent Content, FName Param, int32 Depth, bool& bOnlyLevelAndStage);
	FText TextOf(const FContentsControlRow* Row, int32 Depth);
}

bool AwOpenContents::IsOpen(UQVPlayerDataManager& PlayerData, EOpenContent Content, FName Param, int32 Depth)
{
	if (Content == EOpenContent::None)
	{
		return true;
	}
	bool bOnlyLevelAndStage = true;
	if (Depth != 0 || !Param.IsNone())
	{
		return IsOpenRead(PlayerData, Content, Param, Depth, bOnlyLevelAndStage);
	}
	// A whole content asked from outside: the kept answer while its key holds.
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const void* Table = Tables ? Tables->GetTableContainer().ContentsControlTable.Get() : nullptr;
	const uint64 Serial = UQVTableBase::GetRowsSerial();
	const int32 Level = PlayerData.GetLevel();
	const int32 StageID = PlayerData.GetOccupationStageID();
	TArray<UQVPlayerDataManager::FOpenContentsMemo>& Memo = PlayerData.OpenContents_Memo_;
	if (Memo.Num() == 0)
	{
		Memo.SetNum(256);
	}
	UQVPlayerDataManager::FOpenContentsMemo& Kept = Memo[uint8(Content)];
	if (Kept.RowsSerial == Serial && Kept.Tables == Tables && Kept.Table == Table && Kept.Level == Level
		&& Kept.StageID == StageID)
	{
		return Kept.bOpen;
	}
	const bool bOpen = IsOpenRead(PlayerData, Content, Param, 0, bOnlyLevelAndStage);
	Kept = UQVPlayerDataManager::FOpenContentsMemo();
	if (bOnlyLevelAndStage)
	{
		Kept.Tables = Tables;
		Kept.Table = Table;
		Kept.RowsSerial = Serial;
		Kept.Level = Level;
		Kept.StageID = StageID;
		Kept.bOpen = bOpen;
	}
	return bOpen;
}

bool AwOpenContents::IsOpenRead(UQVPlayerDataManager& PlayerData, EOpenContent Content, FName Param, int32 Depth, bool& bOnlyLevelAndStage)
{
	if (Content == EOpenContent::None)
	{
		return true;
	}
	const FContentsControlRow* Row = FindRowByName(Content, Param);
	if (!Row)
	{
		return true;
	}
	if (!Row->Contents_NotOpen.IsEmpty())
	{
		bOnlyLevelAndStage = false;
		bool* Cached = PlayerData.OpenContents_RemoteSwitch_.Find(Row->ID);
		const bool bClosed = Cached ? *Cached : PlayerData.OpenContents_RemoteSwitch_.Add(Row->ID, UFirebaseRemoteConfig::GetBoolean(Row->Contents_NotOpen));
		if (bClosed)
		{
			return false;
		}
	}
	int64 Value = 0;
	switch (Row->ContentLimitType)
	{
	case EContentLimitType::OpenContentType:
	{
		const EOpenContent Target = DependencyOf(*Row);
		if (Target == EOpenContent::None)
		{
			return true;
		}
		return Depth < MaxDependencyDepth && IsOpenRead(PlayerData, Target, FName(), Depth + 1, bOnlyLevelAndStage);
	}
	case EContentLimitType::PlayerLevel:
		Value = PlayerData.GetLevel();
		break;
	case EContentLimitType::OccupationStageID:
		Value = PlayerData.GetOccupationStageID();
		break;
	case EContentLimitType::EnhanceLevel:
		if (IsStageCategory(*Row))
		{
			Value = PlayerData.GetOccupationStageID();
			break;
		}
		if (Row->ContentLimitType_Sub.IsEmpty())
		{
			return true;
		}
		bOnlyLevelAndStage = false;
		Value = PlayerData.Enhance_GetLevel(StatOf(*Row));
		break;
	case EContentLimitType::SkillLevel:
	{
		if (Row->ContentLimitType_Sub.IsEmpty())
		{
			return true;
		}
		bOnlyLevelAndStage = false;
		const FCommonInfo* Skill = PlayerData.GetGameData().GetCommonInfo(EEquipType::Skill, SkillIdOf(Row->ContentLimitType_Sub), false);
		Value = Skill ? Skill->Level : 0;
		break;
	}
	default:
		return true;
	}
	return Row->LimitValue <= Value;
}

FText AwOpenContents::TextOf(const FContentsControlRow* Row, int32 Depth)
{
	if (!Row)
	{
		return FText::GetEmpty();
	}
	FText Format;
	if (!Row->OverrideStringKey.IsEmpty())
	{
		Format = UStringMgr::GetStringShort(Row->OverrideStringKey);
	}
	else
	{
		switch (Row->ContentLimitType)
		{
		case EContentLimitType::OpenContentType:
		{
			const EOpenContent Target = DependencyOf(*Row);
			if (Target == EOpenContent::None || Depth >= MaxDependencyDepth)
			{
				return FText::GetEmpty();
			}
			return TextOf(FindRow(Target, FString()), Depth + 1);
		}
		case EContentLimitType::PlayerLevel: Format = UStringMgr::GetStringShort(TEXT("OpenContent_PlayerLevel")); break;
		case EContentLimitType::OccupationStageID: Format = UStringMgr::GetStringShort(TEXT("OpenContent_OccupationStageID")); break;
		case EContentLimitType::EnhanceLevel: Format = UStringMgr::GetStringShort(TEXT("OpenContent_EnhanceLevel")); break;
		case EContentLimitType::SkillLevel: Format = UStringMgr::GetStringShort(TEXT("OpenContent_SkillLevel")); break;
		default: return FText::GetEmpty();
		}
	}

	FFormatNamedArguments Arguments;
	switch (Row->ContentLimitType)
	{
	case EContentLimitType::PlayerLevel:
		Arguments.Add(TEXT("PlayerLevel"), Row->LimitValue);
		break;
	case EContentLimitType::OccupationStageID:
		if (Row->LimitValue >= 1)
		{
			const long long Stage = Row->LimitValue;
			Arguments.Add(TEXT("StageName"), FText::FromString(FString::Printf(TEXT("%lld-%lld"), Stage / 100, Stage % 100)));
		}
		break;
	case EContentLimitType::EnhanceLevel:
	{
		EEnhanceLevel Stat = EEnhanceLevel::None;
		if (StringToEnum(Row->ContentLimitType_Sub, Stat))
		{
			const UTableManager* Tables = UTableManager::_Instance.Get();
			const int32 TableID = Tables ? Tables->EnhanceLevel_Find_EnhanceLevelByTableID(Stat) : 0;
			Arguments.Add(TEXT("StatName"), FText::FromStringTable(StringTable_Enhance, DecimalOf(TableID), EStringTableLoadingPolicy::FindOrFullyLoad));
			Arguments.Add(TEXT("StatLevel"), Row->LimitValue);
		}
		break;
	}
	case EContentLimitType::SkillLevel:
		if (!Row->ContentLimitType_Sub.IsEmpty())
		{
			Arguments.Add(TEXT("SkillName"), UStringMgr::GetSkillName(Row->ContentLimitType_Sub));
			Arguments.Add(TEXT("SkillLevel"), Row->LimitValue);
		}
		break;
	default:
		break;
	}
	return FText::Format(Format, MoveTemp(Arguments));
}

// Asking changes nothing but the cache of remote switches, so the question is const.
bool UQVPlayerDataManager::IsOpenContents(EOpenContent Content, const FString& Param) const
{
	return AwOpenContents::IsOpen(const_cast<UQVPlayerDataManager&>(*this), Content, ParamName(Param), 0);
}

bool UQVPlayerDataManager::IsOpenContents_ByName(EOpenContent Content, FName Param) const
{
	return AwOpenContents::IsOpen(const_cast<UQVPlayerDataManager&>(*this), Content, Param, 0);
}

bool UQVPlayerDataManager::IsOpenContents(EOpenContent Content, int32 Param) const
{
	return IsOpenContents(Content, DecimalOf(Param));
}

FText UQVPlayerDataManager::OpenContents_GetText(const FContentsControlRow* Row)
{
	return AwOpenContents::TextOf(Row, 0);
}

FText UQVPlayerDataManager::OpenContents_GetText(EOpenContent Content, const FString& Param)
{
	return OpenContents_GetText(FindRow(Content, Param));
}

FText UQVPlayerDataManager::OpenContents_GetText(EOpenContent Content, int32 Param)
{
	return OpenContents_GetText(Content, DecimalOf(Param));
}

TArray<const FContentsControlRow*> UQVPlayerDataManager::OpenContents_GetLockedRows()
{
	TArray<const FContentsControlRow*> Locked;
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const UContentsControlTable* Table = Tables ? Tables->GetTableContainer().ContentsControlTable.Get() : nullptr;
	if (!Table)
	{
		return Locked;
	}
	for (const auto& Entry : Table->GetTableMap())
	{
		const FContentsControlRow& Row = Entry.Value;
		const FString Param = Row.SubCategoryName.IsNone() ? FString() : Row.SubCategoryName.ToString();
		if (!IsOpenContents(Row.ContentType, Param))
		{
			Locked.Add(&Row);
		}
	}
	return Locked;
}

void UQVPlayerDataManager::InstallOpenContentsQuery()
{
	UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables)
	{
		return;
	}
	// Asks whichever client instance is current, so a re-created client data manager needs nothing
	// new and a destroyed one is never reached.
	Tables->SetOpenContentsQuery([](EOpenContent Content, FName SubCategory)
		{
			UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
			return PlayerData && PlayerData->IsOpenContents(Content, SubCategory.IsNone() ? FString() : SubCategory.ToString());
		});
}
