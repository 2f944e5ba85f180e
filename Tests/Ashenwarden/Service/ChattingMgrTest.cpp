// The chat manager on the booted game with the realtime-database stand-in: the send checks in
// their order, the channel rules, the received list, and the database's own rules for lines that
// skip the client's checks; a second simulated player writes through its own database client.
#include <gtest/gtest.h>

#include "Support/QVGameTestHarness.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Server/ServerSettings.h"
#include "Ashenwarden/Service/ChattingMgr.h"
#include "Engine/Platform/RealtimeDatabase.h"

namespace
{
	// The database ties the client named "second" to this id in SetUp, so a line signed with
	// another id, such as SecondUid + 1, is a forged one.
	constexpr int64 SecondUid = 4242;

	class ChattingMgrTest : public ::testing::Test
	{
	protected:
		FQVGameTestHarness Harness;
		UChattingMgr* Chat = nullptr;
		// Locale_Server is a static that outlives the test, so its value is taken before the boot
		// and put back in TearDown.
		uint8 SavedLocale = 0;

		void SetUp() override
		{
			FRealtimeDatabase::ResetForTests();
			SavedLocale = ServerSettings::Locale_Server;
			ASSERT_TRUE(Harness.BootGame());
			// Set after the boot, so this value has the last word. With locale 0 the lines go to
			// layer0 whatever name Chat_Connect is given, which is why tests can connect to
			// "anything" or "x" and still read the layer0 path.
			ServerSettings::Locale_Server = 0;
			Chat = UChattingMgr::_Instance.Get();
			ASSERT_NE(Chat, nullptr);
			FRealtimeDatabase::SetSignedInUid(TEXT("second"), SecondUid);
		}
		void TearDown() override
		{
			ServerSettings::Locale_Server = SavedLocale;
			FRealtimeDatabase::ResetForTests();
		}

		UQVGameInstance& Game() { return *Harness.GetQVGameInstance(); }
		// Moves the game clock without running a frame, so the chat's send gap can be tested apart
		// from what frames do.
		void Advance(double Seconds) { Game().ServerTime_ += FTimespan::FromSeconds(Seconds); }

		// A line written by the second player's own client.
		EDatabaseError WriteAsSecond(const FString& Path, int64 Uid, const FString& Text, int32 Rank = 5)
		{
			FDatabaseMap Record;
			Record.Add(TEXT("UID"), FDatabaseValue::FromInt(Uid));
			Record.Add(TEXT("NickName"), FDatabaseValue::FromString(TEXT("Mira")));
			Record.Add(TEXT("Ranking"), FDatabaseValue::FromInt(Rank));
			Record.Add(TEXT("message"), FDatabaseValue::FromString(Text));
			Record.Add(TEXT("timeStamp"), FDatabaseValue::FromInt(77));
			// Starts as an error, so a write whose answer has not come after the two frames below
			// is returned as Disconnected and cannot pass for an accepted one.
			EDatabaseError Result = EDatabaseError::Disconnected;
			FRealtimeDatabase::Root(TEXT("second"))->Child(Path)->PushChild()->UpdateChildren(Record, [&Result](EDatabaseError E) { Result = E; });
			Harness.RunFrames(2);
			return Result;
		}

		// Count is the number of repeats, not bytes: a three-byte Unit repeated 200 times gives
		// 600 bytes.
		static FString Repeat(const char* Unit, int32 Count)
		{
			std::string Text;
			for (int32 I = 0; I < Count; ++I)
			{
				Text += Unit;
			}
			return FString(MoveTemp(Text));
		}
	};
}

TEST_F(ChattingMgrTest, TextChecksCountUtf16UnitsAndAllowOnlyLettersMarksNumbersAndFourMarks)
{
	// An empty Refusal means the text passes. The limit is the same for one-byte and three-byte
	// characters: 200 pass and 201 fail, although the first is 200 bytes and the other 600.
	const struct
	{
		FString Text;
		const TCHAR* Refusal;
	} Cases[] = {
		{Repeat("a", 200), TEXT("")},
		{Repeat("a", 201), TEXT("ChatWarning_MessageLengthLimit")},
		// Three bytes each but one unit: 200 pass.
		{Repeat("\xea\xb0\x80", 200), TEXT("")},
		{Repeat("\xea\xb0\x80", 201), TEXT("ChatWarning_MessageLengthLimit")},
		{TEXT("Hello, world! Ready? 123."), TEXT("")},
		{TEXT("nai\xcc\x88ve \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"), TEXT("")},
		{TEXT("a~b"), TEXT("ChatWarning_SpecialCharacter")},
		{TEXT("<img id=\"Rank1\"/>"), TEXT("ChatWarning_SpecialCharacter")},
		{TEXT("gg \xf0\x9f\x98\x80"), TEXT("ChatWarning_SpecialCharacter")},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(Chat->CheckText(Case.Text), FString(Case.Refusal)) << Case.Text.GetStd();
	}
}

TEST_F(ChattingMgrTest, SendsPassTheChecksInOrderAndRefusalsKeepTheGap)
{
	// The ban is checked before anything else: the attempt leaves the refresh timer unset, while
	// the next one, unbanned but without a channel, starts it.
	Chat->BanFlag = 1;
	EXPECT_FALSE(Chat->Send_ChatMessage(TEXT("hello")));
	EXPECT_EQ(Chat->LastRefusal, TEXT("ChatWarning_Ban"));
	EXPECT_FALSE(Chat->MyRankRefreshTimer.IsValid()) << "a banned attempt does not start the refresh";
	Chat->BanFlag = 0;

	EXPECT_FALSE(Chat->Send_ChatMessage(TEXT("hello"))) << "no channel joined: not sent";
	EXPECT_EQ(Chat->LastRefusal, FString());
	EXPECT_TRUE(Chat->MyRankRefreshTimer.IsValid());
	Chat->Chat_Connect(TEXT("anything"));
	Harness.RunFrames(1);
	ASSERT_TRUE(Chat->IsConnect());

	EXPECT_FALSE(Chat->Send_ChatMessage(FString())) << "empty";
	EXPECT_TRUE(Chat->Send_ChatMessage(TEXT("hello"))) << "the earlier line that was not sent did not start the gap";
	Harness.RunFrames(70);
	Advance(5);
	// The text is one that passes the content check, so the refusal can come only from the gap.
	// Five more seconds on the clock end the gap, and the next line then gets as far as the
	// content check.
	EXPECT_FALSE(Chat->Send_ChatMessage(TEXT("again")));
	EXPECT_EQ(Chat->LastRefusal, TEXT("ChatWarning_ContinualSend"));
	Advance(5);
	EXPECT_FALSE(Chat->Send_ChatMessage(TEXT("a~b"))) << "the gap has passed; the text fails";
	EXPECT_EQ(Chat->LastRefusal, TEXT("ChatWarning_SpecialCharacter"));
	EXPECT_TRUE(Chat->Send_ChatMessage(TEXT("again"))) << "a refused line does not restart the gap";
	Harness.RunFrames(2);
	// The two stored lines are "hello" and the second "again"; the refused attempts wrote nothing.
	EXPECT_EQ(FRealtimeDatabase::GetChildren(TEXT("/ChatMain/layer0/ChatMessage")).Num(), 2);
}

TEST_F(ChattingMgrTest, TheFirstSendLongAfterStartAsksForTheRankAtOnce)
{
	Chat->Chat_Connect(FString());
	// No time has passed since the start, which puts this send inside the ten minutes.
	Game().GameStartTime_ = Game().ServerTime_;
	ASSERT_TRUE(Chat->Send_ChatMessage(TEXT("early")));
	EXPECT_EQ(Harness.GetProxy()->CountSent(EServerAction::MyRankingList), 0) << "within ten minutes: the hourly timer asks";

	// The manager above has already made its first send, so the late case needs a new one,
	// initialized and deinitialized by hand.
	UChattingMgr* Fresh = NewObject<UChattingMgr>(Harness.GetQVGameInstance());
	Fresh->OnPostInitialize();
	Fresh->Chat_Connect(FString());
	Game().GameStartTime_ = Game().ServerTime_ - FTimespan::FromMinutes(11);
	ASSERT_TRUE(Fresh->Send_ChatMessage(TEXT("late")));
	// The count was 0 after the early send on the same proxy, so this one request comes from the
	// late send.
	EXPECT_EQ(Harness.GetProxy()->CountSent(EServerAction::MyRankingList), 1);
	Fresh->Deinitialize();
}

TEST_F(ChattingMgrTest, ChannelsAreOneSegmentAndOnlyTheLiveServerUsesTheRecordsChannel)
{
	// A null Path means the channel must be refused. With locale 2 the name becomes one path
	// segment, "ch7" giving /ChatMain/ch7/ChatMessage, and an empty name leaves the segment out.
	// Names with a slash, dots or # are refused, so a channel cannot lead out of /ChatMain.
	const struct
	{
		uint8 Locale;
		const TCHAR* Channel;
		const TCHAR* Path;
	} Cases[] = {
		{0, TEXT("ch7"), TEXT("/ChatMain/layer0/ChatMessage")},
		{2, TEXT("world_channel_of_the_first_season_for_every_region_and_every_server_1"),
			TEXT("/ChatMain/world_channel_of_the_first_season_for_every_region_and_every_server_1/ChatMessage")},
		{2, TEXT("ch7"), TEXT("/ChatMain/ch7/ChatMessage")},
		{2, TEXT(""), TEXT("/ChatMain/ChatMessage")},
		{2, TEXT("../Admin"), nullptr},
		{2, TEXT("a/b"), nullptr},
		{2, TEXT(".."), nullptr},
		{2, TEXT("x#y"), nullptr},
	};
	for (const auto& Case : Cases)
	{
		ServerSettings::Locale_Server = Case.Locale;
		// A new manager for each case keeps the connection of one case from being taken for the
		// result of the next.
		UChattingMgr* Fresh = NewObject<UChattingMgr>(Harness.GetQVGameInstance());
		Fresh->OnPostInitialize();
		Fresh->Chat_Connect(Case.Channel);
		const UChatObject_Firebase* Back = Cast<UChatObject_Firebase>(Fresh->ChatObject.Get());
		ASSERT_NE(Back, nullptr);
		EXPECT_EQ(Fresh->IsConnect(), Case.Path != nullptr) << Case.Channel;
		if (Case.Path)
		{
			EXPECT_EQ(Back->DatabaseQuery->GetPath(), FString(Case.Path)) << Case.Channel;
		}
		Fresh->Deinitialize();
	}
	// The locale is still 2 from the last case and "ch7" was accepted above, so the missing
	// database is what stops this connection.
	FRealtimeDatabase::SetAvailable(false);
	Chat->Chat_Connect(TEXT("ch7"));
	EXPECT_FALSE(Chat->IsConnect()) << "no database: not connected, tried again later";
}

TEST_F(ChattingMgrTest, ConnectReceivesTheLastTwentyOldestFirstThenNewLinesAndKeepsFifty)
{
	const FString Path = TEXT("/ChatMain/layer0/ChatMessage");
	for (int32 I = 0; I < 25; ++I)
	{
		FDatabaseMap Record;
		Record.Add(TEXT("message"), FDatabaseValue::FromString(FString::Printf(TEXT("old %d"), I)));
		// Goes past the database's rules: these records carry no UID and are written with no wait
		// between them, which the rules tested further down would not let through.
		FRealtimeDatabase::WriteUnchecked(Path, Record);
	}
	TArray<FString> Heard;
	Chat->OnChatMessage.AddLambda([&Heard](const FChattingMsg& Line) { Heard.Add(Line.Message); });
	Chat->Chat_Connect(TEXT("x"));
	EXPECT_TRUE(Heard.IsEmpty()) << "delivered on the game thread's queue, not inside the call";
	Harness.RunFrames(2);
	ASSERT_EQ(Heard.Num(), 20);
	EXPECT_EQ(Heard[0], TEXT("old 5"));
	EXPECT_EQ(Heard.Last(), TEXT("old 24"));

	ASSERT_EQ(WriteAsSecond(Path, SecondUid, TEXT("hi there"), 2), EDatabaseError::None);
	EXPECT_EQ(Chat->LastMessage.Message, TEXT("hi there"));
	EXPECT_EQ(Chat->LastMessage.NickName, TEXT("Mira"));
	EXPECT_EQ(Chat->LastMessage.Ranking, 2);
	EXPECT_EQ(Chat->LastMessage.ReceiveTime, 77);

	for (int32 I = 0; I < 30; ++I)
	{
		FDatabaseMap Record;
		Record.Add(TEXT("message"), FDatabaseValue::FromString(FString::Printf(TEXT("new %d"), I)));
		FRealtimeDatabase::WriteUnchecked(Path, Record);
	}
	Harness.RunFrames(2);
	// Twenty old lines, the one from Mira and thirty new ones make 51, one more than the list
	// holds, so "old 5" is gone.
	ASSERT_EQ(Chat->MessageList.Num(), 50);
	EXPECT_EQ(Chat->MessageList[0].Message, TEXT("old 6")) << "the 51st line dropped the oldest";
	// A record without its keys gives an empty line.
	FRealtimeDatabase::WriteUnchecked(Path, FDatabaseMap());
	Harness.RunFrames(2);
	EXPECT_EQ(Chat->LastMessage.Message, FString());
	EXPECT_EQ(Chat->LastMessage.Ranking, 0);
}

TEST_F(ChattingMgrTest, TheDatabaseRefusesLinesThatSkipTheClientsRules)
{
	const FString Path = TEXT("/ChatMain/layer0/ChatMessage");
	EXPECT_EQ(WriteAsSecond(Path, SecondUid + 1, TEXT("as someone else")), EDatabaseError::PermissionDenied);
	EXPECT_EQ(WriteAsSecond(Path, SecondUid, Repeat("a", 201)), EDatabaseError::PermissionDenied);
	EXPECT_EQ(WriteAsSecond(Path, SecondUid, TEXT("")), EDatabaseError::PermissionDenied);
	// Accepted straight after three refused writes, so a refused line does not count towards the
	// limit of one line a second.
	EXPECT_EQ(WriteAsSecond(Path, SecondUid, TEXT("fine")), EDatabaseError::None);
	EXPECT_EQ(WriteAsSecond(Path, SecondUid, TEXT("too soon")), EDatabaseError::PermissionDenied) << "one line a second";
	EXPECT_EQ(FRealtimeDatabase::GetChildren(Path).Num(), 1);

	// The player's own line carries the record's id, name, rank and the game clock.
	Chat->Chat_Connect(FString());
	Harness.RunFrames(70);
	// Read before the send, since the frames that follow may move the clock and the record must
	// hold the time of sending.
	const int64 SentAt = Game().ServerTime_.GetTicks();
	ASSERT_TRUE(Chat->Send_ChatMessage(TEXT("mine")));
	Harness.RunFrames(2);
	const TArray<FDataSnapshot> Lines = FRealtimeDatabase::GetChildren(Path);
	ASSERT_EQ(Lines.Num(), 2);
	// A reference into Lines, which must stay in scope and unchanged while Mine is read.
	const FDatabaseMap& Mine = Lines.Last().Value;
	EXPECT_EQ(Mine.FindRef(TEXT("UID")).AsInt64(), UClientDataManager::GetGameData()->PlayerInfo_.UserID);
	EXPECT_EQ(Mine.FindRef(TEXT("message")).AsString(), TEXT("mine"));
	EXPECT_EQ(Mine.FindRef(TEXT("timeStamp")).AsInt64(), SentAt);
	EXPECT_TRUE(Lines[0].Key < Lines[1].Key) << "keys sort in the order they were made";
}
