// Fuzzes the server core's checks of store receipts and ad proofs: any bytes, taken as they come or
// as one altered byte of a genuine receipt or proof, carried by a real-money confirmation, an
// ad-paid purchase, the ad bonus or an ad summon of a logged-in player. Nothing the input makes is
// valid: every request is refused, the record stays as it was and nothing is written. The readers
// themselves refuse the text too, and the update check reads it as a version text without harm.
// The same bytes (or one altered byte of a genuine one) as a Sign in with Apple client secret are
// refused, and as the form of Apple's token or revocation endpoint never get a 200.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Service/SDKManager.h"
#include "Engine/Platform/AppleAuthEndpoints.h"
#include "Engine/Platform/AppleClientSecret.h"
#include "Engine/Platform/SignedRecord.h"

namespace
{
	using AwFuzz::Check;

	const FDateTime Now = AwFuzz::FuzzNow;
	const FPurchaseVerifyKeys Keys{"fuzz-store-key", "fuzz-ad-key"};
	const std::string AppleKey = "fuzz-apple-key";
	const std::string AppleClient = "com.ashenwarden.fuzz";

	struct FWorld : AwFuzz::FServerWorld
	{
		TSharedPtr<FOfflineMemoryStore> Store;
		TUniquePtr<FOfflineServer> Server;
		std::string Receipt;
		std::string Proof;
		std::string ClientSecret;
		TUniquePtr<FAppleAuthEndpoints> Apple;
	};

	FWorld* GWorld = nullptr;

	// Every byte as a JSON string character (bytes outside printable ASCII as \u00XX).
	std::string JsonText(const std::string& Bytes)
	{
		static constexpr char Hex[] = "0123456789abcdef";
		std::string Out = "\"";
		for (const unsigned char C : Bytes)
		{
			if (C >= 0x20 && C < 0x7f && C != '"' && C != '\\')
			{
				Out += char(C);
			}
			else
			{
				Out += "\\u00";
				Out += Hex[C >> 4];
				Out += Hex[C & 0xF];
			}
		}
		return Out + "\"";
	}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	GWorld = new FWorld();
	GWorld->Start();
	GWorld->Store = MakeShared<FOfflineMemoryStore>();
	FOfflineServerOptions Options;
	Options.Store = GWorld->Store;
	Options.StartTime = Now;
	Options.VerifyKeys = Keys;
	GWorld->Server = MakeUnique<FOfflineServer>(Options);
	Check(GWorld->Server->Handle(TEXT("{\"action\": 1000, \"UserKey\": \"fuzz_player\", \"NickName\": \"Fuzz\"}")).Code == 0);
	Check(GWorld->Server->Handle(TEXT("{\"action\": 1010, \"UserKey\": \"fuzz_player\"}")).Code == 0);
	// An ad ticket, so that the ad summon reaches its proof check.
	GWorld->Server->MutableRecord().PlayerInfo_.Money.SetMoney(EMoneyKind::AD_SUMMON_WEAPON, QVUnitCount(int64(5)));

	FStoreReceipt Receipt;
	Receipt.TransactionID = TEXT("tx-fuzz");
	Receipt.OfferID = TEXT("com.ashenwarden.sapphire100");
	Receipt.UserID = TEXT("fuzz_player");
	Receipt.PurchaseTicks = Now.GetTicks();
	GWorld->Receipt = std::string(Receipt.Sign(Keys.StoreKey).View());
	FAdRewardProof Proof;
	Proof.RewardID = TEXT("rw-fuzz");
	Proof.UserID = TEXT("fuzz_player");
	Proof.AdUnitID = TEXT("0123456789abcdef");
	Proof.RewardTicks = Now.GetTicks();
	GWorld->Proof = std::string(Proof.Sign(Keys.AdKey).View());
	FAppleClientSecretClaims Claims;
	Claims.TeamID = "TEAM";
	Claims.ClientID = AppleClient;
	Claims.IssuedAt = AppleClientSecret::UnixSecondsFromTicks(Now.GetTicks());
	Claims.ExpiresAt = Claims.IssuedAt + 3600;
	GWorld->ClientSecret = AppleClientSecret::Make(Claims, AppleKey);
	GWorld->Apple = MakeUnique<FAppleAuthEndpoints>(FAppleAuthEndpoints::FOptions{AppleKey, AppleClient});
	Check(!GWorld->Receipt.empty() && !GWorld->Proof.empty() && !GWorld->ClientSecret.empty());
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Bytes, size_t Size)
{
	if (Size < 1)
	{
		return 0;
	}
	FWorld& World = *GWorld;
	const uint8_t Mode = Bytes[0];
	std::string Text(reinterpret_cast<const char*>(Bytes + 1), Size - 1);
	const bool bReceiptRequest = (Mode & 3) == 0;
	if ((Mode & 4) != 0 && Text.size() >= 2)
	{
		// One byte of a genuine record changed (never to itself).
		std::string Genuine = (Mode & 8) != 0 ? World.ClientSecret : bReceiptRequest ? World.Receipt : World.Proof;
		const size_t At = size_t(uint8_t(Text[0])) * 7 % Genuine.size();
		const char Flip = Text[1] == 0 ? char(1) : Text[1];
		Genuine[At] = char(Genuine[At] ^ Flip);
		Text = Genuine;
	}

	FStoreReceipt Receipt;
	FAdRewardProof Proof;
	Check(!FStoreReceipt::Verify(Text, Keys.StoreKey, Receipt));
	Check(!FAdRewardProof::Verify(Text, Keys.AdKey, Proof));
	Check(!World.Server->IsAcceptableAdProof(FString(Text)));
	USDKManager::NeedsUpdate(FString(Text), USDKManager::ClientVersion);
	Check(!AppleClientSecret::Verify(Text, AppleKey, AppleClient, AppleClientSecret::UnixSecondsFromTicks(Now.GetTicks())));
	Check(World.Apple->AnswerToken(Text).Status == 400);
	Check(World.Apple->AnswerRevoke(Text).Status == 400);

	std::string Request;
	switch (Mode & 3)
	{
	case 0: Request = "{\"action\": 2620, \"ProductID\": 20301, \"OrderID\": \"ord-1\", \"Receipt\": " + JsonText(Text) + "}"; break;
	case 1: Request = "{\"action\": 2600, \"order_id\": 20101, \"date_kind\": 1, \"count\": 1, \"AdProof\": " + JsonText(Text) + "}"; break;
	case 2: Request = "{\"action\": 3100, \"B\": 1, \"AdProof\": " + JsonText(Text) + "}"; break;
	default: Request = "{\"action\": 2300, \"kind\": \"1\", \"summon_kind\": \"4\", \"AdProof\": " + JsonText(Text) + "}"; break;
	}
	const int32 WritesBefore = World.Store->GetWriteCount();
	const FGameData RecordBefore = World.Server->GetRecord();
	const int32 TakenBefore = World.Server->NumTakenAdRewards();
	const FOfflineServerResult Result = World.Server->Handle(FString(Request));
	Check(Result.Code != EOfflineResult::Success);
	Check(AwFuzz::IsRefusalAnswer(Result.Answer));
	Check(World.Store->GetWriteCount() == WritesBefore);
	Check(World.Server->GetRecord() == RecordBefore);
	Check(World.Server->NumTakenAdRewards() == TakenBefore);
	return 0;
}
