// FSignedRecord: the text form in which the platform's services (the store, the ad mediation
// service) hand the game a record for its server to check: a kind, its fields and an HMAC-SHA256
// over both under a key the service shares with the game's server.
//
//     <kind>|<field>|<field>|...|<64 hex digits of the MAC of everything before the last '|'>
//
// A field is 1 to 128 characters of [A-Za-z0-9_.:-], so no field can carry the separator. A text
// is at most MaxTextLength bytes. Records, and the keys above all, are secrets of their holders:
// nothing here logs them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/CoreMinimal.h"

class FSignedRecord
{
public:
	static constexpr size_t MaxTextLength = 1024;
	static constexpr size_t MaxFieldLength = 128;

	// Whether a text can be a field.
	static bool IsValidField(std::string_view Field);
	// The signed text; empty when the kind or a field is not valid, or the key is empty.
	static std::string Sign(std::string_view Kind, const std::vector<std::string>& Fields, std::string_view Key);
	// The fields of a text of this kind with exactly FieldCount fields and a valid MAC under Key;
	// false (OutFields empty) for anything else, an empty key included.
	static bool Verify(std::string_view Text, std::string_view Kind, size_t FieldCount, std::string_view Key,
		std::vector<std::string>& OutFields);
};

// A store purchase as the store attests it.
struct FStoreReceipt
{
	static constexpr const char* Kind = "rcpt1";

	FString TransactionID;
	FString OfferID;
	FString UserID;
	// When the store charged it (FDateTime ticks, UTC).
	int64 PurchaseTicks = 0;

	FString Sign(std::string_view Key) const;
	// False for any text that is not a valid receipt under Key.
	static bool Verify(std::string_view Text, std::string_view Key, FStoreReceipt& Out);
};

// A completed rewarded ad as the ad mediation service attests it (its server-to-server callback).
struct FAdRewardProof
{
	static constexpr const char* Kind = "adrw1";

	FString RewardID;
	FString UserID;
	FString AdUnitID;
	// When the reward was earned (FDateTime ticks, UTC).
	int64 RewardTicks = 0;

	FString Sign(std::string_view Key) const;
	static bool Verify(std::string_view Text, std::string_view Key, FAdRewardProof& Out);
};
