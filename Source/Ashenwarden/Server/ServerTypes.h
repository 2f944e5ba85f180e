// Names shared by everything that talks to the game server: the action numbers, the transport
// outcome, and the delegates through which answers reach the request builders and their callers.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Object/Enum.h"

class FJsonObject;

// How one request ended on the transport.
AW_ENUM(ENetErrorCode, uint8,
	// An answer arrived, deciphered and parsed.
	Success = 0,
	// The request failed or no answer came back.
	DontKnow = 1,
	// The answer does not decipher or parse.
	DecodeFail = 2,
	// No answer within the request's time-out.
	TimeOut = 3,
	// No connection could be made.
	ConnectionTimeOut = 4)

// The caller's callback of a request: (result, payload). The result is 0 or the server's error
// code; the payload the answer's "message" object (null when there is none).
DECLARE_DELEGATE_TwoParams(FServerResponseDelegate, int32, const TSharedPtr<FJsonObject>&);

// The answer handler of one action (a resp_ operation of the server manager): (server error code,
// payload, caller's callback).
DECLARE_DELEGATE_ThreeParams(FServerResponseHandler, int32, const TSharedPtr<FJsonObject>&, FServerResponseDelegate);

// The numbers of the server's actions (the "action" member of every request).
namespace EServerAction
{
	enum : int32
	{
		CreateAccount = 1000,
		Login = 1010,
		Link_Account = 1020,
		Leave_Account_Native = 1030,
		Register_Coupon = 1040,
		GetIOSJWT = 1060,
		RefreshPlayerData = 1100,
		IdleSync = 2000,
		ResetStat = 2020,
		LevelUpArtifact = 2100,
		LevelUpAllArtifact = 2110,
		MergeTreasure = 2120,
		SellArtifact = 2140,
		Summon = 2300,
		SummonGetBonusItem = 2310,
		OpenRewardBox = 2320,
		PurchaseProduct = 2600,
		TakeAll_ADProduct = 2602,
		DungeonEnter = 2700,
		DungeonLeave = 2710,
		DungeonSweep = 2720,
		GetEventInfoDetail = 2800,
		Open_EventBox = 2810,
		GetMailList = 4000,
		Recv_Mail = 4010,
		RankingList = 5000,
		Ranking_Reward_Confirm = 5010,
		MyRankingList = 5020,
		GetOtherPlayerInfo = 5030,
		RefreshPlayerInfo = 5040,
		CheatResetDay = 10000,
		CheatFullSet = 10010,
		CopyCharacter = 10020,
		UserFeedBack = 20000,
	};

	// The developer requests; sent only when the developer setting allows them.
	inline bool IsDeveloperAction(int32 Action) { return Action >= CheatResetDay && Action <= CopyCharacter; }
	// The operation name of an action ("GetMailList"), or "" for an unknown number.
	const TCHAR* GetName(int32 Action);
}

// What one copy of an artifact at its top level sells for (2140), in sapphires: the server pays it
// and the artifact row shows it. The artifact summons of the content cost more than this a copy, so
// that summoning copies to sell them never pays.
constexpr int64 ArtifactCopySalePrice = 500;

// Server error codes that the client treats specially.
namespace EServerErrorCode
{
	enum : int32
	{
		Success = 0,
		SilentDeliver701 = 701,
		SilentDeliver1000 = 1000,
		// An idle sync the server wants followed by a full refresh.
		RefreshRequired = 1005,
		// Read like success at login and refresh.
		LoginAlreadyDone = 1010,
		DuplicateAccess = 7001,
		// At login: the account has no nickname yet.
		NoNickName = 7004,
		// A purchase without a valid store receipt, or an ad-paid request without a valid ad proof:
		// nothing changed; the caller decides (no box, no resend).
		ProofRefused = 7101,
		// An ad summon inside its cool-down: nothing changed.
		AdSummonCoolDown = 7102,
	};
}
