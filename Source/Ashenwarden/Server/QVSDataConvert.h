// UQVSDataConvert: the short list texts that the game and its server exchange inside JSON string
// values, and the readers that turn the server's lists and small objects into the game's records.
//
// Text rules shared by every reader:
// - A text is cut at every occurrence of the delimiter and the empty pieces are dropped, so leading,
//   trailing and doubled delimiters add nothing and an empty text gives no piece.
// - Integers are read as C's atoi/atoll read them (leading blanks and a sign, up to the first
//   character that is not a digit, no digits give 0), at the field's own width. A value beyond the
//   width saturates at its limit and is reported as a warning.
// - The first field of a record entry must be numeric: an optional sign, digits and at most one
//   decimal point.
// - An amount of 19 characters or more is read in the big form of QVUnitCount, a shorter one as a
//   plain int64, an empty one as 0; an amount the big form refuses reads as 0 with a warning.
// - Date-times go through UQVConvertUtil::Convert_String_To_DateTime (empty or unreadable: tick 0).
//
// Every operation is a pure function of its arguments, except SoulInfoFromJson, which also reads
// the soul table. Nothing here keeps state.
#pragma once

#include <string_view>

#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVSharedRecords.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class FJsonObject;
class FJsonWriterBase;
struct FBattleSyncData;

class UQVSDataConvert : public UObject
{
	AW_CLASS(UQVSDataConvert, UObject)

public:
	// List writers. The minimum count only pads with zeros; a longer list is written whole.
	// "%d," per value, "0," per missing value, the last character dropped.
	static FString GetStringByIntArray(const TArray<int32>& Values, int32 MinCount);
	static FString GetStringByInt64Array(const TArray<int64>& Values, int32 MinCount);
	// "Kind:Value:GradeIndex:Lock" per ability joined by "," (Value with six decimals, Lock 0 or 1).
	static FString GetAddAbilityGroupToString(const FAddAbilityGroup& Group);
	// "id#amount" per item joined by "#".
	static FString GetStringByMailAttachmentArray(const TArray<FItemCount>& Items);

	// List readers.
	static TArray<int32> GetIntArrayByString(const FString& Text, const TCHAR* Delimiter);
	static TArray<int64> GetInt64ArrayByString(const FString& Text, const TCHAR* Delimiter);
	static TArray<FString> GetStringArrayByString(const FString& Text, const TCHAR* Delimiter);
	static TArray<float> GetFloatArrayByString(const FString& Text, const TCHAR* Delimiter);
	static TArray<double> GetDoubleArrayByString(const FString& Text, const TCHAR* Delimiter);
	// Abilities "Kind:Value:GradeIndex:Lock" joined by ","; an entry without exactly four fields is
	// skipped, and a kind outside the known kinds reads as None (both with a warning).
	static TArray<FAddAbility> GetAddAbilityGroupToString(const FString& Text);
	// Pieces "id:amount"; a piece of any other number of fields is skipped.
	static TArray<FItemCount> GetItemCountArrayByString(const FString& Text, const TCHAR* Delimiter);
	// Pieces taken in pairs, id then amount; a last id without its amount is skipped with a warning.
	static TArray<FItemCount> GetAttachmentArrayByString(const FString& Text, const TCHAR* Delimiter);

	// Ranking kinds on the wire: PVP_Weekly 5, PVP_Season 6, WORLD_BOSS 4, STAGE_STORY 10, any
	// other kind -1; any other wire number reads as None.
	static int32 Convert_RankTypeToInt32(ERankContent Content);
	static ERankContent Convert_Int32ToRankType(int32 Number);

	// Record readers of entries joined by "," with fields joined by ":". An entry with the wrong
	// number of fields or a first field that is not numeric is skipped; a repeated key keeps the
	// later entry. ID:Count:AwakenLevel:Level.
	static TMap<int32, FWeaponInfo> WeaponInfoFromJson(const FString& Text);
	static TMap<int32, FArmorInfo> ArmorInfoFromJson(const FString& Text);
	static TMap<int32, FAccessoryInfo> AccessoryInfoFromJson(const FString& Text);
	static TMap<int32, FBeltInfo> BeltInfoFromJson(const FString& Text);
	static TMap<int32, FGloveInfo> GloveInfoFromJson(const FString& Text);
	static TMap<int32, FTreasureInfo> TreasureInfoFromJson(const FString& Text);
	// ID:AwakenLevel:Level:x (the fourth field must be there; its value is not used); Count 0.
	static TMap<int32, FSkillInfo> SkillInfoFromJson(const FString& Text);
	// ID:Count:AwakenLevel:Level; Kind and Grade from the id, the skills from the soul table.
	static TMap<int32, FSoulInfo> SoulInfoFromJson(const FString& Text);
	// ID:AwakenLevel:Level; Count 1.
	static TMap<int32, FRuneInfo> RuneInfoFromJson(const FString& Text);
	// ArtifactID:Count:Level.
	static TMap<int32, FArtifactInfo> ArtifactInfoFromJson(const FString& Text);
	// PetID:AwakenLevel:Level.
	static TMap<int32, FPetInfo> PetInfoFromJson(const FString& Text);
	// BootyID:Level:Count (Count read as an int64).
	static TMap<int32, FBootyInfo> BootyInfoFromJson(const FString& Text);

	// Record readers of JSON objects; a null object gives the empty record.
	// A mail already received ("recv_type" 1) gives the empty mail.
	static FMailInfo MailInfoFromJson(const TSharedPtr<FJsonObject>& Json);
	static FNoticeInfo NoticeInfoFromJson(const TSharedPtr<FJsonObject>& Json);
	static FEventInfo EventInfoFromJson(const TSharedPtr<FJsonObject>& Json);

	// The idle sync's members from a batch of local changes, written into the open object of the
	// writer in their fixed order; members whose "unchanged" condition holds are left out. Reads the
	// client's active buffs and bonus figures through the player-data manager when there is one.
	// Writes nothing else and changes nothing.
	static void BattleSyncDataToJson(FJsonWriterBase& Writer, const FBattleSyncData& Batch);

	// The shared text rules, for the other readers of server texts.
	// C-library integer reading at the width of T; an overflow saturates and warns.
	static int32 ReadInt32(std::string_view Text);
	static int64 ReadInt64(std::string_view Text);
	// An optional sign, then digits with at most one decimal point (at least one digit).
	static bool IsNumericText(std::string_view Text);
	// An amount by the 19-character rule; a text the big form refuses gives 0 with a warning.
	static QVUnitCount ReadAmount(std::string_view Text);
};
