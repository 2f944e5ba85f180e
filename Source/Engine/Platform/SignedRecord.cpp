/*
 * Builds and checks the signed text records, and maps store receipts and ad proofs onto them. Sign
 * joins the kind and fields with bars and appends the MAC of that body; Verify authenticates the
 * body first and only then splits it. Both record types carry four fields in a fixed order, which
 * their Sign and Verify must share, with the ticks last.
 */
#include "Engine/Platform/SignedRecord.h"

#include <charconv>

#include "Engine/Crypto/HmacSha256.h"

namespace
{
	constexpr size_t MacDigits = 64;

	bool IsLowerHex(std::string_view Text)
	{
		for (const char C : Text)
		{
			if (!((C >= '0' && C <= '9') || (C >= 'a' && C <= 'f')))
			{
				return false;
			}
		}
		return true;
	}

	// Accepts plain decimal digits only, so signs and spaces are refused. Nineteen digits is the
	// length of the largest int64, 9223372036854775807; a larger number of that length, such as
	// 9999999999999999999, is caught by the from_chars error.
	bool ReadTicks(const std::string& Text, int64& Out)
	{
		if (Text.empty() || Text.size() > 19)
		{
			return false;
		}
		for (const char C : Text)
		{
			if (C < '0' || C > '9')
			{
				return false;
			}
		}
		const auto [Ptr, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Out);
		return Error == std::errc() && Ptr == Text.data() + Text.size();
	}
}

bool FSignedRecord::IsValidField(std::string_view Field)
{
	if (Field.empty() || Field.size() > MaxFieldLength)
	{
		return false;
	}
	for (const char C : Field)
	{
		const bool bOk = (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_' || C == '.' ||
			C == ':' || C == '-';
		if (!bOk)
		{
			return false;
		}
	}
	return true;
}

// One bad field voids the whole record, since a field holding a bar would shift all the fields
// after it.
std::string FSignedRecord::Sign(std::string_view Kind, const std::vector<std::string>& Fields, std::string_view Key)
{
	if (Key.empty() || !IsValidField(Kind))
	{
		return std::string();
	}
	std::string Body(Kind);
	for (const std::string& Field : Fields)
	{
		if (!IsValidField(Field))
		{
			return std::string();
		}
		Body += '|';
		Body += Field;
	}
	std::string Text = Body + '|' + FHmacSha256::ComputeHex(Key, Body);
	// Valid fields can still add up to too much: a 5-character kind with eight 128-character
	// fields needs 5 + 8 * 129 + 65 = 1102 bytes and gives an empty text.
	return Text.size() <= MaxTextLength ? Text : std::string();
}

bool FSignedRecord::Verify(std::string_view Text, std::string_view Kind, size_t FieldCount, std::string_view Key,
	std::vector<std::string>& OutFields)
{
	OutFields.clear();
	// The smallest size that can pass is 65, one bar and 64 digits. Oversized text is turned away
	// before any hashing.
	if (Key.empty() || Text.size() > MaxTextLength || Text.size() < MacDigits + 1)
	{
		return false;
	}
	const size_t Last = Text.rfind('|');
	if (Last == std::string_view::npos || Text.size() - Last - 1 != MacDigits)
	{
		return false;
	}
	const std::string_view Body = Text.substr(0, Last);
	const std::string_view Mac = Text.substr(Last + 1);
	// The comparison takes constant time so that its duration does not reveal how many leading
	// digits were right. Uppercase digits are refused, which leaves one accepted spelling per MAC.
	if (!IsLowerHex(Mac) || !FHmacSha256::ConstantTimeEquals(Mac, FHmacSha256::ComputeHex(Key, Body)))
	{
		return false;
	}
	std::vector<std::string> Parts;
	size_t Start = 0;
	while (true)
	{
		const size_t Bar = Body.find('|', Start);
		// Empty pieces are kept: "a||b" splits into "a", "" and "b", and the field check below
		// then refuses the empty one.
		Parts.emplace_back(Body.substr(Start, Bar == std::string_view::npos ? std::string_view::npos : Bar - Start));
		if (Bar == std::string_view::npos)
		{
			break;
		}
		Start = Bar + 1;
	}
	// The extra part is the kind. Checking it keeps an ad proof from passing as a receipt, as both
	// have four fields and may share a key.
	if (Parts.size() != FieldCount + 1 || Parts[0] != Kind)
	{
		return false;
	}
	for (const std::string& Part : Parts)
	{
		if (!IsValidField(Part))
		{
			return false;
		}
	}
	OutFields.assign(Parts.begin() + 1, Parts.end());
	return true;
}

FString FStoreReceipt::Sign(std::string_view Key) const
{
	return FString(FSignedRecord::Sign(Kind,
		{std::string(TransactionID.View()), std::string(OfferID.View()), std::string(UserID.View()), std::to_string(PurchaseTicks)}, Key));
}

bool FStoreReceipt::Verify(std::string_view Text, std::string_view Key, FStoreReceipt& Out)
{
	std::vector<std::string> Fields;
	int64 Ticks = 0;
	// Out is filled only after every check has passed, so on failure the caller's record is
	// unchanged.
	if (!FSignedRecord::Verify(Text, Kind, 4, Key, Fields) || !ReadTicks(Fields[3], Ticks))
	{
		return false;
	}
	Out.TransactionID = FString(Fields[0]);
	Out.OfferID = FString(Fields[1]);
	Out.UserID = FString(Fields[2]);
	Out.PurchaseTicks = Ticks;
	return true;
}

FString FAdRewardProof::Sign(std::string_view Key) const
{
	return FString(FSignedRecord::Sign(Kind,
		{std::string(RewardID.View()), std::string(UserID.View()), std::string(AdUnitID.View()), std::to_string(RewardTicks)}, Key));
}

// Works as FStoreReceipt::Verify does, but here the user is the second field and not the third.
bool FAdRewardProof::Verify(std::string_view Text, std::string_view Key, FAdRewardProof& Out)
{
	std::vector<std::string> Fields;
	int64 Ticks = 0;
	if (!FSignedRecord::Verify(Text, Kind, 4, Key, Fields) || !ReadTicks(Fields[3], Ticks))
	{
		return false;
	}
	Out.RewardID = FString(Fields[0]);
	Out.UserID = FString(Fields[1]);
	Out.AdUnitID = FString(Fields[2]);
	Out.RewardTicks = Ticks;
	return true;
}
