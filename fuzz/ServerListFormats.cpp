// Server list texts: any bytes into every reader of the list formats. The first byte chooses the
// delimiter of the readers that take one; readers must not crash, and what the integer and
// attachment writers produce must read back to the same values.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Engine/Json/JsonSerializer.h"

// Splits the input into a delimiter choice and a text, then hands that text to the list readers,
// the item-info readers and, if it parses as a JSON object, the mail, notice and event readers.
// Integer and attachment lists are also written and read again, with an abort on any difference.
// Other results are dropped, so there only a crash or a sanitizer report shows a fault.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size == 0)
	{
		return 0;
	}
	static const TCHAR* const Delimiters[] = {TEXT(","), TEXT(":"), TEXT("#"), TEXT(""), TEXT("::"), TEXT(";")};
	// The modulus must equal the length of Delimiters: byte 8 gives 8 % 6 = 2, the "#" entry.
	const TCHAR* Delimiter = Delimiters[Data[0] % 6];
	// A one-byte input leaves an empty text, which still goes through the readers.
	const FString Text(std::string(reinterpret_cast<const char*>(Data + 1), Size - 1));

	const TArray<int32> Ints = UQVSDataConvert::GetIntArrayByString(Text, Delimiter);
	// Delimiter serves the first read only; the written list is read with a comma whatever the
	// input chose. Comparing values, not texts, lets malformed input pass as long as what was read
	// from it survives.
	if (UQVSDataConvert::GetIntArrayByString(UQVSDataConvert::GetStringByIntArray(Ints, 0), TEXT(",")) != Ints)
	{
		std::abort();
	}
	const TArray<int64> Wide = UQVSDataConvert::GetInt64ArrayByString(Text, Delimiter);
	if (UQVSDataConvert::GetInt64ArrayByString(UQVSDataConvert::GetStringByInt64Array(Wide, 0), TEXT(",")) != Wide)
	{
		std::abort();
	}
	UQVSDataConvert::GetStringArrayByString(Text, Delimiter);
	UQVSDataConvert::GetFloatArrayByString(Text, Delimiter);
	UQVSDataConvert::GetDoubleArrayByString(Text, Delimiter);
	UQVSDataConvert::GetItemCountArrayByString(Text, Delimiter);
	const TArray<FItemCount> Attachments = UQVSDataConvert::GetAttachmentArrayByString(Text, Delimiter);
	// Attachments are read back with "#", not the comma of the integer lists.
	if (UQVSDataConvert::GetAttachmentArrayByString(UQVSDataConvert::GetStringByMailAttachmentArray(Attachments), TEXT("#")) != Attachments)
	{
		std::abort();
	}
	FAddAbilityGroup Group;
	Group.AddAbilities = UQVSDataConvert::GetAddAbilityGroupToString(Text);
	// The overloads run both ways: the inner call writes the group as text, the outer one reads it
	// again. The result is not compared.
	UQVSDataConvert::GetAddAbilityGroupToString(UQVSDataConvert::GetAddAbilityGroupToString(Group));

	UQVSDataConvert::WeaponInfoFromJson(Text);
	UQVSDataConvert::ArmorInfoFromJson(Text);
	UQVSDataConvert::AccessoryInfoFromJson(Text);
	UQVSDataConvert::BeltInfoFromJson(Text);
	UQVSDataConvert::GloveInfoFromJson(Text);
	UQVSDataConvert::TreasureInfoFromJson(Text);
	UQVSDataConvert::SkillInfoFromJson(Text);
	UQVSDataConvert::SoulInfoFromJson(Text);
	UQVSDataConvert::RuneInfoFromJson(Text);
	UQVSDataConvert::ArtifactInfoFromJson(Text);
	UQVSDataConvert::PetInfoFromJson(Text);
	UQVSDataConvert::BootyInfoFromJson(Text);
	UQVSDataConvert::Convert_Int32ToRankType(UQVSDataConvert::ReadInt32(Text.View()));

	TSharedPtr<FJsonObject> Object;
	// These three take a parsed object, while the readers above take the raw text and so also meet
	// malformed JSON.
	if (FJsonSerializer::DeserializeObject(Text, Object))
	{
		UQVSDataConvert::MailInfoFromJson(Object);
		UQVSDataConvert::NoticeInfoFromJson(Object);
		UQVSDataConvert::EventInfoFromJson(Object);
	}
	return 0;
}
