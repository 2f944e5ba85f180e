#include <gtest/gtest.h>

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "Support/ClosedPort.h"
#include "Engine/Http/HttpModule.h"
#include "Engine/Http/ScriptedHttpBackend.h"

namespace
{
	using FClock = std::chrono::steady_clock;

	// Runs frames (HTTP phase only) until Done() or the deadline; never loops without bound.
	template <typename Pred>
	bool PumpUntil(Pred Done, double MaxSeconds = 5.0)
	{
		const auto Deadline = FClock::now() + std::chrono::duration<double>(MaxSeconds);
		while (!Done())
		{
			if (FClock::now() > Deadline)
			{
				return false;
			}
			FHttpModule::Get().WaitForActivity(10);
			FHttpModule::Get().Tick(0.f);
		}
		return true;
	}

	struct FResult
	{
		int32 Calls = 0;
		bool bConnected = false;
		FHttpRequestPtr Request;
		FHttpResponsePtr Response;
	};

	void BindResult(const FHttpRequestRef& Request, FResult& Result)
	{
		Request->OnProcessRequestComplete().BindLambda(
			[&Result](FHttpRequestPtr Req, FHttpResponsePtr Resp, bool bConnected)
			{
				Result.Calls++;
				Result.Request = Req;
				Result.Response = Resp;
				Result.bConnected = bConnected;
			});
	}

	// A loopback HTTP server on 127.0.0.1 with a port of the system's choice.
	class FLoopbackServer
	{
	public:
		FLoopbackServer()
		{
			Server.set_keep_alive_max_count(1);
			Server.Get("/hello", [](const httplib::Request&, httplib::Response& Res)
				{
					Res.set_header("X-Test", "yes");
					Res.set_content("hello there", "text/plain; charset=utf-8");
				});
			Server.Post("/echo", [this](const httplib::Request& Req, httplib::Response& Res)
				{
					{
						std::lock_guard<std::mutex> Lock(Mutex);
						Bodies.push_back(Req.body);
						LastContentType = Req.get_header_value("Content-Type");
						LastUserAgent = Req.get_header_value("User-Agent");
						LastMethod = Req.method;
					}
					Res.set_content(Req.body, "application/octet-stream");
				});
			Server.Put("/echo", [this](const httplib::Request& Req, httplib::Response& Res)
				{
					std::lock_guard<std::mutex> Lock(Mutex);
					LastMethod = Req.method;
					Res.set_content(Req.body, "text/plain");
				});
			Server.Post("/fail", [](const httplib::Request&, httplib::Response& Res)
				{
					Res.status = 500;
					Res.set_content("{\"still\":\"a body\"}", "application/json");
				});
			Server.Get(R"(/slow/(\d+))", [](const httplib::Request& Req, httplib::Response& Res)
				{
					const int Millis = std::min(std::stoi(Req.matches[1]), 2000);
					std::this_thread::sleep_for(std::chrono::milliseconds(Millis));
					Res.set_content("late", "text/plain");
				});
			Port = Server.bind_to_any_port("127.0.0.1");
			Thread = std::thread([this] { Server.listen_after_bind(); });
			// stop() before the accept loop runs would not stop it: wait for it (bounded).
			for (int i = 0; i < 2000 && !Server.is_running(); ++i)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds(1));
			}
		}

		~FLoopbackServer()
		{
			Server.stop();
			Thread.join();
		}

		FString Url(const char* Path) const { return FString::Printf(TEXT("http://127.0.0.1:%d%s"), Port, Path); }

		httplib::Server Server;
		int Port = 0;
		std::thread Thread;
		std::mutex Mutex;
		std::vector<std::string> Bodies;
		std::string LastContentType;
		std::string LastUserAgent;
		std::string LastMethod;
	};

	// A server that accepts one connection, reads what comes, and closes it without answering.
	class FDroppingServer
	{
	public:
		FDroppingServer()
		{
			Listener = socket(AF_INET, SOCK_STREAM, 0);
			sockaddr_in Addr{};
			Addr.sin_family = AF_INET;
			Addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
			Addr.sin_port = 0;
			bind(Listener, reinterpret_cast<sockaddr*>(&Addr), sizeof(Addr));
			listen(Listener, 4);
			socklen_t Len = sizeof(Addr);
			getsockname(Listener, reinterpret_cast<sockaddr*>(&Addr), &Len);
			Port = ntohs(Addr.sin_port);
			Thread = std::thread([this]
				{
					pollfd Fd{Listener, POLLIN, 0};
					if (poll(&Fd, 1, 3000) > 0)
					{
						const int Conn = accept(Listener, nullptr, nullptr);
						if (Conn >= 0)
						{
							char Buffer[4096];
							pollfd CFd{Conn, POLLIN, 0};
							if (poll(&CFd, 1, 1000) > 0)
							{
								(void)!read(Conn, Buffer, sizeof(Buffer));
							}
							close(Conn);
						}
					}
				});
		}

		~FDroppingServer()
		{
			Thread.join();
			close(Listener);
		}

		int Listener = -1;
		int Port = 0;
		std::thread Thread;
	};

	class HttpCurlTest : public ::testing::Test
	{
	protected:
		void SetUp() override { FHttpModule::Get().SetBackend(nullptr); }
		void TearDown() override
		{
			FHttpModule::Get().CancelAll();
			FHttpModule::Get().Tick(0.f);
		}
	};
}

TEST_F(HttpCurlTest, GetDeliversBodyHeadersAndStatusOnlyFromTick)
{
	FLoopbackServer Server;
	FResult Result;
	FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
	Request->SetURL(Server.Url("/hello"));
	Request->SetVerb(TEXT("GET"));
	BindResult(Request, Result);
	ASSERT_TRUE(Request->ProcessRequest());
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Processing);
	EXPECT_FALSE(Request->ProcessRequest()) << "a request under way cannot start twice";

	// Without ticks nothing is delivered, however long the transfer takes.
	std::this_thread::sleep_for(std::chrono::milliseconds(50));
	EXPECT_EQ(Result.Calls, 0);

	ASSERT_TRUE(PumpUntil([&] { return Result.Calls > 0; }));
	EXPECT_EQ(Result.Calls, 1);
	EXPECT_TRUE(Result.bConnected);
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Succeeded);
	ASSERT_TRUE(Result.Response);
	EXPECT_EQ(Result.Response->GetResponseCode(), 200);
	EXPECT_EQ(Result.Response->GetContentAsString().GetStd(), "hello there");
	EXPECT_EQ(Result.Response->GetContentType().GetStd(), "text/plain; charset=utf-8");
	EXPECT_EQ(Result.Response->GetHeader(TEXT("x-test")).GetStd(), "yes");
	EXPECT_GE(Request->GetElapsedTime(), 0.f);
	EXPECT_EQ(FHttpModule::Get().GetNumPendingRequests(), 0);
}

TEST_F(HttpCurlTest, PostSendsHeadersAndBodyAndResendSendsTheSameAgain)
{
	FLoopbackServer Server;
	FResult Result;
	FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
	Request->SetURL(Server.Url("/echo"));
	Request->SetVerb(TEXT("POST"));
	Request->SetHeader(TEXT("User-Agent"), TEXT("X-UnrealEngine-Agent"));
	Request->SetHeader(TEXT("Content-Type"), TEXT("application/x-www-form-urlencoded; charset=UTF-8"));
	// A body above 1 KB: no "Expect: 100-continue" pause.
	FString Body = TEXT("Msg=");
	for (int32 i = 0; i < 300; ++i)
	{
		Body += TEXT("abcd");
	}
	Body += TEXT("&seq=3&sendTime=2024.01.02-03.04.05");
	Request->SetContentAsString(Body);
	BindResult(Request, Result);
	ASSERT_TRUE(Request->ProcessRequest());
	ASSERT_TRUE(PumpUntil([&] { return Result.Calls == 1; }));
	ASSERT_TRUE(Result.Response);
	EXPECT_EQ(Result.Response->GetContentAsString().GetStd(), Body.GetStd());

	// Start the finished request again: the same body goes out once more.
	ASSERT_TRUE(Request->ProcessRequest());
	ASSERT_TRUE(PumpUntil([&] { return Result.Calls == 2; }));
	std::lock_guard<std::mutex> Lock(Server.Mutex);
	ASSERT_EQ(Server.Bodies.size(), 2u);
	EXPECT_EQ(Server.Bodies[0], Body.GetStd());
	EXPECT_EQ(Server.Bodies[1], Body.GetStd());
	EXPECT_EQ(Server.LastMethod, "POST");
	EXPECT_EQ(Server.LastUserAgent, "X-UnrealEngine-Agent");
	EXPECT_EQ(Server.LastContentType, "application/x-www-form-urlencoded; charset=UTF-8");
}

TEST_F(HttpCurlTest, ServerErrorStatusIsStillAnAnswer)
{
	FLoopbackServer Server;
	FResult Result;
	FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
	Request->SetURL(Server.Url("/fail"));
	Request->SetVerb(TEXT("POST"));
	Request->SetContentAsString(TEXT("x=1"));
	BindResult(Request, Result);
	ASSERT_TRUE(Request->ProcessRequest());
	ASSERT_TRUE(PumpUntil([&] { return Result.Calls == 1; }));
	EXPECT_TRUE(Result.bConnected);
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Succeeded);
	ASSERT_TRUE(Result.Response);
	EXPECT_EQ(Result.Response->GetResponseCode(), 500);
	EXPECT_EQ(Result.Response->GetContentAsString().GetStd(), "{\"still\":\"a body\"}");
}

TEST_F(HttpCurlTest, OtherVerbsGoOutAsGiven)
{
	FLoopbackServer Server;
	FResult Result;
	FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
	Request->SetURL(Server.Url("/echo"));
	Request->SetVerb(TEXT("put"));
	Request->SetContentAsString(TEXT("payload"));
	BindResult(Request, Result);
	ASSERT_TRUE(Request->ProcessRequest());
	ASSERT_TRUE(PumpUntil([&] { return Result.Calls == 1; }));
	ASSERT_TRUE(Result.Response);
	EXPECT_EQ(Result.Response->GetContentAsString().GetStd(), "payload");
	std::lock_guard<std::mutex> Lock(Server.Mutex);
	EXPECT_EQ(Server.LastMethod, "PUT");
}

TEST_F(HttpCurlTest, RefusedConnectionIsAConnectionError)
{
	FResult Result;
	FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
	Request->SetURL(FString::Printf(TEXT("http://127.0.0.1:%d/Main.php"), AwTest::FindClosedPort()));
	Request->SetVerb(TEXT("POST"));
	Request->SetTimeout(5.f);
	BindResult(Request, Result);
	ASSERT_TRUE(Request->ProcessRequest());
	ASSERT_TRUE(PumpUntil([&] { return Result.Calls == 1; }));
	EXPECT_FALSE(Result.bConnected);
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Failed_ConnectionError);
	EXPECT_EQ(Request->GetFailureReason(), EHttpFailureReason::ConnectionError);
	EXPECT_FALSE(Result.Response);
	EXPECT_LT(Request->GetElapsedTime(), 5.f);
}

TEST_F(HttpCurlTest, DroppedConnectionFails)
{
	FDroppingServer Server;
	FResult Result;
	FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
	Request->SetURL(FString::Printf(TEXT("http://127.0.0.1:%d/Main.php"), Server.Port));
	Request->SetVerb(TEXT("POST"));
	Request->SetContentAsString(TEXT("Msg=x"));
	Request->SetTimeout(5.f);
	BindResult(Request, Result);
	ASSERT_TRUE(Request->ProcessRequest());
	ASSERT_TRUE(PumpUntil([&] { return Result.Calls == 1; }));
	EXPECT_FALSE(Result.bConnected);
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Failed);
	EXPECT_EQ(Request->GetFailureReason(), EHttpFailureReason::Other);
	EXPECT_FALSE(Result.Response);
}

TEST_F(HttpCurlTest, EachRequestKeepsItsOwnTimeout)
{
	FLoopbackServer Server;
	FResult Short;
	FResult Long;
	FHttpRequestRef ShortRequest = FHttpModule::Get().CreateRequest();
	ShortRequest->SetURL(Server.Url("/slow/600"));
	ShortRequest->SetTimeout(0.2f);
	BindResult(ShortRequest, Short);
	FHttpRequestRef LongRequest = FHttpModule::Get().CreateRequest();
	LongRequest->SetURL(Server.Url("/slow/600"));
	LongRequest->SetTimeout(5.f);
	BindResult(LongRequest, Long);
	// Setting the module's default afterwards changes neither.
	const float OldDefault = FHttpModule::Get().GetDefaultTimeout();
	ASSERT_TRUE(ShortRequest->ProcessRequest());
	ASSERT_TRUE(LongRequest->ProcessRequest());
	FHttpModule::Get().SetDefaultTimeout(0.05f);
	EXPECT_FLOAT_EQ(ShortRequest->GetTimeoutOrDefault(), 0.2f);
	EXPECT_FLOAT_EQ(LongRequest->GetTimeoutOrDefault(), 5.f);
	FHttpModule::Get().SetDefaultTimeout(OldDefault);

	ASSERT_TRUE(PumpUntil([&] { return Short.Calls == 1 && Long.Calls == 1; }));
	EXPECT_FALSE(Short.bConnected);
	EXPECT_EQ(ShortRequest->GetStatus(), EHttpRequestStatus::Failed);
	EXPECT_EQ(ShortRequest->GetFailureReason(), EHttpFailureReason::TimedOut);
	EXPECT_GE(ShortRequest->GetElapsedTime(), 0.19f);
	EXPECT_LT(ShortRequest->GetElapsedTime(), 0.6f);
	EXPECT_TRUE(Long.bConnected);
	ASSERT_TRUE(Long.Response);
	EXPECT_EQ(Long.Response->GetContentAsString().GetStd(), "late");
}

TEST_F(HttpCurlTest, CancelCompletesAsFailedOnTheNextTick)
{
	FLoopbackServer Server;
	FResult Result;
	FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
	Request->SetURL(Server.Url("/slow/300"));
	BindResult(Request, Result);
	ASSERT_TRUE(Request->ProcessRequest());
	Request->CancelRequest();
	EXPECT_EQ(Result.Calls, 0);
	FHttpModule::Get().Tick(0.f);
	EXPECT_EQ(Result.Calls, 1);
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Failed);
	EXPECT_EQ(Request->GetFailureReason(), EHttpFailureReason::Cancelled);
	EXPECT_FALSE(Result.bConnected);
}

TEST_F(HttpCurlTest, RequestsThatCannotStartStillComplete)
{
	const char* Urls[] = {"", "ftp://127.0.0.1/x", "file:///etc/passwd", "127.0.0.1:80/Main.php"};
	for (const char* Url : Urls)
	{
		FResult Result;
		FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
		Request->SetURL(Url);
		BindResult(Request, Result);
		EXPECT_FALSE(Request->ProcessRequest()) << Url;
		EXPECT_EQ(Result.Calls, 0);
		FHttpModule::Get().Tick(0.f);
		EXPECT_EQ(Result.Calls, 1) << Url;
		EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Failed);
	}
}

TEST(HttpRequest, HeadersReplaceIgnoringCaseAndRefuseLineBreaks)
{
	FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
	Request->SetHeader(TEXT("Content-Type"), TEXT("a"));
	Request->SetHeader(TEXT("content-type"), TEXT("b"));
	Request->SetHeader(TEXT("X-Evil"), TEXT("v\r\nInjected: 1"));
	Request->SetHeader(TEXT("Bad\nName"), TEXT("v"));
	EXPECT_EQ(Request->GetHeader(TEXT("CONTENT-TYPE")).GetStd(), "b");
	EXPECT_EQ(Request->GetAllHeaders().Num(), 1);
	Request->SetHeader(TEXT("Content-Type"), TEXT(""));
	EXPECT_EQ(Request->GetAllHeaders().Num(), 0);

	Request->SetTimeout(std::numeric_limits<float>::quiet_NaN());
	EXPECT_FALSE(Request->GetTimeout().IsSet());
	Request->SetTimeout(-1.f);
	EXPECT_FALSE(Request->GetTimeout().IsSet());
	Request->SetTimeout(3.f);
	EXPECT_FLOAT_EQ(Request->GetTimeout().GetValue(), 3.f);
}

namespace
{
	class HttpScriptedTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			auto Owned = MakeUnique<FScriptedHttpBackend>();
			Backend = Owned.get();
			FHttpModule::Get().SetBackend(MoveTemp(Owned));
		}
		void TearDown() override { FHttpModule::Get().SetBackend(nullptr); FHttpModule::Get().Tick(0.f); }
		FScriptedHttpBackend* Backend = nullptr;
	};
}

TEST_F(HttpScriptedTest, AnswersAndFailuresArriveOnTheNextTick)
{
	FResult Ok;
	FResult Bad;
	FHttpRequestRef A = FHttpModule::Get().CreateRequest();
	A->SetURL(TEXT("http://127.0.0.1:1/a"));
	A->SetContentAsString(TEXT("body-a"));
	BindResult(A, Ok);
	FHttpRequestRef B = FHttpModule::Get().CreateRequest();
	B->SetURL(TEXT("http://127.0.0.1:1/b"));
	B->SetTimeout(2.f);
	BindResult(B, Bad);
	ASSERT_TRUE(A->ProcessRequest());
	ASSERT_TRUE(B->ProcessRequest());
	ASSERT_EQ(Backend->GetPendingRequests().Num(), 2);
	EXPECT_EQ(Backend->GetSentBodies()[0].GetStd(), "body-a");

	EXPECT_TRUE(Backend->Respond(A, 500, TEXT("oops"), TEXT("text/plain")));
	EXPECT_FALSE(Backend->Respond(A, 200, TEXT("twice"))) << "one outcome per run";
	EXPECT_TRUE(Backend->Fail(B, EHttpRequestStatus::Failed, EHttpFailureReason::TimedOut, 2.5f));
	EXPECT_EQ(Ok.Calls + Bad.Calls, 0);

	FHttpModule::Get().Tick(0.f);
	EXPECT_EQ(Ok.Calls, 1);
	EXPECT_TRUE(Ok.bConnected);
	EXPECT_EQ(Ok.Response->GetResponseCode(), 500);
	EXPECT_EQ(Ok.Response->GetContentType().GetStd(), "text/plain");
	EXPECT_EQ(Bad.Calls, 1);
	EXPECT_FALSE(Bad.bConnected);
	EXPECT_FALSE(Bad.Response);
	EXPECT_FLOAT_EQ(B->GetElapsedTime(), 2.5f);
	EXPECT_EQ(B->GetFailureReason(), EHttpFailureReason::TimedOut);
	EXPECT_EQ(FHttpModule::Get().GetNumPendingRequests(), 0);
}

TEST_F(HttpScriptedTest, RestartFromTheCompletionEventRunsAgain)
{
	int32 Calls = 0;
	FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
	Request->SetURL(TEXT("https://127.0.0.1:1/x"));
	Request->SetContentAsString(TEXT("same"));
	Request->OnProcessRequestComplete().BindLambda([&Calls](FHttpRequestPtr Req, FHttpResponsePtr, bool bConnected)
		{
			if (++Calls == 1)
			{
				EXPECT_FALSE(bConnected);
				EXPECT_TRUE(Req->ProcessRequest());
			}
		});
	Backend->SetHandler([](FScriptedHttpBackend& B, const FHttpRequestPtr& Req)
		{
			if (B.GetStartedRequests().Num() == 1)
			{
				B.Fail(Req, EHttpRequestStatus::Failed_ConnectionError, EHttpFailureReason::ConnectionError);
			}
			else
			{
				B.Respond(Req, 200, TEXT("ok"));
			}
		});
	ASSERT_TRUE(Request->ProcessRequest());
	FHttpModule::Get().Tick(0.f);
	EXPECT_EQ(Calls, 1);
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Processing);
	FHttpModule::Get().Tick(0.f);
	EXPECT_EQ(Calls, 2);
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Succeeded);
	ASSERT_EQ(Backend->GetSentBodies().Num(), 2);
	EXPECT_EQ(Backend->GetSentBodies()[1].GetStd(), "same");
}
