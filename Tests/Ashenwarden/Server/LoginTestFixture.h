// The server code with the login's neighbours: the scripted loopback game server behind the online
// proxy, the login manager over the headless platform sign-in (its secure store in the test's own
// folder), and helpers to sign the guest in and read what the server received.
#pragma once

#include <nlohmann/json.hpp>

#include "ServerTestFixture.h"
#include "Support/LoopbackGameServer.h"
#include "Ashenwarden/Service/LoginManager.h"
#include "Engine/Platform/PlatformAuth.h"

class FLoginTestBase : public FServerTestBase
{
protected:
	void SetUp() override
	{
		FServerTestBase::SetUp();
		FPlatformAuth::Get().ResetForTests();
		Server = std::make_unique<FLoopbackGameServer>(Cipher.Key.GetStd(), Cipher.IV.GetStd());
		ASSERT_TRUE(Server->IsListening());
		Online = StartOnline(FString(Server->GetUrl()));
		ASSERT_TRUE(Online && Online->IsStarted());
		Login = NewObject<ULoginManager>(nullptr);
		Login->Initialize(Collection);
	}

	void TearDown() override
	{
		FServerTestBase::TearDown();
		if (Login)
		{
			Login->Deinitialize();
			Login->MarkAsGarbage();
		}
		Server.reset();
		FPlatformAuth::Get().ResetForTests();
		FObjectSystem::CollectGarbage();
	}

	// Signs the device's guest in and waits for the answer.
	void SignInGuest()
	{
		bool bDone = false;
		Login->OnLoginComplete.BindLambda([&bDone](bool bSuccess) { bDone = true; EXPECT_TRUE(bSuccess); });
		Login->Login(ELoginType::Guest, FString());
		ASSERT_TRUE(PumpUntil([&] { return bDone; }));
		ASSERT_TRUE(Login->IsSign());
	}

	// Runs frames until the server has received Count requests and their answers were handled.
	bool WaitForRequests(size_t Count)
	{
		return PumpUntil([&] { return Server->GetNumReceived() >= Count && Proxy()->NetMsgQueue_.Num() == 0; });
	}

	// The members of a received body after "action", with their JSON kinds ("s" string, "n" number).
	static std::vector<std::string> Members(const FLoopbackGameServer::FReceived& Received)
	{
		std::vector<std::string> Out;
		for (const auto& Item : Received.Parsed.items())
		{
			Out.push_back(Item.key() + (Item.value().is_string() ? ":s" : Item.value().is_number() ? ":n" : ":?"));
		}
		return Out;
	}

	static FLoopbackGameServer::FAnswer Answer(int Errors, const std::string& Message = "{}")
	{
		FLoopbackGameServer::FAnswer Reply;
		Reply.Errors = Errors;
		Reply.Message = Message;
		return Reply;
	}

	std::unique_ptr<FLoopbackGameServer> Server;
	UProxyOnline* Online = nullptr;
	ULoginManager* Login = nullptr;
};
