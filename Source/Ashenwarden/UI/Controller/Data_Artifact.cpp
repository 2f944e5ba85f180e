/*
 * Presents one artifact by joining its table row with the player's level, count and unlock state.
 * SetData binds the row and picks the stat that GetFTextExp1 later shows. The other methods test
 * the row on each call, because the id alone does not prove that the record is bound. Level, count
 * and condition are not stored here, so a change in the player data shows at the next call.
 */
#include "Ashenwarden/UI/Controller/Data_Artifact.h"

#include "Ashenwarden/UI/Controller/Data_EquipRow.h"

UData_Artifact* UData_Artifact::SetData(const FArtifactInfoRow* Row)
{
	// A null row unbinds the record but leaves the id and stat as they were, so the getters test
	// Row_ rather than the id.
	Row_ = Row;
	if (Row)
	{
		nID = Row->ID;
		// Cleared first so that a row without stats does not keep the stat of the row bound
		// before.
		Stat_ = EArtifactStat::None;
		for (const auto& Pair : Row->Stats)
		{
			Stat_ = Pair.Key;
			break;
		}
	}
	return this;
}

void UData_Artifact::CopyDefault(const UData_Artifact* Source)
{
	if (Source)
	{
		// Only the binding is copied. A source without a row unbinds this record too, while a null
		// source changes nothing.
		SetData(Source->Row_);
	}
}

FText UData_Artifact::GetFTextName() const
{
	if (!Row_)
	{
		return UData_EquipBase::GetFTextName();
	}
	const int32 Level = GetLevel();
	// At the maximum the number gives way to MAX: with a maximum of 10, level 9 shows Lv.9 and
	// level 10 shows Lv.MAX.
	const FString Suffix = Level < UQVPlayerDataManager::Artifact_GetMaxLevel(Row_->ID) ? FString::Printf(TEXT(" Lv.%d"), Level) : FString(TEXT(" Lv.MAX"));
	return FText::FromString(UStringMgr::Get_ItemTable_Name(Row_->ID).ToString() + Suffix);
}

int32 UData_Artifact::GetLevel() const
{
	const UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
	return Row_ && Data ? Data->Artifact_GetLevel(nID) : 0;
}

int32 UData_Artifact::GetCount() const
{
	const UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
	return Row_ && Data ? Data->Artifact_GetCount(nID) : 0;
}

void UData_Artifact::SetCount(int32 Count)
{
	if (UQVPlayerDataManager* Data = AwEquipRecord::PlayerData(); Data && Row_)
	{
		Data->Artifact_SetCount(nID, Count);
	}
}

bool UData_Artifact::IsMaxLevel() const
{
	const UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
	return Row_ && Data && Data->Artifact_IsMaxLevel(nID);
}

TSoftObjectPtr<UPaperSprite> UData_Artifact::GetUPaperSprite() const
{
	if (!Row_)
	{
		return TSoftObjectPtr<UPaperSprite>();
	}
	TSoftObjectPtr<UPaperSprite> Sprite = AwEquipRecord::LoadSprite(Row_->Sprite);
	return Sprite.IsValid() ? Sprite : TSoftObjectPtr<UPaperSprite>();
}

UPaperSprite* UData_Artifact::GetObjectSprite() const
{
	return GetUPaperSprite().Get();
}

FText UData_Artifact::GetFTextExp1() const
{
	const UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
	if (!Row_ || !Data)
	{
		return FText();
	}
	float Value = Data->Artifact_GetStat(nID, Stat_, false, false);
	// These two stats are already in percent; the others are fractions, so 0.125 becomes 12.5 and
	// prints as 12.50%.
	if (Stat_ != EArtifactStat::ExpAdd_P && Stat_ != EArtifactStat::GoldAdd_P)
	{
		Value *= 100.0f;
	}
	const FString Number = FString::Printf(TEXT(" %.2f%%"), double(Value));
	// The percent sign in the description is the placeholder, and the number brings its own sign
	// and a leading space.
	return FText::FromString(UStringMgr::Get_ArtifactExp(Row_->ID).ToString().Replace(TEXT("%"), *Number));
}

FText UData_Artifact::GetFTextExp2() const
{
	return Row_ ? UStringMgr::GetStringShort(TEXT("ProbabilityOfSuccess")) : FText();
}

FText UData_Artifact::GetFTextExp2_1() const
{
	const UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
	if (!Row_ || !Data)
	{
		return FText();
	}
	// The chance is a fraction: 0.45 prints as 45.00% after the separator.
	return FText::FromString(FString::Printf(TEXT(" : %0.2f%%"), double(Data->Artifact_GetProbabilityOfSuccess(nID) * 100.0f)));
}

bool UData_Artifact::IsCondition() const
{
	const UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
	return Row_ && Data && Data->IsOpenContents(EOpenContent::Artifact, Row_->ID);
}

FText UData_Artifact::GetFTextCondition() const
{
	UQVPlayerDataManager* Data = AwEquipRecord::PlayerData();
	// An unlocked artifact has no condition left to name, so its text is empty.
	if (!Row_ || !Data || IsCondition())
	{
		return FText();
	}
	return Data->OpenContents_GetText(EOpenContent::Artifact, Row_->ID);
}

bool UData_Artifact::CanLevelup() const
{
	// Without player data IsMaxLevel answers false, but IsCondition does too, so the result stays
	// false. The held count plays no part here.
	return Row_ && !IsMaxLevel() && IsCondition();
}
