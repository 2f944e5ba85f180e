/*
 * Turns the server's delimited text lists and JSON objects into game records, and writes some
 * lists back as text. Text is cut by ForEachPiece into views that point into the caller's string,
 * and the number readers turn each view into a value, so nothing is copied until a record or list
 * element is built. Record lists go through ReadRecords, which drops malformed entries, while
 * plain lists go through ReadList, which keeps each non-empty piece. Nothing here keeps state
 * between calls. Bad input never raises an error: it is read as a default, saturated or skipped,
 * and some of these cases log a warning.
 */
#include "Ashenwarden/Server/QVSDataConvert.h"

#include <cmath>
#include <limits>
#include <string>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVConvertUtil.h"
#include "Ashenwarden/Core/QVConvert_IDUtil.h"
#include "Ashenwarden/Table/SoulsInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Core/Math.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonValue.h"

namespace
{
	// The writers below spell the comma and colon out in their format strings, so a change to
	// either constant has to be made there too.
	constexpr std::string_view EntryDelimiter = ",";
	constexpr std::string_view FieldDelimiter = ":";

	// Calls Visit on every non-empty piece of Text cut at each Delimiter. An empty delimiter gives
	// the whole text as one piece.
	template <typename FVisit>
	void ForEachPiece(std::string_view Text, std::string_view Delimiter, FVisit&& Visit)
	{
		if (Delimiter.empty())
		{
			if (!Text.empty())
			{
				Visit(Text);
			}
			return;
		}
		// Empty pieces are dropped, not reported: "5:1::3" cut at ":" gives three pieces.
		// SplitFields relies on this to refuse an entry with an empty field. A trailing delimiter
		// leaves Start equal to the text size, which yields no further piece and ends the loop.
		size_t Start = 0;
		while (Start <= Text.size())
		{
			const size_t Pos = Text.find(Delimiter, Start);
			const size_t End = Pos == std::string_view::npos ? Text.size() : Pos;
			if (End > Start)
			{
				Visit(Text.substr(Start, End - Start));
			}
			if (Pos == std::string_view::npos)
			{
				break;
			}
			Start = Pos + Delimiter.size();
		}
	}

	// A string_view must not be built from a null pointer, so null becomes the empty delimiter,
	// which makes ForEachPiece hand over the whole text as one piece.
	std::string_view DelimiterView(const TCHAR* Delimiter)
	{
		return Delimiter ? std::string_view(Delimiter) : std::string_view();
	}

	bool IsCBlank(char C)
	{
		return C == ' ' || C == '\t' || C == '\n' || C == '\v' || C == '\f' || C == '\r';
	}

	// C-library decimal reading at the width of T, saturating; bOverflow tells that it saturated.
	template <typename T>
	T ParseDecimal(std::string_view Text, bool& bOverflow)
	{
		// Reading stops at the first character that is no digit, without reporting it: "12.7"
		// gives 12, and text with no leading number gives 0.
		bOverflow = false;
		size_t I = 0;
		while (I < Text.size() && IsCBlank(Text[I]))
		{
			++I;
		}
		bool bNegative = false;
		if (I < Text.size() && (Text[I] == '+' || Text[I] == '-'))
		{
			bNegative = Text[I] == '-';
			++I;
		}
		// The magnitude is gathered as a negative number so that the lowest value fits.
		T Value = 0;
		constexpr T Lowest = std::numeric_limits<T>::min();
		for (; I < Text.size() && Text[I] >= '0' && Text[I] <= '9'; ++I)
		{
			const T Digit = T(Text[I] - '0');
			// Tests whether the next step would pass Lowest before taking it, since signed
			// overflow is undefined. For 32 bits and Value -214748364, digit 8 gives a limit of
			// -214748364 and is accepted, reaching exactly -2147483648; digit 9 gives -214748363
			// and saturates. Once at Lowest, further digits saturate again, so the loop merely
			// runs through them.
			if (Value < (Lowest + Digit) / 10)
			{
				bOverflow = true;
				Value = Lowest;
				continue;
			}
			Value = T(Value * 10 - Digit);
		}
		if (!bNegative)
		{
			// Lowest has no positive counterpart, so negating it would overflow. "2147483648"
			// therefore ends as 2147483647 with the flag set, while "-2147483648" is returned
			// exactly and without the flag.
			if (Value == Lowest)
			{
				bOverflow = true;
				return std::numeric_limits<T>::max();
			}
			return T(-Value);
		}
		return Value;
	}

	template <typename T>
	T ReadInteger(std::string_view Text)
	{
		// The saturated value is still used after the warning. Only the first 64 characters are
		// logged, as the piece can be of any length.
		bool bOverflow = false;
		const T Value = ParseDecimal<T>(Text, bOverflow);
		if (bOverflow)
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Server list: number \"%s\" is beyond its %d-bit field; read as %lld"),
				*FString(Text.substr(0, 64)), int32(sizeof(T) * 8), (long long)Value);
		}
		return Value;
	}

	// C's strtod on a piece (which is not terminated inside its text).
	double ReadDouble(std::string_view Text)
	{
		char Small[64];
		// Pieces of up to 63 characters are terminated in the stack buffer, which leaves one byte
		// for the zero; longer ones take a heap copy.
		if (Text.size() < sizeof(Small))
		{
			Text.copy(Small, Text.size());
			Small[Text.size()] = '\0';
			return FCString::Atod(Small);
		}
		return FCString::Atod(std::string(Text).c_str());
	}

	float ReadFloat(std::string_view Text)
	{
		// Converting a double outside float's range is undefined, so those values are mapped to
		// infinity by hand: "1e39" becomes infinity. Callers that need a finite number must test
		// for it, as the added-ability reader does.
		const double D = ReadDouble(Text);
		if (D != D)
		{
			return std::numeric_limits<float>::quiet_NaN();
		}
		if (D > double(std::numeric_limits<float>::max()))
		{
			return std::numeric_limits<float>::infinity();
		}
		if (D < -double(std::numeric_limits<float>::max()))
		{
			return -std::numeric_limits<float>::infinity();
		}
		return float(D);
	}

	// Cuts an entry into exactly N fields; false when it has any other number of fields.
	template <int32 N>
	bool SplitFields(std::string_view Entry, std::string_view (&Fields)[N], std::string_view Delimiter = FieldDelimiter)
	{
		// Counting goes on past N so that surplus fields are noticed, though only the first N are
		// stored. When this returns false, Fields may be partly filled and should not be used.
		int32 Num = 0;
		ForEachPiece(Entry, Delimiter, [&](std::string_view Piece) {
			if (Num < N)
			{
				Fields[Num] = Piece;
			}
			++Num;
		});
		return Num == N;
	}

	// The common steps of the record readers: entries of exactly N fields whose first field is
	// numeric are handed to Read, which returns the key and the record.
	template <typename TRecord, int32 N, typename FRead>
	TMap<int32, TRecord> ReadRecords(const FString& Text, FRead&& Read)
	{
		TMap<int32, TRecord> Records;
		ForEachPiece(Text.View(), EntryDelimiter, [&](std::string_view Entry) {
			// The fields are views into Text and are valid only while it lives, so Read has to
			// convert or copy what it keeps.
			std::string_view Fields[N];
			// Only the first field is checked for being a number. A bad entry is skipped without a
			// log line, whereas junk in a later field is read as 0 and the record is kept.
			if (!SplitFields<N>(Entry, Fields) || !UQVSDataConvert::IsNumericText(Fields[0]))
			{
				return;
			}
			TRecord Record;
			const int32 Key = Read(Fields, Record);
			Records.Add(Key, MoveTemp(Record));
		});
		return Records;
	}

	// ID:Count:AwakenLevel:Level, the entry of every owned equipment kind.
	template <typename TRecord>
	TMap<int32, TRecord> ReadEquipment(const FString& Text)
	{
		// Works for any record type with these four members: "101:3:0:12" gives ID 101, Count 3,
		// AwakenLevel 0 and Level 12.
		return ReadRecords<TRecord, 4>(Text, [](const std::string_view (&F)[4], TRecord& R) {
			R.ID = UQVSDataConvert::ReadInt32(F[0]);
			R.Count = UQVSDataConvert::ReadInt32(F[1]);
			R.AwakenLevel = UQVSDataConvert::ReadInt32(F[2]);
			R.Level = UQVSDataConvert::ReadInt32(F[3]);
			return R.ID;
		});
	}

	template <typename T, typename FRead>
	TArray<T> ReadList(const FString& Text, const TCHAR* Delimiter, FRead&& Read)
	{
		// Elements do not keep their positions when pieces are empty: "1,,3" cut at "," gives two
		// values. A piece that is not a number still takes a place, as 0 for integers.
		TArray<T> Values;
		ForEachPiece(Text.View(), DelimiterView(Delimiter), [&](std::string_view Piece) { Values.Add(Read(Piece)); });
		return Values;
	}

	// The JSON number of Field truncated toward zero (saturating); 0 when missing or no number.
	int32 ReadTruncatedInt(const FJsonObject& Json, const FString& Field)
	{
		const TSharedPtr<FJsonValue> Value = Json.TryGetField(Field);
		double Number = 0.0;
		if (!Value || !Value->TryGetNumber(Number))
		{
			return 0;
		}
		return FMath::TruncToInt32(Number);
	}

	// The result of TryGetString is not passed on, so a caller cannot tell a missing field from an
	// empty one.
	FString ReadString(const FJsonObject& Json, const FString& Field)
	{
		const TSharedPtr<FJsonValue> Value = Json.TryGetField(Field);
		FString Text;
		if (Value)
		{
			Value->TryGetString(Text);
		}
		return Text;
	}

	FNoticePostInfo ReadNoticePost(const FJsonObject& Post)
	{
		FNoticePostInfo Info;
		Info.Title = ReadString(Post, TEXT("title"));
		Info.DateTime = UQVConvertUtil::Convert_String_To_DateTime(ReadString(Post, TEXT("date")));
		Info.Desc = ReadString(Post, TEXT("desc"));
		return Info;
	}

	// Replaces Out with the values, padded with zeros up to MinCount: one value 7 and a MinCount
	// of 3 give "7,0,0". Format must match T and end in a comma, because the last character is cut
	// off at the end.
	template <typename T>
	void AppendIntegers(FString& Out, const TArray<T>& Values, int32 MinCount, const char* Format)
	{
		std::string Text;
		Text.reserve(size_t(Values.Num() + 1) * 4);
		// The longest output, the lowest 64-bit number with its comma, is 21 characters and fits
		// with its terminator.
		char Buffer[32];
		for (const T Value : Values)
		{
			const int Length = std::snprintf(Buffer, sizeof(Buffer), Format, Value);
			Text.append(Buffer, size_t(Length));
		}
		for (int32 I = Values.Num(); I < MinCount; ++I)
		{
			Text += "0,";
		}
		// Each piece is at least two characters long, a digit and a comma, so this is true exactly
		// when something was written.
		if (Text.size() >= 2)
		{
			Text.pop_back();
		}
		Out = FString(MoveTemp(Text));
	}
}

// Never fails: "3000000000" gives 2147483647 and a warning, "abc" gives 0 silently. Check with
// IsNumericText first where a bad number must be told from a real 0.
int32 UQVSDataConvert::ReadInt32(std::string_view Text)
{
	return ReadInteger<int32>(Text);
}

int64 UQVSDataConvert::ReadInt64(std::string_view Text)
{
	return ReadInteger<int64>(Text);
}

// Takes an optional sign, digits and at most one dot, with at least one digit somewhere. "+5",
// "5." and ".5" pass; an empty text, "-", " 5" and "1e5" do not. It is stricter than ReadInt32,
// which skips leading blanks, yet "1.5" passes here and is then read as 1.
bool UQVSDataConvert::IsNumericText(std::string_view Text)
{
	size_t I = 0;
	if (I < Text.size() && (Text[I] == '+' || Text[I] == '-'))
	{
		++I;
	}
	bool bDot = false;
	bool bDigit = false;
	for (; I < Text.size(); ++I)
	{
		if (Text[I] == '.')
		{
			if (bDot)
			{
				return false;
			}
			bDot = true;
		}
		else if (Text[I] >= '0' && Text[I] <= '9')
		{
			bDigit = true;
		}
		else
		{
			return false;
		}
	}
	return bDigit;
}

QVUnitCount UQVSDataConvert::ReadAmount(std::string_view Text)
{
	QVUnitCount Amount;
	if (!QVUnitCount::TryParse(Text, Amount))
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Server list: amount \"%s\" is not a number; read as 0"), *FString(Text.substr(0, 64)));
		// Returns a fresh count instead of Amount, so nothing that a failed parse may have left
		// there gets out.
		return QVUnitCount();
	}
	return Amount;
}

FString UQVSDataConvert::GetStringByIntArray(const TArray<int32>& Values, int32 MinCount)
{
	FString Out;
	AppendIntegers(Out, Values, MinCount, "%d,");
	return Out;
}

FString UQVSDataConvert::GetStringByInt64Array(const TArray<int64>& Values, int32 MinCount)
{
	// The "%lld" format needs long long, and int64 may be another type of the same width on some
	// platforms, hence the copy.
	TArray<long long> Wide;
	Wide.Reserve(Values.Num());
	for (const int64 Value : Values)
	{
		Wide.Add((long long)Value);
	}
	FString Out;
	AppendIntegers(Out, Wide, MinCount, "%lld,");
	return Out;
}

// Writes Kind:Value:GradeIndex:Lock entries, which the overload taking an FString reads back. Kind
// 3, value 1.5, grade 2 and locked gives "3:1.500000:2:1".
FString UQVSDataConvert::GetAddAbilityGroupToString(const FAddAbilityGroup& Group)
{
	std::string Text;
	for (const FAddAbility& Ability : Group.AddAbilities)
	{
		// %f of the largest float is 46 characters; the buffer holds every form.
		char Buffer[128];
		// "%f" keeps six decimals, so finer parts of a value do not survive saving. A tiny
		// negative value is written as "-0.000000", which the reader turns into plain zero.
		const int Length = std::snprintf(Buffer, sizeof(Buffer), "%d:%f:%d:%d,", int32(Ability.Kind), double(Ability.Value),
			Ability.GradeIndex, Ability.Lock ? 1 : 0);
		// snprintf returns the length it wanted to write, not what it wrote, so the cap keeps the
		// append inside the buffer.
		Text.append(Buffer, size_t(std::min<int>(Length, int(sizeof(Buffer)) - 1)));
	}
	if (!Text.empty())
	{
		Text.pop_back();
	}
	return FString(MoveTemp(Text));
}

// Ids and amounts alternate with one separator throughout, the layout GetAttachmentArrayByString
// reads when given "#": item 101 five times and item 102 twenty times give "101#5#102#20".
FString UQVSDataConvert::GetStringByMailAttachmentArray(const TArray<FItemCount>& Items)
{
	std::string Text;
	for (const FItemCount& Item : Items)
	{
		Text += std::to_string(Item.ItemID);
		Text += '#';
		Item.Count.AppendString(Text);
		Text += '#';
	}
	if (!Text.empty())
	{
		Text.pop_back();
	}
	return FString(MoveTemp(Text));
}

TArray<int32> UQVSDataConvert::GetIntArrayByString(const FString& Text, const TCHAR* Delimiter)
{
	return ReadList<int32>(Text, Delimiter, [](std::string_view Piece) { return ReadInt32(Piece); });
}

TArray<int64> UQVSDataConvert::GetInt64ArrayByString(const FString& Text, const TCHAR* Delimiter)
{
	return ReadList<int64>(Text, Delimiter, [](std::string_view Piece) { return ReadInt64(Piece); });
}

TArray<FString> UQVSDataConvert::GetStringArrayByString(const FString& Text, const TCHAR* Delimiter)
{
	return ReadList<FString>(Text, Delimiter, [](std::string_view Piece) { return FString(Piece); });
}

// Values are not filtered, so infinity and not-a-number can reach the caller.
TArray<float> UQVSDataConvert::GetFloatArrayByString(const FString& Text, const TCHAR* Delimiter)
{
	return ReadList<float>(Text, Delimiter, [](std::string_view Piece) { return ReadFloat(Piece); });
}

TArray<double> UQVSDataConvert::GetDoubleArrayByString(const FString& Text, const TCHAR* Delimiter)
{
	return ReadList<double>(Text, Delimiter, [](std::string_view Piece) { return ReadDouble(Piece); });
}

TArray<FAddAbility> UQVSDataConvert::GetAddAbilityGroupToString(const FString& Text)
{
	TArray<FAddAbility> Abilities;
	ForEachPiece(Text.View(), EntryDelimiter, [&](std::string_view Entry) {
		std::string_view F[4];
		// An empty field counts as a missing one, so "3:1.5::1" is skipped as well.
		if (!SplitFields<4>(Entry, F))
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Server list: added ability \"%s\" has not four fields; skipped"),
				*FString(Entry.substr(0, 64)));
			return;
		}
		FAddAbility Ability;
		const int32 Kind = ReadInt32(F[0]);
		// The range is checked before the cast, and MaxCount itself is refused. An unknown kind
		// leaves Ability.Kind at its default, but the entry is still added with its value, grade
		// and lock.
		if (Kind >= 0 && Kind < int32(EAddAbilityKind::MaxCount))
		{
			Ability.Kind = EAddAbilityKind(Kind);
		}
		else
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Server list: unknown added-ability kind %d read as None"), Kind);
		}
		// Plus zero makes a "-0" the zero it means, which saves and loads back as itself.
		Ability.Value = ReadFloat(F[1]) + 0.0f;
		// A value no roll gives (infinite or not a number) would be saved as nothing and come back 0.
		if (!std::isfinite(Ability.Value))
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Server list: added ability of kind %d has no finite value; skipped"), Kind);
			return;
		}
		Ability.GradeIndex = ReadInt32(F[2]);
		// Any number but 0 means locked; text that is no number reads as 0 and so as unlocked.
		Ability.Lock = ReadInt32(F[3]) != 0;
		Abilities.Add(Ability);
	});
	return Abilities;
}

// Delimiter separates the pairs, while id and amount within a pair are always parted by a colon:
// "101:5,102:20" with "," gives two items. Passing ":" as Delimiter would leave no piece with two
// fields and so an empty list. Malformed pairs are skipped silently, and negative amounts are kept
// here.
TArray<FItemCount> UQVSDataConvert::GetItemCountArrayByString(const FString& Text, const TCHAR* Delimiter)
{
	TArray<FItemCount> Items;
	ForEachPiece(Text.View(), DelimiterView(Delimiter), [&](std::string_view Piece) {
		std::string_view F[2];
		if (SplitFields<2>(Piece, F))
		{
			Items.Add(FItemCount(ReadInt32(F[0]), ReadAmount(F[1])));
		}
	});
	return Items;
}

TArray<FItemCount> UQVSDataConvert::GetAttachmentArrayByString(const FString& Text, const TCHAR* Delimiter)
{
	TArray<FItemCount> Items;
	// Holds the id that waits for its amount. Empty can stand for "none waiting" because
	// ForEachPiece never hands over an empty piece.
	std::string_view PendingID;
	ForEachPiece(Text.View(), DelimiterView(Delimiter), [&](std::string_view Piece) {
		if (PendingID.empty())
		{
			PendingID = Piece;
			return;
		}
		// A negative amount is no attachment: kept, taking the mail would take the items away.
		const QVUnitCount Amount = ReadAmount(Piece);
		// Zero passes, so an attachment whose amount could not be read stays in the list with an
		// amount of 0.
		if (Amount.ToInt64Saturated() < 0)
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Server list: attachment \"%s\" has a negative amount; skipped"), *FString(PendingID.substr(0, 64)));
		}
		else
		{
			Items.Add(FItemCount(ReadInt32(PendingID), Amount));
		}
		// Cleared after a skipped pair too; otherwise the next id would be taken for an amount and
		// the remaining pairs would shift.
		PendingID = std::string_view();
	});
	if (!PendingID.empty())
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Server list: attachment id \"%s\" has no amount; skipped"),
			*FString(PendingID.substr(0, 64)));
	}
	return Items;
}

// Convert_Int32ToRankType is the inverse, so both switches must change together. Content without a
// number gives -1, which the inverse maps to None.
int32 UQVSDataConvert::Convert_RankTypeToInt32(ERankContent Content)
{
	switch (Content)
	{
	case ERankContent::PVP_Weekly: return 5;
	case ERankContent::PVP_Season: return 6;
	case ERankContent::WORLD_BOSS: return 4;
	case ERankContent::STAGE_STORY: return 10;
	default: return -1;
	}
}

ERankContent UQVSDataConvert::Convert_Int32ToRankType(int32 Number)
{
	switch (Number)
	{
	case 5: return ERankContent::PVP_Weekly;
	case 6: return ERankContent::PVP_Season;
	case 4: return ERankContent::WORLD_BOSS;
	case 10: return ERankContent::STAGE_STORY;
	default: return ERankContent::None;
	}
}

// Despite the method names, Text in this and the following record readers is the delimited list,
// not JSON. These six kinds share one layout, so a change to ReadEquipment reaches all of them.
TMap<int32, FWeaponInfo> UQVSDataConvert::WeaponInfoFromJson(const FString& Text) { return ReadEquipment<FWeaponInfo>(Text); }
TMap<int32, FArmorInfo> UQVSDataConvert::ArmorInfoFromJson(const FString& Text) { return ReadEquipment<FArmorInfo>(Text); }
TMap<int32, FAccessoryInfo> UQVSDataConvert::AccessoryInfoFromJson(const FString& Text) { return ReadEquipment<FAccessoryInfo>(Text); }
TMap<int32, FBeltInfo> UQVSDataConvert::BeltInfoFromJson(const FString& Text) { return ReadEquipment<FBeltInfo>(Text); }
TMap<int32, FGloveInfo> UQVSDataConvert::GloveInfoFromJson(const FString& Text) { return ReadEquipment<FGloveInfo>(Text); }
TMap<int32, FTreasureInfo> UQVSDataConvert::TreasureInfoFromJson(const FString& Text) { return ReadEquipment<FTreasureInfo>(Text); }

// The order is ID, AwakenLevel, Level. A fourth field must be present for the entry to count, but
// its value is not read; Count and the toggle get fixed starting values.
TMap<int32, FSkillInfo> UQVSDataConvert::SkillInfoFromJson(const FString& Text)
{
	return ReadRecords<FSkillInfo, 4>(Text, [](const std::string_view (&F)[4], FSkillInfo& R) {
		R.ID = ReadInt32(F[0]);
		R.AwakenLevel = ReadInt32(F[1]);
		R.Level = ReadInt32(F[2]);
		R.Count = 0;
		R.bToggleOn = true;
		return R.ID;
	});
}

TMap<int32, FSoulInfo> UQVSDataConvert::SoulInfoFromJson(const FString& Text)
{
	// May be null when no table manager exists. Souls are then still read, only without their
	// skills.
	const UTableManager* Tables = UTableManager::_Instance.Get();
	return ReadRecords<FSoulInfo, 4>(Text, [Tables](const std::string_view (&F)[4], FSoulInfo& R) {
		R.ID = ReadInt32(F[0]);
		R.Count = ReadInt32(F[1]);
		R.AwakenLevel = ReadInt32(F[2]);
		R.Level = ReadInt32(F[3]);
		// Kind and Grade are not in the text; they are worked out from the ID.
		R.Kind = UQVConvert_IDUtil::Soul_ID_To_Kind(R.ID);
		R.Grade = UQVConvert_IDUtil::Soul_ID_To_Grade(R.ID);
		if (const FSoulInfoRow* Row = Tables ? Tables->SoulsInfo_Find(R.ID) : nullptr)
		{
			// Skills come from the soul's table row, each at level 1 with the awaken level the row
			// gives. A soul without a row keeps the SkillInfos it was created with.
			for (const auto& Pair : Row->Skill_ID_AwakenLevel)
			{
				FSkillInfo Skill;
				Skill.ID = Pair.Key;
				Skill.Level = 1;
				Skill.AwakenLevel = Pair.Value;
				R.SkillInfos.Add(Pair.Key, Skill);
			}
		}
		return R.ID;
	});
}

// Three fields, ID, AwakenLevel and Level; the text carries no count, so each rune listed counts
// as one.
TMap<int32, FRuneInfo> UQVSDataConvert::RuneInfoFromJson(const FString& Text)
{
	return ReadRecords<FRuneInfo, 3>(Text, [](const std::string_view (&F)[3], FRuneInfo& R) {
		R.ID = ReadInt32(F[0]);
		R.AwakenLevel = ReadInt32(F[1]);
		R.Level = ReadInt32(F[2]);
		R.Count = 1;
		return R.ID;
	});
}

// The second field is the count here, not the awaken level as in the rune and pet lists.
TMap<int32, FArtifactInfo> UQVSDataConvert::ArtifactInfoFromJson(const FString& Text)
{
	return ReadRecords<FArtifactInfo, 3>(Text, [](const std::string_view (&F)[3], FArtifactInfo& R) {
		R.ArtifactID = ReadInt32(F[0]);
		R.Count = ReadInt32(F[1]);
		R.Level = ReadInt32(F[2]);
		return R.ArtifactID;
	});
}

TMap<int32, FPetInfo> UQVSDataConvert::PetInfoFromJson(const FString& Text)
{
	return ReadRecords<FPetInfo, 3>(Text, [](const std::string_view (&F)[3], FPetInfo& R) {
		R.AwakenLevel = ReadInt32(F[1]);
		R.Level = ReadInt32(F[2]);
		// The ID goes only into the map key; the record itself is not given it. The booty reader
		// does the same.
		return ReadInt32(F[0]);
	});
}

TMap<int32, FBootyInfo> UQVSDataConvert::BootyInfoFromJson(const FString& Text)
{
	return ReadRecords<FBootyInfo, 3>(Text, [](const std::string_view (&F)[3], FBootyInfo& R) {
		R.Level = ReadInt32(F[1]);
		// The count is read at 64 bits before it becomes a big integer, so a larger number
		// saturates at 9223372036854775807.
		R.Count = FBigInteger(ReadInt64(F[2]));
		return ReadInt32(F[0]);
	});
}

FMailInfo UQVSDataConvert::MailInfoFromJson(const TSharedPtr<FJsonObject>& Json)
{
	FMailInfo Mail;
	if (!Json)
	{
		return Mail;
	}
	const int32 RecvType = ReadTruncatedInt(*Json, TEXT("recv_type"));
	// Tested before anything else is read, so such a mail comes back as a default FMailInfo, just
	// like a null Json. A missing recv_type reads as 0 and the mail is read normally.
	if (RecvType == 1)
	{
		return Mail;
	}
	// Read at 64 bits, since ReadTruncatedInt would saturate an id above 2147483647. If the field
	// is missing, MailID_ keeps its default.
	int64 MailID = 0;
	if (Json->TryGetNumberField(TEXT("mail_id"), MailID))
	{
		Mail.MailID_ = MailID;
	}
	int32 TableID = 0;
	if (Json->TryGetNumberField(TEXT("table_id"), TableID))
	{
		Mail.MailTableID_ = TableID;
	}
	Mail.MailTitle_ = ReadString(*Json, TEXT("mail_title"));
	Mail.Desc_ = ReadString(*Json, TEXT("mail_desc"));
	Mail.send_Date_ = UQVConvertUtil::Convert_String_To_DateTime(ReadString(*Json, TEXT("send_date")));
	Mail.expire_Date_ = UQVConvertUtil::Convert_String_To_DateTime(ReadString(*Json, TEXT("expire_date")));
	Mail.recv_Type_ = RecvType;
	Mail.Item_List_ = GetAttachmentArrayByString(ReadString(*Json, TEXT("attachment")), TEXT("#"));
	return Mail;
}

FNoticeInfo UQVSDataConvert::NoticeInfoFromJson(const TSharedPtr<FJsonObject>& Json)
{
	FNoticeInfo Notice;
	// An object without members is treated like null and gives a default notice.
	if (!Json || Json->Values.Num() == 0)
	{
		return Notice;
	}
	Notice.NoticeTemplateID = ReadTruncatedInt(*Json, TEXT("notice_id"));
	if (const TSharedPtr<FJsonValue> Arg = Json->TryGetField(TEXT("notice_arg")))
	{
		const TArray<TSharedPtr<FJsonValue>>* Args = nullptr;
		FString Single;
		// The argument may be one string or an array. The type test admits only a real JSON string
		// here; array elements have no such test, so whatever TryGetString converts is taken.
		if (Arg->Type == EJson::String && Arg->TryGetString(Single))
		{
			if (!Single.IsEmpty())
			{
				Notice.NoticeTemplateArgs.Add(Single);
			}
		}
		else if (Arg->TryGetArray(Args) && Args)
		{
			for (const TSharedPtr<FJsonValue>& Element : *Args)
			{
				FString Text;
				// Empty arguments are dropped and later ones move up: "a", "" and "b" give two
				// arguments.
				if (Element && Element->TryGetString(Text) && !Text.IsEmpty())
				{
					Notice.NoticeTemplateArgs.Add(Text);
				}
			}
		}
	}
	Notice.NoticeMessage = ReadString(*Json, TEXT("notice_msg"));
	Notice.NoticeInterval = ReadTruncatedInt(*Json, TEXT("notice_interval"));
	if (const TSharedPtr<FJsonValue> Post = Json->TryGetField(TEXT("notice_post")))
	{
		const TSharedPtr<FJsonObject>* Object = nullptr;
		const TArray<TSharedPtr<FJsonValue>>* Posts = nullptr;
		// The post may be one object or an array of them, and anything else is ignored.
		// TryGetObject hands back a pointer to a shared pointer, so both levels are checked before
		// the double dereference.
		if (Post->TryGetObject(Object) && Object && *Object)
		{
			Notice.NoticePost_List.Add(ReadNoticePost(**Object));
		}
		else if (Post->TryGetArray(Posts) && Posts)
		{
			for (const TSharedPtr<FJsonValue>& Element : *Posts)
			{
				const TSharedPtr<FJsonObject>* ElementObject = nullptr;
				if (Element && Element->TryGetObject(ElementObject) && ElementObject && *ElementObject)
				{
					Notice.NoticePost_List.Add(ReadNoticePost(**ElementObject));
				}
			}
		}
	}
	return Notice;
}

FEventInfo UQVSDataConvert::EventInfoFromJson(const TSharedPtr<FJsonObject>& Json)
{
	FEventInfo Event;
	// Null and an object without members both give a default event. In any other object a missing
	// date still goes to the date converter, as empty text.
	if (!Json || Json->Values.Num() == 0)
	{
		return Event;
	}
	Event.EventID = ReadTruncatedInt(*Json, TEXT("event_id"));
	Event.StartDate = UQVConvertUtil::Convert_String_To_DateTime(ReadString(*Json, TEXT("start_date")));
	Event.EndDate = UQVConvertUtil::Convert_String_To_DateTime(ReadString(*Json, TEXT("end_date")));
	return Event;
}
