// The offline server's player-versus-player enter over a practice ladder of one row: only rank 1
// has an opponent, so a new player's rank meets none and the enter ends with nothing written and
// no ticket taken; at rank 1 the opponent is written and a ticket taken. The suite loads its own
// tables, so the ladder it re-imports goes with them.
#include <gtest/gtest.h>

#include "Support/OfflineServerFixture.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/Table/TestOpponentPlayersTable.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	class OfflinePvpEnterTest : public FOfflineServerFixture
	{
	protected:
		void SetUp() override
		{
			if (!Tables)
			{
				GTEST_SKIP() << "no game content";
			}
			FOfflineServerFixture::SetUp();
			// The bound ladder, imported again with one row.
			UTestOpponentPlayersTable* Ladder = Tables->GetTableContainer().TestOpponentPlayersTable.Get();
			ASSERT_NE(Ladder, nullptr);
			TSharedPtr<FJsonObject> Row;
			ASSERT_TRUE(FJsonSerializer::DeserializeObject(FString(TEXT(R"({"nID": 7, "PlayerName": "Solo", "Level": 3, "HP": "100"})")), Row));
			Ladder->InitLoad();
			Ladder->LoadTableElement(&Row);
			Ladder->EndLoad();
			ASSERT_NO_FATAL_FAILURE(SignUp());
			Server->MutableRecord().PlayerInfo_.Money.SetMoney(EMoneyKind::TICKET_PVP, QVUnitCount(int64(2)));
		}
		int64 Tickets() const { return Server->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::TICKET_PVP).ToInt64Saturated(); }
	};
}

TEST_F(OfflinePvpEnterTest, ARankWithoutAnOpponentWritesNothingAndTakesNoTicket)
{
	struct FCase
	{
		int32 Rank;
		bool bOpponent;
	};
	// A new record's rank (100000000), 0 and 2 meet no row of a one-row ladder; rank 1 meets "Solo".
	for (const FCase Case : {FCase{100000000, false}, FCase{0, false}, FCase{2, false}, FCase{1, true}})
	{
		SCOPED_TRACE(Case.Rank);
		Server->MutableRecord().ContentInfo_.PVPRank2 = Case.Rank;
		const int64 Before = Tickets();
		const FOfflineServerResult Enter = Send(TEXT(R"({"action": 2700, "type": 5, "id": 300000, "content_setting": "1,0,0"})"));
		EXPECT_EQ(Enter.Code, 0) << *Enter.Answer;
		TSharedPtr<FJsonObject> Answer;
		ASSERT_TRUE(FJsonSerializer::DeserializeObject(Enter.Answer, Answer) && Answer) << *Enter.Answer;
		EXPECT_EQ(Answer->HasField(TEXT("opponent_player")), Case.bOpponent);
		EXPECT_EQ(Answer->HasField(TEXT("id")), Case.bOpponent);
		EXPECT_EQ(Answer->HasField(TEXT("left_money")), Case.bOpponent);
		EXPECT_EQ(Tickets(), Before - (Case.bOpponent ? 1 : 0));
		if (Case.bOpponent)
		{
			EXPECT_EQ(Answer->GetObjectField(TEXT("opponent_player"))->GetStringField(TEXT("player_name")), FString(TEXT("Solo")));
		}
		else
		{
			// No run was opened, so no victory of it can be claimed.
			EXPECT_NE(Send(TEXT(R"({"action": 2710, "type": 5, "id": 300000, "victory": 1})")).Code, 0);
		}
	}
}
