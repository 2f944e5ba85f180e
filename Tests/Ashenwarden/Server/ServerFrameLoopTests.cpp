// The booted game against the loopback game server: a request sent through the game's online
// proxy is answered through the frames of the engine loop alone, paced to the wall clock as the
// program runs them. Nothing in the path ticks HTTP by hand or waits on the network.
#include <gtest/gtest.h>

#include <chrono>

#include "Support/QVGameTestHarness.h"
#include "Ashenwarden/Server/ProxyOnline.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Server/ServerNetSettings.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Ashenwarden/Server/ServerSettings.h"
#include "Support/LoopbackGameServer.h"

namespace
{
	class ServerFrameLoopTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Cipher.Key = TEXT("31415926535897932384626433832795");
			Cipher.IV = TEXT("2718281828459045");
			Server = std::make_unique<FLoopbackGameServer>(Cipher.Key.GetStd(), Cipher.IV.GetStd());
			ASSERT_TRUE(Server->IsListening());
			FServerNetSettings Net;
			Net.Cipher = Cipher;
			Net.GameServerTimeout = 5.f;
			Net.Server_Korea = FString(Server->GetUrl());
			FServerNetSettings::Set(Net);
			ResetServerChoice();
			// The game boots on the network proxy here (the shipped default is the offline one).
			GConfig->AddOverride(FString(), TEXT("Server"), TEXT("ServerProxy"), TEXT("Online"));
		}

		void TearDown() override
		{
			Harness.reset();
			Server.reset();
			FServerNetSettings::Set(FServerNetSettings());
			ResetServerChoice();
			GConfig->ClearOverrides();
		}

		static void ResetServerChoice()
		{
			ServerSettings::SelectServer = ESelectServer::None;
			ServerSettings::Locale_Server = 0;
			ServerSettings::Select_ServerIP.Empty();
		}

		FServerCipherKey Cipher;
		std::unique_ptr<FLoopbackGameServer> Server;
		std::unique_ptr<FQVGameTestHarness> Harness = std::make_unique<FQVGameTestHarness>();
	};
}

TEST_F(ServerFrameLoopTest, AnswerThroughTheOnlineProxyArrivesByFramesAlone)
{
	Harness->Settings.bRealTimePacing = true;
	// Boot, not BootGame: the game keeps its own online proxy.
	ASSERT_TRUE(Harness->Boot());
	UServerMgr* ServerMgr = UServerMgr::_Instance.Get();
	ASSERT_TRUE(ServerMgr);
	UProxyOnline* Online = Cast<UProxyOnline>(ServerMgr->GetServerProxy());
	ASSERT_TRUE(Online);
	ASSERT_TRUE(Online->IsStarted()) << *Online->GetStartError();

	FLoopbackGameServer::FAnswer Reply;
	Reply.SessionSeq = 7;
	Reply.Message = "{\"mail_list\": [], \"note\": \"by frames\"}";
	Server->PushAnswer(Reply);
	int32 Calls = 0;
	int32 Errors = -1;
	FString Note;
	FServerResponseHandler Handler;
	Handler.BindLambda([&](int32 InErrors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback)
		{
			++Calls;
			Errors = InErrors;
			Note = Payload ? Payload->GetStringField(TEXT("note")) : FString();
			Callback.ExecuteIfBound(InErrors, Payload);
		});
	ASSERT_TRUE(ServerMgr->SendRequest(EServerAction::GetMailList, [](FServerJsonWriter& Writer) { Writer.WriteValue(TEXT("member"), TEXT("x")); },
		Handler, FServerResponseDelegate()));

	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
	int32 Frames = 0;
	while (Calls == 0 && std::chrono::steady_clock::now() < Deadline)
	{
		Harness->RunFrames(1);
		++Frames;
	}
	ASSERT_EQ(Calls, 1) << "no answer after " << Frames << " frames";
	EXPECT_EQ(Errors, 0);
	EXPECT_EQ(Note, TEXT("by frames"));
	EXPECT_EQ(Online->SessionKey_, 7);
	EXPECT_EQ(Online->NetMsgQueue_.Num(), 0);
	bool bSent = false;
	for (const FLoopbackGameServer::FReceived& Received : Server->GetReceived())
	{
		bSent = bSent || (Received.bDecoded && Received.Action == EServerAction::GetMailList);
	}
	EXPECT_TRUE(bSent);
}
