// The frame loop drives HTTP itself: an answer arrives through FEngineLoop::Tick alone, and a
// shut-down loop leaves no request of its run behind.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <thread>

#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Http/HttpModule.h"
#include "Engine/Http/ScriptedHttpBackend.h"

namespace
{
	// What the completion handler saw. Calls is a count, not a flag, so that a request completed
	// twice is noticed; zero means it is still open.
	struct FCompletion
	{
		int32 Calls = 0;
		bool bConnected = false;
		EHttpRequestStatus::Type Status = EHttpRequestStatus::NotStarted;
		EHttpFailureReason Reason = EHttpFailureReason::None;
		int32 Code = 0;
		std::string Body;
		uint64 Frame = 0;
	};

	// Returns the request unsent; the caller starts it with ProcessRequest. The handler keeps a
	// reference to Out, so Out has to live until the request has completed.
	FHttpRequestRef MakeRequest(const FString& Url, FCompletion& Out)
	{
		FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
		Request->SetURL(Url);
		Request->SetTimeout(5.f);
		Request->OnProcessRequestComplete().BindLambda([&Out](FHttpRequestPtr Req, FHttpResponsePtr Resp, bool bConnected)
			{
				++Out.Calls;
				Out.bConnected = bConnected;
				Out.Status = Req->GetStatus();
				Out.Reason = Req->GetFailureReason();
				// Resp is null when the request ended without an answer; code 0 and an empty body
				// then stand for that.
				Out.Code = Resp ? Resp->GetResponseCode() : 0;
				Out.Body = Resp ? Resp->GetContentAsString().GetStd() : std::string();
				// A completion may arrive while no loop is registered; frame 0 marks it.
				Out.Frame = FEngineLoop::Get() ? FEngineLoop::Get()->GetFrameCounter() : 0;
			});
		return Request;
	}

	class EngineLoopHttpTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": []})"));
			ASSERT_TRUE(Harness.Boot());
		}

		// The HTTP module outlives the fixture, so a scripted backend left in place would serve
		// the next test.
		void TearDown() override { FHttpModule::Get().SetBackend(nullptr); }

		FEngineTestHarness Harness;
	};
}

TEST_F(EngineLoopHttpTest, LoopbackAnswerArrivesThroughTheFrameLoopAlone)
{
	httplib::Server Server;
	// One request per connection, so no server worker lingers on an idle connection when stop() is
	// called.
	Server.set_keep_alive_max_count(1);
	Server.Get("/hello", [](const httplib::Request&, httplib::Response& Res) { Res.set_content("hello there", "text/plain"); });
	// The system picks a free port, and binding before the thread starts makes the number known
	// here.
	const int Port = Server.bind_to_any_port("127.0.0.1");
	ASSERT_GT(Port, 0);
	std::thread Thread([&Server] { Server.listen_after_bind(); });
	// stop() before the accept loop runs would not stop it: wait for it (bounded).
	for (int Tries = 0; Tries < 2000 && !Server.is_running(); ++Tries)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}

	FHttpModule::Get().SetBackend(nullptr);
	FCompletion Done;
	FHttpRequestRef Request = MakeRequest(FString::Printf(TEXT("http://127.0.0.1:%d/hello"), Port), Done);
	ASSERT_TRUE(Request->ProcessRequest());
	// The number the next Tick will carry. A completion outside the loop's frames would record a
	// smaller one.
	const uint64 FirstFrame = Harness.Loop.GetFrameCounter() + 1;
	// Frames only, each a moment apart on the wall clock; bounded.
	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
	while (Done.Calls == 0 && std::chrono::steady_clock::now() < Deadline)
	{
		Harness.Loop.Tick(FEngineTestHarness::DefaultDelta);
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	// Stopped and joined ahead of the ASSERT below, which returns on failure: destroying a thread
	// that is still joinable ends the program.
	Server.stop();
	Thread.join();

	ASSERT_EQ(Done.Calls, 1);
	EXPECT_TRUE(Done.bConnected);
	EXPECT_EQ(Done.Code, 200);
	EXPECT_EQ(Done.Body, "hello there");
	EXPECT_GE(Done.Frame, FirstFrame) << "delivered inside a frame of the loop";
	EXPECT_EQ(FHttpModule::Get().GetNumPendingRequests(), 0);
}

TEST_F(EngineLoopHttpTest, ShutdownEndsTheRequestsOfItsRunAsCancelled)
{
	auto Owned = MakeUnique<FScriptedHttpBackend>();
	// The module takes over ownership on the next line; this plain pointer stays usable until the
	// backend is replaced, here in TearDown.
	FScriptedHttpBackend* Backend = Owned.get();
	FHttpModule::Get().SetBackend(MoveTemp(Owned));
	FCompletion Unanswered;
	FCompletion Answered;
	FHttpRequestRef Open = MakeRequest(TEXT("http://127.0.0.1:9/open"), Unanswered);
	FHttpRequestRef Late = MakeRequest(TEXT("http://127.0.0.1:9/late"), Answered);
	ASSERT_TRUE(Open->ProcessRequest());
	ASSERT_TRUE(Late->ProcessRequest());
	// Answered by the server, but the frame that would take the answer in never runs.
	ASSERT_TRUE(Backend->Respond(Late, 200, TEXT("too late")));

	Harness.Loop.Shutdown();
	EXPECT_EQ(FHttpModule::Get().GetNumPendingRequests(), 0);
	ASSERT_EQ(Unanswered.Calls, 1);
	EXPECT_EQ(Unanswered.Reason, EHttpFailureReason::Cancelled);
	EXPECT_FALSE(Unanswered.bConnected);
	ASSERT_EQ(Answered.Calls, 1);
	// An answer already handed to the backend doesn't count as delivered: Shutdown completes both
	// requests, each once, with the same reason.
	EXPECT_EQ(Answered.Reason, EHttpFailureReason::Cancelled) << "nobody of the run is left to read it";

	// The next run starts with nothing of the old one.
	ASSERT_TRUE(Harness.Boot());
	// A few frames give a leftover completion the chance to show up as a second call.
	Harness.RunFrames(3);
	EXPECT_EQ(Unanswered.Calls, 1);
	EXPECT_EQ(Answered.Calls, 1);
}
